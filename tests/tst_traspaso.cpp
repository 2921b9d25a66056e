// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer window against the simulated receiver: every mode, its display
// script, Cancel at several points and a failing line. The window's timers are
// driven by hand, so nothing depends on how fast the machine is.
#include "windows/link/L7Segment.h"
#include "link/QIRAComm.h"
#include "windows/link/Traspaso.h"
#include "windows/link/dbm.h"
#include "windows/common/Dialogs.h"
#include "support/Lang.h"

#include "FirmwareFixture.h"
#include "ReceiverSim.h"
#include "SimHelpers.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

#include <functional>
#include <memory>

namespace {

using Shown = TDialogHook::Shown;
using Kind = TDialogHook::Kind;

QString lines(std::initializer_list<int> messages)
{
    QStringList l;
    for (int m : messages)
        l << LangText(m);
    return l.join(u'\n');
}

TL7Segment *element(TFTraspaso &w, int n)
{
    return w.findChild<TL7Segment *>(QStringLiteral("L7Segment%1").arg(n));
}

// Digits 1, 2, 4 and 5 as the display shows them.
QString digits(TFTraspaso &w)
{
    QString s;
    for (int n : {1, 2, 4, 5})
        s += element(w, n)->DigitValue();
    return s;
}

QLabel *label(TFTraspaso &w) { return w.findChild<QLabel *>(QStringLiteral("Label1")); }
QProgressBar *bar(TFTraspaso &w) { return w.findChild<QProgressBar *>(QStringLiteral("ProgressBar")); }
QPushButton *cancelBtn(TFTraspaso &w) { return w.findChild<QPushButton *>(QStringLiteral("CancelBtn")); }
Tdbmeter *meter(TFTraspaso &w) { return w.findChild<Tdbmeter *>(QStringLiteral("dbmeter")); }

using fwtest::firmwareFile;

// A 64-block image: byte 10 = 3, the rest a pattern the reader cannot guess.
QByteArray testImage(quint8 salt)
{
    QByteArray img = TReceiverSim::BuiltInImage(64);
    for (int i = 4096; i < img.size(); i += 97)
        img[i] = char(salt ^ (i >> 5));
    return img;
}

using enum TFTraspaso::TMode;

enum TWhen { NoCancel, BeforeStart, AtStep, EscAtStep, CloseBeforeStart, CloseAtStep, AfterLastStep };

} // namespace

class TstTraspaso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void progreso_data();
    void progreso();
    void success_data();
    void success();
    void cancel_data();
    void cancel();
    void communicationError_data();
    void communicationError();
    void cannotBeClosedWhileRunning(); // nor a second transfer started under it
    void closeDuringCompletion_data();
    void closeDuringCompletion();
    void unknownModeRefused_data();
    void unknownModeRefused();

private:
    // Runs TrespassData; `drive` is called inside the modal loop.
    bool run(TFTraspaso &w, TFTraspaso::TMode mode, QByteArray &stream, const std::function<void(TFTraspaso &)> &drive);
    // Fires Reloj until the window closes (at most `limit` ticks); returns the ticks.
    int tickUntilClosed(TFTraspaso &w, int limit, const std::function<void(int)> &each = {});

    std::unique_ptr<TReceiverSim> FSim;
    std::unique_ptr<TQIRAComm> FLink;
};

void TstTraspaso::initTestCase()
{
    TFTraspaso::SetManualTimers(true);
    TDialogHook::setSilent(true);
}

// Every case gets a receiver and a link of its own: a cancelled or failed
// exchange leaves the receiver in the middle of it, with replies still on
// the line, and no case should inherit that.
void TstTraspaso::init()
{
    TDialogHook::clear();
    TSimOptions options;
    options.Image = testImage(0x5a);
    FSim = std::make_unique<TReceiverSim>(options);
    QString error;
    QVERIFY2(FSim->Start(&error), qPrintable(error));
    mapPortsToSim(FSim->DevicePath());
    FLink = std::make_unique<TQIRAComm>(1, true);
    QCOMPARE(FLink->PortNum(), 1);
    QVERIFY(FLink->Connected());
    QVERIFY(FSim->WaitIdle());
}

