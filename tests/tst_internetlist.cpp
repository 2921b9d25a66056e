// SPDX-License-Identifier: GPL-3.0-or-later
// The download service's positions: the built-in rows, the blocks, typed and
// command-line positions, and the address on a host.
#include "import/InternetList.h"

#include <QtTest>

// Checks the position arithmetic that the download window rests on, without a window or a network.
// A position is an int code in tenths of a degree, counted eastwards from 0 to 3600, so that west
// is 3600 less the tenths. Text becomes a code through TypedCode() or ParsePosition(), AutoBlock()
// turns the code into a block from 1 to 9, and ListAddress() joins a host and the code into the
// address of a list. Most tests are tables whose rows hold the input and the expected result, with
// refusals beside the accepted forms.
class TstInternetList : public QObject {
    Q_OBJECT
private slots:
    void rows();
    void itemTexts_data();
    void itemTexts();
    void autoBlock_data();
    void autoBlock();
    void typedCode_data();
    void typedCode();
    void parsePosition_data();
    void parsePosition();
    void address_data();
    void address();
};

void TstInternetList::rows()
{
    QCOMPARE(QByteArray(InternetSats[0].Name), QByteArray("Telecom 2A"));
    QCOMPARE(InternetSats[0].Code, 30);
    // The row that the window has selected when it opens; its index, 6, is also used in
    // itemTexts_data().
    const TInternetSat &first = InternetSats[DefaultInternetSat];
    QCOMPARE(QByteArray(first.Name), QByteArray("Astra"));
    QCOMPARE(first.Code, 192);
    QCOMPARE(first.Block, 2);
    QCOMPARE(QByteArray(InternetSats[InternetSatCount - 1].Name), QByteArray("Thor 2,3"));
    QCOMPARE(InternetSats[InternetSatCount - 1].Code, 3592);
    // Two names for one position stay two rows.
    QCOMPARE(InternetSats[21].Code, InternetSats[22].Code);
    QCOMPARE(QByteArray(InternetSats[22].Name), QByteArray("Eurasiasat 1"));
    QCOMPARE(InternetSats[37].Code, InternetSats[38].Code);
    int east = 0;
    for (const TInternetSat &sat : InternetSats) {
        QVERIFY(sat.Code >= 0 && sat.Code <= MaxPositionCode);
        // A row stores its block and the thresholds compute it, so this catches a change made in
        // one place and not in the other.
        QCOMPARE(sat.Block, AutoBlock(sat.Code)); // the rows agree with the thresholds
        // Adds 1 for each code up to 1800, that is 180.0 East; higher codes are shown as west.
        east += sat.Code <= 1800;
    }
    QCOMPARE(east, 24);
}

// The text is the name, the degrees with one decimal and the side. A western row is converted
// back: Hispasat with code 3300 shows 3600 - 3300 = 300 tenths, so "30.0" Oeste.
void TstInternetList::itemTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("Astra") << 6 << QStringLiteral("Astra 19.2\u00B0 Este");
    QTest::newRow("Telecom 2A") << 0 << QStringLiteral("Telecom 2A 3.0\u00B0 Este");
    QTest::newRow("Europe*Star") << 23 << QStringLiteral("Europe*Star 45.0\u00B0 Este");
    QTest::newRow("Hispasat") << 28 << QStringLiteral("Hispasat 30.0\u00B0 Oeste");
    QTest::newRow("TelStar 11") << 24 << QStringLiteral("TelStar 11 37.5\u00B0 Oeste");
    // Code 3592 is 8 tenths west, and the whole part is left out when it is zero: ".8", not "0.8".
    // Intelsat 10-02 at 1.0 shows that one whole degree is enough to bring the digit back.
    QTest::newRow("Thor: no leading zero") << 43 << QStringLiteral("Thor 2,3 .8\u00B0 Oeste");
    QTest::newRow("Intelsat 10-02") << 42 << QStringLiteral("Intelsat 10-02 1.0\u00B0 Oeste");
}

void TstInternetList::itemTexts()
{
    QFETCH(int, row);
    QTEST(InternetItemText(InternetSats[row]), "text");
}

