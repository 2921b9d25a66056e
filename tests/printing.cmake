# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_report SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_report.cpp LIBS qira_core)
qira_add_test(tst_reportfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportfiles.cpp LIBS qira_core)
qira_add_test(tst_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_render.cpp LIBS qira_print)
qira_add_test(tst_mainlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mainlist.cpp LIBS qira_gui)
qira_add_test(tst_ppreview SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ppreview.cpp LIBS qira_gui TIMEOUT 300)
qira_add_test(tst_cli_print SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cli_print.cpp LIBS qira_core)
