// SPDX-License-Identifier: GPL-3.0-or-later
// Channel matching: name normalisation, the index's key order and search, the
// equality rules and the rules window's templates.
#include "DbFixture.h"
#include "import/FindQIRAData.h"
#include "support/Ansi.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

namespace {

// Source literals are UTF-8, where an accented letter takes two bytes, while channel names hold
// one byte per letter. Here é becomes the single byte 0xE9, which is what the name functions look
// at.
QByteArray ansi(const char *utf8)
{
    return StringToAnsi(QString::fromUtf8(utf8));
}

// The satellites share one name on purpose: angle and side are what the search key takes from
// them.
TSateliteRec *addSat(TQIRAData &db, quint16 angle, char ew)
{
    return fixture::Add(db.Satelites, {.Angle = angle, .EastWest = ew, .Name = "Sat"});
}

// No transponder is given, so the channel stays on the placeholder one. That does not matter to
// the index, but a test of IsEqualChannel has to set real transponders first. The satellite may
// itself be the placeholder.
TChannelRec *addChannel(TQIRAData &db, TSateliteRec *sat, const QByteArray &name)
{
    return fixture::Add(db.Channels, {.Satelite = sat, .Name = name});
}

// Builds a key by hand. The name is used exactly as passed, without normalising, so that raw bytes
// can be compared; Index keeps its default.
TFindEntry entry(quint16 angle, char ew, const QByteArray &name)
{
    TFindEntry e;
    e.Angle = angle;
    e.EastWest = ew;
    e.Name = name;
    return e;
}

} // namespace

// The index under test holds one entry per channel that has a real satellite, ordered by angle,
// side and normalised name. Find takes the key of a probe channel, returns the number of matches
// and leaves their positions in Found until the next Find.
class TstFindQIRAData : public QObject {
    Q_OBJECT

private slots:
    void normalizeName_data();
    void normalizeName();
    void everyByte();
    void sameName_data();
    void sameName();
    void keyOrder_data();
    void keyOrder();
    void itemsSorted();
    void findEmpty();
    void findFiveEqual_data();
    void findFiveEqual();
    void eastAndWest();
    void placeholderHasNoKey();
    void fromList();
    void randomAgainstScan();
    void isEqualChannel_data();
    void isEqualChannel();
    void placeholderTransponderEqualsNothing();
    void templates();
};

void TstFindQIRAData::normalizeName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("normal");
    QTest::newRow("two blanks") << QByteArray("Canal  Plus") << QByteArray("CANALPLUS");
    QTest::newRow("lower case") << QByteArray("canal plus") << QByteArray("CANALPLUS");
    QTest::newRow("plus sign") << QByteArray("Canal+") << QByteArray("CANAL+");
    QTest::newRow("accented e") << ansi("Telé 5") << QByteArray("TELE5");
    QTest::newRow("capital accent") << ansi("Único") << QByteArray("UNICO");
    // Letters with a tilde, a ring or a cedilla keep their byte, and with it their case: españa
    // becomes ESPAñA with the small ñ. Names that differ only in the case of such a letter
    // therefore do not match.
    QTest::newRow("N tilde kept") << ansi("Ñ1") << ansi("Ñ1");
    QTest::newRow("n tilde kept") << ansi("españa") << ansi("ESPAñA");
    QTest::newRow("A tilde, ring, O tilde") << ansi("ÃÅÕ ãåõ") << ansi("ÃÅÕãåõ");
    QTest::newRow("cedilla kept") << ansi("Ç ç") << ansi("Çç");
    // Only the blank is dropped; other white space such as a tab counts as part of the name.
    QTest::newRow("tab stays") << QByteArray("a\tb c") << QByteArray("A\tBC");
    // A name of blanks alone normalises to the empty name, so the two count as the same.
    QTest::newRow("only blanks") << QByteArray("   ") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("digits, signs") << QByteArray("3sat-HD 1!") << QByteArray("3SAT-HD1!");
}

void TstFindQIRAData::normalizeName()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, normal);
    QCOMPARE(NormalizeName(name), normal);
}

