// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileIO.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

namespace {

TFileError failWith(TFileError error, TFileCause cause, const QString &why, TFileReason *reason)
{
    if (reason)
        *reason = TFileReason{cause, why};
    return error;
}

// The causes the windows name in the user's language, from the error of the
// call that just failed: Qt keeps only the words, the number is still in
// errno right after the call (Unix; elsewhere the words alone).
TFileError systemFailure(TFileError error, int number, const QString &why, TFileReason *reason)
{
    TFileCause cause = TFileCause::System;
#ifdef Q_OS_UNIX
    if (number == ENOSPC || number == EDQUOT)
        cause = TFileCause::NoSpace;
    else if (number == EROFS)
        cause = TFileCause::ReadOnly;
#else
    Q_UNUSED(number);
#endif
    return failWith(error, cause, why, reason);
}

// None when `info` may be opened as a file: it is one, or it is not there
// (the open then tells why).
TFileCause notRegular(const QFileInfo &info)
{
    if (info.isDir())
        return TFileCause::Folder;
    if (info.exists() && !info.isFile())
        return TFileCause::Special;
    return TFileCause::None;
}

QString notRegularText(TFileCause cause)
{
    return cause == TFileCause::Folder ? QStringLiteral("a folder, not a regular file")
                                       : QStringLiteral("a FIFO, device or socket, not a regular file");
}

// A name that does not survive the trip through the system's file-name
// encoding (bytes that are not UTF-8 in a command-line argument or in a
// folder listing come in as U+FFFD) names some other file, or none: reading
// or writing it would touch the wrong one.
const QString BadName = QStringLiteral("the file name is not valid in the system's encoding");

} // namespace

bool FileNameRepresentable(const QString &fileName)
{
    return !fileName.contains(QChar::ReplacementCharacter)
        && QFile::decodeName(QFile::encodeName(fileName)) == fileName;
}

TFileError ReadRegularFile(const QString &fileName, qint64 maxBytes, TFileLimit limit, QByteArray &out,
                           TFileReason *reason)
{
    if (!FileNameRepresentable(fileName))
        return failWith(TFileError::CannotOpen, TFileCause::BadName, BadName, reason);
    if (const TFileCause what = notRegular(QFileInfo(fileName)); what != TFileCause::None)
        return failWith(TFileError::NotRegular, what, notRegularText(what), reason);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(TFileError::CannotOpen, TFileCause::System, file.errorString(), reason);
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(maxBytes);
    if (limit == TFileLimit::Whole && file.size() > maxBytes)
        return failWith(TFileError::TooLarge, TFileCause::TooLarge, tooLarge, reason);
    // One byte more than allowed still tells a file that grew meanwhile.
    const qint64 wanted = limit == TFileLimit::Whole ? maxBytes + 1 : maxBytes;
    // Room for the size the file reports, within the limit: a large list is
    // then held once, not grown by doubling with the old copy beside the new.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::clamp(file.size(), qint64(0), wanted)));
    while (bytes.size() < wanted) {
        const qsizetype at = bytes.size();
        qint64 got = 0;
        if (at < bytes.capacity()) {
            bytes.resize(qsizetype(std::min(wanted, qint64(bytes.capacity()))));
            got = file.read(bytes.data() + at, bytes.size() - at);
            bytes.resize(at + qsizetype(std::max(got, qint64(0))));
        } else {
            // Past the room: the end, or a file that grew meanwhile, which
            // grows the bytes as they come.
            char probe[4096];
            got = file.read(probe, std::min(wanted - at, qint64(sizeof probe)));
            if (got > 0)
                bytes.append(probe, qsizetype(got));
        }
        if (got < 0)
            return failWith(TFileError::CannotOpen, TFileCause::System, file.errorString(), reason);
        if (got == 0)
            break;
    }
    if (bytes.size() > maxBytes)
        return failWith(TFileError::TooLarge, TFileCause::TooLarge, tooLarge, reason);
    out = std::move(bytes);
    return TFileError::None;
}

bool WriteAll(QIODevice &device, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += qsizetype(n);
    }
    return true;
}

