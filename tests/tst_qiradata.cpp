// SPDX-License-Identifier: GPL-3.0-or-later
// Records, tables, references, copy/compare, find-or-create and removal.

#include "DbFixture.h"
#include "database/QIRAData.h"

#include <QTest>

#include <functional>
#include <stdexcept>

namespace {

// Every reference is an element of its table or the table's placeholder; a
// reference to a freed record is caught here (and by ASan on the dereference).
bool referencesSound(const TQIRAData &db)
{
    // A null reference is unsound even where the placeholder would do: a record without a
    // satellite must point to the placeholder of its own database.
    const auto satOk = [&](const TSateliteRec *s) {
        return s && (db.Satelites.Contains(s) || s == db.Satelites.Placeholder());
    };
    for (const TTransponderRec *t : db.Transponders)
        if (!satOk(t->Satelite))
            return false;
    for (const TAntenaRec *a : db.Antenas)
        if (!satOk(a->Satelite))
            return false;
    for (const TChannelRec *c : db.Channels) {
        if (!satOk(c->Satelite))
            return false;
        if (!c->Transponder || !(db.Transponders.Contains(c->Transponder) || c->Transponder == db.Transponders.Placeholder()))
            return false;
        if (!c->Antena || !(db.Antenas.Contains(c->Antena) || c->Antena == db.Antenas.Placeholder()))
            return false;
    }
    // IndexOf has to give back the position a record was read from. A position left stale by a
    // move or a removal shows here, and so does a search by content, which would confuse two
    // satellites with the same values.
    for (int i = 0; i < db.Satelites.Count(); ++i)
        if (db.Satelites.IndexOf(db.Satelites.Get(i)) != i)
            return false;
    return true;
}

TSateliteRec *addSat(TQIRAData &db, quint16 angle, char ew, const char *name)
{
    // The fields not named keep the defaults of the record. The pointer returned is that of the
    // record inside the table, and the tests use it as the record's identity.
    return fixture::Add(db.Satelites, {.Angle = angle, .EastWest = ew, .Name = name});
}

TTransponderRec *addTp(TQIRAData &db, TSateliteRec *sat, quint16 freq)
{
    // The polarisation is fixed at 'v', so transponders made here differ by satellite and
    // frequency.
    return fixture::Add(db.Transponders, {.Satelite = sat, .Frequency = freq, .Polar = 'v'});
}

TAntenaRec *addAnt(TQIRAData &db, TSateliteRec *sat)
{
    return fixture::Add(db.Antenas, {.Satelite = sat});
}

TChannelRec *addCh(TQIRAData &db, TSateliteRec *sat, TTransponderRec *tp, TAntenaRec *ant, const char *name)
{
    // The three references must come from the same database as the channel, as elements or
    // placeholders, or referencesSound fails.
    return fixture::Add(db.Channels, {.Satelite = sat, .Transponder = tp, .Antena = ant, .Name = name});
}

// n satellites, each used by one channel (so none is spare).
void fillUsedSatelites(TQIRAData &db, int n)
{
    // The angles run from 1 to n, so no two of these satellites share a position.
    for (int i = 0; i < n; ++i)
        addCh(db, addSat(db, quint16(i + 1), 'e', "S"), db.Transponders.Placeholder(), db.Antenas.Placeholder(), "C");
}

using Mutation = std::function<void(TQIRAData &)>;

} // namespace

// The test table stores its values as QVariant, which needs the type declared. The macro
// specialises a template of Qt's and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Mutation)

class TestQIRAData : public QObject {
    Q_OBJECT

private slots:
    void boundedText();
    void placeholders();
    void addGivesEmptyRecordOnPlaceholders();
    void moveKeepsIdentity();
    void badPositionThrowsAndChangesNothing_data();
    void badPositionThrowsAndChangesNothing();
    void tableDeleteRedirectsReferences();
    void assignMakesIndependentCopy();
    void assignRemapsPlaceholdersAndResizes();
    void isEqualSeesEveryField_data();
    void isEqualSeesEveryField();
    void sameRecordComparesReferencesByContent();
    void transponderNumbering();
    void findSatelite();
    void findSateliteReusesLastSpare();
    void findAntenaAndTransponder();
    void spareIgnoresTranspondersAndAntenas();
    void borraSateliteCascade();
    void borraTransponderAndAntenaCascade();
    void borraOutOfRange();
    void deleteMarked();
};

void TestQIRAData::boundedText()
{
    // The text is cut to the capacity in silence: 15 characters into 4 leave "auto".
    TBoundedText<4> t("auto-negotiated");
    QCOMPARE(t.size(), 4);
    QVERIFY(t == "auto");
    QVERIFY(t != "Auto");            // case matters
    QVERIFY(t != "aut");
    // Bytes above 0x7F must come back unchanged, with no text encoding applied on the way.
    t = QByteArray("\x80\xff", 2); // bytes are kept as they are
    QCOMPARE(t.toByteArray(), QByteArray("\x80\xff", 2));
    // Assigning between capacities cuts again. The 21 letters become 17, up to "q", and then 16,
    // up to "p". The comparison across the two capacities still sees the lost "q".
    TBoundedText<17> longer("abcdefghijklmnopqrstu");
    TBoundedText<16> shorter;
    shorter = longer;
    QCOMPARE(shorter.toByteArray(), QByteArray("abcdefghijklmnop"));
    QVERIFY(shorter != longer);
    // The first character of an empty text is a zero byte, so callers may read it without asking
    // for the size.
    QCOMPARE(TBoundedText<2>().first(), '\0');
}

