// Receiver commands: identify, read, write, over COMn or a named device.
#include "cli/Cli.h"
#include "cli/CliFiles.h"
#include "database/ListFiles.h"
#include "database/QIRAData.h"

#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "support/Progress.h"
#include "support/Utils.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

struct TLinkArgs {
    int port = 0;  // 0: the first usable one
    QString device;
    bool extended = false;  // read: the extended variant of a text file
    QStringList rest;
};

// --port COMn (or n), --device PATH; the rest in order.
bool parseLinkArgs(const QStringList &args, TLinkArgs &out, QString &error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == u"--extended") {
            out.extended = true;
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
    if (out.port && !out.device.isEmpty()) {
        error = QStringLiteral("give --port or --device, not both");
        return false;
    }
    return true;
}

// "COM3 (/dev/ttyS2)": the number the user knows and the device behind it.
QString portLabel(int port)
{
    return QStringLiteral("%1 (%2)").arg(TCommUnit::PortName(port), TCommUnit::PortDevice(port));
}

// The link on the chosen port; null (with the reason) when it is not usable.
std::unique_ptr<TQIRAComm> openLink(const TLinkArgs &args, QString &error)
{
    int want = args.port;
    if (!args.device.isEmpty()) {
        want = 1;
        TCommUnit::SetPortDevice(want, args.device);
    }
    auto link = std::make_unique<TQIRAComm>(want, false);
    if (link->PortNum() == 0) {
        error = args.device.isEmpty() ? QStringLiteral("no usable serial port")
                                      : QStringLiteral("cannot open %1").arg(args.device);
        return nullptr;
    }
    if (want && link->PortNum() != want) {
        error = args.device.isEmpty()
            ? portLabel(want) + QStringLiteral(" is not available")
            : QStringLiteral("cannot open %1").arg(args.device);
        return nullptr;
    }
    return link;
}

// On a terminal, the exchange's steps over each other on one line of stderr:
// "COM3 (/dev/ttyS2): step 5 of 65". Elsewhere (a log, a pipe) a transfer
// gives one line each time it passes another tenth: "COM3 (/dev/ttyS2): 50 %".
class TStepLine final : public TProgress {
public:
    enum TLines { TerminalOnly, Tenths };
    TStepLine(const TLinkArgs &args, const TQIRAComm &link, TLines lines = TerminalOnly)
        : FTerminal(isatty(fileno(stderr)))
        , FTenths(lines == Tenths)
        , FWhat((args.device.isEmpty() ? portLabel(link.PortNum()) : args.device).toUtf8())
    {
    }
    void step(qint64 pos, qint64 max) override
    {
        if (pos <= 0 || max <= 0)
            return;
        if (FTerminal) {
            std::fprintf(stderr, "\r%s: step %lld of %lld", FWhat.constData(), static_cast<long long>(pos),
                         static_cast<long long>(max));
        } else if (FTenths) {
            // The total can drop once the receiver tells its size: never a
            // tenth twice or backwards.
            const int tenth = int(std::min<qint64>(pos, max) * 10 / max);
            if (tenth <= FLastTenth)
                return;
            FLastTenth = tenth;
            std::fprintf(stderr, "%s: %d %%\n", FWhat.constData(), tenth * 10);
        }
        std::fflush(stderr);
    }
    bool cancelled() const override { return false; }

private:
    bool FTerminal;
    bool FTenths;
    QByteArray FWhat;
    int FLastTenth = 0;
};

void endProgressLine()
{
    if (isatty(fileno(stderr)))
        std::fputc('\n', stderr);
}

int linkFailure(TQIRAComm &link, const QString &what)
{
    endProgressLine();
    return cli::fail(what + QStringLiteral(": ") + TQIRAComm::ErrorText(link.LastError()));
}

// --- list files, in any kind qira-cli knows (database/ListFiles.h) ---

// The receiver's image as a list file: read into a database first, so that
// only a list the program can load is ever written.
bool saveList(const QString &name, const TListFileType &type, bool extended, const QByteArray &image, QString &error)
{
    TQIRAData db;
    if (!db.LoadFromImage(QByteArrayView(image))) {
        error = QStringLiteral("the receiver sent no readable channel list: ") + db.ImageError();
        return false;
    }
    return cli::SaveList(name, type, db, extended, error);
}