void TstTraspaso::cleanup()
{
    FLink.reset();
    FSim.reset();
}

bool TstTraspaso::run(TFTraspaso &w, TFTraspaso::TMode mode, QByteArray &stream, const std::function<void(TFTraspaso &)> &drive)
{
    bool driven = false;
    QTimer::singleShot(0, &w, [&] {
        driven = true;
        drive(w);
        // A driver that gave up leaves the window open: end it so the test fails, not hangs.
        if (w.isVisible())
            w.done(QDialog::Rejected);
    });
    const bool result = w.TrespassData(FLink.get(), mode, stream);
    if (!driven)
        qWarning("driver did not run");
    return result;
}

int TstTraspaso::tickUntilClosed(TFTraspaso &w, int limit, const std::function<void(int)> &each)
{
    int ticks = 0;
    while (w.isVisible() && ticks < limit) {
        if (!w.FireTimer(TFTraspaso::tiReloj))
            break;
        ++ticks;
        if (each)
            each(ticks);
    }
    return ticks;
}

// The window's progress as the link reports to it: step(0, total) at the
// start, then step(k, total).
void TstTraspaso::progreso_data()
{
    QTest::addColumn<QList<int>>("calls"); // pairs pos, max
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("counter");

    QTest::newRow("start") << QList<int>{0, 67} << 67 << -1 << 0;
    QTest::newRow("last step shows 99") << QList<int>{0, 67, 67, 67} << 67 << 67 << 99;
    QTest::newRow("first step") << QList<int>{0, 67, 1, 67} << 67 << 1 << 0;
    QTest::newRow("half way") << QList<int>{0, 66, 33, 66} << 66 << 33 << 49;
    QTest::newRow("half rounds to even, down") << QList<int>{0, 200, 5, 200} << 200 << 5 << 1;   // 2.5 -> 2
    QTest::newRow("half rounds to even, up") << QList<int>{0, 200, 3, 200} << 200 << 3 << 1;     // 1.5 -> 2
    QTest::newRow("read drops to 33") << QList<int>{0, 65, 1, 65, 2, 33} << 33 << 2 << 5;
    QTest::newRow("step past the total") << QList<int>{0, 33, 40, 33} << 33 << 33 << 99;
    QTest::newRow("no total keeps the range") << QList<int>{0, 67, 5, 0} << 67 << 5 << 6;
}

void TstTraspaso::progreso()
{
    QFETCH(QList<int>, calls);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, counter);
    TFTraspaso w;
    TProgress &progress = w.Progress();
    for (qsizetype i = 0; i + 1 < calls.size(); i += 2)
        progress.step(calls[i], calls[i + 1]);
    QVERIFY(!progress.cancelled());
    QCOMPARE(bar(w)->maximum(), maximum);
    QCOMPARE(bar(w)->value(), value);
    QCOMPARE(w.Counter(), counter);
    w.CancelBtnClick();
    QVERIFY(progress.cancelled());
}

void TstTraspaso::success_data()
{
    QTest::addColumn<TFTraspaso::TMode>("mode");
    QTest::addColumn<int>("blocks"); // of the receiver's image
    QTest::newRow("read") << tmReadImage << 64;
    QTest::newRow("read, 32 blocks") << tmReadImage << 32; // 65 steps announced, then 33
    QTest::newRow("write") << tmWriteImage << 64;
    QTest::newRow("software") << tmSoftware << 64;
    QTest::newRow("boot loader") << tmBootLoader << 64;
}

