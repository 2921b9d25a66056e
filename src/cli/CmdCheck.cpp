// qira-cli check FILE | check --fix IN OUT | purge IN OUT
#include "cli/Cli.h"

#include "database/QIRACheck.h"
#include "database/QIRAData.h"
#include "database/QIRAFiles.h"

namespace {

int check(const QStringList &args)
{
    if (args.size() == 3 && args.at(0) == u"--fix") {
        TQIRAData data;
        QString error;
        if (LoadByExtension(args.at(1), data, &error) != TLoadResult::Ok)
            return cli::fail(error);
        QStringList removed;
        data.FixErrors(removed);
        if (!SaveByExtension(args.at(2), data, false, &error))
            return cli::fail(error);
        for (const QString &line : std::as_const(removed))
            cli::out(line);
        return cli::Ok;
    }
    if (args.size() != 1 || args.at(0).startsWith(u'-'))
        return cli::usage(QStringLiteral("usage: check FILE | check --fix IN OUT"));

    TQIRAData data;
    QString error;
    // A file its reader refuses is still checked as far as it was read, as an
    // import is; the refusal itself makes the check fail.
    const TLoadResult loaded = LoadByExtension(args.at(0), data, &error);
    if (loaded == TLoadResult::CannotRead)
        return cli::fail(error);
    QStringList lines;
    const bool problems = data.CheckErrors(&lines);
    for (const QString &line : std::as_const(lines))
        cli::out(line);
    if (loaded != TLoadResult::Ok)
        return cli::fail(error);
    return problems ? cli::Failed : cli::Ok;
}

int purge(const QStringList &args)
{
    if (args.size() != 2)
        return cli::usage(QStringLiteral("usage: purge IN OUT"));
    TQIRAData data;
    QString error;
    if (LoadByExtension(args.at(0), data, &error) != TLoadResult::Ok)
        return cli::fail(error);
    data.BorraNoUsados();
    if (!SaveByExtension(args.at(1), data, false, &error))
        return cli::fail(error);
    cli::out(TableCountsText(data));
    return cli::Ok;
}

cli::CliCommand checkCommand("check", "FILE | --fix IN OUT", &check);
cli::CliCommand purgeCommand("purge", "IN OUT", &purge);

} // namespace
