// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Firmware files for the tests: the signature line, then a ROM of a pattern
// that never holds the version marker (no three zero bytes in a row), with a
// marker and version text put wherever a case wants them and any byte changed.

#include "link/FirmwareFile.h"
#include "support/CRC32.h"

#include <QByteArray>

#include <functional>

namespace fwtest {

inline constexpr qsizetype RomStart = FirmwareSignatureSize + 2;

// Signature, CR LF and `romSize` bytes of the pattern (a valid file at the
// default size, no version marker).
inline QByteArray firmwareFile(int romSize = FirmwareRomSize)
{
    QByteArray f = FirmwareSignature().toByteArray() + "\r\n";
    f.reserve(RomStart + romSize);
    for (int i = 0; i < romSize; ++i)
        f.append(char(i ^ (i >> 9)));
    return f;
}

// The marker at file offset `at`, followed by `version` (cut at the end of
// the file); the bytes after it stay the pattern's.
inline QByteArray withVersion(QByteArray file, qsizetype at, const QByteArray &version)
{
    const QByteArray put = FirmwareMarker().toByteArray() + version;
    const qsizetype n = std::min(put.size(), file.size() - at);
    file.replace(at, n, put.first(n));
    return file;
}

inline QByteArray changed(QByteArray file, qsizetype at, char value)
{
    file[at] = value;
    return file;
}

// Varies the byte at `at` until the file's CRC-32 passes `wanted`; unchanged
// when no value does.
inline QByteArray withCrc(QByteArray file, qsizetype at, const std::function<bool(quint32)> &wanted)
{
    const quint32 head = UpdateCRC32(file.constData(), at, 0xFFFFFFFFu);
    for (int v = 0; v < 256; ++v) {
        const char c = char(v);
        quint32 crc = UpdateCRC32(&c, 1, head);
        crc = UpdateCRC32(file.constData() + at + 1, file.size() - at - 1, crc) ^ 0xFFFFFFFFu;
        if (wanted(crc))
            return changed(file, at, c);
    }
    return file;
}

} // namespace fwtest
