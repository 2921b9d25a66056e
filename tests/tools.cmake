qira_add_test(tst_choosesrc SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_choosesrc.cpp LIBS qira_gui)
qira_add_test(tst_tools SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tools.cpp LIBS qira_gui qira_sim)
