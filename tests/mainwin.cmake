qira_add_test(tst_main SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main.cpp LIBS qira_gui qira_sim)
