# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_addmodcanallogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_addmodcanallogic.cpp LIBS qira_core)
qira_add_test(tst_intkeyslogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_intkeyslogic.cpp LIBS qira_core)
qira_add_test(tst_addmodcanal SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_addmodcanal.cpp LIBS qira_gui)
qira_add_test(tst_intkeys SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_intkeys.cpp LIBS qira_gui)
# Screenshots of the wizard's steps and the keypad helper (run by hand under Xvfb).
add_executable(shot_wizard ${CMAKE_CURRENT_LIST_DIR}/shot_wizard.cpp)
target_link_libraries(shot_wizard PRIVATE qira_gui Qt6::Test qira_warnings)
