// SPDX-License-Identifier: GPL-3.0-or-later
// What the favourites organiser decides without widgets: the rows of its two
// lists for every group, type and mode, membership changes that touch one bit
// only, the popup items and the selection that follows its channels.
#include "FavoritosFixture.h"

#include "database/QIRAData.h"
#include "logic/FavoritosLogic.h"
#include "logic/ViewLogic.h"

#include <QtTest>

using namespace fixture;

namespace {

using favtest::build;
using favtest::names;

// Rows are table positions counted from 0, taken in the order given and with repeats kept, so {6,
// 6} yields the same pointer twice. The pointers are to the records of db itself, so they serve
// only while db and those records exist.
QList<TChannelRec *> channels(const TQIRAData &db, std::initializer_list<int> rows)
{
    QList<TChannelRec *> out;
    for (int r : rows)
        out << db.Channels.Get(r);
    return out;
}

} // namespace

// A slot ending in _data supplies the rows with which the slot of the same name is run. The tests
// share no members: each builds its own lists, so they can run alone or in any order.
class TstFavoritosLogic : public QObject {
    Q_OBJECT
private slots:
    void listsPerView_data();
    void listsPerView();
    void listsSplitTheType();
    void radioOfListTwoNotUnderTelevision();
    void oneBitPerChange_data();
    void oneBitPerChange();
    void toggleEachChannelOnce();
    void badChangesChangeNothing();
    void numberedInTableOrder();
    void beyondTheReceiverLimit();
    void menu_data();
    void menu();
    void selectionFollowsChannels();
};

// Groups count from 0 while the row labels count from 1; type 0 is television and 1 is radio. In
// mode 0 the two columns complement each other: for list 1, c0 c7 c9 and c2 c3 c5 c8 c10 are
// together the eight channels of the mode 1 row.
void TstFavoritosLogic::listsPerView_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("floating");
    QTest::newRow("list 1 tv members") << 0 << 0 << 0 << "c0 c7 c9" << "c2 c3 c5 c8 c10";
    QTest::newRow("list 1 tv all") << 0 << 0 << 1 << "c0 c2 c3 c5 c7 c8 c9 c10" << "";
    QTest::newRow("list 1 radio members") << 0 << 1 << 0 << "c4 c11" << "c1 c6";
    QTest::newRow("list 2 tv members") << 1 << 0 << 0 << "c0 c3 c7" << "c2 c5 c8 c9 c10";
    QTest::newRow("list 2 radio members") << 1 << 1 << 0 << "c1" << "c4 c6 c11";
    QTest::newRow("list 3 radio all") << 2 << 1 << 1 << "c1 c4 c6 c11" << "";
    QTest::newRow("list 8 tv members") << 7 << 0 << 0 << "c3 c5 c7" << "c0 c2 c8 c9 c10";
    QTest::newRow("list 8 radio, no members") << 7 << 1 << 0 << "" << "c1 c4 c6 c11";
    // A group, type or mode outside its range gives two empty lists. The row for group -1 uses
    // mode 1, where membership does not matter, so the group has to be checked there too.
    QTest::newRow("group 8 is no list") << 8 << 0 << 0 << "" << "";
    QTest::newRow("group -1 is no list") << -1 << 0 << 1 << "" << "";
    QTest::newRow("type 2 is no type") << 0 << 2 << 0 << "" << "";
    QTest::newRow("mode 2 is no mode") << 0 << 0 << 2 << "" << "";
}

void TstFavoritosLogic::listsPerView()
{
    QFETCH(int, group);
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(QString, lista);
    QFETCH(QString, floating);
    TQIRAData db;
    build(db);
    // Filled lists are emptied first.
    QList<TChannelRec *> rows = channels(db, {6, 6}), others = channels(db, {1});
    // The channels left in the lists, c6 and c1, are radio. One that survived the call would stand
    // out in a television row or where nothing is expected.
    FillList(db, {group, type, mode}, rows);
    FillShrChnList(db, {group, type, mode}, others);
    QCOMPARE(names(rows), lista);
    QCOMPARE(names(others), floating);
}

