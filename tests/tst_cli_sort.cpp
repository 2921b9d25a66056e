// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli sort and set: the same lists as the view's core functions give,
// the exit codes, and OUT untouched whenever the command refuses.

#include "CliRunner.h"
#include "DbFixture.h"
#include "database/ListFiles.h"
#include "database/formats/ImageFormat.h"
#include "import/OrderLike.h"
#include "logic/BulkLogic.h"
#include "logic/SortLogic.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using clitest::readFile;
using clitest::runCli;

// Runs the command line tool's sort and set commands on a full image in a temporary folder and
// compares the OUT file, byte for byte, with an image made in process. The setup writes in.Dat, a
// shuffled text reference and an out.Dat holding "old"; the tests then start the tool, check its
// exit code and message, and read OUT back. The expected bytes come from loading the same in.Dat,
// applying the core function with matching options and writing the result as an image. The refusal
// tests rely on the "old" content, so a command that wrote before it checked its arguments would
// be noticed.
class TstCliSort : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    // FDir must be set before this is called; it is filled by init(), which Qt Test runs before
    // each test function and each data row.
    QString path(const QString &name) const { return FDir->filePath(name); }

    // The image the core function makes from in.Dat.
    QByteArray expected(const std::function<void(TQIRAData &)> &change) const
    {
        // Starts from the file rather than from the fixture in memory, so that both sides of a
        // comparison have gone through the same loading.
        TQIRAData db;
        TListFileError error;
        // QVERIFY returns without a value and cannot be used in a function that returns one. The
        // marker text is no image, so a failed load shows up as a mismatch in the caller's
        // QCOMPARE.
        if (!LoadListFile(path(QStringLiteral("in.Dat")), TListFileKind::Image, db, error))
            return QByteArray("<unreadable>");
        // Nothing else is changed between loading and writing, so a difference from OUT comes from
        // the sorting or setting, or from the way the tool read its options.
        change(db);
        QByteArray image;
        ImageFormat::Write(db, image);
        return image;
    }

