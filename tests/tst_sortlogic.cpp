// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting the records themselves, ordering like a reference list and changing
// many channels at once, without widgets: exact orders, stability, the
// references after a sort, the image saved after one, the undo steps.
#include "DbFixture.h"

#include "database/ListDocument.h"
#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"
#include "import/FindQIRAData.h"
#include "import/OrderLike.h"
#include "logic/BulkLogic.h"
#include "logic/Columns.h"
#include "logic/SortLogic.h"

#include <QtTest>

#include <map>

using namespace fixture;

namespace {

// Two satellites, Astra 19.2E and Hotbird 13.0E, each with its antenna, and
// six channels whose names, service ids, frequencies, radio flags and
// favourite lists cross each other. "ARD" and "ard " are one name to the
// matching; 9900 before 11000 only when compared as numbers.
void sortList(TQIRAData &db)
{
    // Rows matter as much as values here, because the tests name records by the position they get
    // in this function. Satellites are 0 Astra and 1 Hotbird; transponders 0, 1 and 2 are 11000,
    // 12000 and 9900; channels 0 to 5 are ZDF, "ard ", Rai 1, ARD, Bbc and ÁRTE. Moving or
    // inserting a line shifts the expected orders in the data tables below.
    db.Clear();
    db.SignatureFound = true;
    TSateliteRec *astra = AddSat(db, 192, 'e', "Astra");
    TSateliteRec *hotbird = AddSat(db, 130, 'e', "Hotbird");
    TAntenaRec *aAstra = AddAnt(db, astra);
    TAntenaRec *aHot = AddAnt(db, hotbird);
    TTransponderRec *t11 = AddTp(db, astra, 11000);
    TTransponderRec *t12 = AddTp(db, astra, 12000, 'v');
    TTransponderRec *t99 = AddTp(db, hotbird, 9900);
    AddChannel(db, t11, "ZDF", 5, aAstra);
    // AddChannel returns the new record, so the favourite bit can be set in the same statement.
    // List 1 ends up with rows 1 and 4 and list 2 with row 2; the "keep favourites" sort and the
    // bulk test count on exactly that.
    AddChannel(db, t12, "ard ", 3, aAstra)->Favorites.Set(1, true);
    AddChannel(db, t99, "Rai 1", 9, aHot)->Favorites.Set(2, true);
    AddChannel(db, t99, "ARD", 3, aHot, true);
    AddChannel(db, t11, "Bbc", 12, aAstra, true)->Favorites.Set(1, true);
    // Byte 0xC1 is Á in Latin-1 and lies above the ASCII letters, so a plain byte order would put
    // this name last. The expected orders place it between "ard " and "Bbc", as if it read ARTE.
    // The escape ends at the R, which is no hex digit.
    AddChannel(db, t12, "\xc1RTE", 7, aAstra);
}

// A record's address serves as its identity, which lets a test follow one record through a sort
// even when two hold equal values. Dropping the type to const void * lets one helper serve four
// tables with different record types.
template <class Table> std::vector<const void *> records(const Table &table)
{
    std::vector<const void *> out;
    for (const auto *rec : table)
        out.push_back(rec);
    return out;
}

std::vector<const void *> recordsOf(const TQIRAData &db, TTableKind kind)
{
    // Channels leaves the switch and shares the return below it, so the function also ends in a
    // return for a value outside the enum.
    switch (kind) {
    case TTableKind::Satelites: return records(db.Satelites);
    case TTableKind::Antenas: return records(db.Antenas);
    case TTableKind::Transponders: return records(db.Transponders);
    case TTableKind::Channels: break;
    }
    return records(db.Channels);
}

// Where each record of `before` is now, as old positions.
QList<int> orderNow(const std::vector<const void *> &before, const std::vector<const void *> &now)
{
    // Maps each address to its old row, then reads the new order off that map: before = a, b, c
    // and now = c, a, b gives 2, 0, 1. A record that was not there before makes at() throw, so a
    // sort that recreated records would not pass unnoticed.
    std::map<const void *, int> old;
    for (size_t i = 0; i < before.size(); ++i)
        old[before[i]] = int(i);
    QList<int> out;
    for (const void *rec : now)
        out << old.at(rec);
    return out;
}

TRowMarks marksOf(const QList<int> &rows, int count)
{
    // Rows {1, 2, 3} of 6 become false, true, true, true, false, false. The rows are not checked,
    // so they have to lie in 0 to count - 1.
    TRowMarks sel(size_t(count), false);
    for (const int r : rows)
        sel[size_t(r)] = true;
    return sel;
}

// What a channel is: its own fields and the records it points at, by value.
QByteArray describe(const TChannelRec &c)
{
    // Values instead of addresses let records of two different lists be compared, such as a list
    // and its reloaded image. The satellite, transponder and antenna pointers are followed
    // unchecked, so a channel passed here needs all three.
    return c.Name.toByteArray() + '|' + c.Satelite->Name.toByteArray() + '|'
           + QByteArray::number(c.Transponder->Frequency) + '|' + c.Antena->Satelite->Name.toByteArray() + '|'
           + QByteArray::number(c.ServiceID) + '|' + QByteArray::number(c.Favorites.Bits()) + '|'
           + QByteArray::number(int(c.Radio));
}

QByteArrayList describeAll(const TQIRAData &db)
{
    // Channels come first, one entry per channel, and orderLikeSatelites relies on that when it
    // cuts out the first six. The other tables follow in table order, so two lists with equal
    // records in a different order compare as different.
    QByteArrayList out;
    for (const TChannelRec *c : db.Channels)
        out << describe(*c);
    for (const TTransponderRec *t : db.Transponders)
        out << "tp " + t->Satelite->Name.toByteArray() + ' ' + QByteArray::number(t->Frequency);
    for (const TAntenaRec *a : db.Antenas)
        out << "ant " + a->Satelite->Name.toByteArray();
    for (const TSateliteRec *s : db.Satelites)
        out << "sat " + s->Name.toByteArray();
    return out;
}

TCompareData rules()
{
    return Template104();
}

} // namespace

