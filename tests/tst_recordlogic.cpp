// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbFixture.h"
#include "database/QIRAData.h"
#include "support/Ansi.h"
#include "support/Lang.h"
#include "logic/RecordLogic.h"
#include "logic/RecordText.h"

#include <QtTest>

// Databases for the slot rules: `count` records of the kind under test, every
// one used by a channel except those in `unused`; `tpOnly` satellites are used
// by a transponder only. The other tables hold one record on satellite 0.
static void buildFixture(TQIRAData &db, const QString &kind, int count, const QList<int> &unused,
                         const QList<int> &tpOnly)
{
    // The kind under test gets `count` records and each other table gets one: ("sat", 127) builds
    // 127 satellites, one antenna and one transponder.
    const auto n = [&](const char *k) { return kind == QLatin1String(k) ? count : 1; };
    for (int i = 0; i < n("sat"); ++i)
        fixture::Add(db.Satelites,
                     {.Angle = quint16(i), .EastWest = 'e', .Name = QByteArray("Sat " + QByteArray::number(i))});
    // Records refer to a satellite by pointer, so the satellites have to be added before the
    // antennas and transponders that point at them.
    for (int i = 0; i < n("ant"); ++i)
        db.Antenas.Add()->Satelite = db.Satelites.Get(0);
    // The frequency encodes the index, so a test can tell which record it was handed: record 2 has
    // 10002. Even 2048 records end at 12047, well inside quint16.
    for (int i = 0; i < n("tp"); ++i)
        fixture::Add(db.Transponders, {.Satelite = db.Satelites.Get(0), .Frequency = quint16(10000 + i)});
    // These come after the ordinary transponders, so with a single entry in `tpOnly` its
    // transponder is the last in the table. reusedSateliteTakesItsTransponders finds it there with
    // Last().
    for (int i : tpOnly)
        db.Transponders.Add()->Satelite = db.Satelites.Get(i);
    // Takes indexes and stores the records' addresses; a record counts as used once a channel
    // holds its address.
    const auto addChannel = [&](int sat, int ant, int tp) {
        fixture::Add(
            db.Channels,
            {.Satelite = db.Satelites.Get(sat), .Transponder = db.Transponders.Get(tp), .Antena = db.Antenas.Get(ant)});
    };
    // For channels `count` is the number of channels itself, all on record 0 of each table.
    // Nothing refers to a channel, so `unused` and `tpOnly` play no part here.
    if (kind == QLatin1String("ch")) {
        for (int i = 0; i < count; ++i)
            addChannel(0, 0, 0);
        return;
    }
    // One channel for each used record. Skipping an index in `unused` or `tpOnly` is what leaves
    // that record without a channel; a `tpOnly` satellite still has the transponder added above.
    for (int i = 0; i < count; ++i) {
        if (unused.contains(i) || tpOnly.contains(i))
            continue;
        // Only the index of the kind under test varies; the other two stay at 0. For "ant" and i =
        // 5 the channel gets satellite 0, antenna 5 and transponder 0.
        addChannel(kind == QLatin1String("sat") ? i : 0, kind == QLatin1String("ant") ? i : 0,
                   kind == QLatin1String("tp") ? i : 0);
    }
}

// The tests share no state: each one that needs a database builds its own TQIRAData, so they can
// be run singly. A slot ending in _data supplies the rows for the test of the same name.
class TstRecordLogic : public QObject {
    Q_OBJECT
private slots:
    void freeSlots_data();
    void freeSlots();
    void createFromDefaults();
    void newRecordDefaults_data();
    void newRecordDefaults();
    void copyAsNewAndReuse();
    void reusedSateliteTakesItsTransponders();
    void editWritesInPlace();
    void badIndexes();
    void presetAndMissingSatelite();
    void channelAccept();
    void angle_data();
    void angle();
    void angleField();
    void positionArrows();
    void choices();
    void fecStoredByValue();
    void field16KeepsStored();
    void names_data();
    void names();
    void listItems();
};

