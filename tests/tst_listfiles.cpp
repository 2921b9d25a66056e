// SPDX-License-Identifier: GPL-3.0-or-later
// The list-file kinds, the bounded reader and the writer, the list document,
// and one table of bad files through both the main window and qira-cli: the
// same error and detail for the same file.

#include "CliRunner.h"
#include "MainTestKit.h"
#include "TextFixture.h"
#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/formats/ImageFormat.h"
#include "database/formats/TextFormat.h"
#include "link/CommUnit.h"
#include "support/Config.h"
#include "support/FileIO.h"
#include "support/Lang.h"
#include "support/Utils.h"
#include "windows/common/Dialogs.h"
#include "windows/common/FileErrors.h"
#include "windows/common/Wait.h"
#include "windows/main/Main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using clitest::readFile;
using clitest::writeFile;

namespace {

// What a bad-file row puts at its path.
enum class Make { Nothing, Bytes, Folder, Fifo, Sparse };

// Built from the same constants as the limits themselves, so the expected detail follows when a
// limit changes. It serves both the direct load in oversizeNeverRead and the "too large" row.
QString listLimits()
{
    return QStringLiteral("larger than a channel list may be (%1 bytes, %2 lines)")
        .arg(MaxListFileSize)
        .arg(MaxListFileLines);
}

// A text list with one satellite more than the image holds.
QByteArray tooManySatellites()
{
    // The signature line comes first, since a text without it is refused as no list at all. The
    // loop bound is inclusive: with MaxSatelites at 127 it writes S0 to S127, the 128 satellites
    // that the "over the receiver's limits" row quotes.
    QList<QByteArray> lines{"REZA5000"};
    for (int i = 0; i <= TQIRAData::MaxSatelites; ++i)
        lines << "s \"S" + QByteArray::number(i) + "\" 9750 10600 u 19.2 e n 0";
    return JoinLines(lines);
}

// Asks by stat and never opens the name, because opening a FIFO with nobody at its other end would
// block. A name that does not exist gives false.
bool isFifo(const QString &name)
{
    struct stat st {};
    return ::stat(QFile::encodeName(name).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// The system's reason for a read or write of `name`, in the language Qt's
// texts are in right now (the main window's Spanish, qira-cli's English).
QString systemReason(const QString &name, bool write)
{
    // Gets the text by provoking the same failure through the same functions, so no system message
    // is spelled out in the tests. Call it only for a name that is expected to fail: a writable
    // one would be left holding "x", and the reason would say nothing useful.
    TFileReason reason;
    if (write) {
        WriteRegularFile(name, "x", &reason);
    } else {
        // With Head a longer file is cut, not refused, so the limit of one byte cannot itself
        // become the reason.
        QByteArray out;
        ReadRegularFile(name, 1, TFileLimit::Head, out, &reason);
    }
    return reason.Text;
}

} // namespace

// Qt Test calls init and cleanup around each test and around each row of a data table, so every
// row starts with an empty folder of its own and may reuse names such as pipe.Txt.
class TstListFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // A slot ending in _data is not a test: it fills the rows for the slot of the same name
    // without the ending.
    void kindTable_data();
    void kindTable();
    void boundedReader();
    void writer();
    void writableBeforehand();
    void imageReadsOnlyTheImage();
    void oversizeNeverRead();
    void saveAndLoadBack_data();
    void saveAndLoadBack();
    void cancelled_data();
    void cancelled();

    void badFiles_data();
    void badFiles();
    void textNeverPastTheReadersLimits();
    void cancelInTheWindow();

    void document();
    void documentFailuresChangeNothing();
    void documentNewAdoptAndSend();

private:
    // Only puts the name together and creates nothing, so "nowhere/out.Dat" stays a path into a
    // missing folder.
    QString path(const QString &name) const { return FDir->filePath(name); }
    void make(const QString &name, Make what, const QByteArray &bytes);
    std::unique_ptr<TFMain> makeMain();

    // Owns the test's folder. Resetting it deletes the folder with everything in it; it is null
    // outside a test.
    std::unique_ptr<QTemporaryDir> FDir;
};

void TstListFiles::init()
{
    // A failed check in init keeps the test itself from running, so the tests can use path()
    // without checking the folder again.
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    QDir().mkpath(path(QStringLiteral("lang")));
    QDir().mkpath(path(QStringLiteral("user")));
    // The port setting and the dialog hook are not held by this object and outlive a test, so
    // whatever is set here must be undone in cleanup.
    mainfixture::noPorts();
    TDialogHook::clear();
    TDialogHook::setSilent(true);
}

void TstListFiles::cleanup()
{
    // Runs after a failed test too, so one failure does not leak the silent dialogs into the next
    // test. The folder goes last; windows made by a test are its local variables and are gone by
    // now.
    TDialogHook::setSilent(false);
    TDialogHook::clear();
    mainfixture::noPorts(false);
    FDir.reset();
}

// Puts the wanted kind of thing at path(name). The checks in here return from this method only:
// after a failure the test counts as failed, but its next lines still run.
void TstListFiles::make(const QString &name, Make what, const QByteArray &bytes)
{
    const QString file = path(name);
    switch (what) {
    case Make::Nothing:
        // The path stays free, either as a missing file to read or as a target that must not
        // appear.
        break;
    case Make::Bytes:
        QVERIFY(writeFile(file, bytes));
        break;
    case Make::Folder:
        QVERIFY(QDir().mkpath(file));
        break;
    case Make::Fifo:
        // mkfifo takes the bytes of the name, so it needs the same encoding that Qt uses for its
        // own file calls, or the two would mean different files.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        break;
    case Make::Sparse: // costs no disk
        // The empty file must exist before it can be resized. One byte over the limit is the
        // smallest size that has to be refused, so a comparison that is off by one shows up here.
        QVERIFY(writeFile(file, QByteArray()) && QFile::resize(file, MaxListFileSize + 1));
        break;
    }
}

// The window gets folders inside FDir, so it must not outlive the test; the caller owns it and
// drops it before cleanup runs. FormActivate is called directly after show, with no pass through
// the event loop in between.
std::unique_ptr<TFMain> TstListFiles::makeMain()
{
    auto w = mainfixture::newMain(FDir->path(), path(QStringLiteral("user")), path(QStringLiteral("lang")));
    w->show();
    w->FormActivate();
    return w;
}

void TstListFiles::kindTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind"); // -1: no list file
    QTest::addColumn<bool>("canWrite");
    QTest::addColumn<bool>("extended");
    // The kinds travel through the table as int, which spares declaring a meta type for the enum
    // and leaves -1 free for "none".
    const int image = int(TListFileKind::Image), text = int(TListFileKind::Text);
    QTest::newRow(".Dat") << "list.Dat" << image << true << false;
    QTest::newRow(".dat") << "list.dat" << image << true << false;
    // Only the end of the whole name counts: the folder called y.Txt must not turn this image into
    // a text.
    QTest::newRow(".DAT in a path") << "/x/y.Txt/LIST.DAT" << image << true << false;
    QTest::newRow(".Txt") << "list.Txt" << text << true << true;
    QTest::newRow(".tXT") << "list.tXT" << text << true << true;
    QTest::newRow(".Max") << "list.Max" << int(TListFileKind::Max) << false << false;
    QTest::newRow(".MAX") << "list.MAX" << int(TListFileKind::Max) << false << false;
    QTest::newRow(".sdx") << "list.sdx" << int(TListFileKind::Sdx) << false << false;
    QTest::newRow(".Bin is no kind of its own") << "list.Bin" << -1 << false << false;
    QTest::newRow("no extension") << "list" << -1 << false << false;
    QTest::newRow("Dat without its dot") << "listDat" << -1 << false << false;
    QTest::newRow("an extension after it") << "list.Dat.bak" << -1 << false << false;
}

