// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli convert between every list kind, as the user runs it.

#include "CliRunner.h"
#include "TextFixture.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/formats/ImageFormat.h"
#include "database/formats/MaxFormat.h"
#include "database/formats/SdxFormat.h"
#include "database/formats/TextFormat.h"
#include "support/Utils.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using clitest::readFile;
using clitest::runCli;
using clitest::writeFile;

namespace {

// Builds thirty 128-column records, each ended by CR LF. Columns 33, 42 and 51 cycle with periods
// 7, 2 and 3, a combination that first repeats after 42 records, so no two of the thirty agree in
// all three.
QByteArray sdxFile()
{
    QByteArray out;
    for (int i = 0; i < 30; ++i) {
        // Each replace below puts in exactly as many characters as it takes out; a text of another
        // length would shift every later column.
        QByteArray l(128, ' ');
        l.replace(0, 10, "SATCODX103");
        l.replace(10, 8, "Astra 1X");
        l.replace(33, 5, QByteArray::number(11000 + i % 7));
        l[42] = i % 2 ? '1' : '0';
        l.replace(43, 8, "Canal   ");
        l.replace(51, 4, i % 3 ? "0192" : "3550");
        l.replace(69, 5, "27500");
        // Unique per record and padded on the left: i = 0 gives "  100", i = 29 gives "  129".
        l.replace(87, 5, QByteArray::number(100 + i).rightJustified(5, ' '));
        l.replace(111, 3, "___");
        out += l + "\r\n";
    }
    return out;
}

// The second line needs both of its entries, as convert() demands more than one channel in the
// result.
const QByteArray MaxText = "{ {1,,,,,,,xx12663xx,xx22000x,,0x200}, {2,,,,,,,xx11778xx,xx27500x,,0x0} }\r\n"
                           "{ {1,0,\"Das Erste\",0,0x10,0,0}, {1,2,\"Radio\",0x1,28,1,1} }\r\n";

} // namespace

class TestCliText : public QObject {
    Q_OBJECT

private slots:
    void init();
    void convert_data();
    void convert();
    void refused_data();
    void refused();

private:
    // Replaced by init() before each data row; the _data functions run before that, so they hold
    // bare file names and leave path() to the tests.
    std::unique_ptr<QTemporaryDir> FDir;
    QString path(const QString &name) const { return FDir->filePath(name); }
};

// Qt Test calls this before every data row. Assigning the new directory deletes the previous one
// with its files, which the file count in refused() relies on.
void TestCliText::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

// One database is encoded both as image and as extended text, so the Dat and Txt rows start from
// the same lists. The extensions vary in case on purpose: a row passes only if case is ignored.
void TestCliText::convert_data()
{
    QTest::addColumn<QString>("inName");
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QString>("outName");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("lost"); // the favourite lists the output does not keep

    TQIRAData db;
    fixture::FillTextList(db, true);
    QByteArray image;
    QVERIFY(!ImageFormat::Write(db, image).Failed());
    QList<QByteArray> lines;
    // Written extended, so that the plain "Txt to Txt" row has lists 2 to 7 to lose.
    TextFormat::Write(db, true, lines);
    const QByteArray text = JoinLines(lines);

    const QString none;
    const QString twoToSeven = QStringLiteral("2, 3, 4, 5, 6, 7");
    QTest::newRow("Dat to Txt") << "a.Dat" << image << "b.Txt" << false << twoToSeven;
    QTest::newRow("Dat to TXT extended") << "a.dat" << image << "b.TXT" << true << none;
    QTest::newRow("Txt to Dat") << "a.txt" << text << "b.DAT" << false << none;
    QTest::newRow("Txt to Txt") << "a.Txt" << text << "b.txt" << false << twoToSeven;
    QTest::newRow("Txt to Txt extended") << "a.Txt" << text << "b.Txt" << true << none;
    QTest::newRow("Max to Dat") << "a.Max" << MaxText << "b.Dat" << false << none;
    QTest::newRow("MAX to Txt") << "a.MAX" << MaxText << "b.Txt" << false << none;
    QTest::newRow("Sdx to Dat") << "a.Sdx" << sdxFile() << "b.Dat" << false << none;
    QTest::newRow("sdx to Txt extended") << "a.sdx" << sdxFile() << "b.Txt" << true << none;
}

