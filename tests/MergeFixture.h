// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small channel lists written as one line per channel, for the merge tests:
//
//   "NAME POS FREQ [option...]"     e.g. "CNN 192E 12663V sid=3 fav"
//
// NAME uses '_' for a blank and is UTF-8 (stored as Windows-1252); POS is the
// satellite position in tenths with E or W; FREQ the frequency with V or H.
// Options: sid= v= a= pcr= txt= sym= (defaults 1, 100, 101, 0, 0, 27500),
// radio, scr, fav (lists 1 and 3), lock, sat=NAME (another satellite at the
// same position; default "S" + POS), nosat / notp / noant (the placeholder).
// Each satellite gets its own antenna with DiSEqC port a, b, c... in order of
// creation, so that a channel linked to a new antenna ('n') shows.

#include "DbFixture.h"
#include "database/QIRAData.h"
#include "import/MergeLogic.h"
#include "logic/RecordText.h"
#include "support/Ansi.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace mergetest {

inline QByteArray ansi(const QString &text)
{
    return StringToAnsi(text);
}

inline void addChannel(TQIRAData &db, const QString &line)
{
    const QStringList t = line.split(u' ', Qt::SkipEmptyParts);
    Q_ASSERT(t.size() >= 3);
    const QString pos = t[1];
    const quint16 angle = quint16(pos.left(pos.size() - 1).toInt());
    const char ew = pos.endsWith(u'E') ? 'e' : 'w';
    const quint16 freq = quint16(t[2].left(t[2].size() - 1).toInt());
    const char polar = t[2].endsWith(u'H') ? 'h' : 'v';
    QString satName = u'S' + pos;
    quint16 sym = 27500;
    bool noSat = false, noTp = false, noAnt = false;
    TChannelRec ids;
    ids.ServiceID = 1;
    ids.VideoPid = 100;
    ids.AudioPid = 101;
    for (int i = 3; i < t.size(); ++i) {
        const QString &o = t[i];
        const auto value = [&o] { return quint16(o.mid(o.indexOf(u'=') + 1).toUInt()); };
        if (o.startsWith(u"sid="))
            ids.ServiceID = value();
        else if (o.startsWith(u"v="))
            ids.VideoPid = value();
        else if (o.startsWith(u"a="))
            ids.AudioPid = value();
        else if (o.startsWith(u"pcr="))
            ids.PcrPid = value();
        else if (o.startsWith(u"txt="))
            ids.TxtPid = value();
        else if (o.startsWith(u"sym="))
            sym = value();
        else if (o.startsWith(u"sat="))
            satName = o.mid(4);
        else if (o == u"radio")
            ids.Radio = true;
        else if (o == u"scr")
            ids.Scramble = true;
        else if (o == u"lock")
            ids.Lock = true;
        else if (o == u"fav") {
            ids.Favorite = true;
            ids.Favorites.Set(1, true);
            ids.Favorites.Set(3, true);
        } else if (o == u"nosat")
            noSat = true;
        else if (o == u"notp")
            noTp = true;
        else if (o == u"noant")
            noAnt = true;
        else
            Q_ASSERT_X(false, "addChannel", qPrintable(o));
    }

    TSateliteRec *sat = nullptr;
    for (TSateliteRec *s : db.Satelites)
        if (s->Angle == angle && s->EastWest == ew && s->Name == ansi(satName))
            sat = s;
    if (!sat) {
        sat = fixture::Add(
            db.Satelites,
            {.LnbLow = 9750, .LnbHigh = 10600, .Angle = angle, .EastWest = ew, .Name = ansi(satName), .LnbType = 1});
        fixture::Add(db.Antenas, {.Satelite = sat,
                                  .LnbLow = 9750,
                                  .LnbHigh = 10600,
                                  .Universal = 1,
                                  .Diseqc = char('a' + db.Antenas.Count() % 4),
                                  .Volt012 = "n",
                                  .Tone22K = "n",
                                  .AntennaType = 'f',
                                  .Volt1418 = "n"});
    }
    TTransponderRec *tp = nullptr;
    for (TTransponderRec *x : db.Transponders)
        if (x->Satelite == sat && x->Frequency == freq && x->Polar == polar && x->Symbol == sym)
            tp = x;
    if (!tp)
        tp = fixture::Add(db.Transponders, {.Satelite = sat,
                                            .Frequency = freq,
                                            .Symbol = sym,
                                            .Polar = polar,
                                            .Volt1418 = "n",
                                            .Tone22K = "n",
                                            .Volt012 = "n",
                                            .Fec = "3/4"});
    ids.Name = ansi(t[0]).replace('_', ' ');
    ids.Satelite = noSat ? db.Satelites.Placeholder() : sat;
    ids.Transponder = noTp ? db.Transponders.Placeholder() : tp;
    ids.Antena = noAnt ? db.Antenas.Placeholder() : db.FindAntena(sat, false);
    fixture::Add(db.Channels, ids);
}

