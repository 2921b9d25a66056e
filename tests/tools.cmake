# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_choosesrc SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_choosesrc.cpp LIBS qira_gui)
qira_add_test(tst_tools SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tools.cpp LIBS qira_gui qira_sim)
# Screenshots of the tools list, the source window and the boxes around them (run by hand under Xvfb).
add_executable(shot_tools ${CMAKE_CURRENT_LIST_DIR}/shot_tools.cpp)
target_link_libraries(shot_tools PRIVATE qira_gui Qt6::Test qira_warnings)
add_dependencies(shot_tools qira_lang)
