// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Ansi.h"
#include "support/Utils.h"

#include <QTemporaryDir>
#include <QFile>
#include <QtTest>

// Checks the helpers for numbers, blanks, file names, byte order and the ANSI conversion by plain
// input and expected output. The tests share no state, so they may run in any order. Only
// filesMatchingIgnoresCase writes files, in a temporary folder that removes itself.
class TstUtils : public QObject {
    Q_OBJECT
private slots:
    void numberParse_data();
    void numberParse();
    void trims();
    void fileNames();
    void filesMatchingIgnoresCase();
    void swaps();
    void ansiRoundTripsEveryByte();
    void ansiRefusesUnmappable();
};

void TstUtils::numberParse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << QByteArray("1234") << 1234;
    QTest::newRow("blanks and sign") << QByteArray("  -17 ") << -17;
    QTest::newRow("plus") << QByteArray("+5") << 5;
    QTest::newRow("hex") << QByteArray("$1F") << 31;
    QTest::newRow("hex lower") << QByteArray("$ff") << 255;
    QTest::newRow("negative hex") << QByteArray("-$10") << -16;
    // From here on bad text gives 0 and no error, so a caller cannot tell it from a real "0".
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("blank") << QByteArray("   ") << 0;
    QTest::newRow("malformed") << QByteArray("12a") << 0;
    QTest::newRow("inner blank") << QByteArray("1 2") << 0;
    QTest::newRow("dollar only") << QByteArray("$") << 0;
    QTest::newRow("sign only") << QByteArray("-") << 0;
    QTest::newRow("int max") << QByteArray("2147483647") << 2147483647;
    // Written as a subtraction because 2147483648 does not fit in an int, and C++ applies the
    // minus sign only after reading the number.
    QTest::newRow("int min") << QByteArray("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("above int") << QByteArray("2147483648") << 0;
    QTest::newRow("huge") << QByteArray("99999999999999999999999999") << 0;
    QTest::newRow("huge hex") << QByteArray("$FFFFFFFFFFFFFFFFFFFF") << 0;
}

void TstUtils::numberParse()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(SafeStrToInt(text), value);
    // The overload for QString must agree with the one for bytes on the same texts.
    QCOMPARE(SafeStrToInt(QString::fromLatin1(text)), value);
}

void TstUtils::trims()
{
    QCOMPARE(TrimRight(QByteArray("ab  ")), QByteArray("ab"));
    // Only blanks are cut on the right, so the tab stays. TrimLeft below also removes tabs and
    // line ends.
    QCOMPARE(TrimRight(QByteArray(" ab\t")), QByteArray(" ab\t"));
    QCOMPARE(TrimLeft(QByteArray(" \t\nab ")), QByteArray("ab "));
    QCOMPARE(TrimLeft(QStringLiteral(" \t\nab ")), QStringLiteral("ab "));
    QCOMPARE(TrimRight(QStringLiteral("    ")), QString());
}

void TstUtils::fileNames()
{
    QCOMPARE(ChangeFileExt(u"dir/list.Bin"_qs, u".Dat"_qs), u"dir/list.Dat"_qs);
    // The dot belongs to the folder. The name has no extension, so one is added and nothing is
    // replaced.
    QCOMPARE(ChangeFileExt(u"dir.x/list"_qs, u".Dat"_qs), u"dir.x/list.Dat"_qs);
    QCOMPARE(ExtractFileExt(u"a/b.TXT"_qs), u".TXT"_qs);
    QVERIFY(HasExt(u"a/b.TXT"_qs, u".txt"_qs));
    QVERIFY(!HasExt(u"a.txt/b"_qs, u".txt"_qs));
    QCOMPARE(ExcludeTrailingSeparator(u"/tmp/"_qs), u"/tmp"_qs);
    // The root keeps its separator, since without it the path would be empty.
    QCOMPARE(ExcludeTrailingSeparator(u"/"_qs), u"/"_qs);
    QVERIFY(!TempFolder().endsWith(u'/'));
}

void TstUtils::filesMatchingIgnoresCase()
{
    QTemporaryDir dir;
    for (const char *name : {"b.LNG", "a.lng", "c.Lng", "d.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Created as b, a, c but expected in name order, with each name's own case kept and d.txt left
    // out.
    QCOMPARE(FilesMatching(dir.path(), u"*.LNG"_qs), (QStringList{u"a.lng"_qs, u"b.LNG"_qs, u"c.Lng"_qs}));
}

void TstUtils::swaps()
{
    QCOMPARE(Swap16(0x1234), quint16(0x3412));
    QCOMPARE(Swap32(0x12345678u), 0x78563412u);
}

void TstUtils::ansiRoundTripsEveryByte()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString s = AnsiToString(all);
    QCOMPARE(s.size(), 256);
    // In Windows-1252 byte 0x80 is the euro sign and 0x9F is U+0178. 0x81 has no character there
    // and keeps its own number, which lets it survive the way back.
    QCOMPARE(s.at(0x80), QChar(0x20AC));
    QCOMPARE(s.at(0x81), QChar(0x81));
    QCOMPARE(s.at(0x9F), QChar(0x178));
    QCOMPARE(s.at(0xE9), QChar(0xE9));
    bool ok = false;
    QCOMPARE(StringToAnsi(s, &ok), all);
    QVERIFY(ok);
}

void TstUtils::ansiRefusesUnmappable()
{
    // Starts as true so that the call has to clear it. The unmappable letter becomes "?" and its
    // neighbours stay.
    bool ok = true;
    QCOMPARE(StringToAnsi(QStringLiteral("a\u0100b"), &ok), QByteArray("a?b"));
    QVERIFY(!ok);
    QVERIFY(!IsAnsiText(QStringLiteral("\u4e2d")));
    QVERIFY(IsAnsiText(QStringLiteral("Ñandú €")));
}

QTEST_GUILESS_MAIN(TstUtils)
#include "tst_utils.moc"
