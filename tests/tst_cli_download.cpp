// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli download against a local HTTP server: each kind of OUT, the host
// from the command line or the stored settings, and failures that leave no file.
#include "CliRunner.h"
#include "HttpFixture.h"
#include "SdxFixture.h"

#include "database/ListFiles.h"
#include "database/QIRAData.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using clitest::readFile;
using httptest::TServe;

// Runs qira-cli download as a child process and judges it by exit code, output, the files left in
// a temporary folder and the requests a local server recorded. init() gives each test a new folder
// and a new server that answers one list at /_data/0192.sdx, and cleanup() checks the private
// temporary folder before it stops that server. run() points the child's settings and temporary
// files into the same folder, so the user's own settings stay out of the result. Tests that need
// another address on the server, or a settings file, add it before their first run.
class TstCliDownload : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    // Made anew for each test, so requests() starts empty and can be compared as a whole list.
    std::unique_ptr<httptest::THttpServer> FServer;
    const QByteArray FList = sdxtest::sdxList(9);

    QString path(const QString &name) const { return FDir->filePath(name); }
    // qira-cli with a settings folder of its own (and a private temporary folder).
    clitest::TCliRun run(const QStringList &args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
        // A proxy set in the caller's environment could take the request away from the local
        // server.
        env.remove(QStringLiteral("http_proxy"));
        return clitest::runProgram(clitest::cliPath(), QStringList{QStringLiteral("download")} + args, env);
    }
    QStringList files() const
    {
        // Folders are left out, so config and tmp, with the settings file inside, do not count as
        // files a download left.
        return QDir(FDir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        // Must exist before the child starts, as TMPDIR names it and cleanup() looks into it.
        QDir(FDir->path()).mkpath(QStringLiteral("tmp"));
        FServer = std::make_unique<httptest::THttpServer>();
        TServe s;
        s.Body = FList;
        FServer->serve("/_data/0192.sdx", s);
    }
    void cleanup()
    {
        // The download's temporary file went with it.
        QVERIFY(QDir(path(QStringLiteral("tmp"))).isEmpty());
        FServer.reset();
    }

    void sdxAsReceived()
    {
        const clitest::TCliRun r = run({QStringLiteral("19.2E"), path(QStringLiteral("astra.Sdx")),
                                        QStringLiteral("--host"), FServer->host()});
        QCOMPARE(r.code, 0);
        QCOMPARE(readFile(path(QStringLiteral("astra.Sdx"))), FList);
        // 19.2 east is 192 tenths of a degree, written with four digits: 0192. Comparing the whole
        // list also shows that one request was enough.
        QCOMPARE(FServer->requests(), QList<QByteArray>{"GET /_data/0192.sdx HTTP/1.1"});
        QVERIFY2(r.out.contains("/_data/0192.sdx: 9 channels, written to "), r.out.constData());
    }

    void converted_data()
    {
        // The two rows also spell the position differently, 0192 and 19.2e; both must lead to the
        // address served in init(), or the server has nothing to give.
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("position");
        QTest::newRow(".Dat") << QStringLiteral("astra.Dat") << QStringLiteral("0192");
        QTest::newRow(".Txt") << QStringLiteral("astra.Txt") << QStringLiteral("19.2e");
    }
    void converted()
    {
        QFETCH(QString, out);
        QFETCH(QString, position);
        const clitest::TCliRun r =
            run({position, path(out), QStringLiteral("--host"), QStringLiteral("http://") + FServer->host()});
        QCOMPARE(r.code, 0);
        TQIRAData db;
        TListFileError error;
        // Reads the file back with the reader its extension selects, so the check is on the list
        // and not on bytes.
        QVERIFY2(LoadListFile(path(out), ListFileTypeOf(out)->Kind, db, error), qPrintable(error.Detail));
        QCOMPARE(db.Channels.Count(), 9);
        QCOMPARE(db.Satelites.Count(), 1);
        QCOMPARE(db.Satelites.Get(0)->Angle, quint16(192));
    }

    void storedHost()
    {
#ifdef Q_OS_WIN
        QSKIP("the settings folder is set through XDG_CONFIG_HOME here");
#endif
        // With such a file the Host9 written below would not be the one in force, so the test
        // cannot tell anything.
        if (QFile::exists(QStringLiteral(QIRA_BINARY_DIR "/bin/qira-utils.Ini")))
            QSKIP("a settings file next to the built program takes precedence");
        // Block 9 for 30.0 W, unless --block says otherwise.
        TServe s;
        s.Body = FList;
        // West positions count on round the circle: 360.0 - 30.0 = 330.0, hence 3300.
        FServer->serve("/_data/3300.sdx", s);
        QDir().mkpath(path(QStringLiteral("config/qira-utils")));
        const QString ini = path(QStringLiteral("config/qira-utils/qira-utils.Ini"));
        const QByteArray settings = "Language=Castellano\r\nComport=-1\r\nCompareData=SSNNNSSSNNSS\r\nHost9="
            + FServer->host().toLatin1() + "\r\n";
        QVERIFY(clitest::writeFile(ini, settings));
        // No --host is given, so the server can be reached only through the Host9 line.
        QCOMPARE(run({QStringLiteral("30W"), path(QStringLiteral("h.Sdx"))}).code, 0);
        QCOMPARE(FServer->requests(), QList<QByteArray>{"GET /_data/3300.sdx HTTP/1.1"});

        const clitest::TCliRun r = run({QStringLiteral("30W"), path(QStringLiteral("b.Sdx")), QStringLiteral("--block"),
                                        QStringLiteral("2")});
        // The settings hold no Host2, so this ends with 1 before a request goes out; the count
        // below is still that of the first run.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.startsWith("qira-cli: no host is set for block 2: give --host or set Host2= in "),
                 r.err.constData());
        QCOMPARE(FServer->requests().size(), 1);
        QCOMPARE(readFile(ini), settings); // read, never written
        QCOMPARE(files(), QStringList{QStringLiteral("h.Sdx")});
    }

    void help()
    {
        const clitest::TCliRun r = run({QStringLiteral("--help")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.startsWith("usage: qira-cli download POSITION OUT [--block N] [--host URL]\n"));
        QVERIFY(r.out.contains("--host URL"));
        QVERIFY(FServer->requests().isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("err");
        const QString host = QStringLiteral("--host");
        // The empty host is a placeholder that failures() fills in: no server exists yet when the
        // rows are built. 3300 is not served by init(), hence the 404.
        QTest::newRow("404") << QStringList{QStringLiteral("30W"), QStringLiteral("out.Dat"), host, QString()} << 1
                             << QByteArray("/_data/3300.sdx: el servidor respondió 404 Not Found");
        QTest::newRow("nobody listening")
            << QStringList{QStringLiteral("19.2E"), QStringLiteral("out.Sdx"), host,
                           QStringLiteral("127.0.0.1:%1").arg(httptest::deadPort())}
            << 1 << QByteArray("Connection refused");
        // From here on the arguments themselves are refused, which gives code 2; the two rows
        // above fail during the download and give 1.
        QTest::newRow("no position") << QStringList{QStringLiteral("19.2N"), QStringLiteral("out.Sdx")} << 2
                                     << QByteArray("qira-cli: '19.2N' is no position");
        QTest::newRow("kind not written") << QStringList{QStringLiteral("19.2E"), QStringLiteral("out.Max")} << 2
                                          << QByteArray("out.Max: cannot write this kind of file (known: .Sdx, .Dat, .Txt)");
        QTest::newRow("block 10") << QStringList{QStringLiteral("19.2E"), QStringLiteral("out.Sdx"),
                                                 QStringLiteral("--block"), QStringLiteral("10")}
                                  << 2 << QByteArray("qira-cli: --block takes 1 to 9");
        QTest::newRow("bad host") << QStringList{QStringLiteral("19.2E"), QStringLiteral("out.Sdx"), host,
                                                 QStringLiteral("ftp://x")}
                                  << 2 << QByteArray("qira-cli: --host: 'ftp://x'");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("19.2E"), QStringLiteral("out.Sdx"),
                                                       QStringLiteral("--proxy"), QStringLiteral("x")}
                                        << 2 << QByteArray("qira-cli: download: unknown option '--proxy'");
        QTest::newRow("one file") << QStringList{QStringLiteral("19.2E")} << 2 << QByteArray("qira-cli: usage:");
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QByteArray, err);
        // The size checks are for rows with fewer arguments: "one file" has no OUT to place in the
        // folder.
        if (args.size() > 1)
            args[1] = path(args[1]);
        if (args.size() > 3 && args[3].isEmpty())
            args[3] = FServer->host();
        // An older file of that name stays as it was.
        QVERIFY(clitest::writeFile(path(QStringLiteral("out.Dat")), "old"));
        const clitest::TCliRun r = run(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(err), r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
        // A partial out.Sdx or out.Max would show up here. In the 404 row out.Dat is the target
        // itself, so its content is compared too.
        QCOMPARE(files(), QStringList{QStringLiteral("out.Dat")});
        QCOMPARE(readFile(path(QStringLiteral("out.Dat"))), QByteArray("old"));
    }
};

QTEST_GUILESS_MAIN(TstCliDownload)
#include "tst_cli_download.moc"
