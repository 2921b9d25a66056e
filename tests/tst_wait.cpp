// SPDX-License-Identifier: GPL-3.0-or-later
// The wait window: its controls, Start/Fin disabling the rest of the program,
// Cancel, and the progress adapter that core loops see.
#include "DbFixture.h"
#include "database/QIRAData.h"
#include "database/formats/TextFormat.h"
#include "support/Lang.h"
#include "windows/common/Wait.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// The owner active, then the wait window started over it.
void startActive(QMainWindow &owner, TFWait &w)
{
    owner.show();
    owner.activateWindow();
    // Start must wait until the owner is really active, since the tests that use this helper check
    // which window is active after the end. Activation arrives through events, hence the retry.
    QTRY_VERIFY(owner.isActiveWindow());
    w.Start();
}
} // namespace

// Where both are local variables, the owner is declared before the wait window. The window is then
// destroyed first; the other way round, the owner would delete a child that lives on the stack.
class TstWait : public QObject {
    Q_OBJECT
private slots:
    void createdState();
    void showLabel_data();
    void showLabel();
    void startDisablesOthersAndFinRestores();
    void restartAfterFinSinDestruir();
    void cancelTwiceKeepsCancelado();
    void escapeAndCloseCountAsCancel();
    void finRestoresActiveWindow();
    void finDoesNotPullBackWhenUserLeft();
    void finDestroysLater();
    void ownerDestroyedWhileShown();
    void adapterMovesBarAndScalesLargeTotals_data();
    void adapterMovesBarAndScalesLargeTotals();
    void adapterBusyWhileSizeUnknown();
    void cancelStopsLongLoop();
    void cancelledTextReadIsDiscarded_data();
    void cancelledTextReadIsDiscarded();
};

void TstWait::createdState()
{
    TFWait w;
    QVERIFY(!w.isVisible());
    // isHidden() and not isVisible(), because the window is not shown yet and isVisible() would be
    // false for its children in any case.
    QVERIFY(w.Label1->isHidden());
    QVERIFY(w.Animate->active());
    QVERIFY(w.Cancelar->isEnabled());
    QCOMPARE(w.Cancelar->text(), LangText(3));
    QVERIFY(!w.Cancelado);
    QCOMPARE(w.Progress->minimum(), 0);
    QCOMPARE(w.Progress->maximum(), 100);
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w.size(), QSize(253, 157));
    // The controls must also be reachable by object name; name is passed on so that a failure
    // tells which one is absent.
    for (const char *name : {"Panel1", "Panel2", "Label1", "Animate", "Progress", "Cancelar"})
        QVERIFY2(w.findChild<QWidget *>(QLatin1String(name)), name);
}

void TstWait::showLabel_data()
{
    // Each row is a series of texts for ShowLabel and the visibility expected after the last of
    // them, so the last two rows cover a change in both directions.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("visible");
    QTest::newRow("empty") << QStringList{QString()} << false;
    QTest::newRow("text") << QStringList{QStringLiteral("Cargando lista de Canales")} << true;
    QTest::newRow("text then empty") << QStringList{QStringLiteral("x"), QString()} << false;
    QTest::newRow("empty then text") << QStringList{QString(), QStringLiteral("y")} << true;
}

void TstWait::showLabel()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, visible);
    QMainWindow owner;
    owner.show();
    TFWait w(&owner);
    // The label can be visible only in a window that is shown, so Start comes before the texts.
    w.Start();
    for (const QString &t : texts)
        w.ShowLabel(t);
    QCOMPARE(w.Label1->isVisible(), visible);
    QCOMPARE(w.Label1->text(), texts.last());
    w.FinSinDestruir();
}

void TstWait::startDisablesOthersAndFinRestores()
{
    QMainWindow owner;
    QWidget other;
    QWidget alreadyOff;
    QWidget hidden;
    owner.show();
    other.show();
    alreadyOff.show();
    // Turned off before Start, so the wait window must remember that it was not the one to disable
    // it.
    alreadyOff.setEnabled(false);

    TFWait w(&owner);
    w.Start();
    QVERIFY(w.isVisible());
    QVERIFY(!owner.isEnabled());
    QVERIFY(!other.isEnabled());
    // Only Cancel remains usable, although the owner's window is disabled.
    QVERIFY(w.isEnabled());
    QVERIFY(w.Cancelar->isEnabled());
    // The window blocks the program by disabling the other windows, not by being modal, which is
    // why the states have to be restored at the end.
    QVERIFY(!w.isModal());

    w.FinSinDestruir();
    QVERIFY(!w.isVisible());
    QVERIFY(owner.isEnabled());
    QVERIFY(other.isEnabled());
    QVERIFY(!alreadyOff.isEnabled()); // not ours to enable
    QVERIFY(hidden.isEnabled());
}

