// SPDX-License-Identifier: GPL-3.0-or-later
// Receiver commands: identify, read, write, over COMn or a named device.
#include "cli/Cli.h"
#include "cli/CliFiles.h"
#include "cli/LinkArgs.h"
#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"
#include "support/FileIO.h"

#include "link/QIRAComm.h"
#include "link/ReceiverSession.h"

#include <optional>

namespace {

using cli::TLinkArgs;

// --- list files, in any kind qira-cli knows (database/ListFiles.h) ---

// The receiver's image as a list file: loaded first, so that only a list the
// program can load is ever written. An image file gets the bytes as they
// came, a text file the list converted.
bool saveList(const QString &name, const TListFileType &type, bool extended, const QByteArray &image, QString &error)
{
    TQIRAData db;
    // The view looks at the bytes of image without copying them. For an image target db is filled
    // only as a test and then dropped.
    const TListFault fault = ImageFormat::Read(QByteArrayView(image), db);
    if (fault.Failed()) {
        error = QStringLiteral("the receiver sent no readable channel list: ") + ListFaultText(fault);
        return false;
    }
    if (type.Kind != TListFileKind::Image)
        return cli::SaveList(name, type, db, extended, error);
    // Writes the received bytes and not an image made anew from db, so bytes outside the records
    // are kept as the receiver sent them.
    return cli::WriteBytes(name, image, error);
}

// Gives the singular name that verifyWrite() puts before a record number. There is no default
// label, so a compiler can warn when the enum grows; a value not listed would be called
// "transponder".
QString tableName(TTableKind table)
{
    switch (table) {
    case TTableKind::Channels: return QStringLiteral("channel");
    case TTableKind::Satelites: return QStringLiteral("satellite");
    case TTableKind::Antenas: return QStringLiteral("antenna");
    case TTableKind::Transponders: break;
    }
    return QStringLiteral("transponder");
}

// Who is on the line, before a transfer: its backup then names the receiver
// it came from or went to. Quiet, the transfer's steps are the ones shown.
// Fails (with its line) when no receiver answered.
std::optional<int> identifyFirst(const TLinkArgs &args, TReceiverSession &session)
{
    const TSessionResult result = session.Identify();
    // An empty optional means "go on". A filled one holds the exit code, which the caller returns
    // as it is.
    if (result.Ok())
        return std::nullopt;
    return cli::linkFailure(result, args, QStringLiteral("no receiver answered"));
}

// Reads the image back after a write and compares the two lists; the
// failure line when they differ.
int verifyWrite(const cli::TLinkArgs &args, TQIRAComm &link, TReceiverSession &session, const QByteArray &sent)
{
    cli::TStepLine steps(args, link, cli::TStepLine::Tenths);
    const TSessionResult result = session.VerifyWrite(sent, &steps);
    // The write itself has already succeeded at this point, and the message says so: the receiver
    // may hold the new list although the comparison could not be made.
    if (!result.Ok())
        return cli::linkFailure(result, args, QStringLiteral("written, but the read-back failed"));
    cli::endProgressLine();
    cli::warnBackupFailures(result);
    // Check is an optional result, dereferenced only after Ok(). VerifyWrite() has to fill it
    // whenever it reports success.
    const TWriteCheck &check = *result.Check;
    // Differing bytes outside the records only cause a warning. When the records agree the
    // function still returns cli::Ok below.
    if (!check.RawDifferences.isEmpty())
        cli::warn(QStringLiteral("%1 bytes outside the records are not those sent: %2")
                      .arg(check.RawDifferentBytes())
                      .arg(RawDifferenceList(check)));
    switch (check.Result) {
    case TWriteCheck::Same:
        cli::out(QStringLiteral("verified: the receiver holds the list sent"));
        return cli::Ok;
    case TWriteCheck::SentUnreadable:
    case TWriteCheck::ReceivedUnreadable:
        return cli::fail(QStringLiteral("verify failed: the list read back does not load"));
    // Leaves the switch, because naming the first difference takes the steps that follow it.
    case TWriteCheck::Differs:
        break;
    }
    // Index counts from 0 and people count from 1: table Channels with Index 4 is reported as
    // "channel 5". A difference that is neither the list number nor a record is named only as "the
    // list".
    const TListDifference &d = check.Difference;
    QString where;
    if (d.What == TListDifference::LNumber)
        where = QStringLiteral("the list number (LNumber)");
    else if (d.What == TListDifference::Record)
        where = QStringLiteral("%1 %2").arg(tableName(d.Table)).arg(d.Index + 1);
    else
        where = QStringLiteral("the list");
    return cli::fail(QStringLiteral("verify failed: the receiver holds another list; first difference: %1").arg(where));
}

// A list file as the image to send: it must load and fit the receiver.
bool loadList(const QString &name, const TListFileType &type, QByteArray &image, QString &error)
{
    TQIRAData db;
    TListFileError failure;
    // A .Dat file takes this way too: it is loaded into db and the image is built from that. The
    // bytes sent are therefore those of ImageFormat::Write(), not a copy of the file.
    if (!LoadListFile(name, type.Kind, db, failure)) {
        error = cli::ErrorLine(failure);
        return false;
    }
    // A list can load well and still not go into an image, so this fault has its own message,
    // "cannot be sent".
    const TListFault fault = ImageFormat::Write(db, image);
    if (fault.Failed()) {
        error = QStringLiteral("%1: cannot be sent: %2").arg(name, ListFaultText(fault));
        return false;
    }
    return true;
}

// --- commands ---

int cmdIdentify(const QStringList &argv)
{
    TLinkArgs args;
    QString error;
    if (!cli::parseLinkArgs(argv, {}, args, error))
        return cli::usage(error);
    // This command takes no file name, so any word left over is a mistake in the call.
    if (!args.rest.isEmpty())
        return cli::usage(QStringLiteral("usage: qira-cli identify [--port COMn | --device PATH]"));
    auto link = cli::openLink(args, error);
    if (!link)
        return cli::fail(error);
    cli::TStepLine steps(args, *link);
    const TSessionResult result = TReceiverSession(*link).Identify(&steps);
    if (!result.Ok())
        return cli::linkFailure(result, args, QStringLiteral("no receiver answered"));
    cli::endProgressLine();
    // Asks the open link for its port and not args, since without --port the first usable one was
    // chosen and the user has not named it.
    cli::out(QStringLiteral("port: ") + cli::portLabel(link->PortNum()));
    cli::out(QStringLiteral("hardware: ") + result.Receiver.Hardware);
    cli::out(QStringLiteral("software: ") + result.Receiver.Software);
    return cli::Ok;
}

// Checks the call, the kind of OUT and that OUT can be written, then opens the link, identifies
// the receiver, reads and saves. Keep the checks ahead of the link, as a mistake found after the
// transfer would cost the whole read.
int cmdRead(const QStringList &argv)
{
    TLinkArgs args;
    QString error;
    if (!cli::parseLinkArgs(argv, {QStringLiteral("--extended")}, args, error))
        return cli::usage(error);
    if (args.rest.size() != 1)
        return cli::usage(QStringLiteral("usage: qira-cli read OUT [--extended] [--port COMn | --device PATH]"));
    const QString out = args.rest.first();
    const TListFileType *type = cli::FileTypeFor(out, cli::TFileUse::Write, error);
    if (!type)
        return cli::usage(error);
    const bool extended = args.has("--extended");
    if (extended && !type->HasExtended)
        return cli::usage(QStringLiteral("%1: --extended applies to text files (.Txt) only").arg(out));
    // A read takes a minute: a file that cannot be written is told first.
    TListFileError target;
    // The error is filled by hand so that cli::ErrorLine() can word it like the failures of the
    // list file functions.
    target.FileName = out;
    target.Kind = CheckWritable(out, &target.File);
    target.Detail = target.File.Text;
    if (target.Failed())
        return cli::fail(cli::ErrorLine(target));
    auto link = cli::openLink(args, error);
    if (!link)
        return cli::fail(error);
    // One session serves both the identification and the read. A new one for the read would not
    // know which receiver had answered.
    TReceiverSession session(*link);
    if (const std::optional<int> failed = identifyFirst(args, session))
        return *failed;
    cli::TStepLine steps(args, *link, cli::TStepLine::Tenths);
    const TSessionResult result = session.Read(&steps);
    if (!result.Ok())
        return cli::linkFailure(result, args, QStringLiteral("read failed"));
    cli::endProgressLine();
    // A backup that could not be made is a warning only: OUT is still written and the exit code
    // does not change.
    cli::warnBackupFailures(result);
    if (!saveList(out, *type, extended, result.Image, error))
        return cli::fail(error);
    return cli::Ok;
}

// The image is complete in memory before the port is opened, so a file that does not load or fit
// is refused without the receiver being involved. Identification comes before the write for the
// same reason: with no answer, nothing is sent.
int cmdWrite(const QStringList &argv)
{
    TLinkArgs args;
    QString error;
    if (!cli::parseLinkArgs(argv, {QStringLiteral("--verify")}, args, error))
        return cli::usage(error);
    if (args.rest.size() != 1)
        return cli::usage(QStringLiteral("usage: qira-cli write IN [--verify] [--port COMn | --device PATH]"));
    const QString in = args.rest.first();
    // Only the program's own kinds: a list read from a MAX or SDX file is
    // an import, merged into a list first.
    const TListFileType *type = cli::FileTypeFor(in, cli::TFileUse::Send, error);
    if (!type)
        return cli::usage(error);
    QByteArray image;
    if (!loadList(in, *type, image, error))
        return cli::fail(error);
    auto link = cli::openLink(args, error);
    if (!link)
        return cli::fail(error);
    TReceiverSession session(*link);
    if (const std::optional<int> failed = identifyFirst(args, session))
        return *failed;
    cli::TStepLine steps(args, *link, cli::TStepLine::Tenths);
    const TSessionResult result = session.Write(image, &steps);
    if (!result.Ok())
        return cli::linkFailure(result, args, QStringLiteral("write failed"));
    cli::endProgressLine();
    cli::warnBackupFailures(result);
    // Compares against the same image that was just sent, over the same link and session. From
    // here the exit code is that of the check, so a finished write can still end in a failure.
    // Without --verify, success means only that the session reported the write as done.
    if (args.has("--verify"))
        return verifyWrite(args, *link, session, image);
    return cli::Ok;
}

// Shared by the three commands below, which copy it. It has to stay above them, because objects at
// this level are initialised from top to bottom within a file.
const cli::CliOption PortOption{"--port", "COMn", "the receiver's port, COM1 to COM20 (default: the first usable)"};
const cli::CliOption DeviceOption{"--device", "PATH", "the receiver's serial device itself (instead of --port)"};

const cli::CliCommand regIdentify("identify", "[--port COMn | --device PATH]",
                                  "ask the receiver for its hardware and software versions", {PortOption, DeviceOption},
                                  &cmdIdentify);
const cli::CliCommand regRead("read", "OUT [--extended] [--port COMn | --device PATH]",
                              "read the receiver's channel list into OUT (.Dat: the image as received; .Txt)",
                              {{"--extended", nullptr, "write the text file (.Txt) in its extended variant"},
                               PortOption, DeviceOption},
                              &cmdRead);
// The argument text is repeated in the usage line of cmdWrite(), so the two need the same change.
const cli::CliCommand regWrite("write", "IN [--verify] [--port COMn | --device PATH]",
                               "write the channel list of IN (.Dat or .Txt) to the receiver, replacing its own",
                               {{"--verify", nullptr, "read the list back afterwards and fail unless it is the one sent"},
                                PortOption, DeviceOption},
                               &cmdWrite);

} // namespace
