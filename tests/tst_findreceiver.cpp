// SPDX-License-Identifier: GPL-3.0-or-later
// The link's receiver search without a window: every listed port, the one in
// force last, against the simulated receiver and silent pseudo-terminals
// mapped through QIRA_PORT_MAP.
#include "ReceiverSim.h"
#include "RawPty.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "support/Progress.h"

#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(TLinkError)

namespace {

// The program's own identify time-out: each silent port costs one.
constexpr TLinkTimeOuts Searching{500, 3000, 3000, 3000, 150};

// Runs `onStep` inside every report of an exchange.
struct TOnStep final : TProgress {
    std::function<void(qint64 pos)> onStep;
    void step(qint64 pos, qint64) override { onStep(pos); }
    bool cancelled() const override { return false; }
};

} // namespace

class TstFindReceiver : public QObject {
    Q_OBJECT

    enum TPlace { On12, Nowhere, NoPorts };

    std::unique_ptr<TReceiverSim> FSim;
    TRawPty FPort1, FPort3; // ports nobody answers on
    std::unique_ptr<TQIRAComm> FLink;
    QList<int> FProbes; // port at every status change, repeats folded
    std::function<void()> FDuringSearch;

    // Ports 1 and 3 are silent, 12 is the receiver (On12); every other number
    // leads nowhere (with NoPorts all of them). The link starts on `port`.
    void makeLink(int port, TPlace place)
    {
        QStringList map;
        for (int n = 1; n <= TCommUnit::MaxPort; ++n) {
            QString dev = QStringLiteral("/nonexistent/qira-test-%1").arg(n);
            if (place != NoPorts && n == 1)
                dev = FPort1.path;
            else if (place != NoPorts && n == 3)
                dev = FPort3.path;
            else if (place == On12 && n == 12)
                dev = FSim->DevicePath();
            map << QStringLiteral("%1=%2").arg(n).arg(dev);
        }
        qputenv("QIRA_PORT_MAP", map.join(u',').toLocal8Bit());
        FLink = std::make_unique<TQIRAComm>(port, false);
        FLink->SetTimeOuts(Searching);
        QCOMPARE(FLink->PortNum(), port);
        FLink->SetOnStatusChange([this] {
            if (FProbes.isEmpty() || FProbes.last() != FLink->PortNum())
                FProbes << FLink->PortNum();
            if (FDuringSearch)
                FDuringSearch();
        });
        FProbes.clear(); // the call made on installing
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!FPort1.path.isEmpty() && !FPort3.path.isEmpty());
    }

    void init()
    {
        FProbes.clear();
        FDuringSearch = {};
        FSim = std::make_unique<TReceiverSim>();
        QString error;
        QVERIFY2(FSim->Start(&error), qPrintable(error));
    }

    void cleanup()
    {
        FLink.reset();
        FSim.reset();
        qunsetenv("QIRA_PORT_MAP");
    }

    void search_data()
    {
        QTest::addColumn<int>("startPort");
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("connected"); // identified on the start port first
        QTest::addColumn<QList<int>>("probes");
        QTest::addColumn<int>("found");
        QTest::addColumn<TLinkError>("error");
        // Ports in list order ("1", "12", "3"), the one in force left out.
        QTest::newRow("receiver on another port") << 3 << int(On12) << false << QList<int>{1, 12} << 12 << leNone;
        // Tried last: the receiver may have been switched on since.
        QTest::newRow("receiver on the port in force") << 12 << int(On12) << false << QList<int>{1, 3, 12} << 12
                                                       << leNone;
        QTest::newRow("connected: searched all the same") << 12 << int(On12) << true << QList<int>{1, 3, 12} << 12
                                                          << leNone;
        // Nobody anywhere: back on the old port, reset.
        QTest::newRow("no receiver") << 3 << int(Nowhere) << false << QList<int>{1, 3} << 0 << leNotFound;
        QTest::newRow("no receiver, link on the first port") << 1 << int(Nowhere) << false << QList<int>{3, 1} << 0
                                                             << leNotFound;
        // No usable port: nothing to try, the reset still told.
        QTest::newRow("no usable port") << 0 << int(NoPorts) << false << QList<int>{0} << 0 << leNoPort;
    }
    void search()
    {
        QFETCH(int, startPort);
        QFETCH(int, place);
        QFETCH(bool, connected);
        QFETCH(QList<int>, probes);
        QFETCH(int, found);
        QFETCH(TLinkError, error);
        makeLink(startPort, TPlace(place));
        if (connected) {
            QVERIFY(FLink->Identify());
            FProbes.clear();
        }

        QCOMPARE(FLink->FindReceiver(), found);
        QCOMPARE(FLink->LastError(), error);
        QCOMPARE(FProbes, probes);
        QVERIFY(!FLink->Busy());
        const int port = found ? found : startPort;
        QCOMPARE(FLink->PortNum(), port);
        QCOMPARE(FLink->Comm().PortNumber(), port); // the transport follows
        QCOMPARE(FLink->Connected(), found != 0);
        if (found)
            QCOMPARE(FLink->GetSoftwareVersion(), QStringLiteral("1.23.004"));
        // The link goes on working where the search left it.
        QCOMPARE(FLink->Identify(), found != 0);
    }

    // A search is refused while an exchange runs, and does not touch the port.
    void refusedWhileBusy()
    {
        makeLink(12, On12);
        int during = -1;
        TOnStep s;
        s.onStep = [&](qint64 pos) {
            if (pos != 2)
                return;
            const QList<int> before = FProbes;
            during = FLink->FindReceiver();
            QCOMPARE(FLink->LastError(), leBusy);
            QCOMPARE(FProbes, before);
        };
        QVERIFY(FLink->Identify(&s));
        QCOMPARE(during, 0);
        QCOMPARE(FLink->PortNum(), 12);
        QVERIFY(FLink->Connected());
    }

    // The search counts as one exchange: a handler run while it waits can
    // neither switch the port nor start another exchange or search.
    void nothingStartsDuringTheSearch()
    {
        makeLink(3, On12);
        QList<bool> nested;
        FDuringSearch = [&] {
            if (!nested.isEmpty() || !FLink->Busy())
                return;
            const int at = FLink->PortNum();
            FLink->SetPort(at == 1 ? 3 : 1);
            nested << (FLink->PortNum() != at);
            nested << FLink->Identify();
            nested << (FLink->FindReceiver() != 0);
            QByteArray image;
            nested << FLink->ReadImage(image);
        };
        QCOMPARE(FLink->FindReceiver(), 12);
        QCOMPARE(nested, QList<bool>({false, false, false, false}));
        QCOMPARE(FProbes, QList<int>({1, 12}));
        QVERIFY(FLink->Connected());
        QCOMPARE(FLink->LastError(), leNone);
    }

    // RequestCancel ends the search where it is: the ports not yet tried are
    // left alone and the old port comes back.
    void cancel()
    {
        makeLink(3, On12);
        const int commands = FSim->Commands();
        // Runs in the first wait: the identify on port 1.
        QTimer::singleShot(0, FLink.get(), [this] { FLink->RequestCancel(); });
        QCOMPARE(FLink->FindReceiver(), 0);
        QCOMPARE(FLink->LastError(), leCancelled);
        QCOMPARE(FProbes, QList<int>({1, 3}));
        QCOMPARE(FLink->PortNum(), 3);
        QVERIFY(!FLink->Connected());
        QCOMPARE(FSim->Commands(), commands);
        // A cancel request does not outlive its search.
        QCOMPARE(FLink->FindReceiver(), 12);
    }
};

QTEST_GUILESS_MAIN(TstFindReceiver)
#include "tst_findreceiver.moc"
