// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main-window benchmarks share: the run offscreen with a temporary
// folder of its own and no serial ports, and the real main window with its
// settings and language files in that folder.

#include "DbFixture.h"
#include "MainTestKit.h"

#include "database/ListDocument.h"

#include "windows/common/Dialogs.h"
#include "windows/main/Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace mainbench {

// The run's temporary folder, set while the benchmarks run.
inline QTemporaryDir *gDir = nullptr;

// A window paints only once the platform has exposed it.
inline void waitExposed(QWidget *w)
{
    for (int i = 0; i < 1000 && !(w->windowHandle() && w->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Counts the paints of the widgets it watches: a benchmark that says it
// times a paint checks that one happened.
class TPaints : public QObject {
public:
    int Count = 0;
    // With a clock: its reading when the first paint began.
    const QElapsedTimer *Clock = nullptr;
    qint64 FirstAt = -1;
    void watch(QWidget *w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && Count++ == 0 && Clock)
            FirstAt = Clock->nsecsElapsed();
        return false;
    }
};

// Waits for `window`'s expose, which paints it, and tells how many paints
// `window` and `view` (its list) had meanwhile.
inline int paintsUntilExposed(QWidget *window, QWidget *view, const QElapsedTimer *clock = nullptr,
                              qint64 *firstAt = nullptr)
{
    TPaints count;
    count.Clock = clock;
    count.watch(window);
    count.watch(view);
    waitExposed(window);
    if (firstAt)
        *firstAt = count.FirstAt;
    return count.Count;
}

// Acts on every window of type T once it is shown, on the next turn of the
// event loop (inside the window's own modal loop).
template <class T> class TOnShow : public QObject {
public:
    explicit TOnShow(std::function<void(T *)> act) : FAct(std::move(act)) { qApp->installEventFilter(this); }
    ~TOnShow() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *w = qobject_cast<T *>(watched))
                QTimer::singleShot(0, w, [this, w] { FAct(w); });
        return false;
    }

private:
    std::function<void(T *)> FAct;
};

// The main window, not yet shown.
inline std::unique_ptr<TFMain> newMain()
{
    return mainfixture::newMain(gDir->path(), gDir->path(), gDir->path());
}

// The same shown and activated, as after start-up.
inline std::unique_ptr<TFMain> shownMain()
{
    auto w = newMain();
    w->show();
    w->FormActivate();
    QCoreApplication::processEvents();
    return w;
}

// Shown and activated with `list` open (the full list when none is given)
// and option `option` shown.
inline std::unique_ptr<TFMain> mainWithList(int option, const TQIRAData *list = nullptr)
{
    auto w = shownMain();
    TQIRAData full;
    if (!list)
        fixture::FillFullList(full);
    w->Document().Adopt(list ? *list : full);
    w->SetOpen();
    w->SelectOption(option);
    QCoreApplication::processEvents();
    return w;
}

// Runs the benchmarks offscreen, in a temporary folder, with no port (the
// start-up identification has nothing to wait for); `prepare` (false: exit
// code 1) runs first.
inline int run(int argc, char **argv, const std::function<bool(QTemporaryDir &)> &prepare = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gDir = &dir;
    mainfixture::noPorts();
    if (prepare && !prepare(dir))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gDir = nullptr;
    return 0;
}

// The same with a full list written as an image into the folder first (its
// name into `image`) and every message box answered unseen.
inline int runWithFullImage(int argc, char **argv, QString &image)
{
    return run(argc, argv, [&image](QTemporaryDir &dir) {
        image = dir.filePath(QStringLiteral("full.Dat"));
        if (!mainfixture::writeBytes(image, fixture::FullImage()))
            return false;
        TDialogHook::setSilent(true);
        return true;
    });
}

} // namespace mainbench
