// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ReceiverSession.h"

// Versions are taken from the link only while it is connected; otherwise the default-built,
// unknown versions are returned.
TReceiverVersions IdentifiedReceiver(const TQIRAComm &link)
{
    if (!link.Connected())
        return {};
    return {link.GetHardwareVersion(), link.GetSoftwareVersion()};
}

// The pointer leads into Backups, so it is good only while this result lives and its list is
// unchanged. Null means every image was kept or none crossed the line.
const TBackupNote *TSessionResult::BackupFailure() const
{
    for (const TBackupNote &note : Backups)
        if (!note.Kept)
            return &note;
    return nullptr;
}

TReceiverSession::TReceiverSession(TQIRAComm &link, const QString &backupsFolder)
    : FLink(link)
    , FBackupsFolder(backupsFolder)
{
}

// The exchange runs while the argument is evaluated, so the link's error, port problem and
// versions are read here after it has ended. Each exchange must pass through this before another
// one starts.
TSessionResult TReceiverSession::finish(bool ok) const
{
    TSessionResult result;
    result.Done = ok;
    if (!ok) {
        result.Error = FLink.LastError();
        result.Port = LinkPortProblem(FLink);
    }
    result.Receiver = IdentifiedReceiver(FLink);
    return result;
}

// Call it after finish(), because the copy is stored with the versions in result.Receiver. A
// failed Store() only fills the note; Done is left alone.
void TReceiverSession::keep(TSessionResult &result, const QByteArray &image, TBackupDirection direction) const
{
    // As it went over the cable, before anyone makes a list of it.
    TReceiverBackups backups(FBackupsFolder);
    TBackupNote note;
    note.Direction = direction;
    note.Folder = backups.Folder();
    note.Kept = backups.Store(image, direction, &note.Error, QDateTime::currentDateTime(), result.Receiver);
    result.Backups.append(note);
}

TSessionResult TReceiverSession::Identify(TProgress *progress)
{
    return finish(FLink.Identify(progress));
}

TSessionResult TReceiverSession::Read(TProgress *progress)
{
    QByteArray image;
    TSessionResult result = finish(FLink.ReadImage(image, progress));
    // After a failed exchange the buffer is dropped, so a partial image is neither kept nor
    // returned.
    if (result.Ok()) {
        keep(result, image, TBackupDirection::Read);
        result.Image = image;
    }
    return result;
}

TSessionResult TReceiverSession::Write(const QByteArray &image, TProgress *progress)
{
    TSessionResult result = finish(FLink.WriteImage(image, progress));
    if (result.Ok())
        keep(result, image, TBackupDirection::Written);
    return result;
}

TSessionResult TReceiverSession::VerifyWrite(const QByteArray &sent, TProgress *progress)
{
    // Read() has already kept the image, so nothing is stored here. Check stays empty when the
    // read fails.
    TSessionResult result = Read(progress);
    if (result.Ok())
        result.Check = CheckWrittenImage(sent, result.Image);
    return result;
}

TSessionResult TReceiverSession::Firmware(TFirmwareKind kind, const QByteArray &file, TProgress *progress)
{
    return finish(FLink.LoadFirmware(kind, file, progress));
}
