// SPDX-License-Identifier: GPL-3.0-or-later
// Text factory-data file: writer against golden files, round trips, the
// line parser's rules and every way a file is refused.

#include "DbFixture.h"
#include "TextFixture.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/formats/TextFormat.h"

#include <QFile>
#include <QtTest>

namespace {

// Reads the bytes as they are. The file is opened without the Text flag, so CR LF line ends
// survive for the exact comparison in golden. A fixture that cannot be opened aborts the run at
// once instead of passing on empty bytes.
QByteArray dataFile(const char *name)
{
    QFile f(QStringLiteral(QIRA_TEST_DATA "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// This helper and the three after it turn positional arguments into named fields, so the tables in
// the builders stay short. The initialisers must keep the order in which the record declares its
// fields, as C++20 demands. The returned pointer is what transponders, antennas and channels use
// to refer to the satellite.
TSateliteRec *addSat(TQIRAData &db, quint16 lo, quint16 hi, quint16 angle, char ew, const char *name, bool dq,
                     qint32 pos, quint8 type)
{
    return fixture::Add(db.Satelites, {.LnbLow = lo,
                                       .LnbHigh = hi,
                                       .Angle = angle,
                                       .EastWest = ew,
                                       .Name = name,
                                       .Diseqc12 = dq,
                                       .Position = pos,
                                       .LnbType = type});
}

// The satellite may be the placeholder of its table, which gives a transponder that belongs to no
// satellite. roundTrip uses this for a record the writer leaves out.
TTransponderRec *addTp(TQIRAData &db, TSateliteRec *sat, quint16 f, quint16 sym, char p, const char *v18,
                       const char *t22, const char *v12, const char *fec)
{
    return fixture::Add(db.Transponders, {.Satelite = sat,
                                          .Frequency = f,
                                          .Symbol = sym,
                                          .Polar = p,
                                          .Volt1418 = v18,
                                          .Tone22K = t22,
                                          .Volt012 = v12,
                                          .Fec = fec});
}

// Mind the argument order: the 0/12 volt setting comes before the 22 kHz tone and the 14/18 volt
// setting comes last, whereas addTp starts with 14/18. All of them are strings, so a mix-up
// compiles.
TAntenaRec *addAnt(TQIRAData &db, TSateliteRec *sat, quint16 lo, quint16 hi, quint8 u, char dq, const char *v12,
                   const char *t22, char type, const char *v18)
{
    return fixture::Add(db.Antenas, {.Satelite = sat,
                                     .LnbLow = lo,
                                     .LnbHigh = hi,
                                     .Universal = u,
                                     .Diseqc = dq,
                                     .Volt012 = v12,
                                     .Tone22K = t22,
                                     .AntennaType = type,
                                     .Volt1418 = v18});
}

// The favourite mark and the list bits are separate arguments and nothing here ties them together.
// Bit 0 stands for list 1, so a caller who wants a consistent channel sets it exactly when fav is
// true.
TChannelRec *addCh(TQIRAData &db, const char *name, TSateliteRec *sat, TAntenaRec *ant, TTransponderRec *tp,
                   quint16 sid, quint16 v, quint16 a, quint16 pcr, quint16 txt, bool scr, bool fav, bool lock,
                   quint8 favorites, bool radio)
{
    TChannelRec *c = fixture::Add(db.Channels, {.Satelite = sat,
                                                .Transponder = tp,
                                                .Antena = ant,
                                                .Name = name,
                                                .ServiceID = sid,
                                                .VideoPid = v,
                                                .AudioPid = a,
                                                .PcrPid = pcr,
                                                .TxtPid = txt,
                                                .Scramble = scr,
                                                .Favorite = fav,
                                                .Lock = lock,
                                                .Radio = radio});
    // The lists are set after the record is added, as a whole mask: 0b101 puts the channel on
    // lists 1 and 3.
    c->Favorites.SetBits(favorites);
    return c;
}

// The list of the golden files: transponders out of satellite order, a
// channel without transponder, list 8 set (none of the last two survive a
// round trip, which the golden test does not need).
void buildGolden(TQIRAData &db)
{
    db.Clear();
    db.LNumber = 7;
    db.SignatureFound = true;
    TSateliteRec *s1 = addSat(db, 9750, 10600, 192, 'e', "Astra 1", false, 0, 1);
    TSateliteRec *s2 = addSat(db, 9750, 10600, 50, 'w', "Telecom 2C", true, -3, 0);
    // The transponders stand in the order Astra, Telecom, Astra. The writer groups them by
    // satellite, so 10744 moves from the third place to the second, which golden checks after
    // reading back.
    addTp(db, s1, 12663, 22000, 'h', "18", "22", "0", "3/4");
    TTransponderRec *t1 = addTp(db, s2, 11778, 27500, 'v', "14", "0", "12", "auto");
    TTransponderRec *t2 = addTp(db, s1, 10744, 22000, 'v', "14", "0", "0", "5/6");
    TAntenaRec *a0 = addAnt(db, s1, 9750, 10600, 1, 'a', "n", "n", 'f', "n");
    TAntenaRec *a1 = addAnt(db, s2, 5150, 10750, 0, 'b', "12", "22", 'd', "18");
    addCh(db, "Das Erste", s1, a0, t2, 28106, 101, 102, 101, 104, false, true, false, 0b101, false);
    // The mask 0b11000000 is lists 7 and 8. After a round trip list 7 is left in the extended
    // variant, and neither in the plain one.
    addCh(db, "Radio 1", s2, a1, t1, 5, 0, 1500, 1500, 0, true, false, true, 0b11000000, true);
    // A missing transponder is the table's placeholder, not null. The service ID 65535 is the
    // largest that fits its 16 bits.
    addCh(db, "Sin TP", s1, a0, db.Transponders.Placeholder(), 65535, 8191, 0, 0, 0, false, false, false, 0, false);
}

// A list that survives the text format unchanged: antenna k serves satellite
// k, transponders grouped by satellite in satellite order, every channel's
// transponder on the channel's satellite, favourites within what the variant
// keeps.
void buildLossless(TQIRAData &db, bool extended)
{
    db.Clear();
    db.LNumber = 65535;
    db.SignatureFound = true;
    // The names cover the empty string, one letter, and bytes above 127. The third is exactly 17
    // characters long, the most a satellite name keeps, so it has to come back uncut.
    const char *const names[] = {"Hot Bird 13E", "", "\xC1stra \xE9\xFF 12345678", "a", "W"};
    // The angles go up to 65535: the format carries the 16-bit number without limiting it to a
    // circle.
    const quint16 angles[] = {130, 0, 5, 3600, 65535};
    for (int s = 0; s < 5; ++s) {
        // Odd satellites get west, DiSEqC 1.2 and LNB type 1, and the fourth gets the smallest
        // 32-bit position. It is written as a subtraction because 2147483648 is no int literal.
        TSateliteRec *sat = addSat(db, quint16(9750 + s), 65535, angles[s], s % 2 ? 'w' : 'e', names[s], s % 2,
                                   s == 3 ? -2147483647 - 1 : s * 1000, quint8(s % 2));
        const char *fecs[] = {"1/2", "2/3", "3/4", "5/6", "7/8", "auto"};
        // The satellites have 4, 5, 6, 7 and 8 transponders, 30 in all. The differing counts make
        // a number resolved against the wrong satellite visible.
        for (int t = 0; t < 4 + s; ++t)
            addTp(db, sat, quint16(10700 + 10 * t), quint16(22000 + t), t % 2 ? 'v' : 'h', t % 3 ? "18" : "14",
                  t % 2 ? "22" : "0", t % 4 ? "12" : "0", fecs[(s + t) % 6]);
        const char ports[] = {'n', 'a', 'b', 'c', 'd'};
        const char types[] = {'f', 'd', 'a'};
        const char *v12[] = {"n", "0", "12"};
        const char *t22[] = {"n", "0", "22"};
        const char *v18[] = {"n", "14", "18"};
        // The port runs through all five letters, one per satellite. The shifted indices combine
        // the three-valued settings differently, so swapped columns would not go unnoticed.
        addAnt(db, sat, quint16(5150 * (s % 2)), 10750, quint8(s % 2), ports[s], v12[s % 3], t22[(s + 1) % 3],
               types[s % 3], v18[(s + 2) % 3]);
    }
    for (int c = 0; c < 60; ++c) {
        const int s = c % 5;
        TSateliteRec *sat = db.Satelites.Get(s);
        // Transponders are numbered from 1 within their satellite. For c = 7 the satellite index
        // is 2 with 6 transponders, and 1 + 7 % 6 picks the second of them.
        TTransponderRec *tp = db.TransponderOfSatelite(1 + c % (4 + s), sat);
        const bool fav = c % 3 == 0;
        // The mask 0x7F keeps list 8 out, as the format does not carry it, and bit 0 is then made
        // to follow the favourite mark. For c = 7 in the extended variant 259 & 0x7F is 3, and
        // clearing bit 0 leaves 2: list 2 alone.
        quint8 lists = extended ? quint8((c * 37) & 0x7F) : quint8(0);
        if (fav)
            lists |= 1;
        else
            lists &= 0xFE;
        // The temporary QByteArray lives until the whole call has ended, so the pointer from
        // constData stays valid while addCh uses it.
        addCh(db, c % 7 == 0 ? "" : QByteArray("Canal \xF1 " + QByteArray::number(c) + " 0123456789").constData(),
              sat, db.Antenas.Get(s), tp, quint16(c * 1000), quint16(c), 8191, quint16(65535 - c), 0, c % 2,
              fav, c % 5 == 0, lists, c % 4 == 0);
    }
}

QList<QByteArray> signedFile(std::initializer_list<const char *> body)
{
    QList<QByteArray> lines{"REZA5000"};
    for (const char *l : body)
        lines.append(l);
    return lines;
}

} // namespace

// Most tests take one of two paths: build a list, write it, read it back and compare, or hand
// lines to TextFormat::Read and look at the records or the fault. The builders above set up the
// lists, and the _data slots supply the rows for the slots named like them. No test depends on
// another, since the lists are local to the test that uses them.
class TstQIRAText : public QObject {
    Q_OBJECT
private slots:
    void golden_data();
    void golden();
    void roundTrip_data();
    void roundTrip();
    void tokens_data();
    void tokens();
    void parseRules_data();
    void parseRules();
    void favouriteColumn();
    void favouriteColumnIsListOne_data();
    void favouriteColumnIsListOne();
    void linesResolveInAnyOrder();
    void refused_data();
    void refused();
    void failureChangesNothing();
    void progressAndCancel();
    void unsafeValuesStillReadBack();
    void lineFiles();
    void lineCap_data();
    void lineCap();
};

// Both variants describe the list of buildGolden. They differ in how much of the favourite lists
// they keep.
void TstQIRAText::golden_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("plain") << false << dataFile("dbtext_plain.txt");
    QTest::newRow("extended") << true << dataFile("dbtext_extended.txt");
}

void TstQIRAText::golden()
{
    QFETCH(bool, extended);
    QFETCH(QByteArray, file);
    TQIRAData db;
    buildGolden(db);
    QList<QByteArray> lines;
    TextFormat::Write(db, extended, lines);
    // Joining puts CR LF behind the lines, so this compares whole files byte by byte, line ends
    // included.
    QCOMPARE(JoinLines(lines), file);

    // The golden file reads back to what it describes and saves to itself.
    TQIRAData read;
    QVERIFY(!TextFormat::Read(SplitLines(file), read).Failed());
    QCOMPARE(read.LNumber, quint16(7));
    // The reader notes which variant it met, so a list can be saved in the variant it came from.
    QCOMPARE(read.TextExtended, extended);
    QCOMPARE(read.Channels.Count(), 3);
    // Here the regrouping shows: 10744 was added third and comes back second, right after the
    // other Astra transponder.
    QCOMPARE(read.Transponders.Get(1)->Frequency, quint16(10744));
    // The channel was built with a pointer to the third transponder. The file stores a number
    // within the satellite, so the reference follows the record to its new place.
    QCOMPARE(read.Channels.Get(0)->Transponder, read.Transponders.Get(1));
    QCOMPARE(read.Channels.Get(2)->Transponder, read.Transponders.Placeholder());
    QCOMPARE(read.Satelites.Get(1)->Position, -3);
    // The channel was on lists 7 and 8. Extended keeps bit 6, which is list 7. Plain carries list
    // 1 alone, and this channel is not on it.
    QCOMPARE(read.Channels.Get(1)->Favorites.Bits(), quint8(extended ? 0b01000000 : 0));
    QList<QByteArray> again;
    TextFormat::Write(read, extended, again);
    // Writing what was read gives the same bytes, so opening and saving a file leaves it
    // unchanged.
    QCOMPARE(JoinLines(again), file);
}

void TstQIRAText::roundTrip_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<bool>("full");
    QTest::newRow("plain") << false << false;
    QTest::newRow("extended") << true << false;
    QTest::newRow("full list plain") << false << true;
    QTest::newRow("full list extended") << true << true;
}

void TstQIRAText::roundTrip()
{
    QFETCH(bool, extended);
    QFETCH(bool, full);
    TQIRAData db;
    // The full list comes from a shared fixture, the small one from buildLossless. Both are built
    // for the variant under test, because the plain one cannot carry lists 2 to 7.
    if (full)
        fixture::FillTextList(db, extended);
    else
        buildLossless(db, extended);
    QList<QByteArray> lines;
    TextFormat::Write(db, extended, lines);
    TQIRAData read;
    QVERIFY(!TextFormat::Read(lines, read).Failed());
    // IsEqual covers the references between records too, so a channel attached to a different
    // transponder would fail here.
    QVERIFY(read.IsEqual(db));

    // The documented losses, in one list: list 8 (and 2..7 in the plain
    // variant), regrouped transponders, a dropped transponder of no satellite.
    TQIRAData lossy;
    // The losses are provoked on a copy, so the list that just passed stays as it was.
    lossy.Assign(db);
    lossy.Channels.Get(1)->Favorites.Set(8, true);
    lossy.Channels.Get(2)->Favorites.Set(3, true);
    // The first transponder goes to the end, behind those of the other satellites. The writer puts
    // it back into its satellite's group, so the order read differs from the order written.
    lossy.Transponders.Move(0, lossy.Transponders.Count() - 1);
    addTp(lossy, lossy.Satelites.Placeholder(), 1, 2, 'v', "14", "0", "0", "auto");
    TextFormat::Write(lossy, extended, lines);
    QVERIFY(!TextFormat::Read(lines, read).Failed());
    QVERIFY(!read.IsEqual(lossy));
    // The transponder added on the placeholder has no satellite line to stand under. It is not
    // written, and the count is one lower.
    QCOMPARE(read.Transponders.Count(), lossy.Transponders.Count() - 1);
    QCOMPARE(read.Channels.Get(1)->Favorites[8], false);
    // List 3 survives exactly when the variant is extended, so the flag itself is the expected
    // value.
    QCOMPARE(read.Channels.Get(2)->Favorites[3], extended);
}

// Blanks separate tokens and text outside quotes is lowered. A closing quote ends the token, while
// an opening one does not start a new one if text stands right before it.
void TstQIRAText::tokens_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<QByteArray>>("tokens");
    using L = QList<QByteArray>;
    QTest::newRow("blanks") << QByteArray("  A  bC d ") << L{"a", "bc", "d"};
    QTest::newRow("quoted keeps case and blanks") << QByteArray("s \"Astra 1 E\" 9750") << L{"s", "Astra 1 E", "9750"};
    QTest::newRow("empty quotes") << QByteArray("v \"\" 1") << L{"v", "", "1"};
    // "Ab" is lowered and joined with the quoted "Cd", whose case stays. The closing quote ends
    // that token, so "Ef" becomes one of its own.
    QTest::newRow("text before quote joins") << QByteArray("Ab\"Cd\"Ef") << L{"abCd", "ef"};
    QTest::newRow("unterminated quote") << QByteArray("s \"Open end ") << L{"s", "Open end "};
    // A quote as the last character opens nothing and yields no token, whereas a closed empty pair
    // counts as an empty token.
    QTest::newRow("lone quote at end") << QByteArray("s \"") << L{"s"};
    QTest::newRow("tab is no separator") << QByteArray("a\tb c") << L{"a\tb", "c"};
    QTest::newRow("only blanks") << QByteArray("     ") << L{};
    // Lowering touches ASCII letters alone. Bytes above 127 come through unchanged, inside quotes
    // and out.
    QTest::newRow("8-bit kept") << QByteArray("\xC1\xE9 \"\xC1\"") << L{"\xC1\xE9", "\xC1"};
    QTest::newRow("adjacent quotes") << QByteArray("\"A\"\"b\"C") << L{"A", "b", "c"};
    QTest::newRow("blank runs, quoted ones kept") << QByteArray("   x    \"  Y  \"   z") << L{"x", "  Y  ", "z"};
    QTest::newRow("quote right after a token") << QByteArray("t \"\" \"\"") << L{"t", "", ""};
}

