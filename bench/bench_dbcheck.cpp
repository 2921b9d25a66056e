// SPDX-License-Identifier: GPL-3.0-or-later
// Check, repair and purge on a full list and on lists far past the receiver's
// limits (a text file has none): the time must grow linearly with the size.
#include "DbFixture.h"
#include "database/QIRAData.h"

#include <benchmark/benchmark.h>

namespace {

// n channels on n/4 transponders of 100 satellites; every other transponder
// has lost its satellite, so half of the channels go in the repair.
void brokenList(TQIRAData &db, int n)
{
    db.Clear();
    db.SignatureFound = true;
    for (int i = 0; i < 100; ++i)
        db.Satelites.Add()->Angle = quint16(i);
    for (int i = 0; i < n / 4; ++i) {
        TTransponderRec *t = db.Transponders.Add();
        t->Satelite = i % 2 ? db.Satelites.Placeholder() : db.Satelites.Get(i % 100);
        t->Frequency = quint16(10700 + i);
        t->Polar = 'v';
    }
    TAntenaRec *a = db.Antenas.Add();
    a->Satelite = db.Satelites.Get(0);
    for (int i = 0; i < n; ++i) {
        TChannelRec *c = db.Channels.Add();
        c->Transponder = db.Transponders.Get(i % (n / 4));
        c->Satelite = db.Satelites.Get(0);
        c->Antena = a;
        c->Name = "Channel";
    }
}

void BM_CheckFullList(benchmark::State &state)
{
    TQIRAData db;
    fixture::FillFullList(db);
    QStringList lines;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.CheckErrors(&lines));
}
BENCHMARK(BM_CheckFullList);

void BM_FixErrors(benchmark::State &state)
{
    TQIRAData db;
    QStringList lines;
    for (auto _ : state) {
        state.PauseTiming();
        brokenList(db, int(state.range(0)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(db.FixErrors(lines));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FixErrors)->RangeMultiplier(4)->Range(2500, 160000)->Complexity(benchmark::oN);

void BM_BorraNoUsados(benchmark::State &state)
{
    TQIRAData db;
    for (auto _ : state) {
        state.PauseTiming();
        brokenList(db, int(state.range(0)));
        state.ResumeTiming();
        db.BorraNoUsados();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BorraNoUsados)->RangeMultiplier(4)->Range(2500, 160000)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
