// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole SDX lists as the download service sends them, for the download tests
// and the benchmark.

#include "ImportFixture.h"

#include <QByteArray>
#include <QString> // QStringBuilder, for QByteArray too

namespace sdxtest {

using fixture::TSdx;

// A title line, then `channels` records at position `pos`, eight to a
// transponder, CR LF line ends.
inline QByteArray sdxList(int channels, const QByteArray &pos = "0192")
{
    QByteArray out = "Channels at " + pos + " (SatcoDX format)\r\n";
    out.reserve(qsizetype(channels) * 130 + 64);
    for (int i = 0; i < channels; ++i) {
        TSdx r;
        r.Pos = pos;
        r.Freq = QByteArray::number(10700 + (i / 8) % 1000);
        r.Pol = i % 16 < 8 ? '1' : '0';
        const QByteArray number = QByteArray::number(i % 100000).rightJustified(5, '0');
        r.Name1 = "Chan " + number.left(3);
        r.Name2 = number.mid(3);
        r.Sid = QByteArray::number(1 + i % 65535);
        out += r.line() + "\r\n";
    }
    return out;
}

} // namespace sdxtest