void TstQIRAText::tokens()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<QByteArray>, tokens);
    // The list starts with an old entry to show that SplitLine replaces its contents. If it
    // appended, the tokens of one line would run into those of the next.
    QList<QByteArray> got{"stale"};
    TextFormat::SplitLine(line, got);
    QCOMPARE(got, tokens);
}

void TstQIRAText::parseRules_data()
{
    // One record line after a signature and a satellite; what field of which
    // record it sets.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("L sets LNumber") << QByteArray("L 7") << "lnumber" << QByteArray("7");
    // A dollar sign marks hex, and the record letter is accepted in either case: $1a is 26.
    QTest::newRow("L hex") << QByteArray("l $1a") << "lnumber" << QByteArray("26");
    // Numbers are cut to the width of their field instead of being refused: 70000 - 65536 = 4464.
    // By the same rule -1 becomes 65535.
    QTest::newRow("L low 16 bits") << QByteArray("L 70000") << "lnumber" << QByteArray("4464");
    QTest::newRow("L negative") << QByteArray("L -1") << "lnumber" << QByteArray("65535");
    QTest::newRow("L not a number") << QByteArray("L 7x") << "lnumber" << QByteArray("0");
    // The angle is taken as its digits, with points and commas left out. "13" therefore means 13
    // tenths of a degree, and "13.0" means 130.
    QTest::newRow("angle 13") << QByteArray("s \"X\" 1 2 u 13 e n 0") << "angle" << QByteArray("13");
    QTest::newRow("angle 13.0") << QByteArray("s \"X\" 1 2 u 13.0 e n 0") << "angle" << QByteArray("130");
    QTest::newRow("angle 130,5") << QByteArray("s \"X\" 1 2 u 130,5 e n 0") << "angle" << QByteArray("1305");
    QTest::newRow("angle dots only") << QByteArray("s \"X\" 1 2 u .. e n 0") << "angle" << QByteArray("0");
    // The letter is stored as found, merely lowered by the tokenizer. A value that is neither e
    // nor w is not replaced.
    QTest::newRow("east west raw") << QByteArray("s \"X\" 1 2 u 1 Q n 0") << "eastwest" << QByteArray("q");
    // Positions are 32 bits wide and signed, so 4294967295 wraps to -1.
    QTest::newRow("position 32-bit") << QByteArray("s \"X\" 1 2 u 1 e n 4294967295") << "position"
                                     << QByteArray("-1");
    QTest::newRow("sat name cut") << QByteArray("s \"123456789012345678\" 1 2 u 1 e n 0") << "satname"
                                  << QByteArray("12345678901234567");
    QTest::newRow("lnb type") << QByteArray("s \"X\" 1 2 Uni 1 e y 0") << "lnbtype" << QByteArray("1 1");
    // The fields after the satellite are universal, both LNB frequencies, type, port, tone, 0/12
    // volt and 14/18 volt. Satellite numbers count from 1, so 3 turns into index 2.
    QTest::newRow("antenna on sat 3") << QByteArray("a 3 u 9750 10600 d b 22 12 18") << "antenna"
                                      << QByteArray("2 1 9750 10600 d b 22 12 18");
    // Satellite 9 does not exist, which gives the placeholder and index -1. Type q turns into f,
    // and port e and the three unknown settings turn into n.
    QTest::newRow("antenna fixes values") << QByteArray("a 9 n 1 2 q e x 1 1") << "antenna"
                                          << QByteArray("-1 0 1 2 f n n n n");
    // Settings are cut to two characters before they are checked, so "220" passes as 22, "128" as
    // 12 and "148" as 14.
    QTest::newRow("antenna cut to 2") << QByteArray("a 1 n 1 2 a a 220 128 148") << "antenna"
                                      << QByteArray("0 0 1 2 a a 22 12 14");
    QTest::newRow("transponder vert") << QByteArray("t 12663 22000 vert 0 14 0 3/4") << "transponder"
                                      << QByteArray("12663 22000 v 0 14 0 3/4");
    // Unknown transponder settings get values a transponder can have: tone 0, 14 volt, 0 volt and
    // automatic FEC. Polarity is the exception, since a wrong one refuses the file.
    QTest::newRow("transponder fixes values") << QByteArray("t 1 2 h x n x 3/5") << "transponder"
                                              << QByteArray("1 2 h 0 14 0 auto");
    // The three numbers after the name are antenna, satellite and transponder within that
    // satellite. Satellite 2 has index 1 and its first transponder is the one at 200, index 1. The
    // file has no antenna, hence a-1. The last 1 is list 1, taken from the favourite column
    // because the fourteenth is absent.
    QTest::newRow("channel 13 tokens") << QByteArray("r \"Ch 1\" 1 2 1 1 2 3 4 5 1 1 1") << "channel"
                                       << QByteArray("r Ch 1 a-1 s1 t1 1 2 3 4 5 1 1 1 1");
    // Nothing in a bad channel line refuses the file. Unknown references go to placeholders, "x"
    // reads as 0, 65536 is cut to 0, -1 becomes 65535 and $ff is 255.
    QTest::newRow("channel bad numbers") << QByteArray("v \"C\" 0 9 7 x 65536 -1 $ff 0 0 0 0") << "channel"
                                         << QByteArray("v C a-1 s-1 t-1 0 0 65535 255 0 0 0 0 0");
}

