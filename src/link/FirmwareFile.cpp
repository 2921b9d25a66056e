// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FirmwareFile.h"

#include "support/Ansi.h"
#include "support/CRC32.h"

#include <QFile>

#include <algorithm>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace {

constexpr char Signature[] = "BOX Digital Satellite Receiver ROM image";
// Ties the literal to the header's constant without its terminating zero: 41 - 1 = 40.
static_assert(sizeof Signature - 1 == FirmwareSignatureSize);

// 3, 5, 7, 9, 11, 13, 17, 19, 23, 29 as little-endian 32-bit integers.
constexpr char Marker[FirmwareMarkerSize] = {3, 0, 0, 0, 5, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0, 11, 0, 0, 0,
                                             13, 0, 0, 0, 17, 0, 0, 0, 19, 0, 0, 0, 23, 0, 0, 0, 29, 0, 0, 0};

// Opens a regular file for reading and nothing else: a FIFO or a device would
// block the read or never end it.
bool openRegular(const QString &fileName, QFile &file, qint64 &size, QString &error)
{
#ifndef Q_OS_WIN
    // Non-blocking, so that opening a FIFO does not wait for a writer; the
    // type is then judged on what was opened, not on the name.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QStringLiteral("cannot open %1: %2").arg(fileName, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = QStringLiteral("%1 is not a regular file").arg(fileName);
        return false;
    }
    // AutoCloseHandle makes `file` the owner of the descriptor once this succeeds; until then each
    // failing path has to close it itself.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString());
        return false;
    }
    size = qint64(st.st_size);
    return true;
#else
    // A missing name passes this test, so that the open below reports the system's own reason.
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        error = QStringLiteral("%1 is not a regular file").arg(fileName);
        return false;
    }
    file.setFileName(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString());
        return false;
    }
    size = file.size();
    return true;
#endif
}

} // namespace

QByteArrayView FirmwareSignature()
{
    return QByteArrayView(Signature, FirmwareSignatureSize);
}

QByteArrayView FirmwareMarker()
{
    return QByteArrayView(Marker, FirmwareMarkerSize);
}

void TFirmwareFile::clear()
{
    FError.clear();
    FSize = 0;
    FValid = false;
    FHasVersion = false;
    FVersion.clear();
    FData.clear();
}

bool TFirmwareFile::Load(const QString &fileName)
{
    clear();
    QFile file;
    qint64 size = 0;
    if (!openRegular(fileName, file, size, FError))
        return false;
    FSize = size;
    // True here means only that the file could be looked at: FValid stays false and FData empty,
    // and Refusal names the size.
    if (size != FirmwareFileSize) {
        // Refused by its size alone: a huge file is never read.
        return true;
    }
    // One byte of room beyond 2097194: a file that has grown fills 2097195 and fails the size test
    // in judge.
    QByteArray data(FirmwareFileSize + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (got < data.size()) {
        const qint64 n = file.read(data.data() + got, data.size() - got);
        if (n < 0) {
            FError = QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString());
            FSize = 0;
            return false;
        }
        // End of file; a file that shrank leaves `got` short, and judge refuses it.
        if (n == 0)
            break;
        got += n;
    }
    data.truncate(got);
    FData = data;
    judge();
    return true;
}

void TFirmwareFile::Check(const QByteArray &bytes)
{
    clear();
    FSize = bytes.size();
    FData = bytes;
    judge();
}

void TFirmwareFile::judge()
{
    const QByteArrayView data(FData);
    // The size must hold for what was read too: the file may have changed
    // since the file system was asked.
    FValid = FSize == FirmwareFileSize && data.size() == FirmwareFileSize && data.startsWith(FirmwareSignature())
        && data.at(FirmwareSignatureSize) == '\r' && data.at(FirmwareSignatureSize + 1) == '\n';
    if (!FValid)
        return;
    // Only where the whole marker fits; the first one counts.
    const qsizetype at = data.indexOf(FirmwareMarker());
    // A file without the marker stays valid and merely has no version.
    if (at < 0)
        return;
    FHasVersion = true;
    // The match covers the whole marker, so this offset is at most the data's size; a marker at
    // the very end leaves `rest` empty.
    const QByteArrayView rest = data.sliced(at + FirmwareMarkerSize);
    // With 10 bytes left after the marker the text is at most 10 bytes, otherwise at most 40.
    QByteArrayView text = rest.first(std::min<qsizetype>(rest.size(), FirmwareVersionMax));
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text = text.first(zero);
    // Copies the bytes out, since `text` is only a view into FData.
    FVersion = text.toByteArray();
}

QString TFirmwareFile::Refusal() const
{
    if (FValid)
        return {};
    // Tests in the same order as judge, so the first condition that failed is the one named.
    if (FSize != FirmwareFileSize || FData.size() != FirmwareFileSize)
        return QStringLiteral("%1 bytes, a firmware file has %2").arg(FSize).arg(FirmwareFileSize);
    if (!FData.startsWith(FirmwareSignature()))
        return QStringLiteral("it does not start with \"%1\"").arg(QLatin1String(FirmwareSignature()));
    return QStringLiteral("no CR LF after the signature");
}

QString TFirmwareFile::VersionText() const
{
    return BlankControls(AnsiToString(FVersion));
}

quint32 TFirmwareFile::Crc() const
{
    return FValid ? CalcCRC32(FData) : 0;
}

QString TFirmwareFile::CrcText() const
{
    // Pads to eight digits: 0x1A2B becomes "00001A2B".
    return QStringLiteral("%1").arg(Crc(), 8, 16, QLatin1Char('0')).toUpper();
}

QString BlankControls(QString text)
{
    // Replaces one for one in the by-value copy, so the length and the caller's string stay as
    // they were.
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}
