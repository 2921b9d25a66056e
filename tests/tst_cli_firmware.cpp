// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli firmware: the check as the dialog makes it, and the send to the
// simulated receiver; a refused file never reaches the port.
#include "CliRunner.h"
#include "FirmwareFixture.h"
#include "ReceiverSim.h"
#include "SimHelpers.h"

#include <QTemporaryDir>
#include <QTest>

using clitest::runCli;
using clitest::writeFile;
using namespace fwtest;

namespace {

// Runs qira-cli firmware as a child process on files built in memory, then compares its report and
// exit code and asks the simulated receiver what arrived. validFile() is the good file that the
// tests send as it is or spoil in one place, and crcOf() works out the checksum line the report
// must show. One simulator, started in initTestCase(), serves the whole class, so tests note its
// command count before a run and compare it afterwards to show that nothing was sent. cleanup()
// collects the simulator's complaints after each test.
QByteArray validFile()
{
    // The length 7 is six characters and the closing zero byte; without it the array would end
    // before that zero.
    return withVersion(firmwareFile(), RomStart + 300, QByteArray("2.01.7\0", 7));
}

// Eight upper-case hex digits over the whole file, filled with zeros on the left: 0x1a2b becomes
// 00001A2B.
QByteArray crcOf(const QByteArray &file)
{
    return QByteArray::number(CalcCRC32(file), 16).rightJustified(8, '0').toUpper();
}

} // namespace

class TstCliFirmware : public QObject {
    Q_OBJECT
    TReceiverSim FSim;
    QTemporaryDir FDir;

    // Gives back an empty path when the file cannot be written, since QVERIFY cannot be used in a
    // function that returns a value. Rows reuse the name, so each one overwrites the last.
    QString fixture(const char *name, const QByteArray &bytes)
    {
        const QString path = FDir.filePath(QLatin1String(name));
        return writeFile(path, bytes) ? path : QString();
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(FSim.Start(&error), qPrintable(error));
        QVERIFY(FDir.isValid());
    }

    void cleanup()
    {
        const QString problems = takeSimProblems(FSim);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void check_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("out");
        const QByteArray valid = validFile();
        QTest::newRow("valid") << valid << 0
                               << "signature: valid\nsize: 2097194 bytes\nversion: 2.01.7\ncrc: " + crcOf(valid) + '\n';
        // A file without a version is still valid: code 0, and the checksum is shown all the same.
        QTest::newRow("no version") << firmwareFile() << 0
                                    << "signature: valid\nsize: 2097194 bytes\nversion: unknown\ncrc: "
                + crcOf(firmwareFile()) + '\n';
        // 2097194 - 1 = 2097193. Once the signature check fails, version and checksum are given as
        // (n/a).
        QTest::newRow("one byte short") << valid.chopped(1) << 1
                                        << QByteArray("signature: not valid (2097193 bytes, a firmware file has 2097194)\n"
                                                      "size: 2097193 bytes\nversion: (n/a)\ncrc: (n/a)\n");
        // The length stays right, so the refusal must come from byte 40, the CR of the CR LF.
        QTest::newRow("no CR LF at 40") << changed(valid, 40, ' ') << 1
                                        << QByteArray("signature: not valid (no CR LF after the signature)\n"
                                                      "size: 2097194 bytes\nversion: (n/a)\ncrc: (n/a)\n");
    }
    void check()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QFETCH(QByteArray, out);
        const QString path = fixture("check.Bin", bytes);
        const int commands = FSim.Commands();
        const clitest::TCliRun r = runCli({QStringLiteral("firmware"), QStringLiteral("--check"), path});
        QCOMPARE(r.code, code);
        // The whole output is compared, with the file line put in front here, where the path is
        // known.
        QCOMPARE(r.out, "file: " + path.toUtf8() + '\n' + out);
        QCOMPARE(FSim.Commands(), commands);
    }

    void send_data()
    {
        QTest::addColumn<bool>("boot");
        QTest::newRow("software") << false;
        QTest::newRow("boot loader") << true;
    }
    void send()
    {
        QFETCH(bool, boot);
        const QByteArray file = validFile();
        const QString path = fixture("send.Bin", file);
        QStringList args{QStringLiteral("firmware"), path, QStringLiteral("--device"), FSim.DevicePath()};
        if (boot)
            args << QStringLiteral("--boot");
        // Two minutes in milliseconds, as a file of about 2 MB has to cross the line.
        const clitest::TCliRun r = runCli(args, 120000);
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("version 2.01.7"));
        QCOMPARE(FSim.FirmwareKind(), boot ? 2 : 1);
        // The part of the file before RomStart is not sent; the receiver gets four bytes, 00 20 00
        // 00, and then everything from RomStart on.
        QCOMPARE(FSim.Firmware(), QByteArray::fromHex("00200000") + file.mid(RomStart));
    }

    void refusedFileSendsNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one byte longer") << validFile() + 'x';
        // Byte 41 is the LF; check_data() spoils the CR at 40, so between them both bytes are
        // covered.
        QTest::newRow("no CR LF at 40") << changed(validFile(), 41, ' ');
        QTest::newRow("signature case") << changed(validFile(), 0, 'b');
        QTest::newRow("empty") << QByteArray();
    }
    void refusedFileSendsNothing()
    {
        QFETCH(QByteArray, bytes);
        const QString path = fixture("refused.Bin", bytes);
        const int commands = FSim.Commands();
        // A working device is named, so that code 1 can only be due to the file.
        const clitest::TCliRun r =
            runCli({QStringLiteral("firmware"), path, QStringLiteral("--device"), FSim.DevicePath()});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains("not a firmware file"));
        // Waits for the simulator to settle, so that a command still on its way would be counted
        // below.
        QVERIFY(FSim.WaitIdle());
        QCOMPARE(FSim.Commands(), commands);
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        const QString fw = QStringLiteral("firmware"), check = QStringLiteral("--check");
        // Just the name; badArguments() writes the file before each run, so rows that use it are
        // not refused for a missing file.
        const QString file = FDir.filePath(QStringLiteral("args.Bin"));
        QTest::newRow("no file") << QStringList{fw} << 2;
        QTest::newRow("check without file") << QStringList{fw, check} << 2;
        QTest::newRow("two files") << QStringList{fw, file, file} << 2;
        QTest::newRow("check with --boot") << QStringList{fw, check, file, QStringLiteral("--boot")} << 2;
        // A check uses no port, so naming one together with --check is an error in the arguments.
        QTest::newRow("check with a port")
            << QStringList{fw, check, file, QStringLiteral("--port"), QStringLiteral("COM1")} << 2;
        QTest::newRow("unknown option") << QStringList{fw, file, QStringLiteral("--fast")} << 2;
        // The arguments are in order from here on and it is the file that cannot be used: 1
        // instead of 2.
        QTest::newRow("missing file") << QStringList{fw, check, FDir.filePath(QStringLiteral("none.Bin"))} << 1;
        QTest::newRow("a directory") << QStringList{fw, FDir.path(), QStringLiteral("--device"), FSim.DevicePath()}
                                     << 1;
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QVERIFY(writeFile(FDir.filePath(QStringLiteral("args.Bin")), validFile()));
        const int commands = FSim.Commands();
        const clitest::TCliRun r = runCli(args);
        QCOMPARE(r.code, code);
        QVERIFY(!r.err.isEmpty());
        QCOMPARE(FSim.Commands(), commands);
    }
};

QTEST_GUILESS_MAIN(TstCliFirmware)
#include "tst_cli_firmware.moc"
