// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/NumText.h"

#include <QtTest>

// Pins down how numeric text is read, grouped, rounded and corrected while a user edits it. The
// reading and validation tests are driven by tables, the others by direct comparisons. Validation
// takes the new text, the text before the edit and a set of rules, and returns the text to keep.
// No window is involved, so the functions are exercised on plain strings.
class TstNumText : public QObject {
    Q_OBJECT
private slots:
    void value_data();
    void value();
    void grouped();
    void validate_data();
    void validate();
    void rounding();
};

void TstNumText::value_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("digits") << u"6300"_qs << 6300.0;
    QTest::newRow("grouped") << u"1,234,567"_qs << 1234567.0;
    QTest::newRow("negative") << u"-12"_qs << -12.0;
    QTest::newRow("lone minus") << u"-"_qs << 0.0;
    QTest::newRow("decimal") << u"2.5"_qs << 2.5;
    // Bad text counts as 0 as a whole: the leading 12 is not salvaged, and neither exponents nor
    // blanks are accepted.
    QTest::newRow("letters") << u"12a"_qs << 0.0;
    QTest::newRow("exponent") << u"1e5"_qs << 0.0;
    QTest::newRow("blank") << u" 5"_qs << 0.0;
    QTest::newRow("two points") << u"1.2.3"_qs << 0.0;
    QTest::newRow("long digits") << u"123456789012345678901234567890"_qs << 1.2345678901234568e29;
}

void TstNumText::value()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(NumTextValue(text, u',', u'.'), value);
}

void TstNumText::grouped()
{
    QCOMPARE(NumGroupedText(1234, u'.'), u"1.234"_qs);
    QCOMPARE(NumGroupedText(-1234567, u','), u"-1,234,567"_qs);
    QCOMPARE(NumGroupedText(999, u','), u"999"_qs);
    QCOMPARE(NumGroupedText(0, u','), u"0"_qs);
    // Eleven digits are the most that get grouped; one more gives an empty string rather than a
    // shortened number. The minus sign and separators are not digits.
    QCOMPARE(NumGroupedText(99999999999LL, u','), u"99,999,999,999"_qs);
    QCOMPARE(NumGroupedText(100000000000LL, u','), QString());
}

static TNumRules rangeRules(double lo, double hi)
{
    TNumRules r;
    // Zero does not mean that no digits are allowed: under these rules the five digits of 65535
    // are kept.
    r.MaxLength = 0;
    r.MinValue = lo;
    r.MaxValue = hi;
    return r;
}

