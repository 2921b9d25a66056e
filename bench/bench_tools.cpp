// SPDX-License-Identifier: GPL-3.0-or-later
// The import tool on a full list (2500 channels, 127 satellites, 2048
// transponders), offscreen in the real main window: from the SDX file of
// 10 000 lines chosen to the painted merge window, against the file read and
// the merge proposal alone; then, in the merge window with all 10 000 rows,
// marking and unmarking all and scrolling, each with its repaint.
#include "DbFixture.h"
#include "ImportFixture.h"
#include "MainBench.h"
#include "MainTestKit.h"
#include "ScratchConfig.h"

#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "database/QIRAText.h"
#include "import/MergeLogic.h"
#include "support/Config.h"
#include "windows/common/Dialogs.h"
#include "windows/import/ChooseSrc.h"
#include "windows/import/ChooseUpd.h"
#include "windows/favourites/Favoritos.h"
#include "windows/tools/Tools.h"
#include "windows/main/Main.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using mainbench::gDir;
QString gSdx;
constexpr int SdxLines = 10000;

// A quarter of the lines are the current channels on another transponder of
// their satellite with another service (Update rows), the rest new channels
// on the same satellites and transponders (Add rows once asked for).
QByteArray sdxFile(const TQIRAData &current)
{
    TQIRAData imp;
    imp.Assign(current);
    imp.Channels.Clear();
    for (int i = 0; i < SdxLines; ++i) {
        const TChannelRec &base = *current.Channels.Get(i % TQIRAData::MaxChannels);
        TChannelRec *c = imp.Channels.Add();
        *c = base;
        c->Transponder = imp.Transponders.Get((current.Transponders.IndexOf(base.Transponder) + 127)
                                              % TQIRAData::MaxTransponders);
        c->Satelite = c->Transponder->Satelite;
        c->ServiceID = quint16(base.ServiceID + 7);
        if (i >= TQIRAData::MaxChannels)
            c->Name = QByteArray("New " + QByteArray::number(i));
    }
    return JoinLines(fixture::SdxLines(imp));
}

std::unique_ptr<TFMain> makeMain()
{
    return mainbench::mainWithList(5);
}

using mainbench::TOnShow;

// From the SDX source accepted (the file is then chosen at once) to the
// merge window painted with its rows.
void BM_ChooseToPaintedMerge(benchmark::State &state)
{
    auto w = makeMain();
    TFTools *tools = w->findChild<TFTools *>(QStringLiteral("FTools"));
    QElapsedTimer clock;
    qint64 elapsed = 0;
    int rows = 0, paints = 0;
    TOnShow<TFChooseSrc> source([&clock](TFChooseSrc *d) {
        d->Button(TImportSource::Sdx)->setChecked(true);
        clock.start();
        d->accept();
    });
    TOnShow<TFChooseUpd> merge([&](TFChooseUpd *d) {
        // The expose paints the window with its rows.
        paints = mainbench::paintsUntilExposed(d, d->List->viewport());
        elapsed = clock.nsecsElapsed();
        rows = d->List->model()->rowCount();
        d->reject();
    });
    for (auto _ : state) {
        TDialogHook::fileNext(gSdx);
        tools->RunTool(2);
        state.SetIterationTime(double(elapsed) / 1e9);
    }
    state.counters["rows"] = rows;
    state.counters["paints"] = paints;
    if (rows == 0 || paints == 0)
        state.SkipWithError("the merge window did not show or did not paint");
}
BENCHMARK(BM_ChooseToPaintedMerge)->UseManualTime()->Unit(benchmark::kMillisecond);

// Yardsticks: the file read into a scratch list, and the proposal.
void BM_ReadSdxFile(benchmark::State &state)
{
    for (auto _ : state) {
        TQIRAData import;
        TListFileError error;
        benchmark::DoNotOptimize(LoadListFile(gSdx, TListFileKind::Sdx, import, error));
    }
}
BENCHMARK(BM_ReadSdxFile)->Unit(benchmark::kMillisecond);

