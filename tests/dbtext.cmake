# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_qiratext SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qiratext.cpp LIBS qira_core)
qira_add_test(tst_qiraimport SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qiraimport.cpp LIBS qira_core)
qira_add_test(tst_clitext SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clitext.cpp LIBS qira_core)
add_dependencies(tst_clitext qira-cli)
