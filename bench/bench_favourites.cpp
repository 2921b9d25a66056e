// SPDX-License-Identifier: GPL-3.0-or-later
// The favourites organiser on lists of 1250, 2500 (a full receiver) and 5000
// channels (a text file may hold more), offscreen: from Execute to the first
// painted Lista, and each rebuild with its repaint: a group, type or mode
// switch, and adding, removing or toggling every channel of the list at once.
#include "DbFixture.h"
#include "MainBench.h"

#include "database/QIRAData.h"
#include "windows/common/ChannelRows.h"
#include "windows/editors/ShrChn.h"
#include "windows/favourites/Favoritos.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void fillScaled(TQIRAData &db, int n)
{
    fixture::FillChannels(db, n);
}

// Every channel television and outside list 1: the floating list holds them all.
void fillOutsiders(TQIRAData &db, int n)
{
    fillScaled(db, n);
    for (TChannelRec *c : db.Channels) {
        c->Radio = false;
        c->Favorites.Set(1, false);
    }
}

void paint(QTreeView *list)
{
    list->viewport()->repaint();
}

using mainbench::waitExposed;

struct TShown {
    TQIRAData db;
    TFFavoritos d;
    explicit TShown(int n, bool outsiders = false)
    {
        if (outsiders)
            fillOutsiders(db, n);
        else
            fillScaled(db, n);
        d.Prepare(db);
        d.show();
        waitExposed(&d);
        paint(d.Lista);
    }
    void pick(QComboBox *box, int item)
    {
        box->setCurrentIndex(item);
        emit box->activated(item);
        paint(d.Lista);
        if (d.Floating()->isVisible())
            paint(d.Floating()->Lista());
    }
};

void BM_ExecuteToFirstPaint(benchmark::State &state)
{
    TQIRAData db;
    fillScaled(db, int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        TFFavoritos d;
        QTimer::singleShot(0, &d, [&d, &rows] {
            waitExposed(&d);
            paint(d.Lista);
            rows = d.Lista->model()->rowCount();
            d.reject();
        });
        d.Execute(db);
    }
    if (rows == 0)
        state.SkipWithError("Lista empty");
}
BENCHMARK(BM_ExecuteToFirstPaint)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

// Yardstick: both lists painted again, nothing rebuilt.
void BM_PaintOnly(benchmark::State &state)
{
    TShown s(int(state.range(0)));
    s.d.AadirCanal1Click();
    waitExposed(s.d.Floating());
    for (auto _ : state) {
        paint(s.d.Lista);
        paint(s.d.Floating()->Lista());
    }
}
BENCHMARK(BM_PaintOnly)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Both lists rebuilt: the floating list is shown.
void BM_GroupSwitch(benchmark::State &state)
{
    TShown s(int(state.range(0)));
    s.d.AadirCanal1Click();
    waitExposed(s.d.Floating());
    int group = 0;
    for (auto _ : state) {
        group = (group + 1) % 8;
        s.pick(s.d.ComboBox1, group);
    }
}
BENCHMARK(BM_GroupSwitch)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TypeSwitch(benchmark::State &state)
{
    TShown s(int(state.range(0)));
    s.d.AadirCanal1Click();
    waitExposed(s.d.Floating());
    int type = 0;
    for (auto _ : state) {
        type = 1 - type;
        s.pick(s.d.ComboBox2, type);
    }
}
BENCHMARK(BM_TypeSwitch)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Mode 1 shows every channel of the type with its mark.
void BM_ModeSwitch(benchmark::State &state)
{
    TShown s(int(state.range(0)));
    int mode = 0;
    for (auto _ : state) {
        mode = 1 - mode;
        s.d.RadioGroup1Items[mode]->click();
        paint(s.d.Lista);
    }
}
BENCHMARK(BM_ModeSwitch)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Every channel selected in one list and moved to the other at once; the
// way back is not timed.
void moveAll(benchmark::State &state, bool add)
{
    TShown s(int(state.range(0)), true);
    s.d.AadirCanal1Click();
    waitExposed(s.d.Floating());
    QTreeView *floating = s.d.Floating()->Lista();
    const auto there = [&] {
        floating->selectAll();
        s.d.ListaExtDblClick();
    };
    const auto back = [&] {
        s.d.Lista->selectAll();
        s.d.BorraCanales();
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (!add)
            there();
        floating->selectAll();
        s.d.Lista->selectAll();
        state.ResumeTiming();
        add ? there() : back();
        paint(s.d.Lista);
        paint(floating);
        state.PauseTiming();
        if (add)
            back();
        state.ResumeTiming();
    }
    if (s.d.Lista->model()->rowCount() != 0 || floating->model()->rowCount() != state.range(0))
        state.SkipWithError("channels not moved");
}

void BM_AddAllSelected(benchmark::State &state)
{
    moveAll(state, true);
}
BENCHMARK(BM_AddAllSelected)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_RemoveAllSelected(benchmark::State &state)
{
    moveAll(state, false);
}
BENCHMARK(BM_RemoveAllSelected)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Mode 1, every row selected, Space: each mark flips and is repainted.
void BM_ToggleAllSelected(benchmark::State &state)
{
    TShown s(int(state.range(0)), true);
    s.d.RadioGroup1Items[1]->click();
    s.d.Lista->selectAll();
    for (auto _ : state) {
        s.d.ListaKeySpace();
        paint(s.d.Lista);
    }
}
BENCHMARK(BM_ToggleAllSelected)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says on every fixed-size window that it cannot
    // pass size hints on; that is no news here.
    static const QtMessageHandler earlier = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (!text.startsWith(u"This plugin does not support"))
            earlier(type, context, text);
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
