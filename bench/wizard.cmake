# SPDX-License-Identifier: GPL-3.0-or-later
if(benchmark_FOUND)
  add_executable(bench_wizard ${CMAKE_CURRENT_LIST_DIR}/bench_wizard.cpp)
  target_link_libraries(bench_wizard PRIVATE qira_gui benchmark::benchmark qira_warnings)
endif()
