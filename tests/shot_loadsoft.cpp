// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the firmware dialog with no file, a valid file, a refused file, a
// file whose version and name do not fit, and after a send to the simulated
// receiver, to PNG files for people to look at (run under Xvfb:
// scripts/screenshot or xvfb-run). Not a test.
//   shot_loadsoft OUTDIR
#include "FirmwareFixture.h"
#include "ReceiverSim.h"
#include "ShotSim.h"

#include "link/QIRAComm.h"
#include "windows/common/Dialogs.h"
#include "windows/link/LoadSoft.h"
#include "windows/link/Traspaso.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

using shots::shot;

// A short write counts as a failure too. The path is returned in either case.
QString put(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return path;
}

// The path has to be queued before the click, because the click handler asks for the file at once.
void choose(TFLoadSoft &d, const QString &path)
{
    TDialogHook::fileNext(path);
    d.BitBtn3Click();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shots::begin(argc, argv);

    TReceiverSim sim;
    // Declared after the simulator, so the link is destroyed before the receiver it talks to.
    const std::unique_ptr<TQIRAComm> link = shots::simLink(sim);
    if (!link)
        return 1;

    QTemporaryDir dir;
    // The length 9 is given explicitly to keep the closing zero: eight characters of version and
    // one zero byte.
    const QByteArray valid =
        fwtest::withVersion(fwtest::firmwareFile(), fwtest::RomStart + 4096, QByteArray("1.23.004\0", 9));
    const QString good = put(dir, "QIRA7000_1.23.004.Bin", valid);
    // The valid file without its last 1000 bytes.
    const QString refused = put(dir, "truncated.bin", valid.chopped(1000));
    const QString wide = put(dir, "a firmware file with a name far too long for the panel.BIN",
                             fwtest::withVersion(fwtest::firmwareFile(), fwtest::RomStart + 64,
                                                 "QIRA 7000 firmware 1.23.004 (2003-11-05) build 7"));

    // Stays false unless the comparison after the send succeeds, so a send that never starts also
    // ends in exit code 1.
    bool sent = false;
    TFLoadSoft d;
    // Runs once Execute has entered its event loop, so every step below acts on the open dialog.
    QTimer::singleShot(0, &d, [&] {
        shot(d, QStringLiteral("loadsoft-1-nofile"));
        choose(d, good);
        shot(d, QStringLiteral("loadsoft-2-valid"));
        choose(d, refused);
        shot(d, QStringLiteral("loadsoft-3-refused"));
        choose(d, wide);
        shot(d, QStringLiteral("loadsoft-4-long"));
        // Back to the valid file, since the long-named one is still chosen and the check below
        // compares with valid.
        choose(d, good);
        // Queued before the click because BitBtn1Click blocks while the transfer window is open;
        // that window's loop then runs this.
        QTimer::singleShot(0, &d, [] {
            auto *w = qobject_cast<TFTraspaso *>(QApplication::activeModalWidget());
            if (!w)
                return;
            // Fires the window's timers by hand instead of waiting for them: the delayer once,
            // then the clock until the window closes or FireTimer returns false.
            w->FireTimer(TFTraspaso::tiDelayer);
            while (w->isVisible() && w->FireTimer(TFTraspaso::tiReloj)) {
            }
        });
        d.BitBtn1Click();
        // The receiver must hold the four bytes 00 20 00 00 followed by the file from offset 42
        // on, so a file of N bytes arrives as N - 38.
        sent = sim.FirmwareKind() == fkSoftware && sim.Firmware() == QByteArray::fromHex("00200000") + valid.mid(42);
        shot(d, QStringLiteral("loadsoft-5-sent"));
        d.reject();
    });
    d.Execute(link.get());
    if (!sent)
        std::fprintf(stderr, "the send did not deliver the file\n");
    return sent ? 0 : 1;
}
