# SPDX-License-Identifier: GPL-3.0-or-later
if(benchmark_FOUND)
  add_executable(bench_firmware ${CMAKE_CURRENT_LIST_DIR}/bench_firmware.cpp)
  target_link_libraries(bench_firmware PRIVATE qira_gui qira_sim benchmark::benchmark qira_warnings)
endif()