// Each row pairs a table's fill with the slot expected from it. An index of -1 with found true
// means "append a new record"; with found false the index is not compared at all.
void TstRecordLogic::freeSlots_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("unused");
    QTest::addColumn<QList<int>>("tpOnly");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("index");
    using L = QList<int>;
    // 126 against 127 in the next row pins the limit: the 127th satellite may still be appended, a
    // 128th may not.
    QTest::newRow("sat append below limit") << u"sat"_qs << 126 << L{} << L{} << true << -1;
    QTest::newRow("sat full, all used") << u"sat"_qs << 127 << L{} << L{} << false << -1;
    // Satellite 2 comes first in the table, but a transponder still points at it, so the wholly
    // unreferenced satellite 6 is preferred.
    QTest::newRow("sat free one before tp-only one") << u"sat"_qs << 127 << L{6} << L{2} << true << 6;
    // With no wholly free satellite left, one held by a transponder alone is taken rather than
    // refusing.
    QTest::newRow("sat only tp-only one") << u"sat"_qs << 127 << L{} << L{2} << true << 2;
    // The list is given as 9, 4 on purpose: the answer has to follow the table's order, not the
    // order in which the fixture was told.
    QTest::newRow("sat first free in table order") << u"sat"_qs << 127 << L{9, 4} << L{} << true << 4;
    // A table already past the limit, 130 records against 127, must be treated as full. A test for
    // equality with the limit would go on appending here.
    QTest::newRow("sat above limit reuses") << u"sat"_qs << 130 << L{120} << L{} << true << 120;
    QTest::newRow("ant append below limit") << u"ant"_qs << 126 << L{} << L{} << true << -1;
    QTest::newRow("ant full, all used") << u"ant"_qs << 127 << L{} << L{} << false << -1;
    QTest::newRow("ant first unused") << u"ant"_qs << 127 << L{8, 4} << L{} << true << 4;
    // Transponders have a limit of their own: 2047 records leave room for one more, 2048 do not.
    QTest::newRow("tp append below limit") << u"tp"_qs << 2047 << L{} << L{} << true << -1;
    QTest::newRow("tp full, all used") << u"tp"_qs << 2048 << L{} << L{} << false << -1;
    QTest::newRow("tp first unused") << u"tp"_qs << 2048 << L{2000, 100} << L{} << true << 100;
    // Channels are appended up to 2500 and then refused; unlike the other kinds there is no row in
    // which an old one is reused.
    QTest::newRow("ch append at 2499") << u"ch"_qs << 2499 << L{} << L{} << true << -1;
    QTest::newRow("ch full at 2500") << u"ch"_qs << 2500 << L{} << L{} << false << -1;
}

// Checks each row twice on the same database: first through the slot function, then through the
// editor's begin, which must reach the same answer. Beginning adds no record, so the second check
// sees the same fill as the first.
void TstRecordLogic::freeSlots()
{
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(QList<int>, unused);
    QFETCH(QList<int>, tpOnly);
    QFETCH(bool, found);
    QFETCH(int, index);
    TQIRAData db;
    buildFixture(db, kind, count, unused, tpOnly);
    TSlot slot;
    if (kind == u"sat")
        slot = SateliteSlot(db);
    else if (kind == u"ant")
        slot = AntenaSlot(db);
    else if (kind == u"tp")
        slot = TransponderSlot(db);
    else
        slot = ChannelSlot(db);
    // The index has a meaning only when a slot was found, hence the condition on the second
    // comparison.
    QCOMPARE(slot.Found, found);
    if (found)
        QCOMPARE(slot.Index, index);

    // The editors' start follows the same slot, or refuses.
    bool began = false;
    int recIndex = -2;
    if (kind == u"sat") {
        TEditState<TSateliteRec> st;
        // The first -1 asks for a new record and the second says there is no source to copy.
        // Antennas and transponders take one more argument, the index of a preset satellite, where
        // -1 again means none.
        began = BeginSatelite(db, -1, -1, st) == TBegin::Ok;
        recIndex = st.RecIndex;
    } else if (kind == u"ant") {
        TEditState<TAntenaRec> st;
        began = BeginAntena(db, -1, -1, -1, st) == TBegin::Ok;
        recIndex = st.RecIndex;
    } else if (kind == u"tp") {
        TEditState<TTransponderRec> st;
        began = BeginTransponder(db, -1, -1, -1, st) == TBegin::Ok;
        recIndex = st.RecIndex;
    } else {
        TEditState<TChannelRec> st;
        began = BeginChannel(db, -1, -1, st) == TBegin::Ok;
        recIndex = st.RecIndex;
    }
    // A begin that is refused must match a slot that was not found; one that succeeds must carry
    // the slot's index, -1 for an append or the index of the reused record.
    QCOMPARE(began, found);
    if (found)
        QCOMPARE(recIndex, index);
}

