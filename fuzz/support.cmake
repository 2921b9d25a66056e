# SPDX-License-Identifier: GPL-3.0-or-later
# A language file up to the size the catalogue reads; a settings file holds
# three keys, 64 KiB leaves room for any junk around them.
qira_add_fuzzer(fuzz_lang ${CMAKE_CURRENT_LIST_DIR}/fuzz_lang.cpp MAX_LEN 1048576 qira_core)
qira_add_fuzzer(fuzz_config ${CMAKE_CURRENT_LIST_DIR}/fuzz_config.cpp MAX_LEN 65536 qira_core)
