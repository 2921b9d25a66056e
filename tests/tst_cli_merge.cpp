// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli merge: the update window's merge from a terminal, every row applied.

#include "CliRunner.h"
#include "ImportFixture.h"
#include "MergeFixture.h"
#include "database/ListFiles.h"
#include "database/QIRAText.h"
#include "import/MergeLogic.h"
#include "support/Config.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using clitest::readFile;
using clitest::runCli;

// Runs the merge command on small channel lists and checks its exit code, its messages and the
// file it writes. QtTest calls init before each test function and each data row, so each starts in
// a new directory holding just base.Txt and import.Txt. Slots ending in _data supply the rows for
// the slot of the same name. One test covers arguments and exit codes, one repeats the merge in
// memory through the core and compares the results, and the other two cover imports in other
// formats and an import that is refused.
class TstCliMerge : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    // Needs FDir to be set, which init does; calling it before then would dereference a null
    // pointer.
    QString path(const QString &name) const { return FDir->filePath(name); }

    // A settings file's bytes and time, or nothing when there is none.
    static QByteArray iniState(const QString &name)
    {
        const QFileInfo info(name);
        if (!info.exists())
            return QByteArray();
        // The time is part of the state so that a rewrite with identical bytes still shows up as a
        // change.
        return readFile(name) + info.lastModified().toString(Qt::ISODateWithMs).toLatin1();
    }

    // Builds a list from one-line channel descriptions and saves it as text in the test directory.
    // QVERIFY2 returns only from this helper, so after a failed save the caller goes on, with the
    // failure already recorded.
    void save(const QString &name, std::initializer_list<const char *> lines)
    {
        QStringList channels;
        for (const char *l : lines)
            channels << QString::fromUtf8(l);
        TQIRAData db;
        mergetest::build(db, channels);
        db.SignatureFound = true;
        TListFileError error;
        QVERIFY2(SaveListFile(path(name), TListFileKind::Text, db, true, error), qPrintable(error.Detail));
    }

