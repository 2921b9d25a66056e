# SPDX-License-Identifier: GPL-3.0-or-later
if(benchmark_FOUND)
  add_executable(bench_link ${CMAKE_CURRENT_LIST_DIR}/bench_link.cpp)
  target_link_libraries(bench_link PRIVATE qira_link qira_sim benchmark::benchmark qira_warnings)
endif()
