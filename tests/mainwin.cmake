# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_main SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main.cpp LIBS qira_gui qira_sim util)
# A port held by another program (port_holder plays it) for "Conectar".
add_dependencies(tst_main port_holder)
qira_add_test(tst_choosedata SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_choosedata.cpp LIBS qira_gui)
qira_add_test(tst_about SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_about.cpp LIBS qira_gui)
# The preferences window; it reads the English file from next to the built programs.
qira_add_test(tst_preferencias SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_preferencias.cpp LIBS qira_gui)
add_dependencies(tst_preferencias qira_lang)
# What the main window adds to the list's views: counts, remembered state,
# shortcuts, window frames.
qira_add_test(tst_mainstate SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mainstate.cpp LIBS qira_gui qira_sim util)
# On a screen wider than offscreen's 800 pixels, so that the first window can grow.
if(TEST tst_mainstate)
  set_property(TEST tst_mainstate APPEND PROPERTY ENVIRONMENT_MODIFICATION
               "QT_QPA_PLATFORM=set:offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/data/offscreen-wide.json")
endif()

# Screenshots of the boxes about list files and of the questions before data
# is lost (run by hand under Xvfb).
add_executable(shot_boxes ${CMAKE_CURRENT_LIST_DIR}/shot_boxes.cpp)
target_link_libraries(shot_boxes PRIVATE qira_gui qira_warnings)
# The start in the system's language (the test sets an English LANG itself);
# it reads the English file from next to the built programs.
qira_add_test(tst_startlanguage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startlanguage.cpp LIBS qira_gui)
add_dependencies(tst_startlanguage qira_lang)

# Screenshots of the windows in English (run by hand under Xvfb).
add_executable(shot_english ${CMAKE_CURRENT_LIST_DIR}/shot_english.cpp)
target_link_libraries(shot_english PRIVATE qira_gui qira_sim Qt6::Test qira_warnings)
add_dependencies(shot_english qira_lang)
# Alt+letter keys of every menu and dialog, in both languages.
qira_add_test(tst_mnemonics SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mnemonics.cpp LIBS qira_gui)
add_dependencies(tst_mnemonics qira_lang)

# Screenshots of the menus open and of the summary (run by hand under Xvfb).
add_executable(shot_menus ${CMAKE_CURRENT_LIST_DIR}/shot_menus.cpp)
target_link_libraries(shot_menus PRIVATE qira_gui qira_sim Qt6::Test qira_warnings)
add_dependencies(shot_menus qira_lang)
