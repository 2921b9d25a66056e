# SPDX-License-Identifier: GPL-3.0-or-later
# The installed layout, installed into a scratch prefix by the test itself.
# The Debian prefix layout: Linux only.
if(WIN32)
  return()
endif()
qira_add_test(tst_install SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_install.cpp LIBS qira_core Qt6::Gui)
target_compile_definitions(tst_install PRIVATE
  QIRA_CMAKE="${CMAKE_COMMAND}" QIRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QIRA_VERSION="${PROJECT_VERSION}"
  QIRA_VERSION_TEXT="${QIRA_VERSION_TEXT}" QIRA_RELEASE_DATE="${QIRA_RELEASE_DATE}" QIRA_APP_ID="${QIRA_APP_ID}")
# Everything cmake --install copies must be built first.
add_dependencies(tst_install qira-utils qira-cli qira-sim qira-docs)

# debian/copyright against every file of the tree, and the licence text.
qira_add_test(tst_copyright SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_copyright.cpp LIBS Qt6::Core)
target_compile_definitions(tst_copyright PRIVATE QIRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
