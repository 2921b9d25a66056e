# Coverage feedback from inside the core library: without it libFuzzer sees
# only the harness and mutates blind. Every fuzz target links qira_core, so
# they all gain from it.
target_compile_options(qira_core PRIVATE -fsanitize=fuzzer-no-link)

qira_add_fuzzer(fuzz_image ${CMAKE_CURRENT_LIST_DIR}/fuzz_image.cpp qira_core)
