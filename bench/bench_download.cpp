// SPDX-License-Identifier: GPL-3.0-or-later
// A 100 000-line list (some 13 MB) from a local HTTP server to lines, with a
// Content-Length and chunked, against the 1 s the transfer may take; how far
// the temporary file ever lags behind what arrived (the list is never whole
// in memory while it comes); and, through the real wait window, how often
// its progress bar is repainted (at most every 20 ms).
#include "HttpFixture.h"
#include "SdxFixture.h"

#include "link/ListDownload.h"
#include "support/Progress.h"
#include "windows/common/Wait.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 100000;
constexpr double BudgetSeconds = 1.0;

httptest::THttpServer *gServer = nullptr;
QByteArray gList;
QString gTemp;

QUrl listUrl(bool chunked)
{
    return QUrl(QString::fromLatin1(gServer->url(chunked ? "/chunked/0192.sdx" : "/_data/0192.sdx")));
}

// The shortest gap between two of a series of moments.
class TGaps {
public:
    void mark()
    {
        if (FLast.isValid()) {
            const qint64 gap = FLast.nsecsElapsed();
            FMin = FMin < 0 ? gap : qMin(FMin, gap);
        }
        FLast.start();
    }
    double minMs() const { return double(FMin) / 1e6; }

private:
    QElapsedTimer FLast;
    qint64 FMin = -1;
};

// Counts the steps while the list arrives (the one that reports the end
// comes when it comes) and the shortest gap between them, and how many bytes
// that had arrived were not yet in the temporary file.
class TStepStats final : public TProgress {
public:
    int Steps = 0;
    TGaps Gaps;
    qint64 Behind = 0;

    void step(qint64 pos, qint64 max) override
    {
        if (pos == max)
            return;
        ++Steps;
        Gaps.mark();
        const QStringList files = QDir(gTemp).entryList({QStringLiteral("qira-list-*")}, QDir::Files);
        if (files.size() == 1)
            Behind = qMax(Behind, pos - QFileInfo(gTemp + u'/' + files.at(0)).size());
    }
    bool cancelled() const override { return false; }

private:
    QElapsedTimer FLast;
};

void report(benchmark::State &state, double seconds, qint64 bytes)
{
    state.counters["MB_per_s"] = double(bytes) / 1e6 / seconds;
    state.counters["budget_pct"] = 100.0 * seconds / BudgetSeconds;
}

void BM_Download(benchmark::State &state)
{
    const bool chunked = state.range(0) == 1;
    state.SetLabel(chunked ? "chunked" : "Content-Length");
    for (auto _ : state) {
        TStepStats stats;
        QElapsedTimer t;
        t.start();
        const TDownloadResult r = DownloadList(listUrl(chunked), &stats);
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (!r.Ok() || r.Lines.size() != Lines + 1) {
            state.SkipWithError("download failed");
            return;
        }
        report(state, s, gList.size());
        state.counters["steps"] = stats.Steps;
        state.counters["min_step_gap_ms"] = stats.Gaps.minMs();
        state.counters["behind_KB"] = double(stats.Behind) / 1024;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * gList.size());
}

// Paint events of the wait window's bar that show a new position (the
// window's own repaints, as it is shown and activated, do not count).
class TPaints final : public QObject {
public:
    int Count = 0;
    TGaps Gaps;
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        const auto *bar = static_cast<QProgressBar *>(watched);
        const QPair<int, int> shown{bar->value(), bar->maximum()};
        if (shown != FLast) {
            ++Count;
            Gaps.mark();
            FLast = shown;
        }
        return false;
    }

private:
    QPair<int, int> FLast{-1, -1};
};

void BM_DownloadWaitWindow(benchmark::State &state)
{
    for (auto _ : state) {
        TFWait wait;
        TPaints paints;
        wait.Progress->installEventFilter(&paints);
        wait.Start();
        TWaitProgress progress(&wait);
        QElapsedTimer t;
        t.start();
        const TDownloadResult r = DownloadList(listUrl(false), &progress);
        const double s = double(t.nsecsElapsed()) / 1e9;
        wait.FinSinDestruir();
        if (!r.Ok()) {
            state.SkipWithError("download failed");
            return;
        }
        report(state, s, gList.size());
        state.counters["bar_paints"] = paints.Count;
        state.counters["ms_per_paint"] = paints.Count ? s * 1000 / paints.Count : 0;
        state.counters["min_paint_gap_ms"] = paints.Gaps.minMs();
    }
}

} // namespace

BENCHMARK(BM_Download)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DownloadWaitWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temp;
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    gTemp = temp.path();
    QApplication app(argc, argv);

    gList = sdxtest::sdxList(Lines);
    httptest::THttpServer server;
    gServer = &server;
    httptest::TServe whole;
    whole.Body = gList;
    server.serve("/_data/0192.sdx", whole);
    whole.Chunked = true;
    server.serve("/chunked/0192.sdx", whole);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