// Each byte alone: the accented vowels of the table become their vowel,
// a-z upper case, the blank goes, everything else is kept.
void TstFindQIRAData::everyByte()
{
    // Eight codes for each of five vowels, capital and small. The gaps in the runs are letters
    // that keep their byte, such as 0xC3 and 0xC5 among the A forms.
    const struct {
        char vowel;
        std::initializer_list<int> codes;
    } vowels[] = {
        {'A', {0xC0, 0xC1, 0xC2, 0xC4, 0xE0, 0xE1, 0xE2, 0xE4}},
        {'E', {0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}},
        {'I', {0xCC, 0xCD, 0xCE, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}},
        {'O', {0xD2, 0xD3, 0xD4, 0xD6, 0xF2, 0xF3, 0xF4, 0xF6}},
        {'U', {0xD9, 0xDA, 0xDB, 0xDC, 0xF9, 0xFA, 0xFB, 0xFC}},
    };
    int accented = 0;
    // The counter is an int so that it can reach 256 and so that codes from 0x80 up equal the
    // table's values; a signed char would hold them as negative numbers.
    for (int b = 0; b < 256; ++b) {
        QByteArray expected(1, char(b));
        if (b == ' ')
            expected.clear();
        else if (b >= 'a' && b <= 'z')
            expected = QByteArray(1, char(b - 32));
        // The table has the last word over the expectation set above. Its codes start at 0xC0, so
        // they never collide with the blank or a-z.
        for (const auto &v : vowels)
            for (int c : v.codes)
                if (c == b) {
                    expected = QByteArray(1, v.vowel);
                    ++accented;
                }
        // The message gives the byte in hexadecimal, since a bare failure in this loop would not
        // tell which one it was.
        QVERIFY2(NormalizeName(QByteArray(1, char(b))) == expected, qPrintable(QString::number(b, 16)));
    }
    // Five vowels times eight codes: proof that the table was really consulted and each of its
    // entries met.
    QCOMPARE(accented, 40);
}

void TstFindQIRAData::sameName_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("blanks and case") << QByteArray("Canal  Plus") << QByteArray("CANALPLUS") << true;
    // The plus sign is not spelled out: the names become CANAL+ and CANALPLUS.
    QTest::newRow("plus is not Plus") << QByteArray("Canal+") << QByteArray("Canal Plus") << false;
    QTest::newRow("Telé 5 = TELE5") << ansi("Telé 5") << QByteArray("TELE5") << true;
    QTest::newRow("Ñ1 != N1") << ansi("Ñ1") << QByteArray("N1") << false;
    QTest::newRow("Único = UNICO") << ansi("Único") << QByteArray("UNICO") << true;
    QTest::newRow("Único != ONICO") << ansi("Único") << QByteArray("ONICO") << false;
    // The length counts: a name that merely starts with the other one is a different name.
    QTest::newRow("prefix") << QByteArray("CNN") << QByteArray("CNN2") << false;
}

void TstFindQIRAData::sameName()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, same);
    QCOMPARE(SameName(a, b), same);
    // The result must not depend on which name comes first.
    QCOMPARE(SameName(b, a), same);
}

