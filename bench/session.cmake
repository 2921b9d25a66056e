# SPDX-License-Identifier: GPL-3.0-or-later
if(benchmark_FOUND)
  add_executable(bench_session ${CMAKE_CURRENT_LIST_DIR}/bench_session.cpp)
  target_link_libraries(bench_session PRIVATE qira_gui benchmark::benchmark qira_warnings)
endif()