inline void build(TQIRAData &db, const QStringList &lines)
{
    db.Clear();
    db.SignatureFound = true;
    for (const QString &line : lines)
        addChannel(db, line);
}

// One line per channel: name, satellite, antenna (its satellite and port),
// transponder on its satellite, identifiers, flags.
//   "CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0 fav"
inline QString dump(const TQIRAData &db, const TChannelRec &ch)
{
    const auto satName = [&db](const TSateliteRec *s) {
        return db.Satelites.Contains(s) ? AnsiToString(s->Name) : QStringLiteral("-");
    };
    QString line = AnsiToString(ch.Name) + u' ' + satName(ch.Satelite);
    if (db.Antenas.Contains(ch.Antena))
        line += QStringLiteral(" ant=") + satName(ch.Antena->Satelite) + u':' + QChar::fromLatin1(ch.Antena->Diseqc);
    else
        line += QStringLiteral(" ant=-");
    if (db.Transponders.Contains(ch.Transponder))
        line += u' ' + FrequencyText(*ch.Transponder) + u'@' + satName(ch.Transponder->Satelite);
    else
        line += QStringLiteral(" -");
    line += QStringLiteral(" %1/%2/%3/%4/%5")
                .arg(ch.ServiceID)
                .arg(ch.VideoPid)
                .arg(ch.AudioPid)
                .arg(ch.PcrPid)
                .arg(ch.TxtPid);
    if (ch.Radio)
        line += QStringLiteral(" radio");
    if (ch.Scramble)
        line += QStringLiteral(" scr");
    if (ch.Favorite || ch.Favorites.Bits())
        line += QStringLiteral(" fav");
    if (ch.Lock)
        line += QStringLiteral(" lock");
    return line;
}

inline QStringList dump(const TQIRAData &db)
{
    QStringList lines;
    for (const TChannelRec *ch : db.Channels)
        lines << dump(db, *ch);
    return lines;
}

// "U 0>1" (import channel 0 updates current channel 1), "A 2", "-" unmarked.
inline QStringList rowsText(const TMergeLista &lista)
{
    QStringList out;
    for (const TMergeRow &r : lista.Rows) {
        QString s = r.Action == TMergeAction::Update
            ? QStringLiteral("U %1>%2")
                  .arg(lista.Import().Channels.IndexOf(r.Source))
                  .arg(lista.Current().Channels.IndexOf(r.Target))
            : QStringLiteral("A %1").arg(lista.Import().Channels.IndexOf(r.Source));
        if (!r.Marked)
            s += QStringLiteral(" -");
        out << s;
    }
    return out;
}

// "192E" and "12663V sym=27500" as the lines above write them.
inline QString position(quint16 angle, char ew)
{
    return QString::number(angle) + (ew == 'e' ? u'E' : u'W');
}

inline QString frequency(const TTransponderRec &tp)
{
    return FrequencyText(tp) + QStringLiteral(" sym=") + QString::number(tp.Symbol);
}

// The full list with 2400 channels, every satellite, antenna and transponder
// used: nothing is spare.
inline void fullUsedList(TQIRAData &cur)
{
    fixture::FillFullList(cur);
    while (cur.Channels.Count() > 2400)
        cur.Channels.Delete(cur.Channels.Count() - 1);
    for (int i = 0; i < cur.Channels.Count(); ++i) {
        TChannelRec *c = cur.Channels.Get(i);
        c->Transponder = cur.Transponders.Get(i % TQIRAData::MaxTransponders);
        c->Satelite = c->Transponder->Satelite;
        c->Antena = cur.Antenas.Get(cur.Satelites.IndexOf(c->Satelite));
    }
}

// An imported channel whose row cannot be applied to `cur` (a fullUsedList,
// or the full list of 2500 for "channels"): it needs a new satellite, an
// antenna for a satellite that has none (made here), a new transponder, or
// one more channel.
inline QString stopLine(const QString &kind, TQIRAData &cur)
{
    if (kind == u"satellite")
        return QStringLiteral("Nuevo 3000E 11000H");
    if (kind == u"antenna") {
        TSateliteRec *s = fixture::Add(cur.Satelites, {.Angle = 3000, .EastWest = 'e'});
        TChannelRec *c = cur.Channels.Add();
        *c = *cur.Channels.Get(0);
        c->Satelite = s;
        c->Antena = cur.Antenas.Placeholder();
        c->Name = "Sin antena";
        return QStringLiteral("Sin_antena 3000E 11000H sid=5");
    }
    const TSateliteRec *s = cur.Satelites.Get(0);
    if (kind == u"transponder")
        return QStringLiteral("Nuevo ") + position(s->Angle, s->EastWest) + QStringLiteral(" 12999V");
    // Satellite 0's own first transponder: only the channel count stops it.
    return QStringLiteral("Nuevo ") + position(s->Angle, s->EastWest) + u' ' + frequency(*cur.Transponders.Get(0));
}

} // namespace mergetest