void TstFindQIRAData::keyOrder_data()
{
    QTest::addColumn<int>("angleA");
    QTest::addColumn<char>("ewA");
    QTest::addColumn<QByteArray>("nameA");
    QTest::addColumn<int>("angleB");
    QTest::addColumn<char>("ewB");
    QTest::addColumn<QByteArray>("nameB");
    QTest::addColumn<int>("order"); // -1 a before b, 0 equal, 1 after

    // In this row the side and the name both point the other way, so it passes only if the angle
    // decides before them. The east and west row does the same for side against name.
    QTest::newRow("angle first") << 50 << 'w' << QByteArray("Z") << 300 << 'e' << QByteArray("A") << -1;
    // Read as a signed 16-bit number, 40000 would be -25536 and sort before 1.
    QTest::newRow("angle unsigned") << 40000 << 'e' << QByteArray("A") << 1 << 'e' << QByteArray("A") << 1;
    QTest::newRow("east before west") << 192 << 'e' << QByteArray("Z") << 192 << 'w' << QByteArray("A") << -1;
    QTest::newRow("names") << 192 << 'e' << QByteArray("ABC") << 192 << 'e' << QByteArray("ABD") << -1;
    QTest::newRow("prefix first") << 192 << 'e' << QByteArray("AB") << 192 << 'e' << QByteArray("ABC") << -1;
    QTest::newRow("empty first") << 192 << 'e' << QByteArray() << 192 << 'e' << QByteArray("\x01") << -1;
    // Name bytes compare as unsigned: 0x80 is 128 and comes after Z, which is 90. As a signed char
    // it would be -128 and come first.
    QTest::newRow("0x80 after Z") << 192 << 'e' << QByteArray("\x80") << 192 << 'e' << QByteArray("Z") << 1;
    QTest::newRow("0xFF after 0x7F") << 192 << 'e' << QByteArray("A\xff") << 192 << 'e' << QByteArray("A\x7f")
                                     << 1;
    QTest::newRow("Ñ after N") << 192 << 'e' << QByteArray("\xd1") << 192 << 'e' << QByteArray("NZZ") << 1;
    // The rule that a prefix comes first must also hold when the shared part is a high byte.
    QTest::newRow("high prefix") << 192 << 'e' << QByteArray("\xe7") << 192 << 'e' << QByteArray("\xe7\x01") << -1;
    QTest::newRow("equal") << 192 << 'e' << QByteArray("CNN") << 192 << 'e' << QByteArray("CNN") << 0;
}

void TstFindQIRAData::keyOrder()
{
    QFETCH(int, angleA);
    QFETCH(char, ewA);
    QFETCH(QByteArray, nameA);
    QFETCH(int, angleB);
    QFETCH(char, ewB);
    QFETCH(QByteArray, nameB);
    QFETCH(int, order);
    const TFindEntry a = entry(quint16(angleA), ewA, nameA);
    const TFindEntry b = entry(quint16(angleB), ewB, nameB);
    // Only the sign of the result is part of the contract, so the size of the number is ignored.
    const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    QCOMPARE(sign(TFindQIRAData::Compare(a, b)), order);
    // Swapping the keys must reverse the sign. A comparison that fails this could leave the index
    // in an order that its search cannot rely on.
    QCOMPARE(sign(TFindQIRAData::Compare(b, a)), -order);
}

// The built index follows the key order (normalised names) and keeps equal
// keys in ascending position.
void TstFindQIRAData::itemsSorted()
{
    TQIRAData db;
    TSateliteRec *a = addSat(db, 192, 'e');
    // The second satellite has the smaller angle, so its channel has to move ahead of those added
    // before it.
    TSateliteRec *b = addSat(db, 130, 'e');
    addChannel(db, a, "zz");      // 0
    addChannel(db, a, "\xc7");    // 1 Ç
    addChannel(db, b, "x");       // 2
    addChannel(db, a, "Z Z");     // 3
    addChannel(db, a, "c");       // 4
    addChannel(db, a, "zZ");      // 5
    TFindQIRAData index(db);
    QList<int> order;
    for (const TFindEntry &e : index.Items())
        order << e.Index;
    // Position 2 leads with angle 130. At 192 follow C, then the three spellings of ZZ at 0, 3 and
    // 5, and Ç last because its byte 0xC7 lies above Z. Without the position as the final
    // criterion, the three equal keys could come out in any order.
    QCOMPARE(order, (QList<int>{2, 4, 0, 3, 5, 1}));
    // The entry stores the normalised name, C for the channel called c, so a search compares like
    // with like.
    QCOMPARE(index.Items().at(1).Name, TBoundedText<16>("C"));
}

void TstFindQIRAData::findEmpty()
{
    TQIRAData db;
    TFindQIRAData index(db);
    TQIRAData other;
    // The probe belongs to another database, as an imported channel would. The match has to rest
    // on the values of the key and not on the satellite's address.
    TChannelRec *probe = addChannel(other, addSat(other, 192, 'e'), "CNN");
    QCOMPARE(index.Find(*probe), 0);
    QVERIFY(index.Found().empty());

    // Found is emptied by every Find.
    TQIRAData one;
    addChannel(one, addSat(one, 192, 'e'), "cnn");
    TFindQIRAData index1(one);
    // The stored cnn and the probe's CNN meet because both sides are normalised.
    QCOMPARE(index1.Find(*probe), 1);
    TChannelRec *miss = addChannel(other, other.Satelites.Get(0), "BBC");
    QCOMPARE(index1.Find(*miss), 0);
    // This Find follows a successful one, so a position left from before would show here.
    QVERIFY(index1.Found().empty());
}

