# The receiver protocol, fed replies from memory.
target_compile_options(qira_link PRIVATE -fsanitize=fuzzer-no-link)
qira_add_fuzzer(fuzz_replies ${CMAKE_CURRENT_LIST_DIR}/fuzz_replies.cpp qira_link)
