// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/PortAccess.h"

#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "support/Lang.h"

// Works out why a serial port will not open and words it for the user. CheckPort asks about one
// port as it is now, and FindPortProblem runs that over the port numbers. LinkPortProblem and
// NoReceiverProblem start from the open problem the link's transport has on record instead. The
// TPortProblem they return goes to PortProblemText, which puts JoinGroupCommand's line into its
// message.
TPortProblem CheckPort(int number)
{
    return CheckDevice(TCommUnit::PortDevice(number), number);
}

TPortProblem FindPortProblem(int preferred)
{
    if (preferred >= 1 && preferred <= TCommUnit::MaxPort) {
        const TPortProblem p = CheckPort(preferred);
        // The preferred port counts even when refused without a group, unlike the ports scanned
        // below.
        if (p.IsProblem())
            return p;
    }
    for (int n = 1; n <= TCommUnit::MaxPort; ++n) {
        if (n == preferred)
            continue;
        // A refused device counts only where joining a group lets the user
        // in: one kept for root alone is most likely no port of theirs.
        const TPortProblem p = CheckPort(n);
        if ((p.Access == paRefused && !p.Group.isEmpty()) || p.Access == paInUse)
            return p;
    }
    return {};
}

TPortProblem LinkPortProblem(const TQIRAComm &link)
{
    const TPortProblem &last = link.Comm().OpenProblem();
    // The recorded problem counts only while the link's last error is still the failed open.
    return link.LastError() == lePortOpen && last.IsProblem() ? last : TPortProblem();
}

TPortProblem NoReceiverProblem(const TQIRAComm &link, int preferred)
{
    const TPortProblem &last = link.Comm().OpenProblem();
    // The record may concern another port tried earlier, so its number must match.
    if (last.IsProblem() && last.Port == link.PortNum())
        return last;
    return FindPortProblem(link.PortNum() ? link.PortNum() : preferred);
}

QString JoinGroupCommand(const QString &group)
{
    return QStringLiteral("sudo usermod -aG ") + group + QStringLiteral(" $USER");
}

QString PortProblemText(const TPortProblem &problem)
{
    QString name = problem.Device;
    if (problem.Port > 0 && problem.Device != TCommUnit::PortName(problem.Port))
        name = TCommUnit::PortName(problem.Port) + QStringLiteral(" (") + problem.Device + u')';
    switch (problem.Access) {
    case paRefused:
        if (problem.Group.isEmpty())
            return LangFormat(5401, {name}) + u'\n' + LangText(5404);
        return LangFormat(5401, {name}) + u'\n' + LangFormat(5402, {problem.Group}) + QStringLiteral("\n    ")
               + JoinGroupCommand(problem.Group) + u'\n' + LangText(5403);
    case paInUse: return LangFormat(5405, {name});
    default: return {};
    }
}