// Looks each name up and compares the entry found with the row. Reading is expected of every kind,
// writing and the extended form only where the row says so.
void TstListFiles::kindTable()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(bool, canWrite);
    QFETCH(bool, extended);
    const TListFileType *type = ListFileTypeOf(name);
    if (kind < 0) {
        // An unknown name gives a null pointer, so the row must end here, before type is used.
        QVERIFY(!type);
        return;
    }
    QVERIFY(type);
    QCOMPARE(int(type->Kind), kind);
    QVERIFY(type->CanRead());
    QCOMPARE(type->CanWrite(), canWrite);
    QCOMPARE(type->HasExtended, extended);
    // New files are named with the table's spelling, which finds itself again.
    QCOMPARE(ListFileTypeOf(ChangeFileExt(name, QLatin1String(type->Extension))), type);
}

// Checks both limit modes on a small file, then the things that are no regular file, then a file
// whose size is not known beforehand. The buffer is preset to "kept" to show that a failed read
// leaves it alone.
void TstListFiles::boundedReader()
{
    QVERIFY(writeFile(path(QStringLiteral("ten")), "0123456789"));
    QByteArray out = "kept";
    TFileReason reason;
    // Head takes the first four of the ten bytes and calls that a success.
    QCOMPARE(ReadRegularFile(path(QStringLiteral("ten")), 4, TFileLimit::Head, out), TFileError::None);
    QCOMPARE(out, QByteArray("0123"));
    // The limit is inclusive: ten bytes under a limit of ten are still the whole file, while the
    // limit of nine below refuses them.
    QCOMPARE(ReadRegularFile(path(QStringLiteral("ten")), 10, TFileLimit::Whole, out), TFileError::None);
    QCOMPARE(out, QByteArray("0123456789"));
    out = "kept";
    QCOMPARE(ReadRegularFile(path(QStringLiteral("ten")), 9, TFileLimit::Whole, out, &reason), TFileError::TooLarge);
    QCOMPARE(reason.Cause, TFileCause::TooLarge);
    QCOMPARE(reason.Text, QStringLiteral("larger than 9 bytes"));
    QCOMPARE(out, QByteArray("kept"));

    // The system words this reason, so only its presence is checked, not its text.
    QCOMPARE(ReadRegularFile(path(QStringLiteral("missing")), 9, TFileLimit::Head, out, &reason),
             TFileError::CannotOpen);
    QCOMPARE(reason.Cause, TFileCause::System);
    QVERIFY(!reason.Text.isEmpty());
    QCOMPARE(ReadRegularFile(FDir->path(), 9, TFileLimit::Head, out, &reason), TFileError::NotRegular);
    QCOMPARE(reason.Cause, TFileCause::Folder);
    QCOMPARE(reason.Text, QStringLiteral("a folder, not a regular file"));
    // At once, without waiting for a writer.
    make(QStringLiteral("pipe"), Make::Fifo, {});
    // A plain open for reading would wait here until something opened the pipe for writing, and
    // the test would hang instead of failing.
    QCOMPARE(ReadRegularFile(path(QStringLiteral("pipe")), 9, TFileLimit::Whole, out, &reason),
             TFileError::NotRegular);
    QCOMPARE(reason.Cause, TFileCause::Special);
    QCOMPARE(reason.Text, QStringLiteral("a FIFO, device or socket, not a regular file"));
    // The link is followed and its target judged, so a link to a device is refused like the
    // device. That holds for Head too, although nine bytes could be had from it.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero"))));
    QCOMPARE(ReadRegularFile(path(QStringLiteral("zero")), 9, TFileLimit::Head, out), TFileError::NotRegular);
    // The buffer was last set before the read with a limit of nine, so this covers all the failed
    // reads since then.
    QCOMPARE(out, QByteArray("kept"));
#ifdef Q_OS_LINUX
    // A file whose size says 0 (as /proc's do) is still read to its end, and
    // the limits hold past the size it reports.
    const QString maps = QStringLiteral("/proc/self/maps");
    QCOMPARE(QFileInfo(maps).size(), 0);
    QCOMPARE(ReadRegularFile(maps, 1 << 20, TFileLimit::Whole, out), TFileError::None);
    // The text of maps ends with a line end, so finding one last shows that the reader went on to
    // the real end and did not stop at the reported size of 0. On failure the last 80 bytes are
    // printed.
    QVERIFY2(out.size() > 4096 && out.endsWith('\n'), out.right(80).constData());
    // Counts on the process having more than 5000 bytes of mappings, which a program with Qt's
    // libraries loaded reaches easily. As the reported size is 0, Whole can only find the excess
    // while it reads.
    QCOMPARE(ReadRegularFile(maps, 5000, TFileLimit::Head, out), TFileError::None);
    QCOMPARE(out.size(), 5000);
    QCOMPARE(ReadRegularFile(maps, 5000, TFileLimit::Whole, out), TFileError::TooLarge);
#endif
}