// QtTest runs the private slots in the order declared, and a slot ending in _data fills the rows
// for the slot of the same name. The tests build their own lists and share no members, so they can
// be run singly or reordered.
class TestSortLogic : public QObject {
    Q_OBJECT
private slots:
    void sort_data();
    void sort();
    void headerClick();
    void parseKeys_data();
    void parseKeys();
    void orderLike_data();
    void orderLike();
    void orderLikeSatelites();
    void bulk();
    void moveToTransponder();
    void duplicates();
    void ranges_data();
    void ranges();
    void undoSteps();
};

// An entry in `expected` is the old row that ends up at that place: {3, 1, 5, 4, 2, 0} means old
// row 3 is now first and old row 0 last. An empty selection stands for the whole table.
void TestSortLogic::sort_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("radioLast");
    QTest::addColumn<bool>("keepFavourites");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QList<int>>("expected"); // old positions in their new order

    const int ch = int(TTableKind::Channels);
    const QList<int> all;
    // Normalised names first ("ARD" = "ard "), bytes then ('A' before 'a').
    QTest::newRow("name") << ch << "name" << false << false << all << QList<int>{3, 1, 5, 4, 2, 0};
    // The exact reverse of the ascending order, the pair "ARD" and "ard " included. Their tie is
    // broken by bytes, so that decision turns round with the key, whereas truly equal keys such as
    // the service ids below keep their old order.
    QTest::newRow("-name") << ch << "-name" << false << false << all << QList<int>{0, 2, 4, 5, 1, 3};
    // Equal ids keep their order, descending too.
    QTest::newRow("sid stable") << ch << "sid" << false << false << all << QList<int>{1, 3, 0, 5, 2, 4};
    // The ids run 12, 9, 7, 5, 3, 3. Rows 1 and 3 share id 3 and stay in that order; simply
    // reversing the ascending result would put 3 before 1.
    QTest::newRow("-sid stable") << ch << "-sid" << false << false << all << QList<int>{4, 2, 5, 0, 1, 3};
    // 9900H before 11000H: a number, not a text.
    QTest::newRow("frequency") << ch << "frequency" << false << false << all << QList<int>{2, 3, 0, 4, 1, 5};
    // The satellite decides first: "ard ", ÁRTE, Bbc and ZDF on Astra, then ARD and Rai 1 on
    // Hotbird. The name only orders channels within one satellite.
    QTest::newRow("satellite,name") << ch << "satellite,name" << false << false << all
                                    << QList<int>{1, 5, 4, 0, 3, 2};
    QTest::newRow("satellite,-sid") << ch << "satellite,-sid" << false << false << all
                                    << QList<int>{4, 5, 0, 1, 2, 3};
    // Both earlier keys tie in pairs, so the third has to decide: on Astra 11000 ZDF before Bbc,
    // on 12000 ÁRTE before "ard ", and on Hotbird 9900 Rai 1 before ARD.
    QTest::newRow("three keys") << ch << "satellite,frequency,-name" << false << false << all
                                << QList<int>{0, 4, 5, 1, 2, 3};
    // The six channels tie on this key, so the order stays and sort() expects SortTable to report
    // that nothing changed.
    QTest::newRow("all equal") << ch << "scrambled" << false << false << all << QList<int>{0, 1, 2, 3, 4, 5};
    // Radio outranks the key: the television channels 1, 5, 2, 0 come first by name, then the
    // radios 3 and 4, also by name.
    QTest::newRow("radio last") << ch << "name" << true << false << all << QList<int>{1, 5, 2, 0, 3, 4};
    // The favourites (1, 2, 4) take the places the sort gives them in their old order.
    QTest::newRow("keep favourites") << ch << "name" << false << true << all << QList<int>{3, 1, 5, 2, 4, 0};
    // Rows 1 to 3 hold "ard ", Rai 1 and ARD and become ARD, "ard ", Rai 1, while the rows around
    // the block stay where they are.
    QTest::newRow("block") << ch << "name" << false << false << QList<int>{1, 2, 3} << QList<int>{0, 3, 1, 2, 4, 5};
    // Selected rows trade places among themselves without closing up: ZDF, Rai 1 and Bbc from rows
    // 0, 2 and 4 return to those same rows as Bbc, Rai 1, ZDF.
    QTest::newRow("scattered in place") << ch << "name" << false << false << QList<int>{0, 2, 4}
                                        << QList<int>{4, 1, 2, 3, 0, 5};
    // ZDF is the one television channel of the three and keeps row 0. The radios follow by
    // descending name, so Bbc takes row 3 and ARD row 4.
    QTest::newRow("scattered, radio last") << ch << "-name" << true << false << QList<int>{0, 3, 4}
                                           << QList<int>{0, 1, 2, 4, 3, 5};
    QTest::newRow("satellites by angle") << int(TTableKind::Satelites) << "angle" << false << false << all
                                         << QList<int>{1, 0};
    QTest::newRow("satellites by -name") << int(TTableKind::Satelites) << "-name" << false << false << all
                                         << QList<int>{1, 0};
    QTest::newRow("transponders by frequency") << int(TTableKind::Transponders) << "frequency" << false << false
                                               << all << QList<int>{2, 0, 1};
    QTest::newRow("antennas by -satellite") << int(TTableKind::Antenas) << "-satellite" << false << false << all
                                            << QList<int>{1, 0};
}