namespace {
// The checks and the open of every write: the name, the target's kind, then
// the new file beside the target.
TFileError openForWriting(QSaveFile &file, TFileReason *reason)
{
    const QString fileName = file.fileName();
    if (!FileNameRepresentable(fileName))
        return failWith(TFileError::WriteFailed, TFileCause::BadName, BadName, reason);
    if (const TFileCause what = notRegular(QFileInfo(fileName)); what != TFileCause::None)
        return failWith(TFileError::NotRegular, what, notRegularText(what), reason);
    // Unbuffered, so a failed write names the system's reason (a failed
    // flush of Qt's buffer does not).
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return systemFailure(TFileError::WriteFailed, errno, file.errorString(), reason);
    return TFileError::None;
}
} // namespace

TFileError WriteRegularFile(const QString &fileName, QByteArrayView bytes, TFileReason *reason)
{
    return WriteRegularFile(fileName, [bytes](QIODevice &device) { return WriteAll(device, bytes); }, reason);
}

TFileError WriteRegularFile(const QString &fileName, const std::function<bool(QIODevice &)> &write,
                            TFileReason *reason)
{
    QSaveFile file(fileName);
    if (const TFileError opened = openForWriting(file, reason); opened != TFileError::None)
        return opened;
    // A commit after a failed write or flush would still rename the short file
    // over the old one.
    errno = 0;
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        const int number = errno;
        const QString why = file.errorString();
        file.cancelWriting();
        return systemFailure(TFileError::WriteFailed, number, why, reason);
    }
    errno = 0;
    if (!file.commit())
        return systemFailure(TFileError::WriteFailed, errno, file.errorString(), reason);
    return TFileError::None;
}

TFileReason SystemReason(int error, const QString &fallback)
{
    TFileReason reason;
    systemFailure(TFileError::WriteFailed, error, error != 0 ? qt_error_string(error) : fallback, &reason);
    return reason;
}

TFileError MakeFolder(const QString &folder, TFileReason *reason)
{
    if (QFileInfo(folder).isDir())
        return TFileError::None;
    if (!FileNameRepresentable(folder))
        return failWith(TFileError::WriteFailed, TFileCause::BadName, BadName, reason);
    // The missing ones from the top down: the first that cannot be made is
    // the one whose reason counts.
    QStringList missing;
    for (QString at = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    if (missing.isEmpty()) // a file where the folder should be
        return failWith(TFileError::WriteFailed, TFileCause::System, qt_error_string(EEXIST), reason);
    for (const QString &dir : missing) {
        errno = 0;
        const bool made = QDir().mkdir(dir);
        const int number = errno; // before the look below sets its own
        if (made || QFileInfo(dir).isDir())
            continue;
        if (reason)
            *reason = SystemReason(number, QStringLiteral("the folder cannot be made"));
        return TFileError::WriteFailed;
    }
    return TFileError::None;
}

TFileError WriteNewFile(const QString &fileName, QByteArrayView bytes, bool *taken, TFileReason *reason)
{
    *taken = false;
    if (!FileNameRepresentable(fileName))
        return failWith(TFileError::WriteFailed, TFileCause::BadName, BadName, reason);
    QFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        const int number = errno;
        // Any entry of that name (even a dangling link) counts as taken.
        const QFileInfo info(fileName);
        *taken = info.exists() || info.isSymLink();
        return systemFailure(TFileError::WriteFailed, number, file.errorString(), reason);
    }
    errno = 0;
    if (!WriteAll(file, bytes) || !file.flush() || file.error() != QFileDevice::NoError) {
        const int number = errno;
        const QString why = file.errorString();
        file.close();
        file.remove();
        return systemFailure(TFileError::WriteFailed, number, why, reason);
    }
    file.close();
    return TFileError::None;
}

TFileError CheckWritable(const QString &fileName, TFileReason *reason)
{
    QSaveFile file(fileName);
    const TFileError opened = openForWriting(file, reason);
    // Removes the new file; the target was never touched.
    if (file.isOpen())
        file.cancelWriting();
    return opened;
}
