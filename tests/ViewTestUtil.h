// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the table view tests: a small list built in code (and, from
// ModalUtil.h, a way to act on the next modal window).

#include "DbFixture.h"
#include "ModalUtil.h"

#include "database/QIRAData.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace viewtest {

using modaltest::chooseNext;
using modaltest::dropPollers;
using modaltest::onModal;
using modaltest::pollers;

// Three satellites, one antenna each, four transponders, eight channels:
//   satellites   0 Hispasat 30.0 W, 1 Astra 19.2 E, 2 Hotbird 13.0 E
//   antennas     0 Hispasat, 1 Astra, 2 Hotbird
//   transponders 0 Hispasat 11000H, 1 Astra 12663V, 2 Astra 10700H, 3 Hotbird 11200V
//   channels     c0 Astra/tp1, c1 Hispasat/tp0, c2 Astra/tp2, c3 Hotbird/tp3,
//                c4 Astra/tp1, c5 Hispasat/tp0, c6 Astra/tp1 (radio),
//                c7 Astra with Hispasat's transponder tp0 (a cross reference)
inline void buildList(TQIRAData &db)
{
    const auto sat = [&](const char *name, quint16 angle, char ew) {
        return fixture::Add(
            db.Satelites,
            {.LnbLow = 9750, .LnbHigh = 10600, .Angle = angle, .EastWest = ew, .Name = name, .LnbType = 1});
    };
    TSateliteRec *sats[3] = {sat("Hispasat", 300, 'w'), sat("Astra", 192, 'e'), sat("Hotbird", 130, 'e')};
    TAntenaRec *ants[3];
    for (int i = 0; i < 3; ++i)
        ants[i] = fixture::Add(db.Antenas, {.Satelite = sats[i],
                                            .LnbLow = 9750,
                                            .LnbHigh = 10600,
                                            .Universal = 1,
                                            .Diseqc = char('a' + i),
                                            .Volt012 = "n",
                                            .Tone22K = "n",
                                            .AntennaType = 'd',
                                            .Volt1418 = "n"});
    const auto tp = [&](int s, quint16 f, char pol) {
        return fixture::Add(db.Transponders, {.Satelite = sats[s],
                                              .Frequency = f,
                                              .Symbol = 27500,
                                              .Polar = pol,
                                              .Volt1418 = "n",
                                              .Tone22K = "n",
                                              .Volt012 = "n",
                                              .Fec = "3/4"});
    };
    TTransponderRec *tps[4] = {tp(0, 11000, 'h'), tp(1, 12663, 'v'), tp(1, 10700, 'h'), tp(2, 11200, 'v')};
    const struct {
        int sat, tp;
    } chans[8] = {{1, 1}, {0, 0}, {1, 2}, {2, 3}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
    for (int i = 0; i < 8; ++i)
        fixture::Add(db.Channels, {.Satelite = sats[chans[i].sat],
                                   .Transponder = tps[chans[i].tp],
                                   .Antena = ants[chans[i].sat],
                                   .Name = QByteArray("c" + QByteArray::number(i)),
                                   .ServiceID = quint16(100 + i),
                                   .VideoPid = quint16(200 + i),
                                   .AudioPid = quint16(300 + i),
                                   .Radio = i == 6});
    db.SignatureFound = true;
}

// n channels named c0.. on satellites alternating Astra and Hispasat.
inline void buildLong(TQIRAData &db, int n)
{
    buildList(db);
    while (db.Channels.Count() > 0)
        db.Channels.Delete(db.Channels.Count() - 1);
    for (int i = 0; i < n; ++i) {
        const int s = i % 2 ? 0 : 1;
        fixture::Add(db.Channels, {.Satelite = db.Satelites.Get(s),
                                   .Transponder = db.Transponders.Get(s),
                                   .Antena = db.Antenas.Get(s),
                                   .Name = QByteArray("c" + QByteArray::number(i))});
    }
}

inline QStringList channelNames(const TQIRAData &db)
{
    QStringList out;
    for (const TChannelRec *c : db.Channels)
        out << QString::fromLatin1(c->Name.toByteArray());
    return out;
}

} // namespace viewtest
