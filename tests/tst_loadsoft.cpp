// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware dialog: the check of a chosen file as its labels show it, the
// question without a receiver, and the send through the transfer window to the
// simulated receiver (unpaced, the transfer window's timers driven by hand),
// faults included.
#include "FirmwareFixture.h"
#include "ReceiverSim.h"
#include "SimHelpers.h"

#include "link/FirmwareFile.h"
#include "link/QIRAComm.h"
#include "support/CRC32.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/link/LoadSoft.h"
#include "windows/link/Traspaso.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace fwtest;
using Kind = TDialogHook::Kind;

namespace {

// How fileCheck puts the chosen file on disk before the dialog sees it. The test table carries the
// value as an int; fkRegular and fkSparse4G are the two kinds the dialog can read.
enum TFileKind { fkRegular, fkUnreadable, fkMissing, fkDirectory, fkFifo, fkSparse4G };

// findChild gives null for an unknown name and the tests use the result at once, so the name must
// match the dialog's object name exactly.
QLabel *label(TFLoadSoft &d, const char *name) { return d.findChild<QLabel *>(QLatin1String(name)); }
QPushButton *btn(TFLoadSoft &d, const char *name) { return d.findChild<QPushButton *>(QLatin1String(name)); }

// The text Label3 must show: the checksum of the whole file as eight hexadecimal digits, padded
// with zeros and in upper case. A checksum of 0xab12c gives "CRC: 000AB12C".
QString crcLabel(const QByteArray &file)
{
    return QStringLiteral("CRC: %1").arg(CalcCRC32(file), 8, 16, QLatin1Char('0')).toUpper();
}

// A valid file with version "1.23.004" whose CRC-32 starts with 0 and shows a
// letter, so that both the leading zeros and the upper case are seen.
QByteArray validFile()
{
    // Static, so the file is built once and shared by the tests. The version's length of 9 counts
    // its closing zero byte, which ends the text inside the ROM.
    static const QByteArray file = withCrc(withVersion(firmwareFile(), RomStart + 1000, QByteArray("1.23.004\0", 9)),
                                           FirmwareFileSize - 1, [](quint32 crc) {
                                               // Below 0x10000000 the first of the eight digits is
                                               // 0. The second condition asks for a letter:
                                               // 0x0012345f passes, 0x01234567 does not, as upper
                                               // and lower case would look the same.
                                               return crc < 0x10000000u
                                                   && QString::number(crc, 16).contains(QRegularExpression(QStringLiteral("[a-f]")));
                                           });
    return file;
}

} // namespace

// Qt Test runs init and cleanup around each test function and again around each row of its _data
// table, so no row sees the files, simulator or link of the one before. The tests without a link
// use the dialog on its own; those with one call startLink first, then drive the dialog from
// inside its own event loop through runDialog.
class TstLoadSoft : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opening();
    void fileCheck_data();
    void fileCheck();
    void chooseAgainStartsOver();
    void sizeFollowsLocale();
    void longTextsOfferATip();
    void notConnected_data();
    void notConnected();
    void send_data();
    void send();
    void sendAsksFirst();
    void sendFails_data();
    void sendFails();

private:
    QString writeFixture(const QString &name, const QByteArray &bytes);
    // Starts the simulator and a link on it (identified when `identify`).
    void startLink(bool identify);
    // Runs the dialog on the link; `drive` runs inside it and closes it.
    int runDialog(TFLoadSoft &d, const std::function<void()> &drive);
    // Clicks BitBtn1 and runs the transfer window that opens to its end.
    void sendNow(TFLoadSoft &d);

    // The three members are declared so that destruction, which runs backwards, follows the order
    // cleanup uses: link, simulator, directory.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TReceiverSim> FSim;
    std::unique_ptr<TQIRAComm> FLink;
};

void TstLoadSoft::initTestCase()
{
    // Must be set before a transfer window opens: sendNow fires that window's timers itself
    // through FireTimer.
    TFTraspaso::SetManualTimers(true);
    TDialogHook::setSilent(true);
    // The size label follows the default locale, and the expected texts are spelled with commas,
    // so the machine's own settings must not decide.
    QLocale::setDefault(QLocale::c());
    // Guards the fixture: without a leading 0 the checksum rows would pass even if the dialog
    // dropped the padding.
    QVERIFY(crcLabel(validFile()).startsWith(QLatin1String("CRC: 0")));
}