void TstQIRAText::parseRules()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, field);
    QFETCH(QByteArray, value);
    TQIRAData db;
    // Satellite 1 has one transponder, satellite 2 two, satellite 3 none; the
    // line under test comes last, so a transponder line belongs to satellite 3.
    QList<QByteArray> lines{"REZA5000",
                            "s \"S1\" 1 1 u 1 e n 0",
                            "t 100 1 h 0 14 0 auto",
                            "s \"S2\" 1 1 u 2 e n 0",
                            "t 200 1 h 0 14 0 auto",
                            "t 300 1 v 0 14 0 auto",
                            "s \"S3\" 1 1 u 3 e n 0",
                            line};
    QVERIFY(!TextFormat::Read(lines, db).Failed());

    // The branches write the record's fields as one text in a fixed order, so a single comparison
    // at the end serves all rows. The expected texts in parseRules_data depend on this order.
    QByteArray got;
    const auto n = [](qint64 v) { return QByteArray::number(v); };
    if (field == u"lnumber") {
        got = n(db.LNumber);
    } else if (field.startsWith(u"angle") || field == u"eastwest" || field == u"position" || field == u"satname"
               || field == u"lnbtype") {
        // Three satellites come from the fixed lines and the fourth from the line under test,
        // which is why its record has index 3.
        QCOMPARE(db.Satelites.Count(), 4);
        const TSateliteRec *s = db.Satelites.Get(3);
        if (field == u"angle")
            got = n(s->Angle);
        else if (field == u"eastwest")
            got = QByteArray(1, s->EastWest);
        else if (field == u"position")
            got = n(s->Position);
        else if (field == u"satname")
            got = s->Name;
        else
            got = n(s->LnbType) + ' ' + n(s->Diseqc12);
    } else if (field == u"antenna") {
        QCOMPARE(db.Antenas.Count(), 1);
        const TAntenaRec *a = db.Antenas.Get(0);
        // IndexOf gives -1 for the placeholder, so an unresolved reference shows up as -1 in the
        // text.
        got = n(db.Satelites.IndexOf(a->Satelite)) + ' ' + n(a->Universal) + ' ' + n(a->LnbLow) + ' '
              + n(a->LnbHigh) + ' ' + a->AntennaType + ' ' + a->Diseqc + ' ' + a->Tone22K.toByteArray() + ' '
              + a->Volt012.toByteArray() + ' ' + a->Volt1418.toByteArray();
    } else if (field == u"transponder") {
        QCOMPARE(db.Transponders.Count(), 4);
        const TTransponderRec *t = db.Transponders.Get(3);
        // A transponder line names no satellite. It belongs to the last satellite line above it,
        // here S3.
        QCOMPARE(t->Satelite, db.Satelites.Get(2));
        got = n(t->Frequency) + ' ' + n(t->Symbol) + ' ' + t->Polar + ' ' + t->Tone22K.toByteArray() + ' '
              + t->Volt1418.toByteArray() + ' ' + t->Volt012.toByteArray() + ' ' + t->Fec.toByteArray();
    } else if (field == u"channel") {
        QCOMPARE(db.Channels.Count(), 1);
        const TChannelRec *c = db.Channels.Get(0);
        got = QByteArray(c->Radio ? "r " : "v ") + c->Name.toByteArray() + " a" + n(db.Antenas.IndexOf(c->Antena))
              + " s" + n(db.Satelites.IndexOf(c->Satelite)) + " t" + n(db.Transponders.IndexOf(c->Transponder))
              + ' ' + n(c->ServiceID) + ' ' + n(c->VideoPid) + ' ' + n(c->AudioPid) + ' ' + n(c->PcrPid) + ' '
              + n(c->TxtPid) + ' ' + n(c->Scramble) + ' ' + n(c->Favorite) + ' ' + n(c->Lock) + ' '
              + n(c->Favorites.Bits());
        // A transponder number has a meaning only within a satellite, so a channel without a
        // satellite cannot have a transponder either.
        if (c->Satelite == db.Satelites.Placeholder())
            QCOMPARE(c->Transponder, db.Transponders.Placeholder());
    }
    QCOMPARE(got, value);
}

