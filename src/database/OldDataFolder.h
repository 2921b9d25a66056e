// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Earlier versions kept the backups and the recovery files in a doubled
// folder (…/qira-utils/qira-utils). At start what they left there moves to
// the folders of today: every backup, and the recovery files of programs
// that no longer run (a running older version keeps its own). A name taken
// in the new folder leaves the old file in place. The old folders go once
// empty.
void MoveOldDataFolder(const QString &oldFolder, const QString &backups, const QString &recovery);
// The same for this user's folders.
void MoveOldDataFolder();
