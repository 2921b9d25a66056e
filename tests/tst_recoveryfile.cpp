// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery file without windows: the packed list keeps every field and
// every reference's position, the decoder refuses whatever is not a whole
// file, a running program's file is never taken for a lost one, and the
// keeper writes, throttles and removes as the list changes.
#include "DbFixture.h"
#include "FileSizeLimit.h"
#include "PosixOnly.h"
#include "database/ListDocument.h"
#include "database/ListPack.h"
#include "database/OldDataFolder.h"
#include "database/QIRAData.h"
#include "database/RecoveryFile.h"
#include "database/RecoveryKeeper.h"
#include "support/CRC32.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <functional>

// A data column holds a builder function, so Qt's meta-type system must know its type. The macro
// specialises a Qt template and therefore stands at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(std::function<void(TQIRAData &)>)

namespace {

using TBuild = std::function<void(TQIRAData &)>;

// Every reference of `a` names the same position as in `b` (IsEqual takes
// equal contents at another position, or a placeholder, for the same).
bool samePositions(const TQIRAData &a, const TQIRAData &b)
{
    // All loops count by `a` and read `b` at the same index, so both lists must hold equally many
    // records. The callers compare with IsEqual first and come here only when that succeeded.
    for (int i = 0; i < a.Transponders.Count(); ++i)
        if (a.Satelites.IndexOf(a.Transponders.Get(i)->Satelite) != b.Satelites.IndexOf(b.Transponders.Get(i)->Satelite))
            return false;
    for (int i = 0; i < a.Antenas.Count(); ++i)
        if (a.Satelites.IndexOf(a.Antenas.Get(i)->Satelite) != b.Satelites.IndexOf(b.Antenas.Get(i)->Satelite))
            return false;
    // A channel's three references are compared separately: its satellite need not be the one its
    // transponder names, and oddList builds such channels.
    for (int i = 0; i < a.Channels.Count(); ++i) {
        const TChannelRec *x = a.Channels.Get(i);
        const TChannelRec *y = b.Channels.Get(i);
        if (a.Satelites.IndexOf(x->Satelite) != b.Satelites.IndexOf(y->Satelite)
            || a.Transponders.IndexOf(x->Transponder) != b.Transponders.IndexOf(y->Transponder)
            || a.Antenas.IndexOf(x->Antena) != b.Antenas.IndexOf(y->Antena))
            return false;
    }
    return true;
}

// A small list whose fields neither list file keeps as they are.
void oddList(TQIRAData &db)
{
    db.Clear();
    db.SignatureFound = true;
    db.LNumber = 65535;
    // The length is given so that the zero byte stays inside the name instead of ending it. The
    // literal is split after \x9d because a hex escape would otherwise swallow the digits that
    // follow. The names' lengths, 17 here and 6 for the second satellite, enter the offsets in
    // packRefusesBadBytes_data, so changing them moves the bytes those rows patch.
    TSateliteRec *s1 = fixture::Add(db.Satelites, {.Angle = 0xFFFF, // wider than the image's 15 bits
                                                   .EastWest = 'x',
                                                   .Name = QByteArray("\x81\x00\x9d" "17 bytes exactly", 17),
                                                   .Position = -2000000000,
                                                   .LnbType = 7});
    TSateliteRec *s2 = fixture::Add(db.Satelites, {.EastWest = 'w', .Name = "Second"});
    // Transponders out of their satellites' order: the text file regroups them.
    for (int i = 0; i < 3; ++i)
        fixture::Add(db.Transponders, {.Satelite = i % 2 ? s1 : s2,
                                       .Frequency = quint16(11000 + i),
                                       .Polar = i == 2 ? 'q' : 'h',
                                       .Volt1418 = "n",
                                       .Tone22K = "n",
                                       .Volt012 = "xy",
                                       .Fec = "9/9"});
    // This becomes transponder 3, after s2, s1, s2 at positions 0 to 2. The channel loop below
    // takes Get(i) for i up to 3 and so needs all four.
    fixture::Add(db.Transponders, {.Satelite = db.Satelites.Placeholder()}); // an orphan
    TAntenaRec *a = fixture::Add(db.Antenas, {.Satelite = s2,
                                              .Universal = 3,
                                              .Diseqc = 'z',
                                              .Volt012 = "",
                                              .Tone22K = "22",
                                              .AntennaType = 'q',
                                              .Volt1418 = "n"});
    // Each channel takes the transponder of its own number. Channel 0 names s1 while transponder 0
    // names s2, so neither reference can be worked out from the other. Channel 2 has no antenna
    // and channel 3 no satellite, which puts a placeholder in both kinds of reference.
    for (int i = 0; i < 4; ++i) {
        TChannelRec *c = fixture::Add(db.Channels, {.Satelite = i == 3 ? db.Satelites.Placeholder() : s1,
                                                    .Transponder = db.Transponders.Get(i),
                                                    .Antena = i == 2 ? db.Antenas.Placeholder() : a,
                                                    .Name = QByteArray("Ch\xff" + QByteArray::number(i)),
                                                    .ServiceID = quint16(65535 - i),
                                                    .Scramble = i == 1,
                                                    // The receiver's flag apart from list 1, and list 8,
                                                    // which the extended text file does not list.
                                                    .Favorite = i == 0,
                                                    .Lock = i == 2,
                                                    .Radio = i % 2 != 0});
        // The masks come out as 0x80, 0x11, 0x21 and 0x31. Channel 0 has the flag without the
        // lowest bit and the others the lowest bit without the flag, so a packer that derived one
        // from the other would fail.
        c->Favorites.SetBits(quint8(i == 0 ? 0x80 : 0x01 | (i << 4)));
    }
}

// The full list and one record past the receiver's limit in every table,
// which the image does not take at all.
void pastLimits(TQIRAData &db)
{
    fixture::FillFullList(db);
    // The extra channel below refers to the extra satellite, transponder and antenna, so the
    // references as well as the counts go past the limits.
    TSateliteRec *s = fixture::Add(db.Satelites, {.Name = "One more"});
    TTransponderRec *t = fixture::Add(db.Transponders, {.Satelite = s});
    TAntenaRec *a = fixture::Add(db.Antenas, {.Satelite = s});
    fixture::Add(db.Channels, {.Satelite = s, .Transponder = t, .Antena = a});
}

// Closes a patched body with a checksum that matches it. Without this the checksum test would
// refuse the bytes first, and the check a row is meant for would not be reached.
QByteArray withCrc(QByteArray body)
{
    char b[4];
    // qToLittleEndian writes as many bytes as its argument's type has, so CalcCRC32 must return a
    // 32-bit value to fit the four bytes of `b`.
    qToLittleEndian(CalcCRC32(body), b);
    return body + QByteArray(b, 4);
}

QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool putFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Unlike readAll, this answers a file that can't be opened with a marker text, so a comparison
// tells a missing file from an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The process number of a program that has ended.
qint64 deadPid()
{
    QProcess gone;
    gone.start(QStringLiteral("true"));
    gone.waitForFinished();
    // A number that is not positive is replaced by a fixed one, so the callers have something to
    // put into file names and lock files.
    return gone.processId() > 0 ? gone.processId() : 999999;
}

// The lock file a program that crashed left at `path`.
bool writeDeadLock(const QString &path, qint64 pid)
{
    // The three lines are process number, program name and host name. The host is this machine's
    // own, because a process number means something only on the machine that gave it.
    QFile f(path);
    return f.open(QIODevice::WriteOnly)
        && f.write(QByteArray::number(pid) + "\ntrue\n" + QSysInfo::machineHostName().toLocal8Bit() + "\n") > 0;
}

} // namespace

