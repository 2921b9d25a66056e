// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting a full list (2500 channels) by three keys, in the core and from the
// channel view with its repaint; ordering 2500 channels like a reference
// list of 10 000 channels (the size of a large SDX list).
#include "DbFixture.h"
#include "MainBench.h"

#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "import/FindQIRAData.h"
#include "import/OrderLike.h"
#include "logic/SortLogic.h"
#include "windows/common/Dialogs.h"
#include "windows/main/Main.h"
#include "windows/views/TableView.h"

#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

QString gImage;

// Satellite, name, frequency; every other run all reversed, so each run
// really moves the records.
TSortOptions threeKeys(bool reversed)
{
    TSortOptions options;
    QString bad;
    ParseSortKeys(TTableKind::Channels,
                  reversed ? QStringLiteral("-satellite,-name,-frequency") : QStringLiteral("satellite,name,frequency"),
                  options.Keys, bad);
    return options;
}

void BM_SortChannels(benchmark::State &state)
{
    TQIRAData db;
    fixture::FillFullList(db);
    bool reversed = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SortTable(db, TTableKind::Channels, threeKeys(reversed)));
        reversed = !reversed;
    }
}
BENCHMARK(BM_SortChannels)->Unit(benchmark::kMillisecond);

// From the channel view, as a sort from the dialog, and the list painted.
void BM_SortAndRepaint(benchmark::State &state)
{
    auto w = mainbench::shownMain();
    w->SecuredLoadFile(TListFileKind::Image, gImage);
    w->SetOpen();
    w->SelectOption(1);
    QTreeView *list = w->ListMainView();
    auto *view = qobject_cast<TTableModel *>(list->model())->View();
    list->viewport()->repaint();
    bool reversed = false;
    for (auto _ : state) {
        view->SortRecords(threeKeys(reversed), false);
        list->viewport()->repaint();
        reversed = !reversed;
    }
    if (list->model()->rowCount() != TQIRAData::MaxChannels)
        state.SkipWithError("channel view not shown");
}
BENCHMARK(BM_SortAndRepaint)->Unit(benchmark::kMillisecond);

// 2500 channels against 10 000: the list's own channels shuffled among
// 7500 others on the same satellites.
void BM_OrderLike(benchmark::State &state)
{
    TQIRAData db;
    fixture::FillFullList(db);
    TQIRAData ref;
    fixture::FillFullList(ref);
    for (int i = 0; ref.Channels.Count() < 10000; ++i) {
        TChannelRec *c = ref.Channels.Add();
        const TChannelRec *model = ref.Channels.Get(i);
        c->Satelite = model->Satelite;
        c->Transponder = model->Transponder;
        c->Antena = model->Antena;
        c->Name = QByteArray("Other " + QByteArray::number(i));
        c->ServiceID = quint16(5000 + i);
    }
    QRandomGenerator rng(11);
    fixture::ShuffleTable(ref.Channels, rng);
    const TCompareData rules = Template105();
    int matched = 0;
    bool reversed = false;
    for (auto _ : state) {
        // The list reversed in between (not timed), so each run reorders it.
        state.PauseTiming();
        SortTable(db, TTableKind::Channels, threeKeys(reversed));
        reversed = !reversed;
        state.ResumeTiming();
        matched = OrderLike(db, ref, rules, {}).Matched;
    }
    if (matched != TQIRAData::MaxChannels)
        state.SkipWithError("not every channel matched");
}
BENCHMARK(BM_OrderLike)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return mainbench::runWithFullImage(argc, argv, gImage);
}
