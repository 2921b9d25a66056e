# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_display SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_display.cpp LIBS qira_gui)
qira_add_test(tst_traspaso SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_traspaso.cpp LIBS qira_gui qira_sim)
# Screenshots of the transfer window's display phases (run by hand under Xvfb).
add_executable(shot_traspaso ${CMAKE_CURRENT_LIST_DIR}/shot_traspaso.cpp)
target_link_libraries(shot_traspaso PRIVATE qira_gui qira_sim qira_warnings)
qira_add_test(tst_confpuerto SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_confpuerto.cpp LIBS qira_gui qira_sim util)
# The same during a read from replies in a file, for builds that reach no
# receiver: the Windows one under Wine (built there on demand:
# cmake --build build-windows --target shot_traspaso_replies).
add_executable(shot_traspaso_replies ${CMAKE_CURRENT_LIST_DIR}/shot_traspaso_replies.cpp)
target_include_directories(shot_traspaso_replies PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
target_link_libraries(shot_traspaso_replies PRIVATE qira_gui qira_warnings)