void TstInternetList::autoBlock_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("block");
    // Pairs of {code, block}, mostly the last code of one block next to the first of the following
    // one: 189 is still block 1 and 190 is block 2. A threshold that is off by one fails on one
    // side of its pair. The ends of the range, 0 and 3600, are included.
    const int edges[][2] = {{0, 1},    {189, 1},  {190, 2},  {409, 2},  {410, 3},  {999, 3},  {1000, 4},
                            {1459, 4}, {1460, 5}, {1800, 5}, {1999, 5}, {2000, 6}, {2100, 6}, {2509, 6},
                            {2510, 7}, {2759, 7}, {2760, 8}, {3149, 8}, {3150, 9}, {3600, 9}};
    for (const auto &e : edges)
        QTest::addRow("%d", e[0]) << e[0] << e[1];
}

void TstInternetList::autoBlock()
{
    QFETCH(int, code);
    QTEST(AutoBlock(code), "block");
}

// The field's text and the side give a code. For refused rows the last two columns are fillers,
// because typedCode() returns before reading them.
void TstInternetList::typedCode_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<bool>("west");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("block");
    QTest::newRow("19.2 E") << QStringLiteral("19.2") << false << true << QStringLiteral("0192") << 2;
    QTest::newRow("19.0 E") << QStringLiteral("19.0") << false << true << QStringLiteral("0190") << 2;
    QTest::newRow("18.9 E") << QStringLiteral("18.9") << false << true << QStringLiteral("0189") << 1;
    QTest::newRow("30.0 W") << QStringLiteral("30.0") << true << true << QStringLiteral("3300") << 9;
    QTest::newRow("0.8 W") << QStringLiteral("0.8") << true << true << QStringLiteral("3592") << 9;
    QTest::newRow("blank first place") << QStringLiteral(" 5.0") << false << true << QStringLiteral("0050") << 1;
    QTest::newRow("42.0 E") << QStringLiteral("42.0") << false << true << QStringLiteral("0420") << 3;
    QTest::newRow("100.0 E: block 4") << QStringLiteral("100.0") << false << true << QStringLiteral("1000") << 4;
    QTest::newRow("150.0 W: block 6") << QStringLiteral("150.0") << true << true << QStringLiteral("2100") << 6;
    QTest::newRow("180.0 E") << QStringLiteral("180.0") << false << true << QStringLiteral("1800") << 5;
    // Same code as 180.0 E, since 3600 - 1800 = 1800: both sides meet at one position and one
    // list.
    QTest::newRow("180.0 W") << QStringLiteral("180.0") << true << true << QStringLiteral("1800") << 5;
    QTest::newRow("no decimal") << QStringLiteral("13") << false << true << QStringLiteral("0130") << 1;
    // An empty or blank field counts as 0 degrees and is not refused.
    QTest::newRow("empty field") << QString() << false << true << QStringLiteral("0000") << 1;
    QTest::newRow("blank field") << QStringLiteral("  . ") << false << true << QStringLiteral("0000") << 1;
    // 3600 - 0 stays 3600 and is not folded to 0, so 0.0 W falls in block 9 while 0.0 E falls in
    // block 1.
    QTest::newRow("0.0 W") << QStringLiteral("0.0") << true << true << QStringLiteral("3600") << 9;
    QTest::newRow("past 180") << QStringLiteral("180.1") << false << false << QString() << 0;
    QTest::newRow("200") << QStringLiteral("200") << true << false << QString() << 0;
    QTest::newRow("two decimals") << QStringLiteral("1.23") << false << false << QString() << 0;
    QTest::newRow("sign") << QStringLiteral("-5.0") << false << false << QString() << 0;
    // The input is a decimal comma: only the point is taken as separator.
    QTest::newRow("letters") << QStringLiteral("19,2") << false << false << QString() << 0;
}

void TstInternetList::typedCode()
{
    QFETCH(QString, degrees);
    QFETCH(bool, west);
    QFETCH(bool, ok);
    int code = -1;
    QCOMPARE(TypedCode(degrees, west, code), ok);
    if (!ok) {
        // A refusal must leave the caller's variable as it was, here the -1 set above.
        QCOMPARE(code, -1);
        return;
    }
    // Compared as text so that the padding to four digits is checked too: 50 must come out as
    // "0050".
    QTEST(CodeText(code), "code");
    QTEST(AutoBlock(code), "block");
}

