/*
 * Keeps a registry of file kinds, filled by static ListFormat objects, and moves channel lists
 * between files and a TQIRAData through the functions registered there. A command picks a kind
 * with FormatFor and passes it to LoadListFile, or one of its writers to SaveListFile. A save
 * builds the whole file in memory before WriteFileBytes touches the disk.
 */
#include "cli/ListFormats.h"

#include "database/QIRAText.h"
#include "support/Utils.h"

#include <QFileInfo>
#include <QSaveFile>

#include <vector>

namespace cli {

namespace {
// The local static is built on first use, so a ListFormat in another source file can register
// whatever the order of static initialisation. A plain global might not be constructed yet at that
// point.
std::vector<const ListFormat *> &formats()
{
    static std::vector<const ListFormat *> list;
    return list;
}
} // namespace

ListFormat::ListFormat(const char *extension, const char *description, ListReader reader, ListWriter writer,
                       ListWriter extendedWriter)
    : Extension(QString::fromLatin1(extension)), Description(QString::fromLatin1(description)), Reader(reader),
      Writer(writer), ExtendedWriter(extendedWriter)
{
    // Only the address is kept and nothing removes it, so a ListFormat has to live as long as
    // lookups are made.
    formats().push_back(this);
}

const ListFormat *FindListFormat(const QString &fileName)
{
    // If two kinds share an extension, the one registered first is found.
    for (const ListFormat *f : formats())
        if (HasExt(fileName, f->Extension))
            return f;
    return nullptr;
}

const ListFormat *FormatFor(const QString &fileName, bool forWriting, QString &error)
{
    const ListFormat *format = FindListFormat(fileName);
    if (format && (forWriting ? format->Writer != nullptr : format->Reader != nullptr))
        return format;
    // One line, as every error of the tool: the kinds by extension only.
    QStringList kinds;
    for (const ListFormat *f : formats())
        if (forWriting ? f->Writer != nullptr : f->Reader != nullptr)
            kinds << f->Extension;
    error = QStringLiteral("%1: cannot %2 this kind of file (known: %3)")
                .arg(fileName.isEmpty() ? QStringLiteral("''") : fileName,
                     forWriting ? QStringLiteral("write") : QStringLiteral("read"), kinds.join(QStringLiteral(", ")));
    return nullptr;
}

bool WriteFileBytes(const QString &fileName, const QByteArray &bytes, QString &error)
{
    // The save renames a new file over the target: a FIFO or device there
    // would be replaced rather than written to.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile()) {
        error = QStringLiteral("%1: %2").arg(fileName, target.isDir() ? QStringLiteral("is a folder")
                                                                        : QStringLiteral("not a regular file"));
        return false;
    }
    QSaveFile file(fileName);
    // The steps run in order and a short write stops before the commit. Until the commit renames
    // the new file into place, the target keeps its old contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

bool LoadListFile(const QString &fileName, const ListFormat &format, TQIRAData &db, QString &error, bool *refused)
{
    // Cleared first, so a file that could not be fetched leaves it false; only a refusal by the
    // reader sets it.
    if (refused)
        *refused = false;
    QByteArray bytes;
    if (ReadListBytes(fileName, bytes, &error) != TListFileResult::Ok)
        return false;
    QString why;
    if (!format.Reader(bytes, db, why)) {
        error = QStringLiteral("%1: %2").arg(fileName, why.isEmpty() ? QStringLiteral("not readable") : why);
        if (refused)
            *refused = true;
        return false;
    }
    return true;
}

bool SaveListFile(const QString &fileName, ListWriter writer, TQIRAData &db, QString &error)
{
    QByteArray bytes;
    QString why;
    if (!writer(db, bytes, why)) {
        error = QStringLiteral("%1: %2").arg(fileName, why);
        return false;
    }
    return WriteFileBytes(fileName, bytes, error);
}

} // namespace cli
