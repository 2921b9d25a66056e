// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli identify/read/write against the simulated receiver, as a person
// runs them from a second terminal.
#include "CliRunner.h"
#include "DbFixture.h"
#include "RawPty.h"
#include "ReceiverSim.h"
#include "SimHelpers.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/ReceiverBackups.h"
#include "database/formats/ImageFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

using clitest::readFile;
using clitest::runCli;
using clitest::writeFile;
using TRun = clitest::TCliRun;

namespace {

// The stream as it crossed the line: the blocks the simulator sent, then zeros.
QByteArray onTheLine(const QByteArray &image, int blocks)
{
    // One block is 2048 bytes: 32 blocks make 65536, and 64 make 131072, the whole image, which
    // leaves no zeros to add.
    const qsizetype sent = qsizetype(blocks) * 2048;
    return image.left(sent) + QByteArray(TQIRAData::ImageSize - sent, '\0');
}

// An image with bytes a list written anew would not have.
QByteArray servedImage(int blocks)
{
    QByteArray image = TReceiverSim::BuiltInImage(blocks);
    image[3000] = char(0x5A);
    // The last byte sent, 65535 for 32 blocks and 131071 for 64, so a stream cut short by one byte
    // would be noticed.
    image[blocks * 2048 - 1] = char(0xA5);
    // 100000 lies beyond the 65536 bytes of 32 blocks; onTheLine() has a zero there, so a copy
    // that shows 0x44 did not come over the line.
    if (blocks == 32)
        image[100000] = char(0x44); // never sent
    return image;
}

// A receiver that sends all 64 blocks, as a full list needs, started; null
// with `error` said when it cannot start.
std::unique_ptr<TReceiverSim> startAllBlocks(QString &error)
{
    TSimOptions options;
    options.Blocks = 64;
    auto sim = std::make_unique<TReceiverSim>(options);
    // On failure the simulator is destroyed with this pointer and the caller has just the text in
    // `error`.
    if (!sim->Start(&error))
        return nullptr;
    return sim;
}

// qira-cli with one variable of its environment changed.
TRun runCliWith(const QStringList &args, const QString &name, const QString &value)
{
    // Starts from the whole environment of the test, including the XDG_DATA_HOME set in
    // initTestCase(), and replaces one value for this child alone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(name, value);
    return runCli(args, 30000, env);
}

} // namespace

// Each test runs the real program and looks at three things: what it printed, what it left on
// disk, and what the simulator received. FSim is shared by the tests and keeps its image between
// them, so a test that depends on the image sets it first. Command, write and backup counts also
// run on through the class, which is why tests compare them with a value taken before the run.
class TstCliLink : public QObject {
    Q_OBJECT
    TReceiverSim FSim;
    QTemporaryDir FDir;
    // Filled in initTestCase(), which Qt Test runs before the data functions, so
    // badArguments_data() can already use it.
    QString FDev;

    QString path(const char *name) const { return FDir.filePath(QLatin1String(name)); }
    // Where qira-cli keeps its backups: the test's own data folder (set in
    // initTestCase, inherited by every qira-cli run), never the user's.
    QString backupsFolder() const { return path("data/qira-utils/backups"); }
    // Reads the folder anew at each call. The newest entry comes first, and the tests rely on that
    // when they take first() or at(0).
    QList<TBackupEntry> backups() const { return TReceiverBackups(backupsFolder()).List(); }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(FSim.Start(&error), qPrintable(error));
        FDev = FSim.DevicePath();
        QVERIFY(FDir.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
    }

