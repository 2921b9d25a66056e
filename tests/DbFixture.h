// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Databases built in code for the database tests and benchmarks.

#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace fixture {

// A full receiver list: 127 satellites, 2048 transponders (16 per satellite,
// the rest on the first ones), 127 antennas, 2500 channels, with every field
// varied so that a lost bit shows.
inline void FillFullList(TQIRAData &db)
{
    static const char *const fecs[] = {"auto", "1/2", "2/3", "3/4", "5/6", "7/8"};
    static const char *const ports = "nabcd";
    static const char *const types = "fda";
    static const char *const switches012[] = {"n", "0", "12"};
    static const char *const switches22[] = {"n", "0", "22"};
    static const char *const switches1418[] = {"n", "14", "18"};
    db.Clear();
    db.SignatureFound = true;
    db.LNumber = 4711;
    for (int i = 0; i < TQIRAData::MaxSatelites; ++i) {
        TSateliteRec *s = db.Satelites.Add();
        s->LnbLow = quint16(9750 + i);
        s->LnbHigh = quint16(10600 + i);
        s->Angle = quint16(i * 7 + 1);
        s->EastWest = (i % 3) ? 'e' : 'w';
        s->Name = QByteArray("Sat \xe9" + QByteArray::number(i) + "-long-name-here");
        s->Diseqc12 = i % 2;
        s->Position = (i % 200) - 90;
        s->LnbType = quint8(i % 2);
    }
    for (int i = 0; i < TQIRAData::MaxTransponders; ++i) {
        TTransponderRec *t = db.Transponders.Add();
        t->Satelite = db.Satelites.Get(i % TQIRAData::MaxSatelites);
        t->Frequency = quint16(10700 + i);
        t->Symbol = quint16(22000 + i % 7000);
        t->Polar = (i % 2) ? 'h' : 'v';
        t->Volt1418 = (i % 3) ? "14" : "18";
        t->Tone22K = (i % 5) ? "0" : "22";
        t->Volt012 = (i % 7) ? "0" : "12";
        t->Fec = fecs[i % 6];
    }
    for (int i = 0; i < TQIRAData::MaxAntenas; ++i) {
        TAntenaRec *a = db.Antenas.Add();
        a->Satelite = db.Satelites.Get(i);
        a->LnbLow = quint16(5150 + i);
        a->LnbHigh = quint16(10750 - i);
        a->Universal = quint8(i % 2);
        a->Diseqc = ports[i % 5];
        a->Volt012 = switches012[i % 3];
        a->Tone22K = switches22[(i / 3) % 3];
        a->AntennaType = types[i % 3];
        a->Volt1418 = switches1418[(i / 9) % 3];
    }
    for (int i = 0; i < TQIRAData::MaxChannels; ++i) {
        TChannelRec *c = db.Channels.Add();
        TTransponderRec *t = db.Transponders.Get((i * 13) % TQIRAData::MaxTransponders);
        c->Transponder = t;
        c->Satelite = t->Satelite;
        c->Antena = db.Antenas.Get(db.Satelites.IndexOf(t->Satelite));
        c->Name = QByteArray("Channel " + QByteArray::number(i) + " TV");
        c->ServiceID = quint16(i + 1);
        c->VideoPid = quint16(100 + i);
        c->AudioPid = quint16(200 + i);
        c->PcrPid = quint16(300 + i);
        c->TxtPid = quint16(i % 9 ? 0 : 400 + i);
        c->Scramble = i % 4 == 0;
        c->Lock = i % 11 == 0;
        c->Radio = i % 6 == 0;
        c->Favorites.SetBits(quint8(i * 37));
        c->Favorite = c->Favorites[1];
    }
}

// The one way tests put a record in a list: appended to its table with the
// values given as the record's own fields, the rest as a new record has them,
//   fixture::Add(db.Satelites, {.Angle = 192, .EastWest = 'e', .Name = "Astra"});
// a reference left out stays on the table's placeholder.
template <class Rec>
Rec *Add(TRecordTable<Rec> &table, Rec values = Rec())
{
    Rec *r = table.Add();
    if constexpr (requires { values.Satelite; })
        if (!values.Satelite)
            values.Satelite = r->Satelite;
    if constexpr (requires { values.Transponder; })
        if (!values.Transponder)
            values.Transponder = r->Transponder;
    if constexpr (requires { values.Antena; })
        if (!values.Antena)
            values.Antena = r->Antena;
    *r = values;
    return r;
}

