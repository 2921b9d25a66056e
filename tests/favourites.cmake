# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_favoritoslogic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_favoritoslogic.cpp LIBS qira_core)
qira_add_test(tst_favoritos SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_favoritos.cpp LIBS qira_gui)
# Screenshots of both modes and the floating list (run by hand under Xvfb).
add_executable(shot_favoritos ${CMAKE_CURRENT_LIST_DIR}/shot_favoritos.cpp)
target_link_libraries(shot_favoritos PRIVATE qira_gui qira_warnings)
