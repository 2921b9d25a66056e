qira_add_test(tst_favoritoslogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_favoritoslogic.cpp LIBS qira_core)
