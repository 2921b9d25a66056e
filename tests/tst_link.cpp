// SPDX-License-Identifier: GPL-3.0-or-later
// The program's transport and protocol against the simulated receiver over a
// pseudo-terminal: the exchanges, the faults a receiver or a line can produce,
// and the link's own guards.
#include "FirmwareFixture.h"
#include "ReceiverSim.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "support/Lang.h"
#include "support/Progress.h"

#include <QTest>

#include <functional>
#include <memory>

// Qt's meta-type system has to know SimFault, because faults_data() stores it in a table column
// and faults() reads it back with QFETCH.
Q_DECLARE_METATYPE(SimFault)

namespace {

// The simulator answers under this number. creation() and deviceGoneMidExchange() borrow the next
// two, 8 and 9, so a new test should not claim those for itself.
constexpr int SimPort = 7;

// Replies that should come never wait for these, however loaded the machine;
// a time-out is only ever run into on purpose, with Quick.
constexpr TLinkTimeOuts Patient{3000, 3000, 3000, 3000, 150};
// The late rows of faults_data() delay a reply by 600, well past these 250, so the time-out comes
// before the reply does. Raising these values without raising the delays would turn those rows
// into successes.
constexpr TLinkTimeOuts Quick{250, 250, 250, 250, 150};

// exRead32 reads from a receiver whose image announces 32 blocks.
enum Exchange { exIdentify, exRead, exWrite, exFirmware, exRead32 };

// An image that tells every block apart; byte 10 picks the receiver variant.
QByteArray testImage(bool full, int seed = 0)
{
    // The term i * 7 alone repeats every 256 bytes, so blocks whose size is a multiple of 256
    // would look alike. The 13 added per block shifts each one, and a block stored in the wrong
    // place shows up. The seed shifts the whole pattern.
    QByteArray b(ImageSize, '\0');
    for (int i = 0; i < ImageSize; ++i)
        b[i] = char((i / ImageBlockSize) * 13 + i * 7 + seed);
    // Magic and variant byte go in after the fill, which would otherwise overwrite them. Without
    // the magic WriteImage() refuses the image with leBadImage.
    std::memcpy(b.data(), "dudazave", 8);
    // The value 3 goes with the receiver that sends 64 blocks and 1 with the one that sends 32, as
    // read_data() expects.
    b[10] = char(full ? 3 : 1);
    return b;
}

using fwtest::firmwareFile;

// What an exchange reports. `onStep` runs inside each report; cancelled()
// answers `cancel`.
struct TSteps final : TProgress {
    QList<int> totals;  // the total at the start and at every change
    QList<int> steps;   // the steps after the start
    bool pastTotal = false;
    bool cancel = false;
    std::function<void(qint64 pos, qint64 max)> onStep;

    void step(qint64 pos, qint64 max) override
    {
        // A report at 0 is recorded even when the total is unchanged, so an exchange that started
        // its progress twice would show as {65, 65} and fail the comparisons. The isEmpty() test
        // also keeps last() off an empty list.
        if (pos == 0 || totals.isEmpty() || totals.last() != max)
            totals.append(int(max));
        if (pos > 0)
            steps.append(int(pos));
        // Once set it stays set, so a single step beyond its total is still visible when the
        // exchange is over.
        pastTotal = pastTotal || pos > max;
        // The callback runs after the lists are updated. cancel() relies on that: it reads
        // totals.first() inside the callback, and expects the step that cancelled to be the last
        // one recorded.
        if (onStep)
            onStep(pos, max);
    }
    bool cancelled() const override { return cancel; }
};

} // namespace

// One simulator and one link serve nearly all tests. initTestCase() ties them together through a
// port number, init() puts the simulator's fault, image and texts and the link's time-outs back
// before every test row, and cleanup() fails the row if the simulator noticed anything wrong in
// what the link sent. A test therefore checks the link's side itself and leaves the wire side to
// cleanup(). Tests that need a link without a port, or a receiver that vanishes, build their own.
class TstLink : public QObject {
    Q_OBJECT

    TReceiverSim FSim;
    // Held by pointer because it can be built only once the simulator's device is registered, and
    // because creation() replaces it.
    std::unique_ptr<TQIRAComm> FLink;

