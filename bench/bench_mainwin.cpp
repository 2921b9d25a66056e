// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to first paint of the main window (offscreen, no ports), against a
// bare QMainWindow of the same size as the yardstick: report the ratio.
#include "MainBench.h"

#include <QMainWindow>

#include <benchmark/benchmark.h>

namespace {

void paintNow(QWidget &w)
{
    w.show();
    w.grab(); // renders the whole window once
    QCoreApplication::processEvents();
}

void BM_BareWindow(benchmark::State &state)
{
    for (auto _ : state) {
        QMainWindow w;
        w.resize(608, 474);
        paintNow(w);
    }
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond);

void BM_MainWindowStart(benchmark::State &state)
{
    for (auto _ : state) {
        auto w = mainbench::newMain();
        paintNow(*w);
        w->FormActivate();
    }
}
BENCHMARK(BM_MainWindowStart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return mainbench::run(argc, argv);
}