void TestQIRAData::placeholders()
{
    TQIRAData db;
    addSat(db, 192, 'e', "Astra");
    // With one satellite in the table, -1 lies before it, 1 just past the end and 1000 far beyond.
    // For transponders and antennas, whose tables are empty, the three are out of range as well.
    for (int i : {-1, 1, 1000}) {
        TSateliteRec *s = db.Satelites.Get(i);
        QCOMPARE(s, db.Satelites.Placeholder());
        QVERIFY(s->Name == "Desconocido");
        QCOMPARE(s->EastWest, 'w');
        QCOMPARE(s->Angle, quint16(0));
        // Channels have no placeholder. Get() gives null for a bad position here, unlike the other
        // three tables, so its callers must check.
        QCOMPARE(db.Channels.Get(i), nullptr);
        QCOMPARE(db.Transponders.Get(i), db.Transponders.Placeholder());
        QCOMPARE(db.Antenas.Get(i), db.Antenas.Placeholder());
    }
    // The placeholder is not an element: it is neither contained nor given a position, though
    // Get() hands it out.
    QVERIFY(!db.Satelites.Contains(db.Satelites.Placeholder()));
    QCOMPARE(db.Satelites.IndexOf(db.Satelites.Placeholder()), -1);

    const TTransponderRec *t = db.Transponders.Placeholder();
    // The placeholders of transponders and antennas lead on to that of the satellites, so code can
    // follow channel, transponder and satellite without meeting null.
    QCOMPARE(t->Satelite, db.Satelites.Placeholder());
    QCOMPARE(t->Polar, 'v');
    QVERIFY(t->Volt1418 == "14" && t->Tone22K == "0" && t->Volt012 == "0" && t->Fec == "auto");
    const TAntenaRec *a = db.Antenas.Placeholder();
    QCOMPARE(a->Satelite, db.Satelites.Placeholder());
    QCOMPARE(a->Diseqc, 'n');
    QCOMPARE(a->AntennaType, 'f');
    QVERIFY(a->Volt012 == "n" && a->Tone22K == "n" && a->Volt1418 == "n");

    // Clear keeps the placeholders, and they belong to this database only.
    db.Clear();
    QCOMPARE(db.Transponders.Placeholder()->Satelite, db.Satelites.Placeholder());
    TQIRAData other;
    QVERIFY(other.Satelites.Placeholder() != db.Satelites.Placeholder());
}

void TestQIRAData::addGivesEmptyRecordOnPlaceholders()
{
    TQIRAData db;
    // A new channel starts on the placeholders instead of null, so it is sound before its fields
    // are filled in.
    TChannelRec *c = db.Channels.Add();
    QCOMPARE(c->Satelite, db.Satelites.Placeholder());
    QCOMPARE(c->Transponder, db.Transponders.Placeholder());
    QCOMPARE(c->Antena, db.Antenas.Placeholder());
    QVERIFY(c->Name.isEmpty());
    QCOMPARE(c->Favorites.Bits(), quint8(0));
    QCOMPARE(db.Transponders.Add()->Satelite, db.Satelites.Placeholder());
    QCOMPARE(db.Channels.IndexOf(c), 0);
}

void TestQIRAData::moveKeepsIdentity()
{
    TQIRAData db;
    TSateliteRec *a = addSat(db, 1, 'e', "A");
    TSateliteRec *b = addSat(db, 2, 'e', "B");
    TSateliteRec *c = addSat(db, 3, 'e', "C");
    TChannelRec *ch = addCh(db, a, db.Transponders.Placeholder(), db.Antenas.Placeholder(), "x");
    // A B C becomes B C A. The target is the position the record has afterwards, so 2 is the last
    // one of three. The channel still points to A, because records keep their address while their
    // order changes.
    db.Satelites.Move(0, 2);
    QCOMPARE(db.Satelites.Get(0), b);
    QCOMPARE(db.Satelites.Get(1), c);
    QCOMPARE(db.Satelites.Get(2), a);
    QCOMPARE(ch->Satelite, a);
    QCOMPARE(db.Satelites.IndexOf(a), 2);
    db.Satelites.Move(2, 0);
    QCOMPARE(db.Satelites.Get(0), a);
    QCOMPARE(db.Satelites.IndexOf(b), 1);
    QCOMPARE(db.Satelites.IndexOf(c), 2);
    QVERIFY(referencesSound(db));
}

