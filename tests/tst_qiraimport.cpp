// SPDX-License-Identifier: GPL-3.0-or-later
// MAX and SDX readers, on fixtures built from the two layouts.

#include "DbFixture.h"
#include "ImportFixture.h"
#include "TextFixture.h"
#include "database/QIRAData.h"
#include "database/formats/MaxFormat.h"
#include "database/formats/SdxFormat.h"

#include <QtTest>

namespace {

using fixture::TSdx;

// A list that a failed read must leave as it was.
void buildSomething(TQIRAData &db)
{
    // The list starts from nothing, so a later IsEqual compares exactly these records: one channel
    // and the satellite, antenna and transponder it refers to.
    db.Clear();
    db.SignatureFound = true;
    db.LNumber = 3;
    TSateliteRec *s = db.FindSatelite(130, 'e', "Hotbird", true);
    TAntenaRec *ant = db.FindAntena(s, true);
    // The satellite and antenna are obtained first because the channel stores pointers to them,
    // and the transponder is looked up on that same satellite.
    fixture::Add(
        db.Channels,
        {.Satelite = s, .Transponder = db.FindTransponder(s, 11000, true, 27500, 'v'), .Antena = ant, .Name = "Kept"});
}

// A file for MaxFormat::Read. The first block holds transponders: satellite number counted from 1
// in field 0, frequency in field 7, symbol rate in field 8, polarity flag in field 10. The second
// holds channels: 2 in field 1 means radio, then name, transponder index counted from 0, service
// ID and two flags. maxFile checks the records by position, so inserting one here shifts the
// indices expected there.
const QList<QByteArray> MaxFile = {
    "/* Galaxis \"Editor\" export, transponders first */",
    "{",
    "  {1, a, b, c, d, e, f, \"xx12663xx\", \"xx22000x\", j, 0x200},",
    "  {2,,,,,,, xx11778xx, xx27500x,, 0x0},",
    "  {99,,,,,,,xx10000xx,xx1000x,,0X200},",
    "  {3}",
    "}",
    "/* then channels */",
    "{",
    "  {1, 0, \"Das Erste\", 0, 0x6D66, 0, 0},",
    "  {1, 2, \"Radio, Eins\", 0x1, 28, 1, 1},",
    "  {1, 1, \"Kein TP\", 0x10, 5, 0, 1},",
    "  {1, 1, \"Junk\" after the quote, 3, 12, 0, 0},",
    "  {1, 1, \"Last\"}{1, 1, \"Next\", 1, 17, 0, 0},",
    "  {1, 1, \"{braces}\", 02, 18, 2, 2}",
    "}",
    "{ {1, 2, \"Third block\", 0, 0, 0, 0} }",
};

} // namespace

// QtTest runs the private slots as test functions. A slot whose name ends in _data fills the table
// for the slot of the same name without that ending, which runs once per row and picks up the
// columns with QFETCH. The two must be renamed together. Tests that expect a failure compare the
// list with a copy taken before the read, as a reader may alter its target only on success.
class TstQIRAImport : public QObject {
    Q_OBJECT
private slots:
    void maxNumber_data();
    void maxNumber();
    void maxFile();
    void maxOddStructure_data();
    void maxOddStructure();
    void maxProgressAndCancel();
    void sdxRecord();
    void sdxPosition_data();
    void sdxPosition();
    void sdxSharing();
    void sdxTagsAndSkips();
    void sdxTablesFull();
    void sdxEmptyAndCancel();
    void oversizeRefused();
};