// The bytes must arrive exactly as given, line ends included, and a refused target must stay what
// it was.
void TstListFiles::writer()
{
    const QString name = path(QStringLiteral("out.Txt"));
    QCOMPARE(WriteRegularFile(name, "x\r\ny\r\n"), TFileError::None);
    QCOMPARE(readFile(name), QByteArray("x\r\ny\r\n"));
    TFileReason reason;
    // The writer does not create missing folders; the failure comes with the system's own reason.
    QCOMPARE(WriteRegularFile(path(QStringLiteral("no/such/dir.Txt")), "x", &reason), TFileError::WriteFailed);
    QCOMPARE(reason.Cause, TFileCause::System);
    QVERIFY(!reason.Text.isEmpty());
    // Special targets are refused, not replaced by a file.
    make(QStringLiteral("pipe.Txt"), Make::Fifo, {});
    QCOMPARE(WriteRegularFile(path(QStringLiteral("pipe.Txt")), "x", &reason), TFileError::NotRegular);
    QCOMPARE(reason.Cause, TFileCause::Special);
    // Checked on the path itself, since a regular file put in the pipe's place would also look
    // like a finished write.
    QVERIFY(isFifo(path(QStringLiteral("pipe.Txt"))));
    QCOMPARE(WriteRegularFile(FDir->path(), "x", &reason), TFileError::NotRegular);
    QCOMPARE(reason.Text, QStringLiteral("a folder, not a regular file"));
    // Nothing left beside the targets.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("out.Txt"), QStringLiteral("pipe.Txt")}));
}

void TstListFiles::writableBeforehand()
{
    // What the writer would say, told before anything is written, and
    // nothing left behind: neither a file nor the one beside it.
    const QString old = path(QStringLiteral("old.Txt"));
    QVERIFY(writeFile(old, "keep"));
    TFileReason reason;
    QCOMPARE(CheckWritable(old, &reason), TFileError::None);
    // A name that is still free passes, and the listing at the end shows that the check did not
    // create it.
    QCOMPARE(CheckWritable(path(QStringLiteral("new.Txt")), &reason), TFileError::None);
    QCOMPARE(CheckWritable(path(QStringLiteral("no/such/dir.Txt")), &reason), TFileError::WriteFailed);
    QCOMPARE(reason.Cause, TFileCause::System);
    // The real writer is made to fail on the same path, and its reason must be word for word the
    // one the check gave.
    QCOMPARE(reason.Text, systemReason(path(QStringLiteral("no/such/dir.Txt")), true));
    QCOMPARE(CheckWritable(FDir->path(), &reason), TFileError::NotRegular);
    QCOMPARE(reason.Cause, TFileCause::Folder);
    // /proc takes no new files, whatever rights the test runs with, so this folder exists but
    // cannot be written to.
    QCOMPARE(CheckWritable(QStringLiteral("/proc/out.Dat"), &reason), TFileError::WriteFailed);
    // U+FFFD is what Qt puts in place of bytes it could not decode. The original bytes cannot be
    // recovered from it, so such a name is refused with a cause of its own rather than written
    // under another name.
    QCOMPARE(CheckWritable(QStringLiteral("out-\uFFFD.Txt"), &reason), TFileError::WriteFailed);
    QCOMPARE(reason.Cause, TFileCause::BadName);
    QCOMPARE(readFile(old), QByteArray("keep"));
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("old.Txt")});
}

void TstListFiles::imageReadsOnlyTheImage()
{
    // A file with more than an image (a receiver dump with a trailer) loads.
    QVERIFY(writeFile(path(QStringLiteral("long.Dat")), fixture::FullImage() + QByteArray(5000, 'x')));
    TQIRAData db;
    TListFileError error;
    QVERIFY(LoadListFile(path(QStringLiteral("long.Dat")), TListFileKind::Image, db, error));
    QVERIFY(!error.Failed());
    TQIRAData expected;
    fixture::FillFullList(expected);
    QVERIFY(db.IsEqual(expected));
}

