// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>

#include "link/QIRAComm.h"
#include "link/ReceiverSession.h"
#include "support/Progress.h"

#include <functional>

class QLabel;
class QFrame;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TL7Segment;
class Tdbmeter;

// Tests: the next backup that cannot be kept is told again, as in a new run.
void ResetBackupWarning();

// The modal window that runs one exchange of the receiver session and
// imitates the receiver's front display meanwhile. Created for one transfer
// by its caller.
class TFTraspaso : public QDialog {
    Q_OBJECT
public:
    // Modes of TrespassData.
    enum TMode { tmReadImage = 1, tmWriteImage = 2, tmSoftware = 3, tmBootLoader = 4 };
    Q_ENUM(TMode)

    explicit TFTraspaso(QWidget *parent = nullptr); // FormCreate

    // Runs one exchange modally: tmReadImage reads the image into `stream`;
    // tmWriteImage writes `stream` (an image); tmSoftware and tmBootLoader send
    // `stream` (a whole firmware file) as a software or boot-loader update.
    // Shows its own failure messages; true when the exchange succeeded. A
    // value outside the modes is refused (false) without a word.
    bool TrespassData(TQIRAComm *link, TMode mode, QByteArray &stream);

    // The same for any exchange of the session, shown with the display of
    // `mode`; Result() holds what it came to. The first backup of a run
    // that cannot be kept is told in a box, later ones are not.
    using TExchange = std::function<TSessionResult(TReceiverSession &, TProgress &)>;
    bool Run(TQIRAComm *link, TMode mode, const TExchange &exchange);
    const TSessionResult &Result() const { return FOutcome; }
    // Off: a write ends without the advice to switch the receiver off and on,
    // which its caller gives once the write was checked.
    void SetPowerAdvice(bool show) { FPowerAdvice = show; }

    // What the window's exchange reports its progress to: the bar and the
    // display's counter follow the steps; Cancel answers cancelled().
    TProgress &Progress() { return FProgress; }
    // Bar and counter at step `pos` of `max` (0: the exchange starts; max 0
    // keeps the bar's range).
    void Progreso(qint64 pos, qint64 max);

    void TimerTimer();
    void DelayerTimer();
    void RelojTimer();
    void CancelBtnClick();

    // Tests drive the three timers by hand: while set, windows created
    // afterwards never start their timers; FireTimer runs a handler when its
    // timer is enabled, as the timer itself would.
    static void SetManualTimers(bool manual);
    enum TTimerId { tiTimer, tiDelayer, tiReloj };
    bool TimerEnabled(TTimerId id) const;
    bool FireTimer(TTimerId id);

    int Phase() const { return FPhase; }
    int Counter() const { return FCounter; }
    int MeterPos() const { return FMeterPos; }
    bool CancelRequested() const { return FCancelled; }
    // True from the start of the exchange until it returned.
    bool ExchangeRunning() const { return FRunning; }

    // Esc: the same as Cancel; the window only closes itself.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    class TBarProgress final : public TProgress {
    public:
        explicit TBarProgress(TFTraspaso *window) : FWindow(window) {}
        void step(qint64 pos, qint64 max) override;
        bool cancelled() const override;

    private:
        TFTraspaso *FWindow;
    };

    void setTimer(TTimerId id, bool on);
    QTimer *timerOf(TTimerId id) const;
    void setLabel(std::initializer_list<int> messages);
    void setLabelRed(bool red);
    void showNumber(int value);
    void finish();

    QLabel *Label1;
    QFrame *Panel1;
    TL7Segment *L7Segment1, *L7Segment2, *L7Segment3, *L7Segment4, *L7Segment5, *L7Segment6;
    QWidget *Image1, *Image2, *Image3;
    QFrame *Panel2;
    Tdbmeter *dbmeter;
    QProgressBar *ProgressBar;
    QPushButton *CancelBtn;
    QTimer *Timer, *Delayer, *Reloj;
    TBarProgress FProgress{this};

    int FMeterPos = 0;
    TMode FMode = tmReadImage; // set by Run
    QPointer<TQIRAComm> FComm; // not owned; may go before the window
    TExchange FExchange;
    TSessionResult FOutcome; // not done until the exchange succeeded
    bool FCancelled = false;
    int FCounter = 0;
    quint8 FPhase = 1;
    bool FRunning = false;  // the exchange is running
    bool FStarted = false;  // the exchange has been started (it runs once)
    bool FClosing = false;  // the window closes itself
    bool FPowerAdvice = true;
    bool FLabelRed = false;
    bool FManual = false;
    bool FEnabled[3] = {false, false, false}; // timer states when driven by hand
};