// The optional fourteenth column holds one letter per list, starting with list 1. When present it
// replaces the favourite column for the lists: A has 0 there and still gets lists 1 and 3 from
// "ynYnn".
void TstQIRAText::favouriteColumn()
{
    TQIRAData db;
    QVERIFY(!TextFormat::Read(signedFile({"s \"S\" 1 1 u 1 e n 0", "v \"A\" 1 1 1 0 0 0 0 0 0 0 0 ynYnn",
                                         "v \"B\" 1 1 1 0 0 0 0 0 0 1 0", "v \"C\" 1 1 1 0 0 0 0 0 0 1 0 NNNNNNNY",
                                         "v \"D\" 1 1 1 0 0 0 0 0 0 0 0 \"yY\""}), db).Failed());
    QCOMPARE(db.Channels.Get(0)->Favorites.Bits(), quint8(0b101));
    // Without the column the favourite mark decides, and a 1 there means list 1.
    QCOMPARE(db.Channels.Get(1)->Favorites.Bits(), quint8(0b1));
    QCOMPARE(db.Channels.Get(2)->Favorites.Bits(), quint8(0));  // list 8 is never read
    // The mark is kept as the line gives it, even though the letters take the channel off list 1.
    QVERIFY(db.Channels.Get(2)->Favorite);
    // Quotes keep the capital Y from being lowered, and it still counts as yes.
    QCOMPARE(db.Channels.Get(3)->Favorites.Bits(), quint8(0b11));
}

