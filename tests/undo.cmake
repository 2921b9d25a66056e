# The list's undo history: in the document, and through the main window.
qira_add_test(tst_listhistory SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_listhistory.cpp LIBS qira_core)