void TstTraspaso::success()
{
    QFETCH(TFTraspaso::TMode, mode);
    QFETCH(int, blocks);
    if (blocks == 32) {
        // A receiver with half the memory: its second half reads as zeros.
        QByteArray img = TReceiverSim::BuiltInImage(32);
        for (int i = 4096; i < img.size() / 2; i += 97)
            img[i] = char(0xa5 ^ (i >> 5));
        FSim->SetImage(img);
    }
    QByteArray stream;
    const QByteArray written = testImage(0x33);
    const QByteArray firmware = firmwareFile(3 * 4084 + 100);
    if (mode == tmWriteImage)
        stream = written;
    else if (mode >= tmSoftware)
        stream = firmware;
    const int writesBefore = FSim->WriteCount();

    TFTraspaso w;
    QStringList shownDuring; // display at each Reloj tick between progress steps
    QList<int> phases;
    QList<int> barSeen;
    const bool ok = run(w, mode, stream, [&](TFTraspaso &) {
        // Phase 1 before the exchange: label, running light, display.
        QCOMPARE(w.Phase(), 1);
        QCOMPARE(label(w)->text(), lines({2213, 2214}));
        QCOMPARE(w.windowTitle(), LangText(2215));
        QVERIFY(cancelBtn(w)->isEnabled());
        QVERIFY(w.TimerEnabled(TFTraspaso::tiTimer));
        QVERIFY(w.TimerEnabled(TFTraspaso::tiReloj));
        QVERIFY(w.TimerEnabled(TFTraspaso::tiDelayer));
        if (mode == tmReadImage) {
            // The clock, the colon blinking; the light runs towards the computer.
            QVERIFY(digits(w).contains(QRegularExpression(QStringLiteral("^\\d{4}$"))));
            const bool colon = element(w, 3)->Punto();
            w.FireTimer(TFTraspaso::tiReloj);
            QCOMPARE(element(w, 3)->Punto(), !colon);
            QCOMPARE(w.MeterPos(), 17);
            QList<int> seen;
            for (int i = 0; i < 19; ++i) {
                w.FireTimer(TFTraspaso::tiTimer);
                seen << meter(w)->Position();
            }
            QCOMPARE(seen.first(), 16);
            QCOMPARE(seen.mid(15, 4), (QList<int>{1, 0, 17, 16}));
        } else {
            QCOMPARE(digits(w), u"d000"_qs);
            QVERIFY(element(w, 1)->Punto());
            QVERIFY(!element(w, 3)->Punto());
            QList<int> seen;
            for (int i = 0; i < 19; ++i) {
                w.FireTimer(TFTraspaso::tiTimer);
                seen << meter(w)->Position();
            }
            QCOMPARE(seen.first(), 1);
            QCOMPARE(seen.mid(15, 4), (QList<int>{16, 17, 0, 1}));
        }

        // The bar moves with every block, uploads included.
        auto seen = connect(bar(w), &QProgressBar::valueChanged, &w, [&](int v) { barSeen << v; });
        // A clock tick between progress steps, as the real timer would run.
        auto conn = connect(bar(w), &QProgressBar::valueChanged, &w, [&](int) {
            if (w.FireTimer(TFTraspaso::tiReloj))
                shownDuring << digits(w);
        }, Qt::QueuedConnection);
        QVERIFY(w.FireTimer(TFTraspaso::tiDelayer));
        disconnect(conn);
        disconnect(seen);
        QVERIFY(!w.TimerEnabled(TFTraspaso::tiDelayer));
        QVERIFY2(barSeen.size() >= 5, qPrintable(QString::number(barSeen.size())));
        QVERIFY(std::is_sorted(barSeen.begin(), barSeen.end()));
        QCOMPARE(barSeen.last(), bar(w)->maximum());

        if (mode == tmReadImage) {
            QVERIFY(!w.isVisible()); // a read closes as soon as it returns
            return;
        }
        // The completion sequence.
        QVERIFY(w.isVisible());
        QVERIFY(!cancelBtn(w)->isEnabled());
        QVERIFY(bar(w)->isHidden());
        QVERIFY(!w.TimerEnabled(TFTraspaso::tiTimer));
        QCOMPARE(meter(w)->Position(), 0);
        const int ticks = tickUntilClosed(w, 200, [&](int tick) {
            phases << w.Phase();
            const QString d = digits(w);
            switch (mode == tmWriteImage ? 4 : (tick <= 35 ? 2 : tick <= 86 ? 3 : 4)) {
            case 2:
                QCOMPARE(d, u"----"_qs);
                QVERIFY(!element(w, 1)->Punto());
                QCOMPARE(label(w)->palette().color(QPalette::WindowText) == QColor(Qt::red),
                         tick % 2 == 1 && tick < 35);
                QCOMPARE(label(w)->text(), tick < 35 ? lines({2206, 2207, 2208}) : lines({2209, 2210, 2211}));
                break;
            case 3:
                QCOMPARE(d, tick == 86 ? u"F100"_qs : u"F"_qs + QStringLiteral("%1").arg((tick - 35) * 2, 3, 10, QLatin1Char('0')));
                QVERIFY(element(w, 1)->Punto());
                QCOMPARE(label(w)->text(), lines({2209, 2210, 2211}));
                break;
            case 4:
                QCOMPARE(d, u"Good"_qs);
                QVERIFY(!element(w, 1)->Punto());
                QCOMPARE(label(w)->text(), mode == tmWriteImage ? lines({2203, 2204, 2205}) : lines({2209, 2210, 2211}));
                break;
            }
            QVERIFY(!element(w, 3)->Punto());
        });
        QCOMPARE(ticks, mode == tmWriteImage ? 7 : 35 + 51 + 7);
        QVERIFY(!w.isVisible());
        QVERIFY(!w.TimerEnabled(TFTraspaso::tiReloj));
    });

    QVERIFY(ok);
    QVERIFY2(FSim->Problems().isEmpty(), qPrintable(FSim->Problems().join(u"; ")));
    QVERIFY(FLink->Connected());
    const QList<Shown> shown = TDialogHook::shown();
    if (mode == tmReadImage) {
        QCOMPARE(stream.size(), 131072);
        QCOMPARE(stream, FSim->Image());
        QCOMPARE(bar(w)->maximum(), blocks + 1);
        QVERIFY(shown.isEmpty());
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, Kind::Info);
    QCOMPARE(shown[0].text, LangText(2216));
    if (mode == tmWriteImage) {
        QCOMPARE(FSim->WriteCount(), writesBefore + 1);
        QCOMPARE(FSim->Written(), written);
    } else {
        QCOMPARE(FSim->FirmwareKind(), int(mode == tmSoftware ? fkSoftware : fkBootLoader));
        QCOMPARE(FSim->Firmware(), QByteArray::fromHex("00200000") + firmware.mid(42));
    }
    // Between progress steps the display counts up with "d" and never reaches 100.
    QVERIFY(!shownDuring.isEmpty());
    QCOMPARE(shownDuring.last(), u"d099"_qs);
    for (const QString &d : std::as_const(shownDuring))
        QVERIFY2(d.startsWith(u'd') && d.mid(1).toInt() <= 99, qPrintable(d));
}

