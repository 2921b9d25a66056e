// SPDX-License-Identifier: GPL-3.0-or-later
// Text factory-data file and SDX import speed: a full receiver list through
// save and load, and an SDX list of 10 000 lines.

#include "DbFixture.h"
#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/formats/SdxFormat.h"
#include "database/formats/TextFormat.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 10 000 channels on 20 satellites, 75 transponders each (1500 in all).
// With a group size, the channels of a satellite come in groups of that many
// whose 20-character names differ only past the receiver's 16: every group is
// made equal by the cut.
QList<QByteArray> sdxLines(int groupSize = 0)
{
    QList<QByteArray> lines;
    lines.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        QByteArray l(128, ' ');
        const int sat = i % 20;
        const int tp = (i / 20) % 75;
        l.replace(0, 10, "SATCODX103");
        l.replace(10, 18, QByteArray("Satellite " + QByteArray::number(sat)).leftJustified(18, ' '));
        l[28] = i % 7 ? 'T' : 'R';
        l.replace(33, 6, QByteArray::number(10700 + tp * 20).leftJustified(6, ' '));
        l[42] = tp % 2 ? '1' : '0';
        l.replace(43, 8, "Channel ");
        l.replace(51, 4, QByteArray::number(sat * 90 + 50).rightJustified(4, '0'));
        l.replace(69, 5, "27500");
        l.replace(75, 4, QByteArray::number(100 + i % 900).rightJustified(4, ' '));
        l.replace(79, 4, QByteArray::number(1000 + i % 900).rightJustified(4, ' '));
        l.replace(83, 4, QByteArray::number(100 + i % 900).rightJustified(4, ' '));
        l.replace(87, 5, QByteArray::number(i).rightJustified(5, ' '));
        l.replace(111, 3, i % 3 ? "___" : "C:1");
        if (groupSize > 0)
            l.replace(115, 12,
                      QByteArray("Grp" + QByteArray::number(i / (20 * groupSize)).rightJustified(4, '0') + 'x'
                                 + QByteArray::number(i).rightJustified(4, '0')));
        else
            l.replace(115, 12, QByteArray::number(i).leftJustified(12, ' '));
        lines.append(l);
    }
    return lines;
}

void BM_TextSave(benchmark::State &state)
{
    TQIRAData db;
    fixture::FillFullList(db);
    QList<QByteArray> lines;
    for (auto _ : state) {
        TextFormat::Write(db, true, lines);
        benchmark::DoNotOptimize(lines.data());
    }
}

void BM_TextLoad(benchmark::State &state)
{
    TQIRAData db;
    fixture::FillFullList(db);
    QList<QByteArray> lines;
    TextFormat::Write(db, true, lines);
    TQIRAData read;
    for (auto _ : state) {
        if (TextFormat::Read(lines, read).Failed())
            state.SkipWithError("load failed");
    }
}

// The figure that counts: load plus save of a full list.
void BM_TextLoadSave(benchmark::State &state)
{
    TQIRAData db;
    fixture::FillFullList(db);
    QList<QByteArray> lines, out;
    TextFormat::Write(db, true, lines);
    TQIRAData read;
    for (auto _ : state) {
        if (TextFormat::Read(lines, read).Failed())
            state.SkipWithError("load failed");
        TextFormat::Write(read, true, out);
        benchmark::DoNotOptimize(out.data());
    }
}

// The same through the list files, as the program saves and opens a list:
// against BM_TextLoadSave, what the file, the bounds and the copies add.
void BM_TextFileLoadSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("list.Txt"));
    TQIRAData db;
    fixture::FillFullList(db);
    TListFileError error;
    for (auto _ : state) {
        // The load runs only if the save succeeded. It reads back into the list just saved, so
        // each later pass writes what the previous one read.
        if (!SaveListFile(name, TListFileKind::Text, db, true, error) ||
            !LoadListFile(name, TListFileKind::Text, db, error))
            state.SkipWithError("file road failed");
    }
}

void BM_SdxImport10000(benchmark::State &state)
{
    const QList<QByteArray> lines = sdxLines();
    TQIRAData db;
    for (auto _ : state) {
        if (SdxFormat::Read(lines, db).Failed())
            state.SkipWithError("import failed");
    }
    state.counters["transponders"] = db.Transponders.Count();
}

// Names the cut made equal, in groups of 10, 100 and 1000 per satellite.
void BM_SdxImportCutGroups(benchmark::State &state)
{
    const QList<QByteArray> lines = sdxLines(int(state.range(0)));
    TQIRAData db;
    for (auto _ : state) {
        if (SdxFormat::Read(lines, db).Failed())
            state.SkipWithError("import failed");
    }
    state.counters["duplicates"] = double(db.NameNotes.Duplicates.size());
}

} // namespace

BENCHMARK(BM_TextSave)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TextLoad)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TextLoadSave)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TextFileLoadSave)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SdxImport10000)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SdxImportCutGroups)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