void TstWait::restartAfterFinSinDestruir()
{
    QMainWindow owner;
    owner.show();
    TFWait w(&owner);
    w.Start();
    // Taking the states a second time would find the owner already disabled, and the end would
    // then leave it that way.
    w.Start(); // a second Start while shown changes nothing
    w.FinSinDestruir();
    QVERIFY(owner.isEnabled());
    // FinSinDestruir hides the window but keeps it, so the same object can be started again.
    w.Start();
    QVERIFY(!owner.isEnabled());
    QVERIFY(w.isVisible());
    w.FinSinDestruir();
    QVERIFY(owner.isEnabled());
}

void TstWait::cancelTwiceKeepsCancelado()
{
    QMainWindow owner;
    owner.show();
    TFWait w(&owner);
    w.Start();
    // The button sets a flag that a second press must not flip back; the operation itself has to
    // look at it.
    QTest::mouseClick(w.Cancelar, Qt::LeftButton);
    QVERIFY(w.Cancelado);
    QTest::mouseClick(w.Cancelar, Qt::LeftButton);
    QVERIFY(w.Cancelado);
    QVERIFY(w.Cancelar->isEnabled());
    QVERIFY(w.isVisible()); // the caller ends the work, not the button
    QVERIFY(!owner.isEnabled());
    w.FinSinDestruir();
    QVERIFY(w.Cancelado); // cleared only at creation
}

void TstWait::escapeAndCloseCountAsCancel()
{
    {
        // Without an owner, to show that the window works on its own as well.
        TFWait w;
        w.Start();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.Cancelado);
        QVERIFY(w.isVisible());
        w.FinSinDestruir();
    }
    {
        QMainWindow owner;
        owner.show();
        TFWait w(&owner);
        w.Start();
        // close() is taken as a cancel request and the window stays, so the caller's end is still
        // what enables the others.
        w.close();
        QVERIFY(w.Cancelado);
        QVERIFY(w.isVisible()); // the others stay disabled until the caller's Fin
        QVERIFY(!owner.isEnabled());
        w.FinSinDestruir();
        QVERIFY(owner.isEnabled());
    }
}

void TstWait::finRestoresActiveWindow()
{
    QMainWindow owner;
    TFWait w(&owner);
    startActive(owner, w);
    QTRY_VERIFY(w.isActiveWindow());
    w.FinSinDestruir();
    QTRY_COMPARE(QApplication::activeWindow(), &owner);
}

void TstWait::finDoesNotPullBackWhenUserLeft()
{
    QMainWindow owner;
    TFWait w(&owner);
    startActive(owner, w);
    QTRY_VERIFY(w.isActiveWindow());
    // Lets activation events still in the queue arrive first, so that they cannot make a window
    // active again after the switch below.
    QCoreApplication::processEvents();
    // The user switches to another program: none of ours is active.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!w.isActiveWindow());
    w.FinSinDestruir();
    // If the end had asked for the owner to be activated, the request would take effect here,
    // before the check.
    QCoreApplication::processEvents();
    QVERIFY(QApplication::activeWindow() != &owner);
    QVERIFY(owner.isEnabled());
}

void TstWait::finDestroysLater()
{
    QMainWindow owner;
    owner.show();
    // Fin deletes the window later, so it must be created with new. Tests with a window on the
    // stack use FinSinDestruir.
    QPointer<TFWait> w = new TFWait(&owner);
    w->Start();
    w->Fin();
    QVERIFY(w); // still alive until the current event is handled
    QVERIFY(!w->isVisible());
    QVERIFY(owner.isEnabled());
    // Deferred deletions wait for the event loop, which does not run here, so they are sent by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
}

