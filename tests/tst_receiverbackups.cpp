// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver backups store (names, order, pruning, failures) and the
// comparison of a written list with the one read back.
#include "DbFixture.h"
#include "FileSizeLimit.h"
#include "PosixOnly.h"
#include "database/QIRAData.h"
#include "database/ReceiverBackups.h"
#include "support/Config.h"
#include "database/WriteCheck.h"
#include "database/formats/ImageFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <functional>

namespace {

// A file that cannot be opened reads as "<missing>", so a failed QCOMPARE shows a missing file
// apart from an empty one.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Opening with WriteOnly cuts an existing file to nothing first. The count that write() returns is
// compared with the size, so empty bytes count as success too and leave an empty file;
// damagedReceiverNote() relies on that for its "empty" row.
bool touch(const QString &name, const QByteArray &bytes = "x")
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The one moment the tests measure from: it gives the "2026-12-20_21-05-33" in the expected names,
// and other times are offsets from it. It is local time with no milliseconds, so nothing is lost
// when a time goes into a name to the second.
const QDateTime At(QDate(2026, 12, 20), QTime(21, 5, 33));

// Builds the fixture's full list afresh and writes it as an image, so callers share no state. A
// failure ends the whole run with qFatal, because QVERIFY expands to a plain return and cannot
// stand in a function that returns a value.
QByteArray fullImage()
{
    TQIRAData db;
    fixture::FillFullList(db);
    QByteArray image;
    if (ImageFormat::Write(db, image).Failed())
        qFatal("the full list does not fit an image");
    return image;
}

// The image with the first byte of `marker` inverted.
QByteArray spoilt(const QByteArray &image, const QByteArray &marker)
{
    // The parameter stays as it was; only this copy is changed, and only at the first place the
    // marker is found.
    QByteArray out = image;
    const qsizetype at = out.indexOf(marker);
    if (at < 0)
        qFatal("marker not in the image");
    // Inverting all eight bits gives a different byte whatever was there, for example 'C' 0x43
    // becomes 0xBC. Writing a fixed value could happen to match the old one and change nothing.
    out[at] = char(~quint8(out[at]));
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// only supplies the rows for the slot of the same name without the ending, which then runs once
// for each row.
class TstReceiverBackups : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so a test
    // always starts with an empty folder. Replacing the pointer destroys the previous
    // QTemporaryDir, which removes its folder with the files in it.
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
    }

