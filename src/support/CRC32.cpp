// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CRC32.h"

#include <array>

namespace {
// Computes CRC-32 a byte at a time with a table built at compile time, each entry being the effect
// of eight shifts on one byte value. CalcCRC32 wraps UpdateCRC32 with the preset and the final
// complement.
constexpr std::array<quint32, 256> makeTable()
{
    std::array<quint32, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 r = i;
        for (int k = 0; k < 8; ++k)
            r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
        t[i] = r;
    }
    return t;
}
constexpr std::array<quint32, 256> Table = makeTable();
} // namespace

// Data in pieces gives the same register as in one go when each result is passed on as `crc`.
quint32 UpdateCRC32(const void *data, qsizetype count, quint32 crc)
{
    const auto *p = static_cast<const unsigned char *>(data);
    for (qsizetype i = 0; i < count; ++i)
        crc = Table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

quint32 CalcCRC32(const void *data, qsizetype count)
{
    return UpdateCRC32(data, count, 0xFFFFFFFFu) ^ 0xFFFFFFFFu;
}

quint32 CalcCRC32(const QByteArray &data)
{
    return CalcCRC32(data.constData(), data.size());
}
