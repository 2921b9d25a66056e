qira_add_fuzzer(fuzz_text ${CMAKE_CURRENT_LIST_DIR}/fuzz_text.cpp qira_core)
qira_add_fuzzer(fuzz_max ${CMAKE_CURRENT_LIST_DIR}/fuzz_max.cpp qira_core)
qira_add_fuzzer(fuzz_sdx ${CMAKE_CURRENT_LIST_DIR}/fuzz_sdx.cpp qira_core)
# The readers live in qira_core: without coverage there libFuzzer sees only
# the few lines of each target and mutates blind.
target_compile_options(qira_core PRIVATE -fsanitize=fuzzer-no-link)
