# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_wait SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wait.cpp LIBS qira_gui)
qira_add_test(tst_dbcheck SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dbcheck.cpp LIBS qira_core qira_sim)
qira_add_test(tst_errors SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_errors.cpp LIBS qira_gui)