// Both limits, bytes and lines, must refuse the file before the target list is touched. The target
// starts out filled, so that a list cleared too early would be noticed.
void TstListFiles::oversizeNeverRead()
{
    TQIRAData target;
    fixture::FillFullList(target);
    TQIRAData before;
    before.Assign(target);
    TListFileError error;
    make(QStringLiteral("big.Sdx"), Make::Sparse, {});
    QVERIFY(!LoadListFile(path(QStringLiteral("big.Sdx")), TListFileKind::Sdx, target, error));
    QCOMPARE(error.Kind, TFileError::TooLarge);
    QCOMPARE(error.Detail, listLimits());
    QVERIFY(target.IsEqual(before));

    // Right at the cap but nothing but line ends: too many lines.
    QVERIFY(writeFile(path(QStringLiteral("ends.Txt")), QByteArray(MaxListFileLines + 1, '\n')));
    QVERIFY(!LoadListFile(path(QStringLiteral("ends.Txt")), TListFileKind::Text, target, error));
    QCOMPARE(error.Kind, TFileError::TooLarge);
    QVERIFY(target.IsEqual(before));
}

void TstListFiles::saveAndLoadBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("extended");
    // Only the text kind has an extended form, so the image needs a single row.
    QTest::newRow("image") << int(TListFileKind::Image) << false;
    QTest::newRow("text plain") << int(TListFileKind::Text) << false;
    QTest::newRow("text extended") << int(TListFileKind::Text) << true;
}

// Saves over an existing file, compares the bytes with what the format writers give directly, then
// loads them back and compares the lists.
void TstListFiles::saveAndLoadBack()
{
    QFETCH(int, kind);
    QFETCH(bool, extended);
    const auto k = TListFileKind(kind);
    TQIRAData db;
    // The fixture is told which form will be written, because the plain text has to bring back a
    // list equal to db.
    fixture::FillTextList(db, extended);
    QByteArray expected;
    if (k == TListFileKind::Image) {
        // The expected image is made from a copy, so SaveListFile gets db just as the fixture
        // filled it.
        TQIRAData copy;
        copy.Assign(db);
        QVERIFY(!ImageFormat::Write(copy, expected).Failed());
    } else {
        QList<QByteArray> lines;
        TextFormat::Write(db, extended, lines);
        expected = JoinLines(lines);
    }
    // The name has no extension on purpose of the call: the kind passed in decides the format, not
    // the name.
    const QString name = path(QStringLiteral("list"));
    QVERIFY(writeFile(name, "old"));
    TListFileError error;
    QVERIFY(SaveListFile(name, k, db, extended, error));
    QVERIFY(!error.Failed());
    QCOMPARE(readFile(name), expected);

    TQIRAData back;
    QVERIFY(LoadListFile(name, k, back, error));
    QVERIFY(back.IsEqual(db));

    // The kinds only read are never written.
    QVERIFY(!SaveListFile(name, TListFileKind::Sdx, db, false, error));
    QCOMPARE(error.Kind, TFileError::WriteFailed);
    QCOMPARE(readFile(name), expected);
}

void TstListFiles::cancelled_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    // Each row must be a file that loads when nobody cancels, since the second half of the test
    // loads it again. The image kind has no row.
    QTest::newRow("text") << int(TListFileKind::Text) << QByteArray("REZA5000\r\nL 3\r\n");
    QTest::newRow("max") << int(TListFileKind::Max)
                         << QByteArray("{ {1,,,,,,,xx12663xx,xx22000x,,0x200} }\r\n{ {1,0,\"Eins\",0,0x10,0,0} }\r\n");
    QByteArray sdx(128, ' ');
    // Replaces seven blanks by seven letters, so the line keeps its length of 128 characters.
    sdx.replace(0, 7, "SATCODX");
    QTest::newRow("sdx") << int(TListFileKind::Sdx) << sdx;
}

void TstListFiles::cancelled()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    const QString name = path(QStringLiteral("list"));
    QVERIFY(writeFile(name, bytes));
    TQIRAData target;
    fixture::FillFullList(target);
    TQIRAData before;
    before.Assign(target);
    TListFileError error;
    // Given 0 the test progress asks for the cancel; the one made without an argument further down
    // lets the load finish.
    fixture::TTestProgress stop(0);
    QVERIFY(!LoadListFile(name, TListFileKind(kind), target, error, &stop));
    QCOMPARE(error.Kind, TFileError::Cancelled);
    // A cancel has no cause to explain, so Detail stays empty.
    QVERIFY(error.Detail.isEmpty());
    QVERIFY(target.IsEqual(before));
    // The same file without a cancel loads.
    fixture::TTestProgress go;
    QVERIFY(LoadListFile(name, TListFileKind(kind), target, error, &go));
    // Shows that the file really holds another list, so the comparison after the cancel could have
    // failed.
    QVERIFY(!target.IsEqual(before));
}

