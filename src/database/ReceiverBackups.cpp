// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/ReceiverBackups.h"

#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"
#include "support/Config.h"
#include "support/DataFolder.h"
#include "support/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Empty means no override. Handing out a reference lets SetDefaultFolder write the same string
// that DefaultFolder reads.
QString &defaultOverride()
{
    static QString folder;
    return folder;
}

// SetKeptCount is the one writer and bounds the value, so prune can use it as an index without
// checking it again.
int &keptCount()
{
    static int count = TConfig::DefaultBackupsKept;
    return count;
}

// These words must stay the ones namePattern accepts: with another word List would skip the files
// Store makes, and prune would never delete them.
QLatin1String directionWord(TBackupDirection direction)
{
    return direction == TBackupDirection::Read ? QLatin1String("read") : QLatin1String("written");
}

// The stamp with digits only: a format string is read in the C locale, so
// the user's locale never enters a file name.
QString stamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

// Built once, on first use. The optional last group is the suffix, with no leading zero and at
// most six digits, so toInt cannot overflow on it.
const QRegularExpression &namePattern()
{
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})_(\\d{2})-(\\d{2})-(\\d{2})_(read|written)(?:-([1-9]\\d{0,5}))?\\.Dat$"));
    return re;
}

struct TListed {
    TBackupEntry Entry;
    QDateTime Modified;
    // A name without a suffix counts as 1, which places the first file of a second before "-2".
    int Suffix = 1;
};

// Names made by hand that look like ours but give no valid time are not ours.
bool parseName(const QFileInfo &info, TListed &out)
{
    const QRegularExpressionMatch m = namePattern().match(info.fileName());
    if (!m.hasMatch())
        return false;
    // The pattern checks only how many digits there are: "2026-02-30_10-00-00_read.Dat" matches it
    // and is turned away here as no real date.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    out.Entry.Path = info.absoluteFilePath();
    // The name carries no time zone, so it is read as local time.
    out.Entry.When = QDateTime(date, time);
    out.Entry.Direction = m.captured(7) == u"read" ? TBackupDirection::Read : TBackupDirection::Written;
    out.Modified = info.lastModified();
    out.Suffix = m.captured(8).isEmpty() ? 1 : m.captured(8).toInt();
    return true;
}

// The end of namePattern spells this extension out again; the two have to change together.
constexpr QLatin1String ImageExtension(".Dat");
constexpr QLatin1String NoteExtension(".Receiver");

} // namespace

// These are defaulted here and not in the header because destroying the unique_ptr needs the
// complete TQIRAData, which the header only declares.
TReceiverCopy::TReceiverCopy() = default;
TReceiverCopy::TReceiverCopy(TReceiverCopy &&) noexcept = default;
TReceiverCopy &TReceiverCopy::operator=(TReceiverCopy &&) noexcept = default;
TReceiverCopy::~TReceiverCopy() = default;

TReceiverBackups::TReceiverBackups(const QString &folder)
    : FFolder(folder)
{
}

int TReceiverBackups::KeptCount()
{
    return keptCount();
}

void TReceiverBackups::SetKeptCount(int count)
{
    // A new count deletes nothing by itself; the next successful Store applies it through prune.
    keptCount() = qBound(TConfig::MinBackupsKept, count, TConfig::MaxBackupsKept);
}

QString TReceiverBackups::DefaultFolder()
{
    // Asked at each call, so an override reaches only objects made after it; an existing
    // TReceiverBackups keeps the folder it was given.
    if (!defaultOverride().isEmpty())
        return defaultOverride();
    return DataFolder(TDataKind::Backups);
}

void TReceiverBackups::SetDefaultFolder(const QString &folder)
{
    defaultOverride() = folder;
}

QString TReceiverBackups::FileNameFor(const QDateTime &when, TBackupDirection direction)
{
    return stamp(when) + u'_' + directionWord(direction) + ImageExtension;
}

QString TReceiverBackups::NoteFileFor(const QString &backupPath)
{
    QString name = backupPath;
    // The comparison minds letter case. A path with another ending keeps it: "a.bin" gives
    // "a.bin.Receiver".
    if (name.endsWith(ImageExtension))
        name.chop(ImageExtension.size());
    return name + NoteExtension;
}

