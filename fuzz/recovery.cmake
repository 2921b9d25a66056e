# SPDX-License-Identifier: GPL-3.0-or-later
# A packed list and a recovery file of the full list, with room for a longer name.
qira_add_fuzzer(fuzz_recovery ${CMAKE_CURRENT_LIST_DIR}/fuzz_recovery.cpp MAX_LEN 262144 qira_core)
