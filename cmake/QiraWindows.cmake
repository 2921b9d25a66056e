# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build (cross-built with MinGW-w64, ./dev build --windows) and
# its packages (./dev package --windows): a portable zip and an installer made
# with CPack's NSIS generator. qira-utils is a GUI-subsystem program (no
# console window), qira-cli stays a console program. Every executable gets
# the icon, a version resource and a manifest (common controls 6, per-monitor
# DPI awareness).
set_target_properties(qira-utils PROPERTIES WIN32_EXECUTABLE TRUE)

set(win ${CMAKE_SOURCE_DIR}/dist/windows)
set(winout ${CMAKE_BINARY_DIR}/windows)
find_program(QIRA_CONVERT convert REQUIRED DOC "ImageMagick, which packs the icon's sizes into an .ico")
set(icon_sizes 16 32 48 64 128 256)
set(icon_pngs)
foreach(size ${icon_sizes})
  list(APPEND icon_pngs ${CMAKE_SOURCE_DIR}/dist/icons/hicolor/${size}x${size}/apps/qira-utils.png)
endforeach()
add_custom_command(OUTPUT ${winout}/qira-utils.ico
  COMMAND ${QIRA_CONVERT} ${icon_pngs} ${winout}/qira-utils.ico
  DEPENDS ${icon_pngs} VERBATIM)
add_custom_target(qira_windows_icon DEPENDS ${winout}/qira-utils.ico)

function(qira_windows_resources target description)
  set(QIRA_RC_NAME ${target})
  set(QIRA_RC_DESCRIPTION "${description}")
  set(QIRA_RC_ICON ${winout}/qira-utils.ico)
  set(QIRA_RC_MANIFEST ${winout}/${target}.manifest)
  configure_file(${win}/qira.manifest ${winout}/${target}.manifest @ONLY)
  configure_file(${win}/qira.rc.in ${winout}/${target}.rc @ONLY)
  set_source_files_properties(${winout}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${winout}/qira-utils.ico;${winout}/${target}.manifest")
  target_sources(${target} PRIVATE ${winout}/${target}.rc)
  add_dependencies(${target} qira_windows_icon)
endfunction()
enable_language(RC)
qira_windows_resources(qira-utils "QIRA 7000 Utils, channel list editor for the QIRA 7000 receiver")
qira_windows_resources(qira-cli "QIRA 7000 Utils from the command line")

# The installed folder, flat as Windows programs are: the executables with the
# Qt and MinGW DLLs they load, the platform and style plugins, qt.conf naming
# the folder as Qt's prefix, the language files, Qt's own Spanish texts, the
# licences and a README (the executables themselves: src/).
set(qt_dlls)
foreach(module Core Gui Widgets Network PrintSupport SerialPort)
  list(APPEND qt_dlls $<TARGET_FILE:Qt6::${module}>)
endforeach()
set(qt_prefix ${QT6_INSTALL_PREFIX})
if(NOT qt_prefix)
  get_filename_component(qt_prefix ${Qt6_DIR}/../../.. ABSOLUTE)
endif()
file(GLOB mingw_runtime ${qt_prefix}/runtime/*.dll)
install(FILES ${qt_dlls} ${mingw_runtime} DESTINATION .)
install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
install(FILES ${win}/qt.conf DESTINATION .)
file(GLOB qira_lang_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/lang/*.LNG)
install(FILES ${qira_lang_files} DESTINATION lang)
# The Windows Qt comes without translations; Debian's are of the same Qt.
find_file(QIRA_QT_SPANISH qtbase_es.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "Qt's Spanish texts (qt6-translations-l10n)")
if(NOT QIRA_QT_SPANISH)
  message(FATAL_ERROR "qtbase_es.qm not found: install qt6-translations-l10n (scripts/setup)")
endif()
install(FILES ${QIRA_QT_SPANISH} DESTINATION translations)
configure_file(${win}/README.txt.in ${winout}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${winout}/COPYING.txt COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/src/render/fonts/LICENSE.txt ${winout}/FONTS-LICENSE.txt COPYONLY)
install(FILES ${winout}/README.txt ${winout}/COPYING.txt ${winout}/FONTS-LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME qira-utils)
set(CPACK_PACKAGE_VENDOR "QIRA 7000 Utils developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "channel list editor for the QIRA 7000 satellite receiver")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "QIRA 7000 Utils")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "QIRA 7000 Utils")
set(CPACK_PACKAGE_FILE_NAME qira-utils-${PROJECT_VERSION}-win64)
set(CPACK_PROJECT_CONFIG_FILE ${win}/CPackOptions.cmake)
set(CPACK_RESOURCE_FILE_LICENSE ${winout}/COPYING.txt)
set(CPACK_STRIP_FILES ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_EXECUTABLES qira-utils "QIRA 7000 Utils")
set(CPACK_CREATE_DESKTOP_LINKS qira-utils)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME "QIRA 7000 Utils ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "QIRA 7000 Utils")
set(CPACK_NSIS_INSTALLED_ICON_NAME qira-utils.exe)
set(CPACK_NSIS_MUI_ICON ${winout}/qira-utils.ico)
set(CPACK_NSIS_MUI_UNIICON ${winout}/qira-utils.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The options page: qira-cli on the PATH and the desktop icon, both off unless
# ticked.
set(CPACK_NSIS_MODIFY_PATH ON)
# An administrator installs for all users into Program Files; anyone else, who
# is not asked to elevate, for themselves.
set(CPACK_NSIS_DEFINES "RequestExecutionLevel highest")
# "Open with" for list files, without taking .Dat or .Txt from the programs
# that own those extensions.
set(open_with "Software\\\\Classes\\\\Applications\\\\qira-utils.exe")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  WriteRegStr SHCTX '${open_with}' 'FriendlyAppName' 'QIRA 7000 Utils'
  WriteRegStr SHCTX '${open_with}\\\\shell\\\\open\\\\command' '' '\\\"$INSTDIR\\\\qira-utils.exe\\\" \\\"%1\\\"'
  WriteRegStr SHCTX '${open_with}\\\\SupportedTypes' '.Dat' ''
  WriteRegStr SHCTX '${open_with}\\\\SupportedTypes' '.Txt' ''
  WriteRegStr SHCTX 'Software\\\\Classes\\\\.Dat\\\\OpenWithList\\\\qira-utils.exe' '' ''
")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey SHCTX '${open_with}'
  DeleteRegKey SHCTX 'Software\\\\Classes\\\\.Dat\\\\OpenWithList\\\\qira-utils.exe'
")
# CMake's own installer script with three changes: the installer is a 64-bit
# program as the one it installs (Wine without its 32-bit part runs it, as
# does any 64-bit Windows), qira-cli's folder for the PATH is the program's
# folder (the script assumes bin\), and a per-user install goes where Windows
# keeps them (the script takes Documents).
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis)
string(REPLACE "; CPack install script designed for a nmake build"
       "; CPack install script designed for a nmake build\nTarget amd64-unicode" nsis "${nsis}")
string(REPLACE "Push $INSTDIR\\bin" "Push $INSTDIR" nsis "${nsis}")
string(REPLACE "$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@" "$LOCALAPPDATA\\Programs\\@CPACK_PACKAGE_INSTALL_DIRECTORY@"
       nsis "${nsis}")
file(WRITE ${winout}/cpack/NSIS.template.in "${nsis}")
set(CPACK_MODULE_PATH ${winout}/cpack ${CMAKE_MODULE_PATH})
include(CPack)
