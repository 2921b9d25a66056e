// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli merge BASE IMPORT OUT: the update window's merge without a window.
// Every proposed row is applied; the import must pass the check first.
#include "cli/Cli.h"
#include "cli/CliFiles.h"

#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "import/MergeLogic.h"
#include "support/Ansi.h"
#include "support/Config.h"

namespace {

const QString Usage =
    QStringLiteral("usage: qira-cli merge BASE IMPORT OUT [--rules LETTERS] [--add] [--no-update] [--encoding NAME]");

struct TMergeArgs {
    QString Base, Import, Out;
    QString Rules; // twelve S/N letters; empty: the stored rules
    bool Update = true; // the update window opens with Update ticked and Add not
    bool Add = false;
    TListReadOptions Read; // the import's
};

bool parse(const QStringList &options, TMergeArgs &a, QString &error)
{
    QStringList args = options;
    if (!cli::TakeEncoding(args, a.Read, error))
        return false;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == u"--add") {
            a.Add = true;
        } else if (arg == u"--no-update") {
            a.Update = false;
        } else if (arg == u"--rules") {
            if (++i >= args.size()) {
                error = QStringLiteral("--rules needs twelve letters S or N");
                return false;
            }
            a.Rules = args.at(i).toUpper();
            if (a.Rules.size() != TCompareData::Count
                || a.Rules.count(u'S') + a.Rules.count(u'N') != TCompareData::Count) {
                error = QStringLiteral("--rules needs twelve letters S or N, not '%1'").arg(args.at(i));
                return false;
            }
        } else if (arg.startsWith(u'-')) {
            error = QStringLiteral("unknown option %1").arg(arg);
            return false;
        } else {
            files << arg;
        }
    }
    if (files.size() != 3) {
        error = Usage;
        return false;
    }
    a.Base = files.at(0);
    a.Import = files.at(1);
    a.Out = files.at(2);
    return true;
}

// The rules from --rules, else the stored ones.
TCompareData rules(const TMergeArgs &a)
{
    return a.Rules.isEmpty() ? cli::StoredRules() : StrToCompareData(a.Rules);
}

QString name(const TChannelRec *channel)
{
    return channel ? AnsiToString(channel->Name.constData(), channel->Name.size()) : QString();
}

int merge(const QStringList &args)
{
    TMergeArgs a;
    QString error;
    if (!parse(args, a, error))
        return cli::usage(error);
    // Every kind is known to be right before anything is read.
    const TListFileType *outType = cli::FileTypeFor(a.Out, cli::TFileUse::Write, error);
    if (!cli::FileTypeFor(a.Base, cli::TFileUse::Read, error) || !cli::FileTypeFor(a.Import, cli::TFileUse::Read, error)
        || !outType)
        return cli::usage(error);

    TQIRAData base, import;
    if (!cli::LoadList(a.Base, base, error) || !cli::LoadList(a.Import, import, error, a.Read))
        return cli::fail(error);
    // As the import flow: an import with any problem is not merged.
    QStringList problems;
    if (import.CheckErrors(&problems)) {
        for (const QString &p : std::as_const(problems))
            cli::out(a.Import + QStringLiteral(": ") + p);
        return cli::fail(QStringLiteral("%1: the import has problems (qira-cli check %1); nothing merged")
                             .arg(a.Import));
    }

    // Only what the import's kind carries is matched and taken over.
    TMergeLista lista(base, import, ListFileTypeOf(a.Import)->Carries);
    lista.BuildLista(rules(a), a.Update, a.Add);
    // The lines are made first: the apply replaces the records the rows point at.
    QStringList lines;
    for (const TMergeRow &row : lista.Rows) {
        if (row.Action == TMergeAction::Update)
            lines << QStringLiteral("update: %1 <- %2").arg(name(row.Target), name(row.Source));
        else
            lines << QStringLiteral("add: %1").arg(name(row.Source));
    }
    const TMergeResult result = UpdateData(base, lista.Rows);
    if (!result.Ok())
        return cli::fail(QStringLiteral("%1: row %2: %3").arg(a.Import).arg(result.Row + 1).arg(result.Text()));
    for (const QString &line : std::as_const(lines))
        cli::out(line);
    // A text OUT is written extended: the merge keeps the user's favourite
    // lists, and the plain variant holds only the first.
    TListFileError failure;
    if (!SaveListFile(a.Out, outType->Kind, base, true, failure))
        return cli::fail(cli::ErrorLine(failure));
    return cli::Ok;
}

cli::CliCommand mergeCommand("merge", "BASE IMPORT OUT [--rules LETTERS] [--add] [--no-update] [--encoding NAME]",
                             "merge the channels of IMPORT into BASE as the update window does, every row applied, "
                             "into OUT (.Dat or .Txt)",
                             {{"--rules", "LETTERS", "twelve letters S or N: when two channels are the same "
                                                     "(default: the stored settings)"},
                              {"--add", nullptr, "also add the channels BASE does not have"},
                              {"--no-update", nullptr, "do not update the channels BASE has"},
                              {"--encoding", "NAME", cli::EncodingHelp}},
                             &merge);

} // namespace
