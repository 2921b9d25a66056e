qira_add_test(tst_wait SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wait.cpp LIBS qira_gui)
