# SPDX-License-Identifier: GPL-3.0-or-later
# The generated seeds (SeedLists.h): a library for the replay tests and, in
# the fuzz build, the tool ./dev runs to write them out.
add_library(qira_fuzzseeds STATIC ${CMAKE_CURRENT_LIST_DIR}/SeedLists.cpp)
target_include_directories(qira_fuzzseeds PUBLIC ${CMAKE_CURRENT_LIST_DIR} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(qira_fuzzseeds PUBLIC qira_core PRIVATE qira_warnings)
if(QIRA_FUZZ)
  add_executable(fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/make_seeds.cpp)
  target_link_libraries(fuzz_seeds PRIVATE qira_fuzzseeds qira_warnings)
  set_target_properties(fuzz_seeds PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers fuzz_seeds)
endif()
