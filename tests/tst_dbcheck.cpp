// SPDX-License-Identifier: GPL-3.0-or-later
// Consistency check, repair and purge: broken lists built in code, the report
// lines they give and what the repair and the purge leave behind.
#include "CliRunner.h"
#include "DbFixture.h"
#include "ReceiverSim.h"
#include "database/QIRACheck.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/formats/ImageFormat.h"
#include "database/formats/TextFormat.h"
#include "support/Lang.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Decodes the literals as UTF-8, so expected lines with accents such as "satélite" compare by
// character with the QStrings of the report.
QStringList L(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}

using Builder = std::function<void(TQIRAData &)>;

// The returned pointer is what transponders, antennas and channels store as their satellite
// reference.
TSateliteRec *addSat(TQIRAData &db, quint16 angle, const char *name)
{
    return fixture::Add(db.Satelites,
                        {.LnbLow = 9750, .LnbHigh = 10600, .Angle = angle, .EastWest = 'e', .Name = name});
}

// Frequency and polarisation make up the name of a transponder in the report lines: 11778 with 'v'
// is expected as "11778V".
TTransponderRec *addTp(TQIRAData &db, TSateliteRec *sat, quint16 freq, char polar = 'v')
{
    return fixture::Add(db.Transponders, {.Satelite = sat,
                                          .Frequency = freq,
                                          .Symbol = 27500,
                                          .Polar = polar,
                                          .Volt1418 = "14",
                                          .Tone22K = "0",
                                          .Volt012 = "0",
                                          .Fec = "3/4"});
}

// An antenna gets no name here; the report lines identify it by its position in the table, counted
// from 1.
TAntenaRec *addAnt(TQIRAData &db, TSateliteRec *sat)
{
    return fixture::Add(db.Antenas, {.Satelite = sat,
                                     .LnbLow = 9750,
                                     .LnbHigh = 10600,
                                     .Diseqc = 'a',
                                     .Volt012 = "n",
                                     .Tone22K = "n",
                                     .AntennaType = 'f',
                                     .Volt1418 = "n"});
}

// Count() is read before the record goes in, so the first channel gets 0 + 1 = 1. The satellite is
// passed separately from those of the antenna and the transponder, which lets a test make them
// disagree.
TChannelRec *addCh(TQIRAData &db, QByteArrayView name, TSateliteRec *sat, TAntenaRec *ant, TTransponderRec *tp)
{
    // Numbered from 1 in the order of adding.
    return fixture::Add(db.Channels, {.Satelite = sat,
                                      .Transponder = tp,
                                      .Antena = ant,
                                      .Name = name,
                                      .ServiceID = quint16(db.Channels.Count() + 1)});
}

// Two satellites, each with an antenna, two transponders and two channels.
void sound(TQIRAData &db)
{
    // Set by hand because the list does not come from a file; without it the check would add the
    // missing signature line to the expected problems.
    db.SignatureFound = true;
    // These pointers are used after more records have been added to the same tables, so the tables
    // have to keep their records at a fixed address while they grow.
    TSateliteRec *astra = addSat(db, 192, "Astra");
    TSateliteRec *hot = addSat(db, 130, "Hotbird");
    TAntenaRec *a1 = addAnt(db, astra);
    TAntenaRec *a2 = addAnt(db, hot);
    TTransponderRec *t1 = addTp(db, astra, 11778);
    TTransponderRec *t2 = addTp(db, astra, 12363, 'h');
    TTransponderRec *t3 = addTp(db, hot, 10992);
    TTransponderRec *t4 = addTp(db, hot, 11034, 'h');
    // The rows below address records by this order: channel 0 is TVE on a1 and t1, 1 is Cuatro on
    // a1 and t2, 2 is Rai on a2 and t3, 3 is BBC on a2 and t4.
    addCh(db, "TVE", astra, a1, t1);
    addCh(db, "Cuatro", astra, a1, t2);
    addCh(db, "Rai", hot, a2, t3);
    addCh(db, "BBC", hot, a2, t4);
}

// Decodes one character per byte as Latin-1. The names compared through this helper are plain
// ASCII, so the Windows-1252 decoding of the report lines makes no difference here.
QStringList channelNames(const TQIRAData &db)
{
    QStringList names;
    for (const TChannelRec *c : db.Channels)
        names.append(QString::fromLatin1(c->Name.toByteArray()));
    return names;
}

