# SPDX-License-Identifier: GPL-3.0-or-later
# The whole receiver image, and a little past its end.
qira_add_fuzzer(fuzz_image ${CMAKE_CURRENT_LIST_DIR}/fuzz_image.cpp MAX_LEN 135168 qira_core)