// Kind 0 is plain decimal. Kind 1 is hex when the second character is x, else decimal. Kind 2
// drops two characters at both ends, and kind 3 drops two in front and one behind. What cannot be
// read gives 0 and raises no error.
void TstQIRAImport::maxNumber_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("value");
    // The value needs the qint64 cast: QtTest checks the type of streamed data against the column,
    // and a bare int would not match.
    QTest::newRow("0 decimal") << 0 << QByteArray("123") << qint64(123);
    QTest::newRow("0 junk") << 0 << QByteArray("12a") << qint64(0);
    QTest::newRow("1 hex") << 1 << QByteArray("0x1A") << qint64(26);
    QTest::newRow("1 hex upper X") << 1 << QByteArray("0X1a") << qint64(26);
    // The second character alone decides for hex, so "9x10" is read as hex 10, which is 16.
    QTest::newRow("1 any first char") << 1 << QByteArray("9x10") << qint64(16);
    // Kind 1 wants at least two characters, so a single digit gives 0. maxFile meets this rule
    // again in the service ID "5" and the transponder index "3".
    QTest::newRow("1 short") << 1 << QByteArray("5") << qint64(0);
    QTest::newRow("1 decimal") << 1 << QByteArray("28") << qint64(28);
    QTest::newRow("1 bare 0x") << 1 << QByteArray("0x") << qint64(0);
    QTest::newRow("1 bad hex") << 1 << QByteArray("0xZZ") << qint64(0);
    // After the prefix only hex digits count. A sign makes the text invalid instead of giving a
    // negative number.
    QTest::newRow("1 signed hex") << 1 << QByteArray("0x-5") << qint64(0);
    // Eighteen hex digits are 72 bits, more than a qint64 holds. The result is 0, neither a cut
    // nor a saturated value.
    QTest::newRow("1 huge hex") << 1 << QByteArray("0xFFFFFFFFFFFFFFFFFF") << qint64(0);
    QTest::newRow("2 inner") << 2 << QByteArray("ab1234cd") << qint64(1234);
    // Four characters less two at both ends leave nothing to read, hence 0.
    QTest::newRow("2 too short") << 2 << QByteArray("abcd") << qint64(0);
    QTest::newRow("3 inner") << 3 << QByteArray("ab123c") << qint64(123);
    QTest::newRow("3 too short") << 3 << QByteArray("abc") << qint64(0);
    QTest::newRow("other kind") << 4 << QByteArray("1") << qint64(0);
}

void TstQIRAImport::maxNumber()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, text);
    QFETCH(qint64, value);
    QCOMPARE(MaxNumber(kind, text), value);
}

