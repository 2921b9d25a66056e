#include "support/FileIO.h"

#include <QFile>
#include <QIODevice>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Reads in slices, so a file's size as reported is never allocated up front.
constexpr qint64 Slice = 1 << 20;

TFileError failWith(TFileError error, const QString &why, QString *reason)
{
    if (reason)
        *reason = why;
    return error;
}

// Null when `info` may be opened as a file: it is one, or it is not there (the
// open then tells why).
const char *notRegular(const QFileInfo &info)
{
    if (info.isDir())
        return "a folder, not a regular file";
    if (info.exists() && !info.isFile())
        return "a FIFO, device or socket, not a regular file";
    return nullptr;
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
                           QString *reason)
{
    if (!FileNameRepresentable(fileName))
        return failWith(TFileError::CannotOpen, BadName, reason);
    if (const char *what = notRegular(QFileInfo(fileName)))
        return failWith(TFileError::NotRegular, QLatin1String(what), reason);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(TFileError::CannotOpen, file.errorString(), reason);
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(maxBytes);
    if (limit == TFileLimit::Whole && file.size() > maxBytes)
        return failWith(TFileError::TooLarge, tooLarge, reason);
    // One byte more than allowed still tells a file that grew meanwhile.
    const qint64 wanted = limit == TFileLimit::Whole ? maxBytes + 1 : maxBytes;
    QByteArray bytes;
    while (bytes.size() < wanted) {
        const QByteArray slice = file.read(std::min(wanted - bytes.size(), Slice));
        if (slice.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return failWith(TFileError::CannotOpen, file.errorString(), reason);
            break;
        }
        bytes += slice;
    }
    if (bytes.size() > maxBytes)
        return failWith(TFileError::TooLarge, tooLarge, reason);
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

TFileError WriteRegularFile(const QString &fileName, QByteArrayView bytes, QString *reason)
{
    if (!FileNameRepresentable(fileName))
        return failWith(TFileError::WriteFailed, BadName, reason);
    if (const char *what = notRegular(QFileInfo(fileName)))
        return failWith(TFileError::NotRegular, QLatin1String(what), reason);
    QSaveFile file(fileName);
    // Unbuffered, so a failed write names the system's reason (a failed
    // flush of Qt's buffer does not).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failWith(TFileError::WriteFailed, file.errorString(), reason);
    // A commit after a failed write or flush would still rename the short file
    // over the old one.
    if (!WriteAll(file, bytes) || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failWith(TFileError::WriteFailed, why, reason);
    }
    if (!file.commit())
        return failWith(TFileError::WriteFailed, file.errorString(), reason);
    return TFileError::None;
}