void TstTraspaso::cancel_data()
{
    QTest::addColumn<TFTraspaso::TMode>("mode");
    QTest::addColumn<int>("when");
    QTest::addColumn<bool>("result");
    const std::pair<TFTraspaso::TMode, const char *> modes[] = {
        {tmReadImage, "read"}, {tmWriteImage, "write"}, {tmSoftware, "software"}, {tmBootLoader, "boot loader"}};
    for (const auto &[mode, name] : modes) {
        QTest::addRow("%s, before the exchange", name) << mode << int(BeforeStart) << false;
        QTest::addRow("%s, at step 3", name) << mode << int(AtStep) << false;
        QTest::addRow("%s, Esc at step 3", name) << mode << int(EscAtStep) << false;
        // A close button that a window manager draws all the same asks for the cancel.
        QTest::addRow("%s, closed before the exchange", name) << mode << int(CloseBeforeStart) << false;
        QTest::addRow("%s, closed at step 3", name) << mode << int(CloseAtStep) << false;
        QTest::addRow("%s, after the last step", name) << mode << int(AfterLastStep) << true;
    }
}

void TstTraspaso::cancel()
{
    QFETCH(TFTraspaso::TMode, mode);
    QFETCH(int, when);
    QFETCH(bool, result);
    QByteArray stream;
    if (mode == tmWriteImage)
        stream = testImage(0x5a);
    else if (mode >= tmSoftware)
        stream = firmwareFile(5 * 4084);
    const QByteArray before = stream;

    TFTraspaso w;
    const bool ok = run(w, mode, stream, [&](TFTraspaso &) {
        if (when == BeforeStart)
            QTest::mouseClick(cancelBtn(w), Qt::LeftButton);
        if (when == CloseBeforeStart) {
            QVERIFY(!w.close());
            QVERIFY(w.isVisible());
        }
        connect(bar(w), &QProgressBar::valueChanged, &w, [&](int value) {
            if (when == AtStep && value == 3)
                QTest::mouseClick(cancelBtn(w), Qt::LeftButton);
            if (when == EscAtStep && value == 3)
                QTest::keyClick(&w, Qt::Key_Escape);
            if (when == CloseAtStep && value == 3) {
                // The window stays until the exchange has stopped.
                QVERIFY(!w.close());
                QVERIFY(w.isVisible());
                QVERIFY(w.ExchangeRunning());
            }
            if (when == AfterLastStep && value == bar(w)->maximum() && value > 3) {
                // Lands in the wait for the last reply, after the last report.
                QTimer::singleShot(0, cancelBtn(w), [&] { QTest::mouseClick(cancelBtn(w), Qt::LeftButton); });
            }
        });
        QVERIFY(w.FireTimer(TFTraspaso::tiDelayer));
        QVERIFY(!cancelBtn(w)->isEnabled());
        if (w.isVisible())
            tickUntilClosed(w, 200);
    });

    QCOMPARE(ok, result);
    const QList<Shown> shown = TDialogHook::shown();
    if (!result) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Kind::Error);
        QCOMPARE(shown[0].text, LangText(2201));
        // Cancel is no communication failure: the receiver stays connected.
        QVERIFY(FLink->Connected());
        if (when == BeforeStart || when == CloseBeforeStart) {
            // The exchange never began: no steps announced beyond the identify's.
            QCOMPARE(FLink->Steps(), 4);
            QCOMPARE(bar(w)->maximum(), 100);
        }
        if (mode == tmReadImage)
            QVERIFY(stream.isEmpty());
        else
            QCOMPARE(stream, before);
        return;
    }
    // Too late to stop it: a success, shown as one.
    QVERIFY(w.CancelRequested());
    if (mode == tmReadImage) {
        QCOMPARE(stream, FSim->Image());
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Kind::Info);
        QCOMPARE(shown[0].text, LangText(2216));
    }
}

