// qira-cli info FILE / convert IN OUT: list files through the same readers
// and writers as the program, chosen by extension (see ListFormats.h).

#include "cli/Cli.h"
#include "cli/ListFormats.h"
#include "database/QIRAData.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Far above any list file; keeps a wrong argument (a disk image, a device)
// from being read into memory whole.
constexpr qint64 kMaxListFile = 64 * 1024 * 1024;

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

QString unsupported(const QString &fileName, const char *what)
{
    QString text = QStringLiteral("%1: no %2 for this kind of file; known kinds:").arg(fileName, QLatin1String(what));
    for (const QString &line : cli::ListFormatLines())
        text += u'\n' + line;
    return text;
}

// Reads `fileName` into `db`; on failure the reason, else an empty string.
QString loadList(const QString &fileName, const cli::ListFormat &format, TQIRAData &db)
{
    QFile file(fileName);
    if (QFileInfo(fileName).isDir())
        return QStringLiteral("%1: is a folder").arg(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(fileName, file.errorString());
    if (!file.isSequential() && file.size() > kMaxListFile)
        return QStringLiteral("%1: too large for a channel list").arg(fileName);
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = file.read(1 << 20);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > kMaxListFile)
            return QStringLiteral("%1: too large for a channel list").arg(fileName);
    }
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("%1: %2").arg(fileName, file.errorString());
    QString error;
    if (!format.Reader(bytes, db, error))
        return QStringLiteral("%1: %2").arg(fileName, error.isEmpty() ? QStringLiteral("not readable") : error);
    return QString();
}

int info(const QStringList &args)
{
    if (args.size() != 1)
        return cli::usage(QStringLiteral("usage: qira-cli info FILE"));
    const QString &fileName = args.at(0);
    const cli::ListFormat *format = cli::FindListFormat(fileName);
    if (!format || !format->Reader)
        return cli::usage(unsupported(fileName, "reader"));
    TQIRAData db;
    const QString error = loadList(fileName, *format, db);
    if (!error.isEmpty())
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
    const cli::ListFormat *in = cli::FindListFormat(inName);
    if (!in || !in->Reader)
        return cli::usage(unsupported(inName, "reader"));
    const cli::ListFormat *out = cli::FindListFormat(outName);
    if (!out || !out->Writer)
        return cli::usage(unsupported(outName, "writer"));
    const cli::ListWriter writer = extended ? out->ExtendedWriter : out->Writer;
    if (!writer)
        return cli::usage(QStringLiteral("%1: --extended applies to text files (.Txt) only").arg(outName));

    TQIRAData db;
    QString error = loadList(inName, *in, db);
    if (!error.isEmpty())
        return cli::fail(error);
    QByteArray bytes;
    if (!writer(db, bytes, error))
        return cli::fail(QStringLiteral("%1: %2").arg(outName, error));

    // Written beside the target and renamed over it only when complete.
    QSaveFile file(outName);
    if (!file.open(QIODevice::WriteOnly))
        return cli::fail(QStringLiteral("%1: %2").arg(outName, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return cli::fail(QStringLiteral("%1: %2").arg(outName, reason));
    }
    if (!file.commit())
        return cli::fail(QStringLiteral("%1: %2").arg(outName, file.errorString()));
    return cli::Ok;
}

cli::CliCommand infoCommand("info", "FILE", &info);
cli::CliCommand convertCommand("convert", "IN OUT [--extended]", &convert);

} // namespace
