# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz targets' harnesses built with the normal compiler: replay_NAME feeds
# its harness every crash reproducer under fuzz/regressions/NAME, the seeds
# under fuzz/seeds/NAME and the generated lists of fuzz/SeedLists.h, so that a
# crash once fixed stays fixed without libFuzzer. The fuzz build makes the same
# fragments into libFuzzer executables instead (fuzz/CMakeLists.txt).
if(NOT QIRA_FUZZ)
  function(qira_add_fuzzer name source)
    cmake_parse_arguments(ARG "" "MAX_LEN" "" ${ARGN})
    if(NOT ARG_MAX_LEN)
      set(ARG_MAX_LEN 4096)
    endif()
    qira_add_test(replay_${name} SOURCES ${CMAKE_SOURCE_DIR}/tests/tst_fuzzreplay.cpp ${source}
                  LIBS qira_fuzzseeds ${ARG_UNPARSED_ARGUMENTS})
    target_compile_definitions(replay_${name} PRIVATE QIRA_FUZZ_TARGET="${name}" QIRA_FUZZ_MAX_LEN=${ARG_MAX_LEN}
                               QIRA_FUZZ_DIR="${QIRA_TEST_PATH_ROOT}${CMAKE_SOURCE_DIR}/fuzz")
  endfunction()
  file(GLOB fuzz_fragments CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cmake)
  foreach(fragment ${fuzz_fragments})
    include(${fragment})
  endforeach()
endif()