// Every reference is an element of its table (the repair leaves no dangling one).
bool referencesSound(const TQIRAData &db)
{
    // Membership in the table is tested, not just a pointer that is not null, so a reference to a
    // removed record would fail too. An empty table passes, as in the row where the repair removes
    // everything.
    for (const TTransponderRec *t : db.Transponders)
        if (!db.Satelites.Contains(t->Satelite))
            return false;
    for (const TAntenaRec *a : db.Antenas)
        if (!db.Satelites.Contains(a->Satelite))
            return false;
    for (const TChannelRec *c : db.Channels)
        if (!db.Satelites.Contains(c->Satelite) || !db.Antenas.Contains(c->Antena)
            || !db.Transponders.Contains(c->Transponder))
            return false;
    return true;
}

// The order is satellites, transponders, antennas, channels, as in the "after" columns. The report
// texts use another one: channels, satellites, antennas, transponders.
QList<int> counts(const TQIRAData &db)
{
    return {db.Satelites.Count(), db.Transponders.Count(), db.Antenas.Count(), db.Channels.Count()};
}

} // namespace

// Lets a std::function be stored in a test data column. The macro specialises a Qt template, so it
// has to stand outside the unnamed namespace and before the first addColumn<Builder>.
Q_DECLARE_METATYPE(Builder)

class TstDbCheck : public QObject {
    Q_OBJECT
private slots:
    void catalogueTexts();
    void checkAndFix_data();
    void checkAndFix();
    // Qt Test looks for the rows under the name of the test plus "_data", so this forwards to the
    // shared table; the test then fetches just the two columns it needs.
    void checkWithoutListAnswersOnly_data() { checkAndFix_data(); }
    void checkWithoutListAnswersOnly();
    void imageWithSatellitePosition200();
    void purge_data();
    void purge();
    void purgeReport();
    void summary();
    void cli();
    void tablesOverTheLimits();
    void simulatorDemoListIsSound();
};

void TstDbCheck::catalogueTexts()
{
    // The lines below are written in the built-in language.
    QCOMPARE(LangText(1405), QStringLiteral("No hay satélite definido en Canal"));
    // The feminine form goes with antennas ("Antena 5 Borrada"); the lines for channels and
    // transponders say "Borrado".
    QCOMPARE(LangText(1410), QStringLiteral("Borrada"));
}

