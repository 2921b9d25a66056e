qira_add_test(tst_favoritoslogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_favoritoslogic.cpp LIBS qira_core)
qira_add_test(tst_favoritos SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_favoritos.cpp LIBS qira_gui)