void TstQIRAImport::maxFile()
{
    TQIRAData db;
    QVERIFY(!MaxFormat::Read(MaxFile, db).Failed());
    QVERIFY(db.SignatureFound);

    // The fixed satellite table and one antenna per satellite.
    QCOMPARE(db.Satelites.Count(), 24);
    // The file mentions only satellites 1, 2, 3 and 99, yet all 24 are there: the tables do not
    // depend on the records read.
    QCOMPARE(db.Antenas.Count(), 24);
    const TSateliteRec *hispa = db.Satelites.Get(13);
    QCOMPARE(hispa->Name.toByteArray(), QByteArray("Hispa"));
    QCOMPARE(hispa->Angle, quint16(300));
    QCOMPARE(hispa->EastWest, 'w');
    QCOMPARE(db.Satelites.Get(11)->LnbLow, quint16(5150));
    QCOMPARE(db.Satelites.Get(11)->Name.toByteArray(), QByteArray("NSS K, 833, 7"));
    QCOMPARE(db.Satelites.Get(23)->Angle, quint16(1005));
    // Antenna i serves satellite i. The antenna checks further down rely on this pairing, where a
    // channel's antenna has the same index as its satellite.
    for (int i = 0; i < 24; ++i) {
        const TAntenaRec *a = db.Antenas.Get(i);
        QCOMPARE(a->Satelite, db.Satelites.Get(i));
        QCOMPARE(a->AntennaType, 'a');
        QCOMPARE(a->LnbLow, quint16(5150));
        QVERIFY(!db.Satelites.Get(i)->Diseqc12);
    }

    // The record for satellite 99 and the short record {3} are both kept. Channels address
    // transponders by position, so leaving one out would shift the indices of those behind it.
    QCOMPARE(db.Transponders.Count(), 4);
    const TTransponderRec *t0 = db.Transponders.Get(0);
    QCOMPARE(t0->Satelite, db.Satelites.Get(0));
    // Field 7 is read as kind 2 and field 8 as kind 3: "xx12663xx" gives 12663 and "xx22000x"
    // gives 22000.
    QCOMPARE(t0->Frequency, quint16(12663));
    QCOMPARE(t0->Symbol, quint16(22000));
    // The flag 0x200 means vertical. The second record has 0x0 and comes out horizontal.
    QCOMPARE(t0->Polar, 'v');
    QCOMPARE(t0->Fec.toByteArray(), QByteArray("auto"));
    QCOMPARE(t0->Tone22K.toByteArray(), QByteArray("n"));
    QCOMPARE(db.Transponders.Get(1)->Polar, 'h');
    QCOMPARE(db.Transponders.Get(1)->Frequency, quint16(11778));
    // Number 99 lies beyond the 24 satellites, so the transponder refers to the placeholder
    // record, not to a null pointer.
    QCOMPARE(db.Transponders.Get(2)->Satelite, db.Satelites.Placeholder());
    QCOMPARE(db.Transponders.Get(2)->Polar, 'v');
    // A record with missing fields.
    QCOMPARE(db.Transponders.Get(3)->Satelite, db.Satelites.Get(2));
    // Missing fields read as empty, which gives frequency 0, and a polarity flag of 0 means 'h'.
    QCOMPARE(db.Transponders.Get(3)->Frequency, quint16(0));
    QCOMPARE(db.Transponders.Get(3)->Polar, 'h');

    // Six lines give seven channels because one of them holds two records, "Last" and "Next".
    QCOMPARE(db.Channels.Count(), 7); // the third block is not read
    const TChannelRec *c = db.Channels.Get(0);
    QCOMPARE(c->Name.toByteArray(), QByteArray("Das Erste"));
    QVERIFY(!c->Radio && !c->Lock && !c->Scramble);
    // The index in field 3 counts from 0, unlike the satellite numbers of the first block, so 0 is
    // the first transponder.
    QCOMPARE(c->Transponder, t0);
    QCOMPARE(c->Satelite, db.Satelites.Get(0));
    QCOMPARE(c->Antena, db.Antenas.Get(0));
    QCOMPARE(c->ServiceID, quint16(0x6D66));

    c = db.Channels.Get(1);
    // A comma inside quotes does not part fields. If it did, the name would end at "Radio" and the
    // later fields would move by one.
    QCOMPARE(c->Name.toByteArray(), QByteArray("Radio, Eins"));
    QVERIFY(c->Radio && c->Lock && c->Scramble);
    QCOMPARE(c->ServiceID, quint16(28));
    // The antenna follows from the transponder: 0x1 is the second one, on satellite number 2, so
    // the antenna has index 1. The 1 that begins the channel record plays no part in it.
    QCOMPARE(c->Antena, db.Antenas.Get(1));

    c = db.Channels.Get(2);
    // 0x10 is 16, past the four transponders. Without a transponder there is no satellite to
    // derive an antenna from, so all three references end on placeholders.
    QCOMPARE(c->Transponder, db.Transponders.Placeholder());
    QCOMPARE(c->Satelite, db.Satelites.Placeholder());
    QCOMPARE(c->Antena, db.Antenas.Placeholder());
    QCOMPARE(c->ServiceID, quint16(0)); // "5": shorter than two characters

    // Text between the closing quote and the next comma is dropped from the name and does not
    // disturb the fields that follow.
    QCOMPARE(db.Channels.Get(3)->Name.toByteArray(), QByteArray("Junk"));
    QCOMPARE(db.Channels.Get(3)->ServiceID, quint16(12));
    QCOMPARE(db.Channels.Get(3)->Transponder, t0); // "3": one character reads as 0
    // A quoted last field ends at its brace; the next record is read whole.
    c = db.Channels.Get(4);
    QCOMPARE(c->Name.toByteArray(), QByteArray("Last"));
    QCOMPARE(c->Transponder, t0);
    QVERIFY(!c->Lock && !c->Scramble);
    QCOMPARE(db.Channels.Get(5)->Name.toByteArray(), QByteArray("Next"));
    QCOMPARE(db.Channels.Get(5)->ServiceID, quint16(17));
    // Braces inside quotes are text.
    c = db.Channels.Get(6);
    QCOMPARE(c->Name.toByteArray(), QByteArray("{braces}"));
    // "02" has two characters and no x in second place, so it is decimal 2: the transponder whose
    // satellite is unknown. The transponder itself is real while the antenna stays on its
    // placeholder.
    QCOMPARE(c->Transponder, db.Transponders.Get(2));
    QCOMPARE(c->Antena, db.Antenas.Placeholder());
    QVERIFY(c->Lock && c->Scramble);
}