// Starts a new record of each kind without a source and checks the values it opens with. The
// satellite alone is carried through to accept; the others stop at the working copy, so their
// tables are not touched.
void TstRecordLogic::createFromDefaults()
{
    TQIRAData db;
    buildFixture(db, u"sat"_qs, 2, {}, {});
    TEditState<TSateliteRec> s;
    QCOMPARE(BeginSatelite(db, -1, -1, s), TBegin::Ok);
    // The index stays -1 until the record is really appended. Accept then sets it: with two
    // satellites in the fixture the new one gets index 2 and the count becomes 3.
    QCOMPARE(s.RecIndex, -1);
    // The default name is a translated text cut to 17 characters for a satellite and to 16 for a
    // channel, so the expectation cuts it the same way instead of naming a language's wording.
    QCOMPARE(AnsiToString(s.Work.Name), LangText(2820).left(17));
    QCOMPARE(s.Work.LnbLow, quint16(5150));
    QCOMPARE(s.Work.LnbHigh, quint16(10750));
    QCOMPARE(s.Work.EastWest, 'e');
    QVERIFY(AcceptSatelite(db, s));
    QCOMPARE(s.RecIndex, 2);
    QCOMPARE(db.Satelites.Count(), 3);

    TEditState<TAntenaRec> a;
    QCOMPARE(BeginAntena(db, -1, -1, -1, a), TBegin::Ok);
    // No preset was given, so the satellite is left null although the table has some; choosing the
    // first one silently would be wrong.
    QCOMPARE(a.Work.Satelite, nullptr);
    QCOMPARE(a.Work.AntennaType, 'a');
    QCOMPARE(a.Work.Diseqc, 'n');
    QVERIFY(a.Work.Volt012 == "n" && a.Work.Tone22K == "n" && a.Work.Volt1418 == "n");

    TEditState<TTransponderRec> t;
    QCOMPARE(BeginTransponder(db, -1, -1, -1, t), TBegin::Ok);
    QVERIFY(t.Work.Fec == "auto");
    QCOMPARE(t.Work.Polar, 'v');

    TEditState<TChannelRec> c;
    QCOMPARE(BeginChannel(db, -1, -1, c), TBegin::Ok);
    QCOMPARE(AnsiToString(c.Work.Name), LangText(3231).left(16));
    // A new channel starts with none of its three references set, and they have to be chosen
    // before it is accepted.
    QVERIFY(!c.Work.Satelite && !c.Work.Antena && !c.Work.Transponder);
}

void TstRecordLogic::newRecordDefaults_data()
{
    // The one difference between the two makers of a new record: the switch
    // fields (0/12 V, 22 kHz, 14/18 V).
    QTest::addColumn<bool>("antenna");
    // Selects which maker supplies the record in newRecordDefaults: the editor's begin or the
    // find-or-create call of the importers.
    QTest::addColumn<TNewRecord>("maker");
    QTest::addColumn<QByteArray>("volt012");
    QTest::addColumn<QByteArray>("tone22k");
    QTest::addColumn<QByteArray>("volt1418");
    QTest::newRow("antenna, editor") << true << TNewRecord::Editor << QByteArray("n") << QByteArray("n")
                                     << QByteArray("n");
    QTest::newRow("antenna, import") << true << TNewRecord::Import << QByteArray("0") << QByteArray("0")
                                     << QByteArray("14");
    QTest::newRow("transponder, editor") << false << TNewRecord::Editor << QByteArray("n") << QByteArray("n")
                                         << QByteArray("n");
    QTest::newRow("transponder, import") << false << TNewRecord::Import << QByteArray("0") << QByteArray("0")
                                         << QByteArray("14");
}

