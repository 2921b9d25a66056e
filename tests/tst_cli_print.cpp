// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli print: each output from a list and from a saved report, the
// chooser's options, and failures that leave no file.
#include "CliRunner.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace clitest;

namespace {
// QIRA_TEST_DATA must be defined by the build as a string literal, since it is joined to the file
// name at compile time.
const QString List = QStringLiteral(QIRA_TEST_DATA "/dbtext_extended.txt");
}

// Runs the print command and checks the exit code and the bytes of the file it writes. Two tests
// take their rows from the slots ending in _data: one expects a file with a known start and a
// known piece of content, the other an error and no file. A third saves a report, prints from it
// and compares that with printing the list directly. All of them share one temporary directory, so
// the tests that reuse a file name remove the old file first.
class TstCliPrint : public QObject {
    Q_OBJECT

private slots:
    void outputs_data();
    void outputs();
    void savedReportPrintsAgain();
    void failures_data();
    void failures();

private:
    // Lives as long as the test object, so files stay from row to row and are deleted at the end.
    QTemporaryDir FDir;
};

// In each row the first argument selects the output and the others are its options; outputs() puts
// the file name between them.
void TstCliPrint::outputs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("starts");
    QTest::addColumn<QByteArray>("contains");
    // EF BB BF is the UTF-8 byte order mark, so the CSV must begin with it, and its lines end in
    // CR LF.
    QTest::newRow("csv") << QStringList{QString::fromUtf8("--csv")} << QByteArray("\xEF\xBB\xBFN\xC3\xBAm,Nombre canal,Sat")
                         << QByteArray("1,Das Erste,Astra 1,10744V,28106,101,102,101,104,No\r\n");
    // Columns appear in the order given: 0 is the channel name, num the running number and 1 the
    // satellite, hence "Radio 1,2,Telecom 2C".
    QTest::newRow("columns") << QStringList{QString::fromUtf8("--csv"), QString::fromUtf8("--columns"), QString::fromUtf8("0,num,1")} << QByteArray("\xEF\xBB\xBFNombre canal,N\xC3\xBAm,Sat\xC3\xA9lite\r\n")
                             << QByteArray("Radio 1,2,Telecom 2C\r\n");
    // The text output starts directly with the title, without the byte order mark of the CSV.
    QTest::newRow("satellites") << QStringList{QString::fromUtf8("--txt"), QString::fromUtf8("--table"), QString::fromUtf8("satellites"), QString::fromUtf8("--title"), QString::fromUtf8("Mis sat\xC3\xA9lites")}
                                << QByteArray("Mis sat\xC3\xA9lites\r\n") << QByteArray("Astra 1");
    QTest::newRow("html") << QStringList{QString::fromUtf8("--html")} << QByteArray("<!DOCTYPE html>") << QByteArray("<td>Das Erste</td>");
    QTest::newRow("pdf") << QStringList{QString::fromUtf8("--pdf"), QString::fromUtf8("--size"), QString::fromUtf8("7"), QString::fromUtf8("--blocks"), QString::fromUtf8("3"), QString::fromUtf8("--no-fit-end")} << QByteArray("%PDF-")
                         << QByteArray("%%EOF");
    // A CSV runs without fonts; a title that reads as --csv is no CSV.
    QTest::newRow("pdf titled --csv") << QStringList{QString::fromUtf8("--pdf"), QString::fromUtf8("--title"), QString::fromUtf8("--csv")}
                                      << QByteArray("%PDF-") << QByteArray("%%EOF");
    QTest::newRow("qrp") << QStringList{QString::fromUtf8("--qrp"), QString::fromUtf8("--no-fit-contents")} << QByteArray("{")
                         << QByteArray("\"fitContents\": false");
}

void TstCliPrint::outputs()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, starts);
    QFETCH(QByteArray, contains);
    const QString out = FDir.filePath(QStringLiteral("out.x"));
    // All rows write out.x; a file from the previous row could otherwise hide a run that wrote
    // nothing.
    QFile::remove(out);
    QStringList all{QStringLiteral("print"), List};
    // For the columns row this gives: print, the list, --csv, the file, --columns, 0,num,1. The
    // ending .x shows that the option, not the file name, decides the format.
    all << args.at(0) << out << args.mid(1);
    const TCliRun r = runCli(all);
    QVERIFY2(r.code == 0, r.err.constData());
    const QByteArray bytes = readFile(out);
    QVERIFY2(bytes.startsWith(starts), bytes.left(80).constData());
    QVERIFY2(bytes.contains(contains), bytes.left(300).constData());
}

