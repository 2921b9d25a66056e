// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware file check on any bytes: as a whole file, and placed inside
// the ROM of an otherwise valid file, so that the marker search and the
// version text see them too. The check's answers must agree with the bytes.

#include "link/FirmwareFile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

// `from`, `to`: where the bytes may hold a marker (a valid file's ROM is
// searched whole by the check; the harness knows where it put the input).
void checkAnswers(const QByteArray &bytes, qsizetype from, qsizetype to)
{
    TFirmwareFile f;
    f.Check(bytes);
    require(f.Size() == bytes.size());
    const bool valid = bytes.size() == FirmwareFileSize && bytes.startsWith(FirmwareSignature())
        && bytes.at(FirmwareSignatureSize) == '\r' && bytes.at(FirmwareSignatureSize + 1) == '\n';
    require(f.Valid() == valid);
    require(f.Refusal().isEmpty() == valid);
    if (!valid) {
        require(!f.HasVersion() && f.VersionBytes().isEmpty() && f.Crc() == 0);
        return;
    }
    // The CRC itself is left out: over 2 MiB it would be all the fuzzer does.
    const QByteArrayView window = QByteArrayView(bytes).sliced(from, to - from);
    qsizetype at = window.indexOf(FirmwareMarker());
    if (at >= 0)
        at += from;
    require(f.HasVersion() == (at >= 0));
    const QByteArray version = f.VersionBytes();
    require(version.size() <= FirmwareVersionMax && !version.contains('\0'));
    if (at >= 0) {
        const qsizetype start = at + FirmwareMarkerSize, end = start + version.size();
        require(bytes.mid(start, version.size()) == version);
        // Ends at a zero byte, after 40 bytes or at the end of the file.
        require(version.size() == FirmwareVersionMax || end == bytes.size() || bytes.at(end) == '\0');
    }
    const QString text = f.VersionText();
    require(text.size() == version.size());
    for (const QChar c : text)
        require(c.category() != QChar::Other_Control);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkAnswers(bytes, 0, bytes.size());

    // The first two bytes place the rest in the ROM; the file stays valid.
    static const QByteArray valid = [] {
        QByteArray f = FirmwareSignature().toByteArray() + "\r\n";
        f.append(QByteArray(FirmwareRomSize, '\x5a'));
        return f;
    }();
    if (size < 2)
        return 0;
    const qsizetype room = FirmwareFileSize - (FirmwareSignatureSize + 2);
    const qsizetype payload = std::min<qsizetype>(qsizetype(size) - 2, room);
    // Near the start or hard against the end of the file.
    const qsizetype shift = (qsizetype(data[0]) << 8 | data[1]) % (room - payload + 1);
    const qsizetype at = data[0] & 0x80 ? FirmwareFileSize - payload - (shift & 0xff) : FirmwareSignatureSize + 2 + shift;
    // One file for every input, its ROM put back afterwards: copying 2 MiB per
    // input would be most of the work.
    static QByteArray file = [] {
        QByteArray f = valid;
        f.detach();
        return f;
    }();
    const qsizetype put = std::max<qsizetype>(at, FirmwareSignatureSize + 2);
    std::memcpy(file.data() + put, data + 2, size_t(payload));
    checkAnswers(file, std::max<qsizetype>(0, put - FirmwareMarkerSize),
                 std::min<qsizetype>(file.size(), put + payload + FirmwareMarkerSize));
    std::memset(file.data() + put, '\x5a', size_t(payload));
    return 0;
}
