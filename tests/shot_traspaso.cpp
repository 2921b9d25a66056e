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
#include "ShotTransfer.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

using shots::shot;
using shots::transfer;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shots::begin(argc, argv);

    TReceiverSim sim;
    const std::unique_ptr<TQIRAComm> owned = shots::simLink(sim);
    if (!owned)
        return 1;
    TQIRAComm &link = *owned;
    // A text line of 42 bytes with its CR and LF, then 20 * 4084 = 81680 bytes of filler.
    QByteArray firmware = QByteArrayLiteral("BOX Digital Satellite Receiver ROM image\r\n");
    firmware.append(QByteArray(20 * 4084, '\x5a'));
    bool ok = transfer(link, TFTraspaso::tmReadImage, QByteArray(), QStringLiteral("read"));
    // The call stands before "&& ok" so that this transfer runs, and is pictured, even when an
    // earlier one failed. It sends back the image that the simulator itself holds.
    ok = transfer(link, TFTraspaso::tmWriteImage, sim.Image(), QStringLiteral("write")) && ok;
    ok = transfer(link, TFTraspaso::tmSoftware, firmware, QStringLiteral("firmware")) && ok;

    TFConfPuerto port;
    // ChangePort blocks as well, so the picture and the reject are queued before it.
    QTimer::singleShot(0, &port, [&] {
        shot(port, QStringLiteral("confpuerto"));
        port.reject();
    });
    port.ChangePort(&link);
    return ok ? 0 : 1;
}
