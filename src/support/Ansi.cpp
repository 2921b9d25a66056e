// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Ansi.h"

#include <array>

namespace {

// 0x80..0x9F of Windows-1252. The five bytes the code page leaves undefined map
// to the C1 control with the same value, so that they survive a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// Gives one character per byte, zero bytes included; `bytes` must hold at least `len` of them.
QString AnsiToString(const char *bytes, qsizetype len)
{
    QString out(len, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < len; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // 0x80 takes entry 0, the euro sign U+20AC; 0xE9 lies outside the table and becomes U+00E9
        // unchanged.
        dst[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

QString AnsiToString(const QByteArray &bytes)
{
    return AnsiToString(bytes.constData(), bytes.size());
}

// The reverse look-up: U+20AC is found at entry 0 and gives 0x80. U+0085 is not in the table,
// whose entry 5 is U+2026, so it gives -1.
int AnsiByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

// The result has one byte per UTF-16 unit, so a character outside the basic plane, a surrogate
// pair, becomes two question marks.
QByteArray StringToAnsi(const QString &text, bool *ok)
{
    QByteArray out;
    out.reserve(text.size());
    bool good = true;
    for (QChar c : text) {
        const int b = AnsiByte(c);
        if (b < 0) {
            good = false;
            out.append('?');
        } else {
            out.append(char(b));
        }
    }
    if (ok)
        *ok = good;
    return out;
}

bool IsAnsiText(const QString &text)
{
    for (QChar c : text)
        if (AnsiByte(c) < 0)
            return false;
    return true;
}