void TstLoadSoft::init()
{
    // The tests count the boxes shown and queue answers ahead, so the hook has to start empty.
    TDialogHook::clear();
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void TstLoadSoft::cleanup()
{
    // Done here and not in sizeFollowsLocale, because a failed check returns from the test early
    // and would leave the German locale to the tests after it.
    QLocale::setDefault(QLocale::c());
    // The link goes before the simulator whose device it has open. Both pointers are null in tests
    // that never called startLink, and reset accepts that.
    FLink.reset();
    FSim.reset();
    FDir.reset();
}

// Returns the full path, or an empty string when the file can't be opened or takes fewer bytes
// than given. A file of the same name is overwritten.
QString TstLoadSoft::writeFixture(const QString &name, const QByteArray &bytes)
{
    const QString path = FDir->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

void TstLoadSoft::startLink(bool identify)
{
    FSim = std::make_unique<TReceiverSim>();
    QString error;
    QVERIFY2(FSim->Start(&error), qPrintable(error));
    // Has to come before the link is made: the link is given only port number 1 and must find the
    // simulator's device behind it.
    mapPortsToSim(FSim->DevicePath());
    FLink = std::make_unique<TQIRAComm>(1, identify);
    QCOMPARE(FLink->PortNum(), 1);
    // With identify false the link holds its port but counts as not connected, which is the state
    // that makes the dialog ask before it opens.
    QCOMPARE(FLink->Connected(), identify);
    // Lets the traffic of the opening settle, so that later comparisons of the command count see
    // only what the dialog sends.
    QVERIFY(FSim->WaitIdle());
}

int TstLoadSoft::runDialog(TFLoadSoft &d, const std::function<void()> &drive)
{
    // Queued before Execute blocks, so it fires on an early turn of the dialog's own event loop.
    // Having d as its context drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, &d, [&] {
        drive();
        // A driver that gave up leaves the dialog open: end it so the test fails, not hangs.
        if (d.isVisible())
            d.reject();
    });
    return d.Execute(FLink.get());
}