// Sorts a fresh list and checks the result from three sides: the order by record address, the
// channels by value with the records they point at, and the list after a trip through the binary
// image.
void TestSortLogic::sort()
{
    QFETCH(int, table);
    QFETCH(QString, keys);
    QFETCH(bool, radioLast);
    QFETCH(bool, keepFavourites);
    QFETCH(QList<int>, selection);
    QFETCH(QList<int>, expected);
    const TTableKind kind = TTableKind(table);

    TQIRAData db;
    sortList(db);
    const std::vector<const void *> before = recordsOf(db, kind);
    QByteArrayList channelsBefore;
    for (const TChannelRec *c : db.Channels)
        channelsBefore << describe(*c);

    TSortOptions options;
    QString bad;
    QVERIFY(ParseSortKeys(kind, keys, options.Keys, bad));
    options.RadioLast = radioLast;
    options.KeepFavourites = keepFavourites;
    const TRowMarks sel = marksOf(selection, db.Count(kind));
    QList<int> identity;
    for (int i = 0; i < db.Count(kind); ++i)
        identity << i;
    // The return value has to say whether the order really changed, so it is compared with
    // expected != identity. An empty selection is passed as a null pointer, meaning the whole
    // table, and not as marks that select no row.
    QCOMPARE(SortTable(db, kind, options, selection.isEmpty() ? nullptr : &sel), expected != identity);
    QCOMPARE(orderNow(before, recordsOf(db, kind)), expected);
    QCOMPARE(db.CheckErrors(), false);

    // Every channel still points at the same satellite, transponder and
    // antenna, whichever table moved.
    QByteArrayList channelsAfter;
    for (const TChannelRec *c : db.Channels)
        channelsAfter << describe(*c);
    // When channels are sorted, the channel now at i must equal the one formerly at expected[i],
    // field by field. When another table is sorted, the channel list must read exactly as before.
    if (kind == TTableKind::Channels) {
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(channelsAfter.at(i), channelsBefore.at(expected.at(i)));
    } else {
        QCOMPARE(channelsAfter, channelsBefore);
    }

    // The image saved now loads back to the sorted list.
    QByteArray image;
    QVERIFY(!ImageFormat::Write(db, image).Failed());
    TQIRAData loaded;
    QVERIFY(!ImageFormat::Read(image, loaded).Failed());
    // The loaded list has records of its own, so this compares values. A writer that kept stale
    // record numbers after the sort would show here as channels on the wrong satellite or
    // transponder.
    QCOMPARE(describeAll(loaded), describeAll(db));
}