void TstDbCheck::checkAndFix_data()
{
    // A row carries a function instead of a finished list, so each test that uses the rows builds
    // records of its own and can change them freely.
    QTest::addColumn<Builder>("build");
    // "problems" is what CheckErrors has to report and "removed" what FixErrors has to report;
    // both are compared line by line, order included.
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QList<int>>("after"); // satellites, transponders, antennas, channels
    QTest::addColumn<QStringList>("channelsAfter");

    const QStringList all = L({"TVE", "Cuatro", "Rai", "BBC"});

    // Empty tables are no problem in themselves; the signature still has to be set for a clean
    // result.
    QTest::newRow("empty list") << Builder([](TQIRAData &db) { db.SignatureFound = true; }) << QStringList()
                                << QStringList() << QList<int>{0, 0, 0, 0} << QStringList();

    QTest::newRow("sound list") << Builder(sound) << QStringList() << QStringList() << QList<int>{2, 4, 2, 4}
                                << all;

    // The one problem that the repair cannot cure by removing a record: CheckErrors answers true
    // while FixErrors answers false and the counts stay as they are.
    QTest::newRow("only the signature missing")
        << Builder([](TQIRAData &db) {
               sound(db);
               db.SignatureFound = false;
           })
        << L({"No se ha encontrado la firma del fichero"}) << QStringList() << QList<int>{2, 4, 2, 4}
        << all;

    QTest::newRow("channel without satellite")
        << Builder([](TQIRAData &db) {
               sound(db);
               // The placeholder stands for a reference that could not be resolved; the check has
               // to treat it as no satellite. Index 2 is Rai.
               db.Channels.Get(2)->Satelite = db.Satelites.Placeholder();
           })
        << L({"No hay satélite definido en Canal Rai"}) << L({"Canal Rai Borrado"})
        << QList<int>{2, 4, 2, 3} << L({"TVE", "Cuatro", "BBC"});

    QTest::newRow("channel without anything: three lines, one removal")
        << Builder([](TQIRAData &db) {
               sound(db);
               TChannelRec *c = db.Channels.Get(0);
               // The lines come out by reference, satellite, antenna, then transponder, while the
               // removal is reported once per channel.
               c->Satelite = db.Satelites.Placeholder();
               c->Antena = db.Antenas.Placeholder();
               c->Transponder = db.Transponders.Placeholder();
           })
        << L({"No hay satélite definido en Canal TVE", "No hay antena definida en Canal TVE",
                       "No hay transponder definido en Canal TVE"})
        << L({"Canal TVE Borrado"}) << QList<int>{2, 4, 2, 3} << L({"Cuatro", "Rai", "BBC"});

    QTest::newRow("transponder without satellite takes its two channels, last first")
        << Builder([](TQIRAData &db) {
               sound(db);
               // Transponder 0 already carries TVE; with Cuatro moved onto it, two channels depend
               // on it. The check names just the transponder, since both channels still refer to
               // an existing record. The repair then removes it with both: 4 - 1 = 3 transponders
               // and 4 - 2 = 2 channels. Transponder 12363 has lost its channel but stays, because
               // removing unused records is the work of the purge.
               TTransponderRec *t = db.Transponders.Get(0);
               t->Satelite = db.Satelites.Placeholder();
               // Both Astra channels on the broken transponder.
               db.Channels.Get(1)->Transponder = t;
           })
        << L({"No hay satélite definido en Transponder 11778V"})
        << L({"Transponder Borrado 11778V", "Canal Cuatro Borrado", "Canal TVE Borrado"})
        << QList<int>{2, 3, 2, 2} << L({"Rai", "BBC"});

    QTest::newRow("antennas 2 and 5 without satellite")
        << Builder([](TQIRAData &db) {
               sound(db);
               // The sound list has two antennas and three more make five, so the indexes 1 and 4
               // broken below are the antennas 2 and 5 of the report.
               TSateliteRec *s = db.Satelites.Get(0);
               addAnt(db, s);
               addAnt(db, s);
               addAnt(db, s);
               db.Antenas.Get(1)->Satelite = db.Satelites.Placeholder();
               // The repair goes from the last antenna to the first, so each line still shows the
               // number given by the check; with antenna 2 removed first, 5 would have become 4.
               // Antenna 5 has no channels, while antenna 2 takes Rai and BBC with it.
               db.Antenas.Get(4)->Satelite = db.Satelites.Placeholder();
           })
        << L({"No hay satélite definido en Antena 2", "No hay satélite definido en Antena 5"})
        << L({"Antena 5 Borrada", "Antena 2 Borrada", "Canal BBC Borrado", "Canal Rai Borrado"})
        << QList<int>{2, 4, 3, 2} << L({"TVE", "Cuatro"});

    QTest::newRow("everything, in table order")
        << Builder([](TQIRAData &db) {
               sound(db);
               db.SignatureFound = false;
               // Each break costs different channels: transponder 3 takes BBC, antenna 0 takes TVE
               // and Cuatro.
               db.Transponders.Get(3)->Satelite = db.Satelites.Placeholder();
               db.Antenas.Get(0)->Satelite = db.Satelites.Placeholder();
               // Cuatro now has two reasons to go, its own missing transponder and the removed
               // antenna, but is reported as removed once. The channel lines follow those of the
               // transponders and antennas and run from the last channel to the first, whatever
               // the reason.
               db.Channels.Get(1)->Transponder = db.Transponders.Placeholder();
           })
        << L({"No se ha encontrado la firma del fichero",
                       "No hay satélite definido en Transponder 11034H", "No hay satélite definido en Antena 1",
                       "No hay transponder definido en Canal Cuatro"})
        << L({"Transponder Borrado 11034H", "Antena 1 Borrada", "Canal BBC Borrado",
                       "Canal Cuatro Borrado", "Canal TVE Borrado"})
        << QList<int>{2, 3, 1, 1} << L({"Rai"});

    // The reference was never set (a record added and not filled): as missing as a placeholder.
    QTest::newRow("fresh records")
        << Builder([](TQIRAData &db) {
               db.SignatureFound = true;
               // With nothing filled in, the frequency is 0 and there is no polarisation letter,
               // so the transponder appears as plain "0".
               db.Transponders.Add();
               db.Channels.Add()->Name = "X";
           })
        << L({"No hay satélite definido en Transponder 0", "No hay satélite definido en Canal X",
                       "No hay antena definida en Canal X", "No hay transponder definido en Canal X"})
        << L({"Transponder Borrado 0", "Canal X Borrado"}) << QList<int>{0, 0, 0, 0} << QStringList();

    // A line is one line: control bytes in a name from a file become blanks;
    // Windows-1252 letters are shown as such.
    QTest::newRow("name bytes")
        << Builder([](TQIRAData &db) {
               sound(db);
               // Each control byte becomes one blank of its own: CR and LF leave two blanks
               // between A and B, the tab leaves one before C.
               db.Channels.Get(0)->Name = QByteArrayView("A\r\nB\tC");
               // The literal is split because a hex escape takes in every hex digit that follows,
               // and the "a" would count as one. Byte F1 is "ñ" in Windows-1252.
               db.Channels.Get(1)->Name = QByteArrayView("Espa\xF1" "a");
               db.Channels.Get(0)->Satelite = db.Satelites.Placeholder();
               db.Channels.Get(1)->Antena = db.Antenas.Placeholder();
           })
        << L({"No hay satélite definido en Canal A  B C", "No hay antena definida en Canal España"})
        << L({"Canal España Borrado", "Canal A  B C Borrado"}) << QList<int>{2, 4, 2, 2}
        << L({"Rai", "BBC"});
}