void TstFindQIRAData::findFiveEqual_data()
{
    QTest::addColumn<QByteArray>("key");
    // The other names run from BBB to YYY. AAA sorts before them all, MMM falls between LLL and
    // NNN, and ZZZ comes after them, so the run of equal keys also touches both ends of the index.
    QTest::newRow("first keys of the index") << QByteArray("AAA");
    QTest::newRow("middle keys") << QByteArray("MMM");
    QTest::newRow("last keys") << QByteArray("ZZZ");
}

// Five channels share the key, scattered in the table among others; the
// index holds them first, in the middle or last.
void TstFindQIRAData::findFiveEqual()
{
    QFETCH(QByteArray, key);
    TQIRAData db;
    TSateliteRec *sat = addSat(db, 192, 'e');
    const QByteArray others[] = {"BBB", "CCC", "LLL", "NNN", "XXX", "YYY"};
    QList<qint32> expected;
    for (int i = 0; i < 20; ++i) {
        // The key goes to rows 1, 5, 9, 13 and 17; rows 5 and 13 get it in lower case, so the five
        // are equal only after normalising.
        if (i % 4 == 1) {
            addChannel(db, sat, i % 8 == 1 ? key : key.toLower());
            expected << i;
        } else {
            addChannel(db, sat, others[i % 6]);
        }
    }
    // Guards the arithmetic of the loop, because the checks below rely on exactly five matches.
    QCOMPARE(expected.size(), 5);
    TFindQIRAData index(db);
    TQIRAData other;
    TChannelRec *probe = addChannel(other, addSat(other, 192, 'e'), key);
    QCOMPARE(index.Find(*probe), 5);
    // The matches must come in ascending table position. They are copied into a QList so that both
    // sides of the comparison have the same type.
    QCOMPARE(QList<qint32>(index.Found().begin(), index.Found().end()), expected);
}

void TstFindQIRAData::eastAndWest()
{
    TQIRAData db;
    addChannel(db, addSat(db, 192, 'e'), "CNN");
    addChannel(db, addSat(db, 192, 'w'), "CNN");
    TFindQIRAData index(db);
    // Both channels share angle and name, so the side alone separates them. The probe is itself in
    // the index and finds itself: Find does not leave it out.
    QCOMPARE(index.Find(*db.Channels.Get(0)), 1);
    QCOMPARE(index.Found().front(), 0);
    QCOMPARE(index.Find(*db.Channels.Get(1)), 1);
    QCOMPARE(index.Found().front(), 1);
}

// The placeholder satellite sits at 0.0 W, but a channel on it has no
// satellite: never a candidate, and it finds no channel at 0.0 W.
void TstFindQIRAData::placeholderHasNoKey()
{
    TQIRAData db;
    // A real satellite with the same angle and side as the placeholder. If the key were taken from
    // these values alone, the two channels could not be told apart.
    TSateliteRec *zeroW = addSat(db, 0, 'w');
    addChannel(db, zeroW, "CNN");                          // 0
    addChannel(db, db.Satelites.Placeholder(), "CNN");     // 1
    TFindQIRAData index(db);
    // The channel on the placeholder is left out when the index is built, not just filtered from
    // the results.
    QCOMPARE(int(index.Items().size()), 1);
    // The same rule holds for the probe: without a real satellite it matches nothing, although a
    // channel named CNN exists at that position.
    QCOMPARE(index.Find(*db.Channels.Get(1)), 0);
    QCOMPARE(index.Find(*db.Channels.Get(0)), 1);
    QCOMPARE(index.Found().front(), 0);

    // A removed satellite's channels end on the placeholder too.
    TQIRAData other;
    TChannelRec *probe = addChannel(other, addSat(other, 0, 'w'), "CNN");
    // The probe had a real satellite when it was added and loses it here. Find has to judge the
    // satellite the channel has at the time of the call.
    other.Satelites.Delete(0);
    QCOMPARE(index.Find(*probe), 0);
}

