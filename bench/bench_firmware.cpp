// SPDX-License-Identifier: GPL-3.0-or-later
// Firmware: the check of a 2 MiB file (read, CRC-32, marker search) against
// its 20 ms budget, and the send started from the firmware dialog through the
// transfer window (its timers and display running) against the wire-time
// limit, with the simulated receiver pacing at 115200 baud. Only the exchange
// is timed, not the transfer window's start delay nor its closing script.
// The send (about three minutes) runs only with --firmware or
// QIRA_BENCH_FIRMWARE=1.
#include "FirmwareFixture.h"
#include "ReceiverSim.h"
#include "TransferBench.h"

#include "link/CommUnit.h"
#include "link/FirmwareFile.h"
#include "link/QIRAComm.h"
#include "windows/common/Dialogs.h"
#include "windows/link/LoadSoft.h"
#include "windows/link/Traspaso.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int SimPort = 20;
constexpr double CheckBudget = 0.020;

QString gFile;
TReceiverSim *gSim = nullptr;
TQIRAComm *gLink = nullptr;

// Version text near the end: the marker search runs over nearly the whole file.
QByteArray benchFile()
{
    return fwtest::withVersion(fwtest::firmwareFile(), FirmwareFileSize - 200, QByteArray("1.23.004\0", 9));
}

void BM_CheckFile(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TFirmwareFile f;
        const bool ok = f.Load(gFile);
        const quint32 crc = f.Crc();
        const QString version = f.VersionText();
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (!ok || !f.Valid() || version != u"1.23.004") {
            state.SkipWithError("check failed");
            return;
        }
        benchmark::DoNotOptimize(crc);
        state.SetIterationTime(s);
    }
    state.counters["budget_ms"] = CheckBudget * 1000;
}

// The exchange's time as the transfer window runs it: from the moment it
// starts to the moment it has returned, seen from a 1 ms poll.
void BM_DialogSend(benchmark::State &state)
{
    const qsizetype stream = 4 + FirmwareRomSize;
    for (auto _ : state) {
        QElapsedTimer t;
        double seconds = -1;
        bool started = false;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *w = qobject_cast<TFTraspaso *>(QApplication::activeModalWidget());
            if (!w)
                return;
            if (!started && w->ExchangeRunning()) {
                started = true;
                t.start();
            } else if (started && !w->ExchangeRunning()) {
                seconds = double(t.nsecsElapsed()) / 1e9;
                poll.stop();
                // The closing script shows what the receiver does next; not timed.
                w->done(QDialog::Accepted);
            }
        });

        TFLoadSoft d;
        QTimer::singleShot(0, &d, [&] {
            TDialogHook::fileNext(gFile);
            d.BitBtn3Click();
            poll.start();
            d.BitBtn1Click();
            d.reject();
        });
        d.Execute(gLink);
        if (seconds < 0 || gSim->Firmware().size() != stream || gSim->FirmwareKind() != fkSoftware) {
            state.SkipWithError("firmware send failed");
            return;
        }
        transferbench::report(state, "firmware through the dialog", seconds, transferbench::firmwareLimit(stream));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char *> args;
    const bool firmware = transferbench::firmwareWanted(argc, argv, args);
    int count = int(args.size());

    QTemporaryDir dir;
    gFile = dir.filePath(QStringLiteral("bench.Bin"));
    {
        QFile f(gFile);
        const QByteArray bytes = benchFile();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "bench_firmware: cannot write %s\n", qPrintable(gFile));
            return 1;
        }
    }
    benchmark::RegisterBenchmark("firmware/check_2MiB", BM_CheckFile)->UseManualTime()->Unit(benchmark::kMillisecond);

    TSimOptions options;
    options.Paced = true;
    TReceiverSim sim(options);
    QString error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "bench_firmware: %s\n", qPrintable(error));
        return 1;
    }
    TCommUnit::SetPortDevice(SimPort, sim.DevicePath());
    TQIRAComm link(SimPort, true);
    gSim = &sim;
    gLink = &link;
    // The closing message of the transfer window is not waited for.
    TDialogHook::setSilent(true);
    if (firmware)
        benchmark::RegisterBenchmark("firmware/send_through_dialog", BM_DialogSend)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);

    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const QStringList problems = sim.Problems();
    for (const QString &p : problems)
        std::fprintf(stderr, "bench_firmware: simulator saw: %s\n", qPrintable(p));
    return problems.isEmpty() ? 0 : 1;
}
