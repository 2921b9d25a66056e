qira_add_test(tst_viewlogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_viewlogic.cpp LIBS qira_core)
qira_add_test(tst_views SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_views.cpp LIBS qira_gui)
qira_add_test(tst_views_e2e SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_views_e2e.cpp LIBS qira_gui qira_sim)