void BM_Proposal(benchmark::State &state)
{
    TQIRAData current, import;
    fixture::FillFullList(current);
    TListFileError error;
    LoadListFile(gSdx, TListFileKind::Sdx, import, error);
    for (auto _ : state) {
        TMergeLista lista(current, import);
        lista.BuildLista(TCompareData(), true, false);
        benchmark::DoNotOptimize(lista.Rows.size());
    }
}
BENCHMARK(BM_Proposal)->Unit(benchmark::kMillisecond);

// The merge window with every row (updates and additions) on the screen.
void inMergeWindow(benchmark::State &state, const std::function<void(TFChooseUpd *)> &step)
{
    TQIRAData current, import;
    fixture::FillFullList(current);
    TListFileError error;
    LoadListFile(gSdx, TListFileKind::Sdx, import, error);
    // The matching rules from a settings file of the benchmark's own.
    CreateGConfig(configfixture::scratchFolders(gDir->path(), gDir->path(), QStringLiteral("bench")));
    TFChooseUpd w;
    QTimer::singleShot(0, &w, [&] {
        w.CheckBox2->click();
        w.List->viewport()->repaint();
        state.counters["rows"] = w.List->model()->rowCount();
        for (auto _ : state) {
            step(&w);
            w.List->viewport()->repaint();
        }
        w.reject();
    });
    w.Execute(current, import);
    DestroyGConfig();
}

void BM_MarkUnmarkAll(benchmark::State &state)
{
    bool mark = false;
    inMergeWindow(state, [&mark](TFChooseUpd *w) {
        (mark ? w->BitBtn3 : w->BitBtn4)->click();
        mark = !mark;
    });
}
BENCHMARK(BM_MarkUnmarkAll)->Unit(benchmark::kMicrosecond);

void BM_ScrollPage(benchmark::State &state)
{
    inMergeWindow(state, [](TFChooseUpd *w) {
        QScrollBar *bar = w->List->verticalScrollBar();
        const int v = bar->value() + bar->pageStep();
        bar->setValue(v >= bar->maximum() ? 0 : v);
    });
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMicrosecond);

void BM_ScrollEndToEnd(benchmark::State &state)
{
    inMergeWindow(state, [](TFChooseUpd *w) {
        QScrollBar *bar = w->List->verticalScrollBar();
        bar->setValue(bar->value() == bar->maximum() ? 0 : bar->maximum());
    });
}
BENCHMARK(BM_ScrollEndToEnd)->Unit(benchmark::kMicrosecond);

// "Organizar favoritos" from the tools list on the full list: the organiser
// up and painted with its list, closed unchanged.
void BM_OpenFavourites(benchmark::State &state)
{
    auto w = makeMain();
    TFTools *tools = w->findChild<TFTools *>(QStringLiteral("FTools"));
    int paints = 0, rows = 0;
    TOnShow<TFFavoritos> close([&](TFFavoritos *d) {
        paints = mainbench::paintsUntilExposed(d, d->Lista->viewport());
        rows = d->Lista->model()->rowCount();
        d->reject();
    });
    for (auto _ : state)
        tools->RunTool(6);
    state.counters["paints"] = paints;
    state.counters["rows"] = rows;
    if (paints == 0 || rows == 0)
        state.SkipWithError("the organiser did not paint its list");
}
BENCHMARK(BM_OpenFavourites)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return mainbench::run(argc, argv, [](QTemporaryDir &dir) {
        // Boxes (none is expected) answer unseen; the file dialog takes the name given.
        TDialogHook::setSilent(true);
        TQIRAData full;
        fixture::FillFullList(full);
        gSdx = dir.filePath(QStringLiteral("big.Sdx"));
        if (!mainfixture::writeBytes(gSdx, sdxFile(full)))
            qFatal("cannot write the SDX file");
        return true;
    });
}
