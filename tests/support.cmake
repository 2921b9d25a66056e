# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_utils SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_utils.cpp LIBS qira_core)
