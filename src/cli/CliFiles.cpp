#include "cli/CliFiles.h"

#include "database/ListFiles.h"

#include <QStringList>

namespace cli {

const TListFileType *FileTypeFor(const QString &fileName, bool forWriting, QString &error)
{
    const TListFileType *type = ListFileTypeOf(fileName);
    if (type && (forWriting ? type->CanWrite : type->CanRead))
        return type;
    // One line, as every error of the tool: the kinds by extension only.
    QStringList kinds;
    for (const TListFileType &t : ListFileTypes)
        if (forWriting ? t.CanWrite : t.CanRead)
            kinds << QLatin1String(t.Extension);
    error = QStringLiteral("%1: cannot %2 this kind of file (known: %3)")
                .arg(fileName.isEmpty() ? QStringLiteral("''") : fileName,
                     forWriting ? QStringLiteral("write") : QStringLiteral("read"), kinds.join(QStringLiteral(", ")));
    return nullptr;
}

bool LoadList(const QString &fileName, TQIRAData &db, QString &error, bool *usage)
{
    const TListFileType *type = FileTypeFor(fileName, false, error);
    if (usage)
        *usage = !type;
    if (!type)
        return false;
    TListFileError failure;
    if (LoadListFile(fileName, type->Kind, db, failure))
        return true;
    error = ErrorLine(failure);
    return false;
}

QString ErrorLine(const TListFileError &error)
{
    const QString name = error.FileName.isEmpty() ? QStringLiteral("''") : error.FileName;
    switch (error.Kind) {
    case TFileError::CannotOpen:
        return QStringLiteral("%1: cannot open: %2").arg(name, error.Detail);
    case TFileError::WriteFailed:
        return QStringLiteral("%1: cannot write: %2").arg(name, error.Detail);
    case TFileError::Cancelled:
        return QStringLiteral("%1: cancelled").arg(name);
    case TFileError::NotRegular:
    case TFileError::TooLarge:
    case TFileError::Malformed:
    case TFileError::DoesNotFit:
    case TFileError::None:
        break;
    }
    // These details say it all.
    return QStringLiteral("%1: %2").arg(name, error.Detail);
}

} // namespace cli
