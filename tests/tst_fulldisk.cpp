// SPDX-License-Identifier: GPL-3.0-or-later
// Writers on a disk that fills up: the old file stays whole, the failure is
// reported with the system's reason, and nothing claims success.

#include "CliRunner.h"
#include "DbFixture.h"
#include "FileSizeLimit.h"
#include "ScratchConfig.h"
#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "support/Config.h"
#include "support/FileIO.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using clitest::readFile;
using clitest::writeFile;

namespace {

// Stands in for the user's earlier file. At 3720 bytes it is as long as the new data in one writer
// row, so there a check of size alone would miss an overwrite; the differing letters show it.
const QByteArray OldBytes(3720, 'o');

} // namespace

// Each test puts known content at the target, makes a write fail for lack of room and then
// compares the target byte for byte. The writer, list file and settings tests run under a file
// size limit in this process, cli() puts the limit on the child process, and realFullDisk() fills
// a small tmpfs, so the system's reason differs: "File too large" for a limit, "No space left on
// device" for the full disk.
class TstFullDisk : public QObject {
    Q_OBJECT
private slots:
    void writer_data();
    void writer();
    void listFile();
    void settingsFile();
    void cli_data();
    void cli();
    void realFullDisk();
};

void TstFullDisk::writer_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("size");
    // With limit 0 not even the first byte fits; with limit 100 a write can begin and break off
    // inside the data.
    QTest::newRow("small, fails at once") << 0 << 3000;
    QTest::newRow("small, part written") << 100 << 3720;
    QTest::newRow("large") << 64 * 1024 << 2 * 1024 * 1024;
}

void TstFullDisk::writer()
{
    QFETCH(int, limit);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("T.Txt"));
    // The old file has to be there before the limit starts, as a limit of 0 would stop this write
    // too.
    QVERIFY(writeFile(target, OldBytes));
    TFileReason reason;
    TFileError error;
    {
        // The inner scope ends the limit object before the results are compared and the folder is
        // read.
        fsizetest::TFileSizeLimit full{rlim_t(limit)};
        QVERIFY(full.ok());
        error = WriteRegularFile(target, QByteArray(size, 'n'), &reason);
    }
    QCOMPARE(error, TFileError::WriteFailed);
    QCOMPARE(readFile(target), OldBytes);
    QCOMPARE(reason.Cause, TFileCause::System);
    QCOMPARE(reason.Text, QStringLiteral("File too large"));
    // Nothing left beside it either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("T.Txt")});
}

void TstFullDisk::listFile()
{
    // The road of the main window's and qira-cli's saves.
    QTemporaryDir dir;
    TQIRAData db;
    fixture::FillFullList(db);
    // The extension picks the format, so both names must be ones ListFileTypeOf knows: its result
    // is used without a null check.
    for (const char *name : {"full.Dat", "full.Txt"}) {
        const QString target = dir.filePath(QLatin1String(name));
        QVERIFY(writeFile(target, OldBytes));
        TListFileError error;
        bool saved;
        {
            // The full list must come out longer than 4096 bytes in both formats, or the save
            // would succeed and the test fail.
            fsizetest::TFileSizeLimit full(4096);
            saved = SaveListFile(target, ListFileTypeOf(target)->Kind, db, false, error);
        }
        QVERIFY2(!saved, name);
        QCOMPARE(error.Kind, TFileError::WriteFailed);
        QCOMPARE(error.Detail, QStringLiteral("File too large"));
        QCOMPARE(readFile(target), OldBytes);
    }
}

void TstFullDisk::settingsFile()
{
    QTemporaryDir dir;
    const TConfigFolders folders = configfixture::scratchFolders(dir.path(), dir.filePath(QStringLiteral("user")));
    const QString name = dir.filePath(QStringLiteral("qira-utils.Ini"));
    TConfig config(folders);
    QCOMPARE(config.FileName(), name);
    // The first save runs without a limit and makes the file that the second one must leave alone.
    QVERIFY(config.Save());
    const QByteArray before = readFile(name);
    QVERIFY(before.startsWith("Language="));
    // The changed values make the new text differ from the old, so a save that got through would
    // show in the comparison.
    config.Language = QStringLiteral("Some language with a long name");
    config.ComPort = 7;
    bool saved;
    {
        // Room for the 9 bytes of "Language=" and one more, so the write can start but not finish.
        fsizetest::TFileSizeLimit full(10);
        saved = config.Save();
    }
    QVERIFY(!saved);
    QCOMPARE(readFile(name), before);
}