private slots:
    void init()
    {
        // The new directory replaces the previous one, whose destructor removes its files, so no
        // output of an earlier row can satisfy a later check.
        FDir = std::make_unique<QTemporaryDir>();
        // The two lists differ in a fixed way that the expected lines below depend on: CNN gets
        // another video PID, Arte is identical, BBC changes its service ID from 7 to 8, and Rai_1
        // is only in the import. Changing a channel here means changing the rows of
        // sameAsTheCore_data too.
        save(QStringLiteral("base.Txt"), {"CNN 192E 12663V sid=3 fav lock", "Arte 192E 11836H sid=5",
                                          "BBC 130E 11954V sid=7"});
        save(QStringLiteral("import.Txt"), {"CNN 192E 12663V sid=3 v=200", "Arte 192E 11836H sid=5",
                                            "Rai_1 130E 11766V sid=9", "BBC 130E 11954V sid=8"});
    }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err"); // the start of the error line
        const QString b = QStringLiteral("base.Txt"), i = QStringLiteral("import.Txt"), o = QStringLiteral("out.Dat");
        // Code 2 stands for arguments that cannot be used and code 1 for a file that cannot be
        // opened. File names are relative here, so the expected messages can quote them without
        // the temporary path.
        QTest::newRow("no files") << QStringList() << 2 << QStringLiteral("qira-cli: usage: qira-cli merge");
        QTest::newRow("two files") << QStringList{b, i} << 2 << QStringLiteral("qira-cli: usage: qira-cli merge");
        QTest::newRow("four files") << QStringList{b, i, o, o} << 2 << QStringLiteral("qira-cli: usage");
        QTest::newRow("unknown option") << QStringList{b, i, o, QStringLiteral("--all")} << 2
                                        << QStringLiteral("qira-cli: merge: unknown option '--all'");
        QTest::newRow("rules without letters") << QStringList{b, i, o, QStringLiteral("--rules")} << 2
                                               << QStringLiteral("qira-cli: --rules needs LETTERS");
        QTest::newRow("rules too short") << QStringList{b, i, o, QStringLiteral("--rules"), QStringLiteral("SSN")}
                                         << 2 << QStringLiteral("qira-cli: --rules needs twelve letters");
        // A letter that is not accepted gives the same message as a wrong number of letters.
        QTest::newRow("rules with another letter")
            << QStringList{b, i, o, QStringLiteral("--rules"), QStringLiteral("SSSSSSSSSSSX")} << 2
            << QStringLiteral("qira-cli: --rules needs twelve letters");
        // The kind of OUT is judged by its name: Sdx is refused as an argument error, with code 2,
        // although both inputs are readable.
        QTest::newRow("output not writable kind") << QStringList{b, i, QStringLiteral("out.Sdx")} << 2
                                                  << QStringLiteral("qira-cli: out.Sdx: cannot write");
        QTest::newRow("missing base") << QStringList{QStringLiteral("none.Dat"), i, o} << 1
                                      << QStringLiteral("qira-cli: none.Dat: cannot open");
        QTest::newRow("ok") << QStringList{b, i, o} << 0 << QString();
    }

    void arguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, err);
        // A window run of the program may have left its settings next to it.
        const QString programIni = QStringLiteral(QIRA_BINARY_DIR "/bin/qira-utils.Ini");
        // The settings file beside the program may or may not exist, so its absence cannot be
        // demanded; its state before the run is kept and compared afterwards.
        const QByteArray iniBefore = iniState(programIni);
        QProcess p;
        // The relative names in the rows resolve against this directory, and a settings file
        // written to the working directory would land here too.
        p.setWorkingDirectory(FDir->path());
        p.start(clitest::cliPath(), QStringList{QStringLiteral("merge")} + args);
        // False if the program did not start or is still running after 30 seconds; the exit code
        // means nothing in either case.
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), code);
        const QString stderrText = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(stderrText.startsWith(err), qPrintable(stderrText));
        // Checks both directions: a successful run must create out.Dat, and a failed one must not
        // leave it behind.
        QCOMPARE(QFile::exists(path(QStringLiteral("out.Dat"))), code == 0);
        // The stored rules are read, never written: no settings file appears.
        QVERIFY(QDir(FDir->path()).entryList({QStringLiteral("*.Ini")}).isEmpty());
        QCOMPARE(iniState(programIni), iniBefore);
    }

    // OUT holds what the core makes of the same lists with every row applied.
    void sameAsTheCore_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QStringList>("lines");
        // The default rules as letters. Rows using def pass no --rules, so they also check that
        // the command's own default equals that of the core.
        const QString def = CompareDataToStr(TCompareData());
        // Without options changed channels are updated and new ones are left out. Arte is the same
        // in both lists and gets no line.
        QTest::newRow("as the window opens") << QStringList() << true << false << def
                                             << QStringList{QStringLiteral("update: CNN <- CNN"),
                                                            QStringLiteral("update: BBC <- BBC")};
        // Rai 1 stands before BBC in the import, yet its line is expected after the BBC update, so
        // the order of the lines is checked as well.
        QTest::newRow("add too") << QStringList{QStringLiteral("--add")} << true << true << def
                                 << QStringList{QStringLiteral("update: CNN <- CNN"),
                                                QStringLiteral("update: BBC <- BBC"), QStringLiteral("add: Rai 1")};
        QTest::newRow("only add") << QStringList{QStringLiteral("--add"), QStringLiteral("--no-update")} << false
                                  << true << def << QStringList{QStringLiteral("add: Rai 1")};
        // With N for all twelve fields no difference counts, so CNN and BBC give no update line
        // even though updating stays on; only the new channel remains. The option is given in
        // small letters and the core gets capitals, so both spellings must mean the same.
        QTest::newRow("no fields compared")
            << QStringList{QStringLiteral("--rules"), QStringLiteral("nnnnnnnnnnnn"), QStringLiteral("--add")}
            << true << true << QStringLiteral("NNNNNNNNNNNN") << QStringList{QStringLiteral("add: Rai 1")};
    }

    void sameAsTheCore()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, update);
        QFETCH(bool, add);
        QFETCH(QString, rules);
        QFETCH(QStringList, lines);
        const clitest::TCliRun r = runCli(QStringList{QStringLiteral("merge"), path(QStringLiteral("base.Txt")),
                                                      path(QStringLiteral("import.Txt")),
                                                      path(QStringLiteral("out.Txt"))}
                                          + options);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        // The output ends with a line break, which would otherwise yield an empty last entry.
        QCOMPARE(QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts), lines);

        TQIRAData base, import, out;
        TListFileError error;
        QVERIFY(LoadListFile(path(QStringLiteral("base.Txt")), TListFileKind::Text, base, error));
        QVERIFY(LoadListFile(path(QStringLiteral("import.Txt")), TListFileKind::Text, import, error));
        QVERIFY(LoadListFile(path(QStringLiteral("out.Txt")), TListFileKind::Text, out, error));
        // The same merge by hand: list the rows for these rules and switches, then apply them. The
        // inputs can be read after the command has run because it writes only to OUT.
        TMergeLista lista(base, import);
        QVERIFY(lista.BuildLista(StrToCompareData(rules), update, add));
        // UpdateData changes base in place, so from here on base is the expected result and no
        // longer what base.Txt holds.
        QVERIFY(UpdateData(base, lista.Rows).Ok());
        QCOMPARE(mergetest::dump(out), mergetest::dump(base));
        // Byte for byte what the core's list saves as (extended, favourites kept).
        QVERIFY(SaveListFile(path(QStringLiteral("core.Txt")), TListFileKind::Text, base, true, error));
        QCOMPARE(readFile(path(QStringLiteral("out.Txt"))), readFile(path(QStringLiteral("core.Txt"))));
        QVERIFY(out.IsEqual(base));
    }

    // A MAX import never writes the PIDs it lacks; an SDX import's code page
    // is asked for with --encoding, and what the read did to the names is
    // told on one warning line.
    void foreignImports()
    {
        TQIRAData max;
        mergetest::build(max, {QStringLiteral("CNN 192E 12663V sid=4")});
        QVERIFY(clitest::writeFile(path(QStringLiteral("import.Max")), JoinLines(fixture::MaxLines(max))));
        const QString base = path(QStringLiteral("base.Txt")), out = path(QStringLiteral("out.Txt"));
        clitest::TCliRun r = runCli({QStringLiteral("merge"), base, path(QStringLiteral("import.Max")), out});
        QCOMPARE(r.code, 0);
        TQIRAData merged;
        TListFileError error;
        QVERIFY(LoadListFile(out, TListFileKind::Text, merged, error));
        // CNN is the first channel of base.Txt, and an update leaves it in its place.
        const TChannelRec *cnn = merged.Channels.Get(0);
        // The service ID moves from 3 to 4 while the PIDs keep their values, so the update took
        // over only what the MAX line carries.
        QCOMPARE(cnn->ServiceID, quint16(4));
        QCOMPARE(cnn->VideoPid, quint16(100));
        QCOMPARE(cnn->AudioPid, quint16(101));

        fixture::TSdx izmir;
        // The two name parts join to 22 characters, "TRT ?zmir Haber Kanali", where ? is byte DD.
        // Cut to 16 they end after "Haber", with the space kept, as the expected lines show.
        izmir.Name1 = "TRT \xdd" "zmi";
        izmir.Name2 = "r Haber Kanali";
        QVERIFY(clitest::writeFile(path(QStringLiteral("import.Sdx")), izmir.line() + "\r\n"));
        const QStringList merge{QStringLiteral("merge"), base, path(QStringLiteral("import.Sdx")), out,
                                QStringLiteral("--add")};
        r = runCli(merge + QStringList{QStringLiteral("--encoding"), QStringLiteral("Windows-1254")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QByteArray("qira-cli: warning: ") + path(QStringLiteral("import.Sdx")).toUtf8()
                            + ": 1 name(s) cut to the receiver's 16 characters, 1 character(s) without a "
                              "Windows-1252 letter replaced\n");
        QVERIFY2(r.out.contains("add: TRT Izmir Haber \n"), r.out.constData());
        // Without --encoding the same byte is read as Windows-1252, where DD is a Y with an acute
        // accent, C3 9D in UTF-8.
        r = runCli(merge);
        QVERIFY2(r.out.contains("add: TRT \xc3\x9dzmir Haber \n"), r.out.constData());
        r = runCli(merge + QStringList{QStringLiteral("--encoding"), QStringLiteral("latin-2")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.startsWith("qira-cli: --encoding needs one of windows-1252,"), r.err.constData());
    }

    // An import with problems is not merged, and OUT stays as it was.
    void importWithProblems()
    {
        TQIRAData broken;
        mergetest::build(broken, {QStringLiteral("CNN 192E 12663V sid=3 notp")});
        broken.SignatureFound = true;
        TListFileError error;
        QVERIFY(SaveListFile(path(QStringLiteral("broken.Txt")), TListFileKind::Text, broken, true, error));
        // OUT exists beforehand, so the last check catches a command that empties or overwrites it
        // before it looks at the import.
        QVERIFY(clitest::writeFile(path(QStringLiteral("out.Txt")), "old"));
        const clitest::TCliRun r = runCli({QStringLiteral("merge"), path(QStringLiteral("base.Txt")),
                                           path(QStringLiteral("broken.Txt")), path(QStringLiteral("out.Txt"))});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("the import has problems"), r.err.constData());
        QVERIFY(!r.out.isEmpty());
        QCOMPARE(readFile(path(QStringLiteral("out.Txt"))), QByteArray("old"));
    }
};

// No GUI application object is needed, as the test only runs a command and handles files. The moc
// include must follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstCliMerge)
#include "tst_cli_merge.moc"
