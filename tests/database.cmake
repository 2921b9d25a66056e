# SPDX-License-Identifier: GPL-3.0-or-later
qira_add_test(tst_qiradata SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qiradata.cpp LIBS qira_core)
qira_add_test(tst_image SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_image.cpp LIBS qira_core)
qira_add_test(tst_clifile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clifile.cpp LIBS qira_core)
add_dependencies(tst_clifile qira-cli)
# The bad-file table runs through the main window and the real command line tool.
qira_add_test(tst_listfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_listfiles.cpp LIBS qira_gui)
add_dependencies(tst_listfiles qira-cli)
# Writers on a disk that fills up (a file-size limit, and a real small file system where one can be mounted).
qira_add_test(tst_fulldisk SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fulldisk.cpp LIBS qira_core)
add_dependencies(tst_fulldisk qira-cli)
# Every kind of the list-file table reaches the dialogs, the import, the comparison, the errors and qira-cli's help.
qira_add_test(tst_listkinds SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_listkinds.cpp LIBS qira_gui)
add_dependencies(tst_listkinds qira-cli)
