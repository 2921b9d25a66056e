// SPDX-License-Identifier: GPL-3.0-or-later
// The channel wizard's decisions without its window: when "Continuar" is
// enabled, which channels the typed data matches, and what a create or an
// update writes, failures leaving the list untouched.
#include "WizardFixture.h"

#include "database/QIRAData.h"
#include "database/formats/TextFormat.h"
#include "logic/AddModCanalLogic.h"
#include "support/Ansi.h"
#include "support/Lang.h"

#include <QtTest>

using namespace fixture;

namespace {

// Exercises the wizard's free functions on plain records, with no window: typed input goes through
// CheckClick, WizardCandidates and DecideCandidates, and the index they yield goes to
// CrearMoficiarCanal, which creates on -1 and updates otherwise. Each test builds its own list, so
// nothing written by one reaches the next. The one shared object is this satellite, which belongs
// to no list: CheckClick accepts it because it only has to be present, while a write must refuse
// it. Where a write fails, a copy taken beforehand proves that the list is unchanged.
TSateliteRec dummySat;

} // namespace

class TstAddModCanalLogic : public QObject {
    Q_OBJECT

private slots:
    void checkClick_data();
    void checkClick();
    void candidates_data();
    void candidates();
    void newChannelRow();
    void candidateRows();
    void createWritesEverything();
    void transponderAndAntenna_data();
    void transponderAndAntenna();
    void updateKeepsFlagsAndAntenna();
    void updateWithoutAntenna();
    void fullTables_data();
    void fullTables();
    void badInputChangesNothing_data();
    void badInputChangesNothing();
};

// The number in each row picks one change to an otherwise complete input in checkClick; 0 matches
// no case there and leaves the input as it is. A new row needs its own case, or it silently tests
// the complete input.
void TstAddModCanalLogic::checkClick_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("enabled");
    // 0: complete; 1..: one input missing or refused; 20..: optional inputs 0.
    QTest::newRow("complete") << 0 << true;
    QTest::newRow("no satellite") << 1 << false;
    QTest::newRow("frequency 0") << 2 << false;
    QTest::newRow("symbol rate 0") << 3 << false;
    QTest::newRow("no polarity") << 4 << false;
    QTest::newRow("no type") << 5 << false;
    QTest::newRow("empty name") << 6 << false;
    QTest::newRow("name of 17 characters") << 7 << false;
    QTest::newRow("name with a quote") << 8 << false;
    QTest::newRow("name with a control character") << 9 << false;
    QTest::newRow("name with a character 1252 has no byte for") << 10 << false;
    QTest::newRow("name of 16 characters") << 11 << true;
    QTest::newRow("service id and pids 0") << 20 << true;
    QTest::newRow("radio") << 21 << true;
}

void TstAddModCanalLogic::checkClick()
{
    QFETCH(int, change);
    QFETCH(bool, enabled);
    TWizardInput in = TypedInput(&dummySat, u"Canal Uno"_qs);
    switch (change) {
    case 1: in.Satelite = nullptr; break;
    case 2: in.Frequency = 0; break;
    case 3: in.Symbol = 0; break;
    case 4: in.PolarItem = -1; break;
    case 5: in.TypeItem = -1; break;
    case 6: in.Name.clear(); break;
    // Seventeen letters, a to q, one more than a name may have. Case 11 stops at p, which makes
    // sixteen, and is accepted, so the two rows pin the limit from both sides.
    case 7: in.Name = u"abcdefghijklmnopq"_qs; break;
    case 8: in.Name = u"Canal \"Uno\""_qs; break;
    case 9: in.Name = u"Canal\tUno"_qs; break;
    // U+0100, a capital A with macron, is a valid Unicode letter, but Windows-1252 cannot encode
    // it, so the name could not be stored as typed.
    case 10: in.Name = u"Canal \u0100"_qs; break;
    case 11: in.Name = u"abcdefghijklmnop"_qs; break;
    // Zero is accepted in all five of these fields, unlike frequency and symbol rate, where it
    // disables the button.
    case 20: in.ServiceID = in.VideoPid = in.PcrPid = in.AudioPid = in.TxtPid = 0; break;
    case 21: in.TypeItem = 1; break;
    default: break;
    }
    QCOMPARE(CheckClick(in), enabled);
}

