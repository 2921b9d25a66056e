// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli download POSITION OUT: one list of the download service, written
// as received (.Sdx) or read and written as a channel list (.Dat, .Txt), like
// `convert` does with an SDX file.
#include "cli/Cli.h"
#include "cli/CliFiles.h"

#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "database/formats/SdxFormat.h"
#include "import/InternetList.h"
#include "link/ListDownload.h"
#include "support/Config.h"
#include "support/FileIO.h"
#include "support/Progress.h"

#include <QDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const QString Usage = QStringLiteral("usage: qira-cli download POSITION OUT [--block N] [--host URL]");

// Filled by parse() and read by download(). An empty Host means the stored setting of the block is
// used, so --host with an empty value acts as if the option had been left out.
struct TDownloadArgs {
    QString Position, Out, Host;
    int Block = 0; // 0: the position's own
};

// Walks the words once: --block and --host take the word after them, and the others are collected
// in rest, so options may stand before, between or after POSITION and OUT. An unknown option lands
// in rest too and counts as a word: "19.2E out.Dat --foo" gives three, so the usage line is the
// answer. When an option is repeated the last value counts.
bool parse(const QStringList &args, TDownloadArgs &a, QString &error)
{
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == u"--block" || arg == u"--host") {
            // The increment moves on to the option's value, so the loop does not meet it again as
            // a word of its own. When the option stands last, i reaches args.size() and the value
            // is reported as missing before args.at(i) could read past the end.
            if (++i >= args.size()) {
                error = arg + QStringLiteral(" needs a value");
                return false;
            }
            if (arg == u"--host") {
                a.Host = args.at(i);
                continue;
            }
            bool ok = false;
            a.Block = args.at(i).toInt(&ok);
            // A word that is no number leaves ok false. A typed 0 is refused as well, which keeps
            // 0 free to mean "not given" in TDownloadArgs.
            if (!ok || a.Block < 1 || a.Block > TConfig::HostCount) {
                error = QStringLiteral("--block takes 1 to 9, not '%1'").arg(args.at(i));
                return false;
            }
        } else {
            rest << arg;
        }
    }
    if (rest.size() != 2) {
        error = Usage;
        return false;
    }
    a.Position = rest.at(0);
    a.Out = rest.at(1);
    return true;
}

// Written by the signal handler and polled through TTransferLine::cancelled(). The type is the one
// the language lets a handler write to. Nothing sets it back to 0, so a second transfer in the
// same process would start out cancelled after a Ctrl-C.
volatile std::sig_atomic_t gInterrupted = 0;

// Sets the flag and no more, because very little may be done inside a signal handler. The transfer
// notices the flag in normal code and ends from there.
void interrupted(int)
{
    gInterrupted = 1;
}

// Ctrl-C cancels the transfer (and so removes its temporary file); on a
// terminal the bytes so far on one line of stderr.
class TTransferLine final : public TProgress {
public:
    // The address is turned into bytes once, so step() can print it on each call without
    // converting it again. When stderr goes to a file or a pipe, isatty() gives 0 and no progress
    // is printed.
    explicit TTransferLine(const QUrl &url)
        : FShown(isatty(fileno(stderr)))
        , FWhat(url.toDisplayString().toUtf8())
    {
    }
    ~TTransferLine() override
    {
        // The progress text ends without a newline. This one closes it so the next message starts
        // on its own line, and it is left out when no progress was printed.
        if (FShown && FShownOnce)
            std::fputc('\n', stderr);
    }
    TTransferLine(const TTransferLine &) = delete;
    TTransferLine &operator=(const TTransferLine &) = delete;

    void step(qint64 pos, qint64 max) override
    {
        // Without a first byte nothing is shown, and FShownOnce stays false, so a transfer that
        // fails at once leaves no blank line behind.
        if (!FShown || pos <= 0)
            return;
        FShownOnce = true;
        // The carriage return makes each call overwrite the one before. A max of 0 or less gives
        // no total to show, so 5000 of 0 is printed as "5000 bytes" and not as "5000 of 0 bytes".
        if (max > 0)
            std::fprintf(stderr, "\r%s: %lld of %lld bytes", FWhat.constData(), static_cast<long long>(pos),
                         static_cast<long long>(max));
        else
            std::fprintf(stderr, "\r%s: %lld bytes", FWhat.constData(), static_cast<long long>(pos));
        std::fflush(stderr);
    }
    bool cancelled() const override { return gInterrupted != 0; }

private:
    bool FShown;
    bool FShownOnce = false;
    QByteArray FWhat;
};

