# The receiver backups store and the read-back comparison, without windows.
qira_add_test(tst_receiverbackups SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receiverbackups.cpp LIBS qira_core)
# Backups, verified writes and the backups window through the main window,
# against the simulated receiver.
qira_add_test(tst_backups SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backups.cpp LIBS qira_gui qira_sim)
