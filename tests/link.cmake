# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_crc32 SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_crc32.cpp LIBS qira_core)
qira_add_test(tst_communit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_communit.cpp LIBS qira_link util)
# End to end: the real transport and protocol against the simulated receiver.
qira_add_test(tst_link SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_link.cpp LIBS qira_link qira_sim)
# The receiver session (backups, verified writes) without a window.
qira_add_test(tst_receiversession SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receiversession.cpp LIBS qira_link qira_sim)
# The receiver search over mapped ports, without a window.
qira_add_test(tst_findreceiver SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_findreceiver.cpp LIBS qira_link qira_sim util)
qira_add_test(tst_cli_link SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cli_link.cpp LIBS qira_sim qira_core)
add_dependencies(tst_cli_link qira-cli)
# The list download against a local HTTP server.
qira_add_test(tst_listdownload SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_listdownload.cpp LIBS qira_link)
# Ports refused by the system or held by another program (port_holder plays
# the other program).
add_executable(port_holder ${CMAKE_CURRENT_LIST_DIR}/port_holder.cpp)
target_link_libraries(port_holder PRIVATE Qt6::SerialPort qira_warnings)
set_target_properties(port_holder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
qira_add_test(tst_portaccess SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_portaccess.cpp LIBS qira_gui util)
add_dependencies(tst_portaccess port_holder qira-cli)
