qira_add_fuzzer(fuzz_text ${CMAKE_CURRENT_LIST_DIR}/fuzz_text.cpp qira_core)
qira_add_fuzzer(fuzz_max ${CMAKE_CURRENT_LIST_DIR}/fuzz_max.cpp qira_core)
qira_add_fuzzer(fuzz_sdx ${CMAKE_CURRENT_LIST_DIR}/fuzz_sdx.cpp qira_core)