// Two forms are taken: degrees with E or W in either case, or a bare code of exactly four digits.
// "19.2E" and "0192" both give 192.
void TstInternetList::parsePosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code"); // -1: refused
    QTest::newRow("19.2E") << QStringLiteral("19.2E") << 192;
    QTest::newRow("30W") << QStringLiteral("30W") << 3300;
    QTest::newRow("code") << QStringLiteral("0192") << 192;
    QTest::newRow("lower case, blank") << QStringLiteral("0.8 w") << 3592;
    QTest::newRow("180.0e") << QStringLiteral("180.0e") << 1800;
    QTest::newRow("code 3600") << QStringLiteral("3600") << 3600;
    QTest::newRow("code past 3600") << QStringLiteral("3601") << -1;
    // Without a letter, anything but four digits is refused, so "019" is not guessed to be 19
    // degrees or code 19.
    QTest::newRow("three digits") << QStringLiteral("019") << -1;
    QTest::newRow("five digits") << QStringLiteral("01920") << -1;
    // Stricter than the typed field, where no degrees means 0: a lone letter is refused.
    QTest::newRow("no degrees") << QStringLiteral("E") << -1;
    QTest::newRow("past 180") << QStringLiteral("181E") << -1;
    QTest::newRow("north") << QStringLiteral("19.2N") << -1;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("two points") << QStringLiteral("1.9.2E") << -1;
}

void TstInternetList::parsePosition()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    int got = -1;
    // One column serves both checks: a code of 0 or more means accepted, and -1 is also what `got`
    // must still hold after a refusal.
    QCOMPARE(ParsePosition(text, got), code >= 0);
    QCOMPARE(got, code);
}

// The host setting may be a bare name, a name with a port, or an http or https address. Anything
// that would alter the rest of the address, such as a path, user or query, is refused.
void TstInternetList::address_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url"); // empty: refused
    const QString path = QStringLiteral("/_data/0192.sdx");
    QTest::newRow("bare name is http") << QStringLiteral("list2.example") << QStringLiteral("http://list2.example") + path;
    QTest::newRow("name and port") << QStringLiteral("127.0.0.1:8080") << QStringLiteral("http://127.0.0.1:8080") + path;
    // Blanks around the setting are dropped; a blank inside it, as in the last row, is refused.
    QTest::newRow("https") << QStringLiteral(" https://list.example ") << QStringLiteral("https://list.example") + path;
    // Scheme and host come out in lower case. The final slash is accepted and must not be doubled
    // in front of the path, while real path text, as in "list.example/lists", is refused.
    QTest::newRow("scheme in capitals, final slash")
        << QStringLiteral("HTTP://List.Example:81/") << QStringLiteral("http://list.example:81") + path;
    QTest::newRow("IPv6") << QStringLiteral("[::1]:8000") << QStringLiteral("http://[::1]:8000") + path;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("ftp") << QStringLiteral("ftp://list.example") << QString();
    QTest::newRow("file") << QStringLiteral("file:///etc") << QString();
    QTest::newRow("path") << QStringLiteral("list.example/lists") << QString();
    QTest::newRow("user") << QStringLiteral("me@list.example") << QString();
    // Together with the next row this sets the accepted ports at 1 to 65535.
    QTest::newRow("port 0") << QStringLiteral("list.example:0") << QString();
    QTest::newRow("port too big") << QStringLiteral("list.example:65536") << QString();
    QTest::newRow("port not a number") << QStringLiteral("list.example:http") << QString();
    QTest::newRow("query") << QStringLiteral("list.example?x=1") << QString();
    QTest::newRow("scheme only") << QStringLiteral("http://") << QString();
    QTest::newRow("blank inside") << QStringLiteral("list example") << QString();
}

void TstInternetList::address()
{
    QFETCH(QString, host);
    QFETCH(QString, url);
    QUrl got;
    QString error;
    // The code is fixed at 192 because the host is what varies here; it gives the
    // "/_data/0192.sdx" that ends each expected address.
    QCOMPARE(ListAddress(host, 192, got, error), !url.isEmpty());
    if (url.isEmpty()) {
        // A refusal has to explain itself and leave the address empty, so a caller has no
        // half-built one to use.
        QVERIFY(!error.isEmpty());
        QVERIFY(got.isEmpty());
    } else {
        QCOMPARE(got.toString(), url);
    }
}

// No widgets are involved, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TstInternetList)
#include "tst_internetlist.moc"