void TstQIRAImport::maxOddStructure_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<int>("transponders"); // -1: refused, no complete record
    QTest::addColumn<int>("channels");
    using L = QList<QByteArray>;
    // Both samples are complete records, with 11 fields for a transponder and 7 for a channel.
    // Rows built on them are accepted, while rows with shorter records alone are refused.
    const QByteArray tp = "{1,,,,,,,xx10000xx,xx1000x,,0x200}";
    const QByteArray ch = "{1,0,\"A\",0,0,0,0}";
    // Closing braces with nothing open must not push the nesting depth below zero, or the block on
    // the next line would sit at the wrong depth.
    QTest::newRow("stray closing braces") << L{"}}}", "{" + tp + "}"} << 1 << 0;
    // With its brace chopped off the record does not end, and what follows is nested inside it. No
    // record is completed.
    QTest::newRow("unclosed record") << L{"{" + tp.chopped(1), "{1,2"} << -1 << 0;
    // The inner group takes up one field and its comma does not count, so the frequency still
    // stands in field 7.
    QTest::newRow("deeper groups ignored") << L{"{ {1,{x,y},,,,,,xx10000xx,xx1000x,,0x200} }"} << 1 << 0;
    // The braces inside the comment still form a record, which is counted as a transponder,
    // although its fields are hidden. The complete channel makes the file acceptable.
    QTest::newRow("comment hides fields not braces") << L{"{ /* {1,2} */ }", "{ " + ch + " }"} << 1 << 1;
    // A slash may start a comment, but here no character follows it to look at.
    QTest::newRow("slash at the end") << L{"{ " + tp + " }/"} << 1 << 0;
    // The quote is not closed, so both closing braces are text and the record stays open.
    QTest::newRow("open quote to the end") << L{"{ {1,\"abc} }"} << -1 << 0;
    QTest::newRow("quote in comment") << L{"/* a \"b */", "{ " + tp + " }"} << 1 << 0;
    // The line end between '*' and '/' keeps the comment open.
    QTest::newRow("comment end split over lines") << L{"{ /* *", "/ " + tp + " }"} << -1 << 0;
    QTest::newRow("empty") << L{} << -1 << 0;
    QTest::newRow("garbage") << L{"garbage", "more of it"} << -1 << 0;
    // Records are read even when short, but a file of nothing else is no list.
    QTest::newRow("short records only") << L{"{ {1} {2,,,} }", "{ {1,0,\"A\"} }"} << -1 << 0;
    // One complete record is enough for the whole file. The short ones are then counted too: {1}
    // plus the complete one make two transponders.
    QTest::newRow("one complete record among short ones") << L{"{ {1} " + tp + " }", "{ {1,0,\"A\"} }"} << 2 << 1;
    // Empty blocks count as blocks. The two in front use up the transponder and channel places, so
    // the complete record sits in a block that is not read.
    QTest::newRow("records of a third block do not count") << L{"{}", "{}", "{ " + ch + " }"} << -1 << 0;
    // Both blocks hold 70000 records and the lists stop at 65536. The surplus is dropped and the
    // read still succeeds. The single complete channel keeps the file from being refused for short
    // records.
    QTest::newRow("more records than any list holds")
        << L{"{" + QByteArray("{1}").repeated(70000) + "}", "{" + ch + QByteArray("{}").repeated(69999) + "}"}
        << 65536 << 65536;
}

void TstQIRAImport::maxOddStructure()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(int, transponders);
    QFETCH(int, channels);
    TQIRAData db, before;
    buildSomething(db);
    // The copy must be taken before the read, since it is the yardstick for "nothing changed" in
    // the refused rows.
    before.Assign(db);
    if (transponders < 0) {
        const TListFault fault = MaxFormat::Read(lines, db);
        QVERIFY(fault.Failed());
        QCOMPARE(fault.Cause, TListFault::NoMaxRecords);
        QVERIFY(db.IsEqual(before));
        return;
    }
    // A success gives no fault.
    QVERIFY(!MaxFormat::Read(lines, db).Failed());
    QCOMPARE(db.Transponders.Count(), transponders);
    QCOMPARE(db.Channels.Count(), channels);
    QCOMPARE(db.Satelites.Count(), 24);
}