// Each row gives one file and what must be said about it: the detail in qira-cli's English and the
// cause in the window's Spanish. Names repeat between rows, which works because every row has its
// own folder.
void TstListFiles::badFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("make");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("source"); // a good list saved to the row's file; empty: the file is read
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("message");   // the box's first line
    QTest::addColumn<QString>("detail"); // qira-cli's cause; empty: the system's reason
    QTest::addColumn<QString>("cause");  // the box's cause, in the catalogue's words; empty: the system's

    const int bytes = int(Make::Bytes), nothing = int(Make::Nothing);
    const QString read;
    const QString goodImage = QStringLiteral("good.Dat");
    const QString bigText = QStringLiteral("big.Txt");
    const QString system;
    QByteArray noSignature = fixture::FullImage();
    // Changing the case of one letter is enough: the signature must match exactly.
    noSignature[0] = 'D';
    const QByteArray cut = fixture::FullImage().left(40000);
    QByteArray counts = fixture::FullImage();
    // Raises only the satellite count. The row's detail therefore shows 200 satellites beside the
    // full counts of the other tables, and 200 is over the 127 that fit.
    counts[12] = char(200);
    const QByteArray badLine = JoinLines({"REZA5000", "s \"S\" 9750 10600 u 19.2 e n 0", "t 12663 22000 x 0 14 0 3/4"});
    const QString folder = QStringLiteral("Es una carpeta, no un fichero");
    const QString fifo = QStringLiteral("Es un FIFO, un dispositivo o un socket, no un fichero");

    QTest::newRow("missing") << "gone.Dat" << nothing << QByteArray() << read << int(TFileError::CannotOpen) << 130
                             << system << system;
    QTest::newRow("folder") << "folder.Dat" << int(Make::Folder) << QByteArray() << read
                            << int(TFileError::NotRegular) << 130 << QStringLiteral("a folder, not a regular file")
                            << folder;
    QTest::newRow("FIFO") << "pipe.Txt" << int(Make::Fifo) << QByteArray() << read << int(TFileError::NotRegular)
                          << 130 << QStringLiteral("a FIFO, device or socket, not a regular file") << fifo;
    QTest::newRow("too large") << "huge.Txt" << int(Make::Sparse) << QByteArray() << read
                               << int(TFileError::TooLarge) << 133 << listLimits()
                               << QStringLiteral("Es mayor de lo que puede ser una lista de canales (%1 bytes, %2 "
                                                 "líneas)")
                                      .arg(MaxListFileSize)
                                      .arg(MaxListFileLines);
    QTest::newRow("truncated image") << "cut.Dat" << bytes << cut << read << int(TFileError::Malformed) << 131
                                     << QStringLiteral("the image ends inside the channel records")
                                     << QStringLiteral("La imagen termina dentro de la tabla de Canales");
    QTest::newRow("image header cut") << "head.Dat" << bytes << fixture::FullImage().left(20) << read
                                      << int(TFileError::Malformed) << 131
                                      << QStringLiteral("the image ends inside its header")
                                      << QStringLiteral("La imagen termina dentro de su cabecera");
    QTest::newRow("image counts beyond the image")
        << "counts.Dat" << bytes << counts << read << int(TFileError::Malformed) << 131
        << QStringLiteral("record counts out of range (200 satellites, 2048 transponders, 127 antennas, 2500 "
                          "channels)")
        << QStringLiteral("La cabecera indica más registros de los que caben en la imagen: 200 satélites, 2048 "
                          "transponders, 127 antenas, 2500 canales");
    QTest::newRow("image without signature")
        << "nosig.Dat" << bytes << noSignature << read << int(TFileError::Malformed) << 131
        << QStringLiteral("not a receiver image (no \"dudazave\" signature)")
        << QStringLiteral("No es una imagen del QIRA 7000 (falta la firma \"dudazave\")");
    QTest::newRow("text with a bad line")
        << "badline.Txt" << bytes << badLine << read << int(TFileError::Malformed) << 133
        << QStringLiteral("malformed record at line 3 (the polarity is neither v nor h): t 12663 22000 x 0 14 0 3/4")
        << QStringLiteral("Línea 3 mal formada (la polaridad no es v ni h): t 12663 22000 x 0 14 0 3/4");
    // The leading v counts as a field: v, the name and ten numbers make 12, one short of the
    // smaller allowed form.
    QTest::newRow("text line short of fields")
        << "short.Txt" << bytes << JoinLines({"REZA5000", "L 3", "v \"C\" 1 1 1 0 0 0 0 0 0 0"}) << read
        << int(TFileError::Malformed) << 133
        << QStringLiteral("malformed record at line 3 (a 'v' line has 13 or 14 fields, this one 12): v \"C\" 1 1 1 0 0 0 0 0 "
                          "0 0")
        << QStringLiteral("Línea 3 mal formada (una línea 'v' lleva 13 o 14 campos y esta tiene 12): v \"C\" 1 1 1 0 0 0 0 "
                          "0 0 0");
    QTest::newRow("text without signature")
        << "nosig.Txt" << bytes << QByteArray("# a list\r\nL 3\r\n") << read << int(TFileError::Malformed) << 133
        << QStringLiteral("not a RudUdiziz text file (no REZA5000 line)")
        << QStringLiteral("No es un fichero tipo RudUdiziz (falta la línea REZA5000)");
    // Read by the import; a file without one record is no list of its kind.
    QTest::newRow("MAX without a record")
        << "g.Max" << bytes << QByteArray("garbage\r\n{ {1, 2} }\r\n") << read << int(TFileError::Malformed) << 157
        << QStringLiteral("not a MAX list: no transponder or channel record in it")
        << QStringLiteral("No es una lista Max: no contiene ningún transponder ni canal completo");
    QTest::newRow("SDX without a record line")
        << "g.Sdx" << bytes << QByteArray("garbage\r\n") << read << int(TFileError::Malformed) << 158
        << QStringLiteral("not an SDX list: no SATCODX record line in it")
        << QStringLiteral("No es una lista Sdx: no contiene ninguna línea SATCODX");
    // The source is big.Txt, whose 128 satellites a text may hold but an image may not, so the
    // failure comes from the conversion and no target may appear.
    QTest::newRow("list over the receiver's limits")
        << "out.Dat" << nothing << QByteArray() << bigText << int(TFileError::DoesNotFit) << 140
        << QStringLiteral("the list does not fit the receiver: 128 satellites (at most 127)")
        << QStringLiteral("La lista no cabe en el QIRA 7000:\nSatélites: 128 (el QIRA 7000 admite 127)");
    QTest::newRow("target in a missing folder") << "nowhere/out.Dat" << nothing << QByteArray() << goodImage
                                                << int(TFileError::WriteFailed) << 140 << system << system;
    QTest::newRow("target is a folder") << "folder.Dat" << int(Make::Folder) << QByteArray() << goodImage
                                        << int(TFileError::NotRegular) << 140
                                        << QStringLiteral("a folder, not a regular file") << folder;
    // A name that came in with bytes the system's encoding does not know.
    const QString badName = QStringLiteral("the file name is not valid in the system's encoding");
    const QString badNameInBox = QStringLiteral("El nombre del fichero no es válido en la codificación del sistema");
    // The file really is there and holds a good image, so nothing but its name can be the reason
    // for the refusal.
    QTest::newRow("name not in the system's encoding")
        << QStringLiteral("list-\uFFFD.Dat") << bytes << fixture::FullImage() << read << int(TFileError::CannotOpen)
        << 130 << badName << badNameInBox;
    QTest::newRow("target name not in the system's encoding")
        << QStringLiteral("out-\uFFFD.Txt") << nothing << QByteArray() << bigText << int(TFileError::WriteFailed)
        << 140 << badName << badNameInBox;
    // The 128 satellites of big.Txt are no obstacle for a text target, so the pipe is what gets
    // reported.
    QTest::newRow("text target is a FIFO") << "pipe.Txt" << int(Make::Fifo) << QByteArray() << bigText
                                           << int(TFileError::NotRegular) << 140
                                           << QStringLiteral("a FIFO, device or socket, not a regular file") << fifo;
}