void TstQIRAText::favouriteColumnIsListOne_data()
{
    QTest::addColumn<bool>("extended");
    QTest::newRow("plain") << false;
    QTest::newRow("extended") << true;
}

void TstQIRAText::favouriteColumnIsListOne()
{
    // Lists change through Favorites alone (the bulk commands, the
    // organiser): the stale mark must not decide what the file says.
    QFETCH(bool, extended);
    TQIRAData db;
    buildGolden(db);
    TChannelRec *added = db.Channels.Get(1);
    TChannelRec *removed = db.Channels.Get(0);
    // The test needs one unmarked and one marked channel. If buildGolden changed here, the checks
    // below could pass without showing anything.
    QVERIFY(!added->Favorite && removed->Favorite);
    // Only the lists are altered, so in both channels mark and list 1 now contradict each other.
    added->Favorites.Set(1, true);
    removed->Favorites.Set(1, false);
    QList<QByteArray> lines;
    TextFormat::Write(db, extended, lines);
    TQIRAData read;
    QVERIFY(!TextFormat::Read(lines, read).Failed());
    // After the round trip mark and list agree, and the list has won both times: the writer fills
    // the favourite column from list 1.
    QVERIFY(read.Channels.Get(1)->Favorites[1] && read.Channels.Get(1)->Favorite);
    QVERIFY(!read.Channels.Get(0)->Favorites[1] && !read.Channels.Get(0)->Favorite);
}

