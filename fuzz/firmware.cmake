qira_add_fuzzer(fuzz_firmware ${CMAKE_CURRENT_LIST_DIR}/fuzz_firmware.cpp qira_link)
# The check lives in the link library: coverage feedback from there too.
target_compile_options(qira_link PRIVATE -fsanitize=fuzzer-no-link)