// The previous key is passed in, null when there is none. A first click on a column sorts
// ascending, a second one on the same column descending, a third ascending again, and a click on
// another column starts ascending whatever the last direction was. The extra parentheses keep the
// comma inside the braces from splitting the macro's arguments.
void TestSortLogic::headerClick()
{
    const TSortKey first = HeaderClickKey(nullptr, 2);
    QCOMPARE(first, (TSortKey{2, false}));
    const TSortKey second = HeaderClickKey(&first, 2);
    QCOMPARE(second, (TSortKey{2, true}));
    QCOMPARE(HeaderClickKey(&second, 2), (TSortKey{2, false}));
    QCOMPARE(HeaderClickKey(&second, 0), (TSortKey{0, false}));
}

void TestSortLogic::parseKeys_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("keys"); // column and direction, "0+,3-"
    QTest::addColumn<QString>("bad");
    const int ch = int(TTableKind::Channels);
    QTest::newRow("names") << ch << "name,satellite,-frequency" << true << "0+,1+,2-" << "";
    // A number is taken as the column index itself: "-3" gives column 3, descending, where "name"
    // is column 0. Case and the blanks around a word do not count.
    QTest::newRow("numbers, case, blanks") << ch << " NAME , -3" << true << "0+,3-" << "";
    QTest::newRow("other table") << int(TTableKind::Transponders) << "-symbol" << true << "2-" << "";
    QTest::newRow("unknown") << ch << "name,colour" << false << "" << "colour";
    QTest::newRow("column of another table") << ch << "symbol" << false << "" << "symbol";
    QTest::newRow("past the columns") << ch << "9" << false << "" << "9";
    // The refused word is the empty one between the commas, so `bad` is empty although the parse
    // fails; the return value is what tells failure from success.
    QTest::newRow("empty word") << ch << "name,,sid" << false << "" << "";
    // Three keys are the limit. The words are all known columns, and the fourth is the one
    // reported.
    QTest::newRow("four keys") << ch << "name,sid,vpid,apid" << false << "" << "apid";
}

// The keys are written back as text such as "0+,3-" to compare them in one go. Refused rows expect
// an empty text, so the good keys before the bad word must not be left in `parsed` either.
void TestSortLogic::parseKeys()
{
    QFETCH(int, table);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, keys);
    QFETCH(QString, bad);
    std::vector<TSortKey> parsed;
    QString refused;
    QCOMPARE(ParseSortKeys(TTableKind(table), text, parsed, refused), ok);
    QStringList got;
    for (const TSortKey &k : parsed)
        got << QString::number(k.Column) + (k.Descending ? u'-' : u'+');
    QCOMPARE(got.join(u','), keys);
    if (!ok)
        QCOMPARE(refused, bad);
}

