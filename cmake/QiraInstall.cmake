# The installed layout (a standard prefix: bin/, share/...) and the Debian
# package built from it with CPack (./dev package).

set(QIRA_PACKAGE_MAINTAINER "QIRA 7000 Utils developers <qira-utils@qira7000.invalid>"
    CACHE STRING "Maintainer line of the Debian package")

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
install(FILES ${dist}/qira-utils.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/net.qira7000.QiraUtils.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist}/qira-utils-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME qira-utils.xml)
install(DIRECTORY ${dist}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${dist}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages and the changelog, compressed as Debian wants them. qira-cli's
# page is written from its own --help texts.
find_program(QIRA_GZIP gzip REQUIRED)
set(man ${CMAKE_BINARY_DIR}/man)
configure_file(${dist}/changelog.in ${man}/changelog @ONLY)
add_custom_command(OUTPUT ${man}/qira-cli.1
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:qira-cli> -DVERSION=${PROJECT_VERSION} -DOUT=${man}/qira-cli.1
          -P ${CMAKE_SOURCE_DIR}/cmake/CliManPage.cmake
  DEPENDS qira-cli ${CMAKE_SOURCE_DIR}/cmake/CliManPage.cmake
  COMMENT "Writing qira-cli.1 from qira-cli --help")
set(gzipped "")
foreach(pair "${dist}/qira-utils.1|qira-utils.1.gz" "${dist}/qira-sim.1|qira-sim.1.gz" "${man}/qira-cli.1|qira-cli.1.gz"
             "${man}/changelog|changelog.gz")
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
install(FILES ${man}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qira-utils)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QIRA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "channel list editor for the QIRA 7000 satellite receiver")
# The summary above is the first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "QIRA 7000 Utils keeps a copy of a QIRA 7000 satellite receiver's channel
database on the computer. It reads the database from the receiver over a
serial cable and writes it back, loads and saves it as the receiver's memory
image (.Dat) and as a commented text file (.Txt), edits satellites,
transponders, antennas, channels and favourite lists, merges channel lists
from other editors and from a download service, prints channel lists and
uploads firmware.
.
qira-cli does the same from a terminal; qira-sim is a simulated receiver on a
pseudo-terminal for trying the link without hardware.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The desktop, MIME and icon caches are refreshed by dpkg triggers of the
# packages that own them: no maintainer scripts.
include(CPack)