// Qt Test runs the slots in the order declared, and a slot with a _data partner once per row. The
// tests climb from bytes in memory (PackList, EncodeRecovery) to files and locks on disk
// (TRecoveryStore and its orphans) and then to the keeper, which drives a store from a document's
// changes. A failure in an early one therefore tends to explain later ones.
class TstRecoveryFile : public QObject {
    Q_OBJECT
private slots:
    void packKeepsEverything_data();
    void packKeepsEverything();
    void packRefusesBadBytes_data();
    void packRefusesBadBytes();
    void fileRoundTrip();
    void fileRefusesBadBytes_data();
    void fileRefusesBadBytes();
    void runningProgramsFileIsNotAnOrphan();
    void deadProgramsFileIsAnOrphan();
    void orphansNewestFirstAndClaimed();
    void discardAndSetAside();
    void staleLocksRemoved();
    void oldDataFolderMoved();
    void keeperWritesThrottlesAndRemoves();
    void keeperTellsFailureOnce_data();
    void keeperTellsFailureOnce();

private:
    // Shared by all tests and removed with the object. Each test that touches the disk takes a
    // subfolder name of its own, since Orphans() reports what it finds in the whole folder and
    // leftovers of another test would change the counts.
    QTemporaryDir FDir;
};

void TstRecoveryFile::packKeepsEverything_data()
{
    QTest::addColumn<TBuild>("build");
    // The lambdas are wrapped in TBuild because Qt Test compares a value's type with the column's
    // and does not convert.
    QTest::newRow("empty, no signature") << TBuild([](TQIRAData &db) { db.Clear(); });
    QTest::newRow("full list") << TBuild([](TQIRAData &db) { fixture::FillFullList(db); });
    QTest::newRow("fields no file keeps") << TBuild(oddList);
    QTest::newRow("past the receiver's limits") << TBuild(pastLimits);
}

