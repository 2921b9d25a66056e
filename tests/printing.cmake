qira_add_test(tst_report SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_report.cpp LIBS qira_core)
qira_add_test(tst_reportfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportfiles.cpp LIBS qira_core)
qira_add_test(tst_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_render.cpp LIBS qira_print)
qira_add_test(tst_mainlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mainlist.cpp LIBS qira_gui)
