# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_viewlogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_viewlogic.cpp LIBS qira_core)
qira_add_test(tst_views SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_views.cpp LIBS qira_gui)
qira_add_test(tst_views_e2e SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_views_e2e.cpp LIBS qira_gui qira_sim)
qira_add_test(tst_sortlogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sortlogic.cpp LIBS qira_core)
qira_add_test(tst_cli_sort SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cli_sort.cpp LIBS qira_core)
add_dependencies(tst_cli_sort qira-cli)
