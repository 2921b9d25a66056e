// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/ChannelNames.h"

#include <array>

namespace {

// Byte -> normalised byte. The blank is dropped apart from this table.
constexpr std::array<uchar, 256> makeFold()
{
    std::array<uchar, 256> t{};
    // Every byte starts as itself, so one that no later step overwrites, such as 0xF1 or a digit,
    // passes through unchanged.
    for (int c = 0; c < 256; ++c)
        t[size_t(c)] = uchar(c);
    for (int c = 'a'; c <= 'z'; ++c)
        t[size_t(c)] = uchar(c - 'a' + 'A');
    const auto vowel = [&t](std::initializer_list<int> codes, char plain) {
        for (int c : codes)
            t[size_t(c)] = uchar(plain);
    };
    vowel({0xC0, 0xC1, 0xC2, 0xC4, 0xE0, 0xE1, 0xE2, 0xE4}, 'A');
    vowel({0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}, 'E');
    vowel({0xCC, 0xCD, 0xCE, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}, 'I');
    vowel({0xD2, 0xD3, 0xD4, 0xD6, 0xF2, 0xF3, 0xF4, 0xF6}, 'O');
    vowel({0xD9, 0xDA, 0xDB, 0xDC, 0xF9, 0xFA, 0xFB, 0xFC}, 'U');
    return t;
}
constexpr std::array<uchar, 256> Fold = makeFold();

} // namespace

// The result gets no terminating zero, and bytes beyond `room` are dropped without a sign. The
// bytes E9 20 31 give "E1" and a return of 2.
int NormalizeNameInto(QByteArrayView name, char *out, qsizetype room)
{
    int n = 0;
    // The cast to uchar keeps the index within 0 to 255 where char is signed.
    for (const char c : name)
        if (c != ' ' && n < room)
            out[n++] = char(Fold[uchar(c)]);
    return n;
}

QByteArray NormalizeName(QByteArrayView name)
{
    // Normalising never lengthens a name, so its own size is room enough.
    QByteArray out(name.size(), Qt::Uninitialized);
    out.truncate(NormalizeNameInto(name, out.data(), out.size()));
    return out;
}

bool SameName(QByteArrayView a, QByteArrayView b)
{
    return NormalizeName(a) == NormalizeName(b);
}
