# SPDX-License-Identifier: GPL-3.0-or-later
if(benchmark_FOUND)
  add_executable(bench_mainwin ${CMAKE_CURRENT_LIST_DIR}/bench_mainwin.cpp)
  target_link_libraries(bench_mainwin PRIVATE qira_gui benchmark::benchmark qira_warnings)
endif()