void TstAddModCanalLogic::candidates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<char>("sat");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("matches");
    QTest::addColumn<int>("choice"); // TWizardChoice
    QTest::addColumn<int>("index");
    const int create = int(TWizardChoice::Create), update = int(TWizardChoice::Update),
              choose = int(TWizardChoice::Choose);
    // Case and spaces do not count in the comparison: "CANAL UNO" and "canaluno" both find channel
    // 0. A single match is decided as an update of that index, without asking.
    QTest::newRow("CANAL UNO") << u"CANAL UNO"_qs << 'A' << 0 << QList<int>{0} << update << 0;
    QTest::newRow("canaluno") << u"canaluno"_qs << 'A' << 0 << QList<int>{0} << update << 0;
    QTest::newRow("accent ignored") << u"C\u00E1nal \u00DAno"_qs << 'A' << 0 << QList<int>{0} << update << 0;
    // An accented vowel equals its plain form, but ñ is a letter of its own, so "Cañal" does not
    // match "Canal" and a new channel is created.
    QTest::newRow("tilde kept") << u"Ca\u00F1al Uno"_qs << 'A' << 0 << QList<int>{} << create << -1;
    QTest::newRow("radio") << u"Canal Uno"_qs << 'A' << 1 << QList<int>{1} << update << 1;
    QTest::newRow("satellite B") << u"Canal Uno"_qs << 'B' << 0 << QList<int>{2} << update << 2;
    // Two matches cannot be decided here, so the choice is left to the user and the index stays
    // -1. The matches must come in table order, because the rows offered later are counted from
    // this list.
    QTest::newRow("Dos: two, table order") << u"Dos"_qs << 'A' << 0 << QList<int>{3, 4} << choose << -1;
    QTest::newRow("Dos as radio: type only") << u"Dos"_qs << 'A' << 1 << QList<int>{} << create << -1;
    QTest::newRow("Dos on B") << u"Dos"_qs << 'B' << 0 << QList<int>{} << create << -1;
    QTest::newRow("a new name") << u"Tres"_qs << 'A' << 0 << QList<int>{} << create << -1;
    QTest::newRow("nothing on C") << u"Canal Uno"_qs << 'C' << 0 << QList<int>{} << create << -1;
}

void TstAddModCanalLogic::candidates()
{
    QFETCH(QString, name);
    QFETCH(char, sat);
    QFETCH(int, type);
    QFETCH(QList<int>, matches);
    QFETCH(int, choice);
    QFETCH(int, index);
    TWizardList l;
    // Name, satellite and type must all agree. The fixture holds "Canal Uno" on A for television
    // and for radio and once more on B, which is how the same name leads to channel 0, 1 or 2.
    TSateliteRec *s = sat == 'A' ? l.A : sat == 'B' ? l.B : l.C;
    const QList<int> found = WizardCandidates(l.db, TypedInput(s, name, type));
    QCOMPARE(found, matches);
    const TWizardDecision d = DecideCandidates(found);
    QCOMPARE(int(d.Choice), choice);
    QCOMPARE(d.Index, index);
}

void TstAddModCanalLogic::newChannelRow()
{
    const TChannelRec row = NewChannelRow(true);
    // The caption comes from the language table and may be longer than a channel name, so the
    // expected value is cut to 16 bytes after the conversion to ANSI, not to 16 characters before
    // it.
    QCOMPARE(row.Name.toByteArray(), StringToAnsi(LangText(2522)).left(16));
    QVERIFY(row.Radio);
    QVERIFY(!row.Satelite && !row.Transponder && !row.Antena);
    // The 16-bit fields are added as int, so the sum cannot wrap round, and it is 0 only when each
    // of the five is 0.
    QCOMPARE(row.ServiceID + row.VideoPid + row.AudioPid + row.PcrPid + row.TxtPid, 0);
    QVERIFY(!row.Scramble && !row.Lock && !row.Favorite && row.Favorites.Bits() == 0);
    QVERIFY(!NewChannelRow(false).Radio);
}