void TstRecordLogic::newRecordDefaults()
{
    QFETCH(bool, antenna);
    QFETCH(TNewRecord, maker);
    QFETCH(QByteArray, volt012);
    QFETCH(QByteArray, tone22k);
    QFETCH(QByteArray, volt1418);
    // The editor's new record comes from its begin, the importers' from
    // find-or-create; everything but the switches is the same for both.
    TQIRAData db;
    // The database is empty, so the final true is what makes this call create the satellite
    // instead of finding none.
    TSateliteRec *sat = db.FindSatelite(192, 'e', "Astra", true);
    QVERIFY(sat);
    const bool editor = maker == TNewRecord::Editor;
    if (antenna) {
        TEditState<TAntenaRec> st;
        // Begin runs in the import rows too, but there its working copy goes unused. It adds
        // nothing to the table, so the find-or-create below still has to make a new record.
        QCOMPARE(BeginAntena(db, -1, -1, -1, st), TBegin::Ok);
        // In the editor rows this points into `st`, which therefore has to live as long as `a` is
        // read.
        const TAntenaRec *a = editor ? &st.Work : db.FindAntena(sat, true);
        QVERIFY(a);
        // The one expectation besides the switches that depends on the maker: the importer names
        // the satellite, while the editor was given no preset.
        QCOMPARE(a->Satelite, editor ? nullptr : sat);
        QCOMPARE(a->LnbLow, quint16(5150));
        QCOMPARE(a->LnbHigh, quint16(10750));
        QCOMPARE(a->Universal, quint8(0));
        QCOMPARE(a->Diseqc, 'n');
        QCOMPARE(a->AntennaType, 'a');
        QCOMPARE(a->Volt012.toByteArray(), volt012);
        QCOMPARE(a->Tone22K.toByteArray(), tone22k);
        QCOMPARE(a->Volt1418.toByteArray(), volt1418);
    } else {
        TEditState<TTransponderRec> st;
        QCOMPARE(BeginTransponder(db, -1, -1, -1, st), TBegin::Ok);
        // Frequency, symbol rate and polarisation go in as the search key. Only the polarisation
        // is compared below, and 'v' is also the editor's default, so one expectation serves both
        // rows.
        const TTransponderRec *t = editor ? &st.Work : db.FindTransponder(sat, 12663, true, 22000, 'v');
        QVERIFY(t);
        QCOMPARE(t->Polar, 'v');
        QCOMPARE(t->Fec.toByteArray(), QByteArray("auto"));
        QCOMPARE(t->Volt012.toByteArray(), volt012);
        QCOMPARE(t->Tone22K.toByteArray(), tone22k);
        QCOMPARE(t->Volt1418.toByteArray(), volt1418);
    }
}

void TstRecordLogic::copyAsNewAndReuse()
{
    // Below the limit a copy is appended and the source stays as it was.
    TQIRAData db;
    buildFixture(db, u"ant"_qs, 3, {}, {});
    // This pointer is read again after the append, so the test also relies on records keeping
    // their address when the table grows.
    TAntenaRec *src = db.Antenas.Get(1);
    src->LnbLow = 9750;
    src->Diseqc = 'c';
    TEditState<TAntenaRec> a;
    QCOMPARE(BeginAntena(db, -1, 1, -1, a), TBegin::Ok);
    QCOMPARE(a.Work.LnbLow, quint16(9750));
    // Changed in the working copy only. After accept the new record has 9000 together with the
    // copied 'c', and the source still has 9750, which shows that the copy shares nothing with it.
    a.Work.LnbLow = 9000;
    QVERIFY(AcceptAntena(db, a));
    QCOMPARE(a.RecIndex, 3);
    QCOMPARE(db.Antenas.Get(3)->Diseqc, 'c');
    QCOMPARE(db.Antenas.Get(3)->LnbLow, quint16(9000));
    QCOMPARE(src->LnbLow, quint16(9750));

    // At the limit the source is ignored: the reused record shows its own
    // values and keeps its identity.
    TQIRAData full;
    // 127 antennas are the limit and number 50 is the only one without a channel, so it is the
    // slot to be reused.
    buildFixture(full, u"ant"_qs, 127, {50}, {});
    TAntenaRec *reused = full.Antenas.Get(50);
    // Distinct values in the reused record and in the source, 1234 and 9750, make it visible below
    // which of the two the editor was filled from.
    reused->LnbLow = 1234;
    full.Antenas.Get(1)->LnbLow = 9750;
    TEditState<TAntenaRec> b;
    QCOMPARE(BeginAntena(full, -1, 1, -1, b), TBegin::Ok);
    QCOMPARE(b.RecIndex, 50);
    QCOMPARE(b.Work.LnbLow, quint16(1234));
    b.Work.LnbLow = 4321;
    QVERIFY(AcceptAntena(full, b));
    QCOMPARE(full.Antenas.Count(), 127);
    // The same address, not merely the same index: whatever points at the record stays valid,
    // because accept writes into it instead of replacing it.
    QCOMPARE(full.Antenas.Get(50), reused);
    QCOMPARE(reused->LnbLow, quint16(4321));
}

