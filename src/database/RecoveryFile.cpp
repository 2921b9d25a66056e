// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/RecoveryFile.h"

#include "database/ListPack.h"
#include "database/QIRAData.h"
#include "support/CRC32.h"
#include "support/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// "QIRARECO", a format number, the time written (ms since the epoch, UTC),
// the process, the port, the file kind, the file name (UTF-8, its length
// first), the packed list (its length first), then the CRC-32 of everything
// before it. Little-endian.
constexpr char Magic[8] = {'Q', 'I', 'R', 'A', 'R', 'E', 'C', 'O'};
// DecodeRecovery refuses every other number, so a change of the layout needs a new one here.
constexpr quint16 Format = 1;
// Magic, format, time, process, port, kind and name length: 33 bytes in all. The fixed offsets in
// DecodeRecovery (8, 10, 18, 26, 28, 29) follow from these sizes, and the name starts at 33.
constexpr qsizetype HeaderSize = 8 + 2 + 8 + 8 + 2 + 1 + 4;
// A file name longer than any file system takes is no name.
constexpr quint32 MaxNameBytes = 4096;
// A recovery file is never bigger than a packed list of a large text file.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

QString &defaultOverride()
{
    static QString folder;
    return folder;
}

// Has to match the names the constructor of TRecoveryStore builds: the process number, a hyphen
// and eight lowercase hexadecimal digits. The anchors keep out files set aside as ".recovery.bad".
const QRegularExpression &namePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+-[0-9a-f]{8}\\.recovery$"));
    return pattern;
}

const QRegularExpression &lockPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+-[0-9a-f]{8}\\.lock$"));
    return pattern;
}

// sizeof counts the closing zero, hence the minus 1. "12-0000abcd.recovery" gives
// "12-0000abcd.lock". The ending is cut by length and not checked, so the path must be that of a
// recovery file.
QString lockName(const QString &path)
{
    return path.chopped(int(sizeof(".recovery") - 1)) + QStringLiteral(".lock");
}

QString recoveryName(const QString &lockPath)
{
    return lockPath.chopped(int(sizeof(".lock") - 1)) + QStringLiteral(".recovery");
}

// Callers name T explicitly, since its size is the width of the field in the file.
template <class T>
void put(QByteArray &out, T v)
{
    char b[sizeof(T)];
    qToLittleEndian(v, b);
    out.append(b, sizeof(T));
}

// The pointer needs no alignment, which matters for the name length at offset 29. Nothing is
// bounds-checked here; the caller must have made sure that sizeof(T) bytes are there.
template <class T>
T get(const char *p)
{
    return qFromLittleEndian<T>(p);
}

// Returns false in every case, so that a check can leave DecodeRecovery with its reason in one
// statement.
bool fail(QString *why, const char *text)
{
    if (why)
        *why = QString::fromLatin1(text);
    return false;
}

// Looks the byte up among the known types instead of casting it, so a number that no type uses
// never becomes an enum value.
std::optional<TListFileKind> kindOf(quint8 v)
{
    for (const TListFileType &t : ListFileTypes())
        if (quint8(t.Kind) == v)
            return t.Kind;
    return std::nullopt;
}

} // namespace

QByteArray EncodeRecovery(const TQIRAData &list, const TRecoveryInfo &info)
{
    // The packed bytes are a temporary that lives until the end of this statement, long enough for
    // the view into it.
    return EncodeRecovery(QByteArrayView(PackList(list)), info);
}

QByteArray EncodeRecovery(QByteArrayView pack, const TRecoveryInfo &info)
{
    // Cut to the same limit DecodeRecovery enforces, so an overlong name is shortened and does not
    // make the whole file unreadable.
    const QByteArray name = info.FileName.toUtf8().left(MaxNameBytes);
    QByteArray out;
    out.reserve(HeaderSize + name.size() + 4 + pack.size() + 4);
    out.append(Magic, sizeof Magic);
    put<quint16>(out, Format);
    put<qint64>(out, info.Written.toMSecsSinceEpoch());
    put<qint64>(out, info.Pid);
    // Brought into the range of the 16-bit field: -1 is stored as 0, 70000 as 65535.
    put<quint16>(out, quint16(qBound(0, info.Port, 0xFFFF)));
    put<quint8>(out, quint8(info.Kind));
    put<quint32>(out, quint32(name.size()));
    out.append(name);
    put<quint32>(out, quint32(pack.size()));
    out.append(pack);
    // Must stay the last field: the checksum is worked out over all bytes so far, before its own
    // four are appended.
    put<quint32>(out, CalcCRC32(out));
    return out;
}