void TestQIRAData::badPositionThrowsAndChangesNothing_data()
{
    // The tables hold three records, so 0 to 2 are good and -1 and 3 are the nearest bad ones.
    // Column b has no part in the delete rows. Moving to 3 is refused too, since the target is a
    // final position and not a gap between records.
    QTest::addColumn<int>("op"); // 0 Delete, 1 Move
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::newRow("delete -1") << 0 << -1 << 0;
    QTest::newRow("delete count") << 0 << 3 << 0;
    QTest::newRow("move from -1") << 1 << -1 << 0;
    QTest::newRow("move from count") << 1 << 3 << 0;
    QTest::newRow("move to count") << 1 << 0 << 3;
    QTest::newRow("move to -1") << 1 << 2 << -1;
}

void TestQIRAData::badPositionThrowsAndChangesNothing()
{
    QFETCH(int, op);
    QFETCH(int, a);
    QFETCH(int, b);
    TQIRAData db;
    for (int i = 0; i < 3; ++i) {
        TSateliteRec *s = addSat(db, quint16(i), 'e', "S");
        addCh(db, s, db.Transponders.Placeholder(), db.Antenas.Placeholder(), "C");
    }
    // An independent copy taken beforehand shows that a refused call has changed nothing: the
    // check must come before the first change.
    TQIRAData before;
    before.Assign(db);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, op == 0 ? db.Satelites.Delete(a) : db.Satelites.Move(a, b));
    // The channels get the same positions as the satellites, which works because the loop made
    // three of both.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, op == 0 ? db.Channels.Delete(a) : db.Channels.Move(a, b));
    QVERIFY(db.IsEqual(before));
    QVERIFY(referencesSound(db));
}

void TestQIRAData::tableDeleteRedirectsReferences()
{
    // Inconsistent data: a channel of satellite B uses A's transponder and antenna.
    TQIRAData db;
    TSateliteRec *a = addSat(db, 1, 'e', "A");
    TSateliteRec *b = addSat(db, 2, 'e', "B");
    TTransponderRec *ta = addTp(db, a, 11000);
    TAntenaRec *aa = addAnt(db, a);
    TChannelRec *c = addCh(db, b, ta, aa, "x");
    // Deleting from a table removes that one record and sends references to it to the placeholder.
    // A's transponder and antenna stay, unlike with BorraSatelite. B moves from position 1 to 0,
    // yet the channel still finds it, as the reference is a pointer.
    db.Satelites.Delete(0);
    QCOMPARE(ta->Satelite, db.Satelites.Placeholder());
    QCOMPARE(aa->Satelite, db.Satelites.Placeholder());
    QCOMPARE(c->Satelite, b);
    db.Transponders.Delete(0);
    db.Antenas.Delete(0);
    QCOMPARE(c->Transponder, db.Transponders.Placeholder());
    QCOMPARE(c->Antena, db.Antenas.Placeholder());
    QVERIFY(referencesSound(db));

    // Clearing one table alone leaves nothing pointing into it.
    addTp(db, b, 12000);
    c->Transponder = db.Transponders.Get(0);
    // The satellites are cleared while the transponder and the channel still point to B, so both
    // have to be redirected. The transponders go next, and the channel must let go of that one as
    // well.
    db.Satelites.Clear();
    db.Transponders.Clear();
    QCOMPARE(c->Satelite, db.Satelites.Placeholder());
    QCOMPARE(c->Transponder, db.Transponders.Placeholder());
    QVERIFY(referencesSound(db));
}

void TestQIRAData::assignMakesIndependentCopy()
{
    TQIRAData src;
    // The list fills the channels up to MaxChannels, as the last check of this test confirms, so
    // the copy is tried at the limit.
    fixture::FillFullList(src);
    TQIRAData copy;
    copy.Assign(src);
    QVERIFY(copy.IsEqual(src));
    QVERIFY(src.IsEqual(copy));
    QCOMPARE(copy.LNumber, src.LNumber);
    QVERIFY(referencesSound(copy));
    // The copy's references lead into the copy.
    for (int i = 0; i < copy.Channels.Count(); ++i) {
        // The pointers of the two databases must differ, so the references are compared by the
        // position they lead to in their own table.
        QCOMPARE(copy.Satelites.IndexOf(copy.Channels.Get(i)->Satelite),
                 src.Satelites.IndexOf(src.Channels.Get(i)->Satelite));
        QCOMPARE(copy.Transponders.IndexOf(copy.Channels.Get(i)->Transponder),
                 src.Transponders.IndexOf(src.Channels.Get(i)->Transponder));
    }
    copy.Satelites.Get(5)->Name = "changed";
    // The favourites are numbered from 1, and 8 is the last of them.
    copy.Channels.Get(7)->Favorites.Set(8, !copy.Channels.Get(7)->Favorites[8]);
    QVERIFY(!copy.IsEqual(src));
    QVERIFY(src.Satelites.Get(5)->Name != "changed");

    // From itself: nothing changes (clearing first would wipe the source).
    TQIRAData again;
    // Taken before the self-assignment, because comparing src with itself afterwards would prove
    // nothing.
    again.Assign(src);
    src.Assign(src);
    QVERIFY(src.IsEqual(again));
    QCOMPARE(src.Channels.Count(), TQIRAData::MaxChannels);
}