void TstWait::ownerDestroyedWhileShown()
{
    QWidget other;
    other.show();
    auto owner = std::make_unique<QMainWindow>();
    owner->show();
    QPointer<TFWait> w = new TFWait(owner.get());
    // The adapter outlives the window in this test and must notice that it has gone, without using
    // the old pointer.
    TWaitProgress progress(w);
    w->Start();
    QVERIFY(!other.isEnabled());
    // Deletes the wait window as a child of the owner, with no call to Fin, yet the other windows
    // have to be enabled again.
    owner.reset();
    QVERIFY(!w);
    QVERIFY(other.isEnabled()); // the program is not left disabled
    QVERIFY(progress.cancelled()); // and the operation stops
    progress.step(1, 2);        // harmless
}

void TstWait::adapterMovesBarAndScalesLargeTotals_data()
{
    QTest::addColumn<qint64>("pos");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<int>("permille"); // expected value/maximum * 1000
    QTest::newRow("start") << qint64(0) << qint64(2500) << 0;
    QTest::newRow("middle") << qint64(1250) << qint64(2500) << 500;
    QTest::newRow("end") << qint64(2500) << qint64(2500) << 1000;
    QTest::newRow("past end") << qint64(3000) << qint64(2500) << 1000;
    QTest::newRow("negative pos") << qint64(-5) << qint64(2500) << 0;
    // Neither number fits the int range of QProgressBar, so both must be scaled down: 6 of 8
    // thousand million is 0.75, or 750 per thousand.
    QTest::newRow("over int") << qint64(6'000'000'000) << qint64(8'000'000'000) << 750;
    // A scaling that multiplied by this maximum would overflow; the expected share rounds down to
    // 0.
    QTest::newRow("huge") << qint64(1) << std::numeric_limits<qint64>::max() << 0;
}

void TstWait::adapterMovesBarAndScalesLargeTotals()
{
    QFETCH(qint64, pos);
    QFETCH(qint64, max);
    QFETCH(int, permille);
    TFWait w;
    TWaitProgress progress(&w);
    progress.step(pos, max);
    // A maximum of 0 would mean the busy bar, and would also make the division below impossible.
    QVERIFY(w.Progress->maximum() > 0);
    QVERIFY(w.Progress->value() >= 0 && w.Progress->value() <= w.Progress->maximum());
    // Widened before multiplying by 1000, so a large bar value cannot overflow. The scaling and
    // this division may both round, hence the tolerance of 1.
    const qint64 got = qint64(w.Progress->value()) * 1000 / w.Progress->maximum();
    QVERIFY2(qAbs(got - permille) <= 1, qPrintable(QString::number(got)));
    QVERIFY(!progress.cancelled());
}

void TstWait::adapterBusyWhileSizeUnknown()
{
    TFWait w;
    TWaitProgress progress(&w);
    // A maximum of -1 stands for an unknown size. The bar's range becomes 0 to 0, which Qt draws
    // as busy.
    progress.step(0, -1);
    QCOMPARE(w.Progress->maximum(), 0); // the busy bar
    progress.step(5000, -1);
    QCOMPARE(w.Progress->maximum(), 0);
    // The size came after all (the last step of a download).
    progress.step(8000, 8000);
    // A size that fits an int is used as it is, so the bar returns from busy to plain numbers.
    QCOMPARE(w.Progress->maximum(), 8000);
    QCOMPARE(w.Progress->value(), 8000);
}

// A long core loop that only knows TProgress stops at the Cancel button,
// pressed while it runs (the press is delivered by the events that step() lets run).
void TstWait::cancelStopsLongLoop()
{
    QMainWindow owner;
    owner.show();
    TFWait w(&owner);
    w.ShowLabel(QStringLiteral("Cargando lista de Canales"));
    w.Start();
    // The timer can fire only when events are processed, and in the loop below that happens inside
    // step(). The press therefore arrives in the middle of the work.
    QTimer::singleShot(0, w.Cancelar, [&w] { QTest::mouseClick(w.Cancelar, Qt::LeftButton); });
    TWaitProgress progress(&w);
    // The loop uses the base class alone, as core code does that knows nothing of windows.
    TProgress &core = progress;
    qint64 done = 0;
    const qint64 total = 100'000'000; // far longer than the test may run
    for (; done < total; ++done) {
        // Reports at 0, 64, 128 and so on, so a cancel is noticed at the next multiple of 64.
        if (done % 64 == 0) {
            core.step(done, total);
            if (core.cancelled())
                break;
        }
    }
    QVERIFY(done < total);
    QVERIFY(w.Cancelado);
    w.FinSinDestruir();
    QVERIFY(owner.isEnabled());
}