void TstAddModCanalLogic::candidateRows()
{
    // Row 0 stands for the new channel and gives -1, the index that CrearMoficiarCanal takes as a
    // create. Row r from 1 on gives matches[r - 1], so two matches make three rows. Anything
    // outside gives -2, which must stay distinct from -1 or a missing selection would create a
    // channel.
    const QList<int> matches{3, 4};
    QCOMPARE(CandidateOfRow(matches, 0), -1);
    QCOMPARE(CandidateOfRow(matches, 1), 3);
    QCOMPARE(CandidateOfRow(matches, 2), 4);
    QCOMPARE(CandidateOfRow(matches, 3), -2);
    QCOMPARE(CandidateOfRow(matches, -1), -2);
}

void TstAddModCanalLogic::createWritesEverything()
{
    TWizardList l;
    TWizardInput in = TypedInput(l.A, u"Canal \u00C1rbol"_qs, 1);
    // A value no call returns, so that the check below proves rec was written. The fixture has
    // five channels, 0 to 4, and the new one is appended as 5.
    int rec = -7;
    QCOMPARE(CrearMoficiarCanal(l.db, -1, in, rec), TCrearResult::Ok);
    QCOMPARE(rec, 5);
    QCOMPARE(l.db.Channels.Count(), 6);
    const TChannelRec *ch = l.db.Channels.Get(5);
    // The name is stored as one Windows-1252 byte per character, with Á as C1. The hex escape ends
    // at the r, which is no hex digit.
    QCOMPARE(ch->Name.toByteArray(), QByteArray("Canal \xC1rbol"));
    QVERIFY(ch->Radio);
    // The five numbers differ from each other, so two swapped fields would show, and most lie
    // above 32767, so a pass through a signed 16-bit value would show too.
    QCOMPARE(ch->ServiceID, quint16(65535));
    QCOMPARE(ch->VideoPid, quint16(65534));
    QCOMPARE(ch->PcrPid, quint16(8190));
    QCOMPARE(ch->AudioPid, quint16(64001));
    QCOMPARE(ch->TxtPid, quint16(63001));
    QCOMPARE(ch->Satelite, l.A);
    // Nobody types an antenna in the wizard: a new channel gets the first one of its satellite,
    // here A1 although A2 exists as well.
    QCOMPARE(ch->Antena, l.A1);
    QCOMPARE(ch->Transponder, l.A11000H);
    QVERIFY(!ch->Scramble && !ch->Lock && !ch->Favorite && ch->Favorites.Bits() == 0);
    QCOMPARE(CrearMessage(TCrearResult::Ok), 0);
}

void TstAddModCanalLogic::transponderAndAntenna_data()
{
    QTest::addColumn<char>("sat");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("polar");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("transponder"); // index expected, or the new one (-1)
    QTest::addColumn<int>("antenna");     // index expected, or the new one (-1)
    // A transponder is reused only if satellite, frequency, polarity and symbol rate all agree.
    // Index 1 is 12000, vertical, 22000; the next two rows change one value each, and both get a
    // new transponder while the antenna stays.
    QTest::newRow("transponder reused") << 'A' << 12000 << 0 << 22000 << 1 << 0;
    QTest::newRow("other symbol rate: new transponder") << 'A' << 12000 << 0 << 27500 << -1 << 0;
    QTest::newRow("other polarity: new transponder") << 'A' << 12000 << 1 << 22000 << -1 << 0;
    QTest::newRow("first of several antennas") << 'A' << 11000 << 1 << 27500 << 0 << 0;
    QTest::newRow("one antenna") << 'B' << 11500 << 1 << 27500 << 2 << 2;
    QTest::newRow("antenna created when missing") << 'C' << 11700 << 0 << 27500 << -1 << -1;
}

