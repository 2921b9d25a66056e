// SPDX-License-Identifier: GPL-3.0-or-later
// Load, save, Assign and IsEqual of a full list (127 satellites, 2048
// transponders, 127 antennas, 2500 channels). The main window runs Assign and
// IsEqual for its modified check, so those two matter most.

#include "DbFixture.h"
#include "database/ListDocument.h"
#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_LoadFromImage(benchmark::State &state)
{
    const QByteArray image = fixture::FullImage();
    TQIRAData db;
    for (auto _ : state) {
        const bool ok = !ImageFormat::Read(QByteArrayView(image), db).Failed();
        benchmark::DoNotOptimize(ok);
    }
}

// What the main window does: a fresh scratch list from a device.
void BM_LoadFromImageFreshDevice(benchmark::State &state)
{
    QByteArray image = fixture::FullImage();
    for (auto _ : state) {
        QBuffer buffer(&image);
        buffer.open(QIODevice::ReadOnly);
        TQIRAData db;
        const bool ok = !ImageFormat::Read(buffer, db).Failed();
        benchmark::DoNotOptimize(ok);
    }
}

void BM_SaveToImage(benchmark::State &state)
{
    TQIRAData db;
    fixture::FillFullList(db);
    for (auto _ : state) {
        QByteArray image;
        const bool ok = !ImageFormat::Write(db, image).Failed();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(image.constData());
    }
}

void BM_SaveToImageDevice(benchmark::State &state)
{
    TQIRAData db;
    fixture::FillFullList(db);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const bool ok = !ImageFormat::Write(db, buffer).Failed();
        benchmark::DoNotOptimize(ok);
    }
}

// The snapshot refresh after a load or save, then the modified check.
void BM_AssignPlusIsEqual(benchmark::State &state)
{
    TQIRAData working;
    fixture::FillFullList(working);
    TQIRAData snapshot;
    snapshot.Assign(working);
    for (auto _ : state) {
        snapshot.Assign(working);
        const bool same = snapshot.IsEqual(working);
        benchmark::DoNotOptimize(same);
    }
}

// Assign into an empty list (every record allocated).
void BM_AssignIntoEmptyPlusIsEqual(benchmark::State &state)
{
    TQIRAData working;
    fixture::FillFullList(working);
    for (auto _ : state) {
        TQIRAData copy;
        copy.Assign(working);
        const bool same = copy.IsEqual(working);
        benchmark::DoNotOptimize(same);
    }
}

void BM_Assign(benchmark::State &state)
{
    TQIRAData working;
    fixture::FillFullList(working);
    TQIRAData snapshot;
    for (auto _ : state)
        snapshot.Assign(working);
}

void BM_IsEqual(benchmark::State &state)
{
    TQIRAData a;
    fixture::FillFullList(a);
    TQIRAData b;
    b.Assign(a);
    for (auto _ : state) {
        const bool same = a.IsEqual(b);
        benchmark::DoNotOptimize(same);
    }
}

// A save and an open of the working list through its document, as the main
// window does them: the file, the scratch list and the snapshot copies.
void BM_DocumentImageSaveLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("list.Dat"));
    TListDocument doc;
    fixture::FillFullList(doc.Data());
    TListFileError error;
    for (auto _ : state) {
        if (!doc.Save(name, TListFileKind::Image, false, error) || !doc.Load(name, TListFileKind::Image, error))
            state.SkipWithError("file road failed");
    }
}

} // namespace

BENCHMARK(BM_LoadFromImage)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadFromImageFreshDevice)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveToImage)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveToImageDevice)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_AssignPlusIsEqual)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_AssignIntoEmptyPlusIsEqual)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Assign)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_IsEqual)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DocumentImageSaveLoad)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
