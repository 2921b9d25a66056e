# SPDX-License-Identifier: GPL-3.0-or-later
# The record columns against every list that shows them.
qira_add_test(tst_columns SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_columns.cpp LIBS qira_gui)
