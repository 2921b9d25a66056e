// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Foreign list files built in code: SDX records at their columns, and whole
// SDX and MAX files holding the channels of a list.

#include "database/QIRAData.h"
#include "database/formats/MaxFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace fixture {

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

// The SDX record of one channel of `db`: position counted eastwards, the name
// in its two parts, "___" for a free channel.
inline QByteArray SdxLine(const TQIRAData &db, const TChannelRec &ch)
{
    TSdx r;
    const TSateliteRec *sat = ch.Satelite;
    const TTransponderRec *tp = ch.Transponder;
    const int position = sat->EastWest == 'w' ? 3600 - sat->Angle : sat->Angle;
    const QByteArray name = ch.Name.toByteArray();
    r.Sat = db.Satelites.Contains(sat) ? sat->Name.toByteArray() : QByteArray();
    r.Radio = ch.Radio ? 'R' : 'T';
    r.Freq = QByteArray::number(tp->Frequency);
    r.Pol = tp->Polar == 'h' ? '1' : '0';
    r.Name1 = name.left(8);
    r.Name2 = name.mid(8);
    r.Pos = QByteArray::number(position).rightJustified(4, '0');
    r.Symbol = QByteArray::number(tp->Symbol);
    r.Video = QByteArray::number(ch.VideoPid).rightJustified(4, ' ');
    r.Audio = QByteArray::number(ch.AudioPid).rightJustified(4, ' ');
    r.Pcr = QByteArray::number(ch.PcrPid).rightJustified(4, ' ');
    r.Sid = QByteArray::number(ch.ServiceID).rightJustified(5, ' ');
    r.Crypt = ch.Scramble ? "C01" : "___";
    return r.line();
}

inline QList<QByteArray> SdxLines(const TQIRAData &db)
{
    QList<QByteArray> lines{"; channel list"};
    for (const TChannelRec *ch : db.Channels)
        lines << SdxLine(db, *ch);
    return lines;
}

// A MAX file with the list's transponders (each on the reader's own satellite
// at its position) and channels. Every satellite of the list must be one of
// the 24 a MAX file knows.
inline QList<QByteArray> MaxLines(const TQIRAData &db)
{
    // The 24 satellites every MAX list brings, from a list of one record.
    TQIRAData known;
    MaxFormat::Read({"{", "  {1,,,,,,,xx11000xx,xx27500x,,0x0},", "}"}, known);
    const auto satNumber = [&known](const TSateliteRec *s) {
        for (int i = 0; i < known.Satelites.Count(); ++i)
            if (known.Satelites.Get(i)->Angle == s->Angle && known.Satelites.Get(i)->EastWest == s->EastWest)
                return i + 1;
        Q_ASSERT_X(false, "MaxLines", "no MAX satellite at that position");
        return 0;
    };
    // Transponder positions and service identifiers are read in hexadecimal
    // after "0x" (a one-character number reads as 0).
    const auto hex = [](int n) -> QByteArray { return "0x" + QByteArray::number(n, 16); };
    QList<QByteArray> lines{"/* transponders */", "{"};
    for (const TTransponderRec *tp : db.Transponders)
        lines << "  {" + QByteArray::number(satNumber(tp->Satelite)) + ",,,,,,,xx" + QByteArray::number(tp->Frequency)
                + "xx,xx" + QByteArray::number(tp->Symbol) + "x,," + (tp->Polar == 'v' ? "0x200" : "0x0") + "},";
    lines << "}" << "/* channels */" << "{";
    for (const TChannelRec *ch : db.Channels)
        lines << "  {1, " + QByteArray(ch->Radio ? "2" : "0") + ", \"" + ch->Name.toByteArray() + "\", "
                + hex(db.Transponders.IndexOf(ch->Transponder)) + ", " + hex(ch->ServiceID) + ", "
                + (ch->Lock ? "1" : "0") + ", "
                + (ch->Scramble ? "1" : "0") + "},";
    lines << "}";
    return lines;
}

} // namespace fixture
