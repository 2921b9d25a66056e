// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/RecentFiles.h"

#include "support/FileIO.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Eight names of any length a file system takes, with room to spare.
constexpr qint64 MaxStoreBytes = 256 * 1024;

QString normalised(const QString &fileName)
{
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

} // namespace

TRecentFiles::TRecentFiles(const QString &storeFile) : FStoreFile(storeFile)
{
    QByteArray bytes;
    if (ReadRegularFile(FStoreFile, MaxStoreBytes, TFileLimit::Head, bytes) != TFileError::None)
        return;
    const QList<QByteArray> lines = bytes.split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw.endsWith('\r') ? raw.chopped(1) : raw);
        // A hand-edited file: blank lines, relative names and repeats are skipped.
        if (line.isEmpty() || !QDir::isAbsolutePath(line) || !FileNameRepresentable(line))
            continue;
        const QString name = normalised(line);
        if (!FFiles.contains(name))
            FFiles.append(name);
        if (FFiles.size() == MaxFiles)
            break;
    }
}

void TRecentFiles::Add(const QString &fileName)
{
    const QString name = normalised(fileName);
    // A name with a line end cannot be stored one a line.
    if (name.contains(u'\n') || name.contains(u'\r'))
        return;
    // Opened again: the stored list stands as it is, no write.
    if (!FFiles.isEmpty() && FFiles.first() == name)
        return;
    FFiles.removeAll(name);
    FFiles.prepend(name);
    while (FFiles.size() > MaxFiles)
        FFiles.removeLast();
    store();
}

void TRecentFiles::Remove(const QString &fileName)
{
    if (FFiles.removeAll(normalised(fileName)) > 0)
        store();
}

void TRecentFiles::store() const
{
    QByteArray bytes;
    for (const QString &f : FFiles)
        bytes += f.toUtf8() + '\n';
    QDir().mkpath(QFileInfo(FStoreFile).absolutePath());
    // Losing the list of recent files loses nothing of the user's lists:
    // a failed write is not worth a box.
    WriteRegularFile(FStoreFile, bytes);
}
