// Start-up to first paint of the main window (offscreen, no ports), against a
// bare QMainWindow of the same size as the yardstick: report the ratio.
#include "link/CommUnit.h"
#include "support/Config.h"
#include "windows/main/Main.h"

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir *gDir = nullptr;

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
    TConfigFolders folders;
    folders.ProgramFolder = gDir->path();
    folders.UserFolder = gDir->path();
    folders.BaseName = QStringLiteral("bench");
    folders.IsWritable = [](const QString &) { return true; };
    for (auto _ : state) {
        TFMain w(QStringList{QStringLiteral("qira-utils")}, folders, QStringList{gDir->path()});
        paintNow(w);
        w.FormActivate();
    }
}
BENCHMARK(BM_MainWindowStart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gDir = &dir;
    // No port: the start-up identification has nothing to wait for.
    for (int n = 1; n <= TCommUnit::MaxPort; ++n)
        TCommUnit::SetPortDevice(n, QStringLiteral("/nonexistent/bench-port"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
