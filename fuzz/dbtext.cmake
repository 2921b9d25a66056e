# SPDX-License-Identifier: GPL-3.0-or-later
# Room for a full list with comments and for the lists past the table limits
# of the generated seeds.
qira_add_fuzzer(fuzz_text ${CMAKE_CURRENT_LIST_DIR}/fuzz_text.cpp MAX_LEN 1048576 qira_core)
qira_add_fuzzer(fuzz_max ${CMAKE_CURRENT_LIST_DIR}/fuzz_max.cpp MAX_LEN 524288 qira_core)
qira_add_fuzzer(fuzz_sdx ${CMAKE_CURRENT_LIST_DIR}/fuzz_sdx.cpp MAX_LEN 524288 qira_core)