// The click at the end does not return until the transfer window has closed, so both the answer to
// the question and the code that drives the window are queued before it.
void TstLoadSoft::sendNow(TFLoadSoft &d)
{
    TDialogHook::answerNext(QMessageBox::Yes); // "¿Cargar ... en el receptor?"
    QTimer::singleShot(0, &d, [] {
        // The transfer window is modal above the firmware dialog, so it is the active one by now;
        // the cast gives null if some other window is on top.
        auto *w = qobject_cast<TFTraspaso *>(QApplication::activeModalWidget());
        QVERIFY(w);
        // The delay timer is fired once and must be accepted before the clock timer is ticked.
        QVERIFY(w->FireTimer(TFTraspaso::tiDelayer));
        // The work is all in the condition: tick until the window closes or FireTimer gives false.
        // The limit of 200 ticks ends the test when a transfer makes no progress.
        for (int ticks = 0; w->isVisible() && ticks < 200 && w->FireTimer(TFTraspaso::tiReloj); ++ticks) {
        }
        // A window still open here is closed by hand, or the click that opened it would never
        // return.
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
    QTest::mouseClick(btn(d, "BitBtn1"), Qt::LeftButton);
}

void TstLoadSoft::opening()
{
    TFLoadSoft d;
    QCOMPARE(d.windowTitle(), LangText(1501));
    // The stated size, or more where the font needs it.
    QVERIFY(d.width() >= 328 && d.height() >= 267);
    QCOMPARE(d.findChild<QGroupBox *>(QStringLiteral("RadioGroup1"))->title(), LangText(1502));
    QCOMPARE(d.findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->title(), LangText(1505));
    auto *item0 = d.findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item0"));
    auto *item1 = d.findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item1"));
    QCOMPARE(item0->text(), LangText(1503));
    QCOMPARE(item1->text(), LangText(1504));
    // The first item is the preset one; send relies on this and clicks a radio button only for the
    // boot loader.
    QVERIFY(item0->isChecked());
    QCOMPARE(label(d, "Panel1")->text(), LangText(1511));
    QCOMPARE(label(d, "Label1")->text(), LangText(1506));
    QCOMPARE(label(d, "Label2")->text(), LangText(1507));
    QCOMPARE(label(d, "Label3")->text(), LangText(1508));
    QCOMPARE(label(d, "Label4")->text(), LangText(1509));
    QCOMPARE(btn(d, "BitBtn3")->text(), LangText(5));
    QCOMPARE(btn(d, "BitBtn1")->text(), LangText(1510));
    QVERIFY(!btn(d, "BitBtn1")->isEnabled());
    QCOMPARE(btn(d, "BitBtn2")->text(), LangText(3));

    // A cancelled file dialog changes nothing.
    TDialogHook::fileNext(QString());
    d.BitBtn3Click();
    QCOMPARE(label(d, "Panel1")->text(), LangText(1511));
    // The file dialog is the sole box: a cancelled choice raises no error, unlike a file that
    // can't be read.
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown()[0].kind, Kind::OpenFile);
}

void TstLoadSoft::fileCheck_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("version");   // Label1
    QTest::addColumn<QString>("signature"); // Label2
    QTest::addColumn<QString>("crc");       // Label3
    QTest::addColumn<QString>("size");      // Label4
    QTest::addColumn<bool>("sendable");     // BitBtn1 enabled

    // These are the texts the labels carry when the dialog opens, so a refused file looks like no
    // file at all except for its name, its size and, for a wrong size, the message in Label2.
    const QString noVersion = LangText(1506), bad = LangText(1507), noCrc = LangText(1508);
    const QString good = LangText(1513);
    // A file of any other size is refused for its size, not its signature.
    const QString wrongSize = LangText(1519);
    const QString fullSize = QStringLiteral("Tamaño: 2,097,194 Bytes");
    const QByteArray valid = validFile();
    const QByteArray plain = firmwareFile();
    auto row = [&](const char *name, int kind, const QByteArray &bytes, const QString &version, const QString &signature,
                   const QString &crc, const QString &size, bool sendable) {
        QTest::newRow(name) << kind << bytes << version << signature << crc << size << sendable;
    };
    // Adds a row for a file that must be sendable. The size is checked first, since a fixture that
    // grew or shrank would be refused for its size and test nothing else; the expected checksum
    // comes from the row's own bytes.
    auto validRow = [&](const char *name, const QByteArray &bytes, const QString &version) {
        QCOMPARE(bytes.size(), FirmwareFileSize);
        row(name, fkRegular, bytes, QStringLiteral("Versión: ") + version, good, crcLabel(bytes), fullSize, true);
    };
    validRow("valid, CRC with a leading 0", valid, QStringLiteral("1.23.004"));
    // One letter in lower case is enough to refuse the file: the signature is compared with regard
    // to case.
    row("signature: one letter's case", fkRegular, changed(valid, 4, 'd'), noVersion, bad, noCrc, fullSize, false);
    row("one byte longer", fkRegular, valid + '\0', noVersion, wrongSize, noCrc,
        QStringLiteral("Tamaño: 2,097,195 Bytes"), false);
    row("one byte shorter", fkRegular, valid.chopped(1), noVersion, wrongSize, noCrc,
        QStringLiteral("Tamaño: 2,097,193 Bytes"), false);
    // Signature, a blank, then CR LF: what follows the first CR LF would go
    // out one byte short under a header that claims the whole ROM.
    QByteArray late = FirmwareSignature().toByteArray() + " \r\n" + plain.mid(RomStart, FirmwareRomSize - 1);
    row("CR LF one byte late", fkRegular, late, noVersion, bad, noCrc, fullSize, false);
    // Both bytes of the line end are present but swapped, so their order counts too.
    row("LF CR at 40", fkRegular, changed(changed(valid, 40, '\n'), 41, '\r'), noVersion, bad, noCrc, fullSize, false);
    // A file without a version marker can still be sent; Label1 just says so in place of the
    // version.
    validRow("no marker", plain, LangText(1517));
    // The text after a marker close to the end runs to the end of the file.
    validRow("marker at the end, 6 bytes after it", withVersion(plain, FirmwareFileSize - 46, "v2.0.1"),
             QStringLiteral("v2.0.1"));
    // The marker takes 40 bytes. Placed 46 from the end it leaves six, just enough for "v2.0.1";
    // placed 40 from the end it leaves none, and the version is empty but the file stays valid.
    validRow("marker at the end, nothing after it", withVersion(plain, FirmwareFileSize - 40, ""), QString());
    // A marker that does not fit whole is no marker.
    validRow("marker cut by the end", withVersion(plain, FirmwareFileSize - 20, ""), LangText(1517));
    // The text has 52 letters and the version stops at 40: the 26 capitals and the 14 small
    // letters from a to n.
    validRow("40 non-zero bytes after the marker",
             withVersion(plain, RomStart + 5000, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
             QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"));
    // The later marker is written first, by the inner call, so the order of writing can't be what
    // decides: the one nearer the start of the file wins.
    validRow("first of two markers", withVersion(withVersion(plain, RomStart + 9000, QByteArray("two\0", 4)), RomStart + 7,
                                                 QByteArray("one\0", 4)),
             QStringLiteral("one"));
    // File bytes: Windows-1252, control bytes as blanks, markup as it stands.
    validRow("markup and control bytes",
             withVersion(plain, RomStart + 64, QByteArray("<b>V\t1\r\n\x01\x7f\x81\xe9\x80</b>\0", 18)),
             QStringLiteral("<b>V 1") + QString(5, u' ') + QStringLiteral("é€</b>"));
    // An empty file is readable, so it gets its name and a size of 0 and is refused for the size,
    // with no error box.
    row("empty", fkRegular, QByteArray(), noVersion, wrongSize, noCrc, QStringLiteral("Tamaño: 0 Bytes"), false);
    // Files that cannot be read keep the labels as they were at the start.
    row("unreadable", fkUnreadable, valid, noVersion, bad, noCrc, LangText(1509), false);
    row("vanished", fkMissing, QByteArray(), noVersion, bad, noCrc, LangText(1509), false);
    row("a directory", fkDirectory, QByteArray(), noVersion, bad, noCrc, LangText(1509), false);
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a dialog
    // that simply opened it would hang.
    row("a FIFO", fkFifo, QByteArray(), noVersion, bad, noCrc, LangText(1509), false);
    // The size is 2 to the power 32, which would show as 0 if it passed through a 32-bit number.
    row("4 GiB, sparse", fkSparse4G, QByteArray(), noVersion, wrongSize, noCrc,
        QStringLiteral("Tamaño: 4,294,967,296 Bytes"), false);
}

void TstLoadSoft::fileCheck()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, version);
    QFETCH(QString, signature);
    QFETCH(QString, crc);
    QFETCH(QString, size);
    QFETCH(bool, sendable);

    QString path = FDir->filePath(QStringLiteral("firmware.Bin"));
    switch (kind) {
    case fkRegular:
    case fkUnreadable:
        QVERIFY(!writeFixture(QStringLiteral("firmware.Bin"), bytes).isEmpty());
        if (kind == fkUnreadable) {
            // Root ignores file permissions, so the unreadable file would open after all and the
            // row would prove nothing.
            if (geteuid() == 0)
                QSKIP("root reads any file");
            QVERIFY(QFile::setPermissions(path, {}));
        }
        break;
    case fkMissing: break;
    case fkDirectory: QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("firmware.Bin"))); break;
    case fkFifo: QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    case fkSparse4G: {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Setting the length without writing leaves a hole that takes hardly any disk. The cast
        // comes before the shift because 4 << 30 does not fit an int.
        QVERIFY(f.resize(qint64(4) << 30));
        break;
    }
    }
    // Readable is not the same as valid: a file of the wrong size still shows its name and size
    // and raises no error.
    const bool readable = kind == fkRegular || kind == fkSparse4G;

    TFLoadSoft d;
    TDialogHook::fileNext(path);
    QTest::mouseClick(btn(d, "BitBtn3"), Qt::LeftButton);

    QCOMPARE(label(d, "Label1")->text(), version);
    QCOMPARE(label(d, "Label2")->text(), signature);
    QCOMPARE(label(d, "Label3")->text(), crc);
    QCOMPARE(label(d, "Label4")->text(), size);
    QCOMPARE(btn(d, "BitBtn1")->isEnabled(), sendable);
    QCOMPARE(d.Valid(), sendable);
    // Version and name come from the file, and Qt's automatic format would render "<b>" as bold
    // instead of showing it.
    for (const char *name : {"Panel1", "Label1", "Label2", "Label3", "Label4"})
        QCOMPARE(label(d, name)->textFormat(), Qt::PlainText);
    QCOMPARE(label(d, "Panel1")->text(), readable ? QStringLiteral("firmware.Bin") : LangText(1511));

    const QList<TDialogHook::Shown> shown = TDialogHook::shown();
    // The file dialog alone, or the file dialog followed by the error box that names the path.
    QCOMPARE(shown.size(), readable ? 1 : 2);
    QCOMPARE(shown[0].kind, Kind::OpenFile);
    if (!readable) {
        QCOMPARE(shown[1].kind, Kind::Error);
        QCOMPARE(shown[1].text, LangText(1512) + u' ' + path);
    }

    // Only a file of the right size is read, and then no more than it holds.
    if (readable) {
        // Load also succeeds for a file of the wrong size but then keeps no data, so the 4 GiB row
        // does not fill the memory.
        TFirmwareFile f;
        QVERIFY(f.Load(path));
        QCOMPARE(f.Data().size(), f.Size() == FirmwareFileSize ? FirmwareFileSize : 0);
    }
}

