// SPDX-License-Identifier: GPL-3.0-or-later
// The port dialog: manual choice, the receiver search over the listed ports
// (against the simulated receiver and silent pseudo-terminals) and the port it
// settles on, which its caller stores: the dialog leaves the settings alone.
#include "link/CommUnit.h"
#include "windows/link/ConfPuerto.h"
#include "link/QIRAComm.h"
#include "support/Config.h"
#include "windows/common/Dialogs.h"
#include "support/Lang.h"

#include "ReceiverSim.h"
#include "RawPty.h"
#include "ScratchConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QComboBox *combo(TFConfPuerto &d) { return d.findChild<QComboBox *>(QStringLiteral("ComboBox")); }
QCheckBox *automatico(TFConfPuerto &d) { return d.findChild<QCheckBox *>(QStringLiteral("Automatico")); }
QPushButton *button(TFConfPuerto &d, const char *name) { return d.findChild<QPushButton *>(QLatin1String(name)); }

} // namespace

class TstConfPuerto : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void portList();
    void portsListedAgain();
    void search_data();
    void search();
    void alreadyConnectedProbesNothing();
    void manualChoice_data();
    void manualChoice();
    void cancelChangesNothing();

private:
    enum TPorts { Receiver12, NoReceiver, NoPorts };
    // Ports 1 and 3 are silent, 12 is the simulator (Receiver12); every other
    // number leads nowhere (with NoPorts all of them). The link starts on `port`.
    void makeLink(int port, TPorts ports, bool identify);
    int runDialog(TFConfPuerto &d, const std::function<void()> &drive);
    QByteArray settingsFile() const;
    bool settingsUntouched() const { return GConfig().ComPort == -1 && settingsFile().isEmpty(); }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TReceiverSim> FSim;
    std::unique_ptr<TRawPty> FPort1, FPort3; // ports nobody answers on
    std::unique_ptr<TQIRAComm> FLink;
    QList<int> FProbes; // port at every status change, repeats folded
};

void TstConfPuerto::initTestCase()
{
    TDialogHook::setSilent(true);
}

void TstConfPuerto::init()
{
    TDialogHook::clear();
    FProbes.clear();
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    CreateGConfig(configfixture::scratchFolders(FDir->path(), FDir->path() + QStringLiteral("/user")));
    QCOMPARE(GConfig().ComPort, -1);
    FSim = std::make_unique<TReceiverSim>();
    QString error;
    QVERIFY2(FSim->Start(&error), qPrintable(error));
    FPort1 = std::make_unique<TRawPty>();
    FPort3 = std::make_unique<TRawPty>();
    QVERIFY(!FPort1->path.isEmpty() && !FPort3->path.isEmpty());
}

void TstConfPuerto::cleanup()
{
    FLink.reset();
    FSim.reset();
    FPort1.reset();
    FPort3.reset();
    DestroyGConfig();
    FDir.reset();
}

void TstConfPuerto::makeLink(int port, TPorts ports, bool identify)
{
    QStringList map;
    for (int n = 1; n <= 20; ++n) {
        QString dev = QStringLiteral("/nonexistent/qira-test-%1").arg(n);
        if (ports == NoPorts)
            ;
        else if (n == 1)
            dev = FPort1->path;
        else if (n == 3)
            dev = FPort3->path;
        else if (n == 12 && ports == Receiver12)
            dev = FSim->DevicePath();
        map << QStringLiteral("%1=%2").arg(n).arg(dev);
    }
    qputenv("QIRA_PORT_MAP", map.join(u',').toLocal8Bit());
    FLink = std::make_unique<TQIRAComm>(port, false);
    FLink->SetTimeOuts(TLinkTimeOuts{150, 150, 150, 150});
    QCOMPARE(FLink->PortNum(), port);
    if (identify)
        QVERIFY(FLink->Connect());
    FLink->SetOnStatusChange([this] {
        if (FProbes.isEmpty() || FProbes.last() != FLink->PortNum())
            FProbes << FLink->PortNum();
    });
    FProbes.clear(); // the call made on installing
}

int TstConfPuerto::runDialog(TFConfPuerto &d, const std::function<void()> &drive)
{
    QTimer::singleShot(0, &d, [&] {
        drive();
        if (d.isVisible())
            d.done(-1); // the driver failed to end the dialog
    });
    return d.ChangePort(FLink.get());
}

