# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_dialogs SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dialogs.cpp LIBS qira_gui)
# What the windows remember between runs (UI state file, file dialog folders).
qira_add_test(tst_uistate SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_uistate.cpp LIBS qira_gui)