void TstRecoveryFile::packKeepsEverything()
{
    QFETCH(TBuild, build);
    TQIRAData db;
    build(db);
    const QByteArray packed = PackList(db);
    TQIRAData back;
    // The target starts with a value of its own, so a field that unpacking forgot to set would
    // show up, most plainly in the empty list.
    back.LNumber = 1; // whatever was there goes
    QString why;
    QVERIFY2(UnpackList(QByteArrayView(packed), back, &why), qPrintable(why));
    QVERIFY(back.IsEqual(db));
    QVERIFY(samePositions(back, db));
    // Packing the result again must give the same bytes. This also catches a packed field that
    // IsEqual and samePositions might not compare.
    QCOMPARE(PackList(back), packed);
}

void TstRecoveryFile::packRefusesBadBytes_data()
{
    TQIRAData db;
    oddList(db);
    // The rows patch this one valid packing at fixed offsets. They depend on oddList and on the
    // packed layout, and a change to either needs the offsets worked out again.
    const QByteArray good = PackList(db);
    // The header is 8 + 2 + 2 + 1 bytes and four counts; the first satellite
    // starts at 29 (its name's length at 36), the first transponder after
    // both satellites (14 bytes each and their names).
    const qsizetype firstTp = 29 + 14 + 17 + 14 + 6;
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("another magic") << QByteArray(good).replace(0, 4, "XIRA");
    QTest::newRow("another format") << QByteArray(good).replace(8, 1, "\x02");
    // The counts take bytes 13 to 28, so 20 bytes end inside the second one, with three of its
    // four bytes present.
    QTest::newRow("cut in the header") << good.left(20);
    QTest::newRow("cut in the last record") << good.chopped(1);
    QTest::newRow("a byte past the end") << good + '\0';
    QTest::newRow("flag neither 0 nor 1") << QByteArray(good).replace(12, 1, "\x02");
    // Little-endian 0x7FFFFFFF, or 2147483647 channels, the largest positive 32-bit count. It
    // stands in the last of the four counts, at 13 + 3 * 4 = 25.
    QTest::newRow("huge channel count") << QByteArray(good).replace(25, 4, QByteArray("\xff\xff\xff\x7f", 4));
    // The first count becomes 256. Unlike the row above, the number is a modest one and is wrong
    // only when compared with the bytes that follow.
    QTest::newRow("counts beyond the bytes")
        << QByteArray(good).replace(13, 4, QByteArray("\x00\x01\x00\x00", 4));
    // 0x12 is 18, one more than the 17 bytes the first name has and the field allows.
    QTest::newRow("text longer than its field") << QByteArray(good).replace(36, 1, "\x12");
    // firstTp is 80, where the first transponder's satellite reference lies. With two satellites
    // the positions are 0 and 1, so 2 is the first one past the table.
    QTest::newRow("reference past its table") << QByteArray(good).replace(firstTp, 4, QByteArray("\x02\0\0\0", 4));
    // The bytes are -2 as a signed little-endian number, the nearest value below -1.
    QTest::newRow("reference below -1") << QByteArray(good).replace(firstTp, 4, QByteArray("\xfe\xff\xff\xff", 4));
}

