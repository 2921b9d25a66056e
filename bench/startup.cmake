# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process start-up: the driver runs the two programs under startup/,
# where ./dev bench does not run them by themselves.
add_executable(startup_qira ${CMAKE_SOURCE_DIR}/src/main.cpp ${CMAKE_CURRENT_LIST_DIR}/startup/FirstPaintProbe.cpp)
target_link_libraries(startup_qira PRIVATE qira_gui qira_warnings)
# The program's own main names its desktop entry.
target_compile_definitions(startup_qira PRIVATE QIRA_APP_ID="${QIRA_APP_ID}")
add_executable(startup_bare ${CMAKE_CURRENT_LIST_DIR}/startup/startup_bare.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/startup/FirstPaintProbe.cpp)
target_link_libraries(startup_bare PRIVATE Qt6::Widgets qira_warnings)
set_target_properties(startup_qira startup_bare PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/startup)
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE qira_core qira_warnings)
add_dependencies(bench_startup startup_qira startup_bare)