void TstFindQIRAData::fromList()
{
    TQIRAData db;
    TSateliteRec *sat = addSat(db, 130, 'e');
    TChannelRec *a = addChannel(db, sat, "Radio X");
    TChannelRec *b = addChannel(db, sat, "BBC");
    // Radio X and radiox both normalise to RADIOX, while BBC stands between them as a channel that
    // must not be found.
    TChannelRec *c = addChannel(db, sat, "radiox");
    // Positions refer to the list, not to the table; null entries are skipped.
    TFindQIRAData index(QList<TChannelRec *>{c, nullptr, b, a});
    // The null entry gives no item, yet it still takes up position 1, so b stays at 2 and a at 3.
    QCOMPARE(int(index.Items().size()), 3);
    QCOMPARE(index.Find(*a), 2);
    // The probe a matches c at 0 and itself at 3. Table positions would have been 0 and 2.
    QCOMPARE(QList<qint32>(index.Found().begin(), index.Found().end()), (QList<qint32>{0, 3}));
}

// Random lists with few names and positions, against a plain scan.
void TstFindQIRAData::randomAgainstScan()
{
    // The fixed seed makes each run use the same lists, so a failure can be repeated.
    QRandomGenerator rng(20240515);
    // Several spellings fall together, such as the three of CNN and the two of TELE. Others must
    // stay apart: A is a prefix of AB, the byte 0xD1 is not N, and the empty name is a key as
    // well.
    const QByteArray names[] = {"CNN", "cnn", "C NN", "BBC", ansi("Telé"), "TELE", "A", "AB", "\xd1", "N", ""};
    for (int round = 0; round < 20; ++round) {
        TQIRAData db;
        // Three angles and two sides give six possible places for four satellites, so two of them
        // may share one. Their channels must then match each other although they are on different
        // records.
        for (int s = 0; s < 4; ++s)
            addSat(db, quint16(rng.bounded(3) * 100), rng.bounded(2) ? 'e' : 'w');
        const int n = rng.bounded(1, 200);
        for (int i = 0; i < n; ++i) {
            // The value 4 stands for the placeholder, which puts about one channel in five on it.
            // Such channels must stay unmatched even when a real satellite lies at angle 0 west.
            const int s = rng.bounded(5);
            addChannel(db, s < 4 ? db.Satelites.Get(s) : db.Satelites.Placeholder(),
                       names[rng.bounded(int(std::size(names)))]);
        }
        QList<TChannelRec *> list;
        for (TChannelRec *ch : db.Channels)
            list << ch;
        // After shuffling, a position in the list generally differs from the one in the table, so
        // an index that mixed them up would fail.
        std::shuffle(list.begin(), list.end(), rng);
        TFindQIRAData byTable(db);
        TFindQIRAData byList(list);
        for (TChannelRec *probe : db.Channels) {
            QList<qint32> inTable, inList;
            // A probe whose satellite is not in the table has no key, and the scan then expects no
            // match at all.
            const bool keyed = db.Satelites.Contains(probe->Satelite);
            for (int i = 0; i < db.Channels.Count(); ++i) {
                const TChannelRec *ch = db.Channels.Get(i);
                // This is the matching rule written out in full: both satellites real, same angle,
                // same side and same name. It is slow but uses neither the index nor its order.
                if (keyed && db.Satelites.Contains(ch->Satelite) && ch->Satelite->Angle == probe->Satelite->Angle
                    && ch->Satelite->EastWest == probe->Satelite->EastWest && SameName(ch->Name.view(), probe->Name.view()))
                    inTable << i;
            }
            // The same matches expressed as list positions. They are sorted afterwards because
            // Found is ascending, while the shuffled list yields them in table order.
            for (qint32 i : inTable)
                inList << qint32(list.indexOf(db.Channels.Get(i)));
            std::sort(inList.begin(), inList.end());
            QCOMPARE(byTable.Find(*probe), inTable.size());
            QCOMPARE(QList<qint32>(byTable.Found().begin(), byTable.Found().end()), inTable);
            QCOMPARE(byList.Find(*probe), inList.size());
            QCOMPARE(QList<qint32>(byList.Found().begin(), byList.Found().end()), inList);
        }
    }
}