void TstRecoveryFile::packRefusesBadBytes()
{
    QFETCH(QByteArray, bytes);
    TQIRAData db;
    fixture::FillFullList(db);
    TQIRAData before;
    // Keeps a copy to compare with. The target is full when the bad bytes arrive, so a decoder
    // that cleared or partly filled it before giving up would be caught by the last check.
    before.Assign(db);
    QString why;
    QVERIFY(!UnpackList(QByteArrayView(bytes), db, &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(db.IsEqual(before));
}

void TstRecoveryFile::fileRoundTrip()
{
    TQIRAData db;
    oddList(db);
    TRecoveryInfo info;
    // The 250 milliseconds and the UTC mark are there to be lost: a time stored in whole seconds
    // or shifted to local time would not compare equal.
    info.Written = QDateTime(QDate(2026, 12, 20), QTime(21, 5, 33, 250), Qt::UTC);
    // Larger than 32 bits can hold (4294967295 at most), so a process number stored in a narrower
    // field would come back changed.
    info.Pid = 123456789012LL;
    // The letters outside ASCII show whether the name's encoding is the same on writing and
    // reading.
    info.FileName = QStringLiteral("/home/ana/listas/señal ü.Txt");
    info.Kind = TListFileKind::Text;
    info.Port = 17;
    const QByteArray bytes = EncodeRecovery(db, info);
    TQIRAData back;
    TRecoveryInfo read;
    QString why;
    QVERIFY2(DecodeRecovery(QByteArrayView(bytes), back, read, &why), qPrintable(why));
    QVERIFY(back.IsEqual(db) && samePositions(back, db));
    QCOMPARE(read.Written, info.Written);
    QCOMPARE(read.Pid, info.Pid);
    QCOMPARE(read.FileName, info.FileName);
    QCOMPARE(read.Kind, info.Kind);
    QCOMPARE(read.Port, info.Port);
}

void TstRecoveryFile::fileRefusesBadBytes_data()
{
    TQIRAData db;
    oddList(db);
    TRecoveryInfo info;
    info.FileName = QStringLiteral("a.Dat");
    const QByteArray good = EncodeRecovery(db, info);
    // The last four bytes are the checksum. The rows that patch `body` get a new one from withCrc,
    // while those that alter `good` leave the old one in place.
    const QByteArray body = good.chopped(4);
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("a packed list alone") << PackList(db);
    QTest::newRow("one bit flipped") << QByteArray(good).replace(40, 1, QByteArray(1, char(good.at(40) ^ 0x10)));
    QTest::newRow("cut short") << good.chopped(1);
    // The name's length takes bytes 29 to 32, so 31 bytes end in the middle of it.
    QTest::newRow("header only") << good.left(31);
    QTest::newRow("unknown kind") << withCrc(QByteArray(body).replace(28, 1, "\x09"));
    // The length becomes 0x1000, or 4096, for a name of five letters, which reaches beyond the end
    // of the bytes.
    QTest::newRow("name past the end")
        << withCrc(QByteArray(body).replace(29, 4, QByteArray("\x00\x10\x00\x00", 4)));
    // The checksum is made for the shortened body and therefore matches. Only the list's missing
    // last byte is left to give it away.
    QTest::newRow("list shorter than said") << withCrc(body.chopped(1));
    // The changed byte lies near the end of the packed list, so the refusal has to come from
    // unpacking the list and be passed on by DecodeRecovery.
    QTest::newRow("broken list, right checksum") << withCrc(QByteArray(body).replace(body.size() - 2, 1, "\x05"));
}

void TstRecoveryFile::fileRefusesBadBytes()
{
    QFETCH(QByteArray, bytes);
    TQIRAData db;
    db.LNumber = 99;
    TRecoveryInfo info;
    info.Port = 3;
    QString why;
    QVERIFY(!DecodeRecovery(QByteArrayView(bytes), db, info, &why));
    QVERIFY(!why.isEmpty());
    // Neither output may be touched by a failed read, so the values set above must still be there.
    QCOMPARE(db.LNumber, quint16(99));
    QCOMPARE(info.Port, 3);
}

void TstRecoveryFile::runningProgramsFileIsNotAnOrphan()
{
    const QString folder = FDir.filePath(QStringLiteral("running"));
    TRecoveryStore mine(folder);
    TQIRAData db;
    oddList(db);
    QCOMPARE(mine.Write(db, TRecoveryInfo()), TFileError::None);
    QVERIFY(mine.Exists());
    QVERIFY(QFileInfo(mine.FileName()).fileName().startsWith(QString::number(QCoreApplication::applicationPid()) + u'-'));
    // Another program's view: the file is there, its lock is held.
    TRecoveryStore other(folder);
    // Both stores live in one process and share its number, so the part of the name after the dash
    // must tell them apart.
    QVERIFY(other.FileName() != mine.FileName());
    QVERIFY(other.Orphans().empty());
    // A second write replaces the first, nothing else appears.
    db.LNumber = 7;
    QCOMPARE(mine.Write(db, TRecoveryInfo()), TFileError::None);
    // The same store writes to the same name again. A new name per write would leave two files
    // here.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files).size(), 1);
    mine.Remove();
    QVERIFY(!mine.Exists());
}

void TstRecoveryFile::deadProgramsFileIsAnOrphan()
{
#ifdef Q_OS_WIN
    QSKIP("under Wine a lock file naming a finished process is not taken as stale");
#endif
    const QString folder = FDir.filePath(QStringLiteral("dead"));
    QDir().mkpath(folder);
    // A process that has ended left its file and its lock file naming it.
    const qint64 pid = deadPid();
    // A store's file name is a process number, a dash and eight hex digits; the lock has the same
    // base name with another ending.
    const QString base = folder + u'/' + QString::number(pid) + QStringLiteral("-0badc0de");
    TQIRAData db;
    oddList(db);
    TRecoveryInfo info;
    info.Pid = pid;
    {
        QFile f(base + QStringLiteral(".recovery"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(EncodeRecovery(db, info));
    }
    QVERIFY(writeDeadLock(base + QStringLiteral(".lock"), pid));
    TRecoveryStore store(folder);
    // The vector is kept to the end of the test because the claims live in its elements. The last
    // check needs them still held.
    std::vector<TRecoveryOrphan> orphans = store.Orphans();
    QCOMPARE(orphans.size(), 1);
    TQIRAData back;
    TRecoveryInfo read;
    QCOMPARE(orphans.front().Read(back, read), TFileError::None);
    QVERIFY(back.IsEqual(db));
    QCOMPARE(read.Pid, pid);
    // Claimed: a third program does not see it while this one holds it.
    QVERIFY(TRecoveryStore(folder).Orphans().empty());
}

void TstRecoveryFile::orphansNewestFirstAndClaimed()
{
    const QString folder = FDir.filePath(QStringLiteral("order"));
    QStringList written;
    for (int i = 0; i < 3; ++i) {
        // Each store lets go of its lock when it goes, leaving its file: a crash.
        TRecoveryStore store(folder);
        TQIRAData db;
        db.LNumber = quint16(i);
        QCOMPARE(store.Write(db, TRecoveryInfo()), TFileError::None);
        QFile f(store.FileName());
        // ReadWrite keeps the content, whereas opening with WriteOnly would empty the file. The
        // file has to be open for setFileTime to work.
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The times are set by hand because three quick writes could share one. They lie 100, 90
        // and 80 seconds back, so the last file written is the newest and is expected first.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-100 + i * 10), QFileDevice::FileModificationTime));
        written << QFileInfo(store.FileName()).absoluteFilePath();
    }
    // Names of another form are none of the program's.
    QFile(folder + QStringLiteral("/notes.recovery")).open(QIODevice::WriteOnly);
    QFile(folder + QStringLiteral("/12-0badc0de.recovery.bad")).open(QIODevice::WriteOnly);
    TRecoveryStore store(folder);
    const std::vector<TRecoveryOrphan> orphans = store.Orphans();
    QCOMPARE(orphans.size(), 3);
    QCOMPARE(orphans.at(0).Path(), written.at(2));
    QCOMPARE(orphans.at(1).Path(), written.at(1));
    QCOMPARE(orphans.at(2).Path(), written.at(0));
}

void TstRecoveryFile::discardAndSetAside()
{
    const QString folder = FDir.filePath(QStringLiteral("discard"));
    QString first, second;
    for (QString *name : {&first, &second}) {
        TRecoveryStore store(folder);
        QCOMPARE(store.Write(TQIRAData(), TRecoveryInfo()), TFileError::None);
        *name = store.FileName();
    }
    // Ten bytes are too few for a whole recovery file, so reading this one must end in Malformed
    // while the first stays readable.
    QFile::resize(second, 10);
    {
        // The store is a temporary and is gone after this statement. The orphans must work without
        // it, so they hold their claims themselves.
        std::vector<TRecoveryOrphan> orphans = TRecoveryStore(folder).Orphans();
        QCOMPARE(orphans.size(), 2);
        for (TRecoveryOrphan &o : orphans) {
            TQIRAData db;
            TRecoveryInfo info;
            TFileReason reason;
            if (o.Read(db, info, &reason) == TFileError::Malformed) {
                // Two files written this close together have no dependable order, so the test goes
                // by what Read() returns and then checks that it was the shortened file.
                QCOMPARE(QFileInfo(o.Path()).absoluteFilePath(), QFileInfo(second).absoluteFilePath());
                QVERIFY(!reason.Text.isEmpty());
                o.SetAside();
            } else {
                o.Discard();
            }
        }
    }
    QVERIFY(!QFileInfo::exists(first));
    QVERIFY(!QFileInfo::exists(second));
    QVERIFY(QFileInfo::exists(second + QStringLiteral(".bad")));
    // Looked at after the orphans are destroyed: discarding and setting aside both have to leave
    // no lock file behind.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files), QStringList());
    QVERIFY(TRecoveryStore(folder).Orphans().empty());
}

void TstRecoveryFile::staleLocksRemoved()
{
#ifdef Q_OS_WIN
    QSKIP("under Wine a lock file naming a finished process is not taken as stale");
#endif
    const QString folder = FDir.filePath(QStringLiteral("stale"));
    QDir().mkpath(folder);
    const qint64 pid = deadPid();
    const QString base = folder + u'/' + QString::number(pid);
    // Crashes while the list was unmodified: nothing but the lock.
    QVERIFY(writeDeadLock(base + QStringLiteral("-00000001.lock"), pid));
    QVERIFY(writeDeadLock(base + QStringLiteral("-00000002.lock"), pid));
    // A crash with a list: the lock goes with its file, once offered.
    QVERIFY(writeDeadLock(base + QStringLiteral("-00000003.lock"), pid));
    // One byte is no list, yet it is enough: the lock is kept because a recovery file stands
    // beside it, whatever that file contains.
    QVERIFY(putFile(base + QStringLiteral("-00000003.recovery")));
    // Not ours by its name.
    QVERIFY(writeDeadLock(folder + QStringLiteral("/notes.lock"), pid));
    // A running program's, without a file yet and with one.
    TRecoveryStore running(folder), writing(folder);
    TQIRAData db;
    oddList(db);
    QCOMPARE(writing.Write(db, TRecoveryInfo()), TFileError::None);
    QVERIFY(running.Write(db, TRecoveryInfo()) == TFileError::None);
    running.Remove(); // the list saved: its lock stays while it runs

    TRecoveryStore(folder).RemoveStaleLocks();
    QStringList left = QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files);
    left.sort();
    // completeBaseName() drops only the last ending, which leaves the number and digits that the
    // file and its lock share.
    const QString runningLock = QFileInfo(running.FileName()).completeBaseName() + QStringLiteral(".lock");
    const QString writingLock = QFileInfo(writing.FileName()).completeBaseName() + QStringLiteral(".lock");
    QStringList expected{QString::number(pid) + QStringLiteral("-00000003.lock"), QStringLiteral("notes.lock"),
                         runningLock, writingLock};
    // The digits in the running stores' names are not known beforehand, so both lists are sorted
    // before they are compared.
    expected.sort();
    QCOMPARE(left, expected);
}

void TstRecoveryFile::oldDataFolderMoved()
{
#ifdef Q_OS_WIN
    QSKIP("under Wine a lock file naming a finished process is not taken as stale");
#endif
    const QString old = FDir.filePath(QStringLiteral("share/qira-utils/qira-utils"));
    const QString backups = FDir.filePath(QStringLiteral("share/qira-utils/backups"));
    const QString recovery = FDir.filePath(QStringLiteral("share/qira-utils/recovery"));
    QDir().mkpath(old + QStringLiteral("/backups"));
    QDir().mkpath(backups);
    const QString image = QStringLiteral("2026-12-20_21-05-33_read.Dat");
    const QString clash = QStringLiteral("2026-12-20_21-05-34_written.Dat");
    QVERIFY(putFile(old + QStringLiteral("/backups/") + image, "old image"));
    // The same name with other contents exists in the new folder. The move must neither overwrite
    // that one nor delete this one, so the old image stays where it is.
    QVERIFY(putFile(old + QStringLiteral("/backups/") + clash, "old clash"));
    QVERIFY(putFile(backups + u'/' + clash, "new clash"));
    TQIRAData db;
    oddList(db);
    QString crashedName;
    {
        // Its lock let go as a crash leaves it.
        TRecoveryStore crashed(old + QStringLiteral("/recovery"));
        QCOMPARE(crashed.Write(db, TRecoveryInfo()), TFileError::None);
        crashedName = QFileInfo(crashed.FileName()).fileName();
    }
    QVERIFY(putFile(old + QStringLiteral("/recovery/77-0000aaaa.recovery.bad"), "unreadable"));
    const qint64 pid = deadPid();
    QVERIFY(writeDeadLock(old + QStringLiteral("/recovery/") + QString::number(pid) + QStringLiteral("-0000bbbb.lock"),
                          pid));
    {
        // An older version still running keeps its file.
        TRecoveryStore running(old + QStringLiteral("/recovery"));
        QCOMPARE(running.Write(db, TRecoveryInfo()), TFileError::None);
        MoveOldDataFolder(old, backups, recovery);
        QCOMPARE(fileBytes(backups + u'/' + image), QByteArray("old image"));
        QCOMPARE(fileBytes(backups + u'/' + clash), QByteArray("new clash"));
        QCOMPARE(fileBytes(old + QStringLiteral("/backups/") + clash), QByteArray("old clash"));
        QStringList moved = QDir(recovery).entryList(QDir::Files);
        moved.sort();
        QStringList expected{QStringLiteral("77-0000aaaa.recovery.bad"), crashedName};
        expected.sort();
        // Only the list left by the crash and the unreadable file arrive. No lock file is carried
        // over, neither the dead program's nor the running one's.
        QCOMPARE(moved, expected);
        QVERIFY(running.Exists());
        // Exactly two files also means that the dead program's lock was removed from the old
        // folder and not just left behind.
        QCOMPARE(QDir(old + QStringLiteral("/recovery")).entryList(QDir::Files).size(), 2); // its file and lock
        std::vector<TRecoveryOrphan> offered = TRecoveryStore(recovery).Orphans();
        QCOMPARE(offered.size(), 1);
        TQIRAData back;
        TRecoveryInfo info;
        QCOMPARE(offered.front().Read(back, info), TFileError::None);
        QVERIFY(back.IsEqual(db));
        // Without this the store would leave its file when it goes, and the second move would find
        // another list to carry over.
        running.Remove();
    }
    // Once the old program has ended and the clash is gone, the folder goes.
    QVERIFY(QFile::remove(old + QStringLiteral("/backups/") + clash));
    // The move can be repeated: what had to stay the first time is looked at again, and the old
    // folder is removed once nothing keeps it.
    MoveOldDataFolder(old, backups, recovery);
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(QFileInfo::exists(FDir.filePath(QStringLiteral("share/qira-utils"))));
}

void TstRecoveryFile::keeperWritesThrottlesAndRemoves()
{
    const QString folder = FDir.filePath(QStringLiteral("keeper"));
    TListDocument doc;
    TRecoveryStore store(folder);
    QString fileName;
    {
        TRecoveryKeeper keeper(doc, store);
        qint64 clock = 100000;
        // Time passes only where the test adds to `clock`, so the gaps are exact and no real
        // waiting is needed.
        keeper.SetClock([&clock] { return clock; });
        QCOMPARE(keeper.NextWriteIn(), -1);

        TQIRAData list;
        fixture::FillFullList(list);
        doc.Adopt(list);
        QCoreApplication::processEvents();
        QCOMPARE(keeper.Writes(), 0); // not modified: nothing to keep
        QVERIFY(!store.Exists());

        TChannelRec *ch = doc.Data().Channels.Get(5);
        ch->Favorites.Set(8, !ch->Favorites[8]);
        doc.NotifyChanged();
        QCOMPARE(keeper.NextWriteIn(), 0);
        QCoreApplication::processEvents(); // written after the change, not inside it
        QCOMPARE(keeper.Writes(), 1);
        QVERIFY(store.Exists());
        fileName = store.FileName();

        // Within the gap a change waits for the rest of it.
        clock += 1000;
        doc.Data().Channels.Get(6)->Name = "Renamed";
        doc.NotifyChanged();
        // The last write was 1000 ms ago on the test's clock, so that much of the gap has been
        // used up and the rest remains.
        QCOMPARE(keeper.NextWriteIn(), TRecoveryKeeper::MinGapMs - 1000);
        QCoreApplication::processEvents();
        QCOMPARE(keeper.Writes(), 1);
        // Together with the 1000 above this makes 5000 ms since the first write. Flush() then
        // writes without the event loop having to run.
        clock += 4000;
        keeper.Flush();
        QCOMPARE(keeper.Writes(), 2);
        TQIRAData back;
        TRecoveryInfo info;
        std::vector<TRecoveryOrphan> none = TRecoveryStore(folder).Orphans();
        QVERIFY(none.empty());
        QString why;
        QVERIFY(DecodeRecovery(QByteArrayView(readAll(fileName)), back, info, &why));
        QVERIFY(back.IsEqual(doc.Data()));
        QCOMPARE(info.Pid, QCoreApplication::applicationPid());

        // The periodic write of an unchanged list writes nothing.
        clock += TRecoveryKeeper::PeriodMs;
        keeper.Flush();
        QCOMPARE(keeper.Writes(), 2);

        // Saved (here: stored elsewhere), the file goes.
        doc.MarkSaved();
        // No events are processed after MarkSaved(), so the file must be removed within that call
        // and not by a later timer.
        QVERIFY(!store.Exists());
        QCOMPARE(keeper.NextWriteIn(), -1);

        doc.Data().Channels.Get(7)->Lock = !doc.Data().Channels.Get(7)->Lock;
        doc.NotifyChanged();
        clock += TRecoveryKeeper::MinGapMs;
        QCoreApplication::processEvents();
        // Saving ends one round of writing, not the keeper's work: the next change brings the file
        // back.
        QCOMPARE(keeper.Writes(), 3);
        QVERIFY(store.Exists());
    }
    // The keeper goes with the program's normal end, and takes the file along.
    QVERIFY(!QFileInfo::exists(fileName));
}

void TstRecoveryFile::keeperTellsFailureOnce_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("folder is a file") << false;
    QTest::newRow("disk full") << true;
}

void TstRecoveryFile::keeperTellsFailureOnce()
{
    QFETCH(bool, full);
    QString folder = FDir.filePath(full ? QStringLiteral("full") : QStringLiteral("blocked"));
    // A plain file at the folder's path makes it impossible to create the folder or anything in
    // it. For the other row the path is left free and the size limit below causes the failure.
    if (!full) {
        QFile block(folder);
        QVERIFY(block.open(QIODevice::WriteOnly));
    }
    TListDocument doc;
    doc.New(); // modified until saved
    TRecoveryStore store(folder);
    TRecoveryKeeper keeper(doc, store);
    qint64 clock = 0;
    keeper.SetClock([&clock] { return clock; });
    int told = 0;
    QString toldName;
    TFileReason toldReason;
    keeper.SetOnFailure([&](const QString &name, const TFileReason &reason) {
        ++told;
        toldName = name;
        toldReason = reason;
    });
    {
        if (full)
            QIRA_POSIX_ONLY();
        // For the full disk no file may grow past 100 bytes, far less than a full list needs; the
        // other row sets no limit. The limit lasts until the block ends, so the checks after it
        // run without one.
        fsizetest::TFileSizeLimit limit(full ? 100 : RLIM_INFINITY);
        QVERIFY(limit.ok());
        for (int i = 0; i < 4; ++i) {
            TQIRAData list;
            fixture::FillFullList(list);
            // A new number each round makes the list differ from the one before, so a write can't
            // be skipped as unchanged. The clock moves a full gap each time for the same reason:
            // all four rounds must really try.
            list.LNumber = quint16(i);
            // Assigned into the document's own data and not adopted, because an adopted list
            // counts as unmodified and the keeper would have nothing to write.
            doc.Data().Assign(list);
            doc.NotifyChanged();
            clock += TRecoveryKeeper::MinGapMs;
            keeper.Flush();
        }
    }
    QCOMPARE(told, 1);
    QCOMPARE(toldName, store.FileName());
    QVERIFY(!toldReason.Text.isEmpty());
    // The count covers writes that succeeded, so four failed attempts leave it at zero.
    QCOMPARE(keeper.Writes(), 0);
    // The list itself is as the last change left it.
    QCOMPARE(doc.Data().LNumber, quint16(3));
    QVERIFY(doc.Modified());
    QVERIFY(!store.Exists());
}

// The event loop and child processes need a QCoreApplication, but no window system has to be
// present.
QTEST_GUILESS_MAIN(TstRecoveryFile)
#include "tst_recoveryfile.moc"