void TstRecordLogic::reusedSateliteTakesItsTransponders()
{
    TQIRAData db;
    // Satellite 2 is the only one without a channel, and a transponder refers to it, so this is
    // the second-choice slot.
    buildFixture(db, u"sat"_qs, 127, {}, {2});
    TSateliteRec *third = db.Satelites.Get(2);
    TEditState<TSateliteRec> s;
    QCOMPARE(BeginSatelite(db, -1, -1, s), TBegin::Ok);
    QCOMPARE(s.RecIndex, 2);
    QVERIFY(s.Work.Name == "Sat 2"); // shown with the old values
    s.Work.Name = "Hispasat";
    s.Work.Angle = 300;
    s.Work.EastWest = 'w';
    QVERIFY(AcceptSatelite(db, s));
    QCOMPARE(db.Satelites.Get(2), third);
    QVERIFY(third->Name == "Hispasat");
    // The transponder was never touched. It points at the record, and the record's contents
    // changed, so it now belongs to the satellite under its new name.
    QCOMPARE(db.Transponders.Last()->Satelite, third);
}

void TstRecordLogic::editWritesInPlace()
{
    TQIRAData db;
    buildFixture(db, u"tp"_qs, 4, {}, {});
    TTransponderRec *tp = db.Transponders.Get(2);
    TEditState<TTransponderRec> t;
    QCOMPARE(BeginTransponder(db, 2, -1, 0, t), TBegin::Ok); // a preset does not move an edited record
    QCOMPARE(t.RecIndex, 2);
    // 10000 + 2, the fixture's frequency for index 2: the working copy was filled from the record
    // being edited.
    QCOMPARE(t.Work.Frequency, quint16(10002));
    t.Work.Frequency = 12663;
    QCOMPARE(tp->Frequency, quint16(10002)); // nothing written before accept
    QVERIFY(AcceptTransponder(db, t));
    QCOMPARE(db.Transponders.Count(), 4);
    QCOMPARE(tp->Frequency, quint16(12663));
}

void TstRecordLogic::badIndexes()
{
    TQIRAData db;
    buildFixture(db, u"sat"_qs, 2, {}, {});
    TEditState<TSateliteRec> s;
    // Two satellites make 0 and 1 the valid indexes, so 2 is the first one past the end. Among
    // negative numbers just -1 stands for a new record; -5 is refused.
    QCOMPARE(BeginSatelite(db, 2, -1, s), TBegin::BadIndex);
    QCOMPARE(BeginSatelite(db, -5, -1, s), TBegin::BadIndex);
    TEditState<TChannelRec> c;
    QCOMPARE(BeginChannel(db, 7, -1, c), TBegin::BadIndex);
    // A source outside the table gives the defaults, not the placeholder.
    QCOMPARE(BeginSatelite(db, -1, 99, s), TBegin::Ok);
    // The state is the one the refused begins were given, so this also shows that it can be used
    // again afterwards.
    QCOMPARE(AnsiToString(s.Work.Name), LangText(2820).left(17));
}

void TstRecordLogic::presetAndMissingSatelite()
{
    TQIRAData db;
    buildFixture(db, u"sat"_qs, 3, {}, {});
    TEditState<TTransponderRec> t;
    QCOMPARE(BeginTransponder(db, -1, -1, 2, t), TBegin::Ok);
    QCOMPARE(t.Work.Satelite, db.Satelites.Get(2));
    // The fixture has satellites 0 to 2. A preset outside them is not an error at begin: the field
    // stays null, even though the same state held satellite 2 a moment ago, and the refusal comes
    // at accept.
    QCOMPARE(BeginTransponder(db, -1, -1, 9, t), TBegin::Ok);
    QCOMPARE(t.Work.Satelite, nullptr);
    const int before = db.Transponders.Count();
    QVERIFY(!AcceptTransponder(db, t));
    // The placeholder is not null, so a mere null test in accept would let it through; the
    // satellite has to be a member of the table.
    t.Work.Satelite = db.Satelites.Placeholder(); // not an element of the table
    QVERIFY(!AcceptTransponder(db, t));
    QCOMPARE(db.Transponders.Count(), before);

    TEditState<TAntenaRec> a;
    QCOMPARE(BeginAntena(db, -1, -1, 1, a), TBegin::Ok);
    QCOMPARE(a.Work.Satelite, db.Satelites.Get(1));
    QVERIFY(AcceptAntena(db, a));
    // The fixture put its own antenna on satellite 0, so finding satellite 1 in the last record
    // proves that the preset reached the stored one.
    QCOMPARE(db.Antenas.Last()->Satelite, db.Satelites.Get(1));
}

