// qira-cli check FILE | check --fix IN OUT | purge IN OUT: the consistency
// check, repair and purge on list files of any kind known to ListFormats.h.
#include "cli/Cli.h"
#include "cli/ListFormats.h"

#include "database/QIRACheck.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

enum class Load {
    Ok,
    CannotRead, // unknown kind, missing, unreadable or oversized file: the list is empty
    Refused,    // the reader refused the contents: the list holds what it read
};

Load loadList(const QString &fileName, TQIRAData &db, QString &error)
{
    const cli::ListFormat *format = cli::FindListFormat(fileName);
    if (!format || !format->Reader) {
        error = QStringLiteral("%1: not a kind of list file that can be read").arg(fileName);
        return Load::CannotRead;
    }
    if (QFileInfo(fileName).isDir()) {
        error = QStringLiteral("%1: is a folder").arg(fileName);
        return Load::CannotRead;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return Load::CannotRead;
    }
    // One byte more than allowed tells an oversized file without reading it whole.
    const QByteArray bytes = file.read(MaxListFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return Load::CannotRead;
    }
    if (bytes.size() > MaxListFileSize) {
        error = QStringLiteral("%1: too large for a channel list").arg(fileName);
        return Load::CannotRead;
    }
    QString why;
    if (!format->Reader(bytes, db, why)) {
        error = QStringLiteral("%1: %2").arg(fileName, why.isEmpty() ? QStringLiteral("not readable") : why);
        return Load::Refused;
    }
    return Load::Ok;
}

bool saveList(const QString &fileName, TQIRAData &db, QString &error)
{
    const cli::ListFormat *format = cli::FindListFormat(fileName);
    if (!format || !format->Writer) {
        error = QStringLiteral("%1: not a kind of list file that can be written").arg(fileName);
        return false;
    }
    QByteArray bytes;
    QString why;
    if (!format->Writer(db, bytes, why)) {
        error = QStringLiteral("%1: %2").arg(fileName, why);
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

int fixAndSave(const QString &in, const QString &out)
{
    TQIRAData db;
    QString error;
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
    // What a refusing reader read is still checked, as an import is; the
    // refusal itself makes the check fail.
    const Load loaded = loadList(args.at(0), db, error);
    if (loaded == Load::CannotRead)
        return cli::fail(error);
    QStringList lines;
    const bool problems = db.CheckErrors(&lines);
    for (const QString &line : std::as_const(lines))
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
    if (loadList(args.at(0), db, error) != Load::Ok)
        return cli::fail(error);
    db.BorraNoUsados();
    if (!saveList(args.at(1), db, error))
        return cli::fail(error);
    cli::out(TableCountsText(db));
    return cli::Ok;
}

cli::CliCommand checkCommand("check", "FILE | --fix IN OUT", &check);
cli::CliCommand purgeCommand("purge", "IN OUT", &purge);

} // namespace