void TstQIRAImport::maxProgressAndCancel()
{
    const QList<QByteArray> lines(100, "{ {1,,,,,,,xx10000xx,xx1000x,,0x200} }");
    // Progress is measured in characters, with two added per line for its end. The line has 38, so
    // the total is 100 * 40 = 4000, and a report every 300 makes 13. They run over the whole text
    // although two blocks are read.
    const qint64 length = 100 * (lines.first().size() + 2);
    TQIRAData db;
    fixture::TTestProgress seen;
    QVERIFY(!MaxFormat::Read(lines, db, &seen).Failed());
    QCOMPARE(seen.Steps.size(), int(length / 300));
    QCOMPARE(seen.Steps.first(), qMakePair(qint64(300), length));

    TQIRAData target, before;
    buildSomething(target);
    before.Assign(target);
    fixture::TTestProgress cancel(3);
    QVERIFY(MaxFormat::Read(lines, target, &cancel).Failed());
    QVERIFY(target.IsEqual(before));
    // In an empty list even the fixed satellite table must not show up after a cancelled read.
    TQIRAData fresh;
    fixture::TTestProgress cancelFresh(1);
    QVERIFY(MaxFormat::Read(lines, fresh, &cancelFresh).Failed());
    QVERIFY(!fresh.SignatureFound);
    QCOMPARE(fresh.Satelites.Count(), 0);
}

void TstQIRAImport::sdxRecord()
{
    TSdx r;
    r.Freq = "11778 "; // blanks around numbers are no error
    TQIRAData db;
    QVERIFY(!SdxFormat::Read({r.line()}, db).Failed());
    QVERIFY(db.SignatureFound);
    QCOMPARE(db.Channels.Count(), 1);
    const TChannelRec *c = db.Channels.Get(0);
    // The name keeps its padding: twelve characters of text and four blanks.
    QCOMPARE(c->Name.toByteArray(), QByteArray("Das Erste HD    "));
    QCOMPARE(c->ServiceID, quint16(28106));
    QCOMPARE(c->VideoPid, quint16(101));
    QCOMPARE(c->AudioPid, quint16(102));
    QCOMPARE(c->PcrPid, quint16(101));
    QCOMPARE(c->TxtPid, quint16(0));
    QVERIFY(!c->Scramble && !c->Radio && !c->Lock && !c->Favorite);
    QCOMPARE(c->Favorites.Bits(), quint8(0));
    const TSateliteRec *s = c->Satelite;
    QCOMPARE(s, db.Satelites.Get(0));
    QCOMPARE(s->Angle, quint16(192));
    QCOMPARE(s->EastWest, 'e');
    QCOMPARE(s->Name.toByteArray(), QByteArray("Astra 19.2E      ")); // the field, cut to 17
    QCOMPARE(s->LnbLow, quint16(5150));
    QCOMPARE(c->Antena, db.Antenas.Get(0));
    QCOMPARE(c->Antena->Satelite, s);
    const TTransponderRec *t = c->Transponder;
    QCOMPARE(t->Satelite, s);
    QCOMPARE(t->Frequency, quint16(11778));
    QCOMPARE(t->Symbol, quint16(27500));
    QCOMPARE(t->Polar, 'h');

    // Radio, vertical, scrambled; a line cut short leaves the later fields
    // empty (0, scrambled, no second name part).
    r.Radio = 'r';
    r.Pol = '0';
    r.Crypt = "1 2";
    // The second record needs a length other than the default, so a lambda builds it in place. Cut
    // at 90 characters, the line ends inside the service ID 28106.
    QVERIFY(!SdxFormat::Read({r.line(), [] {
                                 TSdx shortLine;
                                 shortLine.Length = 90;
                                 return shortLine.line();
                             }()}, db).Failed());
    // The channel is fetched again because the second read has replaced the list that the earlier
    // pointers came from.
    c = db.Channels.Get(0);
    QVERIFY(c->Radio && c->Scramble);
    QCOMPARE(c->Transponder->Polar, 'v');
    c = db.Channels.Get(1);
    QCOMPARE(c->ServiceID, quint16(281)); // only "281" of the service ID is on the line
    QVERIFY(c->Scramble);
    QCOMPARE(c->Name.toByteArray(), QByteArray("Das Erst"));
}

