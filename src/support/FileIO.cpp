#include "support/FileIO.h"

#include <QFile>
#include <QIODevice>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Reads in slices, so a file's size as reported is never allocated up front.
constexpr qint64 Slice = 1 << 20;

TFileError failWith(TFileError error, TFileCause cause, const QString &why, TFileReason *reason)
{
    if (reason)
        *reason = TFileReason{cause, why};
    return error;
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
    QByteArray bytes;
    while (bytes.size() < wanted) {
        const QByteArray slice = file.read(std::min(wanted - bytes.size(), Slice));
        if (slice.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return failWith(TFileError::CannotOpen, TFileCause::System, file.errorString(), reason);
            break;
        }
        bytes += slice;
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failWith(TFileError::WriteFailed, TFileCause::System, file.errorString(), reason);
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
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failWith(TFileError::WriteFailed, TFileCause::System, why, reason);
    }
    if (!file.commit())
        return failWith(TFileError::WriteFailed, TFileCause::System, file.errorString(), reason);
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
