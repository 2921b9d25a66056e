# SPDX-License-Identifier: GPL-3.0-or-later
# qira_add_test(NAME SOURCES a.cpp b.cpp LIBS qira_core ...)
# Registers one QtTest executable. Every test runs on the offscreen platform with
# its own XDG_RUNTIME_DIR, a fixed locale (LANGUAGE too: Qt prefers it to LC_ALL)
# and the fixture folder in QIRA_TEST_DATA.
function(qira_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test qira_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(WIN32)
    # The Windows build runs only what Wine can: see QiraWindowsTest.cmake.
    qira_windows_test(${name} ${ARG_LIBS})
    if(NOT qira_windows_runs)
      return()
    endif()
  endif()
  target_compile_definitions(${name} PRIVATE
    QIRA_TEST_DATA="${QIRA_TEST_PATH_ROOT}${CMAKE_SOURCE_DIR}/tests/data"
    QIRA_BINARY_DIR="${QIRA_TEST_PATH_ROOT}${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set(runtime ${CMAKE_BINARY_DIR}/test-runtime/${name})
  file(MAKE_DIRECTORY ${runtime})
  file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${runtime};LANG=C.UTF-8;LC_ALL=C.UTF-8;LANGUAGE=;QIRA_TEST_DATA=${QIRA_TEST_PATH_ROOT}${CMAKE_SOURCE_DIR}/tests/data;HOME=${runtime};XDG_CONFIG_HOME=${runtime}/config;XDG_DATA_HOME=${runtime}/data")
endfunction()