void TstLoadSoft::chooseAgainStartsOver()
{
    const QString good = writeFixture(QStringLiteral("good.BIN"), validFile());
    const QString bad = writeFixture(QStringLiteral("bad.bin"), validFile().chopped(1));
    TFLoadSoft d;
    TDialogHook::fileNext(good);
    d.BitBtn3Click();
    QVERIFY(btn(d, "BitBtn1")->isEnabled());
    TDialogHook::fileNext(bad);
    d.BitBtn3Click();
    QVERIFY(!btn(d, "BitBtn1")->isEnabled());
    QCOMPARE(label(d, "Panel1")->text(), QStringLiteral("bad.bin"));
    QCOMPARE(label(d, "Label1")->text(), LangText(1506));
    QCOMPARE(label(d, "Label2")->text(), LangText(1519));
    QCOMPARE(label(d, "Label3")->text(), LangText(1508));
    QCOMPARE(label(d, "Label4")->text(), QStringLiteral("Tamaño: 2,097,193 Bytes"));
    // A file that cannot be read after a valid one: nothing of the valid one stays.
    TDialogHook::fileNext(good);
    d.BitBtn3Click();
    // This file is never written, so the path leads nowhere.
    TDialogHook::fileNext(FDir->filePath(QStringLiteral("gone.Bin")));
    d.BitBtn3Click();
    QVERIFY(!btn(d, "BitBtn1")->isEnabled());
    QVERIFY(!d.Valid());
    QCOMPARE(label(d, "Panel1")->text(), LangText(1511));
    QCOMPARE(label(d, "Label4")->text(), LangText(1509));
}

