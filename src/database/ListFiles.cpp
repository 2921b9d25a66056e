#include "database/ListFiles.h"

#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "support/Progress.h"
#include "support/Utils.h"

namespace {

bool fail(TListFileError &error, TFileError kind, const TFileReason &reason)
{
    error.Kind = kind;
    error.File = reason;
    error.Detail = reason.Text;
    return false;
}

bool refuse(TListFileError &error, TFileError kind, const TListFault &fault)
{
    error.Kind = kind;
    error.Fault = fault;
    error.Detail = ListFaultText(fault);
    return false;
}

// One text for both limits: a file can pass the bytes and not the lines.
bool tooLarge(TListFileError &error)
{
    return fail(error, TFileError::TooLarge,
                TFileReason{TFileCause::TooLarge, QStringLiteral("larger than a channel list may be (%1 bytes, %2 lines)")
                                                      .arg(MaxListFileSize)
                                                      .arg(MaxListFileLines)});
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
    error = TListFileError();
    error.ListKind = kind;
    error.FileName = fileName;
    const bool image = kind == TListFileKind::Image;
    QByteArray bytes;
    TFileReason reason;
    // An image file may carry more than the image; only the image is read.
    const TFileError read = image ? ReadRegularFile(fileName, TQIRAData::ImageSize, TFileLimit::Head, bytes, &reason)
                                  : ReadRegularFile(fileName, MaxListFileSize, TFileLimit::Whole, bytes, &reason);
    if (read == TFileError::TooLarge)
        return tooLarge(error);
    if (read != TFileError::None)
        return fail(error, read, reason);
    if (image) {
        if (db.LoadFromImage(QByteArrayView(bytes)))
            return true;
        return refuse(error, TFileError::Malformed, db.Fault());
    }

    QList<QByteArray> lines;
    // The readers take the lines joined with CR LF: a file of lone LFs may
    // pass the byte limit and still exceed it that way.
    // The lines are views into the file's bytes: one copy of the text.
    if (!SplitListFileShared(bytes, lines) || JoinedSize(lines) > MaxListFileSize)
        return tooLarge(error);
    const int result = readLines(kind, lines, db, progress);
    if (result == 0)
        return true;
    // Only the text reader tells a cancel by its result; the others just stop.
    if (result == 2 || (progress && progress->cancelled())) {
        error.Kind = TFileError::Cancelled;
        return false;
    }
    return refuse(error, TFileError::Malformed, db.Fault());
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
    error = TListFileError();
    error.ListKind = kind;
    error.FileName = fileName;
    error.Writing = true;
    QByteArray bytes;
    switch (kind) {
    case TListFileKind::Image:
        if (!db.SaveToImage(bytes))
            return refuse(error, TFileError::DoesNotFit, db.Fault());
        break;
    case TListFileKind::Text: {
        QList<QByteArray> lines;
        db.SaveToText(extended, lines);
        // Never a file that the reader would refuse to open again.
        const qint64 size = JoinedSize(lines);
        if (size > MaxListFileSize || lines.size() > MaxListFileLines) {
            error.Kind = TFileError::DoesNotFit;
            error.TextBytes = size;
            error.TextLines = lines.size();
            error.Detail = QStringLiteral("the text file would be %1 bytes in %2 lines; a list file is read back up "
                                          "to %3 bytes and %4 lines")
                               .arg(size)
                               .arg(lines.size())
                               .arg(MaxListFileSize)
                               .arg(MaxListFileLines);
            return false;
        }
        bytes = JoinLines(lines);
        break;
    }
    case TListFileKind::Max:
    case TListFileKind::Sdx:
        error.Kind = TFileError::WriteFailed;
        error.Detail = QStringLiteral("this kind of list file is only read");
        return false;
    }
    TFileReason reason;
    const TFileError written = WriteRegularFile(fileName, bytes, &reason);
    if (written != TFileError::None)
        return fail(error, written, reason);
    return true;
}

QList<int> FavoriteListsLost(const TQIRAData &db, TListFileKind kind, bool extended)
{
    // The first list a file of this kind does not hold.
    int first = 9;
    if (kind == TListFileKind::Text)
        first = extended ? 8 : 2;
    QList<int> lost;
    for (int k = first; k <= 8; ++k)
        for (const TChannelRec *ch : db.Channels)
            if (ch->Favorites[k]) {
                lost.append(k);
                break;
            }
    return lost;
}