// Only a list the program reads is written: the SDX reader first.
bool writeList(const TDownloadArgs &a, const TListFileType &type, const TDownloadResult &list, QString &error)
{
    // An .Sdx target gets the received body byte for byte. It does not pass through TQIRAData, so
    // nothing in the text is changed by a conversion.
    if (type.Kind == TListFileKind::Sdx) {
        TFileReason reason;
        if (WriteRegularFile(a.Out, list.Body, &reason) == TFileError::None)
            return true;
        error = QStringLiteral("%1: cannot write: %2").arg(a.Out, reason.Text);
        return false;
    }
    TQIRAData db;
    // The list is read into a fresh db before OUT is touched, so a fault here leaves a file
    // already at OUT as it was.
    const TListFault fault = SdxFormat::Read(list.Lines, db);
    if (fault.Failed()) {
        error = QStringLiteral("%1: %2; nothing written").arg(a.Out, ListFaultText(fault));
        return false;
    }
    return cli::SaveList(a.Out, type, db, false, error);
}

// Checks the position and the kind of OUT, then finds block, host and address, and only then
// starts the transfer. What the user typed wrongly ends in cli::usage(), what goes wrong otherwise
// in cli::fail(); keep the two apart when adding a check.
int download(const QStringList &args)
{
    TDownloadArgs a;
    QString error;
    if (!parse(args, a, error))
        return cli::usage(error);
    int code = 0;
    if (!ParsePosition(a.Position, code))
        return cli::usage(QStringLiteral("'%1' is no position (19.2E, 30W or a code such as 0192)").arg(a.Position));
    const TListFileType *type = ListFileTypeOf(a.Out);
    // Sdx is let through without asking CanWrite(), since writeList() stores the received bytes
    // itself and does not need a writer for that kind. The null test must come first, as type is
    // dereferenced after it.
    if (!type || (type->Kind != TListFileKind::Sdx && !type->CanWrite()))
        return cli::usage(QStringLiteral("%1: cannot write this kind of file (known: %2, %3)")
                              .arg(a.Out.isEmpty() ? QStringLiteral("''") : a.Out,
                                   QLatin1String(ListFileTypeFor(TListFileKind::Sdx).Extension),
                                   ListFileExtensions(true)));
    // With --block 3 this is 3. Without the option a.Block is still 0, and AutoBlock() derives the
    // block from the position code.
    const int block = a.Block ? a.Block : AutoBlock(code);

    QString host = a.Host;
    if (host.isEmpty()) {
        // The stored settings, read and never written.
        TConfig stored;
        stored.Modified = false;
        host = stored.Host(block);
        if (host.isEmpty())
            return cli::fail(QStringLiteral("no host is set for block %1: give --host or set %2= in %3")
                                 .arg(block)
                                 .arg(TConfig::HostKey(block), QDir::toNativeSeparators(stored.FileName())));
    }
    QUrl url;
    // The same bad address is reported in two ways: one from the settings is a failure that names
    // the setting's key, one from --host is a usage error.
    if (!ListAddress(host, code, url, error))
        return a.Host.isEmpty() ? cli::fail(TConfig::HostKey(block) + QStringLiteral(": ") + error)
                                : cli::usage(QStringLiteral("--host: ") + error);

    // The handler is in place only for the transfer. Before and after it, Ctrl-C has its default
    // effect and ends the program, as nothing would look at the flag there.
    std::signal(SIGINT, interrupted);
    TDownloadResult list;
    {
        // The inner block ends the progress object before any of the messages below are printed;
        // its destructor closes the progress line.
        TTransferLine progress(url);
        list = DownloadList(url, &progress, {}, type->Kind == TListFileKind::Sdx);
    }
    std::signal(SIGINT, SIG_DFL);
    // Tested ahead of Ok(), so that a Ctrl-C gets its own message and not the general reason of a
    // failed transfer.
    if (list.Status == TDownloadStatus::Cancelled)
        return cli::fail(url.toDisplayString() + QStringLiteral(": cancelled"));
    if (!list.Ok())
        return cli::fail(list.Reason);
    if (!writeList(a, *type, list, error))
        return cli::fail(error);
    // Counted from the downloaded lines and not from a loaded list, because an .Sdx target has no
    // TQIRAData here. Lines that are no SDX record are left out of the number.
    const auto records = std::count_if(list.Lines.cbegin(), list.Lines.cend(),
                                       [](const QByteArray &line) { return IsSdxRecord(line); });
    cli::out(QStringLiteral("%1: %2 channels, written to %3").arg(url.toDisplayString()).arg(records).arg(a.Out));
    return cli::Ok;
}

// The argument text repeats the one in Usage, and parse() compares the option names on its own. A
// new option needs a change in all three places.
cli::CliCommand downloadCommand(
    "download", "POSITION OUT [--block N] [--host URL]",
    "fetch the channel list of a position (19.2E, 30W or a code such as 0192) from the download service into OUT: "
    ".Sdx as received, .Dat or .Txt read and written",
    {{"--block", "N", "the service's block 1 to 9 (default: the position's own)"},
     {"--host", "URL", "the host to ask (default: the stored setting Host1 to Host9 of the block)"}},
    &download);

} // namespace
