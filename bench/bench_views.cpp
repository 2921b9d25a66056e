// SPDX-License-Identifier: GPL-3.0-or-later
// The table views on a full list (2500 channels, 2048 transponders), offscreen
// in the real main window: from reading the list file to the first painted
// channel view, against the file load alone; a page of scrolling, selecting,
// a numbering switch and a drop, each with its repaint.
#include "DbFixture.h"
#include "MainBench.h"

#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "windows/common/Dialogs.h"
#include "windows/main/Main.h"
#include "windows/common/Buscar.h"
#include "windows/editors/ModChannel.h"
#include "windows/views/TableView.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString gImage;

void paint(QTreeView *list)
{
    list->viewport()->repaint();
}

// What a file load does, up to the list being in memory.
void BM_LoadFile(benchmark::State &state)
{
    auto w = mainbench::shownMain();
    for (auto _ : state)
        benchmark::DoNotOptimize(w->SecuredLoadFile(TListFileKind::Image, gImage));
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);

// The same and the channel view painted.
void BM_LoadToFirstPaint(benchmark::State &state)
{
    auto w = mainbench::shownMain();
    for (auto _ : state) {
        w->SelectOption(5); // the tools list, as after start-up
        if (w->SecuredLoadFile(TListFileKind::Image, gImage)) {
            w->SetOpen();
            w->SelectOption(1);
        }
        paint(w->ListMainView());
    }
    if (w->ListMainView()->model()->rowCount() != TQIRAData::MaxChannels)
        state.SkipWithError("channel view not shown");
}
BENCHMARK(BM_LoadToFirstPaint)->Unit(benchmark::kMillisecond);

struct TShown {
    std::unique_ptr<TFMain> w;
    QTreeView *list;
    explicit TShown(int option)
    {
        w = mainbench::shownMain();
        w->SecuredLoadFile(TListFileKind::Image, gImage);
        w->SetOpen();
        w->SelectOption(option);
        list = w->ListMainView();
        paint(list);
    }
};

void BM_ScrollPage(benchmark::State &state)
{
    TShown s(1);
    QScrollBar *bar = s.list->verticalScrollBar();
    for (auto _ : state) {
        int v = bar->value() + bar->pageStep();
        if (v >= bar->maximum())
            v = 0;
        bar->setValue(v);
        paint(s.list);
    }
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMicrosecond);

// Yardstick: the same page of scrolling on a plain tree view over stored texts
// (what materialising every row would give), in a window of the same size.
void BM_ScrollPageStoredTexts(benchmark::State &state)
{
    TShown s(1);
    QStandardItemModel stored(TQIRAData::MaxChannels, s.list->model()->columnCount());
    for (int r = 0; r < stored.rowCount(); ++r)
        for (int c = 0; c < stored.columnCount(); ++c)
            stored.setItem(r, c, new QStandardItem(s.list->model()->index(r, c).data().toString()));
    QTreeView tree(s.list->parentWidget());
    tree.setUniformRowHeights(true);
    tree.setRootIsDecorated(false);
    tree.setModel(&stored);
    tree.setGeometry(s.list->geometry());
    tree.show();
    paint(&tree);
    QScrollBar *bar = tree.verticalScrollBar();
    for (auto _ : state) {
        int v = bar->value() + bar->pageStep();
        if (v >= bar->maximum())
            v = 0;
        bar->setValue(v);
        paint(&tree);
    }
}
BENCHMARK(BM_ScrollPageStoredTexts)->Unit(benchmark::kMicrosecond);

void BM_SelectRow(benchmark::State &state)
{
    TShown s(1);
    int row = 0;
    for (auto _ : state) {
        const QModelIndex idx = s.list->model()->index(row, 0);
        s.list->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        s.list->scrollTo(idx);
        paint(s.list);
        row = (row + 97) % TQIRAData::MaxChannels;
    }
}
BENCHMARK(BM_SelectRow)->Unit(benchmark::kMicrosecond);

void BM_SelectAllTransponders(benchmark::State &state)
{
    TShown s(4);
    for (auto _ : state) {
        s.list->selectAll();
        paint(s.list);
        s.list->clearSelection();
    }
}
BENCHMARK(BM_SelectAllTransponders)->Unit(benchmark::kMicrosecond);

