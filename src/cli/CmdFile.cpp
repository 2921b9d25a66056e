// qira-cli info FILE / convert IN OUT: list files through the same readers
// and writers as the program, chosen by extension (see ListFormats.h).

#include "cli/Cli.h"
#include "cli/ListFormats.h"
#include "database/QIRAData.h"


namespace {

bool readImage(const QByteArray &bytes, TQIRAData &db, QString &error)
{
    if (db.LoadFromImage(QByteArrayView(bytes)))
        return true;
    error = db.ImageError();
    return false;
}

bool writeImage(TQIRAData &db, QByteArray &bytes, QString &error)
{
    if (db.SaveToImage(bytes))
        return true;
    error = db.ImageError();
    return false;
}

cli::ListFormat datFormat(".Dat", "receiver memory image", &readImage, &writeImage);

int info(const QStringList &args)
{
    if (args.size() != 1)
        return cli::usage(QStringLiteral("usage: qira-cli info FILE"));
    const QString &fileName = args.at(0);
    QString error;
    const cli::ListFormat *format = cli::FormatFor(fileName, false, error);
    if (!format)
        return cli::usage(error);
    TQIRAData db;
    if (!cli::LoadListFile(fileName, *format, db, error))
        return cli::fail(error);
    cli::out(QStringLiteral("signature: %1").arg(db.SignatureFound ? QStringLiteral("yes") : QStringLiteral("no")));
    cli::out(QStringLiteral("lnumber: %1").arg(db.LNumber));
    cli::out(QStringLiteral("satellites: %1").arg(db.Satelites.Count()));
    cli::out(QStringLiteral("transponders: %1").arg(db.Transponders.Count()));
    cli::out(QStringLiteral("antennas: %1").arg(db.Antenas.Count()));
    cli::out(QStringLiteral("channels: %1").arg(db.Channels.Count()));
    return cli::Ok;
}

int convert(const QStringList &options)
{
    QStringList args = options;
    const bool extended = args.removeAll(QStringLiteral("--extended")) > 0;
    if (args.size() != 2)
        return cli::usage(QStringLiteral("usage: qira-cli convert IN OUT [--extended]"));
    const QString &inName = args.at(0);
    const QString &outName = args.at(1);
    QString error;
    const cli::ListFormat *in = cli::FormatFor(inName, false, error);
    if (!in)
        return cli::usage(error);
    const cli::ListFormat *out = cli::FormatFor(outName, true, error);
    if (!out)
        return cli::usage(error);
    const cli::ListWriter writer = extended ? out->ExtendedWriter : out->Writer;
    if (!writer)
        return cli::usage(QStringLiteral("%1: --extended applies to text files (.Txt) only").arg(outName));

    TQIRAData db;
    if (!cli::LoadListFile(inName, *in, db, error))
        return cli::fail(error);
    // Written beside the target and renamed over it only when complete.
    if (!cli::SaveListFile(outName, writer, db, error))
        return cli::fail(error);
    return cli::Ok;
}

cli::CliCommand infoCommand("info", "FILE", &info);
cli::CliCommand convertCommand("convert", "IN OUT [--extended]", &convert);

} // namespace