void TestQIRAData::assignRemapsPlaceholdersAndResizes()
{
    TQIRAData src;
    TSateliteRec *s = addSat(src, 1, 'e', "A");
    addCh(src, s, src.Transponders.Placeholder(), src.Antenas.Placeholder(), "x");
    TQIRAData copy;
    fixture::FillFullList(copy); // larger: must shrink
    copy.Assign(src);
    QCOMPARE(copy.Channels.Count(), 1);
    // A reference to the source's placeholder must become one to the copy's own. The placeholder
    // has no position in its table, so copying by position alone would not carry it over.
    QCOMPARE(copy.Channels.Get(0)->Transponder, copy.Transponders.Placeholder());
    QCOMPARE(copy.Channels.Get(0)->Antena, copy.Antenas.Placeholder());
    QCOMPARE(copy.Channels.Get(0)->Satelite, copy.Satelites.Get(0));
    QVERIFY(copy.IsEqual(src));
    QVERIFY(referencesSound(copy));
    fixture::FillFullList(src); // larger again: must grow
    copy.Assign(src);
    QVERIFY(copy.IsEqual(src));
    QVERIFY(referencesSound(copy));
}

void TestQIRAData::isEqualSeesEveryField_data()
{
    QTest::addColumn<Mutation>("mutate");
    // The helpers take the database as an argument, since the one to change exists only once the
    // test runs. The positions need a list of at least 4 satellites, 101 transponders, 10 antennas
    // and 2001 channels, which the full list has to supply.
    const auto sat = [](TQIRAData &d) { return d.Satelites.Get(3); };
    const auto tp = [](TQIRAData &d) { return d.Transponders.Get(100); };
    const auto ant = [](TQIRAData &d) { return d.Antenas.Get(9); };
    const auto ch = [](TQIRAData &d) { return d.Channels.Get(2000); };
    QTest::newRow("LNumber") << Mutation([](TQIRAData &d) { ++d.LNumber; });
    QTest::newRow("SignatureFound") << Mutation([](TQIRAData &d) { d.SignatureFound = false; });
    // This row works only if the first two satellites of the full list differ, because equal
    // records in another order would compare equal.
    QTest::newRow("satellite order") << Mutation([](TQIRAData &d) { d.Satelites.Move(0, 1); });
    QTest::newRow("one channel less") << Mutation([](TQIRAData &d) { d.Channels.Delete(0); });
    QTest::newRow("sat LnbLow") << Mutation([=](TQIRAData &d) { ++sat(d)->LnbLow; });
    QTest::newRow("sat LnbHigh") << Mutation([=](TQIRAData &d) { ++sat(d)->LnbHigh; });
    QTest::newRow("sat Angle") << Mutation([=](TQIRAData &d) { ++sat(d)->Angle; });
    QTest::newRow("sat EastWest") << Mutation([=](TQIRAData &d) { sat(d)->EastWest = 'x'; });
    // The name is compared with its case. The row needs a name with a small letter in it, or
    // toUpper would change nothing.
    QTest::newRow("sat Name case") << Mutation([=](TQIRAData &d) { sat(d)->Name = sat(d)->Name.toByteArray().toUpper(); });
    QTest::newRow("sat Diseqc12") << Mutation([=](TQIRAData &d) { sat(d)->Diseqc12 = !sat(d)->Diseqc12; });
    QTest::newRow("sat Position") << Mutation([=](TQIRAData &d) { ++sat(d)->Position; });
    QTest::newRow("sat LnbType") << Mutation([=](TQIRAData &d) { sat(d)->LnbType = 7; });
    // References are compared by content, so the satellite at 0 has to differ in its values from
    // the one the transponder had. Another address alone would not count.
    QTest::newRow("tp Satelite") << Mutation([=](TQIRAData &d) { tp(d)->Satelite = d.Satelites.Get(0); });
    QTest::newRow("tp Frequency") << Mutation([=](TQIRAData &d) { ++tp(d)->Frequency; });
    QTest::newRow("tp Symbol") << Mutation([=](TQIRAData &d) { ++tp(d)->Symbol; });
    QTest::newRow("tp Polar") << Mutation([=](TQIRAData &d) { tp(d)->Polar = 'x'; });
    QTest::newRow("tp Volt1418") << Mutation([=](TQIRAData &d) { tp(d)->Volt1418 = "n"; });
    QTest::newRow("tp Tone22K") << Mutation([=](TQIRAData &d) { tp(d)->Tone22K = "n"; });
    QTest::newRow("tp Volt012") << Mutation([=](TQIRAData &d) { tp(d)->Volt012 = "n"; });
    QTest::newRow("tp Fec") << Mutation([=](TQIRAData &d) { tp(d)->Fec = "AUTO"; });
    QTest::newRow("ant Satelite") << Mutation([=](TQIRAData &d) { ant(d)->Satelite = d.Satelites.Placeholder(); });
    QTest::newRow("ant LnbLow") << Mutation([=](TQIRAData &d) { ++ant(d)->LnbLow; });
    QTest::newRow("ant LnbHigh") << Mutation([=](TQIRAData &d) { ++ant(d)->LnbHigh; });
    QTest::newRow("ant Universal") << Mutation([=](TQIRAData &d) { ant(d)->Universal = 9; });
    QTest::newRow("ant Diseqc") << Mutation([=](TQIRAData &d) { ant(d)->Diseqc = 'x'; });
    QTest::newRow("ant Volt012") << Mutation([=](TQIRAData &d) { ant(d)->Volt012 = "x"; });
    QTest::newRow("ant Tone22K") << Mutation([=](TQIRAData &d) { ant(d)->Tone22K = "x"; });
    QTest::newRow("ant AntennaType") << Mutation([=](TQIRAData &d) { ant(d)->AntennaType = 'x'; });
    QTest::newRow("ant Volt1418") << Mutation([=](TQIRAData &d) { ant(d)->Volt1418 = "x"; });
    QTest::newRow("ch Satelite") << Mutation([=](TQIRAData &d) { ch(d)->Satelite = d.Satelites.Placeholder(); });
    QTest::newRow("ch Transponder") << Mutation([=](TQIRAData &d) { ch(d)->Transponder = d.Transponders.Get(1); });
    QTest::newRow("ch Antena") << Mutation([=](TQIRAData &d) { ch(d)->Antena = d.Antenas.Placeholder(); });
    // The satellite itself is changed here and not the reference to it, so the difference shows in
    // the table of satellites as well as through the channel.
    QTest::newRow("ch satellite content") << Mutation([=](TQIRAData &d) { ++ch(d)->Satelite->LnbLow; });
    QTest::newRow("ch Name") << Mutation([=](TQIRAData &d) { ch(d)->Name = "other"; });
    QTest::newRow("ch ServiceID") << Mutation([=](TQIRAData &d) { ++ch(d)->ServiceID; });
    QTest::newRow("ch VideoPid") << Mutation([=](TQIRAData &d) { ++ch(d)->VideoPid; });
    QTest::newRow("ch AudioPid") << Mutation([=](TQIRAData &d) { ++ch(d)->AudioPid; });
    QTest::newRow("ch PcrPid") << Mutation([=](TQIRAData &d) { ++ch(d)->PcrPid; });
    QTest::newRow("ch TxtPid") << Mutation([=](TQIRAData &d) { ++ch(d)->TxtPid; });
    QTest::newRow("ch Scramble") << Mutation([=](TQIRAData &d) { ch(d)->Scramble = !ch(d)->Scramble; });
    QTest::newRow("ch Favorite") << Mutation([=](TQIRAData &d) { ch(d)->Favorite = !ch(d)->Favorite; });
    QTest::newRow("ch Lock") << Mutation([=](TQIRAData &d) { ch(d)->Lock = !ch(d)->Lock; });
    QTest::newRow("ch Radio") << Mutation([=](TQIRAData &d) { ch(d)->Radio = !ch(d)->Radio; });
    // One row for each of the eight flags, so a comparison that left out either end of the range
    // would fail by name.
    for (int k = 1; k <= 8; ++k)
        QTest::addRow("ch Favorites[%d]", k) << Mutation([=](TQIRAData &d) { ch(d)->Favorites.Set(k, !ch(d)->Favorites[k]); });
}

