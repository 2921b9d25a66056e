// SPDX-License-Identifier: GPL-3.0-or-later
// qira-sim: a simulated QIRA 7000 on a pseudo-terminal. Prints the device to
// point the program at and serves until interrupted.
#include "ReceiverSim.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace {

// Prints to stderr, so stdout carries only the device path and the reports of received data. It
// doesn't end the program; each caller picks the exit status.
void usage()
{
    std::fprintf(stderr,
                 "usage: qira-sim [--image FILE.Dat] [--store FILE.Dat] [--store-firmware FILE]\n"
                 "                [--blocks 32|64] [--paced] [--hw TEXT] [--sw TEXT]\n"
                 "                [--fault KIND[:AT[:ARG]]] [--repeat] [--on identify|read|write|firmware]\n"
                 "faults: crc magic lower code byte8 length silence late early extra garbage dribble store\n"
                 "AT counts the replies of an exchange from 0 (read: 0 ack, 1..n blocks, then the end);\n"
                 "early: end after AT blocks; extra: ARG blocks; late: ARG ms; garbage: ARG bytes;\n"
                 "store: a write keeps the image with byte AT inverted.\n"
                 "A fault hits the next exchange only, or every one with --repeat;\n"
                 "with --on, the next one of that kind (qira-cli identifies before a read or write).\n");
}

// QSaveFile writes to a temporary file and puts it in place of the target only in commit(). A
// failed open or short write stops the chain before that, so a file already there keeps its old
// content.
bool save(const QString &name, const QByteArray &data)
{
    QSaveFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    TSimOptions options;
    TSimFault fault;
    bool repeat = false;
    SimExchange on = SimExchange::Any;
    QString store, storeFirmware;
    // Takes the argument after an option and moves the loop's index onto it, so the loop's own
    // step then passes over it. With "--blocks 64 --paced", i goes from 0 to 1 here, "64" is
    // returned, and the loop continues at 2. A missing value ends the program with status 2.
    auto value = [&](int &i) -> QString {
        if (i + 1 >= args.size()) {
            usage();
            std::exit(2);
        }
        return args[++i];
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == u"--image") {
            const QString name = value(i);
            QFile f(name);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "qira-sim: cannot read %s\n", qPrintable(name));
                return 1;
            }
            options.Image = f.readAll();
            // An empty file fails here too, so an empty options.Image can only mean that no
            // --image was given, which selects the built-in list.
            if (options.Image.size() != 131072 || !options.Image.startsWith("dudazave")) {
                std::fprintf(stderr, "qira-sim: %s is not a 131072-byte image starting with \"dudazave\"\n",
                             qPrintable(name));
                return 1;
            }
        } else if (a == u"--store") {
            store = value(i);
        } else if (a == u"--store-firmware") {
            storeFirmware = value(i);
        } else if (a == u"--blocks") {
            const QString v = value(i);
            // Comparing the text admits just these two spellings, so toInt() below can't fail and
            // give 0, which would mean choosing the count from the image.
            if (v != u"32" && v != u"64") {
                usage();
                return 2;
            }
            options.Blocks = v.toInt();
        } else if (a == u"--paced") {
            options.Paced = true;
        } else if (a == u"--hw") {
            options.HardVersion = value(i).toLatin1();
        } else if (a == u"--sw") {
            options.SoftVersion = value(i).toLatin1();
        } else if (a == u"--fault") {
            if (!ParseSimFault(value(i), fault)) {
                usage();
                return 2;
            }
        } else if (a == u"--repeat") {
            repeat = true;
        } else if (a == u"--on") {
            if (!ParseSimExchange(value(i), on)) {
                usage();
                return 2;
            }
        } else {
            usage();
            // Asking for help prints the same text as an unknown option but counts as success.
            return a == u"--help" || a == u"-h" ? 0 : 2;
        }
    }
    // Filled in after the loop, so --repeat and --on apply whether they stand before or after
    // --fault.
    fault.Repeat = repeat;
    fault.On = on;

    // The simulator's thread must not take the signals; main waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before Start(), because a new thread inherits the mask of the one creating it.
    // Blocking also keeps a signal that arrives during startup pending until sigwait() collects
    // it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    TReceiverSim sim(options);
    sim.SetFault(fault);
    // Both callbacks are set before Start(), as they run on the simulator's thread. They use
    // main's locals by reference, which stay alive while main waits below. A failed save is only
    // reported and serving goes on; a later write replaces the stored file.
    sim.OnWritten = [&](const QByteArray &data) {
        std::printf("qira-sim: received an image of %lld bytes\n", static_cast<long long>(data.size()));
        if (!store.isEmpty() && !save(store, data))
            std::fprintf(stderr, "qira-sim: cannot write %s\n", qPrintable(store));
        // Stdout to a pipe or file is fully buffered, so without the flush a reader would see the
        // report late.
        std::fflush(stdout);
    };
    sim.OnFirmware = [&](int kind, const QByteArray &data) {
        std::printf("qira-sim: received %s firmware of %lld bytes\n", kind == 1 ? "software" : "boot-loader",
                    static_cast<long long>(data.size()));
        if (!storeFirmware.isEmpty() && !save(storeFirmware, data))
            std::fprintf(stderr, "qira-sim: cannot write %s\n", qPrintable(storeFirmware));
        std::fflush(stdout);
    };
    QString error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "qira-sim: %s\n", qPrintable(error));
        return 1;
    }
    // The path stands alone on the first line of stdout, so a script can read it from there.
    std::printf("%s\n", qPrintable(sim.DevicePath()));
    std::fprintf(stderr, "qira-sim: serving on %s (%s); e.g. qira-cli read list.Dat --device %s\n"
                         "          or QIRA_PORT_MAP=1=%s for COM1. Ctrl-C ends.\n",
                 qPrintable(sim.DevicePath()), options.Paced ? "paced" : "unpaced", qPrintable(sim.DevicePath()),
                 qPrintable(sim.DevicePath()));
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stopSignals, &sig);
    // The list is returned by value, so the loop walks a fixed copy although the simulator's
    // thread is still running. Problems are printed but leave the exit status at 0.
    const QStringList problems = sim.Problems();
    for (const QString &p : problems)
        std::fprintf(stderr, "qira-sim: program sent: %s\n", qPrintable(p));
    sim.Stop();
    return 0;
}
