# SPDX-License-Identifier: GPL-3.0-or-later
# A report of some pages; the reader itself takes up to 64 MiB.
qira_add_fuzzer(fuzz_qrp ${CMAKE_CURRENT_LIST_DIR}/fuzz_qrp.cpp MAX_LEN 262144 qira_core)
