# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_config SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_config.cpp LIBS qira_core)
