# SPDX-License-Identifier: GPL-3.0-or-later
if(benchmark_FOUND)
  add_executable(bench_favourites ${CMAKE_CURRENT_LIST_DIR}/bench_favourites.cpp)
  target_link_libraries(bench_favourites PRIVATE qira_gui benchmark::benchmark qira_warnings)
endif()
