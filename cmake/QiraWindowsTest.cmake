# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's tests run under Wine (scripts/wine-run as the emulator:
# a throw-away prefix in the build folder, the Qt and MinGW DLL folders on
# WINEPATH). Wine runs the core, the formats, printing and the command line
# tool. Linux-only, and only built where a test needs them:
#  - whatever runs the simulated receiver or a pseudo-terminal (qira_sim,
#    util): Windows has no openpty, and Wine's serial layer does not drive a
#    pty; the protocol is covered over the in-memory transport instead
#  - the window tests (qira_gui): the same Qt widgets with no platform branch
#    in the windows, and under Wine they would double the leg's time
#  - the names below, with why (and tst_install: the Debian prefix layout;
#    the Windows layout is checked on the installer)
set(QIRA_LINUX_ONLY_TESTS
  tst_recovery_e2e   # its child is a window program, whose output Wine does not pass on
  tst_render         # checks its PDFs with poppler's pdftotext, a Linux program
  tst_fulldisk       # a full disk through RLIMIT_FSIZE and a mounted small file system
  tst_listdownload   # a full disk through RLIMIT_FSIZE
)
# The build's paths as a Windows program sees them: Wine maps the Unix root to
# drive Z: (a bare "/work/..." would mean the current drive's folder).
set(QIRA_TEST_PATH_ROOT "Z:")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run --prefix ${CMAKE_BINARY_DIR}/wineprefix
    CACHE STRING "Runs the Windows executables of the tests" FORCE)

# Sets qira_windows_runs in the caller: whether test `name`, linked with the
# given libraries, is built and registered on Windows.
function(qira_windows_test name)
  set(runs TRUE)
  if(name IN_LIST QIRA_LINUX_ONLY_TESTS)
    set(runs FALSE)
  endif()
  foreach(lib ${ARGN})
    if(lib MATCHES "^(qira_gui|qira_sim|util)$")
      set(runs FALSE)
    endif()
  endforeach()
  if(runs)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL FALSE)
  endif()
  set(qira_windows_runs ${runs} PARENT_SCOPE)
endfunction()