void TstFavoritosLogic::listsSplitTheType()
{
    // Every view: in mode 0 the two lists are disjoint and together every
    // channel of the type, each in table order; in mode 1 Lista is all of them.
    TQIRAData db;
    build(db);
    for (int group = 0; group < FavoriteGroups; ++group)
        for (int type = 0; type < 2; ++type) {
            QList<TChannelRec *> ofType, rows, others;
            // The expected list comes from the Radio flag alone, independent of the functions
            // under test.
            for (TChannelRec *ch : db.Channels)
                if (ch->Radio == (type == 1))
                    ofType << ch;
            FillList(db, {group, type, 1}, rows);
            QCOMPARE(rows, ofType);
            FillShrChnList(db, {group, type, 1}, others);
            QVERIFY(others.isEmpty());
            // Here rows still holds the whole type from the mode 1 call, so it must be emptied
            // before the members go in.
            FillList(db, {group, type, 0}, rows);
            FillShrChnList(db, {group, type, 0}, others);
            for (TChannelRec *ch : ofType) {
                // Favorites is indexed from 1 and group from 0: group 0 reads Favorites[1] and
                // group 7 reads Favorites[8].
                const bool member = ch->Favorites[group + 1];
                QCOMPARE(rows.contains(ch), member);
                QCOMPARE(others.contains(ch), !member);
            }
            // Strictly rising table positions also rule out a channel listed twice. With that, the
            // sum of the sizes below proves that no channel of the other type slipped in.
            for (const QList<TChannelRec *> *list : {&rows, &others})
                for (int i = 1; i < list->size(); ++i)
                    QVERIFY(db.Channels.IndexOf(list->at(i - 1)) < db.Channels.IndexOf(list->at(i)));
            QCOMPARE(rows.size() + others.size(), ofType.size());
        }
}

void TstFavoritosLogic::radioOfListTwoNotUnderTelevision()
{
    TQIRAData db;
    build(db);
    TChannelRec *radio = db.Channels.Get(1);
    // Both facts are needed first: if row 1 were no radio channel in list 2, its absence from the
    // television lists would prove nothing about the type.
    QVERIFY(radio->Radio && radio->Favorites[2]);
    for (int mode = 0; mode < 2; ++mode) {
        QList<TChannelRec *> rows, others;
        FillList(db, {1, 0, mode}, rows);
        FillShrChnList(db, {1, 0, mode}, others);
        QVERIFY(!rows.contains(radio));
        QVERIFY(!others.contains(radio));
        // Mode 0 shows the channel as a member and mode 1 as one of its type, so it must appear
        // both times.
        FillList(db, {1, 1, mode}, rows);
        QVERIFY(rows.contains(radio));
    }
}

void TstFavoritosLogic::oneBitPerChange_data()
{
    QTest::addColumn<int>("group");
    for (int g = 0; g < FavoriteGroups; ++g)
        QTest::addRow("Favoritos %d", g + 1) << g;
}