// Converts through the command line, then reads input and output back with the format classes and
// compares the output byte for byte with what those classes write from the input.
void TestCliText::convert()
{
    QFETCH(QString, inName);
    QFETCH(QByteArray, in);
    QFETCH(QString, outName);
    QFETCH(bool, extended);
    QFETCH(QString, lost);
    QVERIFY(writeFile(path(inName), in));
    QStringList args{QStringLiteral("convert"), path(inName), path(outName)};
    // Goes between the command and the paths here, while refused() puts it last, so both positions
    // are exercised.
    if (extended)
        args.insert(1, QStringLiteral("--extended"));
    const clitest::TCliRun r = runCli(args);
    QCOMPARE(r.code, 0);
    // Saved all the same, with a word about what the file cannot hold.
    if (lost.isEmpty())
        QVERIFY2(r.err.isEmpty(), r.err.constData());
    else
        QCOMPARE(QString::fromUtf8(r.err),
                 QStringLiteral("qira-cli: warning: %1: favourite lists %2 not kept: a plain text file keeps list 1 "
                                "only (--extended keeps 1 to 7)\n")
                     .arg(path(outName), lost));

    // What the program's own readers make of both files.
    const auto load = [](const QString &name, const QByteArray &bytes, TQIRAData &db) {
        const QList<QByteArray> lines = SplitLines(bytes);
        if (HasExt(name, QStringLiteral(".Dat")))
            return !ImageFormat::Read(QByteArrayView(bytes), db).Failed();
        if (HasExt(name, QStringLiteral(".Txt")))
            return !TextFormat::Read(lines, db).Failed();
        if (HasExt(name, QStringLiteral(".Max")))
            return !MaxFormat::Read(lines, db).Failed();
        // Sdx is the fall-through, taken for any name the three tests above do not match.
        return !SdxFormat::Read(lines, db).Failed();
    };
    TQIRAData source, result;
    QVERIFY(load(inName, in, source));
    const QByteArray out = readFile(path(outName));
    QVERIFY(load(outName, out, result));
    // Without this, two lists that both came out empty would pass the count comparisons below.
    QVERIFY(result.Channels.Count() > 1);
    QCOMPARE(result.Channels.Count(), source.Channels.Count());
    QCOMPARE(result.Satelites.Count(), source.Satelites.Count());
    if (HasExt(outName, QStringLiteral(".Txt"))) {
        QList<QByteArray> expected;
        // Uses the row's own flag, so a plain output is expected to lack the same favourite lists
        // that the warning named.
        TextFormat::Write(source, extended, expected);
        QCOMPARE(out, JoinLines(expected));
    } else {
        QByteArray expected;
        QVERIFY(!ImageFormat::Write(source, expected).Failed());
        QCOMPARE(out, expected);
    }
}

// Exit code 1 is expected where the input's content is refused, 2 where the file kinds or the
// option are wrong whatever the content.
void TestCliText::refused_data()
{
    QTest::addColumn<QString>("inName");
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QString>("outName");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("exitCode");
    QByteArray fullSdx;
    for (int i = 0; i < 128; ++i) {
        QByteArray l(128, ' ');
        l.replace(0, 7, "SATCODX");
        // Gives every record its own value, 0000 to 0127 (i = 5 gives "0005"), in the columns
        // where sdxFile() has just two different ones.
        l.replace(51, 4, QByteArray::number(i).rightJustified(4, '0'));
        fullSdx += l + '\n';
    }
    QTest::newRow("text without signature") << "a.Txt" << QByteArray("L 1\r\n") << "b.Dat" << false << 1;
    QTest::newRow("text bad polarity") << "a.Txt" << QByteArray("REZA5000\ns \"S\" 1 1 u 1 e n 0\nt 1 1 x 0 14 0 auto\n")
                                     << "b.Txt" << false << 1;
    QTest::newRow("empty text") << "a.Txt" << QByteArray() << "b.Txt" << false << 1;
    // One line of 1 << 20 = 1048576 repeated tokens, about 2 MB.
    QTest::newRow("text line of a million tokens") << "a.Txt" << "REZA5000\r\nv" + QByteArray(" a").repeated(1 << 20)
                                                   << "b.Dat" << false << 1;
    QTest::newRow("unknown input kind") << "a.Lst" << QByteArray("REZA5000") << "b.Txt" << false << 2;
    QTest::newRow("sdx beyond the tables") << "a.Sdx" << fullSdx << "b.Txt" << false << 1;
    // The same input converts to Dat without the option, so the option alone causes this refusal.
    QTest::newRow("extended to Dat") << "a.Sdx" << sdxFile() << "b.Dat" << true << 2;
    QTest::newRow("Max is no output") << "a.Txt" << QByteArray("REZA5000") << "b.Max" << false << 2;
    QTest::newRow("Sdx is no output") << "a.Txt" << QByteArray("REZA5000") << "b.SDX" << false << 2;
    // No record at all: no list, not an empty one.
    QTest::newRow("sdx of garbage") << "g.Sdx" << QByteArray("garbage\r\n") << "g.Dat" << false << 1;
    QTest::newRow("max of garbage") << "g.Max" << QByteArray("garbage\r\n") << "g.Txt" << false << 1;
}

// A refused conversion must report an error and leave the directory as it was.
void TestCliText::refused()
{
    QFETCH(QString, inName);
    QFETCH(QByteArray, in);
    QFETCH(QString, outName);
    QFETCH(bool, extended);
    QFETCH(int, exitCode);
    QVERIFY(writeFile(path(inName), in));
    // The output exists beforehand, so opening it for writing too early would show as lost
    // content.
    QVERIFY(writeFile(path(outName), "keep me"));
    QStringList args{QStringLiteral("convert"), path(inName), path(outName)};
    if (extended)
        args.append(QStringLiteral("--extended"));
    const clitest::TCliRun r = runCli(args);
    QCOMPARE(r.code, exitCode);
    QVERIFY(r.err.startsWith("qira-cli: "));
    QCOMPARE(readFile(path(outName)), QByteArray("keep me"));
    // Just the input and the old output: a temporary file left behind would make three.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files).size(), 2);
}

// Runs with a QCoreApplication, so no display is needed. The .moc include has to follow because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCliText)
#include "tst_clitext.moc"
