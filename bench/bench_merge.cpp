// SPDX-License-Identifier: GPL-3.0-or-later
// Merging an import of n channels (a quarter named as channels of the base,
// the others new with repeats among them) into a base list: the proposal with
// both mode boxes ticked (index, candidates, duplicate check) and the apply of
// its Update rows, against the full list of 2500 and against a base scaled
// like the import (text lists may exceed the receiver's limits).

#include "DbFixture.h"
#include "import/MergeLogic.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// The full list with that many channels: fewer, or grown past 2500 the way
// a text list can.
void fillBase(TQIRAData &db, int channels)
{
    fixture::FillFullList(db);
    while (db.Channels.Count() > channels)
        db.Channels.Delete(db.Channels.Count() - 1);
    for (int i = db.Channels.Count(); i < channels; ++i) {
        const TChannelRec &from = *db.Channels.Get(i % TQIRAData::MaxChannels);
        TChannelRec *c = db.Channels.Add();
        *c = from;
        c->Name = QByteArray("Channel " + QByteArray::number(i) + " TV");
    }
}

// The base's satellites and transponders (a list of the same sky); a
// quarter of the channels take the name (in other letter case) and satellite
// of a base channel, on any transponder of it, the rest new names, about
// three channels each.
void fillImport(TQIRAData &imp, const TQIRAData &base, int channels)
{
    QRandomGenerator rng(channels);
    imp.Assign(base);
    imp.Channels.Clear();
    const int sats = imp.Satelites.Count();
    std::vector<std::vector<TTransponderRec *>> onSat{size_t(sats)};
    for (TTransponderRec *t : imp.Transponders)
        onSat[size_t(imp.Satelites.IndexOf(t->Satelite))].push_back(t);
    const int fresh = qMax(1, channels * 3 / 4 / 3);
    for (int i = 0; i < channels; ++i) {
        TChannelRec *c = imp.Channels.Add();
        int sat;
        if (i % 4 == 0) {
            const TChannelRec *b = base.Channels.Get(rng.bounded(base.Channels.Count()));
            sat = base.Satelites.IndexOf(b->Satelite);
            c->Name = b->Name.toByteArray().toLower();
        } else {
            const int k = rng.bounded(fresh);
            sat = k % sats;
            c->Name = QByteArray("New ") + QByteArray::number(k);
        }
        c->Satelite = imp.Satelites.Get(sat);
        const std::vector<TTransponderRec *> &tps = onSat[size_t(sat)];
        c->Transponder = tps[size_t(rng.bounded(int(tps.size())))];
        c->Antena = imp.Antenas.Get(sat);
        c->ServiceID = quint16(rng.bounded(1000));
        c->VideoPid = quint16(100 + rng.bounded(50));
        c->AudioPid = quint16(200 + rng.bounded(50));
        c->Radio = rng.bounded(6) == 0;
    }
}

struct TCase {
    TQIRAData Base, Import;
    TCase(int baseChannels, int importChannels)
    {
        fillBase(Base, baseChannels);
        fillImport(Import, Base, importChannels);
    }
};

void proposal(benchmark::State &state, int baseChannels)
{
    const int n = int(state.range(0));
    const TCase data(baseChannels, n);
    std::size_t rows = 0;
    for (auto _ : state) {
        TMergeLista lista(data.Base, data.Import);
        lista.BuildLista(TCompareData(), true, true);
        rows = lista.Rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    state.SetComplexityN(n);
}

void applyUpdates(benchmark::State &state, int baseChannels, TMergeLookup lookup)
{
    const int n = int(state.range(0));
    TCase data(baseChannels, n);
    std::vector<TMergeRow> updates;
    {
        TMergeLista lista(data.Base, data.Import);
        lista.BuildLista(TCompareData(), true, true);
        for (const TMergeRow &r : lista.Rows)
            if (r.Action == TMergeAction::Update)
                updates.push_back(r);
    }
    // The same rows again give the same links: every pass does the same work.
    for (auto _ : state) {
        const TMergeResult r = UpdateData(data.Base, updates, nullptr, lookup);
        benchmark::DoNotOptimize(r.Stop);
        if (!r.Ok())
            state.SkipWithError("apply stopped");
    }
    state.counters["updates"] = double(updates.size());
    state.SetComplexityN(n);
}

void BM_Proposal_Base2500(benchmark::State &state)
{
    proposal(state, TQIRAData::MaxChannels);
}

void BM_Proposal_BaseScaled(benchmark::State &state)
{
    proposal(state, int(state.range(0)));
}

void BM_ApplyUpdates_Base2500(benchmark::State &state)
{
    applyUpdates(state, TQIRAData::MaxChannels, TMergeLookup::Keyed);
}

void BM_ApplyUpdates_BaseScaled(benchmark::State &state)
{
    applyUpdates(state, int(state.range(0)), TMergeLookup::Keyed);
}

// The database's own scanning operations, for the ratio.
void BM_ApplyUpdatesPlain_Base2500(benchmark::State &state)
{
    applyUpdates(state, TQIRAData::MaxChannels, TMergeLookup::Plain);
}

// Only the fixed part: two copies of the list and the lookup tables.
void BM_ApplyNothing_Base2500(benchmark::State &state)
{
    TQIRAData base;
    fillBase(base, TQIRAData::MaxChannels);
    const std::vector<TMergeRow> none;
    for (auto _ : state) {
        const TMergeResult r = UpdateData(base, none);
        benchmark::DoNotOptimize(r.Stop);
    }
}

} // namespace

BENCHMARK(BM_Proposal_Base2500)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_Proposal_BaseScaled)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_ApplyUpdates_Base2500)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_ApplyUpdates_BaseScaled)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_ApplyUpdatesPlain_Base2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyNothing_Base2500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