void BM_NumberingSwitch(benchmark::State &state)
{
    TShown s(1);
    auto *menu = s.w->findChild<QMenu *>(QStringLiteral("NumeradoPor"));
    int mode = 2;
    for (auto _ : state) {
        menu->findChild<QAction *>(QStringLiteral("NumClass%1").arg(mode))->trigger();
        paint(s.list);
        mode = mode == 2 ? 0 : 2;
    }
}
BENCHMARK(BM_NumberingSwitch)->Unit(benchmark::kMicrosecond);

// 500 rows dragged from the top onto the last row and back, numbered by satellite.
void BM_DropBlock(benchmark::State &state)
{
    TShown s(1);
    s.w->findChild<QMenu *>(QStringLiteral("NumeradoPor"))->findChild<QAction *>(QStringLiteral("NumClass2"))->trigger();
    auto *view = qobject_cast<TTableModel *>(s.list->model())->View();
    bool down = true;
    QItemSelection block(s.list->model()->index(0, 0), s.list->model()->index(499, 0));
    s.list->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    for (auto _ : state) {
        const int target = down ? TQIRAData::MaxChannels - 1 : 0;
        std::unique_ptr<QMimeData> mime(s.list->model()->mimeData(s.list->selectionModel()->selectedIndexes()));
        s.list->scrollTo(s.list->model()->index(target, 0));
        QDropEvent drop(QPointF(s.list->visualRect(s.list->model()->index(target, 0)).center()), Qt::MoveAction,
                        mime.get(), Qt::LeftButton, Qt::NoModifier);
        view->ListMainDragDrop(&drop);
        paint(s.list);
        down = !down;
    }
}
BENCHMARK(BM_DropBlock)->Unit(benchmark::kMicrosecond);

TFTableView *viewOf(QTreeView *list)
{
    return qobject_cast<TTableModel *>(list->model())->View();
}

// A double click on a channel: the editor up and painted, accepted
// unchanged, the list painted again.
void BM_ChannelEditorAccept(benchmark::State &state)
{
    TShown s(1);
    int paints = 0;
    mainbench::TOnShow<TFModChannel> accept([&paints](TFModChannel *d) {
        paints = mainbench::paintsUntilExposed(d, d);
        d->BitBtn1Click();
    });
    s.list->setCurrentIndex(s.list->model()->index(1200, 0));
    for (auto _ : state) {
        viewOf(s.list)->ListViewDblClick();
        paint(s.list);
    }
    state.counters["paints"] = paints;
    if (paints == 0)
        state.SkipWithError("the editor did not paint");
}
BENCHMARK(BM_ChannelEditorAccept)->Unit(benchmark::kMillisecond);

// A satellite deleted (the question answered yes) with its antenna,
// transponders and channels, the view painted; the list is put back
// untimed.
void BM_DeleteSateliteCascade(benchmark::State &state)
{
    TShown s(2);
    TQIRAData full;
    full.Assign(s.w->Data());
    int channels = 0;
    for (auto _ : state) {
        s.list->setCurrentIndex(s.list->model()->index(0, 0));
        s.list->selectionModel()->select(s.list->currentIndex(),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        TDialogHook::answerNext(QMessageBox::Yes);
        viewOf(s.list)->BorrarCanal1Click();
        paint(s.list);
        channels = s.w->Data().Channels.Count();
        state.PauseTiming();
        s.w->Data().Assign(full);
        s.w->SelectOption(2);
        state.ResumeTiming();
    }
    state.counters["channels_left"] = channels;
    if (channels >= TQIRAData::MaxChannels)
        state.SkipWithError("nothing deleted");
}
BENCHMARK(BM_DeleteSateliteCascade)->Unit(benchmark::kMillisecond);

// Ctrl+F on the channels: the search window up and painted, a name typed
// (every keystroke filters), the window closed.
void BM_Search(benchmark::State &state)
{
    TShown s(1);
    int paints = 0, matches = 0;
    mainbench::TOnShow<TFBuscar> type([&](TFBuscar *d) {
        paints = mainbench::paintsUntilExposed(d, d);
        auto *edit = d->findChild<QLineEdit *>();
        for (const char *text : {"C", "Ch", "Chan", "Channel 12"})
            edit->setText(QString::fromLatin1(text));
        QCoreApplication::processEvents();
        matches = int(d->Matches().size());
        d->reject();
    });
    for (auto _ : state)
        viewOf(s.list)->Search();
    state.counters["paints"] = paints;
    state.counters["matches"] = matches;
    if (paints == 0)
        state.SkipWithError("the search window did not paint");
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return mainbench::runWithFullImage(argc, argv, gImage);
}
