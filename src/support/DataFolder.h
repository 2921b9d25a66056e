// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the program keeps what it writes for itself. One folder named after
// the program in the user's data folder (~/.local/share/qira-utils on Linux),
// one sub-folder per kind of file in it. The choice is made here only, so a
// platform with other habits changes this file alone.

enum class TDataKind {
    Backups,  // the receiver's images, as read and written
    Recovery, // the lists a crash left behind
};

// <the user's data folder>/qira-utils.
QString DataFolder();
// DataFolder()/backups, DataFolder()/recovery.
QString DataFolder(TDataKind kind);
// The folder earlier versions used (the program's name twice, as Qt's
// AppDataLocation makes it): DataFolder()/qira-utils.
QString OldDataFolder();
