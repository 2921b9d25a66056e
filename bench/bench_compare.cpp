// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing two lists, one a random reordering of the other with 5 % of its
// records edited (renamed, retuned, deleted, added): at the receiver's sizes
// (127/2048/127/2500) and at ten times them, read from text files, which hold
// more than an image can; and the comparison window up to its first paint.

#include "DbFixture.h"
#include "MainBench.h"
#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "import/CompareLists.h"
#include "windows/common/Dialogs.h"
#include "windows/compare/Compare.h"
#include "windows/main/Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

// A list of `scale` times the receiver's tables, every record distinct.
void fillScaled(TQIRAData &db, int scale)
{
    db.Clear();
    db.SignatureFound = true;
    const int sats = TQIRAData::MaxSatelites * scale, tps = TQIRAData::MaxTransponders * scale;
    for (int i = 0; i < sats; ++i) {
        TSateliteRec *s = fixture::AddSat(db, quint16(i * 7 + 1), i % 3 ? 'e' : 'w', "Sat " + QByteArray::number(i));
        TAntenaRec *a = fixture::AddAnt(db, s);
        a->Diseqc = "nabcd"[i % 5];
        a->Volt012 = a->Tone22K = a->Volt1418 = "n";
        a->AntennaType = 'f';
    }
    for (int i = 0; i < tps; ++i) {
        TTransponderRec *t = fixture::AddTp(db, db.Satelites.Get(i % sats), quint16(10700 + i), i % 2 ? 'h' : 'v',
                                            quint16(22000 + i % 7000));
        t->Volt1418 = "14";
        t->Tone22K = t->Volt012 = "0";
        t->Fec = "3/4";
    }
    for (int i = 0; i < TQIRAData::MaxChannels * scale; ++i) {
        TTransponderRec *t = db.Transponders.Get((i * 13) % tps);
        TChannelRec *c = fixture::AddChannel(db, t, "Channel " + QByteArray::number(i), quint16(i + 1),
                                             db.Antenas.Get(db.Satelites.IndexOf(t->Satelite)), i % 6 == 0);
        c->Favorites.SetBits(quint8(i * 37) & 0x7f);
        c->Favorite = c->Favorites[1];
    }
}

// Reordered at random, then 5 % of the channels and transponders edited:
// a fifth renamed (or retuned), a fifth deleted, a fifth added, the rest
// with new identifiers or switches.
void editCopy(TQIRAData &b, quint32 seed)
{
    QRandomGenerator rng(seed);
    fixture::ShuffleAll(b, rng);
    const int edits = b.Channels.Count() / 20;
    for (int k = 0; k < edits; ++k) {
        TChannelRec *c = b.Channels.Get(int(rng.bounded(b.Channels.Count())));
        switch (k % 5) {
        case 0: c->Name = "Renamed " + QByteArray::number(k); break;
        case 1: b.BorraCanal(b.Channels.IndexOf(c)); break;
        case 2: fixture::AddChannel(b, c->Transponder, "Added " + QByteArray::number(k), quint16(k), c->Antena); break;
        default: c->VideoPid = quint16(c->VideoPid + 1); c->Lock = !c->Lock; break;
        }
    }
    for (int k = 0; k < b.Transponders.Count() / 20; ++k) {
        TTransponderRec *t = b.Transponders.Get(int(rng.bounded(b.Transponders.Count())));
        if (k % 2)
            t->Symbol = quint16(t->Symbol + 1);
        else
            t->Fec = "auto";
    }
}

// The scaled list as a text file read back, and its edited copy.
void makePair(int scale, TQIRAData &a, TQIRAData &b)
{
    TQIRAData built;
    fillScaled(built, scale);
    const QString name = mainbench::gDir->filePath(QStringLiteral("list%1.Txt").arg(scale));
    TListFileError error;
    if (!SaveListFile(name, TListFileKind::Text, built, true, error) || !LoadListFile(name, TListFileKind::Text, a, error))
        std::abort();
    b.Assign(a);
    editCopy(b, quint32(scale));
}

void BM_CompareLists(benchmark::State &state)
{
    TQIRAData a, b;
    makePair(int(state.range(0)), a, b);
    int rows = 0;
    for (auto _ : state) {
        const TListDiff d = CompareLists(a, b, {TListSource::Text, TListSource::Memory, {}});
        rows = int(d.Table(TTableKind::Channels).Rows.size());
        benchmark::DoNotOptimize(rows);
    }
    const int records = a.Satelites.Count() + a.Antenas.Count() + a.Transponders.Count() + a.Channels.Count();
    state.counters["records"] = records;
    state.counters["channel rows"] = rows;
    state.SetComplexityN(records);
}
BENCHMARK(BM_CompareLists)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

