# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_findqiradata SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_findqiradata.cpp LIBS qira_core)
qira_add_test(tst_foreignlists SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_foreignlists.cpp LIBS qira_core)
qira_add_test(tst_mergelogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mergelogic.cpp LIBS qira_core)
qira_add_test(tst_choosecmp SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_choosecmp.cpp LIBS qira_gui)
qira_add_test(tst_chooseupd SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chooseupd.cpp LIBS qira_gui)
# Screenshots of the rules, update and difference windows (run by hand under Xvfb).
add_executable(shot_merge ${CMAKE_CURRENT_LIST_DIR}/shot_merge.cpp)
target_link_libraries(shot_merge PRIVATE qira_gui Qt6::Test qira_warnings)
qira_add_test(tst_cli_merge SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cli_merge.cpp LIBS qira_core)
add_dependencies(tst_cli_merge qira-cli)
qira_add_test(tst_internetlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_internetlist.cpp LIBS qira_core)
qira_add_test(tst_internet SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_internet.cpp LIBS qira_gui)
qira_add_test(tst_cli_download SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cli_download.cpp LIBS qira_link)
add_dependencies(tst_cli_download qira-cli)
# Screenshots of the download window, its wait window, its error box and the
# merge it leads to (run by hand under Xvfb).
add_executable(shot_internet ${CMAKE_CURRENT_LIST_DIR}/shot_internet.cpp)
target_link_libraries(shot_internet PRIVATE qira_gui Qt6::Test qira_warnings)
qira_add_test(tst_comparelists SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_comparelists.cpp LIBS qira_core)
qira_add_test(tst_cli_diff SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cli_diff.cpp LIBS qira_core)
add_dependencies(tst_cli_diff qira-cli)
# The comparison window, and the question before a write against the simulated receiver.
qira_add_test(tst_compare SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_compare.cpp LIBS qira_gui qira_sim)
add_dependencies(tst_compare qira-cli)
# Screenshots of the comparison window and the write question (run by hand under Xvfb).
add_executable(shot_compare ${CMAKE_CURRENT_LIST_DIR}/shot_compare.cpp)
target_link_libraries(shot_compare PRIVATE qira_gui qira_warnings)