void TstAddModCanalLogic::transponderAndAntenna()
{
    QFETCH(char, sat);
    QFETCH(int, frequency);
    QFETCH(int, polar);
    QFETCH(int, symbol);
    QFETCH(int, transponder);
    QFETCH(int, antenna);
    TWizardList l;
    TSateliteRec *s = sat == 'A' ? l.A : sat == 'B' ? l.B : l.C;
    // Counted before the call, because a record created by it is expected at the end of its table,
    // at the index that equals the old count.
    const int tps = l.db.Transponders.Count(), ants = l.db.Antenas.Count();
    int rec = -1;
    QCOMPARE(CrearMoficiarCanal(l.db, -1, TypedInput(s, u"Nuevo"_qs, 0, quint16(frequency), polar, quint16(symbol)), rec),
             TCrearResult::Ok);
    const TChannelRec *ch = l.db.Channels.Get(rec);
    // The comparison adds 1 when a new record is expected and 0 otherwise: with three
    // transponders, -1 in the row means four afterwards and the new one at index 3.
    QCOMPARE(l.db.Transponders.Count(), tps + (transponder < 0));
    QCOMPARE(l.db.Antenas.Count(), ants + (antenna < 0));
    QCOMPARE(l.db.Transponders.IndexOf(ch->Transponder), transponder < 0 ? tps : transponder);
    QCOMPARE(l.db.Antenas.IndexOf(ch->Antena), antenna < 0 ? ants : antenna);
    const TTransponderRec &tp = *ch->Transponder;
    QCOMPARE(tp.Satelite, s);
    QCOMPARE(int(tp.Frequency), frequency);
    QCOMPARE(tp.Polar, polar ? 'h' : 'v');
    QCOMPARE(int(tp.Symbol), symbol);
    // The wizard has no input for the FEC, so a transponder it creates gets "auto". A reused one
    // keeps its own value, which is not checked here.
    if (transponder < 0)
        QCOMPARE(tp.Fec, "auto");
    QCOMPARE(ch->Antena->Satelite, s);
    QVERIFY(l.db.CheckErrors() == false);
}

void TstAddModCanalLogic::updateKeepsFlagsAndAntenna()
{
    TWizardList l;
    TChannelRec *ch = l.db.Channels.Get(0);
    ch->Antena = l.A2; // not the satellite's first: kept all the same
    ch->Lock = true;
    ch->Scramble = true;
    // A mixed bit pattern, 10100101, so that a mask that is cleared, filled or shifted by the
    // update cannot pass for the original.
    ch->Favorites.SetBits(0xA5);
    ch->Favorite = true;
    int rec = -1;
    TWizardInput in = TypedInput(l.A, u"CANAL UNO"_qs, 0, 12000, 0, 22000);
    QCOMPARE(WizardCandidates(l.db, in), QList<int>{0});
    QCOMPARE(CrearMoficiarCanal(l.db, 0, in, rec), TCrearResult::Ok);
    QCOMPARE(rec, 0);
    QCOMPARE(l.db.Channels.Count(), 5);
    QCOMPARE(ch->Name.toByteArray(), QByteArray("CANAL UNO"));
    QCOMPARE(ch->Transponder, l.A12000V);
    QCOMPARE(ch->ServiceID, quint16(65535));
    QCOMPARE(ch->Antena, l.A2);
    QVERIFY(ch->Lock);
    QVERIFY(ch->Scramble);
    QVERIFY(ch->Favorite);
    QCOMPARE(ch->Favorites.Bits(), quint8(0xA5));
    // The typed values fit a transponder already in the table and the channel keeps its antenna,
    // so the update adds no record to either table.
    QCOMPARE(l.db.Antenas.Count(), 3);
    QCOMPARE(l.db.Transponders.Count(), 3);
}

