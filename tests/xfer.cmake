qira_add_test(tst_display SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_display.cpp LIBS qira_gui)
qira_add_test(tst_traspaso SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_traspaso.cpp LIBS qira_gui qira_sim)
