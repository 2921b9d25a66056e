// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/ListFiles.h"

#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/formats/ImageFormat.h"
#include "database/formats/MaxFormat.h"
#include "database/formats/SdxFormat.h"
#include "database/formats/TextFormat.h"
#include "support/Progress.h"
#include "support/Utils.h"

#include <QStringList>

namespace {

TListFault readImage(QByteArrayView bytes, TQIRAData &db)
{
    return ImageFormat::Read(bytes, db);
}

TListFault writeImage(TQIRAData &db, QByteArray &bytes)
{
    return ImageFormat::Write(db, bytes);
}

TListFault readText(const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress, const TListReadOptions &)
{
    return TextFormat::Read(lines, db, progress);
}

TListFault readMax(const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress, const TListReadOptions &)
{
    return MaxFormat::Read(lines, db, progress);
}

// SDX files are read with the reader's own options.
TListFault readSdx(const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress,
                   const TListReadOptions &options)
{
    return SdxFormat::Read(lines, db, progress, options.Sdx);
}

// The kinds in the order the user sees them listed. A read-only kind is its
// reader under formats/, its row here, its source picture (icons.qrc, drawn by
// tools/make-icons), its catalogue texts (filter, source, error heading), a
// fuzz target and tests: the windows and qira-cli take the rest from the row.
constexpr TListFileType Types[] = {
    {TListFileKind::Image, ".Dat", &readImage, nullptr, &writeImage, nullptr, false, TListSource::Image,
     /*OpenFilter*/ 129, /*Filter*/ 1910, /*ImportSource*/ 2, /*ImportCaption*/ 802, "src-binary", /*Wait*/ 0,
     /*FormatError*/ 131, /*Carries*/ IdAll},
    {TListFileKind::Text, ".Txt", nullptr, &readText, nullptr, &TextFormat::Write, true, TListSource::Text,
     128, 1909, 1, 801, "src-text", 1401, 133, IdAll},
    {TListFileKind::Max, ".Max", nullptr, &readMax, nullptr, nullptr, false, TListSource::Memory, 0, 1911, 3,
     803, "src-max", 1413, 157, IdServiceID | IdScramble},
    // SATCODX records have no teletext PID.
    {TListFileKind::Sdx, ".Sdx", nullptr, &readSdx, nullptr, nullptr, false, TListSource::Memory, 0, 1912, 4, 804,
     "src-sdx", 1413, 158, IdAll & ~unsigned(IdTxtPid)},
};

// For trouble with the file itself. It returns false so that a caller can fill in the error and
// leave in one statement.
bool fail(TListFileError &error, TFileError kind, const TFileReason &reason)
{
    error.Kind = kind;
    error.File = reason;
    error.Detail = reason.Text;
    return false;
}

// The counterpart of fail() for list contents: the reason is the fault recorded by the TQIRAData,
// both as data and as text.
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

bool readOnly(TListFileError &error)
{
    error.Kind = TFileError::WriteFailed;
    error.Detail = QStringLiteral("this kind of list file is only read");
    return false;
}

} // namespace

std::span<const TListFileType> ListFileTypes()
{
    return Types;
}

const TListFileType &ListFileTypeFor(TListFileKind kind)
{
    for (const TListFileType &type : Types)
        if (type.Kind == kind)
            return type;
    return Types[0];
}

const TListFileType *ListFileTypeOf(const QString &fileName)
{
    for (const TListFileType &type : Types)
        if (HasExt(fileName, QLatin1String(type.Extension)))
            return &type;
    return nullptr;
}

TListFileKind DocumentKindOf(const QString &fileName)
{
    const TListFileType *type = ListFileTypeOf(fileName);
    return type && type->OpenFilter != 0 ? type->Kind : TListFileKind::Image;
}

QString ListFileMask(const TListFileType &type)
{
    return u'*' + QLatin1String(type.Extension);
}

QString ListFileExtensions(bool writable)
{
    QStringList out;
    for (const TListFileType &type : Types)
        if (writable ? type.CanWrite() : type.CanRead())
            out << QLatin1String(type.Extension);
    return out.join(QStringLiteral(", "));
}