// `list` and `info` change only at the very end, after every check has passed; on failure both
// keep what they held.
bool DecodeRecovery(QByteArrayView bytes, TQIRAData &list, TRecoveryInfo &info, QString *why)
{
    if (bytes.size() < qsizetype(sizeof Magic) || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        return fail(why, "not a recovery file");
    // The smallest possible file has an empty name and an empty pack: 33 bytes of header, 4 for
    // the pack length and 4 for the checksum, 41 together. The reads up to the name length rely on
    // this.
    if (bytes.size() < HeaderSize + 4 + 4)
        return fail(why, "the file ends inside its header");
    const char *p = bytes.data();
    const qsizetype body = bytes.size() - 4;
    // Checked before the fields, so damage is reported as such and not as an odd format or kind.
    if (CalcCRC32(p, body) != get<quint32>(p + body))
        return fail(why, "the checksum does not match");
    if (get<quint16>(p + 8) != Format)
        return fail(why, "a recovery file of another format");
    TRecoveryInfo read;
    read.Written = QDateTime::fromMSecsSinceEpoch(get<qint64>(p + 10), Qt::UTC);
    read.Pid = get<qint64>(p + 18);
    read.Port = get<quint16>(p + 26);
    const std::optional<TListFileKind> kind = kindOf(quint8(p[28]));
    if (!kind)
        return fail(why, "an unknown file kind");
    read.Kind = *kind;
    const quint32 nameBytes = get<quint32>(p + 29);
    // The minimum size above keeps the right side from going negative. The 4 leaves room for the
    // pack length: a 41-byte file admits only an empty name.
    if (nameBytes > MaxNameBytes || qsizetype(nameBytes) > body - HeaderSize - 4)
        return fail(why, "the file name does not fit the file");
    read.FileName = QString::fromUtf8(p + HeaderSize, nameBytes);
    // With a name of 5 bytes the pack length stands at 38 and the pack starts at 42.
    const qsizetype packAt = HeaderSize + nameBytes + 4;
    const quint32 packBytes = get<quint32>(p + packAt - 4);
    // An exact match is asked for, so both a cut-off pack and extra bytes before the checksum are
    // refused.
    if (qsizetype(packBytes) != body - packAt)
        return fail(why, "the list does not fill the file");
    // Unpacked into a list of its own, because UnpackList may fail after the caller's list would
    // already have been touched.
    TQIRAData scratch;
    QString packWhy;
    if (!UnpackList(QByteArrayView(p + packAt, packBytes), scratch, &packWhy)) {
        if (why)
            *why = packWhy;
        return false;
    }
    list.Assign(scratch);
    info = read;
    return true;
}

// ---------------------------------------------------------------------------

TRecoveryOrphan::TRecoveryOrphan(QString path, std::unique_ptr<QLockFile> lock)
    : FPath(std::move(path)), FLock(std::move(lock))
{
}

TRecoveryOrphan::~TRecoveryOrphan() = default;
TRecoveryOrphan::TRecoveryOrphan(TRecoveryOrphan &&) noexcept = default;
TRecoveryOrphan &TRecoveryOrphan::operator=(TRecoveryOrphan &&) noexcept = default;

TFileError TRecoveryOrphan::Read(TQIRAData &list, TRecoveryInfo &info, TFileReason *reason) const
{
    QByteArray bytes;
    if (const TFileError e = ReadRegularFile(FPath, MaxFileBytes, TFileLimit::Whole, bytes, reason);
        e != TFileError::None)
        return e;
    QString why;
    if (!DecodeRecovery(QByteArrayView(bytes), list, info, &why)) {
        if (reason)
            *reason = TFileReason{TFileCause::None, why};
        // Tells contents that do not decode from a file that could not be read, whose own error is
        // returned above.
        return TFileError::Malformed;
    }
    return TFileError::None;
}

// The file goes before the lock. The other way round, another program could take the orphan in
// between.
void TRecoveryOrphan::Discard()
{
    QFile::remove(FPath);
    if (FLock)
        FLock->unlock();
}

void TRecoveryOrphan::SetAside()
{
    const QString aside = FPath + QStringLiteral(".bad");
    // QFile::rename does not replace a file, so one set aside earlier under this name has to go
    // first. The new ending no longer fits the filter in Orphans, so the file is not offered
    // again.
    QFile::remove(aside);
    QFile::rename(FPath, aside);
    if (FLock)
        FLock->unlock();
}

// ---------------------------------------------------------------------------

TRecoveryStore::TRecoveryStore(const QString &folder) : FFolder(folder)
{
    // Padded to eight digits, as namePattern demands: 0xabc becomes "00000abc". The random part
    // keeps apart two stores of one process and a process number used again later.
    const QString random = QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    FFileName = FFolder + u'/' + QString::number(QCoreApplication::applicationPid()) + u'-' + random
        + QStringLiteral(".recovery");
}

// Letting go of the lock does not delete the recovery file: one that was not removed before is an
// orphan for the next store to find.
TRecoveryStore::~TRecoveryStore() = default;

QString TRecoveryStore::DefaultFolder()
{
    if (!defaultOverride().isEmpty())
        return defaultOverride();
    return DataFolder(TDataKind::Recovery);
}

void TRecoveryStore::SetDefaultFolder(const QString &folder)
{
    defaultOverride() = folder;
}

bool TRecoveryStore::Exists() const
{
    return QFileInfo::exists(FFileName);
}

bool TRecoveryStore::lock(TFileReason *reason)
{
    // The lock is taken at the first Write and held from then on, so later writes end here.
    if (FLock && FLock->isLocked())
        return true;
    // The system's reason when the folder cannot be made or takes no file.
    if (MakeFolder(FFolder, reason) != TFileError::None || CheckWritable(FFileName, reason) != TFileError::None)
        return false;
    auto lock = std::make_unique<QLockFile>(lockName(FFileName));
    // Cleared first, so that a number left by an earlier call is not reported as the cause.
    errno = 0;
    if (!lock->tryLock(0)) {
        // Qt keeps no reason; the failed write of a full disk leaves its own.
        const int number = errno;
        if (reason)
            *reason = SystemReason(number, QStringLiteral("the lock file cannot be created"));
        return false;
    }
    FLock = std::move(lock);
    return true;
}

TFileError TRecoveryStore::Write(const TQIRAData &list, const TRecoveryInfo &info, TFileReason *reason)
{
    return Write(QByteArrayView(PackList(list)), info, reason);
}

TFileError TRecoveryStore::Write(QByteArrayView pack, const TRecoveryInfo &info, TFileReason *reason)
{
    // The lock has to be held before the file appears; otherwise Orphans in another program could
    // find the file unlocked and take it.
    if (!lock(reason))
        return TFileError::WriteFailed;
    return WriteRegularFile(FFileName, EncodeRecovery(pack, info), reason);
}

void TRecoveryStore::Remove()
{
    // The lock stays held, so a later Write can make the file again under the same name.
    QFile::remove(FFileName);
}

std::vector<TRecoveryOrphan> TRecoveryStore::Orphans() const
{
    struct TFound {
        QString Path;
        QDateTime When;
    };
    QList<TFound> found;
    const QFileInfoList files = QDir(FFolder).entryInfoList({QStringLiteral("*.recovery")}, QDir::Files);
    for (const QFileInfo &f : files)
        if (namePattern().match(f.fileName()).hasMatch() && f.absoluteFilePath() != QFileInfo(FFileName).absoluteFilePath())
            found.append({f.absoluteFilePath(), f.lastModified()});
    // The newest file comes first; those with equal times stay in the order they were listed.
    std::stable_sort(found.begin(), found.end(), [](const TFound &a, const TFound &b) { return a.When > b.When; });
    std::vector<TRecoveryOrphan> orphans;
    for (const TFound &f : found) {
        // Taken only when its program is gone: a running one holds it.
        auto lock = std::make_unique<QLockFile>(lockName(f.Path));
        // The lock moves into the orphan and stays held with it, so no second program is offered
        // the same file.
        if (lock->tryLock(0))
            orphans.emplace_back(f.Path, std::move(lock));
    }
    return orphans;
}

void TRecoveryStore::RemoveStaleLocks() const
{
    const QString mine = QFileInfo(lockName(FFileName)).absoluteFilePath();
    const QFileInfoList locks = QDir(FFolder).entryInfoList({QStringLiteral("*.lock")}, QDir::Files);
    for (const QFileInfo &f : locks) {
        const QString path = f.absoluteFilePath();
        // A lock with its recovery file still beside it is left for Orphans to deal with, and this
        // store's own lock is never touched.
        if (!lockPattern().match(f.fileName()).hasMatch() || path == mine || QFileInfo::exists(recoveryName(path)))
            continue;
        // Taken only when its program is gone; letting go removes the file.
        QLockFile lock(path);
        if (lock.tryLock(0))
            lock.unlock();
    }
}

void TRecoveryStore::TakeOrphansFrom(const QString &folder) const
{
    // Serves only to search the other folder; without a Write it creates no file and takes no lock
    // of its own.
    const TRecoveryStore old(folder);
    old.RemoveStaleLocks();
    // The vector holds the locks in the old folder until the function returns, so no other program
    // takes these files while they are being moved.
    std::vector<TRecoveryOrphan> orphans = old.Orphans();
    if (!orphans.empty())
        QDir().mkpath(FFolder);
    // QFile::rename never replaces a file: a name taken here already leaves
    // the old one where it is, not lost.
    for (const TRecoveryOrphan &orphan : orphans)
        QFile::rename(orphan.Path(), FFolder + u'/' + QFileInfo(orphan.Path()).fileName());
    // The files set aside as unreadable belong to nobody.
    const QFileInfoList aside = QDir(folder).entryInfoList({QStringLiteral("*.recovery.bad")}, QDir::Files);
    for (const QFileInfo &f : aside) {
        // Needed here as well: with no orphans found, the folder may not have been made above.
        QDir().mkpath(FFolder);
        QFile::rename(f.absoluteFilePath(), FFolder + u'/' + f.fileName());
    }
}
