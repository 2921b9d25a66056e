# SPDX-License-Identifier: GPL-3.0-or-later
add_executable(bench_cli ${CMAKE_CURRENT_LIST_DIR}/bench_cli.cpp)
target_link_libraries(bench_cli PRIVATE qira_core qira_warnings)
add_dependencies(bench_cli qira-cli)
