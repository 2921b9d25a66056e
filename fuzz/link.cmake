# SPDX-License-Identifier: GPL-3.0-or-later
# The receiver protocol, fed replies from memory.
# Room for a whole 64-block read.
qira_add_fuzzer(fuzz_replies ${CMAKE_CURRENT_LIST_DIR}/fuzz_replies.cpp MAX_LEN 140000 qira_link)
