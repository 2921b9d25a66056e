qira_add_test(tst_qiratext SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qiratext.cpp LIBS qira_core)