void TstRecordLogic::channelAccept()
{
    TQIRAData db;
    buildFixture(db, u"ch"_qs, 2, {}, {});
    TEditState<TChannelRec> c;
    QCOMPARE(BeginChannel(db, -1, 0, c), TBegin::Ok); // copy as new
    QCOMPARE(c.Work.Transponder, db.Transponders.Get(0));
    // One missing reference is enough to refuse the channel. The refusal adds nothing and leaves
    // the state usable: once the antenna is put back, the same state is accepted.
    c.Work.Antena = nullptr;
    QVERIFY(!AcceptChannel(db, c));
    QCOMPARE(db.Channels.Count(), 2);
    c.Work.Antena = db.Antenas.Get(0);
    // The test sets just the list membership, never Favorite itself. Accept derives that flag:
    // true while a list is set, false again once the edit below clears number 6.
    c.Work.Favorites.Set(6, true);
    // The largest quint16, to catch a service number being narrowed or taken as signed on its way
    // to the table.
    c.Work.ServiceID = 65535;
    QVERIFY(AcceptChannel(db, c));
    QCOMPARE(c.RecIndex, 2);
    const TChannelRec *stored = db.Channels.Get(2);
    QVERIFY(stored->Favorites[6]);
    QVERIFY(stored->Favorite);
    QCOMPARE(stored->ServiceID, quint16(65535));

    TEditState<TChannelRec> e;
    QCOMPARE(BeginChannel(db, 2, -1, e), TBegin::Ok);
    e.Work.Favorites.Set(6, false);
    QVERIFY(AcceptChannel(db, e));
    QVERIFY(!db.Channels.Get(2)->Favorite);
    QCOMPARE(db.Channels.Count(), 3);
}

// Angles are stored in tenths of a degree, so "19.2" becomes 192. In the refused rows the last
// column is a filler that is not compared.
void TstRecordLogic::angle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("tenths");
    QTest::newRow("19.2") << u"19.2"_qs << true << 192;
    QTest::newRow("leading blank") << u" 5.0"_qs << true << 50;
    QTest::newRow("whole degrees") << u"13"_qs << true << 130;
    QTest::newRow("trailing point") << u"13."_qs << true << 130;
    QTest::newRow("tenth only") << u".5"_qs << true << 5;
    QTest::newRow("zero") << u"0.0"_qs << true << 0;
    QTest::newRow("100 degrees") << u"100.0"_qs << true << 1000;
    QTest::newRow("maximum") << u"180.0"_qs << true << 1800;
    // One tenth past the end, 1801 against a maximum of 1800.
    QTest::newRow("above maximum") << u"180.1"_qs << false << 0;
    QTest::newRow("four digits") << u"1000"_qs << false << 0;
    QTest::newRow("two decimals") << u"19.25"_qs << false << 0;
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("point only") << u"."_qs << false << 0;
    QTest::newRow("letters") << u"1a.0"_qs << false << 0;
    QTest::newRow("negative") << u"-5"_qs << false << 0;
}

void TstRecordLogic::angle()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, tenths);
    // No row expects 7, so a parser that reported success without setting the value would be
    // caught.
    quint16 a = 7;
    QCOMPARE(ParseAngle(text, a), ok);
    if (ok) {
        QCOMPARE(int(a), tenths);
        // The way back is compared as a number, not as text, because several spellings share a
        // value: "13" and "13." both come back as 13 degrees with a decimal.
        QCOMPARE(AngleText(a).toDouble(), tenths / 10.0);
    }
}