// The rules are twelve letters, S for compared and N for ignored. Positions 0 to 4 are the
// television switches in the order of the fields below, and 5 to 9 the same fields for radio.
void TstFindQIRAData::isEqualChannel_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("radio");       // the imported channel's kind
    QTest::addColumn<bool>("otherRadio");  // the existing channel's kind
    QTest::addColumn<QString>("differs");  // the field that differs
    QTest::addColumn<bool>("equal");

    const char *fields[] = {"sid", "video", "audio", "pcr", "txt"};
    // Each identifier with only its own switch on, and with every other one on.
    for (int kind = 0; kind < 2; ++kind) {
        for (int f = 0; f < 5; ++f) {
            // For example, the audio field of a radio channel has kind 1 and f 2, which gives
            // switch 7.
            const int sw = kind * 5 + f; // 0-based switch
            QString only(12, u'N'), others(12, u'S');
            only[sw] = u'S';
            others[sw] = u'N';
            const char *k = kind ? "radio" : "tv";
            QTest::addRow("%s %s, its switch on", k, fields[f]) << only << bool(kind) << bool(kind)
                                                                << QString::fromLatin1(fields[f]) << false;
            // All other switches are on, but those fields agree, so the one difference goes
            // unnoticed and the channels count as equal.
            QTest::addRow("%s %s, its switch off", k, fields[f]) << others << bool(kind) << bool(kind)
                                                                 << QString::fromLatin1(fields[f]) << true;
            // The other kind's switch for the same field plays no part.
            QString wrongKind(12, u'N');
            // For television audio, whose own switch is 2, this turns on switch 7.
            wrongKind[(1 - kind) * 5 + f] = u'S';
            QTest::addRow("%s %s, other kind's switch", k, fields[f]) << wrongKind << bool(kind) << bool(kind)
                                                                      << QString::fromLatin1(fields[f]) << true;
        }
    }
    // Even with all twelve switches off, a different transponder makes a different channel.
    for (const char *tp : {"frequency", "symbol", "polar"})
        QTest::addRow("%s always compared", tp) << QStringLiteral("NNNNNNNNNNNN") << false << false
                                                << QString::fromLatin1(tp) << false;
    QTest::newRow("all off, same transponder") << QStringLiteral("NNNNNNNNNNNN") << false << false << QString()
                                               << true;
    QTest::newRow("only TvServiceID, video differs") << QStringLiteral("SNNNNNNNNNNN") << false << false
                                                     << QStringLiteral("video") << true;
    // The kind of the imported channel chooses the switches. The two that are on belong to
    // television, so a radio import ignores the service ID. The result also shows that a
    // difference in kind alone does not make channels unequal.
    QTest::newRow("radio import judged as radio vs TV") << QStringLiteral("SSNNNNNNNNNN") << true << false
                                                        << QStringLiteral("sid") << true;
    // The same rules and the same difference with the kinds swapped: now the television switch for
    // the service ID applies.
    QTest::newRow("TV import judged as TV vs radio") << QStringLiteral("SSNNNNNNNNNN") << false << true
                                                     << QStringLiteral("sid") << false;
    QTest::newRow("scramble never compared") << QStringLiteral("SSSSSSSSSSSS") << false << false
                                             << QStringLiteral("scramble") << true;
}

