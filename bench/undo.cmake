# SPDX-License-Identifier: GPL-3.0-or-later
if(benchmark_FOUND)
  add_executable(bench_undo ${CMAKE_CURRENT_LIST_DIR}/bench_undo.cpp)
  target_link_libraries(bench_undo PRIVATE qira_gui benchmark::benchmark qira_warnings)
endif()
