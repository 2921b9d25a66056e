# The receiver backups store and the read-back comparison, without windows.
qira_add_test(tst_receiverbackups SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receiverbackups.cpp LIBS qira_core)
# Backups, verified writes and the backups window through the main window,
# against the simulated receiver.
qira_add_test(tst_backups SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backups.cpp LIBS qira_gui qira_sim)
# Screenshots of the backups window, the write question and a verified write
# (run by hand under Xvfb).
add_executable(shot_backups ${CMAKE_CURRENT_LIST_DIR}/shot_backups.cpp)
target_link_libraries(shot_backups PRIVATE qira_gui qira_sim qira_warnings)
