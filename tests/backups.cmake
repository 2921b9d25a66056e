# SPDX-License-Identifier: GPL-3.0-or-later
# The receiver backups store and the read-back comparison, without windows.
qira_add_test(tst_receiverbackups SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receiverbackups.cpp LIBS qira_core)
# Another program storing backups into the same folder at the same time.
add_executable(backup_child ${CMAKE_CURRENT_LIST_DIR}/backup_child.cpp)
target_link_libraries(backup_child PRIVATE qira_core qira_warnings)
set_target_properties(backup_child PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(tst_receiverbackups backup_child)
# Backups, verified writes and the backups window through the main window,
# against the simulated receiver.
qira_add_test(tst_backups SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backups.cpp LIBS qira_gui qira_sim)
# Screenshots of the backups window, the write question and a verified write
# (run by hand under Xvfb).
add_executable(shot_backups ${CMAKE_CURRENT_LIST_DIR}/shot_backups.cpp)
target_link_libraries(shot_backups PRIVATE qira_gui qira_sim qira_warnings)
