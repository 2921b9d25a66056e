// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the folder the program runs from means on this system.

// Whether the program runs installed, so that its folder is not where the
// settings go: on Linux from a prefix (share/qira-utils beside bin/); on
// Windows always, as the folder is Program Files or an unpacked zip and the
// settings belong in the user's AppData.
bool RunsInstalled(const QString &programFolder);

// The language files that come with an installed program:
// share/qira-utils/lang beside bin/ on Linux, lang\ next to the program on
// Windows.
QString InstalledLanguageFolder(const QString &programFolder);
