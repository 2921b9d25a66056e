// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli info FILE / convert IN OUT: list files through the same readers
// and writers as the program, chosen by extension (database/ListFiles.h).

#include "cli/Cli.h"
#include "cli/CliFiles.h"
#include "database/ListFiles.h"
#include "database/QIRAData.h"

namespace {

// Loads the file and prints one "name: value" line for each figure. Nothing is printed on stdout
// by this function until the load has succeeded, so a failed call gives no half report.
int info(const QStringList &args)
{
    if (args.size() != 1)
        return cli::usage(QStringLiteral("usage: qira-cli info FILE"));
    // Straight into the list, as the other commands read: no scratch copy
    // of a large one beside it.
    TQIRAData db;
    QString error;
    // Filled by LoadList() to tell a wrong call from a failed read; the two end in different exits
    // below.
    bool usage = false;
    if (!cli::LoadList(args.at(0), db, error, &usage))
        return usage ? cli::usage(error) : cli::fail(error);
    cli::out(QStringLiteral("signature: %1").arg(db.SignatureFound ? QStringLiteral("yes") : QStringLiteral("no")));
    cli::out(QStringLiteral("lnumber: %1").arg(db.LNumber));
    cli::out(QStringLiteral("satellites: %1").arg(db.Satelites.Count()));
    cli::out(QStringLiteral("transponders: %1").arg(db.Transponders.Count()));
    cli::out(QStringLiteral("antennas: %1").arg(db.Antenas.Count()));
    cli::out(QStringLiteral("channels: %1").arg(db.Channels.Count()));
    return cli::Ok;
}

// Settles the options and both file kinds before IN is loaded, so a wrong OUT name is told without
// reading a large list first. OUT is written only after the whole of IN is in db.
int convert(const QStringList &options)
{
    QStringList args = options;
    // Takes the option out wherever it stands and however often it is given; the count only has to
    // be above 0. For "a.Dat --extended b.Txt" the words left are a.Dat and b.Txt.
    const bool extended = args.removeAll(QStringLiteral("--extended")) > 0;
    TListReadOptions read;
    QString encoding;
    // On failure the string named encoding holds the error text, not an encoding. The choice
    // itself goes into read, which is handed to LoadList() below. The option's words are removed
    // from args, which the count of two after this relies on.
    if (!cli::TakeEncoding(args, read, encoding))
        return cli::usage(encoding);
    if (args.size() != 2)
        return cli::usage(QStringLiteral("usage: qira-cli convert IN OUT [--extended] [--encoding NAME]"));
    // Both names are references into args, so args must not be changed from here on.
    const QString &inName = args.at(0);
    const QString &outName = args.at(1);
    QString usage;
    const TListFileType *in = cli::FileTypeFor(inName, cli::TFileUse::Read, usage);
    if (!in)
        return cli::usage(usage);
    const TListFileType *out = cli::FileTypeFor(outName, cli::TFileUse::Write, usage);
    if (!out)
        return cli::usage(usage);
    // Asking for the extended variant of a kind that has none is refused and not silently ignored.
    if (extended && !out->HasExtended)
        return cli::usage(cli::WithKinds("%1: --extended applies to text files ({extended}) only").arg(outName));

    TQIRAData db;
    QString error;
    if (!cli::LoadList(inName, db, error, read))
        return cli::fail(error);
    // Written beside the target and renamed over it only when complete.
    QString failure;
    if (!cli::SaveList(outName, *out, db, extended, failure))
        return cli::fail(failure);
    return cli::Ok;
}

// The marks in braces stand for file kinds, like the {extended} in the text that convert() hands
// to cli::WithKinds(), so the extensions are not spelled out here.
cli::CliCommand infoCommand("info", "FILE", "show what a list file ({read}) holds", {}, &info);
cli::CliCommand convertCommand("convert", "IN OUT [--extended] [--encoding NAME]",
                               "read a list file and write it as the kind OUT's extension names ({write})",
                               {{"--extended", nullptr, "write the text file ({extended}) in its extended variant"},
                                {"--encoding", "NAME", cli::EncodingHelp}},
                               &convert);

} // namespace
