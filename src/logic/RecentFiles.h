// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The list files last opened or saved, newest first, kept in a small file of
// their own (UTF-8, one absolute name a line) beside the windows' state: the
// settings file keeps its three lines.
class TRecentFiles {
public:
    static constexpr int MaxFiles = 8;

    // Reads the stored list; a missing or unreadable file is an empty list.
    explicit TRecentFiles(const QString &storeFile);

    QString StoreFile() const { return FStoreFile; }
    const QStringList &Files() const { return FFiles; }
    // Puts the file first (once), dropping the oldest past MaxFiles, and stores
    // the list when that changed it.
    void Add(const QString &fileName);
    // Takes the file out and stores the list.
    void Remove(const QString &fileName);

private:
    void store() const;

    QString FStoreFile;
    QStringList FFiles;
};