void TestQIRAData::isEqualSeesEveryField()
{
    QFETCH(Mutation, mutate);
    TQIRAData a;
    fixture::FillFullList(a);
    TQIRAData b;
    b.Assign(a);
    mutate(b);
    // Asked both ways round, since a comparison that depended on which list comes first could miss
    // a difference in one of them.
    QVERIFY(!a.IsEqual(b));
    QVERIFY(!b.IsEqual(a));
}

void TestQIRAData::sameRecordComparesReferencesByContent()
{
    // Two satellites with the same values: a channel on either compares equal.
    TQIRAData a, b;
    for (TQIRAData *d : {&a, &b}) {
        addSat(*d, 192, 'e', "Astra");
        addSat(*d, 192, 'e', "Astra");
    }
    // One channel is on the satellite at 0 and the other on that at 1. The positions and the
    // addresses differ but the values are the same, so the lists count as equal.
    addCh(a, a.Satelites.Get(0), a.Transponders.Placeholder(), a.Antenas.Placeholder(), "x");
    addCh(b, b.Satelites.Get(1), b.Transponders.Placeholder(), b.Antenas.Placeholder(), "x");
    QVERIFY(a.IsEqual(b));
    QVERIFY(TQIRAData::SameRecord(*a.Channels.Get(0), *b.Channels.Get(0)));
    // Renaming the satellite is enough to part the two channels, although their own fields have
    // not been touched.
    b.Satelites.Get(1)->Name = "Hotbird";
    QVERIFY(!TQIRAData::SameRecord(*a.Channels.Get(0), *b.Channels.Get(0)));

    // A list with a broken reference equals its copy, even when the copy's
    // placeholder was named in another language.
    TQIRAData broken;
    addCh(broken, broken.Satelites.Placeholder(), broken.Transponders.Placeholder(), broken.Antenas.Placeholder(), "x");
    TQIRAData copy;
    copy.Satelites.Placeholder()->Name = "Unknown";
    copy.Assign(broken);
    QVERIFY(copy.IsEqual(broken));
    QVERIFY(broken.IsEqual(copy));
}