    void names_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("name");
        QTest::newRow("read") << At << true << QStringLiteral("2026-12-20_21-05-33_read.Dat");
        QTest::newRow("written") << At << false << QStringLiteral("2026-12-20_21-05-33_written.Dat");
        // Each field has a fixed width: the year 987 becomes 0987 and January becomes 01. Without
        // the zeros the names would not sort by time.
        QTest::newRow("padded") << QDateTime(QDate(987, 1, 2), QTime(3, 4, 5)) << true
                                << QStringLiteral("0987-01-02_03-04-05_read.Dat");
    }
    void names()
    {
        QFETCH(QDateTime, when);
        QFETCH(bool, read);
        QFETCH(QString, name);
        const TBackupDirection direction = read ? TBackupDirection::Read : TBackupDirection::Written;
        // The name is checked twice, once from the static function alone and once as the file that
        // Store() really makes for the same time and direction.
        QCOMPARE(TReceiverBackups::FileNameFor(when, direction), name);
        TReceiverBackups store(FDir->path());
        QString error;
        QVERIFY(store.Store("image", direction, &error, when));
        QVERIFY(error.isEmpty());
        QCOMPARE(readAll(FDir->filePath(name)), QByteArray("image"));
    }

    // The same second twice: the second one gets a suffix and nothing is
    // replaced; the other direction keeps its plain name.
    void sameSecond()
    {
        // The suffix starts at 2 and is counted for each direction by itself: three reads give no
        // suffix, -2 and -3, while the written one of the same second needs none.
        TReceiverBackups store(FDir->path());
        QString error;
        QVERIFY(store.Store("first", TBackupDirection::Read, &error, At));
        QVERIFY(store.Store("second", TBackupDirection::Read, &error, At));
        QVERIFY(store.Store("third", TBackupDirection::Read, &error, At));
        QVERIFY(store.Store("sent", TBackupDirection::Written, &error, At));
        QCOMPARE(readAll(FDir->filePath(QStringLiteral("2026-12-20_21-05-33_read.Dat"))), QByteArray("first"));
        QCOMPARE(readAll(FDir->filePath(QStringLiteral("2026-12-20_21-05-33_read-2.Dat"))), QByteArray("second"));
        QCOMPARE(readAll(FDir->filePath(QStringLiteral("2026-12-20_21-05-33_read-3.Dat"))), QByteArray("third"));
        QCOMPARE(readAll(FDir->filePath(QStringLiteral("2026-12-20_21-05-33_written.Dat"))), QByteArray("sent"));
        // Names with a suffix are of the store's form too, so all four are listed.
        QCOMPARE(store.List().size(), 4);
    }

    // Two programs storing in the same second at once: each takes its own
    // name, so every backup of both is kept whole and none replaced.
    void twoProgramsSameSecond()
    {
        const QString child = QStringLiteral(QIRA_BINARY_DIR "/tests/backup_child");
        // Both programs together make 60 backups, below the 100 that pruning() finds kept by
        // default. With more than 50 each, pruning would remove some and the count below would
        // fail for a reason other than a name clash.
        constexpr int Each = 30;
        QProcess a;
        QProcess b;
        // Both are started before either is waited for, so that their stores overlap in time.
        // Waiting for the first before starting the second would leave nothing to collide.
        a.start(child, {FDir->path(), QStringLiteral("a"), QString::number(Each)});
        b.start(child, {FDir->path(), QStringLiteral("b"), QString::number(Each)});
        QVERIFY(a.waitForFinished(30000));
        QVERIFY(b.waitForFinished(30000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        // A set holds equal contents once. Finding 60 different images in exactly 60 listed files
        // therefore proves that each was kept once, with none overwritten, cut or mixed.
        QSet<QByteArray> images;
        const QList<TBackupEntry> kept = TReceiverBackups(FDir->path()).List();
        for (const TBackupEntry &e : kept)
            images.insert(readAll(e.Path));
        QCOMPARE(kept.size(), 2 * Each);
        for (int i = 0; i < Each; ++i) {
            QVERIFY2(images.contains("a-" + QByteArray::number(i)), qPrintable(QString::number(i)));
            QVERIFY2(images.contains("b-" + QByteArray::number(i)), qPrintable(QString::number(i)));
        }
    }

    // Newest first; only names of the store's form; the folder may be missing.
    void listing()
    {
        // A store may be made for a folder that does not exist: listing it is no error, just an
        // empty list and no latest read.
        TReceiverBackups missing(FDir->filePath(QStringLiteral("not-yet")));
        QVERIFY(missing.List().isEmpty());
        QVERIFY(!missing.LatestRead());

        TReceiverBackups store(FDir->path());
        QString error;
        QVERIFY(store.Store("old read", TBackupDirection::Read, &error, At.addDays(-1)));
        QVERIFY(store.Store("new read", TBackupDirection::Read, &error, At));
        QVERIFY(store.Store("newest write", TBackupDirection::Written, &error, At.addSecs(1)));
        // Each of these breaks the form in one way: another name altogether, a lower-case
        // extension, month 13, an unknown direction word, a character in front of the date, and a
        // suffix of 0. The loop creates them as real files, so only their names can keep them out.
        for (const char *foreign : {"notes.txt", "2026-12-20_21-05-34_read.dat", "2026-13-20_21-05-34_read.Dat",
                                    "2026-12-20_21-05-34_sent.Dat", "x2026-12-20_21-05-34_read.Dat",
                                    "2026-12-20_21-05-34_read-0.Dat"})
            QVERIFY(touch(FDir->filePath(QLatin1String(foreign))));
        // The name is right in every part, but it is a folder, so it must not be listed. It would
        // be the newest read if it were, and would spoil the checks on order and on LatestRead().
        QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("2026-12-20_21-05-35_read.Dat")));

        const QList<TBackupEntry> list = store.List();
        QCOMPARE(list.size(), 3);
        QCOMPARE(readAll(list[0].Path), QByteArray("newest write"));
        QCOMPARE(list[0].Direction, TBackupDirection::Written);
        QCOMPARE(list[0].When, At.addSecs(1));
        QCOMPARE(readAll(list[1].Path), QByteArray("new read"));
        QCOMPARE(list[1].Direction, TBackupDirection::Read);
        QCOMPARE(readAll(list[2].Path), QByteArray("old read"));
        // The newest backup of all is a written one, one second later. LatestRead() has to pass
        // over it and give the second entry.
        const std::optional<TBackupEntry> latest = store.LatestRead();
        QVERIFY(latest);
        QCOMPARE(latest->Path, list[1].Path);
    }

    // The newest 100 stay, whatever order they were made in; other files are
    // never removed.
    void pruning()
    {
        TReceiverBackups store(FDir->path());
        // It has the extension of a backup but not the dated name, so pruning must not count or
        // remove it.
        QVERIFY(touch(FDir->filePath(QStringLiteral("mine.Dat"))));
        // In the loop odd numbers are stored as reads and even ones as written, so the limit is
        // shown to cover both directions together and not 100 of each.
        QString error;
        // Out of order: 104 down to 0 minutes after At, then one older than all.
        for (int i = 104; i >= 0; --i)
            QVERIFY(store.Store(QByteArray::number(i), i % 2 ? TBackupDirection::Read : TBackupDirection::Written,
                                &error, At.addSecs(60 * i)));
        QVERIFY(store.Store("oldest", TBackupDirection::Read, &error, At.addDays(-1)));
        // Of the 106 stored, numbers 104 down to 5 fill the 100 places. Each of 4 down to 0 is
        // older than all of those, so it is pruned by the same Store() call that wrote it, and so
        // is "oldest". That leaves 104 first and 5 last.
        const QList<TBackupEntry> list = store.List();
        QCOMPARE(TReceiverBackups::KeptCount(), 100);
        QCOMPARE(list.size(), TReceiverBackups::KeptCount());
        QCOMPARE(readAll(list.first().Path), QByteArray("104"));
        QCOMPARE(readAll(list.last().Path), QByteArray("5"));
        // The oldest one was written and went at once.
        QVERIFY(!QFile::exists(FDir->filePath(QStringLiteral("2026-12-19_21-05-33_read.Dat"))));
        QVERIFY(QFile::exists(FDir->filePath(QStringLiteral("mine.Dat"))));
        // The one extra file is mine.Dat. Any other leftover in the folder, such as a file half
        // written, would raise this count.
        QCOMPARE(QDir(FDir->path()).entryList(QDir::Files).size(), TReceiverBackups::KeptCount() + 1);
    }

    // The count set (the preferences' one) is what the next store keeps,
    // fewer or more, bounded as the settings bound it.
    void keptCountSet_data()
    {
        QTest::addColumn<int>("count");
        // How many are listed after the 120 stores of the test, which is not always the count in
        // force: with 150 asked for there is room for all 120, and with 0 the lower bound of one
        // applies.
        QTest::addColumn<int>("kept");
        QTest::newRow("fewer") << 3 << 3;
        QTest::newRow("more than the default") << 150 << 120;
        QTest::newRow("none asked: one") << 0 << 1;
    }
    void keptCountSet()
    {
        QFETCH(int, count);
        QFETCH(int, kept);
        TReceiverBackups::SetKeptCount(count);
        // The count is static and so shared by every store in the process. The guard puts the
        // default back even when a failed check returns early; otherwise later tests would run
        // with this row's count.
        const auto back = qScopeGuard([] { TReceiverBackups::SetKeptCount(TConfig::DefaultBackupsKept); });
        TReceiverBackups store(FDir->path());
        QString error;
        // These lie 0 to 118 minutes after At, all earlier than "newest" a day later. With it
        // there are 120 backups, and it is the one that stays when only one is kept.
        for (int i = 0; i < 119; ++i)
            QVERIFY(store.Store(QByteArray::number(i), TBackupDirection::Read, &error, At.addSecs(60 * i)));
        QVERIFY(store.Store("newest", TBackupDirection::Written, &error, At.addDays(1)));
        const QList<TBackupEntry> list = store.List();
        QCOMPARE(list.size(), kept);
        QCOMPARE(readAll(list.first().Path), QByteArray("newest"));
    }
    // The settings' upper bound holds too (without storing a thousand files).
    void keptCountBounded()
    {
        const auto back = qScopeGuard([] { TReceiverBackups::SetKeptCount(TConfig::DefaultBackupsKept); });
        // The setter takes a number above the bound without failing and brings it down to the
        // bound.
        TReceiverBackups::SetKeptCount(TConfig::MaxBackupsKept + 4000);
        QCOMPARE(TReceiverBackups::KeptCount(), TConfig::MaxBackupsKept);
    }

    // A folder that cannot be made or a disk that is full: false with the
    // system's reason, no file left behind, nothing else removed.
    void failures_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("folder under a file") << false;
        QTest::newRow("disk full") << true;
    }
    void failures()
    {
        QFETCH(bool, full);
        QString folder = FDir->filePath(QStringLiteral("backups"));
        if (!full) {
            QVERIFY(touch(FDir->filePath(QStringLiteral("file"))));
            // The parent of this folder is an ordinary file, so no folder can be made there on any
            // system.
            folder = FDir->filePath(QStringLiteral("file/backups"));
        }
        TReceiverBackups store(folder);
        QString error;
        if (full) {
            // The folder "backups" does not exist yet, so this store also has to make it. The
            // backup is there to show that the failing store below removes nothing older.
            QVERIFY(store.Store("kept", TBackupDirection::Read, &error, At.addDays(-1)));
            QIRA_POSIX_ONLY();
            // The image is far larger than this limit, so writing it fails part of the way
            // through, as on a full disk, without filling one. It must come after the first store,
            // and it lives only to the end of this block.
            fsizetest::TFileSizeLimit limit(1000);
            QVERIFY(limit.ok());
            QVERIFY(!store.Store(QByteArray(TQIRAData::ImageSize, 'i'), TBackupDirection::Read, &error, At));
        } else {
            QVERIFY(!store.Store("image", TBackupDirection::Read, &error, At));
        }
        QVERIFY(!error.isEmpty());
        // Hidden files are asked for as well, so a temporary file with a leading dot would not go
        // unnoticed. For the folder under a file nothing can be listed, which gives the empty list
        // expected.
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, full ? QStringList{QStringLiteral("2026-12-19_21-05-33_read.Dat")} : QStringList());
    }

    // The receiver a backup names: written beside it, read back as it was,
    // and gone with it when the backup is pruned.
    void receiverNote()
    {
        TReceiverBackups store(FDir->path());
        // The u with two dots is there to check the encoding: the note must hold it as the two
        // UTF-8 bytes C3 BC, and reading must turn them back into one character.
        const TReceiverVersions receiver{QStringLiteral("QIRA 7000 HW 2.1"), QStringLiteral("1.23.004 b\u00fc")};
        QString error;
        QVERIFY(store.Store("image", TBackupDirection::Read, &error, At.addDays(-1), receiver));
        const QString path = FDir->filePath(QStringLiteral("2026-12-19_21-05-33_read.Dat"));
        // The note takes the backup's whole name and changes only the extension, from .Dat to
        // .Receiver. This ties the two together without any index.
        QCOMPARE(TReceiverBackups::NoteFileFor(path), FDir->filePath(QStringLiteral("2026-12-19_21-05-33_read.Receiver")));
        // The exact bytes are compared, line ends included, because a reader that accepts only
        // this form depends on them.
        QCOMPARE(readAll(TReceiverBackups::NoteFileFor(path)),
                 QByteArray("QIRA receiver\r\nHardware=QIRA 7000 HW 2.1\r\nSoftware=1.23.004 b\xc3\xbc\r\n"));
        QCOMPARE(TReceiverBackups::ReceiverOf(path), receiver);
        // An unknown receiver gets no note.
        QVERIFY(store.Store("image", TBackupDirection::Written, &error, At.addDays(-1)));
        // The read of the same second does have a note. As the direction is part of the name, that
        // note is not taken for the written backup's.
        QVERIFY(!QFile::exists(FDir->filePath(QStringLiteral("2026-12-19_21-05-33_written.Receiver"))));
        QVERIFY(!TReceiverBackups::ReceiverOf(FDir->filePath(QStringLiteral("2026-12-19_21-05-33_written.Dat"))).Known());

        // As many newer backups as are kept take all the places, so both of yesterday's must go.
        // Asking for KeptCount() keeps this true if the default changes.
        for (int i = 0; i < TReceiverBackups::KeptCount(); ++i)
            QVERIFY(store.Store("newer", TBackupDirection::Read, &error, At.addSecs(i)));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(TReceiverBackups::NoteFileFor(path)));
    }

    // A note that cannot be written fails the backup and leaves nothing: a
    // copy of no one would be taken for an earlier version's.
    void receiverNoteNotWritten()
    {
        // A folder already has the name the note needs, so a file of that name cannot be made,
        // while the backup's own name is still free.
        QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("2026-12-20_21-05-33_read.Receiver")));
        TReceiverBackups store(FDir->path());
        QString error;
        QVERIFY(!store.Store("image", TBackupDirection::Read, &error, At, {QStringLiteral("HW"), QStringLiteral("SW")}));
        QVERIFY(!error.isEmpty());
        QVERIFY(store.List().isEmpty());
        // Only files are listed, so the blocking folder does not count. An empty result means that
        // neither the image nor a temporary file was left.
        QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A note is outside input: anything but the form it is written in names
    // no receiver, and never more than its size is read.
    void damagedReceiverNote_data()
    {
        QTest::addColumn<QByteArray>("note");
        QTest::addColumn<QString>("hardware"); // both empty: unknown
        QTest::addColumn<QString>("software");
        const QByteArray good = "QIRA receiver\r\nHardware=HW 2.1\r\nSoftware=1.23\r\n";
        QTest::newRow("good") << good << QStringLiteral("HW 2.1") << QStringLiteral("1.23");
        // One version is enough to name a receiver; the empty one is read as empty and does not
        // void the note.
        QTest::newRow("only the software") << QByteArray("QIRA receiver\r\nHardware=\r\nSoftware=1.23\r\n")
                                           << QString() << QStringLiteral("1.23");
        // A null array and an empty one are different here: for null the test makes no note file
        // at all, while the next row makes one of no bytes.
        QTest::newRow("missing") << QByteArray() << QString() << QString();
        QTest::newRow("empty") << QByteArray("") << QString() << QString();
        // Only the last CR LF is gone. Both values are still complete, yet the note is refused,
        // since a missing end is the sign of a cut file.
        QTest::newRow("cut short") << good.chopped(2) << QString() << QString();
        // The first line takes 15 bytes with its CR LF and "Hardware=HW 2.1" another 15, so the
        // cut falls just after the hardware value and before its line end.
        QTest::newRow("cut in the middle") << good.left(30) << QString() << QString();
        // replace() changes the array it is called on, so the rows work on copies of the good
        // note.
        QTest::newRow("another signature") << QByteArray(good).replace("QIRA", "QIRO") << QString() << QString();
        QTest::newRow("line feeds only") << QByteArray(good).replace("\r\n", "\n") << QString() << QString();
        QTest::newRow("keys swapped") << QByteArray("QIRA receiver\r\nSoftware=1.23\r\nHardware=HW 2.1\r\n")
                                      << QString() << QString();
        QTest::newRow("a line more") << good + "Serial=1\r\n" << QString() << QString();
        QTest::newRow("a lone CR in a value") << QByteArray(good).replace("HW 2.1", "HW\r2.1") << QString() << QString();
        // The byte FF never occurs in UTF-8, so this value cannot be decoded.
        QTest::newRow("not UTF-8") << QByteArray(good).replace("HW 2.1", "HW \xff") << QString() << QString();
        QTest::newRow("no versions") << QByteArray("QIRA receiver\r\nHardware=\r\nSoftware=\r\n") << QString() << QString();
        // One character over the limit, and a single value too long makes the whole note void, not
        // just that value.
        QTest::newRow("a version too long")
            << QByteArray(good).replace("HW 2.1", QByteArray(ReceiverNote::VersionMaxChars + 1, 'h')) << QString() << QString();
        // The beginning is a good note, so this fails if a reader cuts the input at the limit and
        // accepts what came before.
        QTest::newRow("oversized") << good + QByteArray(ReceiverNote::NoteMaxBytes, ' ') << QString() << QString();
        QTest::newRow("binary") << QByteArray(64, '\0') << QString() << QString();
    }
    void damagedReceiverNote()
    {
        QFETCH(QByteArray, note);
        QFETCH(QString, hardware);
        QFETCH(QString, software);
        // The backup and its note are written by hand, not by Store(), which would never produce
        // these damaged forms.
        const QString backup = FDir->filePath(QStringLiteral("2026-12-20_21-05-33_read.Dat"));
        QVERIFY(touch(backup, "image"));
        if (!note.isNull())
            QVERIFY(touch(TReceiverBackups::NoteFileFor(backup), note));
        const TReceiverVersions receiver = TReceiverBackups::ReceiverOf(backup);
        // QString compares a null string equal to an empty one, so it does not matter which of
        // them stands for an unknown version.
        QCOMPARE(receiver.Hardware, hardware);
        QCOMPARE(receiver.Software, software);
        // A damaged note's backup is no receiver's newest copy.
        const TReceiverVersions named{QStringLiteral("HW 2.1"), QStringLiteral("1.23")};
        // Both versions have to match: only the "good" row finds its backup, and "only the
        // software" does not, though its software is the same.
        QCOMPARE(bool(TReceiverBackups(FDir->path()).LatestOf(named)), receiver == named);
    }

    // A note where a file should be is no note.
    void receiverNoteFolder()
    {
        const QString backup = FDir->filePath(QStringLiteral("2026-12-20_21-05-33_read.Dat"));
        QVERIFY(touch(backup, "image"));
        // The folder has exactly the name the note would have, so a check on mere existence would
        // be misled.
        QVERIFY(QDir().mkdir(TReceiverBackups::NoteFileFor(backup)));
        QVERIFY(!TReceiverBackups::ReceiverOf(backup).Known());
    }

    // A summary is made from a file's path alone and need not succeed: content that is no image
    // and a file that is not there both come back as not loaded.
    void summary()
    {
        TQIRAData db;
        fixture::FillFullList(db);
        const QString good = FDir->filePath(QStringLiteral("good.Dat"));
        QVERIFY(touch(good, fullImage()));
        const TBackupSummary s = TReceiverBackups::Summary(good);
        QVERIFY(s.Loaded);
        // These are the sizes of the fixture's full list, so they show that every table and the
        // list number came through the image whole.
        QCOMPARE(s.Channels, 2500);
        QCOMPARE(s.Satelites, 127);
        QCOMPARE(s.Antenas, 127);
        QCOMPARE(s.Transponders, 2048);
        QCOMPARE(s.LNumber, quint16(4711));
        const QString bad = FDir->filePath(QStringLiteral("bad.Dat"));
        QVERIFY(touch(bad, "not an image"));
        QVERIFY(!TReceiverBackups::Summary(bad).Loaded);
        QVERIFY(!TReceiverBackups::Summary(FDir->filePath(QStringLiteral("missing.Dat"))).Loaded);
    }

    // Where two lists part, in the order of the image; a missing record
    // counts at its place.
    void firstDifference_data()
    {
        // Each row carries a function that is applied to the copy of the list, followed by the
        // place where the difference is expected.
        QTest::addColumn<std::function<void(TQIRAData &)>>("change");
        QTest::addColumn<int>("what");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("index");
        using F = std::function<void(TQIRAData &)>;
        const int rec = TListDifference::Record;
        // Table and index have a meaning only for a record; in the rows without one the zeros are
        // not compared with the expected table.
        QTest::newRow("equal") << F([](TQIRAData &) {}) << int(TListDifference::None) << 0 << 0;
        // A channel is changed as well, to show that the list number is compared before any
        // record.
        QTest::newRow("list number") << F([](TQIRAData &d) { d.LNumber = 1; d.Channels.Get(3)->Lock ^= true; })
                                     << int(TListDifference::LNumber) << 0 << 0;
        // Indexes count from 0, so the channel a user sees as 17 is index 16.
        QTest::newRow("channel 17") << F([](TQIRAData &d) { d.Channels.Get(16)->Name = "Other"; }) << rec
                                    << int(TTableKind::Channels) << 16;
        QTest::newRow("channel favourites") << F([](TQIRAData &d) { d.Channels.Get(40)->Favorites.SetBits(0); })
                                            << rec << int(TTableKind::Channels) << 40;
        // Channel 0 and satellite 4 both differ. The satellite is reported, although its index is
        // higher, because its table comes first.
        QTest::newRow("satellite before channel")
            << F([](TQIRAData &d) {
                   d.Channels.Get(0)->Name = "Other";
                   d.Satelites.Get(4)->Angle = 1800;
               })
            << rec << int(TTableKind::Satelites) << 4;
        QTest::newRow("transponder") << F([](TQIRAData &d) { d.Transponders.Get(99)->Symbol = 1; }) << rec
                                     << int(TTableKind::Transponders) << 99;
        QTest::newRow("antenna") << F([](TQIRAData &d) { d.Antenas.Get(126)->Diseqc = 'z'; }) << rec
                                 << int(TTableKind::Antenas) << 126;
        // One list has 2500 channels and the other 2499, so index 2499 is the first place that
        // only one of them fills.
        QTest::newRow("last channel missing") << F([](TQIRAData &d) { d.BorraCanal(2499); }) << rec
                                              << int(TTableKind::Channels) << 2499;
        // The result must be the place of the gap, 1000, and not the end of the shorter list.
        QTest::newRow("channel missing in the middle") << F([](TQIRAData &d) { d.BorraCanal(1000); }) << rec
                                                       << int(TTableKind::Channels) << 1000;
        // The transponder is taken from the changed list itself, so the link stays within that
        // list. The channel's own fields are untouched, so only a comparison that follows the link
        // finds this.
        QTest::newRow("channel on another transponder")
            << F([](TQIRAData &d) { d.Channels.Get(7)->Transponder = d.Transponders.Get(8); }) << rec
            << int(TTableKind::Channels) << 7;
    }
    void firstDifference()
    {
        QFETCH(std::function<void(TQIRAData &)>, change);
        QFETCH(int, what);
        QFETCH(int, table);
        QFETCH(int, index);
        TQIRAData sent;
        fixture::FillFullList(sent);
        // The copy must have records of its own, or a change to it would also change the list it
        // is compared with.
        TQIRAData back;
        back.Assign(sent);
        change(back);
        const TListDifference d = FirstDifference(sent, back);
        QCOMPARE(int(d.What), what);
        if (what == TListDifference::Record) {
            QCOMPARE(int(d.Table), table);
            QCOMPARE(d.Index, index);
        }
        // Either way round.
        const TListDifference r = FirstDifference(back, sent);
        QCOMPARE(int(r.What), what);
        QCOMPARE(r.Index, d.Index);
    }

    // The records decide; bytes that came back other than sent outside them
    // (the gaps between the regions, the image's tail) are listed apart, and
    // a spoilt record is not listed there.
    void rawDifferences_data()
    {
        QTest::addColumn<QList<int>>("spoilt"); // offsets inverted in the read-back
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("listed");
        QTest::newRow("none") << QList<int>{} << int(TWriteCheck::Same) << 0 << QString();
        // Offsets next to each other are joined into a range, 28668 and 28669 as 0x6FFC-0x6FFD,
        // while 131050 stands alone as 0x1FFEA. The count is still of bytes, so 3 and not 2.
        QTest::newRow("gap and tail") << QList<int>{28668, 28669, 131050} << int(TWriteCheck::Same) << 3
                                      << QStringLiteral("0x6FFC-0x6FFD, 0x1FFEA");
        // The first offset lies in a channel's name and decides the result; the second, 30462 or
        // 0x76FE, lies outside the records. Only the second is counted and listed.
        QTest::newRow("record spoilt too") << QList<int>{int(fullImage().indexOf("Channel 16 TV")), 30462}
                                           << int(TWriteCheck::Differs) << 1 << QStringLiteral("0x76FE");
        // Ten offsets two apart, 131050 to 131068, so none join into a range. All ten are counted,
        // but the text stops after eight entries and ends with an ellipsis.
        QList<int> many;
        for (int i = 0; i < 10; ++i)
            many << 131050 + 2 * i;
        QTest::newRow("more than shown") << many << int(TWriteCheck::Same) << 10
                                         << QStringLiteral("0x1FFEA, 0x1FFEC, 0x1FFEE, 0x1FFF0, 0x1FFF2, 0x1FFF4, "
                                                           "0x1FFF6, 0x1FFF8, …");
    }
    void rawDifferences()
    {
        QFETCH(QList<int>, spoilt);
        QFETCH(int, result);
        QFETCH(int, bytes);
        QFETCH(QString, listed);
        const QByteArray sent = fullImage();
        // The two share their data until the first write through back[at], which gives this one
        // its own copy and leaves the sent image as it was.
        QByteArray back = sent;
        for (int at : spoilt)
            back[at] = char(~quint8(back[at]));
        const TWriteCheck check = CheckWrittenImage(sent, back);
        QCOMPARE(int(check.Result), result);
        QCOMPARE(check.RawDifferentBytes(), bytes);
        QCOMPARE(RawDifferenceList(check), listed);
    }

    void writeCheck_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("index");
        const QByteArray image = fullImage();
        QTest::newRow("same") << image << image << int(TWriteCheck::Same) << 0 << 0;
        QTest::newRow("channel 17 name") << image << spoilt(image, "Channel 16 TV") << int(TWriteCheck::Differs)
                                         << int(TTableKind::Channels) << 16;
        // The literal is in two pieces because a hex escape takes in every hex digit that follows:
        // unsplit, the 4 would become part of \xe9. The dash ends the number, so a 4 followed by
        // another digit does not match.
        QTest::newRow("satellite 5 name") << image << spoilt(image, "Sat \xe9" "4-") << int(TWriteCheck::Differs)
                                          << int(TTableKind::Satelites) << 4;
        // The size is right but the content is no image. This must be told apart from Differs, as
        // there is no record to point at.
        QTest::newRow("nothing came back") << image << QByteArray(TQIRAData::ImageSize, '\0')
                                           << int(TWriteCheck::ReceivedUnreadable) << 0 << 0;
        QTest::newRow("cut short") << image << image.left(1000) << int(TWriteCheck::ReceivedUnreadable) << 0 << 0;
        // What was sent is examined too: a good image coming back does not help when there is
        // nothing valid to compare it with.
        QTest::newRow("sent garbage") << QByteArray("garbage") << image << int(TWriteCheck::SentUnreadable) << 0 << 0;
        // What lies past the tables is no part of the list.
        QByteArray tail = image;
        tail[TQIRAData::ImageSize - 1] = char(0x5A);
        QTest::newRow("bytes past the list") << image << tail << int(TWriteCheck::Same) << 0 << 0;
    }
    void writeCheck()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, received);
        QFETCH(int, result);
        QFETCH(int, table);
        QFETCH(int, index);
        const TWriteCheck check = CheckWrittenImage(sent, received);
        QCOMPARE(int(check.Result), result);
        // Only a difference has a place, so the zeros in the other rows are not checked.
        if (result == TWriteCheck::Differs) {
            QCOMPARE(int(check.Difference.What), int(TListDifference::Record));
            QCOMPARE(int(check.Difference.Table), table);
            QCOMPARE(check.Difference.Index, index);
        }
    }

private:
    // Made anew by init() for each test; the last folder is removed when this object is destroyed.
    std::unique_ptr<QTemporaryDir> FDir;
};

// The main made here uses QCoreApplication, so the tests run without a display. The .moc file is
// included below because a class with Q_OBJECT that is defined in a .cpp file needs its generated
// code in the same unit.
QTEST_GUILESS_MAIN(TstReceiverBackups)
#include "tst_receiverbackups.moc"