void TstDbCheck::checkAndFix()
{
    // The columns are fetched by name and type; both have to match the addColumn calls of the data
    // function.
    QFETCH(Builder, build);
    QFETCH(QStringList, problems);
    QFETCH(QStringList, removed);
    QFETCH(QList<int>, after);
    QFETCH(QStringList, channelsAfter);

    TQIRAData db;
    build(db);
    // A copy from before the check, used to show that the check leaves the list alone and that the
    // repair does not touch the signature flag.
    TQIRAData before;
    before.Assign(db);

    // The line left in the list shows that CheckErrors empties it first; otherwise it would turn
    // up among the problems.
    QStringList lines{QStringLiteral("stale line")};
    // The return value means that problems were found, not that the check succeeded.
    QCOMPARE(db.CheckErrors(&lines), !problems.isEmpty());
    QCOMPARE(lines, problems);
    QVERIFY(db.IsEqual(before)); // the check changes nothing

    lines = QStringList{QStringLiteral("stale line")};
    // True means that at least one record was removed. With just the signature missing the answer
    // is false, although the check found a problem.
    QCOMPARE(db.FixErrors(lines), !removed.isEmpty());
    QCOMPARE(lines, removed);
    QCOMPARE(counts(db), after);
    QCOMPARE(channelNames(db), channelsAfter);
    // The counts alone would not show a channel that still refers to a removed transponder or
    // antenna.
    QVERIFY(referencesSound(db));
    QCOMPARE(db.SignatureFound, before.SignatureFound); // never repaired

    // Repaired: only a missing signature can still be reported, and a second repair removes nothing.
    QStringList again;
    db.CheckErrors(&again);
    QCOMPARE(again, db.SignatureFound ? QStringList() : L({"No se ha encontrado la firma del fichero"}));
    // The list may still hold the signature line from the check above, so finding it empty
    // afterwards also shows that FixErrors clears it.
    QVERIFY(!db.FixErrors(again));
    QVERIFY(again.isEmpty());
}

// Runs the same rows without a list to fill: the yes or no has to agree with the one given when
// the lines are collected.
void TstDbCheck::checkWithoutListAnswersOnly()
{
    QFETCH(Builder, build);
    QFETCH(QStringList, problems);
    TQIRAData db;
    build(db);
    QCOMPARE(db.CheckErrors(), !problems.isEmpty());
}