void TestQIRAData::transponderNumbering()
{
    TQIRAData db;
    TSateliteRec *a = addSat(db, 1, 'e', "A");
    TSateliteRec *b = addSat(db, 2, 'e', "B");
    TTransponderRec *bs[3];
    // The two satellites take turns, so the table holds A B A B A B. The number of a transponder
    // counts within its satellite: bs[2] is at position 5 but is the third of B.
    for (int i = 0; i < 3; ++i) {
        addTp(db, a, quint16(100 + i));
        bs[i] = addTp(db, b, quint16(200 + i));
    }
    QCOMPARE(db.TransponderNumber(bs[2]), 3);
    QCOMPARE(db.TransponderNumber(bs[0]), 1);
    QCOMPARE(db.TransponderOfSatelite(3, b), bs[2]);
    QCOMPARE(db.TransponderOfSatelite(1, b), bs[0]);
    // The numbers start at 1 and B has three, so 0 and 4 are the nearest bad ones. They give the
    // placeholder and not null.
    QCOMPARE(db.TransponderOfSatelite(0, b), db.Transponders.Placeholder());
    QCOMPARE(db.TransponderOfSatelite(4, b), db.Transponders.Placeholder());
    QCOMPARE(db.TransponderOfSatelite(-5, a), db.Transponders.Placeholder());
    // Zero means that the transponder has no number here. It is the answer for the placeholder and
    // also for a record of another database.
    QCOMPARE(db.TransponderNumber(db.Transponders.Placeholder()), 0);
    TQIRAData other;
    QCOMPARE(other.TransponderNumber(bs[0]), 0);
    db.Transponders.Move(5, 0); // bs[2] first: now number 1 of B
    QCOMPARE(db.TransponderNumber(bs[2]), 1);
}

void TestQIRAData::findSatelite()
{
    TQIRAData db;
    addSat(db, 192, 'e', "Astra");
    TSateliteRec *hb = addSat(db, 130, 'e', "Hotbird");
    addSat(db, 130, 'w', "West");
    // The angle and the side decide and the name does not: "anything" finds Hotbird at 130 east
    // and passes over the satellite at 130 west. One step further, at 131, the right name does not
    // help.
    QCOMPARE(db.FindSatelite(130, 'e', "anything", false), hb);
    QCOMPARE(db.FindSatelite(131, 'e', "Hotbird", false), nullptr);
    QCOMPARE(db.Satelites.Count(), 3);

    // There is room, so the new satellite goes to the end of the table, after the three already
    // there, with the default LNB values checked below.
    TSateliteRec *n = db.FindSatelite(282, 'e', "Eurobird twenty-eight", true);
    QVERIFY(n);
    QCOMPARE(db.Satelites.IndexOf(n), 3);
    QCOMPARE(n->LnbLow, quint16(5150));
    QCOMPARE(n->LnbHigh, quint16(10750));
    QVERIFY(n->Name == "Eurobird twenty-e"); // cut to 17

    TQIRAData full;
    fillUsedSatelites(full, TQIRAData::MaxSatelites);
    // The table is at its limit and each satellite has a channel, so nothing can be added or
    // reused. The caller gets null even though it asked for a new one.
    QCOMPARE(full.FindSatelite(999, 'e', "new", true), nullptr);
    QCOMPARE(full.Satelites.Count(), TQIRAData::MaxSatelites);
}

void TestQIRAData::findSateliteReusesLastSpare()
{
    TQIRAData db;
    fillUsedSatelites(db, TQIRAData::MaxSatelites);
    TSateliteRec *fifth = db.Satelites.Get(4);
    TSateliteRec *ninth = db.Satelites.Get(8);
    // Moving their channels to the first satellite leaves the fifth and the ninth unused. With two
    // to choose from, the test can tell that the last one is taken.
    for (TChannelRec *c : db.Channels)
        if (c->Satelite == fifth || c->Satelite == ninth)
            c->Satelite = db.Satelites.Get(0);
    // The ninth keeps its transponders, which now belong to the new satellite.
    TTransponderRec *t = addTp(db, ninth, 11000);
    // Values unlike the defaults, so that anything left over from the old satellite would show: 12
    // must go back to 0 and 9750 to 5150.
    ninth->Position = 12;
    ninth->LnbLow = 9750;
    TSateliteRec *got = db.FindSatelite(2000, 'w', "Reused", true);
    // The same record is filled in anew at its old position. Its address stays, which is why the
    // transponder below now belongs to the new satellite without being touched.
    QCOMPARE(got, ninth);
    QCOMPARE(db.Satelites.IndexOf(got), 8);
    QVERIFY(got->Name == "Reused");
    QCOMPARE(got->Angle, quint16(2000));
    QCOMPARE(got->EastWest, 'w');
    QCOMPARE(got->Position, 0);
    QCOMPARE(got->LnbLow, quint16(5150));
    QCOMPARE(t->Satelite, got);
    QCOMPARE(db.Satelites.Count(), TQIRAData::MaxSatelites);
}