void TstTraspaso::communicationError_data()
{
    QTest::addColumn<TFTraspaso::TMode>("mode");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("at");
    QTest::newRow("read, bad CRC") << tmReadImage << int(SimFault::BadCrc) << 4;
    QTest::newRow("read, silence") << tmReadImage << int(SimFault::Silence) << 7;
    QTest::newRow("write, silence half way") << tmWriteImage << int(SimFault::Silence) << 34;
    QTest::newRow("write, wrong code") << tmWriteImage << int(SimFault::WrongCode) << 1;
    QTest::newRow("software, silence") << tmSoftware << int(SimFault::Silence) << 4;
    QTest::newRow("boot loader, wrong magic") << tmBootLoader << int(SimFault::WrongMagic) << 3;
}

void TstTraspaso::communicationError()
{
    QFETCH(TFTraspaso::TMode, mode);
    QFETCH(int, fault);
    QFETCH(int, at);
    QByteArray stream;
    if (mode == tmWriteImage)
        stream = testImage(0x77);
    else if (mode >= tmSoftware)
        stream = firmwareFile(6 * 4084);
    const QByteArray before = stream;
    FLink->SetTimeOuts(TLinkTimeOuts{300, 300, 300, 300});
    TSimFault f;
    f.Kind = SimFault(fault);
    f.At = at;
    FSim->SetFault(f);

    TFTraspaso w;
    const bool ok = run(w, mode, stream, [&](TFTraspaso &) {
        QVERIFY(w.FireTimer(TFTraspaso::tiDelayer));
        // The display stops where it was; no completion sequence follows.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.Phase(), 1);
        QVERIFY(!w.TimerEnabled(TFTraspaso::tiReloj));
        QVERIFY(!w.TimerEnabled(TFTraspaso::tiTimer));
    });

    QVERIFY(!ok);
    const QList<Shown> shown = TDialogHook::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, Kind::Error);
    QCOMPARE(shown[0].text, LangText(2202));
    QVERIFY(!FLink->Connected()); // reset: not connected until the next identify
    QCOMPARE(stream, before);
}

