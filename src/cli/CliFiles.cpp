// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliFiles.h"

#include "cli/Cli.h"
#include "database/ListFiles.h"
#include "support/CodePages.h"
#include "support/Config.h"
#include "support/FileIO.h"

#include <QStringList>

namespace cli {

namespace {

// Stands between the commands and the list file layer: it finds the kind of a file by its name,
// reads or saves through that kind, and turns a failure into one error line. Functions that can
// fail return null or false and fill `error`, which the caller prints; only warnings are printed
// from here. LoadList looks up the kind itself, while SaveList expects the caller to have got one
// from FileTypeFor. The last two functions read single values out of the stored settings.
bool usable(const TListFileType &type, TFileUse use)
{
    // Send is judged as Write is: a kind that can be written counts as one that can be sent.
    return use == TFileUse::Read ? type.CanRead() : type.CanWrite();
}

QString favoriteLists(const QList<int> &lists)
{
    QStringList numbers;
    for (int k : lists)
        numbers << QString::number(k);
    return numbers.join(QStringLiteral(", "));
}

} // namespace

const TListFileType *FileTypeFor(const QString &fileName, TFileUse use, QString &error)
{
    // An unknown extension gives null here. It ends in the same error as a known kind that does
    // not allow this use, so the caller has one failure to handle.
    const TListFileType *type = ListFileTypeOf(fileName);
    if (type && usable(*type, use))
        return type;
    // One line, as every error of the tool: the kinds by extension only.
    QStringList kinds;
    for (const TListFileType &t : ListFileTypes())
        if (usable(t, use))
            kinds << QLatin1String(t.Extension);
    const char *what = use == TFileUse::Read    ? "cannot read this kind of file"
                       : use == TFileUse::Write ? "cannot write this kind of file"
                                                : "cannot send this kind of file to the receiver";
    // All three texts go into one arg() call: a file name that itself holds "%2" is then not taken
    // for a place to fill.
    error = QStringLiteral("%1: %2 (known: %3)")
                .arg(fileName.isEmpty() ? QStringLiteral("''") : fileName, QLatin1String(what),
                     kinds.join(QStringLiteral(", ")));
    return nullptr;
}

QString WithKinds(const char *text)
{
    QStringList extended;
    for (const TListFileType &t : ListFileTypes())
        if (t.HasExtended)
            extended << QLatin1String(t.Extension);
    return QString::fromUtf8(text)
        .replace(QLatin1String("{read}"), ListFileExtensions())
        .replace(QLatin1String("{write}"), ListFileExtensions(true))
        .replace(QLatin1String("{extended}"), extended.join(QStringLiteral(", ")));
}

namespace {

bool loadList(const QString &fileName, TQIRAData &db, QString &error, bool *usage, const TListReadOptions &options)
{
    const TListFileType *type = FileTypeFor(fileName, TFileUse::Read, error);
    // Set on both outcomes and before the read, so after a failure false means that the kind was
    // fine and the file itself could not be read.
    if (usage)
        *usage = !type;
    if (!type)
        return false;
    TListFileError failure;
    // Read straight into the command's own list: no second copy of a large one.
    if (ReadListFileInto(fileName, type->Kind, db, failure, nullptr, options)) {
        WarnNames(fileName, db);
        return true;
    }
    error = ErrorLine(failure);
    return false;
}

QString codePageNames()
{
    QStringList names;
    for (int i = 0; i < CodePageCount; ++i)
        names << CodePageName(TCodePage(i));
    return names.join(QStringLiteral(", "));
}

} // namespace

bool LoadList(const QString &fileName, TQIRAData &db, QString &error, bool *usage)
{
    return loadList(fileName, db, error, usage, TListReadOptions());
}

bool LoadList(const QString &fileName, TQIRAData &db, QString &error, const TListReadOptions &options)
{
    return loadList(fileName, db, error, nullptr, options);
}

void WarnNames(const QString &fileName, const TQIRAData &db)
{
    const TNameNotes &notes = db.NameNotes;
    if (!notes.Any())
        return;
    QString line = QStringLiteral("%1: %2 name(s) cut to the receiver's 16 characters, %3 character(s) without a "
                                  "Windows-1252 letter replaced")
                       .arg(fileName)
                       .arg(notes.Cut)
                       .arg(notes.Replaced);
    if (!notes.Duplicates.isEmpty())
        line += QStringLiteral("; the cut made duplicates on one satellite: %1")
                    .arg(notes.Duplicates.join(QStringLiteral(", ")));
    warn(line);
}

const char *const EncodingHelp = "the code page of SDX records before version 105 (default windows-1252; also "
                                 "windows-1250, windows-1251, windows-1253, windows-1254, iso-8859-15, utf-8)";

bool TakeEncoding(QStringList &args, TListReadOptions &options, QString &error)
{
    const qsizetype at = args.indexOf(QStringLiteral("--encoding"));
    // Without the option, `options` keeps the code page it came with and the call succeeds.
    if (at < 0)
        return true;
    // The size is tested first, so at() is never asked for an argument past the end when
    // --encoding comes last.
    if (at + 1 >= args.size() || !CodePageFromName(args.at(at + 1), options.Sdx.CodePage)) {
        // A missing name gives the list of names alone; an unknown one such as "latin9" adds ",
        // not 'latin9'".
        error = QStringLiteral("--encoding needs one of %1%2")
                    .arg(codePageNames(),
                         at + 1 < args.size() ? QStringLiteral(", not '%1'").arg(args.at(at + 1)) : QString());
        return false;
    }
    // Option and name go together, leaving the positional arguments for the command to count:
    // "--encoding utf-8 IN OUT" becomes "IN OUT".
    args.remove(at, 2);
    return true;
}

QString ErrorLine(const TListFileError &error)
{
    const QString name = error.FileName.isEmpty() ? QStringLiteral("''") : error.FileName;
    // Only failures to open or write put words of their own before the detail; a cancelled one has
    // no detail in its line.
    switch (error.Kind) {
    case TFileError::CannotOpen:
        return QStringLiteral("%1: cannot open: %2").arg(name, error.Detail);
    case TFileError::WriteFailed:
        return QStringLiteral("%1: cannot write: %2").arg(name, error.Detail);
    case TFileError::Cancelled:
        return QStringLiteral("%1: cancelled").arg(name);
    // Named one by one instead of under a default, which lets a compiler that checks switches over
    // enums report a kind added later.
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

bool WriteBytes(const QString &fileName, const QByteArray &bytes, QString &error)
{
    TListFileError failure;
    // Filled in by hand so that plain bytes and lists share ErrorLine and its wording.
    failure.FileName = fileName;
    failure.Writing = true;
    failure.Kind = WriteRegularFile(fileName, bytes, &failure.File);
    failure.Detail = failure.File.Text;
    if (!failure.Failed())
        return true;
    error = ErrorLine(failure);
    return false;
}

bool SaveList(const QString &fileName, const TListFileType &type, TQIRAData &db, bool extended, QString &error)
{
    // Told before the save changes the Favorite marks (an image save does).
    const QList<int> lost = FavoriteListsLost(db, type.Kind, extended);
    TListFileError failure;
    if (!SaveListFile(fileName, type.Kind, db, extended, failure)) {
        error = ErrorLine(failure);
        return false;
    }
    // Reached only after a successful save, so a failed one gives its error line without this
    // warning. Lists 2 and 3 lost read "favourite lists 2, 3 not kept", a single one "favourite
    // list 2 not kept".
    if (!lost.isEmpty())
        warn(QStringLiteral("%1: favourite list%2 %3 not kept: %4")
                 .arg(fileName, lost.size() > 1 ? QStringLiteral("s") : QString(), favoriteLists(lost),
                      extended ? QStringLiteral("an extended text file keeps lists 1 to 7")
                               : QStringLiteral("a plain text file keeps list 1 only (--extended keeps 1 to 7)")));
    return true;
}

namespace {
// The settings file as the program left it, never written from here.
template <class Get> auto fromStored(Get get)
{
    TConfig stored;
    stored.Modified = false;
    // The plain `auto` return type hands the value back as a copy, which must outlive `stored`:
    // that object ends with this call.
    return get(stored);
}
} // namespace

TCompareData StoredRules()
{
    return fromStored([](const TConfig &c) { return c.CompareData; });
}

int StoredBackupsKept()
{
    return fromStored([](const TConfig &c) { return c.BackupsKept; });
}

} // namespace cli