private slots:
    void init()
    {
        // Assigning a new folder deletes the one of the test before it, so no OUT is carried over
        // from one row to the next.
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(clitest::writeFile(path(QStringLiteral("in.Dat")), fixture::FullImage()));
        // The reference: the same channels in another order, as a text file.
        TQIRAData ref;
        fixture::FillFullList(ref);
        // A fixed seed gives the same shuffle on every run, so a failure can be repeated.
        QRandomGenerator rng(7);
        fixture::ShuffleAll(ref, rng);
        TListFileError error;
        QVERIFY(SaveListFile(path(QStringLiteral("ref.Txt")), TListFileKind::Text, ref, true, error));
        // OUT exists beforehand: the successful commands must replace it, the refused ones must
        // leave these three bytes alone.
        QVERIFY(clitest::writeFile(path(QStringLiteral("out.Dat")), "old"));
    }

    void sortBy()
    {
        // Covers three keys at once, a leading minus and an option that is not a key. The minus
        // has to survive as part of the value and must not be read as an option of its own.
        const clitest::TCliRun r = runCli({QStringLiteral("sort"), path(QStringLiteral("in.Dat")),
                                           path(QStringLiteral("out.Dat")), QStringLiteral("--by"),
                                           QStringLiteral("satellite,-name,sid"), QStringLiteral("--radio-last")});
        QCOMPARE(r.code, 0);
        // The check stops after the keys, because the rest of the message is not pinned down here.
        QVERIFY2(r.out.startsWith("sorted 2500 channels by satellite,-name,sid: "), r.out.constData());
        QCOMPARE(readFile(path(QStringLiteral("out.Dat"))), expected([](TQIRAData &db) {
                     TSortOptions options;
                     QString bad;
                     // The same key text goes through the parser, so this checks that the tool
                     // passes keys and order on unchanged, not what the parser makes of them.
                     ParseSortKeys(TTableKind::Channels, QStringLiteral("satellite,-name,sid"), options.Keys, bad);
                     options.RadioLast = true;
                     SortTable(db, TTableKind::Channels, options);
                 }));
        // Another table.
        const clitest::TCliRun t = runCli({QStringLiteral("sort"), path(QStringLiteral("in.Dat")),
                                           path(QStringLiteral("out2.Dat")), QStringLiteral("--by"),
                                           QStringLiteral("-angle"), QStringLiteral("--table"),
                                           QStringLiteral("satellites")});
        QCOMPARE(t.code, 0);
        QVERIFY2(t.out.startsWith("sorted 127 satellites by -angle: "), t.out.constData());
        QCOMPARE(readFile(path(QStringLiteral("out2.Dat"))), expected([](TQIRAData &db) {
                     // This key is written out by hand instead of parsed, which ties the column
                     // name angle to column 1 and the minus to the flag true. Moving the columns
                     // of the satellites table breaks this line.
                     SortTable(db, TTableKind::Satelites, TSortOptions{{TSortKey{1, true}}});
                 }));
    }

    void sortLike()
    {
        const clitest::TCliRun r = runCli({QStringLiteral("sort"), path(QStringLiteral("in.Dat")),
                                           path(QStringLiteral("out.Dat")), QStringLiteral("--like"),
                                           path(QStringLiteral("ref.Txt")), QStringLiteral("--satellites")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(": 2500 of 2500 channels matched, 0 unmatched; 127 of 127 satellites matched"),
                 r.out.constData());
        // The reference is loaded from ref.Txt again, not kept from init(), because the tool sees
        // it only after it has been through the text format.
        TQIRAData ref;
        TListFileError error;
        QVERIFY(LoadListFile(path(QStringLiteral("ref.Txt")), TListFileKind::Text, ref, error));
        // Every channel of the reference is one of the list's, so any rules match it.
        QCOMPARE(readFile(path(QStringLiteral("out.Dat"))), expected([&](TQIRAData &db) {
                     TOrderLikeOptions options;
                     // Stands for --satellites on the command line; both sides need it, or the
                     // satellites would keep their old order in one of the two images.
                     options.Satelites = true;
                     OrderLike(db, ref, TCompareData(), options);
                 }));
    }

    void set()
    {
        // Ranges include both ends: 10-40 is 31 channels, and 55 makes it 32.
        const clitest::TCliRun r = runCli({QStringLiteral("set"), path(QStringLiteral("in.Dat")),
                                           path(QStringLiteral("out.Dat")), QStringLiteral("--lock"),
                                           QStringLiteral("--channels"), QStringLiteral("10-40,55")});
        // The locked ones are counted from zero here: rows 11, 22 and 33 are the channels 12, 23
        // and 34 of the command line, and channel 55 is row 54, which is not locked yet. So 32 - 3
        // = 29 are changed.
        QCOMPARE(r.code, 0);
        // 11, 22, 33 were locked already (every eleventh from the first).
        QCOMPARE(r.out, QByteArray("locked 29 of 32 channels\n"));
        QCOMPARE(readFile(path(QStringLiteral("out.Dat"))), expected([](TQIRAData &db) {
                     std::vector<int> rows;
                     QString bad;
                     ParseChannelRanges(QStringLiteral("10-40,55"), db.Channels.Count(), rows, bad);
                     ApplyBulkChange(db, rows, TBulkChange::Lock);
                 }));
        // Without --channels the change covers the whole list, hence the 2500 in the message. It
        // starts from in.Dat again, so the locks set above play no part.
        const clitest::TCliRun f = runCli({QStringLiteral("set"), path(QStringLiteral("in.Dat")),
                                           path(QStringLiteral("out.Dat")), QStringLiteral("--unfav"),
                                           QStringLiteral("3")});
        QCOMPARE(f.code, 0);
        QVERIFY2(f.out.startsWith("removed from favourite list 3: "), f.out.constData());
        QVERIFY(f.out.endsWith(" of 2500 channels\n"));
    }

    void refused_data()
    {
        // The first entry is the command; refused() puts IN and OUT between it and the rest.
        QTest::addColumn<QStringList>("args"); // after IN OUT
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err");
        const QString by = QStringLiteral("--by");
        QTest::newRow("sort without a way") << QStringList{QStringLiteral("sort")} << 2
                                            << QStringLiteral("qira-cli: usage: qira-cli sort");
        QTest::newRow("by and like") << QStringList{QStringLiteral("sort"), by, QStringLiteral("name"),
                                                    QStringLiteral("--like"), QStringLiteral("ref.Txt")}
                                     << 2 << QStringLiteral("qira-cli: usage: qira-cli sort");
        QTest::newRow("like option with by") << QStringList{QStringLiteral("sort"), by, QStringLiteral("name"),
                                                            QStringLiteral("--satellites")}
                                             << 2 << QStringLiteral("qira-cli: usage: qira-cli sort");
        QTest::newRow("unknown key") << QStringList{QStringLiteral("sort"), by, QStringLiteral("name,colour")} << 2
                                     << QStringLiteral("qira-cli: --by: 'colour' is no column of the channels");
        // Three keys are the limit, so the message has to name the fourth, although apid is a
        // column like the others.
        QTest::newRow("four keys") << QStringList{QStringLiteral("sort"), by, QStringLiteral("name,sid,vpid,apid")}
                                   << 2 << QStringLiteral("qira-cli: --by: 'apid'");
        QTest::newRow("key of another table")
            << QStringList{QStringLiteral("sort"), by, QStringLiteral("sid"), QStringLiteral("--table"),
                           QStringLiteral("satellites")}
            << 2 << QStringLiteral("qira-cli: --by: 'sid' is no column of the satellites");
        QTest::newRow("unknown table") << QStringList{QStringLiteral("sort"), by, QStringLiteral("name"),
                                                      QStringLiteral("--table"), QStringLiteral("tables")}
                                       << 2 << QStringLiteral("qira-cli: --table: no table 'tables'");
        // Exit code 1 and not 2: the arguments are well formed, and it is the file that fails.
        QTest::newRow("missing reference") << QStringList{QStringLiteral("sort"), QStringLiteral("--like"),
                                                          QStringLiteral("gone.Dat")}
                                           << 1 << QStringLiteral("qira-cli: ");
        QTest::newRow("set without a change") << QStringList{QStringLiteral("set")} << 2
                                              << QStringLiteral("qira-cli: usage: qira-cli set");
        QTest::newRow("two changes") << QStringList{QStringLiteral("set"), QStringLiteral("--lock"),
                                                    QStringLiteral("--unlock")}
                                     << 2 << QStringLiteral("qira-cli: one change at a time");
        QTest::newRow("favourite list 9") << QStringList{QStringLiteral("set"), QStringLiteral("--fav"),
                                                         QStringLiteral("9")}
                                          << 2 << QStringLiteral("qira-cli: --fav needs a favourite list 1 to 8");
        QTest::newRow("malformed channels") << QStringList{QStringLiteral("set"), QStringLiteral("--lock"),
                                                           QStringLiteral("--channels"), QStringLiteral("3-x")}
                                            << 2 << QStringLiteral("qira-cli: --channels: '3-x'");
        // The range begins inside the list and ends one past it; it is refused as a whole, not cut
        // down to 2400-2500.
        QTest::newRow("channels past the list")
            << QStringList{QStringLiteral("set"), QStringLiteral("--lock"), QStringLiteral("--channels"),
                           QStringLiteral("2400-2501")}
            << 2 << QStringLiteral("qira-cli: --channels: '2400-2501' is past the 2500 channels");
    }

    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, err);
        QStringList all{args.first(), path(QStringLiteral("in.Dat")), path(QStringLiteral("out.Dat"))};
        // Rows are built without knowing the temporary folder, so names of files are recognised by
        // their ending and completed here. A row with a file of another ending would need it added
        // to this test.
        for (const QString &a : args.mid(1))
            all << (a.endsWith(QStringLiteral(".Txt")) || a.endsWith(QStringLiteral(".Dat")) ? path(a) : a);
        const clitest::TCliRun r = runCli(all);
        QCOMPARE(r.code, code);
        // Compares the beginning only, so a row may give just the part of the message that matters
        // to it.
        QVERIFY2(QString::fromUtf8(r.err).startsWith(err), r.err.constData());
        QVERIFY(r.out.isEmpty());
        QCOMPARE(readFile(path(QStringLiteral("out.Dat"))), QByteArray("old"));
    }

    // IN unreadable or an OUT of a kind that is not written: nothing is.
    void files()
    {
        QCOMPARE(runCli({QStringLiteral("set"), path(QStringLiteral("gone.Dat")), path(QStringLiteral("out.Dat")),
                         QStringLiteral("--lock")})
                     .code,
                 1);
        // The name of OUT alone decides this: IN is good and the key is valid, yet the code is 2,
        // as for a wrong argument. The missing IN above gives 1.
        QCOMPARE(runCli({QStringLiteral("sort"), path(QStringLiteral("in.Dat")), path(QStringLiteral("out.Sdx")),
                         QStringLiteral("--by"), QStringLiteral("name")})
                     .code,
                 2);
        QVERIFY(!QFile::exists(path(QStringLiteral("out.Sdx"))));
        QCOMPARE(readFile(path(QStringLiteral("out.Dat"))), QByteArray("old"));
    }
};

QTEST_GUILESS_MAIN(TstCliSort)
#include "tst_cli_sort.moc"