    // Lets the table-driven tests name an exchange by number. Only the two reads fill `result`;
    // for the others it stays as the caller passed it.
    bool run(Exchange ex, QByteArray *result = nullptr, TProgress *progress = nullptr)
    {
        switch (ex) {
        case exIdentify: return FLink->Identify(progress);
        case exRead:
        case exRead32: {
            QByteArray image;
            const bool ok = FLink->ReadImage(image, progress);
            // Handed over on failure too, so that callers can check that a failed read leaves no
            // partial image behind.
            if (result)
                *result = image;
            return ok;
        }
        // Seed 5 makes this image differ from the one init() loads into the simulator.
        case exWrite: return FLink->WriteImage(testImage(true, 5), progress);
        case exFirmware: return FLink->LoadFirmware(fkSoftware, firmwareFile(20000), progress);
        }
        // Reached only by a number outside the enum, which the casts from int table columns would
        // let through.
        return false;
    }

private slots:
    // The order matters: the simulator must run before its device path exists, the path must be
    // registered before the link is created, and a port that is not usable at creation cannot be
    // selected afterwards (see noPort()).
    void initTestCase()
    {
        QString error;
        QVERIFY2(FSim.Start(&error), qPrintable(error));
        TCommUnit::SetPortDevice(SimPort, FSim.DevicePath());
        FLink = std::make_unique<TQIRAComm>(SimPort, false);
        QCOMPARE(FLink->PortNum(), SimPort);
        FLink->SetTimeOuts(Patient);
    }

    // Qt Test calls this before each test function and again before each row of a table, so a test
    // may leave a fault, an image or short time-outs behind.
    void init()
    {
        FSim.SetFault({});
        FSim.SetImage(testImage(true));
        // With the second argument false the simulator goes back to its own texts. An empty
        // payload without it means a block that really is empty, as in the "empty block" row of
        // identifyTexts_data().
        FSim.SetIdentifyPayload({}, false);
        FLink->SetTimeOuts(Patient);
    }