void TstFullDisk::cli_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("limit");
    const QString in = QStringLiteral(QIRA_TEST_DATA "/dbtext_plain.txt");
    const QString out = QStringLiteral("T.Txt");
    // Each limit has to be below what its command writes, otherwise the command succeeds and exits
    // with 0.
    QTest::newRow("convert") << QStringList{QStringLiteral("convert"), in, out} << 100;
    QTest::newRow("convert --extended") << QStringList{QStringLiteral("convert"), in, out,
                                                       QStringLiteral("--extended")} << 100;
    QTest::newRow("purge") << QStringList{QStringLiteral("purge"), in, out} << 100;
    QTest::newRow("check --fix") << QStringList{QStringLiteral("check"), QStringLiteral("--fix"), in, out} << 100;
    QTest::newRow("lang-template") << QStringList{QStringLiteral("lang-template"), out} << 4096;
    QTest::newRow("convert to .Dat") << QStringList{QStringLiteral("convert"), in, QStringLiteral("T.Dat")}
                                     << 65536;
}

void TstFullDisk::cli()
{
    QFETCH(QStringList, args);
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString target = dir.filePath(args.contains(QStringLiteral("T.Dat")) ? QStringLiteral("T.Dat")
                                                                                : QStringLiteral("T.Txt"));
    QVERIFY(writeFile(target, OldBytes));
    QProcess p;
    // The output names in the rows are relative, so the child must run in the folder that holds
    // the old file.
    p.setWorkingDirectory(dir.path());
    fsizetest::limitChild(p, rlim_t(limit));
    p.start(clitest::cliPath(), args);
    QVERIFY(p.waitForFinished(30000));
    // Going over a file size limit raises SIGXFSZ, which by default kills the process; a normal
    // exit with code 1 shows the tool reported the failure itself.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QByteArray err = p.readAllStandardError();
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains("File too large"), err.constData());
    QCOMPARE(readFile(target), OldBytes);
}

void TstFullDisk::realFullDisk()
{
    // A real small file system, filled up, in a mount namespace of its own
    // (where the system lets a user make one).
    QTemporaryDir dir;
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    // A missing unshare program also ends here, since waitForFinished() returns false when the
    // process did not start.
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        QSKIP("no mount namespace here");
    const QString mount = dir.filePath(QStringLiteral("m"));
    QVERIFY(QDir().mkpath(mount));
    // The old file is copied in before head uses up the 64k. The comparison runs inside the script
    // because the mount goes away with its namespace, and the tool's exit code is kept first
    // because cmp would overwrite $?. Code 77 means the setup failed, 78 that the old file
    // changed; otherwise the tool's own code comes through.
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 77\n"
        "cp \"$4\" \"$1/T.Txt\" || exit 77\n"
        "head -c 200000 /dev/zero > \"$1/fill\" 2>/dev/null\n"
        "\"$2\" convert \"$3\" \"$1/T.Txt\"; code=$?\n"
        "cmp -s \"$1/T.Txt\" \"$4\" || exit 78\n"
        "exit $code\n");
    const QString old = dir.filePath(QStringLiteral("old"));
    QVERIFY(writeFile(old, OldBytes));
    QProcess p;
    // The second "sh" becomes $0, so the mount folder is $1, the tool $2, the input list $3 and
    // the old file $4.
    p.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                        QStringLiteral("sh"), mount, clitest::cliPath(),
                                        QStringLiteral(QIRA_TEST_DATA "/dbtext_plain.txt"), old});
    QVERIFY(p.waitForFinished(30000));
    if (p.exitCode() == 77)
        QSKIP("cannot mount a small file system here");
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(p.exitCode() != 78, "the old file was changed");
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains("No space left on device"), err.constData());
}

QTEST_GUILESS_MAIN(TstFullDisk)
#include "tst_fulldisk.moc"