using mainbench::TOnShow;
using mainbench::paintsUntilExposed;

// Until `done`, then the paints it asked for.
void waitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 2000 && !done(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

// The window gets `a` to read when shown, as from a file, and `b` as held.
void givePair(TFCompare &window, const TQIRAData &a, const TQIRAData &b)
{
    window.SetListsWhenShown(
        [&a](TQIRAData &into) {
            into.Assign(a);
            return true;
        },
        b, {TListSource::Text, TListSource::Memory, {}}, QStringLiteral("a"), QStringLiteral("b"));
}

// From handing the window the two full lists (the older one still to be
// read, as from a file) to its first paint (arg 0: when it begins) or to the
// comparison painted in it (arg 1).
void BM_WindowFirstPaint(benchmark::State &state)
{
    TQIRAData a, b;
    makePair(1, a, b);
    const bool filled = state.range(0) != 0;
    int paints = 0, rows = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        TFCompare window;
        givePair(window, a, b);
        window.show();
        qint64 firstAt = -1;
        paints = paintsUntilExposed(&window, window.TreeDiff->viewport(), &clock, &firstAt);
        if (filled) {
            waitFor([&window] { return window.Filled(); });
            window.TreeDiff->viewport()->repaint();
        }
        state.SetIterationTime(double(filled ? clock.nsecsElapsed() : firstAt) / 1e9);
        rows = window.TreeDiff->model()->rowCount();
        state.PauseTiming();
        window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["paints"] = paints;
    state.counters["rows"] = rows;
    if (paints == 0 || (filled && rows == 0))
        state.SkipWithError("the window did not paint (or not fill)");
}
BENCHMARK(BM_WindowFirstPaint)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One key typed into the search box of a filled comparison of two full lists
// (the rows filtered again and the "Cambio" column fitted), to the repaint.
void BM_SearchKeystroke(benchmark::State &state)
{
    TQIRAData a, b;
    makePair(1, a, b);
    TFCompare window;
    givePair(window, a, b);
    window.show();
    waitFor([&window] { return window.Filled(); });
    // Alternately one letter and none: every row passes the empty search.
    const QString keys[2] = {QStringLiteral("c"), QString()};
    int turn = 0, rows = 0;
    for (auto _ : state) {
        window.EditBuscar->setText(keys[turn++ % 2]);
        window.TreeDiff->viewport()->repaint();
        rows = std::max(rows, window.TreeDiff->model()->rowCount());
    }
    state.counters["rows"] = rows;
    if (rows == 0)
        state.SkipWithError("the comparison has no rows");
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

// "Comparar con..." in the main window holding the full list: from the
// source chosen (a full .Dat file, the edited copy) to the compare window's
// first paint (arg 0: when it begins) or to the comparison painted in it
// (arg 1).
void BM_MenuToFirstPaint(benchmark::State &state)
{
    TQIRAData a, b;
    makePair(1, a, b);
    const QString file = mainbench::gDir->filePath(QStringLiteral("older.Dat"));
    TListFileError error;
    if (!SaveListFile(file, TListFileKind::Image, a, false, error))
        std::abort();
    auto w = mainbench::mainWithList(1, &b);
    const bool filled = state.range(0) != 0;
    QElapsedTimer clock;
    qint64 elapsed = 0;
    int paints = 0, rows = 0;
    TOnShow<TFCompareSource> source([&clock](TFCompareSource *d) {
        d->RadioFile->setChecked(true);
        clock.start();
        d->accept();
    });
    TOnShow<TFCompare> compare([&](TFCompare *d) {
        qint64 firstAt = -1;
        paints = paintsUntilExposed(d, d->TreeDiff->viewport(), &clock, &firstAt);
        if (filled) {
            waitFor([d] { return d->Filled(); });
            d->TreeDiff->viewport()->repaint();
        }
        elapsed = filled ? clock.nsecsElapsed() : firstAt;
        rows = d->TreeDiff->model()->rowCount();
        d->reject();
    });
    for (auto _ : state) {
        TDialogHook::fileNext(file);
        w->Compararcon1Click();
        state.SetIterationTime(double(elapsed) / 1e9);
    }
    state.counters["paints"] = paints;
    state.counters["rows"] = rows;
    if (paints == 0 || (filled && rows == 0))
        state.SkipWithError("the compare window did not paint (or not fill)");
}
BENCHMARK(BM_MenuToFirstPaint)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return mainbench::run(argc, argv, [](QTemporaryDir &) {
        TDialogHook::setSilent(true);
        return true;
    });
}
