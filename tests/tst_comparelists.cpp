// SPDX-License-Identifier: GPL-3.0-or-later
// List comparison: pairing by content, moves, cascades, favourite lists and
// what the file kinds lose.
#include "DbFixture.h"
#include "MergeFixture.h"

#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "import/CompareLists.h"
#include "import/MergeLogic.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using Edit = void (*)(TQIRAData &);
// Lets a plain function pointer serve as a test data column and come back through QFETCH. The
// macro specialises a Qt template, so it has to stay at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(Edit)

using namespace Qt::Literals::StringLiterals;

namespace {

// Every table's plain summary that reports something.
QStringList summaries(const TListDiff &d)
{
    // Tables without rows are skipped, so an empty result means that no table reports a
    // difference. The lines keep the order of d.Tables (channels, satellites, antennas,
    // transponders, then the favourite lists), and the expected lists below have to follow it. The
    // true passed below asks for the English wording.
    QStringList out;
    for (const TTableDiff &t : d.Tables)
        if (t.Counts.Rows)
            out << DiffSummaryLine(t, true);
    return out;
}

QList<TDiffField> fieldsOf(const TRowDiff &r)
{
    // The order of r.Fields is kept, so a comparison with a fixed list checks which fields differ
    // and also the order they are reported in.
    QList<TDiffField> out;
    for (const TFieldChange &f : r.Fields)
        out << f.Field;
    return out;
}

// Saves the list and loads it again into a new one, which leaves only what that kind of file can
// hold. The caller owns the result; the cases below put it straight into a unique_ptr. A failed
// save or load gives nullptr, which each caller has to check before using the list.
TQIRAData *reload(TQIRAData &db, TListFileKind kind, bool extended, const QString &folder)
{
    // The two kinds get different names, so an image and a text file can share one folder. A
    // second call with the same kind and folder uses the same name again.
    const QString name = folder + (kind == TListFileKind::Image ? u"/l.Dat"_s : u"/l.Txt"_s);
    TListFileError error;
    // The extended flag matters only when saving; the loader is told the kind and nothing more.
    if (!SaveListFile(name, kind, db, extended, error))
        return nullptr;
    auto *out = new TQIRAData;
    if (!LoadListFile(name, kind, *out, error)) {
        // The half-loaded list is still owned here, so it has to be freed before the failure is
        // returned.
        delete out;
        return nullptr;
    }
    return out;
}

// Values a file writes and reads back as they are.
void fileSafe(TQIRAData &db)
{
    // Overwrites these switches on every antenna and transponder, the ones a test has set on
    // purpose included. A test that wants a value no file keeps has to set it after this call.
    for (TAntenaRec *a : db.Antenas) {
        a->Diseqc = 'n';
        a->Volt012 = "n";
        a->Tone22K = "n";
        a->AntennaType = 'f';
        a->Volt1418 = "n";
    }
    for (TTransponderRec *t : db.Transponders) {
        t->Volt1418 = "14";
        t->Tone22K = "0";
        t->Volt012 = "0";
        t->Fec = "auto";
    }
}

} // namespace

// Most cases fill a list a, copy it to b, edit b and look at CompareLists(a, b). The first
// argument is the older list: a record only in a is deleted, one only in b is added. PosA and RecA
// refer to a, PosB and RecB to b. The checks return from the test function when they fail, so
// later lines may rely on earlier ones.
class TestCompareLists : public QObject {
    Q_OBJECT
private slots:
    void tables_data();
    void tables();
    void renamedMovedDeletedAdded();
    void satelliteCascade();
    void editedSatelliteKeepsItsChannels();
    void renamedAndMovedSatellite_data();
    void renamedAndMovedSatellite();
    void mergedCopy_data();
    void mergedCopy();
    void oneMoveIsOneMove();
    void favoritesOnly();
    void randomOrderOnlyMoves();
    void textAgainstImage_data();
    void textAgainstImage();
    void textLossesOfAMemoryList();
    void summaryTexts();
};