// A list file as the image to send: it must load and fit the receiver.
bool loadList(const QString &name, const TListFileType &type, QByteArray &image, QString &error)
{
    TQIRAData db;
    TListFileError failure;
    if (!LoadListFile(name, type.Kind, db, failure)) {
        error = cli::ErrorLine(failure);
        return false;
    }
    if (!db.SaveToImage(image)) {
        error = QStringLiteral("%1: cannot be sent: %2").arg(name, db.ImageError());
        return false;
    }
    return true;
}

// --- commands ---

int cmdIdentify(const QStringList &argv)
{
    TLinkArgs args;
    QString error;
    if (!parseLinkArgs(argv, args, error))
        return cli::usage(error);
    if (!args.rest.isEmpty() || args.extended)
        return cli::usage(QStringLiteral("usage: qira-cli identify [--port COMn | --device PATH]"));
    auto link = openLink(args, error);
    if (!link)
        return cli::fail(error);
    TStepLine steps(args, *link);
    if (!link->Identify(&steps))
        return linkFailure(*link, QStringLiteral("no receiver answered"));
    endProgressLine();
    cli::out(QStringLiteral("port: ") + portLabel(link->PortNum()));
    cli::out(QStringLiteral("hardware: ") + link->GetHardwareVersion());
    cli::out(QStringLiteral("software: ") + link->GetSoftwareVersion());
    return cli::Ok;
}

int cmdRead(const QStringList &argv)
{
    TLinkArgs args;
    QString error;
    if (!parseLinkArgs(argv, args, error))
        return cli::usage(error);
    if (args.rest.size() != 1)
        return cli::usage(QStringLiteral("usage: qira-cli read OUT [--extended] [--port COMn | --device PATH]"));
    const QString out = args.rest.first();
    const TListFileType *type = cli::FileTypeFor(out, cli::TFileUse::Write, error);
    if (!type)
        return cli::usage(error);
    if (args.extended && !type->HasExtended)
        return cli::usage(QStringLiteral("%1: --extended applies to text files (.Txt) only").arg(out));
    // A read takes a minute: a file that cannot be written is told first.
    TListFileError target;
    target.FileName = out;
    target.Kind = CheckWritable(out, &target.File);
    target.Detail = target.File.Text;
    if (target.Failed())
        return cli::fail(cli::ErrorLine(target));
    auto link = openLink(args, error);
    if (!link)
        return cli::fail(error);
    QByteArray image;
    TStepLine steps(args, *link, TStepLine::Tenths);
    if (!link->ReadImage(image, &steps))
        return linkFailure(*link, QStringLiteral("read failed"));
    endProgressLine();
    if (!saveList(out, *type, args.extended, image, error))
        return cli::fail(error);
    return cli::Ok;
}

int cmdWrite(const QStringList &argv)
{
    TLinkArgs args;
    QString error;
    if (!parseLinkArgs(argv, args, error))
        return cli::usage(error);
    if (args.rest.size() != 1 || args.extended)
        return cli::usage(QStringLiteral("usage: qira-cli write IN [--port COMn | --device PATH]"));
    const QString in = args.rest.first();
    // Only the program's own kinds: a list read from a MAX or SDX file is
    // an import, merged into a list first.
    const TListFileType *type = cli::FileTypeFor(in, cli::TFileUse::Send, error);
    if (!type)
        return cli::usage(error);
    QByteArray image;
    if (!loadList(in, *type, image, error))
        return cli::fail(error);
    auto link = openLink(args, error);
    if (!link)
        return cli::fail(error);
    TStepLine steps(args, *link, TStepLine::Tenths);
    if (!link->WriteImage(image, &steps))
        return linkFailure(*link, QStringLiteral("write failed"));
    endProgressLine();
    return cli::Ok;
}

const cli::CliOption PortOption{"--port", "COMn", "the receiver's port, COM1 to COM20 (default: the first usable)"};
const cli::CliOption DeviceOption{"--device", "PATH", "the receiver's serial device itself (instead of --port)"};

const cli::CliCommand regIdentify("identify", "[--port COMn | --device PATH]",
                                  "ask the receiver for its hardware and software versions", {PortOption, DeviceOption},
                                  &cmdIdentify);
const cli::CliCommand regRead("read", "OUT [--extended] [--port COMn | --device PATH]",
                              "read the receiver's channel list into OUT (.Dat or .Txt)",
                              {{"--extended", nullptr, "write the text file (.Txt) in its extended variant"},
                               PortOption, DeviceOption},
                              &cmdRead);
const cli::CliCommand regWrite("write", "IN [--port COMn | --device PATH]",
                               "write the channel list of IN (.Dat or .Txt) to the receiver, replacing its own",
                               {PortOption, DeviceOption}, &cmdWrite);

} // namespace
