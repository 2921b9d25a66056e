// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/ReceiverNote.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class TQIRAData;

// Every image that went to or came from the receiver, kept byte for byte in
// one folder of the user's data, so that the list the receiver held before a
// write (or a write that went wrong) can be had back.

enum class TBackupDirection { Read, Written };

struct TBackupEntry {
    QString Path;
    QDateTime When; // local time, from the name
    TBackupDirection Direction = TBackupDirection::Read;
};

// What a kept image holds, for the list of backups; Loaded is false when the
// file cannot be read or its image does not load.
struct TBackupSummary {
    bool Loaded = false;
    int Channels = 0;
    int Satelites = 0;
    int Antenas = 0;
    int Transponders = 0;
    quint16 LNumber = 0;
};

// What a receiver holds, as its newest backup tells: the list and when the
// copy was kept. Empty when no backup of it loads.
struct TReceiverCopy {
    std::unique_ptr<TQIRAData> List;
    QDateTime When;

    TReceiverCopy();
    TReceiverCopy(TReceiverCopy &&) noexcept;
    TReceiverCopy &operator=(TReceiverCopy &&) noexcept;
    ~TReceiverCopy();
    explicit operator bool() const { return List != nullptr; }
};

class TReceiverBackups {
public:
    explicit TReceiverBackups(const QString &folder = DefaultFolder());

    // DataFolder(TDataKind::Backups).
    static QString DefaultFolder();
    // Replaces DefaultFolder for this process (tests, screenshots); empty:
    // back to it.
    static void SetDefaultFolder(const QString &folder);
    QString Folder() const { return FFolder; }
    // How many Store keeps, for this process: the settings' count (the
    // program and qira-cli set it at start, the preferences when it
    // changes), bounded as the settings bound it.
    static int KeptCount();
    static void SetKeptCount(int count);

    // Writes the image as it crossed the line into a file created exclusively
    // (never over another one, even of another program), named by
    // local date and time and direction ("2026-12-20_21-05-33_read.Dat"; a
    // second one of the same second and direction gets "-2", "-3", ...), and
    // a known `receiver` into the note beside it, then keeps only the newest
    // KeptCount() of them. False with the system's reason in `error` when the folder
    // cannot be made or a file not written; then nothing is left behind.
    bool Store(const QByteArray &image, TBackupDirection direction, QString *error,
               const QDateTime &when = QDateTime::currentDateTime(), const TReceiverVersions &receiver = {});
    // Newest first; only files named as Store names them.
    QList<TBackupEntry> List() const;
    std::optional<TBackupEntry> LatestRead() const;
    // The newest backup, read or written, of that receiver; none for an
    // unknown one. Backups without a readable note belong to no receiver.
    std::optional<TBackupEntry> LatestOf(const TReceiverVersions &receiver) const;

    // The receiver a backup's note names; unknown when there is no note or
    // it is damaged, too long or not one of ours.
    static TReceiverVersions ReceiverOf(const QString &backupPath);
    // "2026-12-20_21-05-33_read.Receiver" beside "2026-12-20_21-05-33_read.Dat".
    static QString NoteFileFor(const QString &backupPath);
    // The list of a kept image; empty when it does not load.
    static TReceiverCopy Load(const TBackupEntry &entry);

    // The counts and list number of a kept image.
    static TBackupSummary Summary(const QString &path);
    // "2026-12-20_21-05-33_read.Dat": the name Store gives first.
    static QString FileNameFor(const QDateTime &when, TBackupDirection direction);

private:
    void prune() const;

    QString FFolder;
};
