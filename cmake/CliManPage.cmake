# SPDX-License-Identifier: GPL-3.0-or-later
# Writes qira-cli's manual page from its own help texts, so the page lists
# every command and option the program has.
#   cmake -DCLI=path/to/qira-cli -DVERSION=x.y.z -DVERSION_TEXT=x.yy.zzz -DDATE=yyyy-mm-dd
#         -DOUT=qira-cli.1 -P CliManPage.cmake
cmake_policy(VERSION 3.25)

# Plain text as roff: backslashes and minus signs escaped, no line starting
# with a control character.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(run_cli out)
  execute_process(COMMAND ${CLI} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "qira-cli ${ARGN} failed (${rc}): ${err}")
  endif()
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_cli(top --help)
set(commands "")
set(in_commands FALSE)
foreach(line IN LISTS top)
  if(line STREQUAL "commands:")
    set(in_commands TRUE)
  elseif(in_commands AND line MATCHES "^  ([a-z0-9-]+)  ")
    list(APPEND commands "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT commands)
  message(FATAL_ERROR "qira-cli --help listed no commands")
endif()

set(page [=[.TH QIRA-CLI 1 "@DATE@" "QIRA 7000 Utils @VERSION_TEXT@" "User Commands"
.SH NAME
qira-cli \- QIRA 7000 channel lists from the command line
.SH SYNOPSIS
.B qira-cli
.I COMMAND
.RI [ ARGS ]
.br
.B qira-cli
.I COMMAND
.B \-\-help
.br
.B qira-cli \-\-version
.SH DESCRIPTION
.B qira-cli
runs the core of
.BR qira-utils (1)
from a terminal: it converts, checks, merges, downloads and prints channel
lists of the QIRA 7000 satellite receiver, reads them from the receiver and
writes them to it over the serial cable, and sends firmware.
Lists are the receiver's memory image
.RB ( .Dat ),
text lists
.RB ( .Txt )
and, for reading only, MAX
.RB ( .Max )
and SDX
.RB ( .Sdx )
files.
.SH COMMANDS
]=])

foreach(command IN LISTS commands)
  run_cli(help help ${command})
  set(usage "")
  set(summary "")
  set(options "")
  set(in_options FALSE)
  foreach(line IN LISTS help)
    if(line MATCHES "^usage: qira-cli ${command} ?(.*)$")
      set(usage "${CMAKE_MATCH_1}")
    elseif(line STREQUAL "options:")
      set(in_options TRUE)
    elseif(in_options AND line MATCHES "^  (-[^ ]+( [^ ]+)?)  +(.*)$")
      roff_text(name "${CMAKE_MATCH_1}")
      roff_text(text "${CMAKE_MATCH_3}")
      string(APPEND options ".TP\n.B ${name}\n${text}\n")
    elseif(NOT in_options AND NOT line STREQUAL "" AND summary STREQUAL "")
      set(summary "${line}")
    endif()
  endforeach()
  roff_text(usage "${usage}")
  roff_text(summary "${summary}")
  roff_text(name "${command}")
  string(APPEND page ".TP\n.B ${name}\n")
  if(NOT usage STREQUAL "")
    string(APPEND page ".I ${usage}\n.br\n")
  endif()
  string(APPEND page "${summary}\n")
  if(NOT options STREQUAL "")
    string(APPEND page ".RS\n${options}.RE\n")
  endif()
endforeach()

string(APPEND page [=[.SH EXIT STATUS
0 when the command did what it was asked, 1 when it failed (the reason is on
the standard error), 2 when the command line was wrong.
.SH VERSION
.B qira\-cli \-\-version
prints @VERSION_TEXT@ and the licence.
That is the version as the program's history writes it, and as the About
window of
.BR qira-utils (1)
shows it: the major version, the minor version in two digits and the revision
in three.
The sources and the Debian package spell the same version @VERSION@, without
the padding.
.SH ENVIRONMENT
.TP
.B QIRA_PORT_MAP
Replaces entries of the table from port numbers to devices, for example
.BR 3=/dev/pts/4,10=/dev/ttyUSB3 .
.SH SEE ALSO
.BR qira-utils (1),
.BR qira-sim (1)
]=])
foreach(key DATE VERSION_TEXT VERSION)
  string(REPLACE "@${key}@" "${${key}}" page "${page}")
endforeach()
file(WRITE "${OUT}" "${page}")
