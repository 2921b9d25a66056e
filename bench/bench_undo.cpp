// SPDX-License-Identifier: GPL-3.0-or-later
// The list's undo history on a full list (127/2048/127/2500): recording a
// step (target 1 ms), undo and redo in the real main window with the channel
// view repainted (target 10 ms), and the memory a step holds, as the history
// counts it and as the heap grows (target under 1 MiB). A copy of the list
// (Assign) and an IsEqual are the yardsticks: a step costs one of each.
#include "DbFixture.h"
#include "MainBench.h"

#include "database/ListDocument.h"
#include "database/ListHistory.h"
#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"

#include <QTreeView>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

namespace {

const TQIRAData &fullList()
{
    static TQIRAData full;
    if (full.Channels.Count() == 0)
        fixture::FillFullList(full);
    return full;
}

// A change to one channel, different each time.
void touch(TQIRAData &db, int i)
{
    TChannelRec *ch = db.Channels.Get(i % db.Channels.Count());
    ch->ServiceID = quint16(ch->ServiceID + 1);
}

void BM_AssignFullList(benchmark::State &state)
{
    for (auto _ : state) {
        TQIRAData copy;
        copy.Assign(fullList());
        benchmark::DoNotOptimize(copy.Channels.Count());
    }
}
BENCHMARK(BM_AssignFullList)->Unit(benchmark::kMicrosecond);

void BM_IsEqualFullList(benchmark::State &state)
{
    TQIRAData copy;
    copy.Assign(fullList());
    for (auto _ : state)
        benchmark::DoNotOptimize(copy.IsEqual(fullList()));
}
BENCHMARK(BM_IsEqualFullList)->Unit(benchmark::kMicrosecond);

// One in-place command's step: opened before the change, closed after it,
// the history at its bound (the oldest steps go) once it has filled.
void BM_RecordStep(benchmark::State &state)
{
    TListDocument doc;
    doc.Adopt(fullList());
    int i = 0;
    for (auto _ : state) {
        doc.BeginStep(StepName::EditChannel);
        touch(doc.Data(), i++);
        doc.NotifyChanged();
    }
    state.counters["steps_kept"] = doc.History().UndoCount();
    state.counters["target_ms"] = 1;
}
BENCHMARK(BM_RecordStep)->Unit(benchmark::kMicrosecond);

// The memory of one step: as counted against the bound, and the heap's own
// growth while it is made (glibc's figures).
void BM_StepMemory(benchmark::State &state)
{
    TListDocument doc;
    doc.Adopt(fullList());
    qint64 counted = 0, heap = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.History().Clear();
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        doc.BeginStep(StepName::EditChannel);
        touch(doc.Data(), i++);
        doc.NotifyChanged();
        state.PauseTiming();
        heap = qint64(mallinfo2().uordblks) - qint64(before);
        counted = doc.History().Bytes();
        state.ResumeTiming();
    }
    state.counters["step_bytes_counted"] = double(counted);
    state.counters["step_bytes_heap"] = double(heap);
    state.counters["heap_to_counted"] = counted ? double(heap) / double(counted) : 0;
    state.counters["of_1MiB"] = double(heap) / double(1 << 20);
    state.counters["of_image"] = double(heap) / double(TQIRAData::ImageSize);
    state.counters["steps_in_bound"] = counted ? double(TListHistory::DefaultLimit) / double(counted) : 0;
}
BENCHMARK(BM_StepMemory)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The same in the document alone: the list copied back and forth, nothing shown.
void BM_UndoRedoDocument(benchmark::State &state)
{
    TListDocument doc;
    doc.Adopt(fullList());
    doc.BeginStep(StepName::EditChannel);
    touch(doc.Data(), 1500);
    doc.NotifyChanged();
    for (auto _ : state) {
        doc.Undo();
        doc.Redo();
    }
}
BENCHMARK(BM_UndoRedoDocument)->Unit(benchmark::kMillisecond);

std::unique_ptr<TFMain> mainWithFullList()
{
    auto w = mainbench::shownMain();
    QByteArray image;
    TQIRAData full;
    full.Assign(fullList());
    ImageFormat::Write(full, image);
    w->SecuredLoadBin(image);
    w->SetOpen();
    w->SelectOption(1);
    QCoreApplication::processEvents();
    return w;
}

// Undo, then redo, of one channel edited, as the menu does them: the list
// back, the channel view on its rows again, its selection and scroll
// position set, and (argument 1) the view painted. Each iteration is two
// operations.
void BM_UndoRedoRepainted(benchmark::State &state)
{
    auto w = mainWithFullList();
    QTreeView *list = w->ListMainView();
    list->setCurrentIndex(list->model()->index(1500, 0));
    w->Document().BeginStep(StepName::EditChannel);
    touch(w->Data(), 1500);
    w->Document().NotifyChanged();
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        w->Deshacer1Click();
        if (paint)
            list->viewport()->repaint();
        w->Rehacer1Click();
        if (paint)
            list->viewport()->repaint();
    }
    state.counters["operations"] = benchmark::Counter(double(state.iterations()) * 2, benchmark::Counter::kIsRate
                                                                                        | benchmark::Counter::kInvert);
    state.counters["target_ms"] = 10;
}
BENCHMARK(BM_UndoRedoRepainted)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(0);

// The repaint alone, to tell how much of the above is the view's own work.
void BM_RepaintOnly(benchmark::State &state)
{
    auto w = mainWithFullList();
    QTreeView *list = w->ListMainView();
    for (auto _ : state)
        list->viewport()->repaint();
}
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return mainbench::run(argc, argv);
}