// Takes one row through qira-cli, the main window and the core functions. After each failure the
// target must be what it was, and in the window the open list as well.
void TstListFiles::badFiles()
{
    QFETCH(QString, name);
    QFETCH(int, make);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, source);
    QFETCH(int, kind);
    QFETCH(int, message);
    QFETCH(QString, detail);
    QFETCH(QString, cause);
    // The fetched column make hides the method of that name, hence this->.
    this->make(name, Make(make), bytes);
    QVERIFY(writeFile(path(QStringLiteral("good.Dat")), fixture::FullImage()));
    QVERIFY(writeFile(path(QStringLiteral("big.Txt")), tooManySatellites()));
    const QString file = path(name);
    const bool save = !source.isEmpty();
    const TListFileType *type = ListFileTypeOf(name);
    QVERIFY(type);
    const bool text = type->Kind == TListFileKind::Text;
    // The main window opens the program's own kinds; the others come in
    // through the import.
    const bool windowOpens = type->CanWrite();
    const auto error = TFileError(kind);
    // Tells whether a refused target is untouched: a FIFO is still a FIFO, a folder still a
    // folder, and a path that was free is still free. For rows that only read a plain or missing
    // file there is nothing to check, so it gives true.
    const auto sameTarget = [&] {
        switch (Make(make)) {
        case Make::Fifo:
            return isFifo(file);
        case Make::Folder:
            return QFileInfo(file).isDir();
        default:
            return !save || !QFile::exists(file);
        }
    };

    // qira-cli: info reads the file, convert saves a good list to it.
    {
        // Must stay ahead of makeMain: the system's reason is wanted in qira-cli's language here,
        // while the same call further down, with the window alive, gives the window's.
        const QString reason = detail.isEmpty() ? systemReason(file, save) : detail;
        const clitest::TCliRun r = save ? clitest::runCli({QStringLiteral("convert"), path(source), file})
                                        : clitest::runCli({QStringLiteral("info"), file});
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        const QString line = error == TFileError::CannotOpen  ? QStringLiteral("%1: cannot open: %2")
                             : error == TFileError::WriteFailed ? QStringLiteral("%1: cannot write: %2")
                                                                : QStringLiteral("%1: %2");
        // The two values go into one arg call, which fills both places in a single pass, so a
        // percent sign in the file name cannot be taken for a place holder.
        QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("qira-cli: ") + line.arg(file, reason) + u'\n');
        QVERIFY(sameTarget());
    }

    // The main window, the file names given through the file dialogs.
    auto w = makeMain();
    // A save needs an open list, so the window first loads the good source. The hook is cleared
    // afterwards, so that only what the save shows is counted below.
    if (save) {
        TDialogHook::fileNext(path(source));
        w->GetChnFromFile(HasExt(source, QStringLiteral(".Txt")));
        QVERIFY(w->ListOpen());
        TDialogHook::clear();
    }
    // Taken after the source is open and before the failing call, as the state that the failure
    // must leave in place.
    TQIRAData data, snapshot;
    data.Assign(w->Data());
    snapshot.Assign(w->Snapshot());
    const bool wasOpen = w->ListOpen();

    const QString nameInBox = QDir::toNativeSeparators(file);
    const QString causeInBox = cause.isEmpty() ? systemReason(file, save) : cause;
    // The box has two layouts: after messages 130 and 140 the name follows on the same line, after
    // the others it stands on a line of its own. The cause is on the last line in both.
    const QString expected = message == 130 || message == 140
                                 ? LangText(message) + u' ' + nameInBox + u'\n' + causeInBox
                                 : LangText(message) + u'\n' + nameInBox + u'\n' + causeInBox;
    // The MAX and SDX rows skip this part, as the window does not open those kinds directly; their
    // box text is checked through ListFileErrorText at the end.
    if (windowOpens) {
        TDialogHook::fileNext(file);
        if (save)
            QVERIFY(!w->SaveChnToFile(text, false));
        else
            w->GetChnFromFile(text);
        QList<TDialogHook::Shown> errors;
        for (const TDialogHook::Shown &s : TDialogHook::shown())
            if (s.kind == TDialogHook::Kind::Error)
                errors << s;
        // Exactly one box: the failure must not be reported a second time on its way up.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().text, expected);
        QCOMPARE(errors.first().caption, QStringLiteral("Error"));
        QVERIFY(w->Data().IsEqual(data));
        QVERIFY(w->Snapshot().IsEqual(snapshot));
        QCOMPARE(w->ListOpen(), wasOpen);
        // After a failed save the document still belongs to the source, not to the refused target.
        // In a reading row nothing was opened before, so the name is empty.
        QCOMPARE(w->Document().FileName(), save ? path(source) : QString());
        QVERIFY(sameTarget());
    }

    // And the core itself, in the window's language: one cause for both.
    TQIRAData db;
    TListFileError direct;
    // The window must still be alive here, both for the list that is saved and for the language of
    // the system's reasons.
    if (save)
        QVERIFY(!SaveListFile(file, type->Kind, w->Data(), false, direct));
    else
        QVERIFY(!LoadListFile(file, type->Kind, db, direct));
    QCOMPARE(direct.Kind, error);
    QCOMPARE(direct.Writing, save);
    // Detail keeps the program's own causes in English even now; only ListFileErrorText turns them
    // into the window's language.
    QCOMPARE(direct.Detail, detail.isEmpty() ? systemReason(file, save) : detail);
    QCOMPARE(direct.FileName, file);
    QCOMPARE(ListFileErrorText(direct), expected);
}

