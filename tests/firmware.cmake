# SPDX-License-Identifier: GPL-3.0-or-later
# The firmware dialog against the simulated receiver, and qira-cli firmware.
qira_add_test(tst_loadsoft SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_loadsoft.cpp LIBS qira_gui qira_sim)
qira_add_test(tst_cli_firmware SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cli_firmware.cpp LIBS qira_sim qira_link)
add_dependencies(tst_cli_firmware qira-cli)
# Screenshots of the firmware dialog (run by hand under Xvfb).
add_executable(shot_loadsoft ${CMAKE_CURRENT_LIST_DIR}/shot_loadsoft.cpp)
target_link_libraries(shot_loadsoft PRIVATE qira_gui qira_sim qira_warnings)
add_dependencies(shot_loadsoft qira_lang)