void TstAddModCanalLogic::updateWithoutAntenna()
{
    TWizardList l;
    // The placeholder stands for having no antenna. Unlike a real antenna it is not kept by an
    // update: the channel gets the first antenna of its satellite.
    l.db.Channels.Get(3)->Antena = l.db.Antenas.Placeholder();
    int rec = -1;
    QCOMPARE(CrearMoficiarCanal(l.db, 3, TypedInput(l.A, u"Dos"_qs, 0, 12000, 0, 22000), rec), TCrearResult::Ok);
    QCOMPARE(l.db.Channels.Get(3)->Antena, l.A1);
}

void TstAddModCanalLogic::fullTables_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index"); // -1 create, else the channel updated
    QTest::addColumn<int>("result"); // TCrearResult
    QTest::addColumn<int>("message");
    const int ok = int(TCrearResult::Ok);
    QTest::newRow("2500 channels") << 0 << -1 << int(TCrearResult::NoChannel) << 2525;
    // The channel limit applies to creating only. An update needs no free place, so it must
    // succeed in a list where every table is full.
    QTest::newRow("2500 channels: an update still works") << 0 << 7 << ok << 0;
    QTest::newRow("2600 channels from text") << 1 << -1 << int(TCrearResult::NoChannel) << 2525;
    QTest::newRow("127 antennas in use") << 2 << -1 << int(TCrearResult::NoAntena) << 2526;
    QTest::newRow("2048 transponders in use") << 3 << -1 << int(TCrearResult::NoTransponder) << 2527;
    QTest::newRow("2048 transponders, antenna to create") << 4 << -1 << int(TCrearResult::NoTransponder) << 2527;
    QTest::newRow("2048 transponders, one spare") << 5 << -1 << ok << 0;
    QTest::newRow("127 antennas, one spare") << 6 << -1 << ok << 0;
}