void TstListFiles::textNeverPastTheReadersLimits()
{
    // Half a million channels (a huge SDX import) make a text file over the
    // reader's size: it is refused with the limit named, and nothing written.
    TQIRAData db;
    db.SignatureFound = true;
    TSateliteRec *sat = fixture::AddSat(db, 192, 'e', "Astra");
    TAntenaRec *ant = fixture::AddAnt(db, sat);
    TTransponderRec *tp = fixture::AddTp(db, sat, 11954);
    // The name alone is 16 characters, so 500000 channels make 8,000,000 bytes before any other
    // field. The number passed as quint16 starts again at 0 after 65535, which does not matter for
    // the size.
    for (int i = 0; i < 500000; ++i)
        fixture::AddChannel(db, tp, "Channel name 16c", quint16(i), ant);
    const QString file = path(QStringLiteral("huge.Txt"));
    TListFileError error;
    QVERIFY(!SaveListFile(file, TListFileKind::Text, db, true, error));
    // On saving, a text over the size limit is DoesNotFit; TooLarge is what reading such a file
    // gives.
    QCOMPARE(error.Kind, TFileError::DoesNotFit);
    QVERIFY2(error.Detail.contains(QString::number(MaxListFileSize)), qPrintable(error.Detail));
    QVERIFY(!QFile::exists(file));
}

// Loads a good file and cancels it from inside the load. The list open before is new and edited,
// so the test also shows that unsaved changes survive.
void TstListFiles::cancelInTheWindow()
{
    TQIRAData db;
    fixture::FillTextList(db, true);
    QList<QByteArray> lines;
    TextFormat::Write(db, true, lines);
    const QString name = path(QStringLiteral("list.Txt"));
    QVERIFY(writeFile(name, JoinLines(lines)));
    auto w = makeMain();
    w->Listadecanalesnueva1Click();
    w->Data().LNumber = 5;
    TQIRAData before;
    before.Assign(w->Data());

    // Cancel as soon as the wait window lets events run.
    QTimer press;
    // GetChnFromFile does not return until the load is over, so the click has to come from an
    // event handled meanwhile. An interval of 0 fires on each pass of event handling, and the
    // timer must be running before the call.
    press.setInterval(0);
    connect(&press, &QTimer::timeout, this, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *wait = qobject_cast<TFWait *>(top); wait && wait->isVisible()) {
                wait->Cancelar->click();
                // Stops once it has clicked, so the button is not pressed again while the window
                // closes.
                press.stop();
            }
    });
    press.start();
    TDialogHook::fileNext(name);
    w->GetChnFromFile(true);
    QCOMPARE(TDialogHook::shown().last().kind, TDialogHook::Kind::Error);
    QCOMPARE(TDialogHook::shown().last().text, QStringLiteral("Proceso cancelado por el usuario\n") + name);
    QVERIFY(w->Data().IsEqual(before));
    QVERIFY(w->Modified());
}

