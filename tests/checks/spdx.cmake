# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file starts with its licence line: scripts/spdx --check lists
# the ones without it (scripts/spdx adds it).
add_test(NAME spdx COMMAND ${CMAKE_SOURCE_DIR}/scripts/spdx --check)
