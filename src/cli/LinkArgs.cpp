// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LinkArgs.h"

#include "cli/Cli.h"
#include "link/CommUnit.h"
#include "link/PortAccess.h"
#include "link/QIRAComm.h"
#include "link/ReceiverSession.h"
#include "support/Utils.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace cli {

// Takes a receiver command from its arguments to an open link and reports how the exchange goes.
// parseLinkArgs() fills a TLinkArgs, openLink() makes the link from it, and TStepLine and
// linkFailure() use the same arguments to name the port as the user gave it. A --device path has
// no number of its own: openLink() enters it under port 1 in TCommUnit, and the messages then
// leave that number out. The step line on a terminal stays open, so endProgressLine() has to run
// before other text goes to stderr.
bool parseLinkArgs(const QStringList &args, const QStringList &accepted, TLinkArgs &out, QString &error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (accepted.contains(a)) {
            out.flags.append(a);
        } else if (a == u"--port" || a == u"--device") {
            if (i + 1 >= args.size()) {
                error = a + QStringLiteral(" needs a value");
                return false;
            }
            const QString v = args[++i];
            if (a == u"--device") {
                out.device = v;
                continue;
            }
            QString digits = v;
            if (digits.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
                digits = digits.mid(3);
            bool ok = false;
            const int n = digits.toInt(&ok);
            // toInt() also accepts a sign or leading blanks, so the first character must be a
            // digit: "COM3" and "3" pass, "+3" does not. For a bare "COM" nothing is left, ok is
            // false and at(0) is not reached.
            if (!ok || n < 1 || n > TCommUnit::MaxPort || !IsDigit(digits.at(0))) {
                error = QStringLiteral("bad port '%1' (COM1 to COM20)").arg(v);
                return false;
            }
            out.port = n;
        } else if (a.startsWith(u'-')) {
            error = QStringLiteral("unknown option '%1'").arg(a);
            return false;
        } else {
            out.rest.append(a);
        }
    }
    // Checked after the loop, so the order of the two options does not matter; port 0 stands for
    // not given.
    if (out.port && !out.device.isEmpty()) {
        error = QStringLiteral("give --port or --device, not both");
        return false;
    }
    return true;
}

QString portLabel(int port)
{
    return QStringLiteral("%1 (%2)").arg(TCommUnit::PortName(port), TCommUnit::PortDevice(port));
}

namespace {
// Why the port asked for (or, with none asked for, any port) cannot be used
// when the system refuses it or another program holds it; `otherwise` else.
QString unusable(const TLinkArgs &args, int want, const QString &otherwise)
{
    // With no port asked for there is no single one to check, so a problem with any port is looked
    // for.
    TPortProblem problem = want ? CheckPort(want) : FindPortProblem(0);
    // A --device is known by its path, not by the number it borrows.
    if (!args.device.isEmpty())
        problem.Port = 0;
    return problem.IsProblem() ? PortProblemText(problem) : otherwise;
}
} // namespace

std::unique_ptr<TQIRAComm> openLink(const TLinkArgs &args, QString &error)
{
    int want = args.port;
    if (!args.device.isEmpty()) {
        want = 1;
        // Has to come before the link is made, which knows the port by its number only. The call
        // is static, so port 1 keeps this path after the link is gone.
        TCommUnit::SetPortDevice(want, args.device);
    }
    auto link = std::make_unique<TQIRAComm>(want, false);
    // Port number 0 means that the link got no port.
    if (link->PortNum() == 0) {
        error = unusable(args, want,
                         args.device.isEmpty() ? QStringLiteral("no usable serial port")
                                               : QStringLiteral("cannot open %1").arg(args.device));
        return nullptr;
    }
    // A link on another port than the one asked for is refused, so that the command does not talk
    // to the wrong device. With want 0 whichever port was found is fine.
    if (want && link->PortNum() != want) {
        error = unusable(args, want,
                         args.device.isEmpty() ? portLabel(want) + QStringLiteral(" is not available")
                                               : QStringLiteral("cannot open %1").arg(args.device));
        return nullptr;
    }
    return link;
}

TStepLine::TStepLine(const TLinkArgs &args, const TQIRAComm &link, TLines lines)
    : FTerminal(isatty(fileno(stderr)))
    , FTenths(lines == Tenths)
    , FWhat((args.device.isEmpty() ? portLabel(link.PortNum()) : args.device).toUtf8())
{
}

// Steps without a position or a total are passed over, which also keeps the division below from a
// zero total.
void TStepLine::step(qint64 pos, qint64 max)
{
    if (pos <= 0 || max <= 0)
        return;
    if (FTerminal) {
        // The carriage return without a line feed lets the next step overwrite this one.
        std::fprintf(stderr, "\r%s: step %lld of %lld", FWhat.constData(), static_cast<long long>(pos),
                     static_cast<long long>(max));
    } else if (FTenths) {
        // The total can drop once the receiver tells its size: never a
        // tenth twice or backwards.
        const int tenth = int(std::min<qint64>(pos, max) * 10 / max);
        if (tenth <= FLastTenth)
            return;
        // Not set back anywhere, so each transfer needs its own TStepLine.
        FLastTenth = tenth;
        std::fprintf(stderr, "%s: %d %%\n", FWhat.constData(), tenth * 10);
    }
    std::fflush(stderr);
}

void endProgressLine()
{
    if (isatty(fileno(stderr)))
        std::fputc('\n', stderr);
}

int linkFailure(const TSessionResult &result, const TLinkArgs &args, const QString &what)
{
    // Comes first so that the message does not continue the open step line.
    endProgressLine();
    // The port was listed, but another program took it (or its access
    // changed) before the exchange opened it.
    TPortProblem problem = result.Port;
    if (problem.IsProblem()) {
        // As in unusable(), the borrowed number must not appear in the message.
        if (!args.device.isEmpty())
            problem.Port = 0;
        return fail(PortProblemText(problem));
    }
    return fail(what + QStringLiteral(": ") + TQIRAComm::ErrorText(result.Error));
}

void warnBackupFailures(const TSessionResult &result)
{
    for (const TBackupNote &note : result.Backups)
        if (!note.Kept)
            warn(QStringLiteral("cannot keep a backup of the image in %1: %2").arg(note.Folder, note.Error));
}

} // namespace cli
