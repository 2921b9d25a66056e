// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver session without a window, against the simulated receiver: an
// image that crosses the line is kept as it went, a verified write reads the
// list back and names where it parts from the one sent, a backup that cannot
// be kept never fails the exchange, and a failed exchange keeps nothing.
#include "FirmwareFixture.h"
#include "ReceiverSim.h"
#include "SimHelpers.h"
#include "database/ReceiverBackups.h"
#include "link/QIRAComm.h"
#include "link/ReceiverSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int SimPort = 9;
// Replies that should come never wait for these; a time-out is only run into on purpose.
constexpr TLinkTimeOuts Patient{3000, 3000, 3000, 3000, 150};
constexpr TLinkTimeOuts Quick{250, 250, 250, 250, 150};

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The stream as it crossed the line: the blocks sent, then zeros.
QByteArray onTheLine(const QByteArray &image, int blocks)
{
    const qsizetype sent = qsizetype(blocks) * ImageBlockSize;
    return image.left(sent) + QByteArray(ImageSize - sent, '\0');
}

} // namespace

class TstReceiverSession : public QObject {
    Q_OBJECT

    TReceiverSim FSim;
    std::unique_ptr<TQIRAComm> FLink;
    std::unique_ptr<QTemporaryDir> FDir;

    QString folder() const { return FDir->filePath(QStringLiteral("backups")); }
    TReceiverSession session() { return TReceiverSession(*FLink, folder()); }
    QList<TBackupEntry> kept() const { return TReceiverBackups(folder()).List(); }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(FSim.Start(&error), qPrintable(error));
        // No other port leads anywhere: the scan never touches a real device.
        mapPortsToSim(FSim.DevicePath(), SimPort);
        FLink = std::make_unique<TQIRAComm>(SimPort, false);
        QCOMPARE(FLink->PortNum(), SimPort);
    }

    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FSim.SetFault({});
        FSim.OnWritten = nullptr;
        FSim.SetImage(TReceiverSim::BuiltInImage(64));
        FLink->SetTimeOuts(Patient);
    }

    void cleanup()
    {
        FSim.OnWritten = nullptr;
        QVERIFY(FSim.WaitIdle());
        const QStringList problems = FSim.Problems();
        FSim.ClearProblems();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    void cleanupTestCase() { FLink.reset(); }

    // Identify tells who answered; so does every exchange after it.
    void identifyNamesTheReceiver()
    {
        const TSessionResult result = session().Identify();
        QVERIFY(result.Ok());
        QCOMPARE(result.Receiver.Hardware, QStringLiteral("QIRA 7000 HW 2.1"));
        QCOMPARE(result.Receiver.Software, QStringLiteral("1.23.004"));
        QVERIFY(result.Backups.isEmpty());
        QVERIFY(kept().isEmpty());
        QCOMPARE(session().Read().Receiver.Software, QStringLiteral("1.23.004"));
    }

    // A backup names the receiver the link identified, and none before it
    // identified one: which receiver holds the list is never guessed.
    void backupNamesTheReceiver()
    {
        FLink->Reset();
        TReceiverSession link = session();
        QVERIFY(link.Read().Ok());
        QVERIFY(!TReceiverBackups::ReceiverOf(kept().first().Path).Known());
        QVERIFY(link.Identify().Ok());
        for (const TSessionResult &result : {link.Read(), link.Write(TReceiverSim::BuiltInImage(64))}) {
            QVERIFY(result.Ok());
            QCOMPARE(result.Receiver.Hardware, QStringLiteral("QIRA 7000 HW 2.1"));
            QCOMPARE(TReceiverBackups::ReceiverOf(kept().first().Path), result.Receiver);
        }
        QCOMPARE(kept().size(), 3);
    }

    void readKeepsTheImage_data()
    {
        QTest::addColumn<int>("blocks");
        QTest::newRow("64 blocks") << 64;
        QTest::newRow("32 blocks") << 32;
    }

    void readKeepsTheImage()
    {
        QFETCH(int, blocks);
        QByteArray served = TReceiverSim::BuiltInImage(blocks);
        served[blocks * ImageBlockSize - 1] = char(0xA5); // no list written anew has it
        FSim.SetImage(served);
        const TSessionResult result = session().Read();
        QVERIFY(result.Ok());
        QCOMPARE(result.Image, onTheLine(served, blocks));
        QCOMPARE(result.Backups.size(), 1);
        QVERIFY(result.Backups.first().Kept);
        QCOMPARE(result.Backups.first().Folder, folder());
        QVERIFY(!result.BackupFailure());
        const QList<TBackupEntry> files = kept();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first().Direction, TBackupDirection::Read);
        QCOMPARE(readBytes(files.first().Path), result.Image);
    }

    // Write, then VerifyWrite with the image sent: both images kept, the
    // list read back compared with the one sent.
    void verifiedWrite_data()
    {
        QTest::addColumn<int>("spoilt"); // the byte the receiver keeps inverted; -1 none
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("what");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("index");
        const QByteArray image = TReceiverSim::BuiltInImage(64);
        QTest::newRow("kept as sent") << -1 << int(TWriteCheck::Same) << int(TListDifference::None) << 0 << 0;
        QTest::newRow("list number") << 24 << int(TWriteCheck::Differs) << int(TListDifference::LNumber) << 0 << 0;
        QTest::newRow("satellite 2") << int(image.indexOf("HOTBIRD")) << int(TWriteCheck::Differs)
                                     << int(TListDifference::Record) << int(TTableKind::Satelites) << 1;
    }

    void verifiedWrite()
    {
        QFETCH(int, spoilt);
        QFETCH(int, check);
        QFETCH(int, what);
        QFETCH(int, table);
        QFETCH(int, index);
        QByteArray image = TReceiverSim::BuiltInImage(64);
        image[24] = char(7); // not what the receiver holds before
        if (spoilt >= 0)
            FSim.SetFault({SimFault::StoreOther, spoilt, 0});
        TReceiverSession link = session();
        const TSessionResult written = link.Write(image);
        QVERIFY(written.Ok());
        QCOMPARE(FSim.Written(), image);
        QVERIFY(!written.Check);
        QCOMPARE(written.Backups.size(), 1);
        QCOMPARE(written.Backups.first().Direction, TBackupDirection::Written);
        QVERIFY(written.Backups.first().Kept);

        const TSessionResult back = link.VerifyWrite(image);
        QVERIFY(back.Ok());
        QVERIFY(back.Check);
        QCOMPARE(int(back.Check->Result), check);
        QCOMPARE(int(back.Check->Difference.What), what);
        if (what == TListDifference::Record) {
            QCOMPARE(int(back.Check->Difference.Table), table);
            QCOMPARE(back.Check->Difference.Index, index);
        }
        QCOMPARE(back.Image, FSim.Image());
        QCOMPARE(back.Backups.size(), 1);
        QCOMPARE(back.Backups.first().Direction, TBackupDirection::Read);

        // Newest first: the read-back came after the write.
        const QList<TBackupEntry> files = kept();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.first().Direction, TBackupDirection::Read);
        QCOMPARE(readBytes(files.first().Path), FSim.Image());
        QCOMPARE(files.last().Direction, TBackupDirection::Written);
        QCOMPARE(readBytes(files.last().Path), image);
    }

    // The receiver falls silent after the write: the read-back fails, with
    // no comparison and nothing more kept than the write.
    void readBackFails()
    {
        FLink->SetTimeOuts(Quick);
        FSim.OnWritten = [this](const QByteArray &) { FSim.SetFault({SimFault::Silence, 2, 0}); };
        const QByteArray image = TReceiverSim::BuiltInImage(64);
        TReceiverSession link = session();
        QVERIFY(link.Write(image).Ok());
        const TSessionResult back = link.VerifyWrite(image);
        QVERIFY(!back.Ok());
        QCOMPARE(back.Error, leTimeOut);
        QVERIFY(!back.Port.IsProblem());
        QVERIFY(!back.Check);
        QVERIFY(back.Image.isEmpty());
        QVERIFY(back.Backups.isEmpty());
        const QList<TBackupEntry> files = kept();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first().Direction, TBackupDirection::Written);
    }

    // A folder that takes no backup: the exchange still succeeds, and the
    // result says where and why the image was not kept.
    void backupNotKept()
    {
        const QString blocker = FDir->filePath(QStringLiteral("file"));
        {
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a folder");
        }
        const QString where = blocker + QStringLiteral("/backups");
        const TSessionResult result = TReceiverSession(*FLink, where).Read();
        QVERIFY(result.Ok());
        QCOMPARE(result.Image, FSim.Image());
        QCOMPARE(result.Backups.size(), 1);
        const TBackupNote *failed = result.BackupFailure();
        QVERIFY(failed);
        QVERIFY(!failed->Kept);
        QCOMPARE(failed->Folder, where);
        QVERIFY(!failed->Error.isEmpty());
    }

    // Only images are kept: a failed read and a firmware update leave no file.
    void nothingElseKept()
    {
        FLink->SetTimeOuts(Quick);
        FSim.SetFault({SimFault::BadCrc, 3, 0});
        const TSessionResult failed = session().Read();
        QVERIFY(!failed.Ok());
        QCOMPARE(failed.Error, leBadCRC);
        QVERIFY(failed.Image.isEmpty());
        QVERIFY(failed.Backups.isEmpty());
        QVERIFY(FSim.WaitIdle());

        FLink->SetTimeOuts(Patient);
        const TSessionResult sent = session().Firmware(fkSoftware, fwtest::firmwareFile(20000));
        QVERIFY(sent.Ok());
        QCOMPARE(FSim.FirmwareKind(), int(fkSoftware));
        QVERIFY(sent.Backups.isEmpty());
        QVERIFY(kept().isEmpty());
        QVERIFY(!QFile::exists(folder()));
    }
};

QTEST_GUILESS_MAIN(TstReceiverSession)
#include "tst_receiversession.moc"