void TstLoadSoft::sizeFollowsLocale()
{
    // German groups digits with dots, which sets the result apart from the comma form the other
    // tests expect.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString path = writeFixture(QStringLiteral("firmware.Bin"), validFile());
    TFLoadSoft d;
    TDialogHook::fileNext(path);
    d.BitBtn3Click();
    QCOMPARE(label(d, "Label4")->text(), QStringLiteral("Tamaño: 2.097.194 Bytes"));
}

// Names come from the file: what does not fit is cut on the screen, the
// label keeps the whole text and shows it as a tool tip. A version is at most
// 40 characters: the dialog grows to show it whole.
void TstLoadSoft::longTextsOfferATip()
{
    const QString longName = QString(160, u'n') + QStringLiteral(".Bin");
    // Forty letters are the longest version the dialog takes, and W is among the widest letters,
    // so this asks for about the widest label a version can need.
    const QString path = writeFixture(longName, withVersion(firmwareFile(), RomStart, QByteArray(40, 'W')));
    TFLoadSoft d;
    d.show(); // laid out: what fits is known
    TDialogHook::fileNext(path);
    d.BitBtn3Click();
    QCOMPARE(label(d, "Panel1")->text(), longName);
    QCOMPARE(label(d, "Panel1")->toolTip(), longName);
    QCOMPARE(label(d, "Label1")->text(), QStringLiteral("Versión: ") + QString(40, u'W'));
    // Retried, because the layout may settle only after the event loop has run.
    QTRY_VERIFY(label(d, "Label1")->width() >= label(d, "Label1")->contentsMargins().left()
                    + label(d, "Label1")->fontMetrics().horizontalAdvance(label(d, "Label1")->text()));
    QCOMPARE(label(d, "Label1")->toolTip(), QString());
    QVERIFY(d.width() > 328);
    // Beside the checksum, not over it.
    QTRY_VERIFY(label(d, "Label1")->geometry().right() < label(d, "Label3")->geometry().left());
    // What fits has no tip.
    QCOMPARE(label(d, "Label2")->toolTip(), QString());
    QCOMPARE(label(d, "Label4")->toolTip(), QString());
    // A short name after the long one must also take away the tip the long one left.
    TDialogHook::fileNext(writeFixture(QStringLiteral("short.Bin"), validFile()));
    d.BitBtn3Click();
    QCOMPARE(label(d, "Panel1")->toolTip(), QString());
    QCOMPARE(label(d, "Label1")->toolTip(), QString());
}

