// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/ListFiles.h"
#include "support/FileIO.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QLockFile;
class TQIRAData;

// The copy of a modified list that a crash leaves behind. Each running program
// writes its own file, named after its process and a random part, and holds a
// lock file beside it while it runs: a file whose lock can be taken belongs to
// a program that is gone, whatever its process number now names.

// What a recovery file says about its list besides the list itself.
struct TRecoveryInfo {
    QDateTime Written;            // when the file was written (UTC)
    qint64 Pid = 0;               // the process that wrote it
    QString FileName;             // the file the list came from or last went to, if any
    TListFileKind Kind = TListFileKind::Image;
    int Port = 0;                 // the receiver port it was read from, else 0
};

// The file's bytes: the info, the packed list (every field kept) and a CRC-32
// over all of it.
QByteArray EncodeRecovery(const TQIRAData &list, const TRecoveryInfo &info);
// The same for a list already packed (PackList).
QByteArray EncodeRecovery(QByteArrayView pack, const TRecoveryInfo &info);
// False, with `why` in English, for bytes that are not a whole recovery file;
// `list` and `info` are then untouched.
bool DecodeRecovery(QByteArrayView bytes, TQIRAData &list, TRecoveryInfo &info, QString *why = nullptr);

// A recovery file left by a program that no longer runs. While the entry
// lives its lock is held, so no other program offers the same file.
class TRecoveryOrphan {
public:
    TRecoveryOrphan(QString path, std::unique_ptr<QLockFile> lock);
    ~TRecoveryOrphan();
    TRecoveryOrphan(TRecoveryOrphan &&) noexcept;
    TRecoveryOrphan &operator=(TRecoveryOrphan &&) noexcept;

    QString Path() const { return FPath; }
    // Reads the file: the file's refusal, or Malformed (the decoder's words
    // in the reason's Text) for contents that are no whole recovery file.
    TFileError Read(TQIRAData &list, TRecoveryInfo &info, TFileReason *reason = nullptr) const;
    // Removes the file and its lock: restored into the running list, or declined.
    void Discard();
    // Keeps a file that cannot be read out of the way under another name, so
    // it is not offered again but not lost either.
    void SetAside();

private:
    QString FPath;
    std::unique_ptr<QLockFile> FLock;
};

class TRecoveryStore {
public:
    explicit TRecoveryStore(const QString &folder = DefaultFolder());
    ~TRecoveryStore(); // lets go of the lock; the file stays unless removed
    TRecoveryStore(const TRecoveryStore &) = delete;
    TRecoveryStore &operator=(const TRecoveryStore &) = delete;

    // DataFolder(TDataKind::Recovery).
    static QString DefaultFolder();
    // Replaces DefaultFolder for this process (tests); empty: back to it.
    static void SetDefaultFolder(const QString &folder);
    QString Folder() const { return FFolder; }

    // This program's file: <pid>-<random>.recovery; it exists only between a
    // successful Write and Remove.
    QString FileName() const { return FFileName; }
    bool Exists() const;
    // Writes the file through QSaveFile (the old copy stays whole when the
    // write fails), taking this program's lock first.
    TFileError Write(const TQIRAData &list, const TRecoveryInfo &info, TFileReason *reason = nullptr);
    // The same for a list already packed (PackList).
    TFileError Write(QByteArrayView pack, const TRecoveryInfo &info, TFileReason *reason = nullptr);
    void Remove();

    // The files of programs that no longer run, newest first, each claimed.
    std::vector<TRecoveryOrphan> Orphans() const;
    // Removes the lock files that programs which no longer run left without a
    // recovery file (a crash while the list was unmodified): those whose lock
    // can be taken. A lock beside a recovery file goes with Orphans().
    void RemoveStaleLocks() const;
    // Moves the files that programs which no longer run left in `folder` (an
    // earlier version's) into this store's folder, and removes their stale
    // locks there; a running program's file stays where it is.
    void TakeOrphansFrom(const QString &folder) const;

private:
    bool lock(TFileReason *reason);

    QString FFolder;
    QString FFileName;
    std::unique_ptr<QLockFile> FLock;
};