void TstTraspaso::cannotBeClosedWhileRunning()
{
    QByteArray stream = testImage(0x5a);
    TFTraspaso w;
    int closeTries = 0;
    const bool ok = run(w, tmWriteImage, stream, [&](TFTraspaso &) {
        connect(bar(w), &QProgressBar::valueChanged, &w, [&](int value) {
            if (value == 10) {
                ++closeTries;
                QVERIFY(w.isVisible());
                QVERIFY(w.ExchangeRunning());
                // A second transfer on the busy link is refused without touching it.
                TFTraspaso second;
                QByteArray other;
                QVERIFY(!second.TrespassData(FLink.get(), tmReadImage, other));
                QVERIFY(other.isEmpty());
                QVERIFY(FLink->Connected());
            }
        });
        QVERIFY(w.FireTimer(TFTraspaso::tiDelayer));
        // During the completion sequence Esc does not end it early.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(tickUntilClosed(w, 50), 7);
    });
    QVERIFY(ok);
    QCOMPARE(closeTries, 1);
    QCOMPARE(FSim->Written(), stream);
    QCOMPARE(TDialogHook::shown().size(), 2);
    QCOMPARE(TDialogHook::shown()[0].text, LangText(2202)); // the refused second transfer
    QCOMPARE(TDialogHook::shown()[1].text, LangText(2216));
}

// Closing during the completion sequence (a close button some window managers
// draw all the same) ends the display script at once, with its last message.
void TstTraspaso::closeDuringCompletion_data()
{
    QTest::addColumn<TFTraspaso::TMode>("mode");
    QTest::addColumn<int>("ticks");
    QTest::newRow("write, at once") << tmWriteImage << 0;
    QTest::newRow("write, at Good") << tmWriteImage << 3;
    QTest::newRow("software, while it flashes") << tmSoftware << 40;
}

void TstTraspaso::closeDuringCompletion()
{
    QFETCH(TFTraspaso::TMode, mode);
    QFETCH(int, ticks);
    QByteArray stream = mode == tmWriteImage ? testImage(0x5a) : firmwareFile(2 * 4084);
    TFTraspaso w;
    const bool ok = run(w, mode, stream, [&](TFTraspaso &) {
        QVERIFY(w.FireTimer(TFTraspaso::tiDelayer));
        QVERIFY(w.Phase() >= 2);
        for (int i = 0; i < ticks; ++i)
            QVERIFY(w.FireTimer(TFTraspaso::tiReloj));
        QVERIFY(w.isVisible());
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.TimerEnabled(TFTraspaso::tiReloj));
    });
    QVERIFY(ok);
    const QList<Shown> shown = TDialogHook::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, Kind::Info);
    QCOMPARE(shown[0].text, LangText(2216));
}

void TstTraspaso::unknownModeRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
}

// A number that is no mode never reaches the link or the screen.
void TstTraspaso::unknownModeRefused()
{
    QFETCH(int, mode);
    const int commands = FSim->Commands();
    QByteArray stream("kept");
    TFTraspaso w;
    QVERIFY(!w.TrespassData(FLink.get(), TFTraspaso::TMode(mode), stream));
    QVERIFY(!w.isVisible());
    QVERIFY(TDialogHook::shown().isEmpty());
    QCOMPARE(stream, QByteArray("kept"));
    QCOMPARE(FSim->Commands(), commands);
    QVERIFY(FLink->Connected());
}

QTEST_MAIN(TstTraspaso)
#include "tst_traspaso.moc"