// Adds, adds again, removes, removes again and restores, checking the returned number of channels
// really changed. For group 0, five of the twelve channels are members at the start, so the
// results are 7, 0, 12, 0 and 5.
void TstFavoritosLogic::oneBitPerChange()
{
    QFETCH(int, group);
    TQIRAData db, before;
    build(db);
    before.Assign(db);
    QList<TChannelRec *> all;
    for (TChannelRec *ch : db.Channels)
        all << ch;
    const int n = int(all.size());
    // Group 0 is 0x01 and group 7 is 0x80, so the eight groups just fill the byte that Bits() is
    // compared as.
    const quint8 bit = quint8(1u << group);

    // A failing check in here returns from the lambda only: the test is marked as failed, but the
    // calling function goes on.
    const auto othersKept = [&](bool on) {
        // Apart from that one bit, every field of every record is as it was.
        for (int i = 0; i < db.Channels.Count(); ++i) {
            TChannelRec *ch = db.Channels.Get(i);
            const TChannelRec *old = before.Channels.Get(i);
            QCOMPARE(ch->Favorites[group + 1], on);
            QCOMPARE(quint8(ch->Favorites.Bits() & ~bit), quint8(old->Favorites.Bits() & ~bit));
            QCOMPARE(ch->Favorite, old->Favorite);
            // With the old Favorites put into a copy, SameRecord can report a difference only in
            // the remaining fields.
            TChannelRec same = *ch;
            same.Favorites = old->Favorites;
            QVERIFY(TQIRAData::SameRecord(same, *old));
        }
    };

    int members = 0;
    for (const TChannelRec *ch : before.Channels)
        members += ch->Favorites[group + 1];
    QCOMPARE(ChangeMembership(db, all, group, TMembership::Add), n - members);
    othersKept(true);
    QCOMPARE(ChangeMembership(db, all, group, TMembership::Add), 0);
    QCOMPARE(ChangeMembership(db, all, group, TMembership::Remove), n);
    othersKept(false);
    QCOMPARE(ChangeMembership(db, all, group, TMembership::Remove), 0);
    // Back to what it was: the same list in every respect.
    QList<TChannelRec *> wereMembers;
    // Who was a member is read from before, because db has no members left. The pointers must
    // still come from db, since a channel of another list makes the whole call fail.
    for (int i = 0; i < n; ++i)
        if (before.Channels.Get(i)->Favorites[group + 1])
            wereMembers << db.Channels.Get(i);
    QCOMPARE(ChangeMembership(db, wereMembers, group, TMembership::Add), members);
    QVERIFY(db.IsEqual(before));
}

void TstFavoritosLogic::toggleEachChannelOnce()
{
    TQIRAData db;
    build(db);
    // c0 and c2 given twice; c0 was in list 1, c2 not.
    const QList<TChannelRec *> set = channels(db, {0, 2, 0, 2, 5});
    // Five entries are three channels. Toggling per entry would flip c0 and c2 twice and leave
    // them as they were.
    QCOMPARE(ChangeMembership(db, set, 0, TMembership::Toggle), 3);
    QVERIFY(!db.Channels.Get(0)->Favorites[1]);
    QVERIFY(db.Channels.Get(2)->Favorites[1]);
    QVERIFY(db.Channels.Get(5)->Favorites[1]);
    QVERIFY(db.Channels.Get(5)->Favorites[8]);
    // An empty set is a valid request that changes nothing, hence 0 and not the -1 of a refusal.
    QCOMPARE(ChangeMembership(db, {}, 0, TMembership::Toggle), 0);
}

void TstFavoritosLogic::badChangesChangeNothing()
{
    TQIRAData db, before, other;
    build(db);
    build(other);
    before.Assign(db);
    const QList<TChannelRec *> mine = channels(db, {0, 2});
    for (int group : {-1, 8, 1000, INT_MIN})
        for (TMembership how : {TMembership::Add, TMembership::Remove, TMembership::Toggle})
            QCOMPARE(ChangeMembership(db, mine, group, how), -1);
    // A channel of another list, a copy of one, a null: refused as a whole.
    TChannelRec copy = *db.Channels.Get(2);
    // The stranger comes last, so a change made before the whole set was checked would leave c0
    // and c2 flipped and fail the final comparison. The copy has the contents of a real record, so
    // channels must be recognised by address.
    for (TChannelRec *stranger : {other.Channels.Get(2), &copy, static_cast<TChannelRec *>(nullptr)})
        QCOMPARE(ChangeMembership(db, mine + QList<TChannelRec *>{stranger}, 0, TMembership::Toggle), -1);
    QVERIFY(db.IsEqual(before));
}

void TstFavoritosLogic::numberedInTableOrder()
{
    // Added in any order, members are counted in table order, as the channel
    // view's "Favoritos k" numbering shows them.
    TQIRAData db;
    build(db);
    QCOMPARE(ChangeMembership(db, channels(db, {5, 2}), 2, TMembership::Add), 2);
    QCOMPARE(ChangeMembership(db, channels(db, {0}), 2, TMembership::Add), 1);
    QList<TChannelRec *> rows;
    FillList(db, {2, 0, 0}, rows);
    QCOMPARE(names(rows), u"c0 c2 c5 c7 c10"_qs);
    // The result has one number per table row: 0 for a channel outside list 3, otherwise its
    // running count. Rows 0, 2, 5, 7 and 10 thus get 1 to 5.
    const std::vector<int> counters = ChannelCounters(db, ncFavorites1 + 2);
    QCOMPARE(counters, (std::vector<int>{1, 0, 2, 0, 0, 3, 0, 4, 0, 0, 5, 0}));
}

