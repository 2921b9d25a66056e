// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the favourites organiser in both modes and its floating list to PNG
// files for people to look at, and with --screen leaves both windows open for
// a picture of the whole screen (run under Xvfb: xvfb-run or
// scripts/screenshot). Not a test.
//   shot_favoritos OUTDIR
//   shot_favoritos --screen
#include "DbFixture.h"
#include "ShotUtil.h"

#include "database/QIRAData.h"
#include "windows/common/ChannelRows.h"
#include "windows/editors/ShrChn.h"
#include "windows/favourites/Favoritos.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>

namespace {

void shot(QWidget *w, const QString &name)
{
    // Scroll bars and the like settle a moment after a rebuild.
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    shots::shot(w, name);
}

// A list as a receiver holds it: television and radio on three satellites,
// some channels already in favourite lists.
void build(TQIRAData &db)
{
    using namespace fixture;
    db.Clear();
    db.SignatureFound = true;
    TSateliteRec *sats[3] = {AddSat(db, 192, 'e', "ASTRA 19.2E"), AddSat(db, 300, 'w', "HISPASAT 30W"),
                             AddSat(db, 130, 'e', "HOTBIRD 13E")};
    TAntenaRec *ants[3] = {AddAnt(db, sats[0]), AddAnt(db, sats[1]), AddAnt(db, sats[2])};
    TTransponderRec *tps[5] = {AddTp(db, sats[0], 11954, 'h'), AddTp(db, sats[0], 12441, 'v'),
                               AddTp(db, sats[1], 11811, 'v'), AddTp(db, sats[1], 12092, 'h'),
                               AddTp(db, sats[2], 11034, 'v')};
    const struct {
        const char *name;
        int tp;
        bool radio;
        quint8 lists;
        bool scramble;
    } chans[] = {
        {"TVE 1", 2, false, 0x03, false},      {"La 2", 2, false, 0x01, false},
        {"Antena 3", 3, false, 0x05, false},   {"Cuatro", 3, false, 0x00, false},
        {"Telecinco", 3, false, 0x01, false},  {"laSexta", 3, false, 0x00, false},
        {"Canal 24H", 2, false, 0x02, false},  {"Clan", 2, false, 0x80, false},
        {"Das Erste", 0, false, 0x00, false},  {"ZDF", 0, false, 0x00, false},
        {"arte", 1, false, 0x10, false},       {"Euronews", 4, false, 0x01, false},
        {"Rai 1", 4, false, 0x00, false},      {"Canal+ 1", 3, false, 0x00, true},
        {"Eurosport", 1, false, 0x04, true},   {"RNE 1", 2, true, 0x01, false},
        {"Radio Clasica", 2, true, 0x01, false}, {"Radio 3", 2, true, 0x00, false},
        {"Bayern 3", 0, true, 0x02, false},    {"BBC World", 4, false, 0x00, false},
        {"TV5 Monde", 4, false, 0x00, false},  {"Teledeporte", 2, false, 0x00, false},
        {"Boing", 3, false, 0x00, false},      {"DMAX", 3, false, 0x00, false},
    };
    int i = 0;
    for (const auto &c : chans) {
        TTransponderRec *tp = tps[c.tp];
        const int s = db.Satelites.IndexOf(tp->Satelite);
        TChannelRec *ch = AddChannel(db, tp, c.name, quint16(1000 + 7 * i), ants[s], c.radio);
        ch->Favorites.SetBits(c.lists);
        ch->Favorite = ch->Favorites[1];
        ch->VideoPid = c.radio ? 0 : quint16(160 + i);
        ch->AudioPid = quint16(80 + i);
        ch->PcrPid = ch->VideoPid ? ch->VideoPid : ch->AudioPid;
        ch->TxtPid = i % 3 ? 0 : quint16(1000 + i);
        ch->Scramble = c.scramble;
        ++i;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool screen = argc > 1 && QByteArrayView(argv[1]) == "--screen";
    shots::outDir() = argc > 1 && !screen ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    TQIRAData db;
    build(db);
    TFFavoritos d;
    QTimer::singleShot(0, &d, [&] {
        // Mode 0, list 1 with the floating list beside it, two rows chosen.
        d.AadirCanal1Click();
        SelectRows(d.Floating()->Lista(), {2, 3}, 3);
        SelectRows(d.Lista, {1}, 1);
        if (screen)
            return; // both windows stay for the screen picture
        shot(&d, QStringLiteral("favoritos-1-mode0"));
        shot(d.Floating(), QStringLiteral("favoritos-2-floating"));
        // Mode 1, list 2 of the radio channels, then of the television.
        d.ComboBox1->setCurrentIndex(1);
        d.ComboBox1Change();
        d.RadioGroup1Items[1]->click();
        SelectRows(d.Lista, {4, 5, 6}, 5);
        shot(&d, QStringLiteral("favoritos-3-mode1"));
        d.ComboBox2->setCurrentIndex(1);
        d.ComboBox2Change();
        shot(&d, QStringLiteral("favoritos-4-mode1-radio"));
        d.reject();
    });
    d.Execute(db);
    return shots::AllSaved() ? 0 : 1;
}
