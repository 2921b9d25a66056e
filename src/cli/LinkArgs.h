// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Progress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class TQIRAComm;
struct TSessionResult;

// What the receiver commands of qira-cli share: the port options, opening
// the link, the step line on a terminal and the failure line.
namespace cli {

struct TLinkArgs {
    int port = 0;  // 0: the first usable one
    QString device;
    QStringList flags;  // the flags given, of those the command accepts
    QStringList rest;   // the other arguments, in order

    bool has(const char *flag) const { return flags.contains(QLatin1String(flag)); }
};

// --port COMn (or n), --device PATH and the flags in `accepted` ("--boot");
// the rest in order. False with the reason for anything else.
bool parseLinkArgs(const QStringList &args, const QStringList &accepted, TLinkArgs &out, QString &error);

// "COM3 (/dev/ttyS2)": the number the user knows and the device behind it.
QString portLabel(int port);

// The link on the chosen port; null (with the reason) when it is not usable.
std::unique_ptr<TQIRAComm> openLink(const TLinkArgs &args, QString &error);

// On a terminal, the exchange's steps over each other on one line of stderr:
// "COM3 (/dev/ttyS2): step 5 of 65". Elsewhere (a log, a pipe) a transfer
// gives one line each time it passes another tenth: "COM3 (/dev/ttyS2): 50 %".
class TStepLine final : public TProgress {
public:
    enum TLines { TerminalOnly, Tenths };
    TStepLine(const TLinkArgs &args, const TQIRAComm &link, TLines lines = TerminalOnly);
    void step(qint64 pos, qint64 max) override;
    bool cancelled() const override { return false; }

private:
    bool FTerminal;
    bool FTenths;
    QByteArray FWhat;
    int FLastTenth = 0;
};

// Ends the step line, if one is shown.
void endProgressLine();

// "what: why" of a failed exchange on stderr; the failure status. A port
// refused by the system or held by another program is told alone: the
// exchange never reached the receiver.
int linkFailure(const TSessionResult &result, const TLinkArgs &args, const QString &what);

// Every image that crossed the line is kept; each one that could not be is
// told in a warning line, and the command goes on.
void warnBackupFailures(const TSessionResult &result);

} // namespace cli
