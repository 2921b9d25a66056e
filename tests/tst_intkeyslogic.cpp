// SPDX-License-Identifier: GPL-3.0-or-later
// The keypad helper's rules without its window: the filter, the key sequence
// and the lines the symbols are laid out in.
#include "logic/IntKeysLogic.h"

#include <QtTest>

// Runs table-driven checks on Acorta, which cuts typed text down to hexadecimal characters in
// capitals, on CnvCol, which turns that text into keypad presses, and on KeyLines, which breaks a
// row of symbol widths into lines. Each _data slot fills the rows that the test of the same name
// fetches, one run per row. The functions take plain values, so no window is needed.
class TstIntKeysLogic : public QObject {
    Q_OBJECT

private slots:
    void sequence_data();
    void sequence();
    void lines_data();
    void lines();
};

// In the expected keys A to F appear as 1 to 6, and an R marks each switch between digits and
// letters. For 1a2F that is 1 as it stands, R1 for A, R2 on the way back to digits and R6 for F.
void TstIntKeysLogic::sequence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filtered");
    QTest::addColumn<QString>("keys");
    QTest::newRow("1a2F") << u"1a2F"_qs << u"1A2F"_qs << u"1R1R2R6"_qs;
    QTest::newRow("ABC: one red key for a run") << u"ABC"_qs << u"ABC"_qs << u"R123"_qs;
    QTest::newRow("A1") << u"A1"_qs << u"A1"_qs << u"R1R1"_qs;
    QTest::newRow("G") << u"G"_qs << QString() << QString();
    QTest::newRow("blanks") << u"  \t "_qs << QString() << QString();
    QTest::newRow("punctuation") << u".,-:;!?$#"_qs << QString() << QString();
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("FF: no red key at the end") << u"FF"_qs << u"FF"_qs << u"R66"_qs;
    QTest::newRow("0F0") << u"0F0"_qs << u"0F0"_qs << u"0R6R0"_qs;
    QTest::newRow("digits only") << u"0123456789"_qs << u"0123456789"_qs << u"0123456789"_qs;
    QTest::newRow("every letter") << u"abcdef"_qs << u"ABCDEF"_qs << u"R123456"_qs;
    // Blanks are dropped before the runs form, so "de ad" is a single letter run: R4514, then R12
    // for the digits.
    QTest::newRow("mixed with blanks") << u"de ad 12"_qs << u"DEAD12"_qs << u"R4514R12"_qs;
    QTest::newRow("Arabic-Indic digits") << u"\u0661\u0662\u0663"_qs << QString() << QString();
    QTest::newRow("full-width letters and digits") << u"\uFF21\uFF42\uFF11"_qs << QString() << QString();
    QTest::newRow("accented letters") << u"\u00C1\u00E9"_qs << QString() << QString();
    QTest::newRow("16-character key")
        << u"1a2b3c4d5e6f7A8B"_qs << u"1A2B3C4D5E6F7A8B"_qs << u"1R1R2R2R3R3R4R4R5R5R6R6R7R1R8R2"_qs;
}

void TstIntKeysLogic::sequence()
{
    QFETCH(QString, text);
    QFETCH(QString, filtered);
    QFETCH(QString, keys);
    QCOMPARE(Acorta(text), filtered);
    QCOMPARE(CnvCol(Acorta(text)), keys);
    // Anything Acorta would not leave is skipped by CnvCol too.
    QCOMPARE(CnvCol(u"x!"_qs + filtered + u"\u0661G"_qs), keys);
}

void TstIntKeysLogic::lines_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("area");
    QTest::addColumn<QList<int>>("counts"); // symbols per line
    QTest::addColumn<QList<int>>("lineWidths");
    QTest::newRow("none") << QList<int>{} << 100 << QList<int>{} << QList<int>{};
    QTest::newRow("one") << QList<int>{16} << 100 << QList<int>{1} << QList<int>{16};
    QTest::newRow("exactly the area") << QList<int>{50, 50} << 100 << QList<int>{2} << QList<int>{100};
    // 50 + 51 = 101 exceeds 100, so the second symbol opens a new line, while a sum of exactly 100
    // still fits.
    QTest::newRow("one past") << QList<int>{50, 51} << 100 << QList<int>{1, 1} << QList<int>{50, 51};
    QTest::newRow("three lines") << QList<int>{40, 40, 40, 40, 40, 40, 40} << 100 << QList<int>{2, 2, 2, 1}
                                 << QList<int>{80, 80, 80, 40};
    // A symbol wider than the area gets a line to itself at its full width, with no empty line put
    // before it.
    QTest::newRow("wider than the area alone") << QList<int>{20, 150, 20} << 100 << QList<int>{1, 1, 1}
                                               << QList<int>{20, 150, 20};
}

void TstIntKeysLogic::lines()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, area);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, lineWidths);
    const QList<TKeyLine> lines = KeyLines(widths, area);
    QCOMPARE(lines.size(), counts.size());
    // The index at which the coming line must start: lines follow one another without gap or
    // overlap and together hold each symbol once.
    int next = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines.at(i).First, next);
        QCOMPARE(lines.at(i).Count, counts.at(i));
        QCOMPARE(lines.at(i).Width, lineWidths.at(i));
        next += lines.at(i).Count;
    }
    QCOMPARE(next, widths.size());
}

QTEST_GUILESS_MAIN(TstIntKeysLogic)
#include "tst_intkeyslogic.moc"