QByteArray TstConfPuerto::settingsFile() const
{
    QFile f(GConfig().FileName());
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// A port that appears after the start is listed at the next opening, and at
// once when the list is looked at again; the chosen entry stays chosen.
void TstConfPuerto::portsListedAgain()
{
    makeLink(3, NoReceiver, false);
    const auto entries = [this](TFConfPuerto &d) {
        QStringList items;
        for (int i = 0; i < combo(d)->count(); ++i)
            items << combo(d)->itemText(i).section(u' ', 0, 1);
        return items;
    };
    TCommUnit::SetPortDevice(12, FSim->DevicePath());
    {
        TFConfPuerto d;
        runDialog(d, [&] {
            QCOMPARE(entries(d), (QStringList{u"COM 1"_qs, u"COM 12"_qs, u"COM 3"_qs}));
            QCOMPARE(combo(d)->currentText().section(u' ', 0, 1), u"COM 3"_qs);
            d.reject();
        });
    }
    TCommUnit::SetPortDevice(12, QString()); // unplugged again
    TFConfPuerto d;
    runDialog(d, [&] {
        const QStringList before = entries(d);
        QCOMPARE(before, (QStringList{u"COM 1"_qs, u"COM 3"_qs}));
        automatico(d)->setChecked(false);
        d.AutomaticoClick();
        combo(d)->setCurrentIndex(0);
        TCommUnit::SetPortDevice(7, FPort3->path);
        auto *again = d.findChild<QToolButton *>(QStringLiteral("BuscarPuertos"));
        QVERIFY(again);
        QCOMPARE(again->toolTip(), LangText(905));
        again->click();
        QVERIFY(entries(d).contains(u"COM 7"_qs));
        QCOMPARE(entries(d).size(), before.size() + 1);
        QCOMPARE(combo(d)->currentText().section(u' ', 0, 1), u"COM 1"_qs);
        TCommUnit::SetPortDevice(7, QString());
        d.reject();
    });
    // Looking changes nothing on the link and stores nothing.
    QCOMPARE(FLink->PortNum(), 3);
    QVERIFY(settingsUntouched());
}

void TstConfPuerto::portList()
{
    makeLink(3, Receiver12, false);
    TFConfPuerto d;
    QCOMPARE(d.windowTitle(), LangText(901));
    runDialog(d, [&] {
        QComboBox *c = combo(d);
        // Sorted as text, each number with the device it stands for.
        QCOMPARE(c->count(), 3);
        QCOMPARE(c->itemText(0), QStringLiteral("COM 1  (%1)").arg(FPort1->path));
        QCOMPARE(c->itemText(1), QStringLiteral("COM 12  (%1)").arg(FSim->DevicePath()));
        QCOMPARE(c->itemText(2), QStringLiteral("COM 3  (%1)").arg(FPort3->path));
        QCOMPARE(c->currentIndex(), 2);
        // Automatic at every opening: the list waits until it is unchecked.
        QVERIFY(automatico(d)->isChecked());
        QVERIFY(!c->isEnabled());
        QTest::mouseClick(automatico(d), Qt::LeftButton);
        QVERIFY(c->isEnabled());
        QTest::mouseClick(automatico(d), Qt::LeftButton);
        QVERIFY(!c->isEnabled());
        d.reject();
    });
    QVERIFY(FProbes.isEmpty());
}

void TstConfPuerto::search_data()
{
    QTest::addColumn<int>("startPort");
    QTest::addColumn<int>("ports");
    QTest::addColumn<QList<int>>("probes");
    QTest::addColumn<int>("found");

    // Link on 3, receiver on 12: 1 is tried, then 12, which answers.
    QTest::newRow("receiver on another port") << 3 << int(Receiver12) << QList<int>{1, 12} << 12;
    // The port in force is tried too, last: the receiver may have been
    // switched on since it was last looked for there.
    QTest::newRow("receiver on the port in force") << 12 << int(Receiver12) << QList<int>{1, 3, 12} << 12;
    // Nobody anywhere: the old port comes back, disconnected.
    QTest::newRow("no receiver") << 3 << int(NoReceiver) << QList<int>{1, 3} << 0;
    // No usable port at all: nothing to try.
    QTest::newRow("no usable port") << 0 << int(NoPorts) << QList<int>{0} << 0;
}

void TstConfPuerto::search()
{
    QFETCH(int, startPort);
    QFETCH(int, ports);
    QFETCH(QList<int>, probes);
    QFETCH(int, found);
    makeLink(startPort, TPorts(ports), false);
    QVERIFY(!FLink->Connected());

    TFConfPuerto d;
    int duringSearch = 0;
    // While the search runs (inside its identify exchanges), nothing in the
    // dialog starts another exchange or ends the dialog.
    FLink->SetOnStatusChange([&] {
        if (FProbes.isEmpty() || FProbes.last() != FLink->PortNum())
            FProbes << FLink->PortNum();
        if (!d.Searching() || duringSearch++ > 0)
            return;
        QVERIFY(!button(d, "BitBtn1")->isEnabled());
        QVERIFY(!button(d, "BitBtn2")->isEnabled());
        d.BitBtn1Click();
        d.reject();
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.close());
        QVERIFY(d.isVisible());
    });
    FProbes.clear();
    const int result = runDialog(d, [&] { QTest::mouseClick(button(d, "BitBtn1"), Qt::LeftButton); });

    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(duringSearch > 0);
    QCOMPARE(FProbes, probes);
    QVERIFY(!d.Searching());
    QVERIFY(button(d, "BitBtn1")->isEnabled());
    const QList<TDialogHook::Shown> shown = TDialogHook::shown();
    if (found) {
        QCOMPARE(d.Puerto, found);
        QCOMPARE(FLink->PortNum(), found);
        QVERIFY(FLink->Connected());
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(d.Puerto, startPort);
        QCOMPARE(FLink->PortNum(), startPort);
        QCOMPARE(FLink->Comm().PortNumber(), startPort);  // the transport follows
        QVERIFY(!FLink->Connected());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, TDialogHook::Kind::Error);
        // Without any port the box says so, and what to do.
        QCOMPARE(shown[0].text, ports == NoPorts ? LangText(904) + QStringLiteral("\n\n") + LangText(5406)
                                                 : LangText(904));
    }
    QVERIFY(settingsUntouched());
}