void TstFavoritosLogic::beyondTheReceiverLimit()
{
    // A text file may hold more channels than the receiver: nothing is sized
    // from the limit.
    TQIRAData db;
    FillFullList(db);
    TTransponderRec *tp = db.Transponders.Get(0);
    while (db.Channels.Count() < 6000)
        AddChannel(db, tp, "x", 1);
    QList<TChannelRec *> others, rows;
    FillShrChnList(db, {4, 0, 0}, others);
    QCOMPARE(ChangeMembership(db, others, 4, TMembership::Add), others.size());
    FillList(db, {4, 0, 0}, rows);
    FillShrChnList(db, {4, 0, 0}, others);
    QVERIFY(others.isEmpty());
    QCOMPARE(rows.last(), db.Channels.Last());
    // With nothing but members in the set, toggling amounts to removing them, and the list must
    // end empty.
    QCOMPARE(ChangeMembership(db, rows, 4, TMembership::Toggle), rows.size());
    FillList(db, {4, 0, 0}, rows);
    QVERIFY(rows.isEmpty());
}

// Add needs mode 0 and the floating list hidden, delete needs mode 0 and a selected row, and print
// needs mode 0. Search is offered in each of these cases.
void TstFavoritosLogic::menu_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("floating");
    QTest::addColumn<QString>("shown"); // A add, B delete, S search, I print
    QTest::newRow("mode 0, nothing") << 0 << false << false << "A S I";
    QTest::newRow("mode 0, a row") << 0 << true << false << "A B S I";
    QTest::newRow("mode 0, a row, floating shown") << 0 << true << true << "B S I";
    QTest::newRow("mode 0, floating shown") << 0 << false << true << "S I";
    QTest::newRow("mode 1, a row") << 1 << true << false << "S";
    QTest::newRow("mode 1, floating shown") << 1 << true << true << "S";
}

void TstFavoritosLogic::menu()
{
    QFETCH(int, mode);
    QFETCH(bool, selected);
    QFETCH(bool, floating);
    QFETCH(QString, shown);
    // The flags become letters in a fixed order, so one comparison covers both the items shown and
    // those hidden.
    const TFavoritosMenu m = FavoritosMenu(mode, selected, floating);
    QStringList items;
    if (m.Aadir)
        items << u"A"_qs;
    if (m.Borrar)
        items << u"B"_qs;
    if (m.Buscar)
        items << u"S"_qs;
    if (m.Imprimir)
        items << u"I"_qs;
    QCOMPARE(items.join(u' '), shown);
}

void TstFavoritosLogic::selectionFollowsChannels()
{
    TQIRAData db;
    build(db);
    QList<TChannelRec *> rows;
    FillList(db, {1, 0, 0}, rows); // c0 c3 c7
    // The selection is kept as channels, here c3 and c7, and not as row numbers, which mean
    // something else once the list is refilled.
    const QList<TChannelRec *> chosen = {rows.at(1), rows.at(2)};
    FillList(db, {0, 0, 0}, rows); // c0 c7 c9: c3 is gone, c7 moved up
    QCOMPARE(RowsOf(rows, chosen), (std::vector<int>{1}));
    FillList(db, {7, 0, 0}, rows); // c3 c5 c7
    // The rows found need not be adjacent: c5 lies between the two and was not chosen.
    QCOMPARE(RowsOf(rows, chosen), (std::vector<int>{0, 2}));
    FillList(db, {7, 1, 0}, rows); // no television at all
    QVERIFY(RowsOf(rows, chosen).empty());
    QVERIFY(RowsOf(rows, {}).empty());
}

// A core application without a GUI is enough, as no widget is created.
QTEST_GUILESS_MAIN(TstFavoritosLogic)
#include "tst_favoritoslogic.moc"
