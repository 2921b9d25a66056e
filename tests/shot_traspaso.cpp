// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the transfer window in each display phase, and the port dialog, to
// PNG files for people to look at (run under Xvfb: scripts/screenshot or
// xvfb-run). Not a test.
//   shot_traspaso OUTDIR
#include "windows/link/ConfPuerto.h"
#include "link/QIRAComm.h"
#include "windows/link/Traspaso.h"
#include "windows/common/Dialogs.h"

#include "ReceiverSim.h"
#include "ShotSim.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QTimer>

#include <cstdio>

namespace {

using shots::shot;

void lights(TFTraspaso &w, int n)
{
    for (int i = 0; i < n; ++i)
        w.FireTimer(TFTraspaso::tiTimer);
}

bool transfer(TQIRAComm &link, TFTraspaso::TMode mode, QByteArray stream, const QString &prefix)
{
    TFTraspaso w;
    QTimer::singleShot(0, &w, [&] {
        lights(w, 5);
        shot(w, prefix + QStringLiteral("-1-start"));
        bool taken = false;
        QObject::connect(w.findChild<QProgressBar *>(QStringLiteral("ProgressBar")), &QProgressBar::valueChanged, &w,
                         [&](int v) {
                             auto *bar = w.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
                             if (!taken && v >= bar->maximum() / 2) {
                                 taken = true;
                                 w.FireTimer(TFTraspaso::tiReloj);
                                 lights(w, 3);
                                 shot(w, prefix + QStringLiteral("-1-transfer"));
                             }
                         }, Qt::QueuedConnection);
        w.FireTimer(TFTraspaso::tiDelayer);
        int tick = 0;
        while (w.isVisible() && w.FireTimer(TFTraspaso::tiReloj)) {
            ++tick;
            if (mode >= TFTraspaso::tmSoftware && (tick == 3 || tick == 4))
                shot(w, prefix + QStringLiteral("-2-wait-%1").arg(tick));
            if (mode >= TFTraspaso::tmSoftware && tick == 35 + 25)
                shot(w, prefix + QStringLiteral("-3-firmware"));
            if (w.Phase() == 4 && w.Counter() == 3)
                shot(w, prefix + QStringLiteral("-4-good"));
        }
        if (w.isVisible())
            w.done(QDialog::Rejected);
    });
    return w.TrespassData(&link, mode, stream);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shots::begin(argc, argv);

    TReceiverSim sim;
    const std::unique_ptr<TQIRAComm> owned = shots::simLink(sim);
    if (!owned)
        return 1;
    TQIRAComm &link = *owned;
    QByteArray firmware = QByteArrayLiteral("BOX Digital Satellite Receiver ROM image\r\n");
    firmware.append(QByteArray(20 * 4084, '\x5a'));
    bool ok = transfer(link, TFTraspaso::tmReadImage, QByteArray(), QStringLiteral("read"));
    ok = transfer(link, TFTraspaso::tmWriteImage, sim.Image(), QStringLiteral("write")) && ok;
    ok = transfer(link, TFTraspaso::tmSoftware, firmware, QStringLiteral("firmware")) && ok;

    TFConfPuerto port;
    QTimer::singleShot(0, &port, [&] {
        shot(port, QStringLiteral("confpuerto"));
        port.reject();
    });
    port.ChangePort(&link);
    return ok ? 0 : 1;
}