void TstConfPuerto::alreadyConnectedProbesNothing()
{
    makeLink(12, Receiver12, true);
    QVERIFY(FLink->Connected());
    TFConfPuerto d;
    const int result = runDialog(d, [&] { QTest::mouseClick(button(d, "BitBtn1"), Qt::LeftButton); });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(FProbes.isEmpty());
    QVERIFY(FLink->Connected());
    QCOMPARE(d.Puerto, 12);
    QVERIFY(settingsUntouched());
}

void TstConfPuerto::manualChoice_data()
{
    QTest::addColumn<int>("startPort");
    QTest::addColumn<int>("pick"); // list position, -1 for none
    QTest::addColumn<int>("puerto");
    QTest::newRow("another port") << 3 << 0 << 1;
    QTest::newRow("the port in force") << 3 << 2 << 3;
    // No usable port: an empty list, and the port stays what it was.
    QTest::newRow("no usable port") << 0 << -1 << 0;
}

void TstConfPuerto::manualChoice()
{
    QFETCH(int, startPort);
    QFETCH(int, pick);
    QFETCH(int, puerto);
    makeLink(startPort, startPort ? Receiver12 : NoPorts, false);
    const int before = FLink->PortNum();
    TFConfPuerto d;
    const int result = runDialog(d, [&] {
        QTest::mouseClick(automatico(d), Qt::LeftButton);
        QVERIFY(!d.AutomaticoChecked());
        QCOMPARE(combo(d)->count(), pick == -1 ? 0 : 3);
        QCOMPARE(combo(d)->currentIndex(), pick == -1 ? -1 : 2);
        if (pick >= 0)
            combo(d)->setCurrentIndex(pick);
        QTest::mouseClick(button(d, "BitBtn1"), Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(d.Puerto, puerto);
    QVERIFY(settingsUntouched());
    // The caller switches the link; the dialog itself does not.
    QCOMPARE(FLink->PortNum(), before);
    QVERIFY(FProbes.isEmpty());
}

void TstConfPuerto::cancelChangesNothing()
{
    makeLink(3, Receiver12, false);
    TFConfPuerto d;
    const int result = runDialog(d, [&] { QTest::mouseClick(button(d, "BitBtn2"), Qt::LeftButton); });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(settingsUntouched());
    QCOMPARE(FLink->PortNum(), 3);
    QVERIFY(FProbes.isEmpty());
}

QTEST_MAIN(TstConfPuerto)
#include "tst_confpuerto.moc"