// The order is folder, image, note, prune. Each failure returns before prune, so a backup that
// could not be stored never costs an older one.
bool TReceiverBackups::Store(const QByteArray &image, TBackupDirection direction, QString *error,
                             const QDateTime &when, const TReceiverVersions &receiver)
{
    const QDir dir(FFolder);
    TFileReason reason;
    // Its own reason: a write into a folder that is not there says only that.
    if (MakeFolder(FFolder, &reason) != TFileError::None) {
        if (error)
            *error = reason.Text;
        return false;
    }
    QString name = FileNameFor(when, direction);
    const QString base = name.chopped(ImageExtension.size());
    // The create is exclusive: another program storing in the same second
    // takes a name first, and this one moves on to the next suffix.
    for (int n = 2;; ++n) {
        // Tells a name clash, which is worth another try, from a real write error, which ends the
        // loop.
        bool taken = false;
        if (WriteNewFile(dir.filePath(name), image, &taken, &reason) == TFileError::None)
            break;
        if (!taken) {
            if (error)
                *error = reason.Text;
            return false;
        }
        // Ends the search: the plain name and "-2" to "-999" have all been tried by the time n is
        // 1000.
        if (n > 999) {
            if (error)
                *error = QStringLiteral("too many backups of the same second");
            return false;
        }
        name = base + u'-' + QString::number(n) + ImageExtension;
    }
    // The name is ours now, and so is the note's. A backup whose receiver
    // could not be told would be taken for no one's: both or neither.
    const QByteArray note = ReceiverNote::Bytes(receiver);
    // The note is empty for an unknown receiver, and also for versions that are too long or hold a
    // line break. The image is then kept without a note and Store still succeeds.
    if (!note.isEmpty() && WriteRegularFile(NoteFileFor(dir.filePath(name)), note, &reason) != TFileError::None) {
        QFile::remove(dir.filePath(name));
        if (error)
            *error = reason.Text;
        return false;
    }
    prune();
    return true;
}

QList<TBackupEntry> TReceiverBackups::List() const
{
    QList<TListed> found;
    const QFileInfoList files = QDir(FFolder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : files) {
        TListed listed;
        if (parseName(info, listed))
            found << listed;
    }
    // Within one second the file written later is the newer one.
    std::sort(found.begin(), found.end(), [](const TListed &a, const TListed &b) {
        // The criteria run from the time in the name to the path, so two different files never
        // compare equal and the order does not depend on the listing.
        if (a.Entry.When != b.Entry.When)
            return a.Entry.When > b.Entry.When;
        if (a.Modified != b.Modified)
            return a.Modified > b.Modified;
        // Compared as numbers: "-10" is newer than "-2", though as text it would sort the other
        // way.
        if (a.Suffix != b.Suffix)
            return a.Suffix > b.Suffix;
        return a.Entry.Path > b.Entry.Path;
    });
    QList<TBackupEntry> entries;
    entries.reserve(found.size());
    for (const TListed &l : found)
        entries << l.Entry;
    return entries;
}

std::optional<TBackupEntry> TReceiverBackups::LatestRead() const
{
    // List is newest first, so the first match is the latest. The folder is read again at each
    // call; nothing is cached.
    for (const TBackupEntry &e : List())
        if (e.Direction == TBackupDirection::Read)
            return e;
    return std::nullopt;
}

std::optional<TBackupEntry> TReceiverBackups::LatestOf(const TReceiverVersions &receiver) const
{
    // Without this check an unknown receiver would equal the empty versions ReceiverOf returns for
    // a backup without a note, and a stranger's list would be handed out.
    if (!receiver.Known())
        return std::nullopt;
    for (const TBackupEntry &e : List())
        if (ReceiverOf(e.Path) == receiver)
            return e;
    return std::nullopt;
}

TReceiverVersions TReceiverBackups::ReceiverOf(const QString &backupPath)
{
    QByteArray bytes;
    // A failed read and a note that does not parse both end in empty versions, whose Known() is
    // false; the caller cannot tell them apart.
    if (ReadRegularFile(NoteFileFor(backupPath), ReceiverNote::NoteMaxBytes, TFileLimit::Whole, bytes)
        != TFileError::None)
        return {};
    return ReceiverNote::Read(QByteArrayView(bytes)).value_or(TReceiverVersions{});
}

TReceiverCopy TReceiverBackups::Load(const TBackupEntry &entry)
{
    TReceiverCopy copy;
    QByteArray image;
    if (ReadRegularFile(entry.Path, TQIRAData::ImageSize, TFileLimit::Head, image) != TFileError::None)
        return copy;
    auto list = std::make_unique<TQIRAData>();
    if (ImageFormat::Read(QByteArrayView(image), *list).Failed())
        return copy;
    // Set only once the image has loaded, so the early returns give a copy that tests false.
    copy.List = std::move(list);
    copy.When = entry.When;
    return copy;
}

void TReceiverBackups::prune() const
{
    const QList<TBackupEntry> entries = List();
    // The entries are newest first, so those from index KeptCount() on are the oldest: with 3 kept
    // and 5 found, 3 and 4 go. Files that List does not recognise are neither counted nor deleted.
    for (qsizetype i = KeptCount(); i < entries.size(); ++i) {
        QFile::remove(entries.at(i).Path);
        QFile::remove(NoteFileFor(entries.at(i).Path));
    }
}

TBackupSummary TReceiverBackups::Summary(const QString &path)
{
    TBackupSummary s;
    TQIRAData db;
    TListFileError error;
    // On failure the summary goes back with its defaults, Loaded false and all counts 0.
    if (!ReadListFileInto(path, TListFileKind::Image, db, error))
        return s;
    s.Loaded = true;
    s.Channels = db.Channels.Count();
    s.Satelites = db.Satelites.Count();
    s.Antenas = db.Antenas.Count();
    s.Transponders = db.Transponders.Count();
    s.LNumber = db.LNumber;
    return s;
}