void TestCompareLists::tables_data()
{
    // The column type is Edit, while each lambda has a type of its own. The rows therefore convert
    // explicitly with Edit(...), which works only as long as the lambdas capture nothing.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("identical") << Edit([](TQIRAData &) {}) << QStringList();
    // The list number belongs to the list and to none of its records, so no table has a row for
    // it.
    QTest::newRow("list number") << Edit([](TQIRAData &b) { b.LNumber = 9; }) << QStringList();
    QTest::newRow("channel renamed")
        << Edit([](TQIRAData &b) { b.Channels.Get(1)->Name = "Renamed"; })
        << QStringList{u"channels: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    // "CHN 0.1" and "Chn 0.1" differ in case alone and must pair as one channel, giving one change
    // and not a deletion with an addition.
    QTest::newRow("name case only: paired by the matching's name")
        << Edit([](TQIRAData &b) {
               b.Channels.Get(1)->Name = "CHN 0.1";
               b.Channels.Get(1)->VideoPid = 77;
           })
        << QStringList{u"channels: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    // The service id is no fixed key: with name and transponder unchanged, the channel still pairs
    // and the new id shows up as a changed field.
    QTest::newRow("service id changed, same transponder")
        << Edit([](TQIRAData &b) { b.Channels.Get(2)->ServiceID = 999; })
        << QStringList{u"channels: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    QTest::newRow("channel deleted") << Edit([](TQIRAData &b) { b.BorraCanal(4); })
                                     << QStringList{u"channels: 0 added, 1 deleted, 0 changed, 0 moved"_s};
    // The new channel uses an existing transponder, so the channels table is the only one to
    // report.
    QTest::newRow("channel added")
        << Edit([](TQIRAData &b) { fixture::AddChannel(b, b.Transponders.Get(0), "New one", 4242); })
        << QStringList{u"channels: 1 added, 0 deleted, 0 changed, 0 moved"_s};
    QTest::newRow("transponder symbol rate")
        << Edit([](TQIRAData &b) { b.Transponders.Get(3)->Symbol = 30000; })
        << QStringList{u"transponders: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    QTest::newRow("transponder polarity")
        << Edit([](TQIRAData &b) { b.Transponders.Get(3)->Polar = 'h'; })
        << QStringList{u"transponders: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    QTest::newRow("transponder symbol rate and polarity")
        << Edit([](TQIRAData &b) {
               b.Transponders.Get(2)->Symbol = 22000;
               b.Transponders.Get(2)->Polar = 'v';
           })
        << QStringList{u"transponders: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    // Frequency and symbol rate both differ, yet the record stands where it stood in the list. It
    // has to come out as one changed transponder, not as one deleted and one added.
    QTest::newRow("transponder retuned in place")
        << Edit([](TQIRAData &b) {
               b.Transponders.Get(3)->Frequency = 12345;
               b.Transponders.Get(3)->Symbol = 30000;
           })
        << QStringList{u"transponders: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    // Channel 5 is "Chn 1.1", and transponder 2 belongs to the same satellite 1. Name,
    // transponder, service id and video PID all differ, but the channel keeps its place in the
    // list and has to stay a single changed row.
    QTest::newRow("channel edited in place: new name, transponder and identifiers")
        << Edit([](TQIRAData &b) {
               TChannelRec *c = b.Channels.Get(5);
               c->Name = "Other";
               c->Transponder = b.Transponders.Get(2);
               c->ServiceID = 4711;
               c->VideoPid = 4712;
           })
        << QStringList{u"channels: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    QTest::newRow("antenna port")
        << Edit([](TQIRAData &b) { b.Antenas.Get(1)->Diseqc = 'b'; })
        << QStringList{u"antennas: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    QTest::newRow("satellite renamed")
        << Edit([](TQIRAData &b) { b.Satelites.Get(2)->Name = "Other"; })
        << QStringList{u"satellites: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    // Transponders 0 and 1 both belong to satellite 0, so the channel changes transponder without
    // changing satellite.
    QTest::newRow("channel to another transponder")
        << Edit([](TQIRAData &b) { b.Channels.Get(0)->Transponder = b.Transponders.Get(1); })
        << QStringList{u"channels: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    // Swapping two neighbours takes one move, so one row is expected and not two. Antennas,
    // transponders and channels refer to the satellite itself and not to its place, so their
    // tables stay silent.
    QTest::newRow("two satellites swapped")
        << Edit([](TQIRAData &b) { b.Satelites.Move(0, 1); })
        << QStringList{u"satellites: 0 added, 0 deleted, 0 changed, 1 moved"_s};
}

// Small lists against an edited copy: only the tables edited report, with
// the expected counts.
void TestCompareLists::tables()
{
    QFETCH(Edit, edit);
    QFETCH(QStringList, expected);
    TQIRAData a, b;
    fixture::FillSmallList(a, 3, 4);
    b.Assign(a);
    edit(b);
    const TListDiff d = CompareLists(a, b);
    QCOMPARE(summaries(d), expected);
    // The comparison and the list's own IsEqual have to agree on every row of the data. This
    // catches a difference that one of them sees and the other misses.
    QCOMPARE(d.Equal(), a.IsEqual(b));
    // Four record tables and eight favourite lists, present even when they have nothing to report.
    QCOMPARE(d.Tables.size(), size_t(12));
}

// Four different edits in one list, to check that they do not disturb each other. With 2
// satellites of 6 channels, indexes 0 to 5 are "Chn 0.x" and 6 to 11 are "Chn 1.x". The edits
// build on each other, so each index below counts in the list as the previous line left it.
void TestCompareLists::renamedMovedDeletedAdded()
{
    TQIRAData a, b;
    fixture::FillSmallList(a, 2, 6);
    b.Assign(a);
    b.Channels.Get(2)->Name = "Renamed";  // "Chn 0.2"
    // Taking out index 0 shifts the next seven channels down by one: "Renamed" goes from 2 to 1
    // and "Chn 1.1" from 7 to 6. From index 8 on nothing shifts, so "Chn 1.4" is still at 10 for
    // the next line.
    b.Channels.Move(0, 7);                // "Chn 0.0" after "Chn 1.1"
    b.BorraCanal(10);                     // "Chn 1.4"
    fixture::AddChannel(b, b.Transponders.Get(2), "Added", 555);

    const TListDiff d = CompareLists(a, b);
    const TTableDiff &t = d.Table(TTableKind::Channels);
    // Four rows for four edits: the channels that only slid up a place because of the move or the
    // deletion get none.
    QCOMPARE(t.Rows.size(), size_t(4));
    QCOMPARE(t.Counts.Changed, 1);
    QCOMPARE(t.Counts.Moved, 1);
    QCOMPARE(t.Counts.Deleted, 1);
    QCOMPARE(t.Counts.Added, 1);
    for (const TRowDiff &r : t.Rows) {
        switch (r.Kind) {
        case TRowKind::Paired:
            if (r.Moved) {
                QCOMPARE(r.PosA, 0);
                QCOMPARE(r.PosB, 7);
                QVERIFY(!r.Changed());
            } else {
                // The renamed channel is at 2 in a and at 1 in b, but it is not marked as moved:
                // its index changed only because the channel ahead of it left.
                QCOMPARE(r.RecA, 2);
                QCOMPARE(r.RecB, 1);
                QCOMPARE(fieldsOf(r), QList<TDiffField>{TDiffField::ChName});
                QCOMPARE(DiffFieldValue(a, TDiffField::ChName, r.RecA, true), QStringLiteral("Chn 0.2"));
                QCOMPARE(DiffFieldValue(b, TDiffField::ChName, r.RecB, true), QStringLiteral("Renamed"));
            }
            break;
        case TRowKind::Deleted:
            QCOMPARE(DiffRecordLabel(a, TTableKind::Channels, r.RecA, true), QStringLiteral("Chn 1.4"));
            // -1 says that the channel was deleted by itself and not along with a satellite;
            // satelliteCascade checks the other case.
            QCOMPARE(r.CascadeSat, -1);
            break;
        case TRowKind::Added:
            QCOMPARE(r.PosB, b.Channels.Count() - 1);
            break;
        }
    }
    // Rows in the order of b: the deleted one where it stood.
    std::vector<int> order;
    // A deleted row has no place in b, so 100 stands for it, a number beyond the 12 channels. The
    // expected order reads: renamed at 1, moved at 7, the deleted one, added at 11. "Chn 1.4"
    // stood behind the moved channel's new place and ahead of the end, hence its slot.
    for (const TRowDiff &r : t.Rows)
        order.push_back(r.Kind == TRowKind::Deleted ? 100 : r.PosB);
    QCOMPARE(order, (std::vector<int>{1, 7, 100, 11}));
}

// With 3 satellites of 5 channels, deleting satellite 1 takes its 5 channels, 1 antenna and 2
// transponders with it. Each of them is reported in its own table.
void TestCompareLists::satelliteCascade()
{
    TQIRAData a, b;
    fixture::FillSmallList(a, 3, 5);
    b.Assign(a);
    QVERIFY(b.BorraSatelite(1));
    const TListDiff d = CompareLists(a, b);
    QCOMPARE(summaries(d), (QStringList{u"channels: 0 added, 5 deleted, 0 changed, 0 moved"_s,
                                        u"satellites: 0 added, 1 deleted, 0 changed, 0 moved"_s,
                                        u"antennas: 0 added, 1 deleted, 0 changed, 0 moved"_s,
                                        u"transponders: 0 added, 2 deleted, 0 changed, 0 moved"_s}));
    // Each dependant once, naming the satellite; the favourite lists do not
    // repeat the channels.
    for (TTableKind kind : {TTableKind::Channels, TTableKind::Antenas, TTableKind::Transponders}) {
        std::vector<int> recs;
        for (const TRowDiff &r : d.Table(kind).Rows) {
            QCOMPARE(r.Kind, TRowKind::Deleted);
            // CascadeSat is the index of the deleted satellite in a; b no longer has that record.
            QCOMPARE(r.CascadeSat, 1);
            recs.push_back(r.RecA);
        }
        // Sorting puts equal indexes side by side, which adjacent_find needs to notice a record
        // reported twice.
        std::sort(recs.begin(), recs.end());
        QVERIFY(std::adjacent_find(recs.begin(), recs.end()) == recs.end());
    }
}

void TestCompareLists::editedSatelliteKeepsItsChannels()
{
    TQIRAData a, b;
    fixture::FillSmallList(a, 3, 4);
    b.Assign(a);
    // Satellite 1 loses its angle as a key but keeps its name, so it pairs by name and counts as
    // the one changed satellite.
    b.Satelites.Get(1)->Angle = 999; // a new angle, same name
    b.Satelites.Get(2)->Name = "Moved sat";
    b.Satelites.Get(2)->EastWest = 'w';
    // Without this shift satellite 2 would still share its transponders with the old one and would
    // pair through them, as renamedAndMovedSatellite shows. Adding 500 to each frequency leaves
    // nothing in common.
    for (TTransponderRec *t : b.Transponders)
        if (t->Satelite == b.Satelites.Get(2))
            t->Frequency += 500;
    const TListDiff d = CompareLists(a, b);
    // Pairing by angle and side, then by name, keeps the satellites; channels,
    // antennas and transponders key on the pair and stay unchanged. The
    // satellite with position, name and transponders changed is new, and its
    // dependants go with it.
    QCOMPARE(d.Table(TTableKind::Satelites).Counts.Changed, 1);
    QCOMPARE(d.Table(TTableKind::Satelites).Counts.Added, 1);
    QCOMPARE(d.Table(TTableKind::Satelites).Counts.Deleted, 1);
    // These are the four channels of satellite 2. Their own data is untouched, but they hang on a
    // satellite that did not pair, so they are deleted and added and none counts as changed.
    QCOMPARE(d.Table(TTableKind::Channels).Counts.Deleted, 4);
    QCOMPARE(d.Table(TTableKind::Channels).Counts.Added, 4);
    QCOMPARE(d.Table(TTableKind::Channels).Counts.Changed, 0);
    for (const TRowDiff &r : d.Table(TTableKind::Channels).Rows)
        if (r.Kind == TRowKind::Deleted)
            QCOMPARE(r.CascadeSat, 2);
}

// The rows stand on both sides of the limit: the satellite pairs when at least half of the
// transponders on each side are shared. With 2 of 4 retuned, half are left and it pairs; with 3
// retuned, 1 of 4 is too few. With 4 extra, 4 of 8 still pairs; with 5 extra, 4 of 9 does not.
void TestCompareLists::renamedAndMovedSatellite_data()
{
    QTest::addColumn<int>("retuned");      // of satellite 1's four transponders
    QTest::addColumn<int>("extra");        // transponders the moved one has more
    QTest::addColumn<QStringList>("expected");

    const QString renamed = u"satellites: 0 added, 0 deleted, 1 changed, 0 moved"_s;
    QTest::newRow("same transponders") << 0 << 0 << QStringList{renamed};
    QTest::newRow("one transponder retuned")
        << 1 << 0 << QStringList{renamed, u"transponders: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    QTest::newRow("half retuned") << 2 << 0
                                  << QStringList{renamed, u"transponders: 0 added, 0 deleted, 2 changed, 0 moved"_s};
    QTest::newRow("half of the moved one's") << 0 << 4
                                             << QStringList{renamed, u"transponders: 4 added, 0 deleted, 0 changed, 0 moved"_s};
    // Too little in common: another satellite, with all that hangs on it.
    const QStringList other{u"channels: 4 added, 4 deleted, 0 changed, 0 moved"_s,
                            u"satellites: 1 added, 1 deleted, 0 changed, 0 moved"_s,
                            u"antennas: 1 added, 1 deleted, 0 changed, 0 moved"_s};
    QTest::newRow("three of four retuned")
        << 3 << 0 << (other + QStringList{u"transponders: 4 added, 4 deleted, 0 changed, 0 moved"_s});
    // Once the satellite fails to pair, none of its transponders do either: all 4 + 5 = 9 of the
    // new one are added and the 4 old ones deleted, although four are identical.
    QTest::newRow("under half of the moved one's")
        << 0 << 5 << (other + QStringList{u"transponders: 9 added, 4 deleted, 0 changed, 0 moved"_s});
}

// "ASTRA 28.2E" at 28.2 E becomes "ASTRA2 28.2E" at 28.5 E: the satellite
// pairs through its transponders, and its antenna, transponders and channels
// through it.
void TestCompareLists::renamedAndMovedSatellite()
{
    QFETCH(int, retuned);
    QFETCH(int, extra);
    QFETCH(QStringList, expected);
    TQIRAData a, b;
    fixture::FillSmallList(a, 3, 4);
    TSateliteRec *astra = a.Satelites.Get(1);
    // Gives the satellite a name and angle that both change in b, so neither can pair it. The two
    // added transponders bring it to four, the number the limits in the data are worked out from.
    astra->Name = "ASTRA 28.2E";
    astra->Angle = 282;
    fixture::AddTp(a, astra, 10714);
    fixture::AddTp(a, astra, 10729, 'v');
    b.Assign(a);
    TSateliteRec *moved = b.Satelites.Get(1);
    moved->Name = "ASTRA2 28.2E";
    moved->Angle = 285;
    // n goes up only for transponders of the moved satellite, because && stops at the first false
    // condition. Thus exactly the first `retuned` of its transponders get a new frequency.
    int n = 0;
    for (TTransponderRec *t : b.Transponders)
        if (t->Satelite == moved && n++ < retuned)
            t->Frequency = quint16(t->Frequency + 3);
    for (int i = 0; i < extra; ++i)
        fixture::AddTp(b, moved, quint16(11900 + i));

    const TListDiff d = CompareLists(a, b);
    QCOMPARE(summaries(d), expected);
    // Holds for exactly the rows where the satellite is expected to pair. In the others the first
    // satellite row is a deletion or an addition and has no changed fields to compare.
    if (retuned < 3 && extra < 5)
        QCOMPARE(fieldsOf(d.Table(TTableKind::Satelites).Rows.at(0)),
                 (QList<TDiffField>{TDiffField::SatName, TDiffField::SatAngle}));
}

void TestCompareLists::mergedCopy_data()
{
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QStringList>("import");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QStringList>("expected");

    // Each string gives a channel's name, position, frequency with polarity, and service id. CNN
    // is there twice, on 192E and on 282E, so an update has to find the channel by satellite as
    // well as by name.
    const QStringList current{u"CNN 192E 12663V sid=1"_s, u"BBC 192E 12663V sid=2"_s, u"Sky_News 192E 11778H sid=3"_s,
                              u"CNN 282E 10714H sid=4"_s, u"TVE 300W 11000H sid=5 fav"_s};
    // One transponder is added and none deleted: the merge leaves 12663V in the list when CNN
    // moves away from it, and BBC still uses it.
    QTest::newRow("update: new transponder and service id")
        << current << QStringList{u"CNN 192E 11000V sid=9"_s} << true << false
        << QStringList{u"channels: 0 added, 0 deleted, 1 changed, 0 moved"_s,
                       u"transponders: 1 added, 0 deleted, 0 changed, 0 moved"_s};
    QTest::newRow("update: service id and PIDs")
        << current << QStringList{u"BBC 192E 12663V sid=7 v=300 a=301"_s} << true << false
        << QStringList{u"channels: 0 added, 0 deleted, 1 changed, 0 moved"_s};
    QTest::newRow("update: the name as the matching reads it")
        << current << QStringList{u"SKY_NEWS 192E 12603V sid=33"_s} << true << false
        << QStringList{u"channels: 0 added, 0 deleted, 1 changed, 0 moved"_s,
                       u"transponders: 1 added, 0 deleted, 0 changed, 0 moved"_s};
    // Frequency and polarity stay the same, but the merge gives the channel a new transponder
    // because of the symbol rate. The comparison has to report that one as added and leave the old
    // one paired with itself.
    QTest::newRow("update: another symbol rate")
        << current << QStringList{u"TVE 300W 11000H sid=5 sym=22000"_s} << true << false
        << QStringList{u"channels: 0 added, 0 deleted, 1 changed, 0 moved"_s,
                       u"transponders: 1 added, 0 deleted, 0 changed, 0 moved"_s};
    QTest::newRow("add: known transponder")
        << current << QStringList{u"ZDF 192E 11778H sid=8"_s} << false << true
        << QStringList{u"channels: 1 added, 0 deleted, 0 changed, 0 moved"_s};
    QTest::newRow("add: new transponder")
        << current << QStringList{u"ZDF 192E 11953H sid=8"_s} << false << true
        << QStringList{u"channels: 1 added, 0 deleted, 0 changed, 0 moved"_s,
                       u"transponders: 1 added, 0 deleted, 0 changed, 0 moved"_s};
    // The first channel on a satellite the list lacks brings a satellite, an antenna and a
    // transponder along, so four tables report one addition each.
    QTest::newRow("add: new satellite")
        << current << QStringList{u"RAI 130E 11766V sid=8"_s} << false << true
        << QStringList{u"channels: 1 added, 0 deleted, 0 changed, 0 moved"_s,
                       u"satellites: 1 added, 0 deleted, 0 changed, 0 moved"_s,
                       u"antennas: 1 added, 0 deleted, 0 changed, 0 moved"_s,
                       u"transponders: 1 added, 0 deleted, 0 changed, 0 moved"_s};
    // Every current channel updated to new transponders and identifiers, a
    // channel of one of those names added.
    QTest::newRow("updates and adds, nothing removed")
        << current
        << QStringList{u"CNN 192E 10700V sid=11"_s, u"BBC 192E 10700V sid=12"_s, u"Sky_News 192E 10700V sid=13"_s,
                       u"CNN 282E 10729V sid=14"_s, u"TVE 300W 11200V sid=15"_s, u"N24 192E 10800H sid=16"_s,
                       u"RAI 130E 11766V sid=8"_s}
        << true << true
        << QStringList{u"channels: 2 added, 0 deleted, 5 changed, 0 moved"_s,
                       u"satellites: 1 added, 0 deleted, 0 changed, 0 moved"_s,
                       u"antennas: 1 added, 0 deleted, 0 changed, 0 moved"_s,
                       u"transponders: 5 added, 0 deleted, 0 changed, 0 moved"_s};
}

// A list against its copy after a merge, the rows built and applied as the
// merge window does: updated channels are changed, never deleted and added.
void TestCompareLists::mergedCopy()
{
    QFETCH(QStringList, current);
    QFETCH(QStringList, import);
    QFETCH(bool, update);
    QFETCH(bool, add);
    QFETCH(QStringList, expected);
    TQIRAData before, merged, imp;
    mergetest::build(merged, current);
    mergetest::build(imp, import);
    // The copy has to be taken before UpdateData, which changes merged in place; afterwards there
    // would be nothing left to compare with.
    before.Assign(merged);
    TMergeLista lista(merged, imp);
    QVERIFY(lista.BuildLista({}, update, add));
    QVERIFY(!lista.Rows.empty());
    QVERIFY(UpdateData(merged, lista.Rows).Ok());

    const TListDiff d = CompareLists(before, merged);
    QCOMPARE(summaries(d), expected);
    // No merge here removes a record. A deletion in any table would mean that an updated record
    // failed to pair with its old self.
    for (const TTableDiff &t : d.Tables)
        QCOMPARE(t.Counts.Deleted, 0);
    const auto adds = std::count_if(lista.Rows.begin(), lista.Rows.end(),
                                    [](const TMergeRow &r) { return r.Action == TMergeAction::Add; });
    // Ties the comparison to the merge's own rows: whatever the merge did not add must not show up
    // as an added channel.
    QCOMPARE(d.Table(TTableKind::Channels).Counts.Added, int(adds));
}

// One channel moved a long way shifts thousands of others by one place. Only the channel that was
// moved may be reported, so two moves give two rows.
void TestCompareLists::oneMoveIsOneMove()
{
    TQIRAData a, b;
    fixture::FillFullList(a);
    b.Assign(a);
    b.Channels.Move(5, 2400);
    b.Channels.Move(2499, 0);
    const TListDiff d = CompareLists(a, b);
    const TTableDiff &t = d.Table(TTableKind::Channels);
    QCOMPARE(t.Counts.Moved, 2);
    QCOMPARE(t.Rows.size(), size_t(2));
    QCOMPARE(t.Rows[0].PosA, 2499);
    QCOMPARE(t.Rows[0].PosB, 0);
    QCOMPARE(t.Rows[1].PosA, 5);
    // The first move put the channel at 2400; bringing the last channel to the front then pushed
    // it on to 2401. The rows follow the order of b, which is why the second move comes first.
    QCOMPARE(t.Rows[1].PosB, 2401);
}

void TestCompareLists::favoritesOnly()
{
    TQIRAData a, b;
    fixture::FillSmallList(a, 2, 4);
    a.Channels.Get(0)->Favorites.Set(1, true);
    a.Channels.Get(3)->Favorites.Set(1, true);
    a.Channels.Get(5)->Favorites.Set(1, true);
    b.Assign(a);
    b.Channels.Get(3)->Favorites.Set(1, false);
    b.Channels.Get(6)->Favorites.Set(3, true);
    const TListDiff d = CompareLists(a, b);
    QCOMPARE(summaries(d), (QStringList{u"favourites 1: 0 added, 1 deleted, 0 changed, 0 moved"_s,
                                        u"favourites 3: 1 added, 0 deleted, 0 changed, 0 moved"_s}));
    // The second argument picks a favourite list by its number, counted from 1. Without it, Table
    // gives the table of the records themselves.
    const TTableDiff &f1 = d.Table(TTableKind::Channels, 1);
    QCOMPARE(f1.CountA, 3);
    QCOMPARE(f1.CountB, 2);
    // PosA counts within the favourite list and RecA among all channels. List 1 holds channels 0,
    // 3 and 5, so channel 3 is at position 1. RecB is still 3, because the channel has only left
    // the list and not the receiver's channels.
    QCOMPARE(f1.Rows[0].PosA, 1);
    QCOMPARE(f1.Rows[0].RecA, 3);
    QCOMPARE(f1.Rows[0].RecB, 3);
    QCOMPARE(d.Table(TTableKind::Channels, 3).Rows[0].RecB, 6);
}

void TestCompareLists::randomOrderOnlyMoves()
{
    TQIRAData a, b;
    fixture::FillFullList(a);
    b.Assign(a);
    // The fixed seed gives the same order on every run, so a failure can be repeated.
    QRandomGenerator rng(7);
    fixture::ShuffleAll(b, rng);
    const TListDiff d = CompareLists(a, b);
    for (const TTableDiff &t : d.Tables) {
        QCOMPARE(t.Counts.Added, 0);
        QCOMPARE(t.Counts.Deleted, 0);
        QCOMPARE(t.Counts.Changed, 0);
        // Every reported row is a moved one, in the favourite lists too: records pair by content
        // wherever they end up.
        QCOMPARE(t.Counts.Moved, t.Counts.Rows);
    }
    // A random order keeps few records in their relative order.
    QVERIFY(d.Table(TTableKind::Channels).Counts.Moved > 2000);
    // Every channel pairs with itself: the favourite lists move as well and
    // lose nothing.
    QVERIFY(d.Table(TTableKind::Channels, 4).Counts.Moved > 0);

    // Back in order: equal.
    TQIRAData c;
    // Of 2500 records in random order, about 2·√2500 = 100 can be left standing while the rest are
    // moved around them. Even the smallest number of moves is then near 2400, well above the 2000
    // asked for above.
    c.Assign(a);
    QVERIFY(CompareLists(b, b).Equal());
    QVERIFY(CompareLists(a, c).Equal());
}

// List 8 is lost in both forms. The plain text file keeps only list 1, while the extended one also
// keeps lists 2 to 7.
void TestCompareLists::textAgainstImage_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QList<int>>("listsLost");
    QTest::newRow("plain") << false << QList<int>{2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("extended") << true << QList<int>{8};
}

// A full list read from an image and from a text file of the same contents:
// only what the text file cannot hold differs, every difference marked so.
void TestCompareLists::textAgainstImage()
{
    QFETCH(bool, extended);
    QFETCH(QList<int>, listsLost);
    QTemporaryDir dir;
    TQIRAData full;
    fixture::FillFullList(full);
    // The full list goes through an image first, and the text file is written from what came back.
    // Anything the image itself changes is thus on both sides and cannot show up as a difference.
    std::unique_ptr<TQIRAData> image(reload(full, TListFileKind::Image, false, dir.path()));
    QVERIFY(image);
    std::unique_ptr<TQIRAData> text(reload(*image, TListFileKind::Text, extended, dir.path()));
    QVERIFY(text);

    const TListDiff d = CompareLists(*image, *text, {TListSource::Image, TListSource::Text, {}});
    QVERIFY(!d.Equal());
    // Equal is false while EqualButLosses is true: there are differences, and the file format
    // accounts for all of them. The sources passed to CompareLists are what allow a difference to
    // be marked as a loss.
    QVERIFY(d.EqualButLosses());
    QList<int> lost;
    for (const TTableDiff &t : d.Tables) {
        QCOMPARE(t.Counts.Losses, t.Counts.Rows);
        if (t.FavoriteList && t.Counts.Rows) {
            lost << t.FavoriteList;
            // The channels missing from the list account for the whole drop in its count, so none
            // was added in exchange.
            QCOMPARE(t.Counts.Deleted, t.CountA - t.CountB);
        }
    }
    QCOMPARE(lost, listsLost);
    // The transponders come back grouped by satellite.
    QVERIFY(d.Table(TTableKind::Transponders).Counts.Moved > 0);
    QCOMPARE(d.Table(TTableKind::Channels).Counts.Rows, 0);

    // The same two lists as memory lists: the differences are edits.
    const TListDiff edits = CompareLists(*image, *text);
    QVERIFY(!edits.EqualButLosses());
    // The regrouped transponders are still there as moves, but with no sources given nothing
    // counts as a loss.
    QCOMPARE(edits.Table(TTableKind::Transponders).Counts.Losses, 0);
}

// A working list holds what no file keeps: "normal" transponder switches, an
// antenna of another satellite than its number, a channel whose transponder
// belongs to another satellite, a transponder without a satellite.
void TestCompareLists::textLossesOfAMemoryList()
{
    QTemporaryDir dir;
    TQIRAData a;
    fixture::FillSmallList(a, 3, 4);
    fileSafe(a);
    a.Transponders.Get(0)->Volt1418 = "n";
    a.Transponders.Get(0)->Tone22K = "n";
    // Antennas 0 and 2 exchange satellites; these are the two changed antennas expected below.
    a.Antenas.Get(0)->Satelite = a.Satelites.Get(2);
    a.Antenas.Get(2)->Satelite = a.Satelites.Get(0);
    a.Channels.Get(5)->Transponder = a.Transponders.Get(0); // a channel of satellite 1 on one of satellite 0
    fixture::AddTp(a, a.Satelites.Placeholder(), 11111);
    // Runs again to cover the transponder just added. It also overwrites the "n" values of
    // transponder 0, so the next two lines have to set them again.
    fileSafe(a);
    a.Transponders.Get(0)->Volt1418 = "n";
    a.Transponders.Get(0)->Tone22K = "n";
    std::unique_ptr<TQIRAData> text(reload(a, TListFileKind::Text, true, dir.path()));
    QVERIFY(text);

    const TListDiff d = CompareLists(a, *text, {TListSource::Memory, TListSource::Text, {}});
    QVERIFY(d.EqualButLosses());
    const TTableDiff &tp = d.Table(TTableKind::Transponders);
    // The deleted one is the transponder without a satellite, the changed one is transponder 0
    // with its two "n" switches.
    QCOMPARE(tp.Counts.Deleted, 1);
    QCOMPARE(tp.Counts.Changed, 1);
    QCOMPARE(d.Table(TTableKind::Antenas).Counts.Changed, 2);
    QCOMPARE(d.Table(TTableKind::Channels).Counts.Changed, 1);
    for (const TRowDiff &r : tp.Rows)
        if (r.Changed())
            QCOMPARE(fieldsOf(r), (QList<TDiffField>{TDiffField::TpVolt1418, TDiffField::TpTone22K}));
    // A real edit among them is no loss.
    text->Channels.Get(0)->Lock = true;
    const TListDiff edited = CompareLists(a, *text, {TListSource::Memory, TListSource::Text, {}});
    QVERIFY(!edited.EqualButLosses());
    // Still one loss, from channel 5 on the other satellite's transponder. The new lock is not
    // counted with it, and that one edit is enough to make EqualButLosses false.
    QCOMPARE(edited.Table(TTableKind::Channels).Counts.Losses, 1);
}

void TestCompareLists::summaryTexts()
{
    TTableDiff t;
    t.Table = TTableKind::Channels;
    QCOMPARE(DiffSummaryLine(t, false), QStringLiteral("Canales: sin cambios"));
    // In order: added, deleted, changed, moved, losses, rows. The first four add up to 265 for 260
    // rows, which is possible because one row can be both changed and moved.
    t.Counts = {12, 3, 40, 210, 0, 260};
    QCOMPARE(DiffSummaryLine(t, false), QStringLiteral("Canales: 12 nuevos, 3 borrados, 40 cambiados, 210 movidos"));
    t.Counts.Losses = 5;
    t.FavoriteList = 2;
    QCOMPARE(DiffSummaryLine(t, true), QStringLiteral("favourites 2: 12 added, 3 deleted, 40 changed, 210 moved "
                                                      "(5 by the file format)"));
    QCOMPARE(DiffSummaryLine(t, false),
             QStringLiteral("Favoritos 2: 12 nuevos, 3 borrados, 40 cambiados, 210 movidos (5 por el formato del fichero)"));
}

// Runs without a GUI application: these cases work on lists and files and open no window.
QTEST_GUILESS_MAIN(TestCompareLists)
#include "tst_comparelists.moc"
