/*
 * Chooses how to read or write a channel list from the file's extension, and reports failure as a
 * result value plus a message that starts with or contains the file name. Both directions go
 * through ListKindOf, and for the image kind they pass the bytes to the image members of TQIRAData
 * and take the wording of a refusal from ImageError.
 */
#include "database/QIRAFiles.h"

#include "database/QIRAData.h"
#include "support/Utils.h"

#include <QFile>
#include <QSaveFile>

namespace {
void setError(QString *error, const QString &text)
{
    // `error` defaults to null in the header, so a caller that wants no message is served here and
    // the functions below need no check.
    if (error)
        *error = text;
}
} // namespace

TListKind ListKindOf(const QString &fileName)
{
    if (HasExt(fileName, QStringLiteral(".dat")))
        return TListKind::Image;
    if (HasExt(fileName, QStringLiteral(".txt")))
        return TListKind::Text;
    if (HasExt(fileName, QStringLiteral(".max")))
        return TListKind::Max;
    if (HasExt(fileName, QStringLiteral(".sdx")))
        return TListKind::Sdx;
    return TListKind::Unknown;
}

TLoadResult LoadByExtension(const QString &fileName, TQIRAData &data, QString *error, TProgress *)
{
    // Cleared before the kind is known, so a wrong extension or a file that will not open also
    // leaves an empty list, not the previous one.
    data.Clear();
    switch (ListKindOf(fileName)) {
    case TListKind::Image: {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString()));
            return TLoadResult::CannotRead;
        }
        if (!data.LoadFromImage(file)) {
            setError(error, QStringLiteral("%1: %2").arg(fileName, data.ImageError()));
            return TLoadResult::Refused;
        }
        return TLoadResult::Ok;
    }
    case TListKind::Text:
    case TListKind::Max:
    case TListKind::Sdx:
        setError(error, QStringLiteral("%1: this list kind cannot be read yet").arg(fileName));
        return TLoadResult::CannotRead;
    case TListKind::Unknown:
        break;
    }
    setError(error, QStringLiteral("%1: unknown list file kind (use .Dat, .Txt, .Max or .Sdx)").arg(fileName));
    return TLoadResult::CannotRead;
}

bool SaveByExtension(const QString &fileName, TQIRAData &data, bool, QString *error)
{
    switch (ListKindOf(fileName)) {
    case TListKind::Image: {
        QByteArray image;
        // The image is built in memory first; a list that does not fit is turned down before the
        // file is opened.
        if (!data.SaveToImage(image)) {
            setError(error, QStringLiteral("%1: %2").arg(fileName, data.ImageError()));
            return false;
        }
        QSaveFile file(fileName);
        // The order matters: a failed open or a short write stops the chain before commit(), which
        // is the step that puts the temporary file in place of the old one.
        if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit()) {
            setError(error, QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
            return false;
        }
        return true;
    }
    case TListKind::Text:
        setError(error, QStringLiteral("%1: this list kind cannot be written yet").arg(fileName));
        return false;
    case TListKind::Max:
    case TListKind::Sdx:
    case TListKind::Unknown:
        break;
    }
    setError(error, QStringLiteral("%1: lists are written as .Dat or .Txt").arg(fileName));
    return false;
}