// Positions are tenths of a degree counted eastwards from 0 to 3600. Up to 1800 they are east as
// they stand, above that they are west by what is left to 3600: 3550 gives 50 west and 1801 gives
// 1799 west.
void TstQIRAImport::sdxPosition_data()
{
    QTest::addColumn<QByteArray>("pos");
    QTest::addColumn<int>("angle"); // -1: the record is skipped
    QTest::addColumn<char>("side");
    QTest::newRow("19.2 E") << QByteArray("0192") << 192 << 'e';
    QTest::newRow("5.0 W") << QByteArray("3550") << 50 << 'w';
    QTest::newRow("180.0 E") << QByteArray("1800") << 1800 << 'e';
    QTest::newRow("179.9 W") << QByteArray("1801") << 1799 << 'w';
    QTest::newRow("3600 is 0 W") << QByteArray("3600") << 0 << 'w';
    QTest::newRow("blanks") << QByteArray(" 13 ") << 13 << 'e';
    // Text that is no number reads as 0 and is therefore kept as 0 east, unlike a number out of
    // range, whose record is skipped.
    QTest::newRow("not a number") << QByteArray("abcd") << 0 << 'e';
    QTest::newRow("above 3600") << QByteArray("3601") << -1 << 'e';
    QTest::newRow("negative") << QByteArray("-100") << -1 << 'e';
    // The dollar sign marks hex, and $FFF is 4095, above 3600.
    QTest::newRow("hex beyond") << QByteArray("$FFF") << -1 << 'e';
}

void TstQIRAImport::sdxPosition()
{
    QFETCH(QByteArray, pos);
    QFETCH(int, angle);
    QFETCH(char, side);
    TSdx r;
    r.Pos = pos;
    TQIRAData db;
    // A file whose only record is for no place in the sky holds no list.
    if (angle < 0) {
        const TListFault fault = SdxFormat::Read({r.line()}, db);
        QVERIFY(fault.Failed());
        QCOMPARE(fault.Cause, TListFault::NoSdxRecords);
        QCOMPARE(db.Channels.Count(), 0);
        QCOMPARE(db.Satelites.Count(), 0);
        // A skipped record does not spoil the file: with one good line beside it the read succeeds
        // and yields that line's channel.
        TSdx good;
        QVERIFY(!SdxFormat::Read({r.line(), good.line()}, db).Failed());
        QCOMPARE(db.Channels.Count(), 1);
        return;
    }
    QVERIFY(!SdxFormat::Read({r.line()}, db).Failed());
    QCOMPARE(db.Satelites.Count(), 1);
    QCOMPARE(db.Satelites.Get(0)->Angle, quint16(angle));
    QCOMPARE(db.Satelites.Get(0)->EastWest, side);
}

void TstQIRAImport::sdxSharing()
{
    TSdx a, b;
    // Both records have the same position, and that is what identifies a satellite. The second
    // name is ignored and the first one stays.
    b.Sat = "Other name";
    b.Freq = "12000";
    TQIRAData db;
    QVERIFY(!SdxFormat::Read({a.line(), b.line()}, db).Failed());
    QCOMPARE(db.Satelites.Count(), 1);
    QVERIFY(db.Satelites.Get(0)->Name.toByteArray().startsWith("Astra 19.2E"));
    QCOMPARE(db.Antenas.Count(), 1);
    QCOMPARE(db.Transponders.Count(), 2);

    // 200 lines on 3 satellites, 10 distinct transponders each (frequency,
    // polarity and symbol rate each make a difference).
    QList<QByteArray> lines;
    const char *const positions[] = {"0192", "0130", "3550"};
    for (int i = 0; i < 200; ++i) {
        TSdx r;
        r.Pos = positions[i % 3];
        const int k = (i / 3) % 10;
        r.Freq = QByteArray::number(11000 + (k % 4) * 10);
        r.Pol = k % 2 ? '1' : '0';
        r.Symbol = k < 8 ? "27500" : "22000";
        r.Sid = QByteArray::number(i);
        lines.append(r.line());
    }
    QVERIFY(!SdxFormat::Read(lines, db).Failed());
    QCOMPARE(db.Satelites.Count(), 3);
    QCOMPARE(db.Antenas.Count(), 3);
    QCOMPARE(db.Channels.Count(), 200);
    // k and k + 4 (k < 4) are the same transponder; k = 8, 9 differ from 0, 1
    // only in the symbol rate: 6 distinct per satellite.
    QCOMPARE(db.Transponders.Count(), 3 * 6);
    for (const TChannelRec *c : db.Channels) {
        QCOMPARE(c->Transponder->Satelite, c->Satelite);
        QCOMPARE(c->Antena->Satelite, c->Satelite);
    }
}

