# SPDX-License-Identifier: GPL-3.0-or-later
# Layering checks. The core is linked whole into a program without Gui or
# Widgets, and its sources are scanned for Gui, widget and window includes.
add_executable(link_check_core ${CMAKE_CURRENT_LIST_DIR}/checks/link_check_core.cpp)
target_link_libraries(link_check_core PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,qira_core>" qira_warnings)
set_target_properties(link_check_core PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
get_target_property(qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
list(GET qt_core_includes 0 qt_core_include)
get_filename_component(qt_include ${qt_core_include} DIRECTORY)
add_test(NAME core_headers COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DQT_INCLUDE=${qt_include}
         -P ${CMAKE_CURRENT_LIST_DIR}/checks/core_headers.cmake)
add_test(NAME link_check_core COMMAND link_check_core)
include(${CMAKE_CURRENT_LIST_DIR}/checks/spdx.cmake)
