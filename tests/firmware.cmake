# The firmware dialog against the simulated receiver, and qira-cli firmware.
qira_add_test(tst_loadsoft SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_loadsoft.cpp LIBS qira_gui qira_sim)