    void cleanup()
    {
        // Asked after each test, so that a complaint of the simulator is reported with the test
        // that caused it.
        const QString problems = takeSimProblems(FSim);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void identify()
    {
        const TRun r = runCli({QStringLiteral("identify"), QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("hardware: QIRA 7000 HW 2.1"));
        QVERIFY(r.out.contains("software: 1.23.004"));
    }

    void readThenWrite()
    {
        const QString out = path("list.Dat");
        TRun r = runCli({QStringLiteral("read"), out, QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 0);
        // Kept as it came, not rebuilt from the list.
        QCOMPARE(readFile(out), FSim.Image());

        // One changed byte makes the list sent differ from the one the receiver already holds.
        QByteArray changed = readFile(out);
        changed[42] = 'Q';  // first satellite's name
        QVERIFY(writeFile(path("changed.Dat"), changed));
        const int before = FSim.WriteCount();
        r = runCli({QStringLiteral("write"), QStringLiteral("--device"), FDev, path("changed.Dat")});
        QCOMPARE(r.code, 0);
        QCOMPARE(FSim.WriteCount(), before + 1);
        // What is sent is the list, written as the program writes one.
        TQIRAData db;
        // The expected bytes come from reading the changed file and writing it again, the way the
        // program does; comparing with the file itself would also demand bytes that belong to no
        // record.
        QVERIFY(!ImageFormat::Read(QByteArrayView(changed), db).Failed());
        QByteArray expected;
        QVERIFY(!ImageFormat::Write(db, expected).Failed());
        QCOMPARE(FSim.Written(), expected);
    }

    // An image file is the stream as received, byte for byte, and so is the
    // backup of every read, a text file's included.
    void readKeepsTheStream_data()
    {
        QTest::addColumn<int>("blocks");
        QTest::addColumn<QString>("name");
        QTest::newRow("32 blocks") << 32 << QStringLiteral("r32.Dat");
        QTest::newRow("64 blocks") << 64 << QStringLiteral("r64.Dat");
        QTest::newRow("64 blocks, text") << 64 << QStringLiteral("r64.Txt");
    }
    void readKeepsTheStream()
    {
        QFETCH(int, blocks);
        QFETCH(QString, name);
        // servedImage() plants bytes that would be lost if the list were rebuilt, so equality
        // below shows that the stream itself was kept.
        FSim.SetImage(servedImage(blocks));
        const QString out = FDir.filePath(name);
        // Backups of earlier tests and rows are still in the folder, so the new one is counted
        // against this.
        const int before = int(backups().size());
        const TRun r = runCli({QStringLiteral("read"), out, QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 0);
        const QByteArray stream = onTheLine(servedImage(blocks), blocks);
        // A text file cannot equal the stream, so there only its REZA5000 heading is looked for;
        // the backup is compared byte for byte in both cases.
        if (name.endsWith(QStringLiteral(".Dat")))
            QCOMPARE(readFile(out), stream);
        else
            QVERIFY(readFile(out).contains("REZA5000"));
        const QList<TBackupEntry> kept = backups();
        QCOMPARE(kept.size(), before + 1);
        QCOMPARE(kept.first().Direction, TBackupDirection::Read);
        QCOMPARE(readFile(kept.first().Path), stream);
        // It asked who answered first: the backup names the receiver.
        QCOMPARE(TReceiverBackups::ReceiverOf(kept.first().Path).Hardware, QStringLiteral("QIRA 7000 HW 2.1"));
    }

    // What does not load is no list: no file, though the image is kept.
    void readRefusesWhatDoesNotLoad()
    {
        // All 64 blocks are sent, so the backup can be compared with the image directly, with no
        // zeros to allow for.
        QByteArray image = TReceiverSim::BuiltInImage(64);
        // Two bytes of 0xFF make 65535 whichever byte comes first, a channel count that cannot be
        // loaded.
        image[20] = char(0xFF); // channels
        image[21] = char(0xFF);
        FSim.SetImage(image);
        const QString out = path("unloadable.Dat");
        const TRun r = runCli({QStringLiteral("read"), out, QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 1);
        // Matches the start of the message; the reason given after the colon is left open.
        QVERIFY2(r.err.contains("qira-cli: the receiver sent no readable channel list: "), r.err.constData());
        QVERIFY(!QFile::exists(out));
        QCOMPARE(readFile(backups().first().Path), image);
    }

    // The write keeps what it sent; --verify reads the list back, keeps that
    // too and says so.
    void writeVerified()
    {
        FSim.SetImage(TReceiverSim::BuiltInImage(64));
        TQIRAData db;
        QVERIFY(!ImageFormat::Read(QByteArrayView(TReceiverSim::BuiltInImage(64)), db).Failed());
        // A name the receiver does not hold yet, so a write that changed nothing could not pass
        // for a good one.
        db.Satelites.First()->Name = "Verified";
        QByteArray image;
        QVERIFY(!ImageFormat::Write(db, image).Failed());
        const QString in = path("verified.Dat");
        QVERIFY(writeFile(in, image));
        const int before = int(backups().size());
        TRun r = runCli({QStringLiteral("write"), in, QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 0);
        // Without --verify a successful write has nothing to say on standard output.
        QVERIFY(r.out.isEmpty());
        QList<TBackupEntry> kept = backups();
        QCOMPARE(kept.size(), before + 1);
        // A plain write adds one backup, of what was sent; it reads nothing back.
        QCOMPARE(kept.first().Direction, TBackupDirection::Written);
        QCOMPARE(readFile(kept.first().Path), FSim.Written());

        // Another name again, so that the second image cannot be mistaken for the first one, which
        // the receiver holds by now.
        db.Satelites.First()->Name = "Verified again";
        QVERIFY(!ImageFormat::Write(db, image).Failed());
        QVERIFY(writeFile(in, image));
        r = runCli({QStringLiteral("write"), in, QStringLiteral("--verify"), QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("verified: the receiver holds the list sent\n"));
        QCOMPARE(FSim.Written(), image);
        kept = backups();
        // One backup from the first write and two from this run, the image sent and the image read
        // back: 1 + 2 = 3.
        QCOMPARE(kept.size(), before + 3);
        QCOMPARE(kept.at(0).Direction, TBackupDirection::Read);
        // This receiver sends 32 blocks back for an image that says so.
        QCOMPARE(readFile(kept.at(0).Path), onTheLine(image, 32));
        // The list is newest first, so the image sent comes after the one read back from the
        // receiver.
        QCOMPARE(kept.at(1).Direction, TBackupDirection::Written);
        QCOMPARE(readFile(kept.at(1).Path), image);
        for (const TBackupEntry &e : kept.first(3))
            QCOMPARE(TReceiverBackups::ReceiverOf(e.Path).Software, QStringLiteral("1.23.004"));
    }

    // A receiver that keeps something else: the write fails naming the first
    // record that differs. A full list, on a receiver that sends all 64 blocks.
    void verifyNamesTheDifference_data()
    {
        // Selects the case in the switch below; `named` is the wording the program must use for
        // that record.
        QTest::addColumn<int>("change");
        QTest::addColumn<QByteArray>("named");
        QTest::newRow("channel 17") << 0 << QByteArray("channel 17");
        QTest::newRow("satellite 5") << 1 << QByteArray("satellite 5");
        QTest::newRow("transponder 2048") << 2 << QByteArray("transponder 2048");
        QTest::newRow("antenna 127") << 3 << QByteArray("antenna 127");
        QTest::newRow("channel 2500") << 4 << QByteArray("channel 2500");
        QTest::newRow("list number") << 5 << QByteArray("the list number (LNumber)");
    }
    void verifyNamesTheDifference()
    {
        QFETCH(int, change);
        QFETCH(QByteArray, named);
        QString error;
        // A simulator of its own: FSim sends 32 blocks back for an image that says so, and a full
        // list needs all 64.
        const std::unique_ptr<TReceiverSim> sim = startAllBlocks(error);
        QVERIFY2(sim, qPrintable(error));
        TQIRAData db;
        // `db` holds the same list as FullImage(), so after the change below the two images differ
        // just in the field that was touched.
        fixture::FillFullList(db);
        const QByteArray image = fixture::FullImage();
        // The byte that holds the field, found by changing it.
        switch (change) {
        // Records are named from 1 and indexed from 0, so index 16 is channel 17. XOR with 0x0101
        // flips the lowest bit of both bytes, 0x1234 becoming 0x1335, so the field's first byte in
        // the image differs in either byte order.
        case 0: db.Channels.Get(16)->ServiceID ^= 0x0101; break;
        case 1: db.Satelites.Get(4)->LnbLow ^= 0x0101; break;
        // The last record of a full table: this is transponder 2048, and the next two cases reach
        // antenna 127 and channel 2500.
        case 2: db.Transponders.Last()->Frequency ^= 0x0101; break;
        case 3: db.Antenas.Last()->LnbHigh ^= 0x0101; break;
        case 4: db.Channels.Last()->AudioPid ^= 0x0101; break;
        default: db.LNumber ^= 0x0101; break;
        }
        QByteArray other;
        QVERIFY(!ImageFormat::Write(db, other).Failed());
        // The first offset at which the two images differ is where the field starts, found without
        // writing its layout down here.
        qsizetype at = 0;
        while (at < image.size() && image[at] == other[at])
            ++at;
        // If no byte differed, `at` would be the image size and the fault would point past the
        // end.
        QVERIFY(at < image.size());
        const QString in = path("full.Dat");
        QVERIFY(writeFile(in, image));
        // The simulator takes the write as sent but stores another byte at this offset, so the
        // difference can be seen only by reading back.
        sim->SetFault({SimFault::StoreOther, int(at), 0, false, SimExchange::Write});
        const TRun r = runCli({QStringLiteral("write"), in, QStringLiteral("--verify"), QStringLiteral("--device"),
                               sim->DevicePath()});
        QCOMPARE(r.code, 1);
        // Written() is what arrived and Image() is what was stored: the transfer was right and the
        // stored list is not.
        QCOMPARE(sim->Written(), image);
        QVERIFY(sim->Image() != image);
        QVERIFY(r.out.isEmpty());
        // Progress lines come before this one on standard error, so the end of the text is
        // compared.
        const QByteArray line = "qira-cli: verify failed: the receiver holds another list; first difference: " + named + "\n";
        QVERIFY2(r.err.endsWith(line), r.err.constData());
        // The newest backup is the read that --verify made, and it holds the wrong byte as the
        // receiver gave it.
        QCOMPARE(readFile(backups().first().Path), sim->Image());
        // cleanup() asks FSim alone, so a simulator made in the test has to be asked here.
        const QString problems = takeSimProblems(*sim);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // A receiver that spoils a byte of the unused space: the records decide,
    // so the write is verified, and one warning line names the byte.
    void verifyTellsUnusedBytes()
    {
        QString error;
        const std::unique_ptr<TReceiverSim> sim = startAllBlocks(error);
        QVERIFY2(sim, qPrintable(error));
        const QByteArray image = fixture::FullImage();
        const QString in = path("full.Dat");
        QVERIFY(writeFile(in, image));
        sim->SetFault({SimFault::StoreOther, 28668, 0, false, SimExchange::Write}); // between transponders and antennas
        const TRun r = runCli({QStringLiteral("write"), in, QStringLiteral("--verify"), QStringLiteral("--device"),
                               sim->DevicePath()});
        // The spoiled byte belongs to no record, so the lists agree and the write counts as good.
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("verified: the receiver holds the list sent\n"));
        // The offset is given in hex: 28668 is 0x6FFC.
        const QByteArray line = "qira-cli: warning: 1 bytes outside the records are not those sent: 0x6FFC\n";
        QVERIFY2(r.err.endsWith(line), r.err.constData());
        const QString problems = takeSimProblems(*sim);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // A data folder that takes no backup: one warning line, the read completes.
    void backupFolderUnwritable_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("read") << QStringLiteral("read");
        QTest::newRow("write") << QStringLiteral("write");
    }
    void backupFolderUnwritable()
    {
        QFETCH(QString, command);
        FSim.SetImage(TReceiverSim::BuiltInImage(64));
        // A plain file stands where the data folder should be, so no folder can be made below it,
        // whoever runs the test.
        const QString file = path("plain-file");
        QVERIFY(writeFile(file, "not a folder"));
        const QString list = path("unkept.Dat");
        // Takes away the file of an earlier row, so that in the read row its content must come
        // from this run.
        QFile::remove(list);
        if (command == u"write")
            QVERIFY(writeFile(list, TReceiverSim::BuiltInImage(64)));
        // Only this child gets the unusable data folder; the test's own environment stays as
        // initTestCase() set it.
        const TRun r = runCliWith({command, list, QStringLiteral("--device"), FDev}, QStringLiteral("XDG_DATA_HOME"), file);
        QCOMPARE(r.code, 0);
        // In the read row this is the file just made, complete in spite of the failed backup; in
        // the write row it is the input, left unchanged.
        QCOMPARE(readFile(list), TReceiverSim::BuiltInImage(64));
        const QByteArray warning = "qira-cli: warning: cannot keep a backup of the image in " + file.toUtf8()
            + "/qira-utils/backups: ";
        QVERIFY2(r.err.contains(warning), r.err.constData());
        // The percent lines of the transfer are in the same text, so the word is counted, not the
        // lines.
        QCOMPARE(r.err.count("warning"), 1);
        // The folder that could not be made says why, not what a file in it would.
        QVERIFY2(r.err.contains("Not a directory"), r.err.constData());
    }

    // A data folder on a read-only file system (a real one, in a mount
    // namespace of its own where the system lets a user make one).
    void backupFolderReadOnly()
    {
        // Tries a user and mount namespace with a program that does nothing, to learn whether the
        // system allows one.
        QProcess probe;
        probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
        // waitForFinished() is also false when unshare cannot be started, so a system without it
        // skips as well.
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            QSKIP("no mount namespace here");
        FSim.SetImage(TReceiverSim::BuiltInImage(64));
        const QString data = path("read-only");
        // The folder must exist before the run, because it is the mount point.
        QVERIFY(QDir().mkpath(data));
        const QString list = path("read-only.Dat");
        QFile::remove(list);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        p.setProcessEnvironment(env);
        // The script mounts an empty read-only file system over $1, the data folder, drops that
        // argument and becomes qira-cli with the rest. The second "sh" only fills $0. The mount
        // lives in the new namespace and goes away with it.
        p.start(QStringLiteral("unshare"),
                {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("mount -t tmpfs -o ro tmpfs \"$1\" || exit 77\nshift\nexec \"$@\"\n"),
                 QStringLiteral("sh"), data, clitest::cliPath(), QStringLiteral("read"), list,
                 QStringLiteral("--device"), FDev});
        QVERIFY(p.waitForFinished(60000));
        // 77 is the script's own mark for a failed mount; exec hands the process over, so other
        // codes are those of qira-cli.
        if (p.exitCode() == 77)
            QSKIP("cannot mount a file system here");
        const QByteArray err = p.readAllStandardError();
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(readFile(list), TReceiverSim::BuiltInImage(64));
        const QByteArray warning = "cannot keep a backup of the image in " + data.toUtf8()
            + "/qira-utils/backups: Read-only file system";
        QVERIFY2(err.contains(warning), err.constData());
        // The error must be the one from making the folder, not a later one about a file missing
        // in it.
        QVERIFY(!err.contains("No such file"));
    }

    // Text lists go through the same readers and writers as the program's.
    void textList_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::newRow("plain") << false;
        QTest::newRow("extended") << true;
    }
    void textList()
    {
        QFETCH(bool, extended);
        // A name for each row, so the second row cannot pass on the file the first one left.
        const QString txt = path(extended ? "list-ext.Txt" : "list.Txt");
        QStringList args{QStringLiteral("read"), txt, QStringLiteral("--device"), FDev};
        if (extended)
            args << QStringLiteral("--extended");
        TRun r = runCli(args);
        QCOMPARE(r.code, 0);
        QVERIFY(readFile(txt).contains("ZDF"));
        // Sends back the text file just read. No --extended here even for the extended row,
        // because write refuses that option (see badArguments_data()).
        r = runCli({QStringLiteral("write"), txt, QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 0);
        TQIRAData db;
        // What the receiver got is decoded and counted, so the list has gone through the text
        // writer and reader and back into an image.
        QVERIFY(!ImageFormat::Read(QByteArrayView(FSim.Written()), db).Failed());
        QCOMPARE(db.Channels.Count(), 3);
        QCOMPARE(db.Satelites.Count(), 2);
    }

    // A failed read leaves no file and an existing one as it was.
    void failedReadWritesNothing()
    {
        // The name is not used before, so a file found here afterwards could come only from the
        // failed read.
        const QString fresh = path("fresh.Dat");
        FSim.SetFault({SimFault::BadCrc, 3, 0, false, SimExchange::Read});
        TRun r = runCli({QStringLiteral("read"), fresh, QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 1);
        QVERIFY(!r.err.isEmpty());
        QVERIFY(!QFile::exists(fresh));

        const QString old = path("old.Dat");
        QVERIFY(writeFile(old, "keep me"));
        // Lets the exchange that was broken off come to its end before the next fault is set.
        QVERIFY(FSim.WaitIdle());
        FSim.SetFault({SimFault::EarlyEnd, 5, 0, false, SimExchange::Read});
        r = runCli({QStringLiteral("read"), old, QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 1);
        QCOMPARE(readFile(old), QByteArray("keep me"));

        // No receiver answers who it is: nothing is read, written or kept.
        QVERIFY(FSim.WaitIdle());
        // Taken after the two failed reads, so that what those did does not enter the comparison
        // below.
        const int kept = int(backups().size());
        const int commands = FSim.Commands();
        const QString list = path("send.Dat");
        QVERIFY(writeFile(list, TReceiverSim::BuiltInImage(64)));
        FSim.SetFault({SimFault::Silence, 0, 0, true, SimExchange::Identify});
        // `old` is the target of the read and `list` the source of the write; both commands meet
        // the same silent receiver.
        for (const QString &command : {QStringLiteral("read"), QStringLiteral("write")}) {
            r = runCli({command, command == u"read" ? old : list, QStringLiteral("--device"), FDev});
            QCOMPARE(r.code, 1);
            QVERIFY2(r.err.startsWith("qira-cli: no receiver answered: "), r.err.constData());
        }
        // The silence stays in force for both runs above, so it has to be lifted before the
        // following tests.
        FSim.SetFault({});
        QCOMPARE(readFile(old), QByteArray("keep me"));
        QCOMPARE(int(backups().size()), kept);
        // One command for each of the two runs: the question who is there. Neither went on to its
        // transfer.
        QCOMPARE(FSim.Commands(), commands + 2);
    }

    void writeRefusesBadFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("short") << QByteArray("dudazave");
        // The full length of an image, 131072 bytes, so that the refusal is for the missing magic
        // and not for the size.
        QByteArray noMagic(131072, '\0');
        QTest::newRow("no magic") << noMagic;
        QByteArray counts = TReceiverSim::BuiltInImage(64);
        // One more than the 127 satellites a receiver takes; the rest of the image is left valid.
        counts[12] = char(128);  // satellites
        QTest::newRow("too many satellites") << counts;
    }
    void writeRefusesBadFiles()
    {
        QFETCH(QByteArray, content);
        const QString in = path("bad.Dat");
        QVERIFY(writeFile(in, content));
        const int before = FSim.Commands();
        const TRun r = runCli({QStringLiteral("write"), in, QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 1);
        // Not even the question who answers was sent: the file is judged before the port is used.
        QCOMPARE(FSim.Commands(), before);
    }

    // On a terminal the exchange's steps count up on one line of stderr, each
    // with the total in force, and the line is ended when the exchange is over.
    void progressOnTerminal_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("blocks");  // of the receiver's image
        QTest::addColumn<QList<int>>("totals");  // the total shown at each step
        // Parentheses matter: QList<int>(4, 4) is four entries of 4, while braces would make a
        // list of two. So identify shows steps 1 to 4, each "of 4".
        QTest::newRow("identify") << QStringLiteral("identify") << 64 << QList<int>(4, 4);
        // 64 blocks take 65 steps. With 32 blocks it is one step "of 65" and then 32 steps "of
        // 33", which is 33 steps in all.
        QTest::newRow("read") << QStringLiteral("read") << 64 << QList<int>(65, 65);
        // The first block tells a 32-block receiver: the total drops from step 2 on.
        QTest::newRow("read, 32 blocks") << QStringLiteral("read") << 32 << (QList<int>{65} + QList<int>(32, 33));
        QTest::newRow("write") << QStringLiteral("write") << 64 << QList<int>(67, 67);
    }
    void progressOnTerminal()
    {
        QFETCH(QString, command);
        QFETCH(int, blocks);
        QFETCH(QList<int>, totals);
        FSim.SetImage(TReceiverSim::BuiltInImage(blocks));
        const QString image = path("progress.Dat");
        // The input of the write row; a read overwrites it, and identify leaves it unused.
        QVERIFY(writeFile(image, TReceiverSim::BuiltInImage(64)));

        const TRawPty tty;  // raw: the bytes as the program wrote them
        QVERIFY(!tty.path.isEmpty());
        ::fcntl(tty.master, F_SETFL, ::fcntl(tty.master, F_GETFL) | O_NONBLOCK);

        QStringList args{command};
        if (command != u"identify")
            args << image;
        args << QStringLiteral("--device") << FDev;
        QProcess p;
        // Runs in the child between fork and exec and puts the terminal in place of standard
        // error, so the program takes it for a person's screen. Standard output stays a pipe.
        p.setChildProcessModifier([slave = tty.slave] { ::dup2(slave, STDERR_FILENO); });
        p.start(clitest::cliPath(), args);
        QByteArray err;
        // The master side does not block, so read() gives an error once nothing is waiting, and
        // the loop ends there.
        auto drain = [&] {
            char buffer[4096];
            for (ssize_t n; (n = ::read(tty.master, buffer, sizeof buffer)) > 0;)
                err.append(buffer, n);
        };
        // Read while it runs: a full terminal would stop the program.
        while (!p.waitForFinished(20)) {
            // waitForFinished() is also false when the program never started; without this check
            // the loop would then go on for ever.
            QCOMPARE(p.state(), QProcess::Running);
            drain();
        }
        // Fetches what was written between the last round and the end of the program.
        drain();
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);

        // Each step starts with a carriage return and overwrites the one before it; the single
        // line feed comes at the very end. For a 32-block read that is "step 1 of 65", "step 2 of
        // 33" and so on to "step 33 of 33".
        QByteArray expected;
        for (qsizetype i = 0; i < totals.size(); ++i)
            expected += "\r" + FDev.toUtf8() + ": step " + QByteArray::number(i + 1) + " of "
                + QByteArray::number(totals[i]);
        expected += '\n';
        QCOMPARE(err, expected);
    }

    // Only the program's own lists are sent; a file without a record is no
    // list at all; a list over the receiver's tables is refused naming them.
    // All before any exchange.
    void writeRefusesWhatIsNoList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        // A record of 128 characters with its heading and the position 0192 filled in. It is
        // refused just like the garbage: the extension decides, not the content.
        QByteArray sdx(128, ' ');
        sdx.replace(0, 7, "SATCODX");
        sdx.replace(51, 4, "0192");
        QTest::newRow("garbage .Sdx") << QStringLiteral("g.Sdx") << QByteArray("garbage\r\n") << 2
                                      << QStringLiteral("cannot send this kind of file to the receiver (known: .Dat, .Txt)");
        QTest::newRow("good .Sdx") << QStringLiteral("good.Sdx") << sdx << 2
                                   << QStringLiteral("cannot send this kind of file to the receiver (known: .Dat, .Txt)");
        QTest::newRow("garbage .Max") << QStringLiteral("g.Max") << QByteArray("garbage") << 2
                                      << QStringLiteral("cannot send this kind of file to the receiver (known: .Dat, .Txt)");
        // 130 satellite lines against a limit of 127. The kind of file is accepted here and the
        // content is not, so the code is 1 and not 2.
        QList<QByteArray> lines{"REZA5000"};
        for (int i = 0; i < 130; ++i)
            lines << "s \"S" + QByteArray::number(i) + "\" 9750 10600 u 19.2 e n 0";
        QTest::newRow("over the limits") << QStringLiteral("big.Txt") << JoinLines(lines) << 1
                                         << QStringLiteral("cannot be sent: the list does not fit the receiver: 130 "
                                                           "satellites (at most 127)");
    }
    void writeRefusesWhatIsNoList()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, code);
        QFETCH(QString, error);
        const QString in = FDir.filePath(name);
        QVERIFY(writeFile(in, content));
        const int before = FSim.Commands();
        const TRun r = runCli({QStringLiteral("write"), in, QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, code);
        // The whole of standard error is compared, so a progress line or a second message would
        // fail the test.
        QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("qira-cli: %1: %2\n").arg(in, error));
        QCOMPARE(FSim.Commands(), before);
    }

    // A read into a file that cannot be written fails at once, not after the
    // whole receiver was read.
    void readChecksTheTargetFirst_data()
    {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing folder") << QStringLiteral("no/such/list.Dat") << QStringLiteral("cannot write: ");
        // No file can be made in /proc, not even by root, so this row also holds where the tests
        // run with full rights.
        QTest::newRow("read-only folder") << QStringLiteral("/proc/list.Dat") << QStringLiteral("cannot write: ");
        QTest::newRow("a folder") << QStringLiteral("folder.Dat") << QStringLiteral("a folder, not a regular file");
    }
    void readChecksTheTargetFirst()
    {
        QFETCH(QString, out);
        QFETCH(QString, error);
        // filePath() leaves an absolute path as it is, so the /proc row stays outside the test's
        // folder.
        const QString target = QDir(FDir.path()).filePath(out);
        // The expected message tells which row this is; for that one the folder must exist before
        // the run.
        const bool folder = error.startsWith(u"a folder");
        if (folder)
            QVERIFY(QDir().mkpath(target));
        const int before = FSim.Commands();
        const TRun r = runCli({QStringLiteral("read"), target, QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 1);
        // Compares the start alone, since the reason the system gives comes after "cannot write:
        // ".
        const QByteArray start = "qira-cli: " + target.toUtf8() + ": " + error.toUtf8();
        QVERIFY2(r.err.startsWith(start), r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
        QCOMPARE(FSim.Commands(), before);
        // A folder in the way must still be a folder, and in the other rows nothing may have been
        // created.
        QVERIFY(folder ? QFileInfo(target).isDir() : !QFile::exists(target));
    }

    // Into a log or a pipe, a transfer says how far it got once per tenth.
    void progressInALog_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("blocks");
        QTest::newRow("read") << QStringLiteral("read") << 64;
        QTest::newRow("read, 32 blocks") << QStringLiteral("read") << 32;
        QTest::newRow("write") << QStringLiteral("write") << 64;
    }
    void progressInALog()
    {
        QFETCH(QString, command);
        QFETCH(int, blocks);
        FSim.SetImage(TReceiverSim::BuiltInImage(blocks));
        const QString image = path("log.Dat");
        QVERIFY(writeFile(image, TReceiverSim::BuiltInImage(64)));
        // runCli() collects standard error without a terminal, so the program writes lines here,
        // not one that is overwritten.
        const TRun r = runCli({command, image, QStringLiteral("--device"), FDev});
        QCOMPARE(r.code, 0);
        QByteArray expected;
        // Ten lines from "10 %" to "100 %", the same for 32 and 64 blocks, although the total
        // drops after the first block of a short read.
        for (int tenth = 1; tenth <= 10; ++tenth)
            expected += FDev.toUtf8() + ": " + QByteArray::number(tenth * 10) + " %\n";
        QCOMPARE(r.err, expected);
        // identify is no transfer: nothing.
        QVERIFY(runCli({QStringLiteral("identify"), QStringLiteral("--device"), FDev}).err.isEmpty());
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        const QString dev = QStringLiteral("--device");
        // Code 2 is for arguments that are refused as such, and 1 for a device or file that cannot
        // be opened.
        QTest::newRow("port 21") << QStringList{QStringLiteral("identify"), QStringLiteral("--port"), QStringLiteral("COM21")} << 2;
        QTest::newRow("port word") << QStringList{QStringLiteral("identify"), QStringLiteral("--port"), QStringLiteral("COMx")} << 2;
        QTest::newRow("port and device") << QStringList{QStringLiteral("identify"), QStringLiteral("--port"), QStringLiteral("COM1"), dev, QStringLiteral("/dev/null")} << 2;
        QTest::newRow("no device") << QStringList{QStringLiteral("identify"), dev, QStringLiteral("/nonexistent/tty")} << 1;
        QTest::newRow("read without file") << QStringList{QStringLiteral("read")} << 2;
        QTest::newRow("read to another kind") << QStringList{QStringLiteral("read"), QStringLiteral("x.lst")} << 2;
        QTest::newRow("write missing file") << QStringList{QStringLiteral("write"), QStringLiteral("/nonexistent/x.Dat")} << 1;
        QTest::newRow("extended image") << QStringList{QStringLiteral("read"), QStringLiteral("x.Dat"), QStringLiteral("--extended")} << 2;
        QTest::newRow("write extended") << QStringList{QStringLiteral("write"), QStringLiteral("x.Txt"), QStringLiteral("--extended")} << 2;
        QTest::newRow("unknown option") << QStringList{QStringLiteral("identify"), QStringLiteral("--fast")} << 2;
        // A working device is given, so the refusal can only come from the leading dash, which
        // makes the name count as an option.
        QTest::newRow("read into a name like an option") << QStringList{QStringLiteral("read"), QStringLiteral("-x.Dat"), dev, FDev} << 2;
        QTest::newRow("write from a name like an option") << QStringList{QStringLiteral("write"), QStringLiteral("-x.Dat"), dev, FDev} << 2;
        QTest::newRow("device like an option") << QStringList{QStringLiteral("identify"), dev, QStringLiteral("-x")} << 2;
        // --help wins over a read that is otherwise complete: code 0, and the receiver is not
        // asked.
        QTest::newRow("help") << QStringList{QStringLiteral("read"), QStringLiteral("x.Dat"), QStringLiteral("--help")} << 0;
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const int before = FSim.Commands();
        QCOMPARE(runCli(args).code, code);
        // Holds for each row, the help row included: none of them may reach the receiver.
        QCOMPARE(FSim.Commands(), before);
    }
};

QTEST_GUILESS_MAIN(TstCliLink)
#include "tst_cli_link.moc"
