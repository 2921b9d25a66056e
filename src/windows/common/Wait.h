// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Progress.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class TAnimate;

// Small borderless window shown while a long operation runs on the UI thread.
// It runs nothing itself: the caller moves Progress, lets events run and reads
// Cancelado. While it is shown every other window of the program is disabled,
// so Cancel is the only possible input.
//
// Caller protocol: create (on the heap when Fin is used), ShowLabel, set the
// maximum of Progress, Start; in the loop set the position, let events run,
// stop on Cancelado; Fin (or FinSinDestruir to show it again later) on every exit.
class TFWait : public QWidget {
    Q_OBJECT
public:
    explicit TFWait(QWidget *owner = nullptr);
    ~TFWait() override;

    void ShowLabel(const QString &text);
    void Start();
    void FinSinDestruir();
    // FinSinDestruir, then deleteLater: only for windows created with new.
    void Fin();

    // The user pressed Cancel; cleared only at creation.
    bool Cancelado = false;

    QFrame *Panel2 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    TAnimate *Animate = nullptr;
    QProgressBar *Progress = nullptr;
    QPushButton *Cancelar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override; // Esc presses Cancel

private:
    void FormCreate();
    void CancelarClick();
    void centreOnOwner();
    void enableRemembered();

    QPointer<QWidget> FOwner;
    QPointer<QWidget> FActiveWnd;
    QList<QPointer<QWidget>> FDisabledWnds;
    bool FFinishing = false;
};

// The core's progress interface over a wait window: step() moves the bar and
// lets pending events run (so the window repaints and Cancel can be pressed),
// cancelled() reports the Cancel button. Events run at most every few
// milliseconds so that a reader calling step() per item stays fast; the first
// step always lets them run.
class TWaitProgress final : public TProgress {
public:
    explicit TWaitProgress(TFWait *wait);
    void step(qint64 pos, qint64 max) override;
    bool cancelled() const override;

private:
    QPointer<TFWait> FWait;
    QElapsedTimer FLastEvents;
};

// A wait window for one core operation, opened at Open or when the work
// first reports progress, so that a step with nothing to wait for shows none;
// it closes when this goes.
class TWaitOnStep final : public TProgress {
public:
    TWaitOnStep(QWidget *owner, int message);
    ~TWaitOnStep() override;
    TWaitOnStep(const TWaitOnStep &) = delete;
    TWaitOnStep &operator=(const TWaitOnStep &) = delete;
    void Open();
    void step(qint64 pos, qint64 max) override;
    bool cancelled() const override;

private:
    QWidget *FOwner;
    int FMessage;
    QPointer<TFWait> FWait;
    std::optional<TWaitProgress> FProgress;
};

// Runs `work` (a list read, say) with a wait window that shows `message`
// from the start and closes after it; `work` reports to the progress given,
// which Cancelar stops. Message 0 runs it at once, without a window or
// progress. Gives what `work` gives.
bool RunWithWait(QWidget *owner, int message, const std::function<bool(TProgress *)> &work);

// The find-folder animation of the wait window, drawn here: a folder and a
// magnifying glass circling over it, frames 2 to 29 in a loop.
class TAnimate : public QWidget {
    Q_OBJECT
public:
    explicit TAnimate(QWidget *parent = nullptr);
    void setActive(bool active);
    bool active() const { return FActive; }
    int frame() const { return FFrame; }

    static constexpr int StartFrame = 2;
    static constexpr int StopFrame = 29;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void updateTimer();

    bool FActive = false;
    int FFrame = StartFrame;
    int FTimerId = 0;
};
