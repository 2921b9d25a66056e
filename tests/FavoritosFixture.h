// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small list for the favourites organiser's tests: television (T) and radio
// (R) channels in several favourite lists.

#include "DbFixture.h"

#include "database/QIRAData.h"

#include <QStringList>

namespace favtest {

// Twelve channels on one transponder, in these lists:
//   c0 T 1 2    c1 R 2    c2 T -     c3 T 2 8    c4 R 1    c5 T 8
//   c6 R -      c7 T 1-8  c8 T -     c9 T 1      c10 T 3   c11 R 1
// Television rows of mode 1: c0 c2 c3 c5 c7 c8 c9 c10. c2 and c6 carry the
// receiver's single Favorite flag without being in list 1.
inline void build(TQIRAData &db)
{
    using namespace fixture;
    db.Clear();
    db.SignatureFound = true;
    TSateliteRec *sat = AddSat(db, 192, 'e', "Astra");
    TAntenaRec *ant = AddAnt(db, sat);
    TTransponderRec *tp = AddTp(db, sat, 12663, 'v');
    const struct {
        bool radio;
        quint8 bits;
        bool favorite;
    } chans[] = {{false, 0x03, true},  {true, 0x02, false},  {false, 0x00, true}, {false, 0x82, false},
                 {true, 0x01, true},   {false, 0x80, false}, {true, 0x00, true},  {false, 0xff, true},
                 {false, 0x00, false}, {false, 0x01, false}, {false, 0x04, true}, {true, 0x01, false}};
    int i = 0;
    for (const auto &c : chans) {
        TChannelRec *ch = AddChannel(db, tp, "c" + QByteArray::number(i), quint16(100 + i), ant, c.radio);
        ch->Favorites.SetBits(c.bits);
        ch->Favorite = c.favorite;
        ch->VideoPid = quint16(200 + i);
        ch->Lock = i % 3 == 0;
        ch->Scramble = i % 4 == 1;
        ++i;
    }
}

inline QString names(const QList<TChannelRec *> &rows)
{
    QStringList out;
    for (const TChannelRec *ch : rows)
        out << QString::fromLatin1(ch->Name.toByteArray());
    return out.join(u' ');
}

} // namespace favtest
