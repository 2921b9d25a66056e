# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_lang SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lang.cpp LIBS qira_core)
# The template round trip runs the real command line tool.
add_dependencies(tst_lang qira-cli)