// The image reader resolves a satellite position that does not exist to the
// placeholder; the check reports it by the channel's name.
void TstDbCheck::imageWithSatellitePosition200()
{
    TQIRAData db;
    sound(db);
    // A name that occurs once in the image, so that the search below lands in this channel's
    // record.
    db.Channels.Get(2)->Name = "UniqueName42";
    QByteArray image;
    QVERIFY(!ImageFormat::Write(db, image).Failed());
    TQIRAData reread;
    QVERIFY(!ImageFormat::Read(QByteArrayView(image), reread).Failed());
    // The unaltered image has to pass first; the problem found later then comes from the one byte
    // changed below.
    QVERIFY(!reread.CheckErrors());

    // The channel's satellite byte lies 20 bytes after its name (name at +14, satellite at +34).
    const qsizetype name = image.indexOf("UniqueName42");
    // Covers a name that was not found (-1) and makes sure that the start of the record, 14 bytes
    // earlier, lies inside the image.
    QVERIFY(name >= 14);
    // Confirms the offset before anything is overwritten: the channel is on Hotbird, the second
    // satellite, stored as position 1 counted from 0.
    QCOMPARE(uchar(image.at(name + 20)), uchar(1));
    // The list has two satellites, positions 0 and 1, so 200 refers to none.
    image[name + 20] = char(200);
    TQIRAData broken;
    ImageFormat::Read(QByteArrayView(image), broken);
    QStringList lines;
    QVERIFY(broken.CheckErrors(&lines));
    QCOMPARE(lines, L({"No hay satélite definido en Canal UniqueName42"}));
    QVERIFY(broken.FixErrors(lines));
    QCOMPARE(lines, L({"Canal UniqueName42 Borrado"}));
    // Four channels less the one removed.
    QCOMPARE(broken.Channels.Count(), 3);
}

void TstDbCheck::purge_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QList<int>>("after"); // satellites, transponders, antennas, channels
    // The purge can itself leave references without a target, so the check is run again afterwards
    // and its lines are compared with this column.
    QTest::addColumn<QStringList>("problemsAfter");

    QTest::newRow("sound list keeps everything") << Builder(sound) << QList<int>{2, 4, 2, 4} << QStringList();

    QTest::newRow("every satellite used: only unused transponders and antennas go")
        << Builder([](TQIRAData &db) {
               sound(db);
               // With these additions there are six transponders and three antennas; the three new
               // records have no channel and go, which gives 4 and 2 again.
               addTp(db, db.Satelites.Get(0), 12000);
               addTp(db, db.Satelites.Get(1), 12100);
               addAnt(db, db.Satelites.Get(1));
           })
        << QList<int>{2, 4, 2, 4} << QStringList();

    QTest::newRow("no channels: everything goes")
        << Builder([](TQIRAData &db) {
               sound(db);
               // Channels are what counts as use. Without them no satellite, transponder or
               // antenna has a user left, although they still refer to each other.
               db.Channels.Clear();
           })
        << QList<int>{0, 0, 0, 0} << QStringList();

    // Transponders and antennas are no users of a satellite.
    QTest::newRow("satellite with transponders but no channel")
        << Builder([](TQIRAData &db) {
               sound(db);
               // The third satellite is referred to by a transponder and an antenna but by no
               // channel, so all three go and the counts return to those of the sound list.
               TSateliteRec *empty = addSat(db, 282, "Eurobird");
               addTp(db, empty, 11222);
               addAnt(db, empty);
           })
        << QList<int>{2, 4, 2, 4} << QStringList();

    // A transponder a channel still uses stays, on the placeholder satellite,
    // when its satellite had no channel of its own.
    QTest::newRow("used transponder on an unused satellite")
        << Builder([](TQIRAData &db) {
               sound(db);
               // BBC moves to a transponder and an antenna of Eurobird but keeps Hotbird as its
               // own satellite, so Eurobird has no channel and is removed.
               TSateliteRec *other = addSat(db, 282, "Eurobird");
               db.Channels.Get(3)->Transponder = addTp(db, other, 11222, 'h');
               // Transponder 11034 loses its one channel and goes: 5 - 1 = 4. Antenna 2 stays
               // because Rai uses it, so all three antennas remain. The check then reports the two
               // records that have lost their satellite.
               db.Channels.Get(3)->Antena = addAnt(db, other);
           })
        << QList<int>{2, 4, 3, 4}
        << L({"No hay satélite definido en Transponder 11222H", "No hay satélite definido en Antena 3"});
}

