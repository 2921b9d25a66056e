# SPDX-License-Identifier: GPL-3.0-or-later
# The installed layout (a standard prefix: bin/, share/...), which the Debian
# package of debian/ takes whole (./dev package). Its copyright file and
# changelog are Debian's own, from debian/.

install(TARGETS qira-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Language files: whatever lang/ holds, none included; the folder exists
# either way, and its share/qira-utils parent tells the program it runs from
# an installed prefix.
file(GLOB qira_lang_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/lang/*.LNG)
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/qira-utils/lang)
if(qira_lang_files)
  install(FILES ${qira_lang_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/qira-utils/lang)
endif()

set(dist ${CMAKE_SOURCE_DIR}/dist)
# The desktop entry is named after the AppStream id.
install(FILES ${dist}/${QIRA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${QIRA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist}/qira-utils-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME qira-utils.xml)
install(DIRECTORY ${dist}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages, dated and versioned as the release, compressed as Debian wants
# them. qira-cli's page is written from its own --help texts.
find_program(QIRA_GZIP gzip REQUIRED)
set(man ${CMAKE_BINARY_DIR}/man)
configure_file(${dist}/qira-utils.1.in ${man}/qira-utils.1 @ONLY)
configure_file(${dist}/qira-sim.1.in ${man}/qira-sim.1 @ONLY)
add_custom_command(OUTPUT ${man}/qira-cli.1
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:qira-cli> -DVERSION=${PROJECT_VERSION}
          -DVERSION_TEXT=${QIRA_VERSION_TEXT} -DDATE=${QIRA_RELEASE_DATE} -DOUT=${man}/qira-cli.1
          -P ${CMAKE_SOURCE_DIR}/cmake/CliManPage.cmake
  DEPENDS qira-cli ${CMAKE_SOURCE_DIR}/cmake/CliManPage.cmake
  COMMENT "Writing qira-cli.1 from qira-cli --help")
set(gzipped "")
foreach(pair "${man}/qira-utils.1|qira-utils.1.gz" "${man}/qira-sim.1|qira-sim.1.gz" "${man}/qira-cli.1|qira-cli.1.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${man}/${to}
    COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${QIRA_GZIP} ${from} ${man}/${to}
    DEPENDS ${from} VERBATIM)
  list(APPEND gzipped ${man}/${to})
endforeach()
add_custom_target(qira-docs ALL DEPENDS ${gzipped})
install(FILES ${man}/qira-utils.1.gz ${man}/qira-cli.1.gz ${man}/qira-sim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