    // Runs after each row, also after a failed one.
    void cleanup()
    {
        // Waiting comes first, because the simulator may still be busy with the end of an exchange
        // and could add to its problems.
        QVERIFY(FSim.WaitIdle());
        const QStringList problems = FSim.Problems();
        // Cleared before the check below, since a failing QVERIFY2 leaves the function at once and
        // the next row would be blamed for these problems.
        FSim.ClearProblems();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    void cleanupTestCase()
    {
        // The link goes first, while the device it has been using still exists.
        FLink.reset();
        FSim.Stop();
    }

    void identify()
    {
        int statusCalls = 0;
        // Setting the handler calls it once straight away, hence the count of 1 before any
        // exchange.
        FLink->SetOnStatusChange([&] { ++statusCalls; });
        QCOMPARE(statusCalls, 1);
        TSteps s;
        QVERIFY(FLink->Identify(&s));
        QVERIFY(FLink->Connected());
        QCOMPARE(FLink->LastError(), leNone);
        QCOMPARE(FLink->GetHardwareVersion(), QStringLiteral("QIRA 7000 HW 2.1"));
        QCOMPARE(FLink->GetSoftwareVersion(), QStringLiteral("1.23.004"));
        // One total for the whole exchange, and each of its four steps reported once and in order.
        QCOMPARE(s.totals, QList<int>({4}));
        QCOMPARE(s.steps, QList<int>({1, 2, 3, 4}));
        QCOMPARE(statusCalls, 3);  // reset at the start, then identified
        FLink->Reset();
        QVERIFY(!FLink->Connected());
        // Text 301 is what stands in for a version while no receiver is identified; faults()
        // expects it after a failed identification too.
        QCOMPARE(FLink->GetHardwareVersion(), LangText(301));
        // The handler refers to a local variable of this test while the link lives on, so it must
        // be taken out before the function returns.
        FLink->SetOnStatusChange({});
    }

    // The texts stop at a zero byte or at the payload's end, never beyond.
    void identifyTexts_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("hard");
        QTest::addColumn<QString>("soft");
        // The hardware text starts at offset 32 and the software text at offset 64; the rows place
        // their bytes by these two offsets.
        QByteArray full(96, '\0');
        std::memcpy(full.data() + 32, "HW", 2);
        std::memcpy(full.data() + 64, "SW", 2);
        QTest::newRow("terminated") << full << QStringLiteral("HW") << QStringLiteral("SW");
        // 70 bytes: the zero at 40 ends the first text after 32 to 39, eight letters. The second
        // fills 64 to 69 and has only the payload's end to stop it.
        QByteArray open(70, 'A');
        open.replace(64, 6, "soft1!");
        open[40] = '\0';
        QTest::newRow("no zero at the end") << open << QStringLiteral("AAAAAAAA") << QStringLiteral("soft1!");
        // 40 bytes leave eight for the first text, 32 to 39, and none for the second.
        QTest::newRow("ends inside the first text") << QByteArray(40, 'h') << QStringLiteral("hhhhhhhh") << QString();
        // 20 bytes do not even reach offset 32. The exchange still succeeds, with both texts
        // empty.
        QTest::newRow("too short") << QByteArray(20, 'x') << QString() << QString();
        QTest::newRow("empty block") << QByteArray() << QString() << QString();
        // Zeros at 40 and 70 cut the texts to 40 - 32 = 8 and 70 - 64 = 6 letters.
        QByteArray longest(4996, 'L');
        longest[40] = '\0';
        longest[70] = '\0';
        QTest::newRow("longest block") << longest << QStringLiteral("LLLLLLLL") << QStringLiteral("LLLLLL");
        // In Windows-1252 the byte 0xE9 is é and 0x80 is €. Latin-1 agrees on the first only, so
        // the second byte tells the two decodings apart.
        QByteArray ansi(96, '\0');
        ansi[32] = char(0xE9);
        ansi[33] = char(0x80);
        QTest::newRow("Windows-1252") << ansi << QStringLiteral("é€") << QString();
    }
    void identifyTexts()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, hard);
        QFETCH(QString, soft);
        FSim.SetIdentifyPayload(payload);
        QVERIFY(FLink->Identify());
        QCOMPARE(FLink->GetHardwareVersion(), hard);
        QCOMPARE(FLink->GetSoftwareVersion(), soft);
    }

    void read_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<int>("blocks");
        QTest::newRow("64 blocks") << true << 64;
        QTest::newRow("32 blocks") << false << 32;
        // The image announces the small variant, yet more blocks follow. The link has to take them
        // rather than stop at 32.
        QTest::newRow("32 announced, 40 sent") << false << 40;
    }
    void read()
    {
        QFETCH(bool, full);
        QFETCH(int, blocks);
        const QByteArray image = testImage(full);
        FSim.SetImage(image);
        // Only a count that differs from what the image announces needs the simulator's help: here
        // 40 against 32.
        if (blocks != (full ? 64 : 32))
            FSim.SetFault({SimFault::ExtraBlock, 0, blocks});
        TSteps s;
        // Old contents in the buffer must be replaced, not added to.
        QByteArray got("old");
        QVERIFY(FLink->ReadImage(got, &s));
        QCOMPARE(got.size(), ImageSize);
        const int sent = blocks * ImageBlockSize;
        QCOMPARE(got.left(sent), image.left(sent));
        // The result has the full image size however many blocks came; what was not sent is zero.
        QCOMPARE(got.mid(sent), QByteArray(ImageSize - sent, '\0'));
        // The link starts out expecting 64 blocks and one more step, 65. A 32-block image lowers
        // that to 33, and a block beyond the 32nd raises it again, so the 40-block row gives {65,
        // 33, 65} and 41 steps.
        QList<int> totals{65};
        if (!full)
            totals.append(33);
        if (blocks > 32 && !full)
            totals.append(65);
        QCOMPARE(s.totals, totals);
        QCOMPARE(s.steps.size(), blocks + 1);
        QCOMPARE(s.steps.last(), blocks + 1);
        QVERIFY(!s.pastTotal);
    }

    void write()
    {
        TSteps s;
        // The simulator's counters run on through all tests, so only the difference counts.
        const int before = FSim.WriteCount();
        const QByteArray image = testImage(true, 5);
        QVERIFY(FLink->WriteImage(image, &s));
        QCOMPARE(FSim.WriteCount(), before + 1);
        QCOMPARE(FSim.Written(), image);
        // 64 blocks and three further steps make 67.
        QCOMPARE(s.totals, QList<int>({67}));
        QCOMPARE(s.steps.size(), 67);
        QCOMPARE(s.steps.last(), 67);
        // The receiver now holds it, as a real one does.
        QByteArray back;
        QVERIFY(FLink->ReadImage(back));
        QCOMPARE(back, image);
    }

    void writeRefusesBadImages_data()
    {
        QTest::addColumn<QByteArray>("image");
        const QByteArray good = testImage(true);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte short") << good.left(ImageSize - 1);
        QTest::newRow("one byte long") << good + 'x';
        // Only the case of the magic differs, so the check must be an exact one.
        QByteArray upper = good;
        std::memcpy(upper.data(), "DUDAZAVE", 8);
        QTest::newRow("magic in upper case") << upper;
        // The size is right here, which leaves the missing magic as the only reason to refuse.
        QTest::newRow("no magic") << QByteArray(ImageSize, '\0');
    }
    void writeRefusesBadImages()
    {
        QFETCH(QByteArray, image);
        TSteps s;
        const int commands = FSim.Commands();
        QVERIFY(!FLink->WriteImage(image, &s));
        QCOMPARE(FLink->LastError(), leBadImage);
        // The image is checked before the first report, so no progress was shown for an exchange
        // that never began.
        QVERIFY(s.totals.isEmpty());
        // Nothing went out: the next exchange is the simulator's next one.
        QVERIFY(FLink->Identify());
        QCOMPARE(FSim.Commands(), commands + 1);
    }

    void firmware_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("romSize");
        QTest::addColumn<int>("blocks");
        // The counts fit blocks of 4084 bytes with four bytes put before the ROM: 4080 + 4 fills
        // one block, 4081 + 4 needs a second, and 2097152 + 4 comes to about 513.5, so 514.
        QTest::newRow("software, whole ROM") << int(fkSoftware) << 2097152 << 514;
        QTest::newRow("boot loader, small") << int(fkBootLoader) << 4080 << 1;
        QTest::newRow("software, two blocks") << int(fkSoftware) << 4081 << 2;
    }
    void firmware()
    {
        QFETCH(int, kind);
        QFETCH(int, romSize);
        QFETCH(int, blocks);
        const QByteArray file = firmwareFile(romSize);
        TSteps s;
        QVERIFY(FLink->LoadFirmware(TFirmwareKind(kind), file, &s));
        QCOMPARE(FSim.FirmwareKind(), kind);
        // The receiver gets four fixed bytes and then all that follows the file's first line. The
        // length 4 is spelled out because the literal contains zero bytes and would otherwise end
        // at the first of them.
        QCOMPARE(FSim.Firmware(), QByteArray("\x00\x20\x00\x00", 4) + file.mid(file.indexOf('\n') + 1));
        // One step per block and three around them; the two-block row ends at 5.
        QCOMPARE(s.totals, QList<int>({blocks + 3}));
        QCOMPARE(s.steps.last(), blocks + 3);
        QVERIFY(!s.pastTotal);
    }

    void firmwareRefusesBadFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        // A bare LF does not end the header line, even with enough bytes after it.
        QTest::newRow("no CR LF") << QByteArray("BOX Digital Satellite Receiver ROM image\n0123456789");
        QTest::newRow("CR LF at the end") << QByteArray("BOX\r\n");
        // Something must follow the CR LF, and five bytes are still too few.
        QTest::newRow("five bytes after CR LF") << QByteArray("BOX\r\n12345");
        QTest::newRow("empty") << QByteArray();
    }
    void firmwareRefusesBadFiles()
    {
        QFETCH(QByteArray, file);
        const int commands = FSim.Commands();
        QVERIFY(!FLink->LoadFirmware(fkSoftware, file));
        QCOMPARE(FLink->LastError(), leBadFirmware);
        QVERIFY(FLink->Identify());
        QCOMPARE(FSim.Commands(), commands + 1);
    }

    // Each fault ends the exchange with failure and no result; the next
    // exchange on the same link works.
    void faults_data()
    {
        QTest::addColumn<int>("exchange");
        QTest::addColumn<SimFault>("fault");
        // `at` counts the receiver's replies from 0. In identify, 0 is the acknowledgement and 1
        // the block. In a read, blocks are 1 to 64 and the end is 65. In write and firmware, 1 is
        // the ready and block n is acknowledged by reply n + 1, so the late ack of block 30 has
        // 31. For EarlyEnd it is the number of blocks sent before the end.
        QTest::addColumn<int>("at");
        // What `arg` means depends on the fault: the false length for BadLength, the delay for
        // Late, the number of blocks for ExtraBlock. Several faults do not need it and pass 0.
        QTest::addColumn<int>("arg");
        QTest::addColumn<int>("error");
        auto row = [](const char *name, Exchange ex, SimFault f, int at, int arg, TLinkError e) {
            QTest::newRow(name) << int(ex) << f << at << arg << int(e);
        };
        row("identify: bad CRC", exIdentify, SimFault::BadCrc, 1, 0, leBadCRC);
        row("identify: wrong magic", exIdentify, SimFault::WrongMagic, 0, 0, leBadPacket);
        row("identify: lower-case magic", exIdentify, SimFault::LowerMagic, 1, 0, leBadPacket);
        row("identify: byte 8 set", exIdentify, SimFault::BadByte8, 0, 0, leBadPacket);
        row("identify: wrong code", exIdentify, SimFault::WrongCode, 0, 0, leBadCode);
        row("identify: block code wrong", exIdentify, SimFault::WrongCode, 1, 0, leBadCode);
        // Lengths on both sides of the permitted range. They must be refused as lengths, before
        // the link waits for bytes that never come.
        row("identify: length 3", exIdentify, SimFault::BadLength, 1, 3, leBadLength);
        row("identify: length 5001", exIdentify, SimFault::BadLength, 1, 5001, leBadLength);
        row("identify: length 65535", exIdentify, SimFault::BadLength, 1, 65535, leBadLength);
        row("identify: silence", exIdentify, SimFault::Silence, 0, 0, leTimeOut);
        row("identify: late block", exIdentify, SimFault::Late, 1, 600, leTimeOut);
        row("identify: garbage", exIdentify, SimFault::Garbage, 0, 5, leBadPacket);
        row("read: wrong ack code", exRead, SimFault::WrongCode, 0, 0, leBadCode);
        row("read: bad CRC in block 5", exRead, SimFault::BadCrc, 5, 0, leBadCRC);
        row("read: bad CRC in block 64", exRead, SimFault::BadCrc, 64, 0, leBadCRC);
        row("read: wrong magic at block 3", exRead, SimFault::WrongMagic, 3, 0, leBadPacket);
        row("read: lower-case magic at the end", exRead, SimFault::LowerMagic, 65, 0, leBadPacket);
        row("read: unknown code at block 2", exRead, SimFault::WrongCode, 2, 0, leBadCode);
        row("read: silence after block 7", exRead, SimFault::Silence, 8, 0, leTimeOut);
        row("read: silence before the end", exRead, SimFault::Silence, 65, 0, leTimeOut);
        row("read: late block 2", exRead, SimFault::Late, 2, 600, leTimeOut);
        row("read: end after 10 blocks", exRead, SimFault::EarlyEnd, 10, 0, leShortImage);
        row("read: end at once", exRead, SimFault::EarlyEnd, 0, 0, leShortImage);
        row("read: end after 63 blocks", exRead, SimFault::EarlyEnd, 63, 0, leShortImage);
        // 31 blocks are too few even for the small variant, so the shortage is measured against
        // what the image announces and not against 64 alone.
        row("read: 32-block receiver ends after 31", exRead32, SimFault::EarlyEnd, 31, 0, leShortImage);
        row("read: a 65th block", exRead, SimFault::ExtraBlock, 0, 65, leLongImage);
        // A length that would do in an identify block is refused here: the read accepts neither
        // 2053 nor 2048.
        row("read: block length 2053", exRead, SimFault::BadLength, 1, 2053, leBadLength);
        row("read: block length 2048", exRead, SimFault::BadLength, 4, 2048, leBadLength);
        row("read: garbage before block 4", exRead, SimFault::Garbage, 4, 7, leBadPacket);
        row("write: no ready", exWrite, SimFault::WrongCode, 1, 0, leBadCode);
        row("write: silence after block 10", exWrite, SimFault::Silence, 12, 0, leTimeOut);
        row("write: late ack of block 30", exWrite, SimFault::Late, 31, 600, leTimeOut);
        row("write: bad end ack", exWrite, SimFault::WrongMagic, 66, 0, leBadPacket);
        row("firmware: silence", exFirmware, SimFault::Silence, 1, 0, leTimeOut);
        row("firmware: bad ack of block 2", exFirmware, SimFault::WrongCode, 3, 0, leBadCode);
    }
    void faults()
    {
        QFETCH(int, exchange);
        QFETCH(SimFault, fault);
        QFETCH(int, at);
        QFETCH(int, arg);
        QFETCH(int, error);
        const Exchange ex = Exchange(exchange);
        const int written = FSim.WriteCount();
        if (ex == exRead32)
            FSim.SetImage(testImage(false));
        // The fault is set once and not cleared before the second run below, which has to succeed.
        // The simulator must therefore spend it on the first exchange.
        FSim.SetFault({fault, at, arg});
        const bool late = fault == SimFault::Late;
        // Only these two faults are meant to run into a time-out. The others must be recognised
        // from the bytes themselves, so the patient values stay and a slow machine cannot turn
        // their error into leTimeOut.
        if (late || fault == SimFault::Silence)
            FLink->SetTimeOuts(Quick);
        QByteArray result;
        QVERIFY(!run(ex, &result));
        // Restored before the retry, which is expected to succeed and must not fail for lack of
        // time.
        FLink->SetTimeOuts(Patient);
        QCOMPARE(int(FLink->LastError()), error);
        QVERIFY(result.isEmpty());
        if (ex == exIdentify) {
            QVERIFY(!FLink->Connected());
            QCOMPARE(FLink->GetHardwareVersion(), LangText(301));
        }
        // A write that broke off must not count as a completed one in the receiver.
        if (ex == exWrite)
            QCOMPARE(FSim.WriteCount(), written);
        // The link cannot tell a reply later than its time-out and settling
        // time from one of the next exchange: let the late one go out first.
        if (late)
            QVERIFY(FSim.WaitIdle());
        // No waiting for the simulator otherwise: what it still sends of the
        // failed exchange is the next exchange's to discard.
        QVERIFY2(run(ex, &result), qPrintable(TQIRAComm::ErrorText(FLink->LastError())));
        if (ex == exRead)
            QCOMPARE(result, testImage(true));
        // The small receiver sends the first half of the image only; the rest of the result is
        // zero.
        if (ex == exRead32)
            QCOMPARE(result, testImage(false).left(ImageSize / 2) + QByteArray(ImageSize / 2, '\0'));
    }

    // The receiver gives up on the closing handshake: the versions stand.
    void identifyWithoutEnd()
    {
        // Reply 2 is the one after the acknowledgement and the block, so both texts are in by the
        // time the silence begins.
        FSim.SetFault({SimFault::Silence, 2, 0});
        // Not put back here, as init() does that before the next test.
        FLink->SetTimeOuts(Quick);
        QVERIFY(FLink->Identify());
        QVERIFY(FLink->Connected());
        QCOMPARE(FLink->GetSoftwareVersion(), QStringLiteral("1.23.004"));
    }

    // Bytes arriving one at a time, across the end of the ring more than once.
    void dribble_data()
    {
        QTest::addColumn<int>("exchange");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("count");
        QTest::newRow("identify") << int(exIdentify) << 0 << 0;
        // Only the blocks from 20 on come byte by byte, five of them; the rest of the image
        // arrives at normal speed.
        QTest::newRow("read, five blocks") << int(exRead) << 20 << 5;
        QTest::newRow("write acks") << int(exWrite) << 0 << 0;
    }
    void dribble()
    {
        QFETCH(int, exchange);
        QFETCH(int, at);
        QFETCH(int, count);
        FSim.SetFault({SimFault::Dribble, at, count});
        // One write per byte is slower than the wire would be; allow for it.
        FLink->SetTimeOuts({5000, 5000, 5000, 5000, 150});
        QByteArray result;
        QVERIFY(run(Exchange(exchange), &result));
        if (exchange == exRead)
            QCOMPARE(result, testImage(true));
    }

    // Cancel through the progress (cancelled() turns true) or by a request
    // from inside a report; -1 stands for the report that brings a new total.
    void cancel_data()
    {
        QTest::addColumn<int>("exchange");
        QTest::addColumn<int>("atStep");
        QTest::addColumn<bool>("direct");
        QTest::newRow("identify, through the progress") << int(exIdentify) << 2 << false;
        QTest::newRow("read, through the progress") << int(exRead) << 10 << false;
        QTest::newRow("read, request") << int(exRead) << 1 << true;
        QTest::newRow("read, at the start") << int(exRead) << 0 << true;
        QTest::newRow("read, on the new total") << int(exRead32) << -1 << true;
        QTest::newRow("write, request") << int(exWrite) << 30 << true;
        // The block just sent still goes out whole; its acknowledgement comes
        // after the exchange gave up.
        QTest::newRow("firmware, through the progress") << int(exFirmware) << 5 << false;
    }
    void cancel()
    {
        QFETCH(int, exchange);
        QFETCH(int, atStep);
        QFETCH(bool, direct);
        if (exchange == exRead32)
            FSim.SetImage(testImage(false));
        TSteps s;
        s.onStep = [&](qint64 pos, qint64 max) {
            // For -1 the hit is the first step whose total differs from the opening one. In the
            // 32-block read the total drops from 65 to 33 at step 2, which is why 2 is the last
            // step expected below.
            const bool hit = atStep == -1 ? (pos > 0 && max != s.totals.first()) : pos == atStep;
            if (!hit)
                return;
            // A request acts on the link directly; the flag is seen only when the link next asks
            // cancelled().
            if (direct)
                FLink->RequestCancel();
            else
                s.cancel = true;
        };
        QByteArray result;
        QVERIFY(!run(Exchange(exchange), &result, &s));
        QCOMPARE(FLink->LastError(), leCancelled);
        QVERIFY(result.isEmpty());
        // Nothing was reported after the step that cancelled.
        QCOMPARE(s.steps.isEmpty() ? 0 : s.steps.last(), atStep == -1 ? 2 : atStep);
        // Runs without the progress, which would cancel again. A cancel must end with its own
        // exchange and not spill over into this one.
        QVERIFY2(run(Exchange(exchange), &result), qPrintable(TQIRAComm::ErrorText(FLink->LastError())));
    }

    // A second exchange started from inside a running one (a timer, a click)
    // is refused without touching the port; the running one goes on.
    void busyGuard()
    {
        QList<bool> nested;
        QList<int> errors;
        int portBefore = FLink->PortNum();
        TSteps s;
        s.onStep = [&](qint64 pos, qint64) {
            // Steps are reported once each, so the nested calls are made a single time, in the
            // middle of the read.
            if (pos != 3)
                return;
            // Inside a lambda a failing QVERIFY leaves only the lambda, but the test is still
            // marked as failed.
            QVERIFY(FLink->Busy());
            QByteArray image;
            nested << FLink->Identify();
            errors << FLink->LastError();
            nested << FLink->ReadImage(image);
            nested << FLink->WriteImage(testImage(true));
            nested << FLink->LoadFirmware(fkSoftware, firmwareFile(100));
            nested << FLink->SendFirmware(fkBootLoader, QByteArray(100, 'x'));
            // Must have no effect while an exchange runs; the port number is compared after the
            // read.
            FLink->SetPort(0);
        };
        QByteArray image;
        // The refused calls must disturb neither the bytes of the running read nor its result.
        QVERIFY(FLink->ReadImage(image, &s));
        QCOMPARE(image, testImage(true));
        QCOMPARE(nested, QList<bool>({false, false, false, false, false}));
        QCOMPARE(errors, QList<int>({leBusy}));
        QCOMPARE(FLink->PortNum(), portBefore);
        QVERIFY(!FLink->Busy());
    }

    void baudPhases()
    {
        // The simulator checks the rate of every command and acknowledgement
        // (cleanup looks at its problems); a read leaves 19200 behind.
        QByteArray image;
        QVERIFY(FLink->ReadImage(image));
        QCOMPARE(FLink->Comm().BaudRate(), 19200);
        // Starts from the 19200 the read left, so the link has to set the command rate itself and
        // cannot rely on the last one.
        QVERIFY(FLink->Identify());
        QCOMPARE(FLink->Comm().BaudRate(), 115200);
    }

    void noPort()
    {
        // Every port is given a device that does not exist, so the link below finds none usable
        // and settles on port 0.
        for (int n = 1; n <= TCommUnit::MaxPort; ++n)
            TCommUnit::SetPortDevice(n, QStringLiteral("/nonexistent/tty%1").arg(n));
        TQIRAComm link(3, true);
        // The simulator's path goes back before the first check, because a failing check ends the
        // function and the shared link still needs this port.
        TCommUnit::SetPortDevice(SimPort, FSim.DevicePath());
        for (int n = 1; n <= TCommUnit::MaxPort; ++n) {
            if (n != SimPort)
                TCommUnit::SetPortDevice(n, QString());
        }
        QCOMPARE(link.PortNum(), 0);
        int statusCalls = 0;
        link.SetOnStatusChange([&] { ++statusCalls; });
        QVERIFY(!link.Identify());
        QCOMPARE(link.LastError(), leNoPort);
        // One call for setting the handler and one for the failed identification.
        QCOMPARE(statusCalls, 2);
        QByteArray image;
        QVERIFY(!link.ReadImage(image));
        QVERIFY(!link.WriteImage(testImage(true)));
        QVERIFY(!link.LoadFirmware(fkSoftware, firmwareFile(100)));
        QCOMPARE(link.LastError(), leNoPort);
        // A port that was not usable at start-up cannot be selected later.
        link.SetPort(SimPort);
        QCOMPARE(link.PortNum(), 0);
    }

    // The receiver's device vanishes in the middle of a read: the link says the
    // port went away, and the next exchange that its port cannot be opened.
    void deviceGoneMidExchange()
    {
        // A simulator of its own, since stopping the shared one would take the receiver away from
        // the other tests.
        TReceiverSim sim;
        QString error;
        QVERIFY2(sim.Start(&error), qPrintable(error));
        const int port = SimPort + 2;
        TCommUnit::SetPortDevice(port, sim.DevicePath());
        {
            TQIRAComm link(port, false);
            link.SetTimeOuts(Patient);
            QCOMPARE(link.PortNum(), port);
            TSteps s;
            s.onStep = [&](qint64 pos, qint64) {
                // Stopping from inside a report guarantees that the read is under way and still
                // has blocks to wait for.
                if (pos == 3)
                    sim.Stop();
            };
            QByteArray image;
            QVERIFY(!link.ReadImage(image, &s));
            QCOMPARE(link.LastError(), lePortGone);
            QVERIFY(TQIRAComm::ErrorText(link.LastError()).contains(QLatin1String("went away")));
            QVERIFY(!link.Identify());
            QCOMPARE(link.LastError(), lePortOpen);
        }
        TCommUnit::SetPortDevice(port, QString());
    }

    // The link identifies at creation and keeps the usable port when asked
    // for one that is not.
    void creation()
    {
        TCommUnit::SetPortDevice(SimPort + 1, QStringLiteral("/nonexistent/tty"));
        // The old link is released first. Assigning the new one directly would build it while the
        // old one still exists, and both would then want the simulator's port.
        FLink.reset();
        FLink = std::make_unique<TQIRAComm>(SimPort + 1);
        FLink->SetTimeOuts(Patient);
        QVERIFY(FLink->PortNum() != SimPort + 1);
        // The simulator's port was usable when this link was created, so it can still be selected
        // afterwards.
        FLink->SetPort(SimPort);
        QCOMPARE(FLink->PortNum(), SimPort);
        QVERIFY(FLink->Connect());
        TCommUnit::SetPortDevice(SimPort + 1, QString());
    }
};

// Provides a main() with an event loop but no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TstLink)
#include "tst_link.moc"