// Small records for tests that build a list of a few rows. Each returns the new
// record, linked as the receiver links it (a channel takes its transponder's
// satellite and, when given, the antenna).
// The full list cut or grown to n channels, every field of the grown ones
// varied as in the full list.
inline void FillChannels(TQIRAData &db, int n)
{
    FillFullList(db);
    while (db.Channels.Count() > n)
        db.Channels.Delete(db.Channels.Count() - 1);
    for (int i = db.Channels.Count(); i < n; ++i) {
        TChannelRec *c = db.Channels.Add();
        *c = *db.Channels.Get(i % TQIRAData::MaxChannels);
        c->ServiceID = quint16(i);
        c->Favorites.SetBits(quint8(i * 41));
    }
}

inline TSateliteRec *AddSat(TQIRAData &db, quint16 angle, char eastWest, const QByteArray &name)
{
    return Add(db.Satelites, {.LnbLow = 9750, .LnbHigh = 10600, .Angle = angle, .EastWest = eastWest, .Name = name});
}

inline TAntenaRec *AddAnt(TQIRAData &db, TSateliteRec *sat)
{
    return Add(db.Antenas, {.Satelite = sat, .LnbLow = 9750, .LnbHigh = 10600});
}

inline TTransponderRec *AddTp(TQIRAData &db, TSateliteRec *sat, quint16 frequency, char polar = 'h',
                              quint16 symbol = 27500)
{
    return Add(db.Transponders, {.Satelite = sat, .Frequency = frequency, .Symbol = symbol, .Polar = polar});
}

inline TChannelRec *AddChannel(TQIRAData &db, TTransponderRec *tp, const QByteArray &name, quint16 serviceId,
                               TAntenaRec *antena = nullptr, bool radio = false)
{
    return Add(db.Channels, {.Satelite = tp->Satelite,
                             .Transponder = tp,
                             .Antena = antena,
                             .Name = name,
                             .ServiceID = serviceId,
                             .Radio = radio});
}

// A signed text list beyond the receiver's tables: 600 satellites and 200
// antennas.
inline void FillOverLimits(TQIRAData &db)
{
    db.SignatureFound = true;
    for (int i = 0; i < 600; ++i)
        Add(db.Satelites, {.Name = QByteArray("S" + QByteArray::number(i))});
    for (int i = 0; i < 200; ++i)
        Add(db.Antenas, {.Satelite = db.Satelites.Get(i)});
}

// A signed list of `sats` satellites, each with one antenna, two transponders and
// `channelsPerSat` channels named "Chn s.i".
inline void FillSmallList(TQIRAData &db, int sats = 2, int channelsPerSat = 3)
{
    db.Clear();
    db.SignatureFound = true;
    for (int s = 0; s < sats; ++s) {
        TSateliteRec *sat = AddSat(db, quint16(130 + 62 * s), 'e', "Sat " + QByteArray::number(s));
        TAntenaRec *ant = AddAnt(db, sat);
        TTransponderRec *tps[2] = {AddTp(db, sat, quint16(11000 + s)), AddTp(db, sat, quint16(12000 + s), 'v')};
        for (int i = 0; i < channelsPerSat; ++i)
            AddChannel(db, tps[i % 2], "Chn " + QByteArray::number(s) + '.' + QByteArray::number(i),
                       quint16(100 * s + i + 1), ant, i % 3 == 2);
    }
}

// Every table in a random order, by moves, which keep the records' identity.
template <class Table>
void ShuffleTable(Table &table, QRandomGenerator &rng)
{
    for (int i = table.Count() - 1; i > 0; --i)
        table.Move(int(rng.bounded(i + 1)), i);
}

inline void ShuffleAll(TQIRAData &db, QRandomGenerator &rng)
{
    ShuffleTable(db.Satelites, rng);
    ShuffleTable(db.Antenas, rng);
    ShuffleTable(db.Transponders, rng);
    ShuffleTable(db.Channels, rng);
}

// The image the image writer makes of FillFullList.
inline QByteArray FullImage()
{
    TQIRAData db;
    FillFullList(db);
    QByteArray image;
    ImageFormat::Write(db, image);
    return image;
}

} // namespace fixture