// Follows one document through load, edit and two saves. Replaced is expected when the whole list
// is exchanged, Changed when its content or saved state changes; the spies keep counting, so each
// expected count includes the earlier steps.
void TstListFiles::document()
{
    const QString image = path(QStringLiteral("list.Dat"));
    QVERIFY(writeFile(image, fixture::FullImage()));
    TListDocument doc;
    QSignalSpy replaced(&doc, &TListDocument::Replaced);
    QSignalSpy changed(&doc, &TListDocument::Changed);
    QVERIFY(!doc.IsOpen());
    QVERIFY(!doc.Modified());

    TListFileError error;
    QVERIFY(doc.Load(image, TListFileKind::Image, error));
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(changed.count(), 0);
    QVERIFY(doc.IsOpen());
    QVERIFY(!doc.Modified());
    QCOMPARE(doc.FileName(), image);
    QCOMPARE(doc.FileKind(), TListFileKind::Image);
    TQIRAData full;
    fixture::FillFullList(full);
    QVERIFY(doc.Data().IsEqual(full));

    // An edit through Data() sends no signal by itself, so whoever edits has to call
    // NotifyChanged.
    doc.Data().Channels.Get(0)->Name = QByteArray("Changed");
    doc.NotifyChanged();
    QCOMPARE(changed.count(), 1);
    QVERIFY(doc.Modified());

    // Saved as text: the file holds the list, the list is no longer modified.
    const QString text = path(QStringLiteral("list.Txt"));
    QVERIFY(doc.Save(text, TListFileKind::Text, true, error));
    // The save sends Changed once, for the new saved state and name, and not Replaced, since the
    // list is still the same one.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(replaced.count(), 1);
    QVERIFY(!doc.Modified());
    QCOMPARE(doc.FileName(), text);
    QCOMPARE(doc.FileKind(), TListFileKind::Text);
    QList<QByteArray> lines;
    TextFormat::Write(doc.Data(), true, lines);
    QCOMPARE(readFile(text), JoinLines(lines));

    // An image save keeps the channels' Favorite as the receiver does, and
    // the list counts as saved with it.
    TChannelRec *ch = doc.Data().Channels.Get(1);
    // Sets the opposite of Favorites[1], so the value is certain to differ. Modified is true
    // without a NotifyChanged, so it follows from the data and not from the signal.
    ch->Favorite = !ch->Favorites[1];
    QVERIFY(doc.Modified());
    QVERIFY(doc.Save(image, TListFileKind::Image, false, error));
    // The save has put Favorite back in the same record that ch points to, so records are adjusted
    // in place and pointers to them stay good. The saved state must include that adjustment, or
    // the document would count as modified right after saving.
    QCOMPARE(ch->Favorite, ch->Favorites[1]);
    QVERIFY(!doc.Modified());
}

void TstListFiles::documentFailuresChangeNothing()
{
    const QString good = path(QStringLiteral("list.Dat"));
    QVERIFY(writeFile(good, fixture::FullImage()));
    QVERIFY(writeFile(path(QStringLiteral("bad.Dat")), fixture::FullImage().left(50000)));
    TListDocument doc;
    TListFileError error;
    QVERIFY(doc.Load(good, TListFileKind::Image, error));
    // Makes the document modified, so the failures below must keep an unsaved edit too, not just
    // the file's content.
    doc.Data().LNumber = 1;
    TQIRAData data, snapshot;
    data.Assign(doc.Data());
    snapshot.Assign(doc.Snapshot());
    // Connected after the good load, so any signal counted from here on comes from a failed call.
    QSignalSpy replaced(&doc, &TListDocument::Replaced);
    QSignalSpy changed(&doc, &TListDocument::Changed);

    QVERIFY(!doc.Load(path(QStringLiteral("bad.Dat")), TListFileKind::Image, error));
    QCOMPARE(error.Kind, TFileError::Malformed);
    QVERIFY(!doc.Load(path(QStringLiteral("gone.Txt")), TListFileKind::Text, error));
    QCOMPARE(error.Kind, TFileError::CannotOpen);
    QVERIFY(!doc.Save(path(QStringLiteral("no/such/out.Dat")), TListFileKind::Image, false, error));
    QCOMPARE(error.Kind, TFileError::WriteFailed);
    // The full list already holds as many satellites as the receiver takes, so one empty record is
    // enough to go over.
    doc.Data().Satelites.Add(); // one over the receiver's limit
    QVERIFY(!doc.Save(path(QStringLiteral("out.Dat")), TListFileKind::Image, false, error));
    QCOMPARE(error.Kind, TFileError::DoesNotFit);
    QVERIFY(!QFile::exists(path(QStringLiteral("out.Dat"))));
    // Takes the extra satellite out again; the comparison with the earlier copy would otherwise
    // fail because of the test's own edit.
    doc.Data().Satelites.Delete(doc.Data().Satelites.Count() - 1);

    QCOMPARE(replaced.count(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(doc.Data().IsEqual(data));
    QVERIFY(doc.Snapshot().IsEqual(snapshot));
    QVERIFY(doc.Modified());
    QCOMPARE(doc.FileName(), good);
}

// The two ways to get a list without a file: a new empty one and one taken over from elsewhere.
// Both send Replaced, leave no file name and count as unmodified.
void TstListFiles::documentNewAdoptAndSend()
{
    TListDocument doc;
    QSignalSpy replaced(&doc, &TListDocument::Replaced);
    QSignalSpy changed(&doc, &TListDocument::Changed);

    doc.New();
    QCOMPARE(replaced.count(), 1);
    QVERIFY(doc.IsOpen());
    QVERIFY(doc.Data().SignatureFound);
    QCOMPARE(doc.Data().Channels.Count(), 0);
    // Nothing in it to lose until it is changed.
    QVERIFY(!doc.Modified());
    QVERIFY(doc.FileName().isEmpty());

    TQIRAData received;
    fixture::FillFullList(received);
    doc.Adopt(received);
    QCOMPARE(replaced.count(), 2);
    QVERIFY(doc.Data().IsEqual(received));
    // The document holds its own list, so the caller's one stays the caller's.
    QVERIFY(&doc.Data() != &received);
    QVERIFY(!doc.Modified());
    QVERIFY(doc.FileName().isEmpty());

    doc.Data().LNumber = 9;
    QVERIFY(doc.Modified());
    // Ends the modified state without any file and sends Changed only, as the list itself is not
    // exchanged.
    doc.MarkSaved(); // written to the receiver
    QCOMPARE(changed.count(), 1);
    QVERIFY(!doc.Modified());
    QCOMPARE(replaced.count(), 2);
}

// Creates the QApplication that the tests with the main window need. The moc include has to follow
// the class, because a class with Q_OBJECT in a .cpp file gets its meta object code from there.
QTEST_MAIN(TstListFiles)
#include "tst_listfiles.moc"