// References may point forward, as channels and antennas are resolved once the satellites and
// transponders are known. Even the signature may come last, in any case. What still depends on
// order is that a transponder line follows its satellite.
void TstQIRAText::linesResolveInAnyOrder()
{
    TQIRAData db;
    QVERIFY(!TextFormat::Read({"v \"C\" 2 2 2 1 0 0 0 0 0 0 0", "a 2 n 1 1 f n 0 0 14", "a 1 n 1 1 f n 0 0 14",
                              "s \"S1\" 1 1 u 1 e n 0", "t 10 1 h 0 14 0 auto", "s \"S2\" 1 1 u 2 e n 0",
                              "t 20 1 h 0 14 0 auto", "t 30 1 h 0 14 0 auto", "#v comment", "rEzA5000"}, db).Failed());
    const TChannelRec *c = db.Channels.Get(0);
    QCOMPARE(c->Satelite, db.Satelites.Get(1));
    // Antennas are numbered by the order of their lines, not by their satellite. Number 2 is the
    // line "a 1", which serves S1, although the channel is on S2. The reader takes the two
    // references independently.
    QCOMPARE(c->Antena, db.Antenas.Get(1));
    // Transponder 2 of satellite 2 is the second line below S2, at 30. Counted over the whole file
    // it would have been the one at 20.
    QCOMPARE(c->Transponder->Frequency, quint16(30));
    QCOMPARE(db.Antenas.Get(0)->Satelite, db.Satelites.Get(1)); // "a 2" came first
    QVERIFY(db.SignatureFound);
}

void TstQIRAText::refused_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QString>("error"); // the fault in English: the line refused, from 1
    using L = QList<QByteArray>;
    const QByteArray sat = "s \"S\" 1 1 u 1 e n 0";
    const QString noSignature = QStringLiteral("not a RudUdiziz text file (no REZA5000 line)");
    // The line, why (its fields against its kind's, or the polarity), its start.
    const auto at = [](int line, const char *why, const char *text) {
        // The line number is filled in first and the two texts together in one call. In that form
        // a percent sign followed by a digit inside a text is not taken for another place marker.
        return QStringLiteral("malformed record at line %1 (%2): %3")
            .arg(line)
            .arg(QLatin1String(why), QLatin1String(text));
    };
    QTest::newRow("no signature") << L{sat, "L 1"} << noSignature;
    QTest::newRow("signature only in a comment") << L{"# REZA5000", sat} << noSignature;
    // The signature has to stand as the bare word. In quotes it does not count.
    QTest::newRow("signature quoted") << L{"\"REZA5000\""} << noSignature;
    // The count includes the record letter, so a lone L has one field.
    QTest::newRow("L alone") << L{"REZA5000", "L"} << at(2, "a 'L' line has 2 fields, this one 1", "L");
    QTest::newRow("L with 3 tokens") << L{"REZA5000", "L 1 2"} << at(2, "a 'L' line has 2 fields, this one 3", "L 1 2");
    // Without quotes a name of two words becomes two tokens, which makes ten fields instead of
    // nine.
    QTest::newRow("sat unquoted name") << L{"REZA5000", "s Astra 1 1 1 u 1 e n 0"}
                                       << at(2, "a 's' line has 9 fields, this one 10", "s Astra 1 1 1 u 1 e n 0");
    QTest::newRow("sat short") << L{"REZA5000", "s \"S\" 1 1 u 1 e n"} << at(2, "a 's' line has 9 fields, this one 8", "s \"S\" 1 1 u 1 e n");
    QTest::newRow("bad polarity") << L{"REZA5000", sat, "t 12663 22000 x 0 14 0 3/4"}
                                  << at(3, "the polarity is neither v nor h", "t 12663 22000 x 0 14 0 3/4");
    // An empty pair of quotes is a field, so the count of eight is right and the polarity is what
    // gets reported.
    QTest::newRow("empty polarity") << L{"REZA5000", sat, "t 12663 22000 \"\" 0 14 0 3/4"}
                                    << at(3, "the polarity is neither v nor h", "t 12663 22000 \"\" 0 14 0 3/4");
    QTest::newRow("tp short") << L{"REZA5000", sat, "t 1 2 v 0 14 0"} << at(3, "a 't' line has 8 fields, this one 7", "t 1 2 v 0 14 0");
    // Found in the second pass, still by its own line number.
    QTest::newRow("antenna short") << L{"REZA5000", "a 1 u 9750 10600 d b 22 12", sat}
                                   << at(2, "a 'a' line has 10 fields, this one 9", "a 1 u 9750 10600 d b 22 12");
    QTest::newRow("channel 12 tokens") << L{"REZA5000", "v \"C\" 1 1 1 0 0 0 0 0 0 0"}
                                       << at(2, "a 'v' line has 13 or 14 fields, this one 12", "v \"C\" 1 1 1 0 0 0 0 0 0 0");
    QTest::newRow("channel 15 tokens") << L{"REZA5000", "r \"C\" 1 1 1 0 0 0 0 0 0 0 0 YY 1"}
                                       << at(2, "a 'r' line has 13 or 14 fields, this one 15", "r \"C\" 1 1 1 0 0 0 0 0 0 0 0 YY 1");
    // Long lines are cut, control bytes shown as blanks.
    QTest::newRow("long line") << L{"REZA5000", "v \x01" + QByteArray(100, 'x')}
                               << at(2, "a 'v' line has 13 or 14 fields, this one 2", "v  ") + QString(57, u'x') + QStringLiteral("...");
}