void TstCliPrint::savedReportPrintsAgain()
{
    const QString qrp = FDir.filePath(QStringLiteral("r.QRP"));
    // The report is saved with two blocks but the direct CSV is printed without that option, so
    // the comparison also requires that blocks leave the CSV unchanged.
    QCOMPARE(runCli({QStringLiteral("print"), List, QStringLiteral("--qrp"), qrp, QStringLiteral("--blocks"),
                     QStringLiteral("2")}).code, 0);
    const QString direct = FDir.filePath(QStringLiteral("direct.csv"));
    const QString again = FDir.filePath(QStringLiteral("again.csv"));
    QCOMPARE(runCli({QStringLiteral("print"), List, QStringLiteral("--csv"), direct}).code, 0);
    QCOMPARE(runCli({QStringLiteral("print"), qrp, QStringLiteral("--csv"), again}).code, 0);
    QCOMPARE(readFile(again), readFile(direct));
    // A saved report takes no layout options.
    QCOMPARE(runCli({QStringLiteral("print"), qrp, QStringLiteral("--csv"), again, QStringLiteral("--size"),
                     QStringLiteral("9")}).code, 2);
}

// Here the rows hold the whole command line, with OUT marking the place of the output file. Code 2
// is for arguments that are refused, code 1 for files that cannot be read or written.
void TstCliPrint::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    const QString bad = QStringLiteral(QIRA_TEST_DATA "/missing.txt");
    QTest::newRow("no output") << QStringList{QString::fromUtf8("print"), List} << 2;
    QTest::newRow("two outputs") << QStringList{QString::fromUtf8("print"), List, QString::fromUtf8("--csv"), QString::fromUtf8("OUT"), QString::fromUtf8("--pdf"), QString::fromUtf8("OUT")} << 2;
    // Size 7 is accepted in the pdf row of outputs_data, while 8 is refused.
    QTest::newRow("size 8") << QStringList{QString::fromUtf8("print"), List, QString::fromUtf8("--csv"), QString::fromUtf8("OUT"), QString::fromUtf8("--size"), QString::fromUtf8("8")} << 2;
    QTest::newRow("blocks 6") << QStringList{QString::fromUtf8("print"), List, QString::fromUtf8("--csv"), QString::fromUtf8("OUT"), QString::fromUtf8("--blocks"), QString::fromUtf8("6")} << 2;
    // One bad entry is enough: num is a valid column, 9 is not.
    QTest::newRow("column 9") << QStringList{QString::fromUtf8("print"), List, QString::fromUtf8("--csv"), QString::fromUtf8("OUT"), QString::fromUtf8("--columns"), QString::fromUtf8("num,9")} << 2;
    QTest::newRow("column twice") << QStringList{QString::fromUtf8("print"), List, QString::fromUtf8("--csv"), QString::fromUtf8("OUT"), QString::fromUtf8("--columns"), QString::fromUtf8("1,1")} << 2;
    QTest::newRow("table") << QStringList{QString::fromUtf8("print"), List, QString::fromUtf8("--csv"), QString::fromUtf8("OUT"), QString::fromUtf8("--table"), QString::fromUtf8("tools")} << 2;
    QTest::newRow("long title") << QStringList{QString::fromUtf8("print"), List, QString::fromUtf8("--csv"), QString::fromUtf8("OUT"), QString::fromUtf8("--title"), QString(51, u'x')} << 2;
    QTest::newRow("missing list") << QStringList{QString::fromUtf8("print"), bad, QString::fromUtf8("--csv"), QString::fromUtf8("OUT")} << 1;
    // No list.xyz is created by this test, yet the code is 2 and not the 1 of a missing list, so
    // the unknown ending has to be reported first.
    QTest::newRow("unknown kind") << QStringList{QString::fromUtf8("print"), QStringLiteral("list.xyz"), QString::fromUtf8("--csv"), QString::fromUtf8("OUT")} << 2;
    QTest::newRow("not a report") << QStringList{QString::fromUtf8("print"), QStringLiteral(QIRA_TEST_DATA "/notareport.QRP"), QString::fromUtf8("--csv"), QString::fromUtf8("OUT")} << 1;
    QTest::newRow("unwritable") << QStringList{QString::fromUtf8("print"), List, QString::fromUtf8("--csv"), QString::fromUtf8("/no/such/folder/x.csv")} << 1;
}

void TstCliPrint::failures()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    const QString out = FDir.filePath(QStringLiteral("fail.csv"));
    QFile::remove(out);
    {
        QFile notReport(QStringLiteral(QIRA_TEST_DATA "/notareport.QRP"));
        // A missing report would also end with code 1, so without this check the "not a report"
        // row could pass without its content being read.
        QVERIFY(notReport.exists());
    }
    // Replaces the text anywhere inside an argument, so a row must not use OUT in capitals for
    // anything else.
    args.replaceInStrings(QStringLiteral("OUT"), out);
    const TCliRun r = runCli(args);
    QCOMPARE(r.code, code);
    QVERIFY(!r.err.isEmpty());
    // A failed run must not leave even an empty or partly written file.
    QVERIFY(!QFile::exists(out));
}

QTEST_GUILESS_MAIN(TstCliPrint)
#include "tst_cli_print.moc"
