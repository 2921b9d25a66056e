# The installed layout, installed into a scratch prefix by the test itself.
# The Debian prefix layout: Linux only.
if(WIN32)
  return()
endif()
qira_add_test(tst_install SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_install.cpp LIBS qira_core Qt6::Gui)
target_compile_definitions(tst_install PRIVATE
  QIRA_CMAKE="${CMAKE_COMMAND}" QIRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QIRA_VERSION="${PROJECT_VERSION}")
# Everything cmake --install copies must be built first.
add_dependencies(tst_install qira-utils qira-cli qira-sim qira-docs)