void TestSortLogic::orderLike_data()
{
    // The reference: channels by name on Astra (A) or Hotbird (H), '!' on a
    // satellite the list lacks; the list is sortList's.
    QTest::addColumn<QByteArrayList>("reference");
    QTest::addColumn<bool>("unmatchedFirst");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("matched");
    // Matched in the reference's order, the rest after in their own order.
    QTest::newRow("some matched") << QByteArrayList{"H:Rai 1", "A:Bbc", "A:ZDF"} << false << QList<int>{2, 4, 0, 1, 3, 5}
                                  << 3;
    QTest::newRow("unmatched first") << QByteArrayList{"H:Rai 1", "A:Bbc", "A:ZDF"} << true
                                     << QList<int>{1, 3, 5, 2, 4, 0} << 3;
    // A name the matching takes as equal ("ARTE" for "ÁRTE", blanks).
    QTest::newRow("normalised names") << QByteArrayList{"A:ARTE", "A:ARD"} << false << QList<int>{5, 1, 0, 2, 3, 4} << 2;
    // A repeated reference line: the first one counts.
    QTest::newRow("repeated in reference") << QByteArrayList{"A:ZDF", "H:ARD", "A:ZDF", "A:Bbc"} << false
                                           << QList<int>{0, 3, 4, 1, 2, 5} << 3;
    // Same name on another satellite is another channel.
    QTest::newRow("other satellites") << QByteArrayList{"!:ZDF", "!:Bbc", "H:ARD"} << false
                                      << QList<int>{3, 0, 1, 2, 4, 5} << 1;
    QTest::newRow("empty reference") << QByteArrayList{} << false << QList<int>{0, 1, 2, 3, 4, 5} << 0;
    QTest::newRow("every one") << QByteArrayList{"A:\xc1RTE", "A:ard", "A:Bbc", "H:Rai 1", "A:ZDF", "H:ARD"} << false
                               << QList<int>{5, 1, 4, 2, 0, 3} << 6;
}

// Builds the reference list from the short lines, orders the list by it and compares the order,
// the counts and the Changed flag. Matched and Unmatched have to add up to the list's six
// channels, even when the reference names satellites the list lacks.
void TestSortLogic::orderLike()
{
    QFETCH(QByteArrayList, reference);
    QFETCH(bool, unmatchedFirst);
    QFETCH(QList<int>, expected);
    QFETCH(int, matched);

    TQIRAData db;
    sortList(db);
    // The reference's channels as the list's: same transponders and ids.
    TQIRAData ref;
    ref.SignatureFound = true;
    TSateliteRec *astra = AddSat(ref, 192, 'e', "Astra 1");
    TSateliteRec *hotbird = AddSat(ref, 130, 'e', "Hot Bird");
    TSateliteRec *other = AddSat(ref, 282, 'e', "Astra 2");
    for (const QByteArray &line : reference) {
        const QByteArray name = line.mid(2);
        // The first letter picks the satellite and mid(2) has skipped the colon. The reference's
        // satellite names differ from the list's ("Astra 1" against "Astra"), but the orbital
        // positions agree.
        TSateliteRec *sat = line.at(0) == 'A' ? astra : line.at(0) == 'H' ? hotbird : other;
        const TChannelRec *same = nullptr;
        // Finds the list's channel whose transponder and ids the reference copies. For a '!' line
        // the satellite is not compared, because the list has none at that position; the name
        // alone then finds the source of the values.
        for (const TChannelRec *c : db.Channels)
            if (SameName(c->Name.view(), name) && (sat == other || c->Satelite->Angle == sat->Angle))
                same = c;
        QVERIFY(same);
        TTransponderRec *tp = AddTp(ref, sat, same->Transponder->Frequency, same->Transponder->Polar);
        TChannelRec *c = AddChannel(ref, tp, name, same->ServiceID, nullptr, same->Radio);
        c->VideoPid = same->VideoPid;
        c->AudioPid = same->AudioPid;
    }

    const std::vector<const void *> before = recordsOf(db, TTableKind::Channels);
    TOrderLikeOptions options;
    options.UnmatchedFirst = unmatchedFirst;
    const TOrderLikeResult result = OrderLike(db, ref, rules(), options);
    QCOMPARE(orderNow(before, recordsOf(db, TTableKind::Channels)), expected);
    QCOMPARE(result.Matched, matched);
    QCOMPARE(result.Unmatched, 6 - matched);
    QList<int> identity{0, 1, 2, 3, 4, 5};
    QCOMPARE(result.Changed, expected != identity);
    QCOMPARE(db.CheckErrors(), false);
}