void TstNumText::validate_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("expected");
    QTest::newRow("in range") << u"16bit"_qs << u"65535"_qs << u"6553"_qs << u"65535"_qs;
    // A value out of range brings back the previous text, here 6553. If that is out of range too,
    // the nearest limit is used: 70000 after 70001 gives 65535.
    QTest::newRow("above range falls back") << u"16bit"_qs << u"65536"_qs << u"6553"_qs << u"6553"_qs;
    QTest::newRow("five digits above 16 bits") << u"16bit"_qs << u"99999"_qs << u"9999"_qs << u"9999"_qs;
    QTest::newRow("previous also above gives max") << u"16bit"_qs << u"70000"_qs << u"70001"_qs << u"65535"_qs;
    QTest::newRow("pasted letters") << u"16bit"_qs << u"12abc"_qs << u"12"_qs << u"12"_qs;
    QTest::newRow("pasted minus refused by range") << u"16bit"_qs << u"-5"_qs << u"12"_qs << u"12"_qs;
    QTest::newRow("pasted huge number") << u"16bit"_qs << u"999999999999999999999999"_qs << u"1"_qs << u"1"_qs;
    QTest::newRow("empty is zero") << u"16bit"_qs << QString() << u"12"_qs << QString();
    // Empty text counts as 0, which a range starting at 1 refuses, whereas the 0 to 65535 range
    // above lets the field stay empty.
    QTest::newRow("min 1 empty falls back") << u"min1"_qs << QString() << u"12"_qs << u"12"_qs;
    QTest::newRow("min 1 previous below gives min") << u"min1"_qs << u"0"_qs << u"0"_qs << u"1"_qs;
    QTest::newRow("length cuts sixth digit") << u"len5"_qs << u"123456"_qs << u"12345"_qs << u"12345"_qs;
    // Only digits after the leading zeros count, so 0012345 has five and passes uncut.
    QTest::newRow("length ignores leading zeros") << u"len5"_qs << u"0012345"_qs << u"012345"_qs << u"0012345"_qs;
    // Shows that excess length is cut, not refused: the result is the first five digits, not the
    // previous "1".
    QTest::newRow("length cuts a long paste") << u"len5"_qs << u"98765432109876543210"_qs << u"1"_qs << u"98765"_qs;
    QTest::newRow("default length without range") << u"none"_qs << u"123456789012345"_qs << u"1"_qs << u"12345678901"_qs;
    QTest::newRow("grouping") << u"points"_qs << u"1234"_qs << u"123"_qs << u"1,234"_qs;
    // Typing a 5 after 1,234 leaves the comma misplaced; the old separators are dropped and 12345
    // is grouped afresh.
    QTest::newRow("grouping regroups") << u"points"_qs << u"1,2345"_qs << u"1,234"_qs << u"12,345"_qs;
    QTest::newRow("decimal twice refused") << u"decimal"_qs << u"1.2.3"_qs << u"1.2"_qs << u"1.2"_qs;
    QTest::newRow("decimal kept") << u"decimal"_qs << u"1.25"_qs << u"1.2"_qs << u"1.25"_qs;
    QTest::newRow("decimal refused in integer field") << u"16bit"_qs << u"1.5"_qs << u"1"_qs << u"1"_qs;
    QTest::newRow("negative range") << u"signed"_qs << u"-90"_qs << u"-9"_qs << u"-90"_qs;
    QTest::newRow("below negative range") << u"signed"_qs << u"-91"_qs << u"-9"_qs << u"-9"_qs;
    QTest::newRow("minus inside refused") << u"signed"_qs << u"1-2"_qs << u"12"_qs << u"12"_qs;
}

void TstNumText::validate()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(QString, previous);
    QFETCH(QString, expected);
    // Each mode changes only the rules it names and leaves the others at their defaults, so the
    // grouping and decimal rows also fix the default comma and point.
    TNumRules r;
    if (mode == u"16bit")
        r = rangeRules(0, 65535);
    else if (mode == u"min1")
        r = rangeRules(1, 100);
    else if (mode == u"len5")
        r.MaxLength = 5;
    else if (mode == u"none")
        r.MaxLength = 11;
    else if (mode == u"points")
        r.AutoPoints = true;
    else if (mode == u"decimal")
        r.DecSeparator = true;
    else if (mode == u"signed")
        r = rangeRules(-90, 90);
    QCOMPARE(NumValidatedText(text, previous, r), expected);
}

void TstNumText::rounding()
{
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values beyond the int range
    // stop at its limits instead of overflowing.
    QCOMPARE(NumRoundToInt(2.5), 2);
    QCOMPARE(NumRoundToInt(3.5), 4);
    QCOMPARE(NumRoundToInt(-2.5), -2);
    QCOMPARE(NumRoundToInt(1e20), std::numeric_limits<int>::max());
    QCOMPARE(NumRoundToInt(-1e20), std::numeric_limits<int>::min());
    TNumRules r;
    // Too large a number becomes eleven nines, the same digit limit as in grouping, but clamped
    // here instead of left empty.
    QCOMPARE(NumRealText(1e30, r), u"99999999999"_qs);
    r.DecSeparator = true;
    r.Decimal = u',';
    QCOMPARE(NumRealText(2.5, r), u"2,5"_qs);
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstNumText)
#include "tst_numtext.moc"