void TstDbCheck::purge()
{
    QFETCH(Builder, build);
    QFETCH(QList<int>, after);
    QFETCH(QStringList, problemsAfter);
    TQIRAData db;
    build(db);
    // Taken before the purge, so that the comparison shows the same channels in the same order,
    // not just the same number.
    const QStringList namesBefore = channelNames(db);
    db.BorraNoUsados();
    QCOMPARE(counts(db), after);
    QCOMPARE(channelNames(db), namesBefore); // channels never go
    // Together with the counts this pins down both directions: nothing unused is left, and nothing
    // in use has gone.
    for (const TSateliteRec *s : db.Satelites)
        QVERIFY(db.ChannelsUsing(s) > 0);
    for (const TTransponderRec *t : db.Transponders)
        QVERIFY(db.ChannelsUsing(t) > 0);
    for (const TAntenaRec *a : db.Antenas)
        QVERIFY(db.ChannelsUsing(a) > 0);
    QStringList lines;
    db.CheckErrors(&lines);
    QCOMPARE(lines, problemsAfter);
}

void TstDbCheck::purgeReport()
{
    TQIRAData db;
    sound(db);
    // A satellite without channels, so the purge has something to remove; the report then shows 2
    // satellites and not 3.
    addSat(db, 282, "Eurobird");
    db.BorraNoUsados();
    // The purge report is a heading followed by the same four lines that TableCountsText gives on
    // its own.
    QCOMPARE(PurgeReportText(db), QStringLiteral("Se han borrado los Datos no utilizados, ahora quedan: \n\n"
                                                 "4 Canales\n2 Satélites\n2 Antenas\n4 Transponders"));
    TQIRAData empty;
    QCOMPARE(TableCountsText(empty), QStringLiteral("0 Canales\n0 Satélites\n0 Antenas\n0 Transponders"));
}