void TestQIRAData::findAntenaAndTransponder()
{
    TQIRAData db;
    TSateliteRec *s = addSat(db, 192, 'e', "Astra");
    TAntenaRec *a = db.FindAntena(s, true);
    QVERIFY(a);
    QCOMPARE(a->Satelite, s);
    // A created antenna does not start like the placeholder: its type is 'a' and not 'f', and its
    // voltages and tone are set where the placeholder has "n".
    QCOMPARE(a->AntennaType, 'a');
    QCOMPARE(a->Diseqc, 'n');
    QVERIFY(a->Volt012 == "0" && a->Tone22K == "0" && a->Volt1418 == "14");
    QCOMPARE(db.FindAntena(s, false), a);
    // A satellite without an antenna gives null, not the placeholder, when none may be created.
    QCOMPARE(db.FindAntena(db.Satelites.Placeholder(), false), nullptr);

    // Satellite, frequency, symbol rate and polarisation go into the match. The two searches below
    // that change the polarisation or the rate alone find nothing.
    TTransponderRec *t = db.FindTransponder(s, 12663, true, 22000, 'h');
    QVERIFY(t);
    QVERIFY(t->Fec == "auto" && t->Volt1418 == "14" && t->Tone22K == "0" && t->Volt012 == "0");
    QCOMPARE(db.FindTransponder(s, 12663, false, 22000, 'h'), t);
    QCOMPARE(db.FindTransponder(s, 12663, false, 22000, 'v'), nullptr);
    QCOMPARE(db.FindTransponder(s, 12663, false, 27500, 'h'), nullptr);

    // At the limit: the last unused transponder is reused; none unused gives none.
    TQIRAData full;
    TSateliteRec *fs = addSat(full, 1, 'e', "S");
    // Transponder i is used by channel i alone, so taking away one channel frees one known
    // transponder.
    for (int i = 0; i < TQIRAData::MaxTransponders; ++i)
        addCh(full, fs, addTp(full, fs, quint16(i)), full.Antenas.Placeholder(), "C");
    QCOMPARE(full.FindTransponder(fs, 60000, true, 1, 'v'), nullptr);
    // With channel 10 gone, transponder 10 is the only unused one. It is taken over in place, and
    // the count stays at the limit.
    full.Channels.Delete(10);
    TTransponderRec *reused = full.FindTransponder(fs, 60000, true, 1, 'v');
    QCOMPARE(full.Transponders.IndexOf(reused), 10);
    QCOMPARE(reused->Frequency, quint16(60000));
    QCOMPARE(full.Transponders.Count(), TQIRAData::MaxTransponders);
    // The antennas are filled to their limit with a channel on each. The new satellite has none of
    // its own, and no unused one is left to give it.
    for (int i = 0; i < TQIRAData::MaxAntenas; ++i)
        full.Channels.Get(i)->Antena = addAnt(full, fs);
    QCOMPARE(full.FindAntena(addSat(full, 2, 'e', "T"), true), nullptr);
}

void TestQIRAData::spareIgnoresTranspondersAndAntenas()
{
    TQIRAData db;
    TSateliteRec *a = addSat(db, 1, 'e', "A");
    TSateliteRec *b = addSat(db, 2, 'e', "B");
    TSateliteRec *c = addSat(db, 3, 'e', "C");
    TTransponderRec *tc = addTp(db, c, 1);
    addAnt(db, c);
    addCh(db, a, tc, db.Antenas.Placeholder(), "x");
    // B and C both have no channel, and the last of them is given. The channel on A does use C's
    // transponder, but only a channel's own satellite reference counts.
    QCOMPARE(db.SpareSatelite(), c); // its transponder and antenna do not count
    addCh(db, c, tc, db.Antenas.Placeholder(), "y");
    QCOMPARE(db.SpareSatelite(), b);
    // The one transponder has two channels, so there is no spare and the answer is null. The
    // antenna has no channel and is spare although it belongs to a satellite in use.
    QCOMPARE(db.SpareTransponder(), nullptr);
    QCOMPARE(db.SpareAntena(), db.Antenas.Get(0));
    QCOMPARE(db.ChannelsUsing(tc), 2);
    QCOMPARE(db.ChannelsUsing(a), 1);
    QCOMPARE(db.ChannelsUsing(b), 0);
}