void TstRecordLogic::angleField()
{
    QCOMPARE(AngleText(192), u"19.2"_qs);
    QCOMPARE(AngleText(5), u"0.5"_qs);
    QCOMPARE(AngleText(1800), u"180.0"_qs);
    QCOMPARE(AngleText(32767), u"3276.7"_qs);
    // This check is more lenient than ParseAngle: an empty field passes here although the parser
    // refuses it. A number past the maximum, such as 181, is refused by both.
    QVERIFY(AngleTextAcceptable(QString()));
    QVERIFY(AngleTextAcceptable(u"18"_qs));
    QVERIFY(!AngleTextAcceptable(u"181"_qs));
    // Untouched keeps what is stored, even beyond the field's range.
    QCOMPARE(AngleFromField(u"3276.7"_qs, false, 32767), quint16(32767));
    QCOMPARE(AngleFromField(u"19.2"_qs, false, 192), quint16(192));
    // The second argument tells whether the field was changed. When it was, the text decides and
    // the stored 192 is dropped; an emptied field then gives 0 rather than the old value.
    QCOMPARE(AngleFromField(u"28.2"_qs, true, 192), quint16(282));
    QCOMPARE(AngleFromField(QString(), true, 192), quint16(0));
}

void TstRecordLogic::positionArrows()
{
    // The range is -90 to 90, and a step at either end stays where it is.
    QCOMPARE(PositionUp(89), 90);
    QCOMPARE(PositionUp(90), 90);
    QCOMPARE(PositionDown(-89), -90);
    QCOMPARE(PositionDown(-90), -90);
    QCOMPARE(PositionUp(120), 120); // out of range: only back towards it
    // A value outside moves by one step, 120 to 119, and is not pulled to 90 at once. The step
    // that would lead further out, as in the line before, changes nothing.
    QCOMPARE(PositionDown(120), 119);
    QCOMPARE(PositionUp(-120), -119);
}

void TstRecordLogic::choices()
{
    QCOMPARE(EastWestItem('e'), 0);
    QCOMPARE(EastWestItem('w'), 1);
    QCOMPARE(EastWestOfItem(1), 'w');
    QCOMPARE(AntennaTypeItem('d'), 1);
    QCOMPARE(AntennaTypeItem('a'), 2);
    // A letter without an item of its own falls back to item 0.
    QCOMPARE(AntennaTypeItem('x'), 0);
    QCOMPARE(AntennaTypeOfItem(2), 'a');
    QCOMPARE(DiseqcItem('b'), 2);
    // A capital letter is found as well and gives the fourth item, after a, b and c.
    QCOMPARE(DiseqcItem('D'), 4);
    QCOMPARE(DiseqcItem('n'), 0);
    QCOMPARE(DiseqcOfItem(3), 'c');
    QCOMPARE(SwitchItem(TSwitch::Volt012, "12"), 2);
    // The value is looked up among those of the given switch: "22" is item 2 for the 22 kHz tone
    // but unknown to 0/12 V, which yields 0.
    QCOMPARE(SwitchItem(TSwitch::Volt012, "22"), 0);
    QCOMPARE(SwitchItem(TSwitch::Tone22K, "22"), 2);
    QCOMPARE(SwitchItem(TSwitch::Volt1418, "14"), 1);
    QCOMPARE(SwitchItem(TSwitch::Volt1418, "n"), 0);
    QCOMPARE(SwitchOfItem(TSwitch::Volt1418, 2), QByteArray("18"));
    QCOMPARE(SwitchOfItem(TSwitch::Tone22K, 0), QByteArray("n"));
    // A value without an item survives while the list is left alone.
    QCOMPARE(SwitchFromItem(TSwitch::Volt012, 0, "x"), QByteArray("x"));
    QCOMPARE(SwitchFromItem(TSwitch::Volt012, 2, "x"), QByteArray("12"));
    QCOMPARE(SwitchFromItem(TSwitch::Volt012, 0, "12"), QByteArray("n"));
    QCOMPARE(PolarItem('h'), 1);
    QCOMPARE(PolarItem('v'), 0);
    QCOMPARE(PolarOfItem(0), 'v');
}

void TstRecordLogic::fecStoredByValue()
{
    QCOMPARE(FecItem("3/4"), 3);
    QCOMPARE(FecItem("7/8"), 5);
    // A rate that is not in the list shows as item 0, the automatic one.
    QCOMPARE(FecItem("9/10"), 0);
    QCOMPARE(FecItem("AUTO"), 0);
    QCOMPARE(FecOfItem(0), QByteArray("auto"));
    QCOMPARE(FecOfItem(3), QByteArray("3/4"));
    const QStringList items = FecItems();
    QCOMPARE(items.size(), 6);
    // What is shown and what is stored differ for item 0: the list has a translated text, while
    // FecOfItem gives the fixed "auto" whatever the language.
    QCOMPARE(items.at(0), LangText(2917));
    QCOMPARE(items.at(1), u"1/2"_qs);
}

