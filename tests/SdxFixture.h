#pragma once
// SDX record lines for tests and benchmarks.

#include <QByteArray>
#include <QByteArrayView>
#include <QString> // QStringBuilder, for QByteArray too

namespace sdxtest {

// One SDX record; fields are written at their columns (from 1) into a line of
// blanks, cut to their widths.
struct TSdx {
    QByteArray Tag = "SATCODX103";
    QByteArray Sat = "Astra 19.2E";
    char Radio = 'T';
    QByteArray Freq = "11778";
    char Pol = '1';
    QByteArray Name1 = "Das Erst";
    QByteArray Pos = "0192";
    QByteArray Symbol = "27500";
    QByteArray Video = " 101";
    QByteArray Audio = " 102";
    QByteArray Pcr = "0101";
    QByteArray Sid = "28106";
    QByteArray Crypt = "___";
    QByteArray Name2 = "e HD";
    int Length = 128;

    QByteArray line() const
    {
        QByteArray l(Length, ' ');
        const auto put = [&](int pos, QByteArrayView text, int width) {
            for (int i = 0; i < width && i < text.size() && pos - 1 + i < l.size(); ++i)
                l[pos - 1 + i] = text[i];
        };
        put(1, Tag, 10);
        put(11, Sat, 18);
        put(29, QByteArrayView(&Radio, 1), 1);
        put(34, Freq, 6);
        put(43, QByteArrayView(&Pol, 1), 1);
        put(44, Name1, 8);
        put(52, Pos, 4);
        put(70, Symbol, 5);
        put(76, Video, 4);
        put(80, Audio, 4);
        put(84, Pcr, 4);
        put(88, Sid, 5);
        put(112, Crypt, 3);
        put(116, Name2, 12);
        return l;
    }
};

// A list as the service sends it: a title line, then `channels` records at
// position `pos`, eight to a transponder, CR LF line ends.
inline QByteArray sdxList(int channels, const QByteArray &pos = "0192")
{
    QByteArray out = "SatcoDX channel list " + pos + "\r\n";
    out.reserve(qsizetype(channels) * 130 + 64);
    for (int i = 0; i < channels; ++i) {
        TSdx r;
        r.Pos = pos;
        r.Freq = QByteArray::number(10700 + (i / 8) % 1000);
        r.Pol = i % 16 < 8 ? '1' : '0';
        r.Name1 = "Chan " + QByteArray::number(i).rightJustified(3, '0').right(3);
        r.Name2 = QByteArray::number(i / 1000);
        r.Sid = QByteArray::number(1 + i % 65535);
        out += r.line() + "\r\n";
    }
    return out;
}

} // namespace sdxtest
