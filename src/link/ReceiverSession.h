// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/ReceiverBackups.h"
#include "database/WriteCheck.h"
#include "link/PortAccess.h"
#include "link/QIRAComm.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class TProgress;

// The receiver the link last identified; unknown while it has none.
TReceiverVersions IdentifiedReceiver(const TQIRAComm &link);

// One image that crossed the line and its copy in the receiver backups,
// which names the receiver when the link knew it.
struct TBackupNote {
    TBackupDirection Direction = TBackupDirection::Read;
    bool Kept = false;
    QString Folder;
    QString Error; // the system's reason when it was not kept
};

// What one exchange of the session came to. Done judges the exchange alone:
// a backup that could not be kept never fails it. A result made by hand is
// an exchange that never ran.
struct TSessionResult {
    bool Done = false;
    TLinkError Error = leNone; // why it failed
    // The system refused the port or another program held it: the exchange
    // never reached the receiver, and this is what to tell.
    TPortProblem Port;
    TReceiverVersions Receiver;
    // Read and VerifyWrite: the image as it came over the line.
    QByteArray Image;
    // One per image that crossed the line, in the order they crossed it.
    QList<TBackupNote> Backups;
    // VerifyWrite: the list read back against the one sent.
    std::optional<TWriteCheck> Check;

    bool Ok() const { return Done; }
    // The first backup that could not be kept, if any.
    const TBackupNote *BackupFailure() const;
};

// The receiver's exchanges as the program runs them, for the windows and
// qira-cli alike: every image that crosses the line is kept in the receiver
// backups, a write is checked by reading the list back and comparing it, and
// a failure comes with the port problem behind it. Nothing is shown here;
// each exchange reports to its TProgress and returns one result.
class TReceiverSession {
public:
    explicit TReceiverSession(TQIRAComm &link, const QString &backupsFolder = TReceiverBackups::DefaultFolder());

    TSessionResult Identify(TProgress *progress = nullptr);
    TSessionResult Read(TProgress *progress = nullptr);
    TSessionResult Write(const QByteArray &image, TProgress *progress = nullptr);
    // The second half of a verified write (Write, then this with the image
    // sent): reads the list back, keeps it, and compares it with `sent`.
    // Two exchanges, so that each may show its own progress.
    TSessionResult VerifyWrite(const QByteArray &sent, TProgress *progress = nullptr);
    // A whole firmware file; no backup, it is no list.
    TSessionResult Firmware(TFirmwareKind kind, const QByteArray &file, TProgress *progress = nullptr);

private:
    TSessionResult finish(bool ok) const;
    void keep(TSessionResult &result, const QByteArray &image, TBackupDirection direction) const;

    TQIRAComm &FLink;
    QString FBackupsFolder;
};
