// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli check FILE | check --fix IN OUT | purge IN OUT: the consistency
// check, repair and purge on list files of any kind (database/ListFiles.h).
#include "cli/Cli.h"
#include "cli/CliFiles.h"

#include "database/ListFiles.h"
#include "database/QIRACheck.h"
#include "database/QIRAData.h"

namespace {

enum class Load {
    Ok,
    CannotRead, // unknown kind, missing, unreadable or oversized file: the list is empty
    Refused,    // the reader refused the contents: the list holds what it read
};

// Straight into `db`: a refusing reader leaves what it read there.
Load loadList(const QString &fileName, TQIRAData &db, QString &error)
{
    const TListFileType *type = cli::FileTypeFor(fileName, cli::TFileUse::Read, error);
    if (!type)
        return Load::CannotRead;
    TListFileError failure;
    if (ReadListFileInto(fileName, type->Kind, db, failure))
        return Load::Ok;
    error = cli::ErrorLine(failure);
    return failure.Kind == TFileError::Malformed ? Load::Refused : Load::CannotRead;
}

bool saveList(const QString &fileName, TQIRAData &db, QString &error)
{
    const TListFileType *type = cli::FileTypeFor(fileName, cli::TFileUse::Write, error);
    return type && cli::SaveList(fileName, *type, db, false, error);
}

// A kind that cannot be read or written is a usage error, as for convert,
// told before anything is read.
bool knownKinds(const QString &in, const QString *out, QString &error)
{
    return cli::FileTypeFor(in, cli::TFileUse::Read, error) && (!out || cli::FileTypeFor(*out, cli::TFileUse::Write, error));
}

int fixAndSave(const QString &in, const QString &out)
{
    TQIRAData db;
    QString error;
    if (!knownKinds(in, &out, error))
        return cli::usage(error);
    if (loadList(in, db, error) != Load::Ok)
        return cli::fail(error);
    QStringList removed;
    db.FixErrors(removed);
    if (!saveList(out, db, error))
        return cli::fail(error);
    for (const QString &line : std::as_const(removed))
        cli::out(line);
    return cli::Ok;
}

int check(const QStringList &args)
{
    if (args.size() == 3 && args.at(0) == u"--fix")
        return fixAndSave(args.at(1), args.at(2));
    if (args.size() != 1 || args.at(0).startsWith(u'-'))
        return cli::usage(QStringLiteral("usage: qira-cli check FILE | check --fix IN OUT"));

    TQIRAData db;
    QString error;
    if (!knownKinds(args.at(0), nullptr, error))
        return cli::usage(error);
    // What a refusing reader read is still checked, as an import is; the
    // refusal itself makes the check fail.
    const Load loaded = loadList(args.at(0), db, error);
    if (loaded == Load::CannotRead)
        return cli::fail(error);
    QStringList lines;
    bool problems = db.CheckErrors(&lines);
    // The receiver takes no more than its tables hold.
    const QStringList over = LimitLines(db.TablesOverLimits());
    problems = problems || !over.isEmpty();
    for (const QString &line : std::as_const(lines) + over)
        cli::out(line);
    if (loaded != Load::Ok)
        return cli::fail(error);
    return problems ? cli::Failed : cli::Ok;
}

int purge(const QStringList &args)
{
    if (args.size() != 2)
        return cli::usage(QStringLiteral("usage: qira-cli purge IN OUT"));
    TQIRAData db;
    QString error;
    if (!knownKinds(args.at(0), &args.at(1), error))
        return cli::usage(error);
    if (loadList(args.at(0), db, error) != Load::Ok)
        return cli::fail(error);
    db.BorraNoUsados();
    if (!saveList(args.at(1), db, error))
        return cli::fail(error);
    cli::out(TableCountsText(db));
    return cli::Ok;
}

cli::CliCommand checkCommand("check", "FILE | --fix IN OUT",
                             "list broken references and tables over the receiver's limits; exit 1 when any",
                             {{"--fix", nullptr, "remove the records with broken references and write the list to OUT"}},
                             &check);
cli::CliCommand purgeCommand("purge", "IN OUT",
                             "remove satellites, antennas and transponders no channel uses, write the list to OUT", {},
                             &purge);

} // namespace