// Orders the satellites instead of the channels. The reference runs 28.2E, 13.0E, 19.2E; the first
// is not in the list, so Hotbird comes before Astra, and Amazonas, unknown to the reference, goes
// last.
void TestSortLogic::orderLikeSatelites()
{
    TQIRAData db;
    sortList(db);
    AddSat(db, 50, 'w', "Amazonas"); // not in the reference
    TQIRAData ref;
    AddSat(ref, 282, 'e', "Astra 2");
    AddSat(ref, 130, 'e', "Hot Bird");
    AddSat(ref, 192, 'e', "Astra 1");
    const std::vector<const void *> before = recordsOf(db, TTableKind::Satelites);
    // The first six entries are the channels by value. They must read the same after the
    // satellites have moved, so the channels still point at the right records.
    const QByteArrayList channels = describeAll(db).mid(0, 6);
    TOrderLikeOptions options;
    options.Satelites = true;
    const TOrderLikeResult result = OrderLike(db, ref, rules(), options);
    QCOMPARE(orderNow(before, recordsOf(db, TTableKind::Satelites)), (QList<int>{1, 0, 2}));
    QCOMPARE(result.SatelitesMatched, 2);
    QCOMPARE(result.Matched, 0);
    QVERIFY(result.Changed);
    QCOMPARE(describeAll(db).mid(0, 6), channels);
    options.UnmatchedFirst = true;
    OrderLike(db, ref, rules(), options);
    // `before` still holds the original order, so this result is also given in original rows:
    // Amazonas first, then Hotbird and Astra in the reference's order.
    QCOMPARE(orderNow(before, recordsOf(db, TTableKind::Satelites)), (QList<int>{2, 1, 0}));
}

// ApplyBulkChange returns how many channels really changed, not how many rows were given. The
// steps build on one another, so each expected count depends on the state the earlier calls left.
void TestSortLogic::bulk()
{
    TQIRAData db;
    sortList(db);
    // Row 3 is given twice but counts once: the first call changes 3 channels, and repeating it
    // changes 0.
    const std::vector<int> rows{1, 3, 5, 3};
    QCOMPARE(ApplyBulkChange(db, rows, TBulkChange::Lock), 3);
    QCOMPARE(ApplyBulkChange(db, rows, TBulkChange::Lock), 0);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(db.Channels.Get(i)->Lock, i % 2 == 1);
    QCOMPARE(ApplyBulkChange(db, {0, 1}, TBulkChange::Unlock), 1);
    QCOMPARE(ApplyBulkChange(db, {0, 1, 2}, TBulkChange::Scrambled), 3);
    QCOMPARE(ApplyBulkChange(db, {2}, TBulkChange::Free), 1);
    // Rows 3 and 4 are radio channels and row 5 is television already, hence 2.
    QCOMPARE(ApplyBulkChange(db, {3, 4, 5}, TBulkChange::Tv), 2);
    QCOMPARE(ApplyBulkChange(db, {0}, TBulkChange::Radio), 1);
    QVERIFY(db.Channels.Get(0)->Radio && db.Channels.Get(0)->Scramble && !db.Channels.Get(2)->Scramble);
    // Favourite list 1 holds 1 and 4; 0..2 join, 4 is left alone.
    QCOMPARE(ApplyBulkChange(db, {0, 1, 2}, TBulkChange::AddFavourite, 1), 2);
    QCOMPARE(ApplyBulkChange(db, {1, 3}, TBulkChange::RemoveFavourite, 1), 1);
    QVERIFY(db.Channels.Get(0)->Favorites[1] && !db.Channels.Get(1)->Favorites[1] && db.Channels.Get(4)->Favorites[1]);
    QVERIFY(db.Channels.Get(2)->Favorites[2]); // other lists untouched
    // A list outside 1..8 and rows outside the table change nothing.
    TQIRAData copy;
    copy.Assign(db);
    // A favourite list outside the range gives -1, a refusal of the whole request, while rows
    // outside the table are skipped and merely count as nothing changed, 0.
    QCOMPARE(ApplyBulkChange(db, {0}, TBulkChange::AddFavourite, 9), -1);
    QCOMPARE(ApplyBulkChange(db, {0}, TBulkChange::RemoveFavourite, 0), -1);
    QCOMPARE(ApplyBulkChange(db, {-1, 6, 99}, TBulkChange::Lock), 0);
    QVERIFY(db.IsEqual(copy));
}