void TstRecordLogic::field16KeepsStored()
{
    // The first argument is the field's number, the second the stored one. Any number that fits 16
    // bits wins, both ends included.
    QCOMPARE(Field16(65535, 1), quint16(65535));
    QCOMPARE(Field16(0, 1), quint16(0));
    // 65536 would wrap to 0 and -1 to 65535 if simply cast, so a number that does not fit leaves
    // the stored 64000 in place.
    QCOMPARE(Field16(65536, 64000), quint16(64000));
    QCOMPARE(Field16(-1, 64000), quint16(64000));
}

// The expected number counts the refused characters, so 0 means the name can be taken as it is.
void TstRecordLogic::names_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("refused");
    QTest::newRow("plain") << u"TVE 1"_qs << 0;
    // Neither character is ASCII, but Windows-1252 has a byte for both, the euro sign included.
    QTest::newRow("accents and euro") << u"Canal Sur \u00E9\u20AC"_qs << 0;
    // Both quotation marks count, hence 2: repeated characters are counted each time.
    QTest::newRow("quote") << u"Say \"hi\""_qs << 2;
    QTest::newRow("tab") << u"A\tB"_qs << 1;
    QTest::newRow("delete char") << u"A\u007F"_qs << 1;
    QTest::newRow("undefined 1252 byte") << u"A\u0081"_qs << 1;
    QTest::newRow("no 1252 byte") << u"\u4E2D\u6587"_qs << 2;
}

void TstRecordLogic::names()
{
    QFETCH(QString, text);
    QFETCH(int, refused);
    QCOMPARE(RefusedNameChars(text), refused);
}

void TstRecordLogic::listItems()
{
    TQIRAData db;
    TSateliteRec *a = fixture::Add(db.Satelites, {.Name = "Astra"});
    TSateliteRec *b = fixture::Add(db.Satelites, {.Name = "Norte 1"});
    // Antennas 0 and 1 go on Astra and antenna 2 on Norte 1, so the last antenna of Astra is not
    // the last of the table.
    for (int i = 0; i < 3; ++i)
        fixture::Add(db.Antenas, {.Satelite = i == 2 ? b : a, .Diseqc = i == 2 ? 'a' : 'n'});
    const QList<TListItem> ants = AntenaItems(db);
    QCOMPARE(ants.size(), 3);
    // The text counts from 1, so index 2 reads "3- ", and the stored 'a' is shown as a capital.
    QCOMPARE(ants.at(2).Text, u"3- "_qs + LangText(1104) + u":A (Norte 1)"_qs);
    QCOMPARE(ants.at(2).Record, static_cast<void *>(db.Antenas.Get(2)));
    QCOMPARE(LastAntenaOf(db, a), db.Antenas.Get(1));
    // No satellite gives no antenna, not the last one of the table.
    QCOMPARE(LastAntenaOf(db, nullptr), nullptr);

    fixture::Add(db.Transponders, {.Satelite = b, .Frequency = 12663, .Symbol = 22000, .Polar = 'v'});
    // An Astra transponder between the two of Norte 1 makes list positions and table indexes
    // differ: the second item in the filtered list is the third record. That is why an item
    // carries its record's address.
    db.Transponders.Add()->Satelite = a;
    TTransponderRec *t3 =
        fixture::Add(db.Transponders, {.Satelite = b, .Frequency = 11000, .Symbol = 27500, .Polar = 'h'});
    const QList<TListItem> tps = TransponderItems(db, b);
    QCOMPARE(tps.size(), 2);
    QCOMPARE(tps.at(0).Text, u"12663V (Symbol 22000)"_qs);
    QCOMPARE(tps.at(1).Record, static_cast<void *>(t3));
    QVERIFY(TransponderItems(db, nullptr).isEmpty());
    QCOMPARE(SateliteItems(db).at(1).Text, u"Norte 1"_qs);
}

// The class is defined in this .cpp, so the moc file has to be included below it; the macro
// supplies a main() with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TstRecordLogic)
#include "tst_recordlogic.moc"
