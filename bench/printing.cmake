# SPDX-License-Identifier: GPL-3.0-or-later
if(benchmark_FOUND)
  add_executable(bench_printing ${CMAKE_CURRENT_LIST_DIR}/bench_printing.cpp)
  target_link_libraries(bench_printing PRIVATE qira_print benchmark::benchmark qira_warnings)
endif()
