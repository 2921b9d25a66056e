# SPDX-License-Identifier: GPL-3.0-or-later
# The recovery file, the title, the recent files and dropped files.
qira_add_test(tst_recoveryfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_recoveryfile.cpp LIBS qira_core)
qira_add_test(tst_mainfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mainfiles.cpp LIBS qira_gui qira_sim)

# The main window in a process of its own, killed and started again.
add_executable(recovery_child ${CMAKE_CURRENT_LIST_DIR}/recovery_child.cpp)
target_link_libraries(recovery_child PRIVATE qira_gui Qt6::Test qira_warnings)
set_target_properties(recovery_child PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
qira_add_test(tst_recovery_e2e SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_recovery_e2e.cpp LIBS qira_core)
add_dependencies(tst_recovery_e2e recovery_child)