namespace {

// A fresh error for the file; false when the kind has no reader.
bool startRead(const QString &fileName, TListFileKind kind, TListFileError &error)
{
    error = TListFileError();
    error.ListKind = kind;
    error.FileName = fileName;
    if (ListFileTypeFor(kind).CanRead())
        return true;
    error.Kind = TFileError::CannotOpen;
    error.Detail = QStringLiteral("this kind of list file is not read");
    return false;
}

bool readContents(const TListFileContents &contents, TQIRAData &db, TListFileError &error, TProgress *progress,
                  const TListReadOptions &options)
{
    if (!startRead(contents.FileName, contents.Kind, error))
        return false;
    const TListFileType &type = ListFileTypeFor(contents.Kind);
    const TListFault fault = type.ReadBytes ? type.ReadBytes(QByteArrayView(contents.Bytes), db)
                                            : type.ReadLines(contents.Lines, db, progress, options);
    if (!fault.Failed())
        return true;
    if (fault.Cause == TListFault::Cancelled) {
        error.Kind = TFileError::Cancelled;
        return false;
    }
    return refuse(error, TFileError::Malformed, fault);
}

} // namespace

bool ReadListFileContents(const QString &fileName, TListFileKind kind, TListFileContents &contents,
                          TListFileError &error)
{
    contents.FileName = fileName;
    contents.Kind = kind;
    contents.Bytes.clear();
    contents.Lines.clear();
    if (!startRead(fileName, kind, error))
        return false;
    const TListFileType &type = ListFileTypeFor(kind);
    TFileReason reason;
    // An image file may carry more than the image; only the image is read.
    const TFileError read =
        type.ReadBytes ? ReadRegularFile(fileName, TQIRAData::ImageSize, TFileLimit::Head, contents.Bytes, &reason)
                       : ReadRegularFile(fileName, MaxListFileSize, TFileLimit::Whole, contents.Bytes, &reason);
    if (read == TFileError::TooLarge)
        return tooLarge(error);
    if (read != TFileError::None)
        return fail(error, read, reason);
    // The readers take the lines joined with CR LF: a file of lone LFs may
    // pass the byte limit and still exceed it that way.
    // The lines are views into the file's bytes: one copy of the text.
    if (!type.ReadBytes
        && (!SplitListFileShared(contents.Bytes, contents.Lines) || JoinedSize(contents.Lines) > MaxListFileSize)) {
        contents.Lines.clear();
        return tooLarge(error);
    }
    return true;
}

bool LoadListContents(const TListFileContents &contents, TQIRAData &target, TListFileError &error,
                      TProgress *progress, const TListReadOptions &options)
{
    TQIRAData scratch;
    if (!readContents(contents, scratch, error, progress, options))
        return false;
    target.Assign(scratch);
    return true;
}

bool ReadListFileInto(const QString &fileName, TListFileKind kind, TQIRAData &db, TListFileError &error,
                      TProgress *progress, const TListReadOptions &options)
{
    TListFileContents contents;
    return ReadListFileContents(fileName, kind, contents, error)
           && readContents(contents, db, error, progress, options);
}

bool LoadListFile(const QString &fileName, TListFileKind kind, TQIRAData &target, TListFileError &error,
                  TProgress *progress, const TListReadOptions &options)
{
    TListFileContents contents;
    return ReadListFileContents(fileName, kind, contents, error)
           && LoadListContents(contents, target, error, progress, options);
}

bool SaveListFile(const QString &fileName, TListFileKind kind, TQIRAData &db, bool extended, TListFileError &error)
{
    error = TListFileError();
    error.ListKind = kind;
    error.FileName = fileName;
    error.Writing = true;
    const TListFileType &type = ListFileTypeFor(kind);
    QByteArray bytes;
    if (type.WriteBytes) {
        const TListFault fault = type.WriteBytes(db, bytes);
        if (fault.Failed())
            return refuse(error, TFileError::DoesNotFit, fault);
    } else if (type.WriteLines) {
        QList<QByteArray> lines;
        type.WriteLines(db, extended, lines);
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
    } else {
        return readOnly(error);
    }
    TFileReason reason;
    const TFileError written = WriteRegularFile(fileName, bytes, &reason);
    if (written != TFileError::None)
        return fail(error, written, reason);
    return true;
}

// Tells which favourite lists have channels but would be missing from a file of this kind, in
// ascending order; the result is empty when nothing is lost.
QList<int> FavoriteListsLost(const TQIRAData &db, TListFileKind kind, bool extended)
{
    // The first list a file of this kind does not hold.
    int first = 9;
    // Plain text leaves lists 2 to 8 to be checked and extended text only list 8. For the other
    // kinds first stays 9, so the loop does not run and nothing counts as lost.
    if (kind == TListFileKind::Text)
        first = extended ? 8 : 2;
    QList<int> lost;
    for (int k = first; k <= 8; ++k)
        for (const TChannelRec *ch : db.Channels)
            if (ch->Favorites[k]) {
                // One channel is enough: the break ends the search through the channels, so a list
                // number is added at most once.
                lost.append(k);
                break;
            }
    return lost;
}
