// SPDX-License-Identifier: GPL-3.0-or-later
// Firmware: check a firmware file, or check it and send it to the receiver.
#include "cli/Cli.h"
#include "cli/LinkArgs.h"

#include "link/FirmwareFile.h"
#include "link/QIRAComm.h"
#include "link/ReceiverSession.h"

namespace {

// Both forms are in one text because cmdFirmware() answers any wrong mix of them with it.
constexpr const char *Usage = "usage: qira-cli firmware FILE [--boot] [--port COMn | --device PATH]\n"
                              "       qira-cli firmware --check FILE";

// What the firmware dialog shows of the file, one line each.
void printCheck(const QString &name, const TFirmwareFile &file)
{
    cli::out(QStringLiteral("file: ") + name);
    cli::out(QStringLiteral("signature: ")
             + (file.Valid() ? QStringLiteral("valid") : QStringLiteral("not valid (") + file.Refusal() + u')'));
    cli::out(QStringLiteral("size: %1 bytes").arg(file.Size()));
    // The version and the CRC are not taken from a file that failed its check. Their lines are
    // still printed, so the report has the same five lines in either case.
    if (!file.Valid()) {
        cli::out(QStringLiteral("version: (n/a)"));
        cli::out(QStringLiteral("crc: (n/a)"));
        return;
    }
    // A valid file can still carry no version. That reads "unknown", while "(n/a)" is kept for a
    // refused file.
    cli::out(QStringLiteral("version: ") + (file.HasVersion() ? file.VersionText() : QStringLiteral("unknown")));
    cli::out(QStringLiteral("crc: ") + file.CrcText());
}

// Loads the file, then either reports on it or sends it. The --check branch returns before any
// port is opened, so it works without a receiver.
int cmdFirmware(const QStringList &argv)
{
    cli::TLinkArgs args;
    QString error;
    // The list names the flags of this command only. Port and device are filled into args by
    // parseLinkArgs() itself, and the file name is left in args.rest.
    if (!cli::parseLinkArgs(argv, {QStringLiteral("--check"), QStringLiteral("--boot")}, args, error))
        return cli::usage(error);
    const bool check = args.has("--check");
    // A check uses neither a port nor an update kind, so --boot, --port or --device beside it is
    // refused: "--check FILE --port COM3" gives the usage text. A port of 0 counts as not given.
    if (args.rest.size() != 1 || (check && (args.has("--boot") || args.port || !args.device.isEmpty())))
        return cli::usage(QLatin1String(Usage));
    const QString name = args.rest.first();

    TFirmwareFile file;
    // Load() fails when the file cannot be taken in at all, and ErrorString() says why. A file
    // that loads but is refused is a separate case, told by Valid() and Refusal().
    if (!file.Load(name))
        return cli::fail(file.ErrorString());
    if (check) {
        printCheck(name, file);
        // The exit code carries the verdict too, so a script can test a file without reading the
        // printed lines.
        return file.Valid() ? cli::Ok : cli::Failed;
    }
    // A refused file never reaches the port.
    if (!file.Valid())
        return cli::fail(name + QStringLiteral(": not a firmware file: ") + file.Refusal());

    // The step line and the session below both work on *link, so link has to be declared before
    // them and outlive them.
    auto link = cli::openLink(args, error);
    if (!link)
        return cli::fail(error);
    const bool boot = args.has("--boot");
    cli::TStepLine steps(args, *link);
    // The flag --boot alone decides which kind of update is sent. The file's content is not
    // compared with that choice here.
    const TSessionResult result =
        TReceiverSession(*link).Firmware(boot ? fkBootLoader : fkSoftware, file.Data(), &steps);
    if (!result.Ok())
        return cli::linkFailure(result, args, QStringLiteral("firmware send failed"));
    // Closes the progress line first, so the result below does not run into it.
    cli::endProgressLine();
    cli::out(QStringLiteral("sent %1 (version %2) as a %3 update")
                 .arg(name, file.HasVersion() ? file.VersionText() : QStringLiteral("unknown"),
                      boot ? QStringLiteral("boot-loader") : QStringLiteral("software")));
    return cli::Ok;
}

const cli::CliCommand regFirmware("firmware", "FILE [--boot] [--port COMn | --device PATH] | --check FILE",
                                  "check a firmware file, or send it to the receiver",
                                  {{"--check", nullptr, "only check FILE: signature, size, CRC-32 and version"},
                                   {"--boot", nullptr, "send it as a boot-loader update (default: software)"},
                                   {"--port", "COMn", "the receiver's port, COM1 to COM20 (default: the first usable)"},
                                   {"--device", "PATH", "the receiver's serial device itself (instead of --port)"}},
                                  &cmdFirmware);

} // namespace
