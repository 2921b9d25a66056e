# SPDX-License-Identifier: GPL-3.0-or-later
# The receiver note beside a backup: a few hundred bytes at most, read whole
# only up to 1 KiB.
qira_add_fuzzer(fuzz_backupnote ${CMAKE_CURRENT_LIST_DIR}/fuzz_backupnote.cpp MAX_LEN 2048 qira_core)
