# SPDX-License-Identifier: GPL-3.0-or-later
# The firmware file check, on any bytes.
qira_add_fuzzer(fuzz_firmware ${CMAKE_CURRENT_LIST_DIR}/fuzz_firmware.cpp qira_link)