void TestSortLogic::moveToTransponder()
{
    TQIRAData db;
    sortList(db);
    TTransponderRec *t99 = db.Transponders.Get(2);
    TMoveTpFault fault;
    // ZDF and Bbc from Astra to Hotbird's 9900: satellite and antenna follow.
    QCOMPARE(MoveToTransponder(db, {0, 4, 2}, t99, fault), 2);
    QCOMPARE(fault, TMoveTpFault::None);
    for (const int r : {0, 4}) {
        const TChannelRec *c = db.Channels.Get(r);
        QCOMPARE(c->Transponder, t99);
        QCOMPARE(c->Satelite, db.Satelites.Get(1));
        QCOMPARE(c->Antena, db.Antenas.Get(1));
    }
    QCOMPARE(db.CheckErrors(), false);

    // A satellite without an antenna, a placeholder, a transponder of no
    // table: refused, nothing changes.
    TSateliteRec *bare = AddSat(db, 450, 'w', "Bare");
    TTransponderRec *lonely = AddTp(db, bare, 11500);
    TTransponderRec *orphan = AddTp(db, db.Satelites.Placeholder(), 11600);
    // Lives on the stack and belongs to no table. Its address must be refused by looking it up in
    // the list, as its fields alone do not show that.
    TTransponderRec stray;
    // Copied after the extra satellite and transponders were added, so the comparison at the end
    // covers just the four refused moves.
    TQIRAData copy;
    copy.Assign(db);
    QCOMPARE(MoveToTransponder(db, {1}, lonely, fault), 0);
    QCOMPARE(fault, TMoveTpFault::NoAntena);
    QCOMPARE(MoveToTransponder(db, {1}, orphan, fault), 0);
    QCOMPARE(fault, TMoveTpFault::NoSatelite);
    QCOMPARE(MoveToTransponder(db, {1}, &stray, fault), 0);
    QCOMPARE(fault, TMoveTpFault::NoTransponder);
    QCOMPARE(MoveToTransponder(db, {1}, db.Transponders.Placeholder(), fault), 0);
    QCOMPARE(fault, TMoveTpFault::NoTransponder);
    QVERIFY(db.IsEqual(copy));
}

// Two channels are duplicates when satellite, transponder and service id agree; the name plays no
// part. Row 6 repeats row 0 and row 8 repeats row 3, while row 7 has the id of row 0 on another
// transponder.
void TestSortLogic::duplicates()
{
    TQIRAData db;
    sortList(db);
    // Another ZDF (same satellite, transponder, id) under another name, and
    // one with the same id on another transponder.
    AddChannel(db, db.Transponders.Get(0), "ZDF HD", 5, db.Antenas.Get(0));
    AddChannel(db, db.Transponders.Get(1), "ZDF", 5, db.Antenas.Get(0));
    AddChannel(db, db.Transponders.Get(2), "ARD 2", 3, db.Antenas.Get(1));
    QCOMPARE(DuplicateChannels(db, {0, 1, 2, 3, 4, 5, 6, 7, 8}), (std::vector<int>{6, 8}));
    // Only the selected rows count: the first selected of a kind stays.
    QCOMPARE(DuplicateChannels(db, {8, 3, 6}), (std::vector<int>{8}));
    QCOMPARE(DuplicateChannels(db, {0, 1, 2}), std::vector<int>{});
    const TChannelRec *kept = db.Channels.Get(7);
    // The repeated 8 is deleted once and 42, outside the table, is skipped: 9 channels become 7.
    // The channel that was in row 7 moves up to row 6 as the same record.
    QCOMPARE(DeleteChannels(db, {6, 8, 8, 42}), 2);
    QCOMPARE(db.Channels.Count(), 7);
    QCOMPARE(db.Channels.Get(6), kept);
    QCOMPARE(db.CheckErrors(), false);
}

// The text counts channels from 1 and the resulting rows from 0, so "2-4,7" gives 1, 2, 3, 6.
// Overlaps are merged and the rows come out ascending.
void TestSortLogic::ranges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("bad");
    QTest::newRow("ranges and one") << "2-4,7" << 8 << true << QList<int>{1, 2, 3, 6} << "";
    QTest::newRow("overlapping, out of order") << "5, 3-6 ,1" << 8 << true << QList<int>{0, 2, 3, 4, 5} << "";
    QTest::newRow("the last") << "8" << 8 << true << QList<int>{7} << "";
    QTest::newRow("past the end") << "7-9" << 8 << false << QList<int>{} << "7-9";
    QTest::newRow("zero") << "0" << 8 << false << QList<int>{} << "0";
    QTest::newRow("backwards") << "4-2" << 8 << false << QList<int>{} << "4-2";
    QTest::newRow("not a number") << "1,x" << 8 << false << QList<int>{} << "x";
    QTest::newRow("three ends") << "1-2-3" << 8 << false << QList<int>{} << "1-2-3";
    QTest::newRow("empty") << "" << 8 << false << QList<int>{} << "";
    // A count of -1 checks the form of the text without a table. No rows are produced, so a range
    // of two billion costs no memory.
    QTest::newRow("text only") << "1-2000000000" << -1 << true << QList<int>{} << "";
}