namespace {
// Presses Cancel, as the user would, once the operation has passed `at`.
class TPressCancelAt final : public TProgress {
public:
    // Keeps references, so the window and the inner progress must outlive it while it is in use. A
    // negative at means that Cancel is not pressed.
    TPressCancelAt(TFWait &wait, TProgress &inner, qint64 at)
        : FWait(wait), FInner(inner), FAt(at) {}
    void step(qint64 pos, qint64 max) override
    {
        // Pressed before the step is passed on, so the reader's next cancelled() already sees it.
        // The Cancelado test keeps it to one press.
        if (FAt >= 0 && pos >= FAt && !FWait.Cancelado)
            QTest::mouseClick(FWait.Cancelar, Qt::LeftButton);
        FInner.step(pos, max);
        // Recorded after passing the step on, for the test to see how far the reader came and what
        // total it gave.
        FLast = pos;
        FMax = max;
    }
    bool cancelled() const override { return FInner.cancelled(); }
    qint64 FLast = -1;
    qint64 FMax = 0;

private:
    TFWait &FWait;
    TProgress &FInner;
    qint64 FAt;
};
} // namespace

void TstWait::cancelledTextReadIsDiscarded_data()
{
    // The two cancelled cases stop in the first and the last of the three passes, to show that a
    // late cancel is discarded as well.
    QTest::addColumn<int>("cancelAtPass"); // 0: never
    QTest::newRow("not cancelled") << 0;
    QTest::newRow("cancel in pass 1") << 1;
    QTest::newRow("cancel in pass 3") << 3;
}

// The caller protocol of a load: read into a scratch list behind the wait
// window and copy it in only on success.
void TstWait::cancelledTextReadIsDiscarded()
{
    QFETCH(int, cancelAtPass);
    TQIRAData source;
    fixture::FillFullList(source);
    QList<QByteArray> lines;
    TextFormat::Write(source, true, lines);
    const qint64 n = lines.size();

    TQIRAData working;
    working.SignatureFound = true;
    // A list of its own content, so that anything copied in from the read would show up against
    // before.
    working.Satelites.Add()->Name = "Mine";
    TQIRAData before;
    before.Assign(working);

    QMainWindow owner;
    owner.show();
    auto *wait = new TFWait(&owner);
    QPointer<TFWait> alive = wait;
    wait->ShowLabel(LangText(1401));
    wait->Start();
    TWaitProgress progress(wait);
    // The reader counts its three passes as one run of 3 * n. With 1000 lines, a cancel in pass 1
    // is pressed from position 500 and in pass 3 from 2 * 1000 + 500 = 2500, the middle of the
    // pass.
    TPressCancelAt user(*wait, progress, cancelAtPass ? n * (cancelAtPass - 1) + n / 2 : -1);
    TQIRAData scratch;
    const TListFault result = TextFormat::Read(lines, scratch, &user);
    // The single place where the working list changes; a cancelled read leaves its partial result
    // in scratch.
    if (!result.Failed())
        working.Assign(scratch);
    wait->Fin();

    QVERIFY(owner.isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
    // The total is the same in all cases, since the reader announces it for the three passes
    // before it is stopped.
    QCOMPARE(user.FMax, 3 * n);
    if (cancelAtPass == 0) {
        QVERIFY(!result.Failed());
        QCOMPARE(working.Channels.Count(), TQIRAData::MaxChannels);
        // The reader need not report each line, so its last position may lie up to 50 short of the
        // end. A cancelled read must stay below that mark.
        QVERIFY(user.FLast >= 3 * n - 50);
    } else {
        QCOMPARE(result.Cause, TListFault::Cancelled);
        QVERIFY(user.FLast < 3 * n - 50); // it stopped early
        QVERIFY(working.IsEqual(before));
    }
}

// Supplies main() with a QApplication, which the windows need; the moc output is included below
// because the test class lives in this source file.
QTEST_MAIN(TstWait)
#include "tst_wait.moc"
