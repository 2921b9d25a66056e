// SPDX-License-Identifier: GPL-3.0-or-later
// Transfer time against the wire-time limit: the real transport and protocol
// against the simulated receiver pacing every byte at the line's rate. The
// figure that matters is "ratio" (time / limit). The firmware send (about three
// minutes) runs only with --firmware or QIRA_BENCH_FIRMWARE=1.
#include "FirmwareFixture.h"
#include "ReceiverSim.h"
#include "TransferBench.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Links the transport to the simulator: main maps this number to the simulator's device and opens
// the link on the same number.
constexpr int SimPort = 20;
using transferbench::Packet;
using transferbench::firmwareLimit;
using transferbench::report;
using transferbench::wire;

TReceiverSim *gSim = nullptr;
TQIRAComm *gLink = nullptr;

// Budgeted at two speeds: only two packets count at 115200, the rest at 19200. For 64 blocks the
// 2052-byte parts alone come to 131328 bytes, so the slow part sets the limit.
double readLimit(int blocks)
{
    return wire(2 * Packet, 115200) + wire(blocks * (Packet + 2052 + Packet) + 2 * Packet, 19200);
}

// The block count is fixed at 64, so this limit fits only the 64-block image that BM_WriteImage
// sends.
double writeLimit()
{
    return wire(4 * Packet + 64 * (Packet + 2052 + Packet) + 2 * Packet, 115200);
}

void BM_ReadImage(benchmark::State &state)
{
    QByteArray image = TReceiverSim::BuiltInImage(64);
    // The simulator must hold the image before the read, as the bytes read back are compared with
    // it.
    gSim->SetImage(image);
    for (auto _ : state) {
        QByteArray got;
        QElapsedTimer t;
        t.start();
        const bool ok = gLink->ReadImage(got);
        const double s = double(t.nsecsElapsed()) / 1e9;
        // Checked after the time is taken, so the comparison costs nothing in the figure, and a
        // fast but wrong read reports none.
        if (!ok || got != image) {
            state.SkipWithError("read failed");
            return;
        }
        report(state, "read", s, readLimit(64));
    }
}

void BM_WriteImage(benchmark::State &state)
{
    const QByteArray image = TReceiverSim::BuiltInImage(64);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const bool ok = gLink->WriteImage(image);
        const double s = double(t.nsecsElapsed()) / 1e9;
        // Success is judged by what the simulator received, not by the return value alone.
        if (!ok || gSim->Written() != image) {
            state.SkipWithError("write failed");
            return;
        }
        report(state, "write", s, writeLimit());
    }
}

void BM_SendFirmware(benchmark::State &state)
{
    const QByteArray file = fwtest::firmwareFile();
    // 2097156 bytes in all; the same number checks what arrived and sets the limit.
    const qsizetype stream = 4 + 2097152;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const bool ok = gLink->LoadFirmware(fkSoftware, file);
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (!ok || gSim->Firmware().size() != stream) {
            state.SkipWithError("firmware send failed");
            return;
        }
        report(state, "firmware", s, firmwareLimit(stream));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char *> args;
    const bool firmware = transferbench::firmwareWanted(argc, argv, args);
    // Initialize takes this count by address and lowers it as it removes the flags it knows.
    int count = int(args.size());

    TSimOptions options;
    options.Paced = true;
    TReceiverSim sim(options);
    QString error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "bench_link: %s\n", qPrintable(error));
        return 1;
    }
    // The device path is asked for after Start has succeeded, and mapped before the link is built
    // on that port number.
    TCommUnit::SetPortDevice(SimPort, sim.DevicePath());
    TQIRAComm link(SimPort, false);
    // Benchmark functions receive only the state, so they reach these locals of main through the
    // globals; both outlive the runs.
    gSim = &sim;
    gLink = &link;

    benchmark::RegisterBenchmark("link/read_64_blocks", BM_ReadImage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("link/write", BM_WriteImage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
    // Registered at run time, so without the request no filter can select it.
    if (firmware)
        benchmark::RegisterBenchmark("link/firmware", BM_SendFirmware)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Gathered after all runs: a single protocol complaint makes the exit code 1, even if every
    // transfer succeeded.
    const QStringList problems = sim.Problems();
    for (const QString &p : problems)
        std::fprintf(stderr, "bench_link: simulator saw: %s\n", qPrintable(p));
    return problems.isEmpty() ? 0 : 1;
}