void TestSortLogic::ranges()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(bool, ok);
    QFETCH(QList<int>, rows);
    QFETCH(QString, bad);
    std::vector<int> got;
    QString refused;
    QCOMPARE(ParseChannelRanges(text, count, got, refused), ok);
    // Refused texts expect no rows at all: in "1,x" the valid 1 must not be left behind in the
    // result.
    QCOMPARE(QList<int>(got.begin(), got.end()), rows);
    if (!ok)
        QCOMPARE(refused, bad);
}

// A step takes three calls in this order: BeginStep with the name, the change to Data(), then
// NotifyChanged, which brings the new undo text. The copies `start`, `sorted` and `locked` are the
// states that undo and redo have to reach again.
void TestSortLogic::undoSteps()
{
    TListDocument doc;
    doc.New();
    sortList(doc.Data());
    doc.NotifyChanged();
    TQIRAData start;
    start.Assign(doc.Data());

    // A sort: one step named after its keys.
    TSortOptions options;
    QString bad;
    QVERIFY(ParseSortKeys(TTableKind::Channels, QStringLiteral("name,satellite"), options.Keys, bad));
    doc.BeginStep(StepName::SortBy, {SortKeyCaptions(TTableKind::Channels, options.Keys), {}});
    QVERIFY(SortTable(doc.Data(), TTableKind::Channels, options));
    doc.NotifyChanged();
    QCOMPARE(doc.UndoText(), QStringLiteral("Ordenar por Nombre canal, Satélite"));
    TQIRAData sorted;
    sorted.Assign(doc.Data());

    // A bulk change: named after what it did.
    const std::vector<int> rows{0, 1, 2};
    // The second list in the braces holds the numbers for the name: 3 gives "Bloquear 3 canales",
    // and below 2 and 5 give the channel count and the favourite list.
    doc.BeginStep(BulkChangeName(TBulkChange::Lock), {{}, {3}});
    QCOMPARE(ApplyBulkChange(doc.Data(), rows, TBulkChange::Lock), 3);
    doc.NotifyChanged();
    QCOMPARE(doc.UndoText(), QStringLiteral("Bloquear 3 canales"));
    doc.BeginStep(BulkChangeName(TBulkChange::AddFavourite), {{}, {2, 5}});
    QCOMPARE(ApplyBulkChange(doc.Data(), {0, 5}, TBulkChange::AddFavourite, 5), 2);
    doc.NotifyChanged();
    QCOMPARE(doc.UndoText(), QStringLiteral("Añadir 2 canales a la lista de favoritos 5"));
    TQIRAData locked;
    locked.Assign(doc.Data());

    QVERIFY(doc.Undo());
    QVERIFY(doc.Undo());
    QVERIFY(doc.Data().IsEqual(sorted));
    QCOMPARE(doc.RedoText(), QStringLiteral("Bloquear 3 canales"));
    // The third undo takes back the sort and reaches the state before the first step. Three redos
    // then have to replay the sort, the lock and the favourites in turn.
    QVERIFY(doc.Undo());
    QVERIFY(doc.Data().IsEqual(start));
    QCOMPARE(doc.RedoText(), QStringLiteral("Ordenar por Nombre canal, Satélite"));
    QVERIFY(doc.Redo());
    QVERIFY(doc.Redo());
    QVERIFY(doc.Redo());
    QVERIFY(doc.Data().IsEqual(locked));
    QCOMPARE(doc.UndoText(), QStringLiteral("Añadir 2 canales a la lista de favoritos 5"));

    // A sort that changes nothing leaves no step.
    doc.BeginStep(StepName::SortBy, {SortKeyCaptions(TTableKind::Channels, options.Keys), {}});
    // The lock and the favourites did not touch the sort keys, so the list is still in order and
    // the sort returns false. The step begun above must then vanish and not become an undo that
    // does nothing.
    QVERIFY(!SortTable(doc.Data(), TTableKind::Channels, options));
    doc.NotifyChanged();
    QCOMPARE(doc.UndoText(), QStringLiteral("Añadir 2 canales a la lista de favoritos 5"));
}

// Runs on a QCoreApplication, which is enough because no test here creates a widget.
QTEST_GUILESS_MAIN(TestSortLogic)
#include "tst_sortlogic.moc"