void TstLoadSoft::notConnected_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    // NoButton marks the row where no question is expected, so no answer is queued for it.
    QTest::newRow("connected: no question") << true << int(QMessageBox::NoButton) << true;
    QTest::newRow("not connected, No") << false << int(QMessageBox::No) << false;
    QTest::newRow("not connected, Yes") << false << int(QMessageBox::Yes) << true;
}

void TstLoadSoft::notConnected()
{
    QFETCH(bool, connected);
    QFETCH(int, answer);
    QFETCH(bool, opens);
    startLink(connected);
    if (answer != QMessageBox::NoButton)
        TDialogHook::answerNext(QMessageBox::StandardButton(answer));
    TFLoadSoft d;
    // Stays false unless the driver runs and finds the dialog open, so after a No it shows that
    // the dialog never appeared.
    bool shown = false;
    const int result = runDialog(d, [&] {
        shown = d.isVisible();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QCOMPARE(shown, opens);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!d.isVisible());
    const QList<TDialogHook::Shown> boxes = TDialogHook::shown();
    // The question comes once for an unconnected link, whichever way it is answered.
    QCOMPARE(boxes.size(), connected ? 0 : 1);
    if (!connected) {
        QCOMPARE(boxes[0].kind, Kind::Question);
        QCOMPARE(boxes[0].text, LangText(1518));
    }
}

void TstLoadSoft::send_data()
{
    QTest::addColumn<bool>("boot");
    QTest::addColumn<bool>("identified");
    QTest::newRow("software") << false << true;
    QTest::newRow("boot loader") << true << true;
    // Continuing without a receiver: the transfer succeeds or fails on its own.
    QTest::newRow("software, after Yes to continue") << false << false;
}

void TstLoadSoft::send()
{
    QFETCH(bool, boot);
    QFETCH(bool, identified);
    startLink(identified);
    // This answers the question asked before the dialog opens; sendNow queues its own Yes for the
    // one asked before sending.
    if (!identified)
        TDialogHook::answerNext(QMessageBox::Yes);
    const QByteArray file = validFile();
    const QString path = writeFixture(QStringLiteral("firmware.Bin"), file);
    TFLoadSoft d;
    runDialog(d, [&] {
        TDialogHook::fileNext(path);
        QTest::mouseClick(btn(d, "BitBtn3"), Qt::LeftButton);
        QVERIFY(btn(d, "BitBtn1")->isEnabled());
        if (boot)
        {
            // On its circle: the button is wider than its text.
            auto *item = d.findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item1"));
            QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
        }
        sendNow(d);
        QVERIFY(d.Sent());
        QVERIFY(!btn(d, "BitBtn1")->isEnabled());
        QVERIFY(!btn(d, "BitBtn3")->isEnabled());
        QCOMPARE(btn(d, "BitBtn2")->text(), LangText(1));
        // Sent once: nothing more reaches the receiver.
        const int commands = FSim->Commands();
        // Calls the slot directly, past the disabled button: the dialog itself must refuse a
        // second send.
        d.BitBtn1Click();
        QCOMPARE(FSim->Commands(), commands);
        QTest::mouseClick(btn(d, "BitBtn2"), Qt::LeftButton);
    });
    QVERIFY(!d.isVisible());
    QVERIFY2(FSim->Problems().isEmpty(), qPrintable(FSim->Problems().join(u"; ")));
    // The simulator reports 1 for the software and 2 for the boot loader; it stays at 0 when no
    // firmware was taken, as the refused and failed sends expect.
    QCOMPARE(FSim->FirmwareKind(), boot ? 2 : 1);
    // The receiver gets four bytes and then the file from RomStart on; the signature and line end
    // in front of it are not sent.
    QCOMPARE(FSim->Firmware(), QByteArray::fromHex("00200000") + file.mid(RomStart));
    QCOMPARE(FLink->Steps(), 514 + 3); // 514 blocks
    const QList<TDialogHook::Shown> shown = TDialogHook::shown();
    QCOMPARE(shown.last().kind, Kind::Info);
    QCOMPARE(shown.last().text, LangText(2216));
    for (const TDialogHook::Shown &s : shown)
        QVERIFY(s.kind != Kind::Error);
}

// The receiver's flash is written only after a Yes; Enter answers No.
void TstLoadSoft::sendAsksFirst()
{
    startLink(true);
    const QString path = writeFixture(QStringLiteral("firmware.Bin"), validFile());
    TFLoadSoft d;
    runDialog(d, [&] {
        TDialogHook::fileNext(path);
        d.BitBtn3Click();
        const int commands = FSim->Commands();
        TDialogHook::answerNext(QMessageBox::No);
        QTest::mouseClick(btn(d, "BitBtn1"), Qt::LeftButton);
        // An equal count shows that the question comes before the first command, so a No leaves
        // the receiver untouched.
        QCOMPARE(FSim->Commands(), commands);
        QVERIFY(!d.Sent());
        // After a No the dialog stays as it was, and the same file can still be sent.
        QVERIFY(btn(d, "BitBtn1")->isEnabled());
        QCOMPARE(btn(d, "BitBtn2")->text(), LangText(3));
        const TDialogHook::Shown asked = TDialogHook::shown().last();
        QCOMPARE(asked.kind, Kind::Question);
        QCOMPARE(asked.text, LangFormat(1520, {QStringLiteral("firmware.Bin")}));
        QCOMPARE(asked.defaultButton, QMessageBox::No);
        QTest::mouseClick(btn(d, "BitBtn2"), Qt::LeftButton);
    });
    QCOMPARE(FSim->FirmwareKind(), 0);
}

void TstLoadSoft::sendFails_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("at");
    // Replies: 0 acknowledges the command, 1 says ready, 2 + k acknowledges block k + 1.
    QTest::newRow("silence after block 5") << int(SimFault::Silence) << 7;
    // Reply 3 is 2 + k with k = 1, the acknowledgement of block 2. In the row above, reply 7 gives
    // k = 5: block 6 is never acknowledged, so block 5 is the last one that was.
    QTest::newRow("wrong acknowledgement of block 2") << int(SimFault::WrongCode) << 3;
    QTest::newRow("silence before ready") << int(SimFault::Silence) << 1;
}