void TstQIRAText::refused()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QString, error);
    TQIRAData db;
    // Only the wording is compared. It holds the line number and the reason, so a fault reported
    // at the wrong line or for another reason fails as well.
    const TListFault fault = TextFormat::Read(lines, db);
    QVERIFY(fault.Failed());
    QCOMPARE(ListFaultText(fault), error);
}

void TstQIRAText::failureChangesNothing()
{
    TQIRAData db, before;
    buildGolden(db);
    before.Assign(db);
    // The fault is in the third line, after a satellite has been read. Records parsed up to then
    // must not show in the target.
    QVERIFY(TextFormat::Read(signedFile({"s \"S\" 1 1 u 1 e n 0", "t 1 1 q 0 14 0 auto"}), db).Failed());
    QVERIFY(db.IsEqual(before));
    // That the signature is missing is certain only at the end of the file, since it may stand on
    // any line.
    QVERIFY(TextFormat::Read({"s \"S\" 1 1 u 1 e n 0"}, db).Failed());
    QVERIFY(db.IsEqual(before));

    // Beyond the size cap: refused before anything is parsed. The lines share
    // one buffer, so the test holds 1 MiB.
    const QByteArray big(1024 * 1024, 'x');
    QList<QByteArray> huge(65, big);
    // The signature is there so that its absence cannot be the reason for refusing the file.
    huge.prepend("REZA5000");
    QVERIFY(TextFormat::Read(huge, db).Failed());
    QVERIFY(db.IsEqual(before));

    // A successful load replaces everything.
    QVERIFY(!TextFormat::Read({"REZA5000"}, db).Failed());
    // A signature alone is a valid, empty list. The number goes from 7 to 0, so nothing of the old
    // list is carried over.
    QCOMPARE(db.Satelites.Count(), 0);
    QCOMPARE(db.LNumber, quint16(0));
    QVERIFY(db.SignatureFound);
}

void TstQIRAText::progressAndCancel()
{
    QList<QByteArray> lines(120, "# comment");
    // With the signature in front there are 121 lines, and three passes over them make a total of
    // 363 steps.
    lines.prepend("REZA5000");
    const qint64 n = lines.size();

    TQIRAData db;
    fixture::TTestProgress seen;
    QVERIFY(!TextFormat::Read(lines, db, &seen).Failed());
    QCOMPARE(seen.Steps.size(), 9); // lines 0, 50, 100 of each pass
    QCOMPARE(seen.Steps.first(), qMakePair(qint64(0), 3 * n));
    QCOMPARE(seen.Steps.at(4), qMakePair(n + 50, 3 * n));
    QCOMPARE(seen.Steps.last(), qMakePair(2 * n + 100, 3 * n));

    TQIRAData target, before;
    buildGolden(target);
    before.Assign(target);
    fixture::TTestProgress cancel(5);
    // The lines hold no records, so a completed read would empty the target. That it keeps the
    // golden list shows the cancelled read did not replace it.
    QCOMPARE(TextFormat::Read(lines, target, &cancel).Cause, TListFault::Cancelled);
    QVERIFY(target.IsEqual(before));
}

