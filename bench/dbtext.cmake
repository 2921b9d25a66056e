# SPDX-License-Identifier: GPL-3.0-or-later
if(benchmark_FOUND)
  add_executable(bench_dbtext ${CMAKE_CURRENT_LIST_DIR}/bench_dbtext.cpp)
  target_link_libraries(bench_dbtext PRIVATE qira_core benchmark::benchmark qira_warnings)
endif()