void TstAddModCanalLogic::fullTables()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(int, result);
    QFETCH(int, message);
    TQIRAData db;
    FillFullList(db); // every table full, every record in use
    TSateliteRec *sat = db.Satelites.Get(0);
    quint16 frequency = 9999; // on no transponder
    switch (kind) {
    case 0:
        // With the default 9999 a transponder would be needed too; a frequency already in the list
        // leaves the channel table as the obstacle under test.
        frequency = db.Transponders.Get(0)->Frequency;
        break;
    case 1: {
        // A list read from text may hold more channels than the 2500 the wizard allows, so the
        // limit has to be tested as "at least", not "exactly".
        while (db.Channels.Count() < 2600)
            AddChannel(db, db.Transponders.Get(0), "Extra", 1, db.Antenas.Get(0));
        QList<QByteArray> lines;
        TextFormat::Write(db, true, lines);
        TQIRAData read;
        QVERIFY(!TextFormat::Read(lines, read).Failed());
        QCOMPARE(read.Channels.Count(), 2600);
        db.Assign(read);
        // Assign has replaced the contents of the list, so the satellite is fetched again instead
        // of using the pointer taken before.
        sat = db.Satelites.Get(0);
        frequency = db.Transponders.Get(0)->Frequency;
        break;
    }
    case 2:
        // One channel goes, or the full channel table would be reported first and the antenna
        // shortage would never be reached.
        db.BorraCanal(db.Channels.Count() - 1);
        db.Antenas.Get(0)->Satelite = db.Satelites.Get(1); // satellite 0 has none now
        frequency = db.Transponders.Get(0)->Frequency;
        break;
    case 3:
        db.BorraCanal(db.Channels.Count() - 1);
        break;
    case 4:
        db.BorraCanal(db.Channels.Count() - 1);
        // There is room for the antenna but none for the transponder. The comparison with the copy
        // then proves that the failed create leaves no new antenna behind.
        db.Antenas.Delete(0); // room for an antenna of satellite 0, which has none
        break;
    case 5: // transponder 0 freed: reused for the new frequency
        // Counted downwards because a deletion moves the later channels up by one; counting
        // upwards would skip the one that takes the freed index.
        for (int i = db.Channels.Count() - 1; i >= 0; --i)
            if (db.Channels.Get(i)->Transponder == db.Transponders.Get(0))
                db.BorraCanal(i);
        break;
    case 6: // the last antenna freed: reused for satellite 0, which has none
        for (int i = db.Channels.Count() - 1; i >= 0; --i)
            if (db.Channels.Get(i)->Antena == db.Antenas.Last())
                db.BorraCanal(i);
        db.Antenas.Get(0)->Satelite = db.Satelites.Get(1);
        frequency = db.Transponders.Get(0)->Frequency;
        break;
    default: break;
    }
    // Taken after the set-up above, so the comparison on failure covers only what
    // CrearMoficiarCanal does.
    const auto before = CopyOf(db);
    TWizardInput in = TypedInput(sat, u"Nuevo"_qs, 0, frequency, 1, 27500);
    if (index >= 0) {
        // The update is fed with the channel's own values, so it needs no new transponder or
        // antenna in a list that has no place for either.
        const TChannelRec *ch = db.Channels.Get(index);
        in = TypedInput(ch->Satelite, AnsiToString(ch->Name), ch->Radio, ch->Transponder->Frequency,
                   ch->Transponder->Polar == 'h', ch->Transponder->Symbol);
    }
    int rec = -5;
    const TCrearResult r = CrearMoficiarCanal(db, index, in, rec);
    QCOMPARE(int(r), result);
    QCOMPARE(CrearMessage(r), message);
    if (r != TCrearResult::Ok) {
        QCOMPARE(rec, -5);
        QVERIFY(db.IsEqual(*before));
        return;
    }
    const TChannelRec *ch = db.Channels.Get(rec);
    QCOMPARE(ch->Satelite, in.Satelite);
    QCOMPARE(ch->Antena->Satelite, in.Satelite);
    QCOMPARE(ch->Transponder->Frequency, in.Frequency);
    // Both tables are still exactly full: a spare record was overwritten in place, not added
    // beyond the limit.
    QCOMPARE(db.Antenas.Count(), TQIRAData::MaxAntenas);
    QCOMPARE(db.Transponders.Count(), TQIRAData::MaxTransponders);
    if (kind == 5)
        QCOMPARE(ch->Transponder, db.Transponders.Get(0));
    if (kind == 6)
        QCOMPARE(ch->Antena, db.Antenas.Last());
}

void TstAddModCanalLogic::badInputChangesNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("change"); // 0 none, 1 satellite of no table, 2 incomplete input
    // The fixture's channels are 0 to 4, so 5 is the first index past the end, and -2 is the first
    // value below the -1 that means create.
    QTest::newRow("index past the table") << 5 << 0;
    QTest::newRow("index below -1") << -2 << 0;
    QTest::newRow("satellite of another list") << -1 << 1;
    QTest::newRow("incomplete input") << -1 << 2;
}

void TstAddModCanalLogic::badInputChangesNothing()
{
    QFETCH(int, index);
    QFETCH(int, change);
    TWizardList l;
    const auto before = CopyOf(l.db);
    // Were it accepted, this input would add a transponder and an antenna besides the channel,
    // since satellite C has neither, so a partial write in any of the three tables would show.
    TWizardInput in = TypedInput(l.C, u"Nuevo"_qs, 0, 11700);
    if (change == 1)
        in.Satelite = &dummySat;
    if (change == 2)
        in.Symbol = 0;
    int rec = -5;
    const TCrearResult r = CrearMoficiarCanal(l.db, index, in, rec);
    QCOMPARE(r, TCrearResult::BadInput);
    // Bad input has no message of its own: it gives 0, as success does. A caller must look at the
    // result to tell them apart.
    QCOMPARE(CrearMessage(r), 0);
    QCOMPARE(rec, -5);
    QVERIFY(l.db.IsEqual(*before));
}

QTEST_GUILESS_MAIN(TstAddModCanalLogic)
#include "tst_addmodcanallogic.moc"