void TstQIRAText::unsafeValuesStillReadBack()
{
    // Names with quotes and control bytes, and fields left empty or holding
    // blanks (a fresh record, a translated FEC text): the writer must still
    // produce a file its reader takes.
    TQIRAData db;
    db.SignatureFound = true;
    TSateliteRec *s = fixture::Add(db.Satelites, {.Name = QByteArray("Say \"Hi\"\r\n\t\x01")});
    // A blank tone and an FEC text with a blank inside would change the number of fields if
    // written as they are. The two voltage settings are not given here.
    TTransponderRec *t = fixture::Add(db.Transponders, {.Satelite = s, .Polar = 'v', .Tone22K = " ", .Fec = "a b"});
    TAntenaRec *a = fixture::Add(db.Antenas, {.Satelite = s, .Diseqc = '"', .AntennaType = ' '});
    // The length is passed explicitly because the name contains a NUL byte, at which a plain
    // literal would end.
    fixture::Add(db.Channels, {.Satelite = s, .Transponder = t, .Antena = a, .Name = QByteArray("\"\0\"", 3)});
    db.Channels.Add(); // every reference on a placeholder

    for (bool extended : {false, true}) {
        QList<QByteArray> lines;
        TextFormat::Write(db, extended, lines);
        TQIRAData read;
        QVERIFY(!TextFormat::Read(lines, read).Failed());
        // Double quotes become single ones and control bytes become blanks: the four bytes after
        // "Hi" give four blanks. A double quote left inside the name would end the field early.
        QCOMPARE(read.Satelites.Get(0)->Name.toByteArray(), QByteArray("Say 'Hi'    "));
        QCOMPARE(read.Channels.Get(0)->Name.toByteArray(), QByteArray("' '"));
        const TTransponderRec *rt = read.Transponders.Get(0);
        // What comes back are the same substitutes the reader uses for unknown values, such as
        // "auto", "0", "14", 'n' and 'f'.
        QCOMPARE(rt->Fec.toByteArray(), QByteArray("auto"));
        QCOMPARE(rt->Tone22K.toByteArray(), QByteArray("0"));
        QCOMPARE(rt->Volt1418.toByteArray(), QByteArray("14"));
        const TAntenaRec *ra = read.Antenas.Get(0);
        QCOMPARE(ra->Diseqc, 'n');
        QCOMPARE(ra->AntennaType, 'f');
        QCOMPARE(ra->Tone22K.toByteArray(), QByteArray("n"));
        QCOMPARE(read.Channels.Count(), 2);
        QCOMPARE(read.Channels.Get(1)->Transponder, read.Transponders.Placeholder());
        // The substitutes are a fixed point: another round changes nothing.
        QList<QByteArray> again;
        TextFormat::Write(read, extended, again);
        TQIRAData read2;
        QVERIFY(!TextFormat::Read(again, read2).Failed());
        QVERIFY(read2.IsEqual(read));
    }
}

// CR LF, a lone CR and a lone LF all end a line, and CR LF counts once. A last line without an end
// is a line too, while an end at the very end does not open another. Joining puts CR LF behind the
// last line as well.
void TstQIRAText::lineFiles()
{
    using L = QList<QByteArray>;
    QCOMPARE(SplitLines("a\r\nb\rc\nd"), (L{"a", "b", "c", "d"}));
    QCOMPARE(SplitLines("a\r\n\r\n"), (L{"a", ""}));
    // The four bytes are three line ends: LF, a lone CR and CR LF.
    QCOMPARE(SplitLines("\n\r\r\n"), (L{"", "", ""}));
    QCOMPARE(SplitLines(""), L{});
    QCOMPARE(JoinLines({"a", "", "b"}), QByteArray("a\r\n\r\nb\r\n"));
}

// The cap counts lines, not bytes, so the rows with CR LF have to come to the same limit as those
// with a single character.
void TstQIRAText::lineCap_data()
{
    // `unit` repeated `times`, then `tail`: `lines` lines, the first `first`.
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<qsizetype>("times");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<qsizetype>("lines");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<bool>("accepted");
    const qsizetype cap = MaxListFileLines;
    const QByteArray none;
    QTest::newRow("LF at the cap") << QByteArray("\n") << cap << none << cap << none << true;
    QTest::newRow("LF past the cap") << QByteArray("\n") << cap + 1 << none << cap + 1 << none << false;
    QTest::newRow("CR LF at the cap") << QByteArray("\r\n") << cap << none << cap << none << true;
    QTest::newRow("CR LF past the cap") << QByteArray("\r\n") << cap + 1 << none << cap + 1 << none << false;
    QTest::newRow("lone CR at the cap") << QByteArray("\r") << cap << none << cap << none << true;
    // The unit is a lone CR followed by CR LF and holds two lines, so half the cap in repeats
    // reaches the cap exactly. One repeat more gives cap + 2.
    QTest::newRow("lone CR, CR LF") << QByteArray("\r\r\n") << cap / 2 << none << cap << none << true;
    QTest::newRow("lone CR, CR LF past the cap") << QByteArray("\r\r\n") << cap / 2 + 1 << none << cap + 2 << none
                                                 << false;
    // The text behind the last line end is a line of its own, and here it is the one too many.
    QTest::newRow("open last line past the cap") << QByteArray("\r\n") << cap << QByteArray("x") << cap + 1 << none
                                                  << false;
    // A file of realistic length. Counting CR and LF separately would find 2.2 million line ends
    // in it instead of 1.1 million.
    QTest::newRow("1.1 M CR LF records") << QByteArray("SATCODX103 Astra\r\n") << qsizetype(1100000) << none
                                         << qsizetype(1100000) << QByteArray("SATCODX103 Astra") << true;
}

void TstQIRAText::lineCap()
{
    QFETCH(QByteArray, unit);
    QFETCH(qsizetype, times);
    QFETCH(QByteArray, tail);
    QFETCH(qsizetype, lines);
    QFETCH(QByteArray, first);
    QFETCH(bool, accepted);
    const QByteArray bytes = unit.repeated(times) + tail;
    // The entry put in beforehand shows whether a refused split leaves the output list alone, as a
    // failed read does with its target.
    QList<QByteArray> split{"kept"};
    QCOMPARE(SplitListFile(bytes, split), accepted);
    if (!accepted) {
        QCOMPARE(split, QList<QByteArray>{"kept"});
        return;
    }
    // The number of lines together with the first one tells whether line ends were counted twice
    // or left attached to the text.
    QCOMPARE(split.size(), lines);
    QCOMPARE(split.first(), first);
}

QTEST_GUILESS_MAIN(TstQIRAText)
#include "tst_qiratext.moc"
