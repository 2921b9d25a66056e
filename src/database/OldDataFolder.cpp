// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/OldDataFolder.h"

#include "database/ReceiverBackups.h"
#include "database/RecoveryFile.h"
#include "support/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Moves the old backups by rename, lets the recovery store take its orphans, then tries to remove
// both subfolders before their parent. The order matters because rmdir takes only an empty folder:
// a file whose rename was refused keeps its folder, and so the parent, in place.
void MoveOldDataFolder(const QString &oldFolder, const QString &backups, const QString &recovery)
{
    if (!QFileInfo(oldFolder).isDir())
        return;
    const QString oldBackups = oldFolder + QStringLiteral("/backups");
    const QFileInfoList images = QDir(oldBackups).entryInfoList(QDir::Files | QDir::Hidden);
    // Renaming does not create the target folder, so it has to exist first.
    if (!images.isEmpty())
        QDir().mkpath(backups);
    // QFile::rename never replaces a file.
    for (const QFileInfo &f : images)
        QFile::rename(f.absoluteFilePath(), backups + u'/' + f.fileName());
    const QString oldRecovery = oldFolder + QStringLiteral("/recovery");
    TRecoveryStore(recovery).TakeOrphansFrom(oldRecovery);
    QDir dir;
    dir.rmdir(oldBackups);
    dir.rmdir(oldRecovery);
    dir.rmdir(oldFolder);
}

void MoveOldDataFolder()
{
    MoveOldDataFolder(OldDataFolder(), TReceiverBackups::DefaultFolder(), TRecoveryStore::DefaultFolder());
}
