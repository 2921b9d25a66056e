# SPDX-License-Identifier: GPL-3.0-or-later
# The list's undo history: in the document, and through the main window.
qira_add_test(tst_listhistory SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_listhistory.cpp LIBS qira_core)
qira_add_test(tst_undo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_undo.cpp LIBS qira_gui qira_sim)
# Screenshots of an edit undone and redone with the Edición menu (run by hand under Xvfb).
add_executable(shot_undo ${CMAKE_CURRENT_LIST_DIR}/shot_undo.cpp)
target_link_libraries(shot_undo PRIVATE qira_gui Qt6::Test qira_warnings)