void TstDbCheck::summary()
{
    // FillSmallList: every third channel a radio one.
    TQIRAData db;
    // Gives two satellites with three channels each, six in all, two of them radio channels.
    fixture::FillSmallList(db, 2, 3);
    TChannelRec *lost = fixture::AddChannel(db, db.Transponders.Get(0), "Suelto", 99);
    // A channel whose satellite is null is listed under "(sin satélite)" instead of being left
    // out, so the lines per satellite add up to the total: 3 + 3 + 1 = 7.
    lost->Satelite = nullptr;
    // The free places are the limit less the count: 2500 - 7 = 2493 channels, 127 - 2 = 125
    // satellites and antennas, 2048 - 4 = 2044 transponders.
    QCOMPARE(SummaryText(db), QStringLiteral("Hay definidos:\n\n"
                                             "7 Canales, quedan libres 2493\n"
                                             "2 Satélites, quedan libres 125\n"
                                             "2 Antenas, quedan libres 125\n"
                                             "4 Transponders, quedan libres 2044\n\n"
                                             "Canales de TV: 5\n"
                                             "Canales de radio: 2\n\n"
                                             "Canales por satélite:\n"
                                             "    Sat 0: 3\n"
                                             "    Sat 1: 3\n"
                                             "    (sin satélite): 1"));
    // Over the receiver's tables there is no room, never less than none.
    TQIRAData over;
    // 600 satellites are far above the limit of 127; the free places stop at 0 instead of showing
    // a negative number. The section by satellite is left out for this list.
    fixture::FillOverLimits(over);
    const QString text = SummaryText(over);
    QVERIFY2(text.contains(QStringLiteral("600 Satélites, quedan libres 0\n")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Canales por satélite")));
}

void TstDbCheck::cli()
{
    // The program is a separate executable; without it the test is skipped and does not count as
    // failed.
    if (!QFile::exists(clitest::cliPath()))
        QSKIP("qira-cli not built");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Succeeds when the list could be written as an image and every byte of it reached the file.
    // The file closes when the lambda returns, before the program opens it.
    const auto save = [&](const QString &name, TQIRAData &list) {
        QByteArray image;
        QFile file(dir.filePath(name));
        return !ImageFormat::Write(list, image).Failed() && file.open(QIODevice::WriteOnly)
               && file.write(image) == image.size();
    };
    const auto load = [&](const QString &name, TQIRAData &list) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) && !ImageFormat::Read(file, list).Failed();
    };
    // Returns the exit code and hands over the two output streams just where a caller asks for
    // them.
    const auto run = [](const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr) {
        const clitest::TCliRun r = clitest::runCli(args, 60000);
        if (out)
            *out = r.out;
        if (err)
            *err = r.err;
        return r.code;
    };

    TQIRAData db;
    sound(db);
    // An unused satellite is no error, so good.DAT still passes the check, yet it gives the purge
    // below something to remove.
    addSat(db, 282, "Eurobird");
    // Any letter case of the extension.
    const QString good = dir.filePath(QStringLiteral("good.DAT"));
    QVERIFY(save(QStringLiteral("good.DAT"), db));
    // Broken after good.DAT has been saved: both files come from the same list, and the order of
    // these steps keeps the first one sound.
    db.Channels.Get(1)->Transponder = db.Transponders.Placeholder();
    const QString bad = dir.filePath(QStringLiteral("bad.dat"));
    QVERIFY(save(QStringLiteral("bad.dat"), db));

    QByteArray out, err;
    // The exit codes used below are 0 for success, 1 for problems found or an input that cannot be
    // read, and 2 for wrong usage.
    QCOMPARE(run({QStringLiteral("check"), good}, &out), 0);
    QCOMPARE(out, QByteArray());
    QCOMPARE(run({QStringLiteral("check"), bad}, &out), 1);
    QCOMPARE(out, QStringLiteral("No hay transponder definido en Canal Cuatro\n").toUtf8());

    // Repair into a new file; the input stays as it was.
    const QString fixed = dir.filePath(QStringLiteral("fixed.Dat"));
    // A repair that removes records still ends with 0; what it removed goes to standard output.
    QCOMPARE(run({QStringLiteral("check"), QStringLiteral("--fix"), bad, fixed}, &out), 0);
    QCOMPARE(out, QByteArray("Canal Cuatro Borrado\n"));
    TQIRAData back;
    QVERIFY(load(QStringLiteral("fixed.Dat"), back));
    QCOMPARE(channelNames(back), L({"TVE", "Rai", "BBC"}));
    QVERIFY(!back.CheckErrors());
    // Still 1, so the repair into another file has not altered its input.
    QCOMPARE(run({QStringLiteral("check"), bad}), 1);

    const QString purged = dir.filePath(QStringLiteral("purged.dat"));
    QCOMPARE(run({QStringLiteral("purge"), good, purged}, &out), 0);
    QCOMPARE(out, QStringLiteral("4 Canales\n2 Satélites\n2 Antenas\n4 Transponders\n").toUtf8());
    // The list already holds the repaired channels, so the counts below also show that reading
    // replaces the content instead of adding to it.
    QVERIFY(load(QStringLiteral("purged.dat"), back));
    QCOMPARE(counts(back), (QList<int>{2, 4, 2, 4}));

    // Bad input: a clear error and no output file.
    const QString none = dir.filePath(QStringLiteral("none.dat"));
    const QString out2 = dir.filePath(QStringLiteral("out.dat"));
    QCOMPARE(run({QStringLiteral("check"), none}, nullptr, &err), 1);
    QVERIFY(err.startsWith("qira-cli: "));
    QVERIFY(err.contains("none.dat"));
    // Names the same output file as a later call with a .bin input; a single test further down
    // shows that neither of them created it.
    QCOMPARE(run({QStringLiteral("purge"), none, out2}), 1);
    // Kinds that cannot be read or written are usage errors, as for convert.
    QCOMPARE(run({QStringLiteral("check"), QStringLiteral("--fix"), good, dir.filePath(QStringLiteral("x.bin"))}), 2);
    QCOMPARE(run({QStringLiteral("check"), QStringLiteral("--fix"), good, dir.filePath(QStringLiteral("x.Max"))}), 2);
    QCOMPARE(run({QStringLiteral("purge"), good, dir.filePath(QStringLiteral("x.Sdx"))}), 2);
    QCOMPARE(run({QStringLiteral("check"), dir.filePath(QStringLiteral("x.bin"))}), 2);
    QCOMPARE(run({QStringLiteral("purge"), dir.filePath(QStringLiteral("x.bin")), out2}), 2);
    QVERIFY(!QFile::exists(out2));
    QFile junk(dir.filePath(QStringLiteral("junk.dat")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The text has no signature, so check prints that problem on standard output and also writes
    // an error to standard error; purge gives up with 1 and writes no file.
    junk.write("not an image");
    junk.close();
    QCOMPARE(run({QStringLiteral("check"), junk.fileName()}, &out, &err), 1);
    QCOMPARE(out, QStringLiteral("No se ha encontrado la firma del fichero\n").toUtf8());
    QVERIFY(!err.isEmpty());
    QCOMPARE(run({QStringLiteral("purge"), junk.fileName(), out2}), 1);
    QVERIFY(!QFile::exists(out2));
    // Missing arguments: check needs an input, while check --fix and purge need an input and an
    // output.
    QCOMPARE(run({QStringLiteral("check")}), 2);
    QCOMPARE(run({QStringLiteral("check"), QStringLiteral("--fix"), good}), 2);
    QCOMPARE(run({QStringLiteral("purge"), good}), 2);

    // Repaired in place: the same file as input and output.
    QCOMPARE(run({QStringLiteral("check"), QStringLiteral("--fix"), bad, bad}), 0);
    // The same file gave 1 before the repair in place, so 0 shows that the repaired list has
    // replaced it.
    QCOMPARE(run({QStringLiteral("check"), bad}), 0);
}

// A text file can hold more than the receiver: the check names each table
// over its limit, with the limit, and fails; within the limits it passes.
void TstDbCheck::tablesOverTheLimits()
{
    TQIRAData db;
    db.SignatureFound = true;
    // Three satellites and one antenna above the limit of 127 that both tables share.
    for (int i = 0; i < 130; ++i)
        db.Satelites.Add()->Name = "S" + QByteArray::number(i);
    // Each antenna refers to an existing satellite, so the list is sound apart from its size and
    // the program can fail for no other reason.
    for (int i = 0; i < 128; ++i)
        db.Antenas.Add()->Satelite = db.Satelites.Get(i);
    // Each entry holds the table, its count and its limit. Tables within their limits, here
    // transponders and channels, have no entry.
    const QList<TTableCount> over{{TTableKind::Satelites, 130, 127}, {TTableKind::Antenas, 128, 127}};
    QCOMPARE(db.TablesOverLimits(), over);
    QCOMPARE(LimitLines(over), (QStringList{QStringLiteral("Satélites: 130 (el QIRA 7000 admite 127)"),
                                            QStringLiteral("Antenas: 128 (el QIRA 7000 admite 127)")}));

    QTemporaryDir dir;
    QList<QByteArray> lines;
    TextFormat::Write(db, false, lines);
    const QString big = dir.filePath(QStringLiteral("big.Txt"));
    {
        // The block closes the file, so its content is written out before the program is started.
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(JoinLines(lines));
    }
    clitest::TCliRun r = clitest::runCli({QStringLiteral("check"), big});
    QCOMPARE(r.code, 1);
    QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("Satélites: 130 (el QIRA 7000 admite 127)\n"
                                                      "Antenas: 128 (el QIRA 7000 admite 127)\n"));

    // Within the limits: nothing to say.
    db.Antenas.Delete(127);
    // Antenna 127 is already gone, so the remaining antennas 0 to 126 refer to satellites that
    // stay. Going from the highest index down keeps the lower ones valid, and 130 - 3 = 127 lands
    // exactly on the limit, which is still allowed.
    db.Satelites.Delete(129);
    db.Satelites.Delete(128);
    db.Satelites.Delete(127);
    QCOMPARE(db.TablesOverLimits(), QList<TTableCount>{});
    TextFormat::Write(db, false, lines);
    {
        QFile file(big);
        // Opening for writing alone truncates the file, so nothing of the longer first list is
        // left behind.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(JoinLines(lines));
    }
    r = clitest::runCli({QStringLiteral("check"), big});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.isEmpty());
}

void TstDbCheck::simulatorDemoListIsSound()
{
    // The list a first trial with the simulated receiver starts from.
    TQIRAData db;
    QVERIFY(!ImageFormat::Read(QByteArrayView(TReceiverSim::BuiltInImage(32)), db).Failed());
    QStringList problems;
    QVERIFY2(!db.CheckErrors(&problems), qPrintable(problems.join(u'\n')));
    QCOMPARE(db.Antenas.Count(), 2);
    // Compares the pointers themselves: the antenna of the third channel has to belong to the same
    // satellite record as the channel.
    QCOMPARE(db.Channels.Get(2)->Antena->Satelite, db.Channels.Get(2)->Satelite);
}

QTEST_GUILESS_MAIN(TstDbCheck)
#include "tst_dbcheck.moc"