void TestQIRAData::borraSateliteCascade()
{
    TQIRAData db;
    TSateliteRec *keep = addSat(db, 1, 'e', "Keep");
    TSateliteRec *gone = addSat(db, 2, 'e', "Gone");
    TTransponderRec *keepTp = addTp(db, keep, 1);
    TAntenaRec *keepAnt = addAnt(db, keep);
    TAntenaRec *ants[2] = {addAnt(db, gone), addAnt(db, gone)};
    TTransponderRec *tps[5];
    for (int i = 0; i < 5; ++i)
        tps[i] = addTp(db, gone, quint16(100 + i));
    // The channels of the two satellites alternate, so the removal has to pick them out all along
    // the table and keep the order of references right while positions shift.
    for (int i = 0; i < 40; ++i) {
        addCh(db, gone, tps[i % 5], ants[i % 2], "gone");
        addCh(db, keep, keepTp, keepAnt, "keep");
    }
    // Inconsistent data: channels of Keep on Gone's transponder or antenna go too.
    addCh(db, keep, tps[3], keepAnt, "gone");
    addCh(db, keep, keepTp, ants[1], "gone");

    // Of 82 channels 42 go: the 40 of the satellite and the two that merely use its transponder or
    // antenna. Its five transponders and two antennas go too. A plain table Delete would have left
    // them on placeholders.
    QVERIFY(db.BorraSatelite(db.Satelites.IndexOf(gone)));
    QCOMPARE(db.Satelites.Count(), 1);
    QCOMPARE(db.Transponders.Count(), 1);
    QCOMPARE(db.Antenas.Count(), 1);
    QCOMPARE(db.Channels.Count(), 40);
    // The counts alone would not show that the right ones stayed, so the survivors are checked by
    // name and by the address of each record they refer to.
    for (const TChannelRec *c : db.Channels) {
        QVERIFY(c->Name == "keep");
        QCOMPARE(c->Satelite, keep);
        QCOMPARE(c->Transponder, keepTp);
        QCOMPARE(c->Antena, keepAnt);
    }
    QVERIFY(referencesSound(db));
}

void TestQIRAData::borraTransponderAndAntenaCascade()
{
    TQIRAData db;
    TSateliteRec *s = addSat(db, 1, 'e', "S");
    TTransponderRec *t1 = addTp(db, s, 1);
    TTransponderRec *t2 = addTp(db, s, 2);
    TAntenaRec *a1 = addAnt(db, s);
    TAntenaRec *a2 = addAnt(db, s);
    // Odd channels are on t1 and even ones on t2, while 0, 3, 6 and 9 are on a2. Removing t1
    // leaves 0, 2, 4, 6 and 8, of which 0 and 6 are on a2.
    for (int i = 0; i < 10; ++i)
        addCh(db, s, i % 2 ? t1 : t2, i % 3 ? a1 : a2, i % 2 ? "t1" : "t2");
    QVERIFY(db.BorraTransponder(db.Transponders.IndexOf(t1)));
    QCOMPARE(db.Transponders.Count(), 1);
    QCOMPARE(db.Channels.Count(), 5);
    for (const TChannelRec *c : db.Channels)
        QVERIFY(c->Name == "t2" && c->Transponder == t2);
    // Counted after the first removal, as some of a2's channels went with t1. It gives 2 here, so
    // 3 channels remain after the antenna and 2 after BorraCanal.
    const int onA2 = db.ChannelsUsing(a2);
    QVERIFY(onA2 > 0);
    QVERIFY(db.BorraAntena(db.Antenas.IndexOf(a2)));
    QCOMPARE(db.Channels.Count(), 5 - onA2);
    for (const TChannelRec *c : db.Channels)
        QCOMPARE(c->Antena, a1);
    QCOMPARE(db.Satelites.Count(), 1); // removal never climbs up
    QVERIFY(db.BorraCanal(0));
    QCOMPARE(db.Channels.Count(), 4 - onA2);
    QVERIFY(referencesSound(db));
}

void TestQIRAData::borraOutOfRange()
{
    TQIRAData db;
    fixture::FillFullList(db);
    TQIRAData before;
    before.Assign(db);
    // These report a bad position by returning false, where Delete and Move of a table throw. The
    // count itself is the first position past the end.
    QVERIFY(!db.BorraSatelite(-1));
    QVERIFY(!db.BorraSatelite(db.Satelites.Count()));
    QVERIFY(!db.BorraTransponder(db.Transponders.Count()));
    QVERIFY(!db.BorraAntena(-1));
    QVERIFY(!db.BorraCanal(db.Channels.Count()));
    QVERIFY(db.IsEqual(before));
}

void TestQIRAData::deleteMarked()
{
    TQIRAData db;
    fixture::FillFullList(db);
    // The marks go by position, one for each record of the table.
    std::vector<bool> marks(size_t(db.Transponders.Count()), false);
    for (size_t i = 0; i < marks.size(); i += 3)
        marks[i] = true;
    TTransponderRec *second = db.Transponders.Get(1);
    db.Transponders.DeleteMarked(marks);
    // Every third record from 0 on is marked, which is a third of them rounded up. Of 7 records,
    // 0, 3 and 6 would go: (7 + 2) / 3 = 3, leaving 4.
    QCOMPARE(db.Transponders.Count(), TQIRAData::MaxTransponders - (TQIRAData::MaxTransponders + 2) / 3);
    // The first unmarked record closes up to the front and is still the same object.
    QCOMPARE(db.Transponders.Get(0), second);
    // The channels of the removed transponders are kept and put on the placeholder, as with
    // Delete. Finding at least one there shows that the marks did hit transponders in use.
    int onPlaceholder = 0;
    for (const TChannelRec *c : db.Channels)
        onPlaceholder += c->Transponder == db.Transponders.Placeholder();
    QVERIFY(onPlaceholder > 0);
    QVERIFY(referencesSound(db));
}

// The database needs no window system, so the tests run with a plain QCoreApplication.
QTEST_GUILESS_MAIN(TestQIRAData)
#include "tst_qiradata.moc"
