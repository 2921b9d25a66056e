// SPDX-License-Identifier: GPL-3.0-or-later
#include "RawPty.h"
#include "link/CommUnit.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <termios.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The test writes on the master, the unit opens the slave.
struct TPty : TRawPty {
    void send(const QByteArray &b) const { QCOMPARE(::write(master, b.constData(), size_t(b.size())), ssize_t(b.size())); }
    int speed() const
    {
        termios t{};
        ::tcgetattr(master, &t);
        return int(::cfgetospeed(&t));
    }
};

QByteArray pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 31 + seed);
    return b;
}

constexpr int PtyPort = 9;

// A unit whose port is the slave of a fresh pseudo-terminal.
struct TPtyUnit {
    TPty pty;
    bool mapped = (TCommUnit::SetPortDevice(PtyPort, pty.path), true);  // before the unit lists the ports
    TCommUnit c;
    TPtyUnit() { c.SelectPort(PtyPort); }
};

} // namespace

class TstCommUnit : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (int n = 1; n <= TCommUnit::MaxPort; ++n)
            TCommUnit::SetPortDevice(n, QString());
        qunsetenv("QIRA_PORT_MAP");
    }

    void ringKeepsOrderAcrossTheEnd()
    {
        TCommUnit c;
        const QByteArray fill = pattern(9990, 1);
        c.StoreReceived(fill.constData(), fill.size());
        QByteArray out(9990, '\0');
        QVERIFY(c.TakeBytes(out.data(), 9990));
        QCOMPARE(out, fill);
        // 30 bytes written over the end in pieces of one, then read over the end.
        const QByteArray tail = pattern(30, 7);
        for (char ch : tail)
            c.StoreReceived(&ch, 1);
        QCOMPARE(c.BytesAvailable(), 30);
        QByteArray got(30, '\0');
        QVERIFY(!c.TakeBytes(got.data(), 31));
        QVERIFY(c.TakeBytes(got.data(), 30));
        QCOMPARE(got, tail);
        QCOMPARE(c.BytesAvailable(), 0);
        QVERIFY(!c.Overrun());
    }

    // The ring holds 9999 unread bytes; more is dropped and marks an overrun.
    void ringOverflow()
    {
        TCommUnit c;
        const QByteArray big = pattern(9999, 3);
        c.StoreReceived(big.constData(), big.size());
        QVERIFY(!c.Overrun());
        QCOMPARE(c.BytesAvailable(), 9999);
        c.StoreReceived("x", 1);
        QVERIFY(c.Overrun());
        QCOMPARE(c.BytesAvailable(), 9999);
        QByteArray out(9999, '\0');
        QVERIFY(c.TakeBytes(out.data(), 9999));
        QCOMPARE(out, big);
    }

    void overrunFailsTheReceive()
    {
        TPty pty;
        QVERIFY(!pty.path.isEmpty());
        TCommUnit::SetPortDevice(PtyPort, pty.path);
        TCommUnit c;
        QCOMPARE(c.SelectPort(PtyPort), PtyPort);
        QVERIFY(c.OpenPort());
        const QByteArray flood = pattern(12000, 5);
        c.StoreReceived(flood.constData(), flood.size());
        char buf[12];
        QVERIFY(!c.ReceiveData(buf, 12));
        QCOMPARE(c.LastFailure(), cfOverrun);
        QCOMPARE(c.BytesAvailable(), 0);
        pty.send(QByteArray("dUDAzAvE\0\0\0\0", 12));
        QVERIFY(c.ReceiveData(buf, 12));
        QCOMPARE(QByteArray(buf, 8), "dUDAzAvE"_ba);
    }

    void receive()
    {
        TPty pty;
        TCommUnit::SetPortDevice(PtyPort, pty.path);
        TCommUnit c;
        c.SelectPort(PtyPort);
        c.SetTimeOut(120);  // not a multiple of 50
        char buf[64];
        QVERIFY(c.ReceiveData(buf, 0));

        const QByteArray twelve = pattern(12, 9);
        pty.send(twelve);
        QVERIFY(c.ReceiveData(buf, 12));
        QCOMPARE(QByteArray(buf, 12), twelve);

        // One byte short: fails on the time-out and leaves nothing behind.
        pty.send(twelve.left(11));
        QVERIFY(!c.ReceiveData(buf, 12));
        QCOMPARE(c.LastFailure(), cfTimeOut);
        QCOMPARE(c.BytesAvailable(), 0);

        c.SetTimeOut(1);
        QVERIFY(!c.ReceiveData(buf, 1));
        c.SetTimeOut(0);
        QVERIFY(!c.ReceiveData(buf, 1));

        // More than the ring can ever hold.
        QByteArray huge(TCommUnit::BufferSize, '\0');
        QVERIFY(!c.ReceiveData(huge.data(), TCommUnit::BufferSize));
        QCOMPARE(c.LastFailure(), cfTooLarge);
    }

    void receiveCancelled()
    {
        TPty pty;
        TCommUnit::SetPortDevice(PtyPort, pty.path);
        TCommUnit c;
        c.SelectPort(PtyPort);
        QVERIFY(c.OpenPort());
        c.SetTimeOut(60000);
        pty.send(pattern(12, 1));
        char buf[12];
        QTRY_COMPARE(c.BytesAvailable(), 12);
        // Set before: fails at once although the bytes are there.
        c.SetCancel(true);
        QVERIFY(!c.ReceiveData(buf, 12));
        QCOMPARE(c.LastFailure(), cfCancelled);
        c.SetCancel(false);
        QVERIFY(c.ReceiveData(buf, 12));
        // Set while waiting (as a Cancel button does): the wait ends.
        QTimer::singleShot(20, &c, [&c] { c.SetCancel(true); });
        QVERIFY(!c.ReceiveData(buf, 12));
        QCOMPARE(c.LastFailure(), cfCancelled);
    }

    // A send has left the program when SendData returns: nothing of it is
    // still queued for the event loop to write after the exchange moved on.
    void sendCompletes()
    {
        TPtyUnit u;
        TPty &pty = u.pty;
        TCommUnit &c = u.c;
        // More than the pseudo-terminal holds, so the port cannot take it at once.
        const QByteArray big = pattern(300000, 4);
        QByteArray got;
        std::thread reader([&] {
            char buf[8192];
            for (;;) {
                pollfd fd{pty.master, POLLIN, 0};
                if (::poll(&fd, 1, 2000) <= 0)
                    return;  // nothing more comes
                const ssize_t n = ::read(pty.master, buf, sizeof buf);
                if (n <= 0)
                    return;
                got.append(buf, n);
                if (got.size() >= big.size())
                    return;
            }
        });
        const bool sent = c.SendData(big.constData(), int(big.size()));
        reader.join();  // no events run from here on
        QVERIFY(sent);
        QCOMPARE(got.size(), big.size());
        QVERIFY(got == big);
    }

    // What arrives while the line settles is discarded, until it has been
    // quiet; a line that never goes quiet does not hold it for ever.
    void settle()
    {
        TPtyUnit u;
        TPty &pty = u.pty;
        TCommUnit &c = u.c;
        QVERIFY(c.OpenPort());
        pty.send("old reply");
        QTRY_VERIFY(c.BytesAvailable() > 0);
        // Replies still coming in a stream, then silence.
        int sent = 0;
        QTimer chatter;
        connect(&chatter, &QTimer::timeout, &c, [&] {
            pty.send("late");
            if (++sent == 40)
                chatter.stop();
        });
        chatter.start(10);
        c.Settle(300, 5000);
        QCOMPARE(sent, 40);
        QCOMPARE(c.BytesAvailable(), 0);
        const QByteArray fresh = pattern(12, 2);
        pty.send(fresh);
        char buf[12];
        c.SetTimeOut(3000);
        QVERIFY(c.ReceiveData(buf, 12));
        QCOMPARE(QByteArray(buf, 12), fresh);
        QCOMPARE(c.BytesAvailable(), 0);

        sent = -1000000;
        chatter.start(5);
        c.Settle(200, 300);  // returns although the line never goes quiet
        chatter.stop();
    }

    // The device going away (cable pulled, simulator ended) ends a wait at
    // once instead of spinning on it until the time-out.
    void deviceGone()
    {
        auto pty = std::make_unique<TPty>();
        TCommUnit::SetPortDevice(PtyPort, pty->path);
        TCommUnit c;
        c.SelectPort(PtyPort);
        QVERIFY(c.OpenPort());
        c.SetTimeOut(20000);
        QTimer::singleShot(20, &c, [&] { pty.reset(); });
        char buf[12];
        QVERIFY(!c.ReceiveData(buf, 12));
        // Gone during the wait, which is not a port that could not be opened.
        QCOMPARE(c.LastFailure(), cfPortGone);
        // Closed, so the next exchange opens the device afresh. (Not tried
        // here: the system may already have given its name to another terminal.)
        QVERIFY(!c.IsOpen());
    }

    void baudRateOnTheOpenPort()
    {
        TPty pty;
        TCommUnit::SetPortDevice(PtyPort, pty.path);
        TCommUnit c;
        c.SelectPort(PtyPort);
        QCOMPARE(c.BaudRate(), 115200);
        QVERIFY(c.SendData("ab", 2));
        QVERIFY(c.IsOpen());
        QCOMPARE(pty.speed(), int(B115200));
        QVERIFY(c.SetBaudRate(19200));
        QVERIFY(c.IsOpen());
        QCOMPARE(pty.speed(), int(B19200));
        QVERIFY(c.SetBaudRate(19200));
        QVERIFY(c.IsOpen());
        QVERIFY(c.SetBaudRate(115200));
        QCOMPARE(pty.speed(), int(B115200));
        char got[2] = {};
        QCOMPARE(::read(pty.master, got, 2), ssize_t(2));
        QCOMPARE(QByteArray(got, 2), "ab"_ba);
    }

    void sendFailsWithoutPort()
    {
        TCommUnit::SetPortDevice(PtyPort, QStringLiteral("/nonexistent/tty"));
        TCommUnit c;
        c.SelectPort(PtyPort);
        QVERIFY(!c.SendData("x", 1));
        QCOMPARE(c.LastFailure(), cfPortOpen);
        char b;
        QVERIFY(!c.ReceiveData(&b, 1));
        QCOMPARE(c.LastFailure(), cfPortOpen);
    }

    void portTable_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("device");
        QTest::newRow("COM1") << 1 << QStringLiteral("/dev/ttyS0");
        QTest::newRow("COM4") << 4 << QStringLiteral("/dev/ttyS3");
        QTest::newRow("COM5") << 5 << QStringLiteral("/dev/ttyUSB0");
        QTest::newRow("COM12") << 12 << QStringLiteral("/dev/ttyUSB7");
        QTest::newRow("COM13") << 13 << QStringLiteral("/dev/ttyACM0");
        QTest::newRow("COM20") << 20 << QStringLiteral("/dev/ttyACM7");
        QTest::newRow("COM0") << 0 << QString();
        QTest::newRow("COM21") << 21 << QString();
        QTest::newRow("mapped 3") << 3 << QStringLiteral("/dev/pts/4");
        QTest::newRow("mapped 10") << 10 << QStringLiteral("/dev/ttyUSB3");
    }
    void portTable()
    {
        QFETCH(int, number);
        QFETCH(QString, device);
        qputenv("QIRA_PORT_MAP", "3=/dev/pts/4, 10=/dev/ttyUSB3,junk,=x,x=/dev/a,25=/dev/b,7=");
        QCOMPARE(TCommUnit::PortDevice(number), device);
        QCOMPARE(TCommUnit::PortName(7), QStringLiteral("COM7"));
        TCommUnit::SetPortDevice(3, QStringLiteral("/dev/other"));
        QCOMPARE(TCommUnit::PortDevice(3), QStringLiteral("/dev/other"));
    }

    void probe()
    {
        TPty pty;
        QTemporaryDir dir;
        TCommUnit::SetPortDevice(1, pty.path);
        TCommUnit::SetPortDevice(2, dir.path() + QStringLiteral("/none"));
        TCommUnit::SetPortDevice(3, dir.path());  // opens with EISDIR
        QCOMPARE(TCommUnit::ProbePort(1), psAvailable);
        QCOMPARE(TCommUnit::ProbePort(2), psAbsent);
        QCOMPARE(TCommUnit::ProbePort(3), psBusy);
        QCOMPARE(TCommUnit::ProbePort(0), psAbsent);
    }

    void scanAndSelect()
    {
        TPty two, ten;
        for (int n = 1; n <= TCommUnit::MaxPort; ++n)
            TCommUnit::SetPortDevice(n, QStringLiteral("/nonexistent/tty%1").arg(n));
        TCommUnit::SetPortDevice(2, two.path);
        TCommUnit::SetPortDevice(10, ten.path);
        TCommUnit c;
        QCOMPARE(c.Ports(), QStringList({QStringLiteral("10"), QStringLiteral("2")}));
        QCOMPARE(c.FirstPort(), 10);
        QCOMPARE(c.SelectPort(10), 10);
        QCOMPARE(c.SelectPort(5), 10);
        QCOMPARE(c.SelectPort(21), 10);
        QVERIFY(c.SendData("z", 1));
        // The port in use stays listed although a second open would be refused.
        c.ScanPorts();
        QVERIFY(c.Ports().contains(QStringLiteral("10")));
        QCOMPARE(c.SelectPort(2), 2);
        QVERIFY(!c.IsOpen());
    }

    void packets()
    {
        char p[PacketSize];
        TCommUnit::BuildPacket(0x30, p);
        QCOMPARE(QByteArray(p, PacketSize), QByteArray("dUDAzAvE\0\x30\0\0", 12));
        QVERIFY(TCommUnit::CheckPacket(p));
        p[8] = 1;
        QVERIFY(!TCommUnit::CheckPacket(p));
        std::memcpy(p, "dudazave\0", 9);
        QVERIFY(!TCommUnit::CheckPacket(p));
    }
};

QTEST_GUILESS_MAIN(TstCommUnit)
#include "tst_communit.moc"
