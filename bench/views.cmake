# SPDX-License-Identifier: GPL-3.0-or-later
if(benchmark_FOUND)
  add_executable(bench_views ${CMAKE_CURRENT_LIST_DIR}/bench_views.cpp)
  target_link_libraries(bench_views PRIVATE qira_gui benchmark::benchmark qira_warnings)
endif()
