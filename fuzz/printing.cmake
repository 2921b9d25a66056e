qira_add_fuzzer(fuzz_qrp ${CMAKE_CURRENT_LIST_DIR}/fuzz_qrp.cpp qira_core)