void TstFindQIRAData::isEqualChannel()
{
    QFETCH(QString, rules);
    QFETCH(bool, radio);
    QFETCH(bool, otherRadio);
    QFETCH(QString, differs);
    QFETCH(bool, equal);

    TQIRAData db;
    TSateliteRec *sat = addSat(db, 192, 'e');
    // Each call adds a new record, so the two channels are on different transponders with equal
    // values. They can only be found equal by comparing values, not addresses.
    const auto tp = [&](quint16 f, quint16 sym, char pol) {
        return fixture::Add(db.Transponders, {.Satelite = sat, .Frequency = f, .Symbol = sym, .Polar = pol});
    };
    TChannelRec *a = addChannel(db, sat, "CNN");
    TChannelRec *b = addChannel(db, sat, "CNN");
    a->Transponder = tp(12663, 27500, 'v');
    b->Transponder = tp(12663, 27500, 'v');
    for (TChannelRec *c : {a, b}) {
        // The identifiers are 1 to 5, so the 9 set further down differs from the value it
        // replaces.
        c->ServiceID = 1;
        c->VideoPid = 2;
        c->AudioPid = 3;
        c->PcrPid = 4;
        c->TxtPid = 5;
    }
    a->Radio = radio;
    b->Radio = otherRadio;
    // Only b, the existing channel, is altered, and in one field at most, so the outcome can be
    // put down to that field.
    if (differs == u"sid")
        b->ServiceID = 9;
    else if (differs == u"video")
        b->VideoPid = 9;
    else if (differs == u"audio")
        b->AudioPid = 9;
    else if (differs == u"pcr")
        b->PcrPid = 9;
    else if (differs == u"txt")
        b->TxtPid = 9;
    else if (differs == u"frequency")
        b->Transponder = tp(12664, 27500, 'v');
    else if (differs == u"symbol")
        b->Transponder = tp(12663, 22000, 'v');
    else if (differs == u"polar")
        b->Transponder = tp(12663, 27500, 'h');
    else if (differs == u"scramble")
        b->Scramble = true;
    // The imported channel goes first, as its kind selects the switches.
    QCOMPARE(IsEqualChannel(*a, *b, StrToCompareData(rules)), equal);
}

void TstFindQIRAData::placeholderTransponderEqualsNothing()
{
    TQIRAData db;
    TSateliteRec *sat = addSat(db, 192, 'e');
    TChannelRec *a = addChannel(db, sat, "CNN");
    TChannelRec *b = addChannel(db, sat, "CNN");
    const TCompareData none = StrToCompareData(QStringLiteral("NNNNNNNNNNNN"));
    // Both on the placeholder (frequency 0, symbol 0, 'v'): still not equal.
    QVERIFY(!IsEqualChannel(*a, *b, none));
    // A channel without a real transponder is not even equal to itself.
    QVERIFY(!IsEqualChannel(*a, *a, none));
    // A real transponder that resembles the placeholder. It shows that the refusal depends on
    // which record the channel is on and not on its values.
    TTransponderRec *t = fixture::Add(db.Transponders, {.Satelite = sat, .Polar = 'v'});
    b->Transponder = t;
    // One real transponder is not enough, whichever side has it.
    QVERIFY(!IsEqualChannel(*a, *b, none));
    QVERIFY(!IsEqualChannel(*b, *a, none));
    a->Transponder = t;
    // Once both channels are on the real record they are equal, although the switches and the
    // names are the same as before.
    QVERIFY(IsEqualChannel(*a, *b, none));
}

void TstFindQIRAData::templates()
{
    // Read in groups of five, this template compares service ID, video and audio for both kinds.
    // The next one leaves out audio for television and turns on the last two switches.
    QCOMPARE(CompareDataToStr(Template104()), QStringLiteral("SSSNNSSSNNNN"));
    QCOMPARE(CompareDataToStr(Template105()), QStringLiteral("SSNNNSSSNNSS"));
    QCOMPARE(TemplateOf(TCompareData()), 2); // the default is 1.05
    // The numbers are 1 and 2 for the two templates and 3 for rules that match neither.
    QCOMPARE(TemplateOf(Template104()), 1);
    TCompareData user = Template105();
    // A single switch is enough to leave the template: the fifth letter turns from N to S.
    user.TvTxtPid = true;
    QCOMPARE(TemplateOf(user), 3);
    QVERIFY(!DataIsEqual(user, Template105()));
    QVERIFY(DataIsEqual(TCompareData(), Template105()));
}

// As these checks work on records and byte strings, a core application without a GUI will do.
QTEST_GUILESS_MAIN(TstFindQIRAData)
#include "tst_findqiradata.moc"
