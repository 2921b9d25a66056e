#pragma once
// What the main-window benchmarks share: the run offscreen with a temporary
// folder of its own and no serial ports, and the real main window with its
// settings and language files in that folder.

#include "MainTestKit.h"

#include "windows/main/Main.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace mainbench {

// The run's temporary folder, set while the benchmarks run.
inline QTemporaryDir *gDir = nullptr;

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

} // namespace mainbench