void TstLoadSoft::sendFails()
{
    QFETCH(int, fault);
    QFETCH(int, at);
    startLink(true);
    // Short time-outs, so the rows where the simulator falls silent end quickly.
    FLink->SetTimeOuts(TLinkTimeOuts{300, 300, 300, 300});
    TSimFault f;
    f.Kind = SimFault(fault);
    f.At = at;
    // Set after startLink, so the identification runs without the fault and the transfer is what
    // meets it.
    FSim->SetFault(f);
    const QString path = writeFixture(QStringLiteral("firmware.Bin"), validFile());
    TFLoadSoft d;
    runDialog(d, [&] {
        TDialogHook::fileNext(path);
        d.BitBtn3Click();
        sendNow(d);
        // A failed transfer closes the way to sending just as a finished one does: the button goes
        // off and BitBtn2 changes its text.
        QVERIFY(!btn(d, "BitBtn1")->isEnabled());
        QCOMPARE(btn(d, "BitBtn2")->text(), LangText(1));
        // The simulator may still be working through what was sent before the failure; the count
        // is taken once it has settled.
        QVERIFY(FSim->WaitIdle());
        const int commands = FSim->Commands();
        // Tried both ways: the disabled button ignores the click, and the direct call reaches the
        // dialog's own guard.
        QTest::mouseClick(btn(d, "BitBtn1"), Qt::LeftButton);
        d.BitBtn1Click();
        QCOMPARE(FSim->Commands(), commands);
        d.reject();
    });
    const QList<TDialogHook::Shown> shown = TDialogHook::shown();
    QCOMPARE(shown.last().kind, Kind::Error);
    // The three faults end in the same message, whether the reply was missing or wrong.
    QCOMPARE(shown.last().text, LangText(2202));
    QVERIFY(!FLink->Connected()); // the link was reset
    QCOMPARE(FSim->FirmwareKind(), 0);
}

// Makes the main function with the QApplication the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstLoadSoft)
#include "tst_loadsoft.moc"