// A record is recognised by "SATCODX" at the very start of the line, in either case and whatever
// follows. A leading blank, another seventh character or a line that ends too early makes it a
// line to skip, so two of the seven lines count.
void TstQIRAImport::sdxTagsAndSkips()
{
    TSdx lower;
    lower.Tag = "satcodx103";
    TSdx mixed;
    mixed.Tag = "SatCodX";
    mixed.Pos = "0130";
    TSdx wrong;
    wrong.Tag = "SATCOD_";
    TSdx leading;
    leading.Tag = " SATCODX";
    TQIRAData db;
    QVERIFY(!SdxFormat::Read({"", "# comment", lower.line(), wrong.line(), leading.line(), "SATCOD", mixed.line()}, db)
                 .Failed());
    QCOMPARE(db.Channels.Count(), 2);
    QCOMPARE(db.Satelites.Count(), 2);
}

void TstQIRAImport::sdxTablesFull()
{
    // 128 positions: the 128th satellite cannot be had, every one is in use.
    QList<QByteArray> lines;
    // Positions run from "0000" to "1270" in steps of one degree. The padding to four digits keeps
    // the later fields in their columns.
    for (int i = 0; i < 128; ++i) {
        TSdx r;
        r.Pos = QByteArray::number(i * 10).rightJustified(4, '0');
        lines.append(r.line());
    }
    TQIRAData db, before;
    buildSomething(db);
    before.Assign(db);
    const TListFault fault = SdxFormat::Read(lines, db);
    QVERIFY(fault.Failed());
    QCOMPARE(fault.Cause, TListFault::TablesFull);
    QVERIFY(db.IsEqual(before));
    TQIRAData fresh;
    QVERIFY(SdxFormat::Read(lines, fresh).Failed());
    QVERIFY(!fresh.SignatureFound);
    // One line fewer brings the file down to 127 satellites, which fit.
    lines.removeLast();
    QVERIFY(!SdxFormat::Read(lines, fresh).Failed());
    QCOMPARE(fresh.Satelites.Count(), 127);

    // 2049 transponders on one satellite.
    lines.clear();
    // The lines differ only in frequency, 10000 to 12048, so no two can share a transponder.
    for (int i = 0; i < 2049; ++i) {
        TSdx r;
        r.Freq = QByteArray::number(10000 + i);
        lines.append(r.line());
    }
    QVERIFY(SdxFormat::Read(lines, fresh).Failed());
    QCOMPARE(fresh.Satelites.Count(), 127); // unchanged from the last success
}

void TstQIRAImport::sdxEmptyAndCancel()
{
    // No record line at all: no list, and nothing changes.
    TQIRAData db, empty;
    buildSomething(db);
    empty.Assign(db);
    for (const QList<QByteArray> &lines : {QList<QByteArray>{}, QList<QByteArray>{"garbage"},
                                           QList<QByteArray>{"# SATCODX in a comment", "SATCOD"}}) {
        const TListFault fault = SdxFormat::Read(lines, db);
        QVERIFY(fault.Failed());
        QCOMPARE(fault.Cause, TListFault::NoSdxRecords);
        QVERIFY(db.IsEqual(empty));
    }

    QList<QByteArray> lines(300, TSdx().line());
    TQIRAData before;
    buildSomething(db);
    before.Assign(db);
    fixture::TTestProgress cancel(2);
    QVERIFY(SdxFormat::Read(lines, db, &cancel).Failed());
    QVERIFY(db.IsEqual(before));
    fixture::TTestProgress seen;
    QVERIFY(!SdxFormat::Read(lines, db, &seen).Failed());
    QCOMPARE(seen.Steps.size(), 3);
    QCOMPARE(seen.Steps.last(), qMakePair(qint64(200), qint64(300)));
}

void TstQIRAImport::oversizeRefused()
{
    const QByteArray big(1024 * 1024, 'x');
    // The entries count as 65 MiB of text for the readers, while implicit sharing keeps one MiB in
    // memory.
    const QList<QByteArray> huge(65, big); // one shared buffer
    TQIRAData db, before;
    buildSomething(db);
    before.Assign(db);
    QVERIFY(MaxFormat::Read(huge, db).Failed());
    QVERIFY(SdxFormat::Read(huge, db).Failed());
    QVERIFY(db.IsEqual(before));
}

// This main creates a QCoreApplication, so the test runs without a display. The moc output is
// included below it because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstQIRAImport)
#include "tst_qiraimport.moc"
