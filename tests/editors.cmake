# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_numtext SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_numtext.cpp LIBS qira_core)
qira_add_test(tst_editnum SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_editnum.cpp LIBS qira_gui)
qira_add_test(tst_recordlogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_recordlogic.cpp LIBS qira_core)
qira_add_test(tst_editors SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_editors.cpp LIBS qira_gui)
