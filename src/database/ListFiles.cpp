#include "database/ListFiles.h"

#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "support/Progress.h"
#include "support/Utils.h"

namespace {

bool fail(TListFileError &error, TFileError kind, const QString &detail)
{
    error.Kind = kind;
    error.Detail = detail;
    return false;
}

QString listLimits()
{
    return QStringLiteral("larger than a channel list may be (%1 bytes, %2 lines)")
        .arg(MaxListFileSize)
        .arg(MaxListFileLines);
}

// The reason a reader of the line kinds gives for refusing what it read.
QString refusal(TListFileKind kind, const TQIRAData &db)
{
    switch (kind) {
    case TListFileKind::Text:
        return db.TextError();
    case TListFileKind::Max:
        return QStringLiteral("not readable as a MAX list");
    case TListFileKind::Sdx:
        return QStringLiteral("more satellites, antennas or transponders than a receiver list holds");
    case TListFileKind::Image:
        break;
    }
    return db.ImageError();
}

int readLines(TListFileKind kind, const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress)
{
    switch (kind) {
    case TListFileKind::Text:
        return db.LoadFromText(lines, progress);
    case TListFileKind::Max:
        return db.LoadFromMax(lines, progress);
    case TListFileKind::Sdx:
        return db.LoadFromSdx(lines, progress);
    case TListFileKind::Image:
        break;
    }
    return 1;
}

} // namespace

const TListFileType *ListFileTypeOf(const QString &fileName)
{
    for (const TListFileType &type : ListFileTypes)
        if (HasExt(fileName, QLatin1String(type.Extension)))
            return &type;
    return nullptr;
}

bool ReadListFileInto(const QString &fileName, TListFileKind kind, TQIRAData &db, TListFileError &error,
                      TProgress *progress)
{
    error = TListFileError{TFileError::None, kind, fileName, QString()};
    const bool image = kind == TListFileKind::Image;
    QByteArray bytes;
    QString reason;
    // An image file may carry more than the image; only the image is read.
    const TFileError read = image ? ReadRegularFile(fileName, TQIRAData::ImageSize, TFileLimit::Head, bytes, &reason)
                                  : ReadRegularFile(fileName, MaxListFileSize, TFileLimit::Whole, bytes, &reason);
    if (read == TFileError::TooLarge)
        return fail(error, read, listLimits());
    if (read != TFileError::None)
        return fail(error, read, reason);
    if (image) {
        if (db.LoadFromImage(QByteArrayView(bytes)))
            return true;
        return fail(error, TFileError::Malformed, db.ImageError());
    }

    QList<QByteArray> lines;
    // The readers take the lines joined with CR LF: a file of lone LFs may
    // pass the byte limit and still exceed it that way.
    if (!SplitListFile(bytes, lines) || JoinedSize(lines) > MaxListFileSize)
        return fail(error, TFileError::TooLarge, listLimits());
    bytes = QByteArray();
    const int result = readLines(kind, lines, db, progress);
    if (result == 0)
        return true;
    // Only the text reader tells a cancel by its result; the others just stop.
    if (result == 2 || (progress && progress->cancelled()))
        return fail(error, TFileError::Cancelled, QString());
    return fail(error, TFileError::Malformed, refusal(kind, db));
}

bool LoadListFile(const QString &fileName, TListFileKind kind, TQIRAData &target, TListFileError &error,
                  TProgress *progress)
{
    TQIRAData scratch;
    if (!ReadListFileInto(fileName, kind, scratch, error, progress))
        return false;
    target.Assign(scratch);
    return true;
}

bool SaveListFile(const QString &fileName, TListFileKind kind, TQIRAData &db, bool extended, TListFileError &error)
{
    error = TListFileError{TFileError::None, kind, fileName, QString()};
    QByteArray bytes;
    switch (kind) {
    case TListFileKind::Image:
        if (!db.SaveToImage(bytes))
            return fail(error, TFileError::DoesNotFit, db.ImageError());
        break;
    case TListFileKind::Text: {
        QList<QByteArray> lines;
        db.SaveToText(extended, lines);
        // Never a file that the reader would refuse to open again.
        const qint64 size = JoinedSize(lines);
        if (size > MaxListFileSize || lines.size() > MaxListFileLines)
            return fail(error, TFileError::DoesNotFit,
                        QStringLiteral("the text file would be %1 bytes in %2 lines; a list file is read back up "
                                       "to %3 bytes and %4 lines")
                            .arg(size)
                            .arg(lines.size())
                            .arg(MaxListFileSize)
                            .arg(MaxListFileLines));
        bytes = JoinLines(lines);
        break;
    }
    case TListFileKind::Max:
    case TListFileKind::Sdx:
        return fail(error, TFileError::WriteFailed, QStringLiteral("this kind of list file is only read"));
    }
    QString reason;
    const TFileError written = WriteRegularFile(fileName, bytes, &reason);
    if (written != TFileError::None)
        return fail(error, written, reason);
    return true;
}
