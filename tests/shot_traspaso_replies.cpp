// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the transfer window during a read whose replies come from a file,
// for a build where no receiver can be reached (the Windows programs under
// Wine, whose serial layer does not drive the simulator's pseudo-terminal).
// Not a test.
//   shot_traspaso_replies OUTDIR REPLIES
// REPLIES as the protocol's fuzz seeds hold them: a first byte (1: a read),
// then what the receiver sends (fuzz/seeds/fuzz_replies/read32.bin).
#include "MemoryComm.h"
#include "ShotTransfer.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: shot_traspaso_replies OUTDIR REPLIES\n");
        return 2;
    }
    shots::begin(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    const QByteArray replies = file.readAll();
    if (replies.size() < 2 || replies.at(0) != 1) {
        std::fprintf(stderr, "%s: not the replies of a read\n", argv[2]);
        return 1;
    }
    auto *comm = new TMemoryComm;
    comm->setReplies(replies.constData() + 1, replies.size() - 1);
    comm->setPace(20);
    TQIRAComm link(comm, 1);
    const bool ok = shots::transfer(link, TFTraspaso::tmReadImage, QByteArray(), QStringLiteral("read"));
    return ok && shots::AllSaved() ? 0 : 1;
}
