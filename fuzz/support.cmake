qira_add_fuzzer(fuzz_lang ${CMAKE_CURRENT_LIST_DIR}/fuzz_lang.cpp qira_core)
qira_add_fuzzer(fuzz_config ${CMAKE_CURRENT_LIST_DIR}/fuzz_config.cpp qira_core)
