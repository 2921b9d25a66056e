// SPDX-License-Identifier: GPL-3.0-or-later
// Receiver backups through the real main window against the simulated
// receiver: every get, write and read-back keeps the bytes that went over the
// line; a verified write that reads back another list fails naming the first
// differing record; a folder that cannot take a backup is told once and the
// transfer completes; the backups window lists and opens them.
#include "DbFixture.h"
#include "MainTestKit.h"
#include "FileSizeLimit.h"
#include "ModalUtil.h"
#include "ReceiverSim.h"

#include "database/ListDocument.h"
#include "database/QIRAData.h"
#include "database/ReceiverBackups.h"
#include "database/formats/ImageFormat.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "windows/backups/Backups.h"
#include "windows/common/Dialogs.h"
#include "windows/common/UiState.h"
#include "windows/link/Traspaso.h"
#include "windows/main/Main.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace mainfixture;
using namespace modaltest;

namespace {

// Drives the main window through its menu handlers while a simulated receiver answers on COM1,
// then compares three things: the bytes the simulator served or stored, the files in the backup
// folder, and the dialogs recorded by TDialogHook. Transfer windows are modal and their timers are
// fired by hand, so a test queues its answers and handlers before it triggers the action that
// needs them. Folders, window state, warning flag and dialog queue are process-wide; init sets
// them up for each test and cleanup resets them. The last tests use the backups window alone,
// without a receiver.
const QString PowerAdvice = QStringLiteral(
    "Proceso concluido, cuando aparezca Good en el display del QIRA, apague y encienda el decodificador mediante el "
    "interruptor trasero");

// What the simulator hands out, with bytes a list written anew would not
// have: a backup made from the loaded list instead of the stream shows.
QByteArray servedImage(int blocks)
{
    QByteArray image = TReceiverSim::BuiltInImage(blocks);
    // Two marked bytes, one at offset 3000 in the second 2048-byte block and one in the very last
    // byte sent, so that a stream cut short or put together from parsed records differs.
    image[3000] = char(0x5A);
    image[blocks * TQIRAData::ImageSize / 64 - 1] = char(0xA5);
    if (blocks == 32)
        image[100000] = char(0x44); // never sent
    return image;
}

// The stream as it crossed the line: the blocks sent, then zeros.
QByteArray onTheLine(const QByteArray &image, int blocks)
{
    // A backup always has the full image size. 32 blocks give 65536 bytes of data followed by
    // zeros; with 64 blocks nothing is left to fill.
    const qsizetype sent = qsizetype(blocks) * 2048;
    return image.left(sent) + QByteArray(TQIRAData::ImageSize - sent, '\0');
}

// `n` transfer windows one after the other, each run by hand to its end.
void runTransfers(int n)
{
    // Ends the recursion. Each handler arms the one for the next window, so runTransfers(2) serves
    // the write and then the read-back.
    if (n <= 0)
        return;
    // Has to be called before the action that opens the window: that action blocks in the modal
    // loop until the transfer is over, so nothing after it could still help.
    onModal<TFTraspaso>([n](TFTraspaso *t) {
        t->FireTimer(TFTraspaso::tiDelayer);
        // Each call is one tick of the transfer, and false means that the clock no longer runs.
        // The cap of 200 ends the loop if a transfer never finishes, so the test fails instead of
        // hanging.
        for (int i = 0; i < 200 && t->FireTimer(TFTraspaso::tiReloj); ++i) {
        }
        runTransfers(n - 1);
    });
}

} // namespace

class TstBackups : public QObject {
    Q_OBJECT

private slots:
    // From here on the transfer windows wait for FireTimer, which makes runTransfers necessary for
    // every transfer in this class.
    void initTestCase() { TFTraspaso::SetManualTimers(true); }
    void init();
    void cleanup();

    void testFoldersArePrivate();
    void getKeepsTheStream_data();
    void getKeepsTheStream();
    void factoryDataKeepsTheStream();
    void writeKeepsWhatWasSent_data();
    void writeKeepsWhatWasSent();
    void verifyNamesTheDifference_data();
    void verifyNamesTheDifference();
    void verifyWhenTheReadBackFails();
    void verifyTellsUnusedBytes();
    void verifyChoiceRemembered();
    void verifyBoxCheckBox();
    void backupFailureToldOnce_data();
    void backupFailureToldOnce();
    void windowListsAndOpens();
    void windowAsksBeforeReplacing_data();
    void windowAsksBeforeReplacing();
    void windowByKeyboard();
    void windowShowsFolder();
    void windowKeepsColumnWidths();

private:
    std::unique_ptr<TFMain> mainOnSim(TReceiverSim &sim);
    QString path(const QString &name) const { return FDir->filePath(name); }
    QString backupsFolder() const { return path(QStringLiteral("backups")); }
    // A new store is built on each call and reads the folder again, so the result is what is on
    // disk at that moment.
    QList<TBackupEntry> backups() const { return TReceiverBackups(backupsFolder()).List(); }
    // Puts a list to the receiver through the save command, the question answered Yes.
    void putToReceiver(TFMain *w, bool verify, int transfers);

    // Created again for each test, so the backups of one are never counted in another.
    std::unique_ptr<QTemporaryDir> FDir;
};

void TstBackups::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    QDir().mkpath(path(QStringLiteral("lang")));
    QDir().mkpath(path(QStringLiteral("user")));
    TReceiverBackups::SetDefaultFolder(backupsFolder());
    TUiState::SetDefaultFileName(path(QStringLiteral("ui/qira-utils-ui.ini")));
    // The warning about a failed backup is given once per process. Without this reset, a test that
    // expects it would depend on which tests ran before.
    ResetBackupWarning();
    noPorts();
    TDialogHook::clear();
    // Silent dialogs are not shown: they take the queued answers and are recorded for shownOf. A
    // question with no answer queued counts as No.
    TDialogHook::setSilent(true);
}

void TstBackups::cleanup()
{
    dropPollers();
    TDialogHook::setSilent(false);
    TDialogHook::clear();
    // The opener set by windowShowsFolder refers to local variables of that test, so it must not
    // outlive it.
    TFBackups::SetFolderOpener({});
    TReceiverBackups::SetDefaultFolder(QString());
    TUiState::SetDefaultFileName(QString());
    noPorts(false);
    // Last, once the process-wide defaults no longer point into the folder that is deleted here.
    FDir.reset();
}

std::unique_ptr<TFMain> TstBackups::mainOnSim(TReceiverSim &sim)
{
    // QVERIFY cannot be used in a function that returns a value, since it returns without one, so
    // a failed set-up ends the program. The simulator is started first because its device path is
    // needed for the port mapping. Callers declare it before the window, so that it is destroyed
    // after it.
    if (!sim.Start())
        qFatal("the simulated receiver did not start");
    TCommUnit::SetPortDevice(1, sim.DevicePath());
    auto w = newMain(FDir->path(), path(QStringLiteral("user")), path(QStringLiteral("lang")), {QStringLiteral("COM1")});
    patientIdentify(*w);
    if (!startUp(*w) || !w->Comm()->Connected())
        qFatal("no receiver on the simulator");
    TLinkTimeOuts quick;
    // Shortened only once the receiver has been identified. The tests that let it fall silent then
    // wait 300 ms per read or write, not the usual time.
    quick.Read = 300;
    quick.Write = 300;
    w->Comm()->SetTimeOuts(quick);
    return w;
}

void TstBackups::putToReceiver(TFMain *w, bool verify, int transfers)
{
    // Everything is queued before the click, which returns only when the last box and transfer are
    // done. A verified write needs two transfers, the write and the read-back; a plain one needs
    // one.
    chooseNext(1);
    runTransfers(transfers);
    TDialogHook::checkNext(verify);
    TDialogHook::answerNext(QMessageBox::Yes);
    w->Guardarlistadecanales1Click();
}

// Even a test run by hand outside ctest never writes into the user's data:
// the store and the window state go where the test says.
void TstBackups::testFoldersArePrivate()
{
    QCOMPARE(TReceiverBackups::DefaultFolder(), backupsFolder());
    QCOMPARE(TReceiverBackups().Folder(), backupsFolder());
    QCOMPARE(TUiState::DefaultFileName(), path(QStringLiteral("ui/qira-utils-ui.ini")));
    // Under ctest the data folder itself is the test's own as well.
    if (qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        QVERIFY(!qEnvironmentVariable("XDG_DATA_HOME").startsWith(QDir::homePath() + QStringLiteral("/.local")));
}

void TstBackups::getKeepsTheStream_data()
{
    QTest::addColumn<int>("blocks");
    QTest::newRow("32 blocks") << 32;
    QTest::newRow("64 blocks") << 64;
}

void TstBackups::getKeepsTheStream()
{
    QFETCH(int, blocks);
    TReceiverSim sim;
    sim.SetImage(servedImage(blocks));
    auto w = mainOnSim(sim);
    // The answer to the choice the command asks for; it is queued first, as the command runs to
    // its end within the click below.
    chooseNext(1);
    runTransfers(1);
    w->Obtenerlistadecanales1Click();
    QVERIFY(w->ListOpen());
    QCOMPARE(shownOf(TDialogHook::Kind::Error).size(), 0);
    const QList<TBackupEntry> kept = backups();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().Direction, TBackupDirection::Read);
    // For 32 blocks the expected bytes end in zeros from 65536 on, so the marked byte at 100000,
    // which the simulator holds but does not send, must be missing from the backup.
    QCOMPARE(readBytes(kept.first().Path), onTheLine(servedImage(blocks), blocks));
    // The time is compared within two minutes either way, which leaves room for a slow machine and
    // still catches a wrong date or time zone.
    QVERIFY(qAbs(kept.first().When.secsTo(QDateTime::currentDateTime())) < 120);
    QVERIFY(sim.Problems().isEmpty());
}

void TstBackups::factoryDataKeepsTheStream()
{
    TReceiverSim sim;
    sim.SetImage(servedImage(64));
    auto w = mainOnSim(sim);
    // The name for the save dialog, queued because the double click below starts the whole
    // operation and returns when it is over.
    TDialogHook::fileNext(path(QStringLiteral("factory.Dat")));
    runTransfers(1);
    QTreeView *list = w->ListMainView();
    const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // This transfer goes to a file the user names, not to the open list, and still leaves a backup
    // with the same bytes. With 64 blocks the full image crosses, so no zeros are expected.
    QCOMPARE(readBytes(path(QStringLiteral("factory.Dat"))), servedImage(64));
    const QList<TBackupEntry> kept = backups();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().Direction, TBackupDirection::Read);
    QCOMPARE(readBytes(kept.first().Path), servedImage(64));
}

void TstBackups::writeKeepsWhatWasSent_data()
{
    QTest::addColumn<bool>("verify");
    QTest::newRow("plain write") << false;
    QTest::newRow("verified write") << true;
}

void TstBackups::writeKeepsWhatWasSent()
{
    QFETCH(bool, verify);
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(64)));
    // Any change to the list will do. It makes the list modified, so that the flag cleared by the
    // write can be observed afterwards.
    w->Data().LNumber = 77;
    QVERIFY(w->Modified());
    putToReceiver(w.get(), verify, verify ? 2 : 1);
    QCOMPARE(sim.WriteCount(), 1);
    QVERIFY(!w->Modified());
    QCOMPARE(shownOf(TDialogHook::Kind::Error).size(), 0);
    const QList<TBackupEntry> kept = backups();
    QCOMPARE(kept.size(), verify ? 2 : 1);
    // Newest first: the read-back came after the write.
    const TBackupEntry &written = kept.last();
    QCOMPARE(written.Direction, TBackupDirection::Written);
    // Compared with what the simulator received, not with a list encoded again, so the backup is
    // proved to hold the bytes that were sent.
    QCOMPARE(readBytes(written.Path), sim.Written());
    if (verify) {
        QCOMPARE(kept.first().Direction, TBackupDirection::Read);
        QCOMPARE(readBytes(kept.first().Path), onTheLine(sim.Image(), 64));
    }
    // The check's result first, then the advice to switch off and on, once.
    QStringList infos;
    for (const TDialogHook::Shown &s : shownOf(TDialogHook::Kind::Info))
        infos << s.text;
    QStringList expected{PowerAdvice};
    if (verify)
        expected.prepend(QStringLiteral("Comprobado: el QIRA 7000 guarda la lista enviada."));
    // Only the last messages are compared, since loading and connecting may have left others
    // before them. The count below makes sure that the advice does not appear twice.
    QCOMPARE(infos.mid(infos.size() - expected.size()), expected);
    QCOMPARE(infos.count(PowerAdvice), 1);
    QVERIFY(sim.Problems().isEmpty());
}

// The receiver keeps something else than it got: the write is no success,
// the list stays modified, and the box names where the lists part.
void TstBackups::verifyNamesTheDifference_data()
{
    QTest::addColumn<QByteArray>("marker"); // its first byte is spoilt
    QTest::addColumn<QString>("named");
    QTest::newRow("channel 17") << QByteArray("Chan 16") << QStringLiteral("Canal 17");
    QTest::newRow("satellite 2") << QByteArray("HOTBIRD") << QStringLiteral("Satélite 2");
}

void TstBackups::verifyNamesTheDifference()
{
    QFETCH(QByteArray, marker);
    QFETCH(QString, named);
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(64)));
    // Twenty channels, so that the one named is the 17th.
    for (int i = 3; i < 20; ++i) {
        const TChannelRec *model = w->Data().Channels.Get(0);
        // Records refer to each other by pointer, so the new channels take satellite, transponder
        // and antenna from a channel of the same list.
        fixture::Add(w->Data().Channels, {.Satelite = model->Satelite,
                                          .Transponder = model->Transponder,
                                          .Antena = model->Antena,
                                          .Name = QByteArray("Chan " + QByteArray::number(i)),
                                          .ServiceID = quint16(1000 + i)});
    }
    QByteArray image;
    {
        TQIRAData copy;
        copy.Assign(w->Data());
        QVERIFY(!ImageFormat::Write(copy, image).Failed());
    }
    // The place of the record is searched for in the encoded image, so the test does not depend on
    // the layout. The fault then makes the simulator store another byte at that offset.
    const qsizetype at = image.indexOf(marker);
    QVERIFY(at > 0);
    sim.SetFault({SimFault::StoreOther, int(at), 0});
    putToReceiver(w.get(), true, 2);
    QCOMPARE(sim.WriteCount(), 1);
    // The bytes arrived intact and only the stored copy differs, so the difference can be found by
    // the read-back alone. A single write also shows that a failed check does not send the list
    // again.
    QCOMPARE(sim.Written(), image);
    // The list counts as unsaved until the receiver is known to hold it, so the user is still
    // asked before losing it.
    QVERIFY(w->Modified());
    const QList<TDialogHook::Shown> errors = shownOf(TDialogHook::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().text, QStringLiteral("La comprobación ha fallado: el QIRA 7000 no guarda la lista "
                                                 "enviada.\nPrimera diferencia: ")
                 + named);
    // A failed check is no success: no "Comprobado" and no advice to
    // switch the receiver off and on.
    for (const TDialogHook::Shown &s : shownOf(TDialogHook::Kind::Info))
        QVERIFY2(!s.text.startsWith(QStringLiteral("Comprobado")) && s.text != PowerAdvice, qPrintable(s.text));
    // Both directions kept, the read-back as the receiver gave it.
    const QList<TBackupEntry> kept = backups();
    QCOMPARE(kept.size(), 2);
    QCOMPARE(readBytes(kept.last().Path), image);
    QCOMPARE(readBytes(kept.first().Path), sim.Image());
    QVERIFY(sim.Image() != image);
    QVERIFY(sim.Problems().isEmpty());
}

// A byte spoilt between the regions decides nothing: verified, with a line
// that names it, then the advice to switch off and on.
void TstBackups::verifyTellsUnusedBytes()
{
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(64)));
    w->Data().LNumber = 6;
    // 28668 is 0x6FFC, the offset the message must name. No record covers it, so the lists read
    // from both images are equal although the bytes are not.
    sim.SetFault({SimFault::StoreOther, 28668, 0});
    putToReceiver(w.get(), true, 2);
    QCOMPARE(sim.WriteCount(), 1);
    QVERIFY(!w->Modified());
    QCOMPARE(shownOf(TDialogHook::Kind::Error).size(), 0);
    const QList<TDialogHook::Shown> infos = shownOf(TDialogHook::Kind::Info);
    // Checked first because the next step reads the last message but one, and an index below zero
    // would end the program.
    QVERIFY(infos.size() >= 2);
    QCOMPARE(infos.at(infos.size() - 2).text,
             QStringLiteral("Comprobado: el QIRA 7000 guarda la lista enviada.\nAdemás, 1 bytes fuera de los "
                            "registros no son los enviados: 0x6FFC"));
    QCOMPARE(infos.last().text, PowerAdvice);
    QVERIFY(sim.Problems().isEmpty());
}

void TstBackups::verifyWhenTheReadBackFails()
{
    TReceiverSim sim;
    // The receiver falls silent in the exchange after the write.
    sim.OnWritten = [&sim](const QByteArray &) { sim.SetFault({SimFault::Silence, 2, 0}); };
    auto w = mainOnSim(sim);
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(64)));
    w->Data().LNumber = 5;
    putToReceiver(w.get(), true, 2);
    QCOMPARE(sim.WriteCount(), 1);
    QVERIFY(w->Modified());
    const QList<TDialogHook::Shown> errors = shownOf(TDialogHook::Kind::Error);
    // One error comes from the transfer that broke off, and the second, from the command, tells
    // the user that the list was written but could not be checked.
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.last().text, QStringLiteral("La lista se ha escrito en el QIRA 7000, pero no se ha podido leer de "
                                                "nuevo para comprobarla."));
    for (const TDialogHook::Shown &s : shownOf(TDialogHook::Kind::Info))
        QVERIFY2(s.text != PowerAdvice, qPrintable(s.text));
    // Only what did cross: the write.
    const QList<TBackupEntry> kept = backups();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().Direction, TBackupDirection::Written);
    // The callback is removed before waiting, and the wait lets the simulator finish the broken
    // exchange before it is destroyed.
    sim.OnWritten = nullptr;
    QVERIFY(sim.WaitIdle());
}

// Off at first; what the user leaves in the box is what the next write
// starts with, kept in the settings file (the preference of the same name).
void TstBackups::verifyChoiceRemembered()
{
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(64)));
    w->Data().LNumber = 1;
    chooseNext(1);
    w->Guardarlistadecanales1Click(); // silent: the question answers No
    QList<TDialogHook::Shown> questions = shownOf(TDialogHook::Kind::Question);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.first().check, QStringLiteral("Comprobar después de escribir"));
    QVERIFY(!questions.first().checked);
    QCOMPARE(sim.WriteCount(), 0);

    // Ticked and then No: nothing is sent, the tick stays.
    chooseNext(1);
    TDialogHook::checkNext(true);
    TDialogHook::answerNext(QMessageBox::No);
    w->Guardarlistadecanales1Click();
    QCOMPARE(sim.WriteCount(), 0);
    // Clears the recorded dialogs, so that the next question is the only one and first() refers to
    // it.
    TDialogHook::clear();
    chooseNext(1);
    // putToReceiver is not used here because it sets the check box itself. With no tick queued,
    // the box shows the remembered choice, and two transfers are needed because that choice is to
    // verify.
    runTransfers(2);
    TDialogHook::answerNext(QMessageBox::Yes);
    w->Guardarlistadecanales1Click();
    questions = shownOf(TDialogHook::Kind::Question);
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions.first().checked);
    QCOMPARE(sim.WriteCount(), 1);
    QCOMPARE(backups().size(), 2); // written and read back
    QVERIFY(GConfig().VerifyWrites);
    // The window state is written to disk first, so that the missing "Verify" in its file means it
    // is kept elsewhere and not that it is still unsaved. The settings file must have it, as S
    // between CRLF line ends.
    UiState()->Sync();
    QVERIFY(!readBytes(TUiState::DefaultFileName()).contains("Verify"));
    QVERIFY(readBytes(path(QStringLiteral("qira-utils.Ini"))).contains("\r\nVerify=S\r\n"));
}

// The real box: the check box sits below the question and is what counts.
void TstBackups::verifyBoxCheckBox()
{
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(64)));
    w->Data().LNumber = 3;
    // A silent dialog never builds a real box, so silence is lifted for this question only.
    TDialogHook::setSilent(false);
    chooseNext(1);
    bool sawBox = false;
    onModalClosing<QMessageBox>([&](QMessageBox *box) {
        auto *check = box->findChild<QCheckBox *>(QStringLiteral("CheckBox"));
        QVERIFY(check);
        QCOMPARE(check->text(), QStringLiteral("Comprobar después de escribir"));
        QVERIFY(!check->isChecked());
        // No is the default, so pressing Enter by habit does not overwrite the list in the
        // receiver.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        // A failed check inside the handler leaves only the handler. The flag, tested after the
        // command, also catches the case where the box never appeared.
        sawBox = true;
        check->click();
        // The rest of the write, boxes included, runs unseen.
        TDialogHook::setSilent(true);
        runTransfers(2);
        box->button(QMessageBox::Yes)->click();
    });
    w->Guardarlistadecanales1Click();
    QVERIFY(sawBox);
    QCOMPARE(sim.WriteCount(), 1);
    QCOMPARE(backups().size(), 2);
    QVERIFY(!w->Modified());
}

void TstBackups::backupFailureToldOnce_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("folder cannot be made") << false;
    QTest::newRow("disk full") << true;
}

// The backup fails, the user hears of it once in this run, and every
// transfer still does what it is for.
void TstBackups::backupFailureToldOnce()
{
    QFETCH(bool, full);
    QString folder = backupsFolder();
    if (!full) {
        // A plain file sits where the parent folder would have to be, so the backup folder cannot
        // be created, whatever rights the user has.
        QVERIFY(writeBytes(path(QStringLiteral("file")), "not a folder"));
        folder = path(QStringLiteral("file/backups"));
    }
    TReceiverBackups::SetDefaultFolder(folder);
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    std::unique_ptr<fsizetest::TFileSizeLimit> limit;
    if (full) {
        // Stands in for a full disk: a file may grow to 4096 bytes, far less than an image. It is
        // set after the start, so that the files written while starting are not affected.
        limit = std::make_unique<fsizetest::TFileSizeLimit>(4096);
        QVERIFY(limit->ok());
    }
    // Two reads and the write below make three failed backups, yet one error is expected in all.
    for (int round = 0; round < 2; ++round) {
        chooseNext(1);
        runTransfers(1);
        w->Obtenerlistadecanales1Click();
        QVERIFY(w->ListOpen());
        // The list received is complete although its backup failed. The temporary list built by
        // the lambda lives until the comparison is done.
        QVERIFY(w->Data().IsEqual(*[] {
            auto d = std::make_unique<TQIRAData>();
            ImageFormat::Read(QByteArrayView(TReceiverSim::BuiltInImage(64)), *d);
            return d;
        }()));
    }
    w->Data().LNumber = 9;
    putToReceiver(w.get(), false, 1);
    // Lifted before the checks, so that the limit does not apply to anything else the test writes.
    limit.reset();
    QCOMPARE(sim.WriteCount(), 1);
    QVERIFY(!w->Modified());
    const QList<TDialogHook::Shown> errors = shownOf(TDialogHook::Kind::Error);
    QCOMPARE(errors.size(), 1);
    const QString start = QStringLiteral("No se ha podido guardar la copia de la lista del QIRA 7000 en la carpeta ")
        + QDir::toNativeSeparators(folder) + QStringLiteral(": ");
    QVERIFY2(errors.first().text.startsWith(start), qPrintable(errors.first().text));
    const QStringList lines = errors.first().text.split(u'\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.first().size() > start.size()); // the reason
    // A backup that failed half-way leaves no entry behind, so the window never offers a truncated
    // file.
    QVERIFY(TReceiverBackups(folder).List().isEmpty());
    QVERIFY(sim.Problems().isEmpty());
}

void TstBackups::windowListsAndOpens()
{
    TReceiverBackups store(backupsFolder());
    QString error;
    const QDateTime at(QDate(2026, 12, 20), QTime(21, 5, 33));
    QByteArray older = TReceiverSim::BuiltInImage(64);
    // Changes the list number in the image itself. It is expected as 42 in the last column, which
    // shows that the window reads each file and does not rely on its name.
    older[24] = char(42); // LNumber
    QVERIFY(store.Store(older, TBackupDirection::Read, &error, at));
    // The times are given, not taken from the clock: one hour after 21:05:33 is 22:05:33, and the
    // third backup is a day later. The window has to sort them newest first, the reverse of the
    // order stored here.
    QVERIFY(store.Store(TReceiverSim::BuiltInImage(32), TBackupDirection::Written, &error, at.addSecs(3600)));
    // The store keeps bytes without checking that they form a list, so this succeeds. The window
    // must cope with it and show a dash for each count.
    QVERIFY(store.Store("broken", TBackupDirection::Read, &error, at.addDays(1)));

    auto w = newMain(FDir->path(), path(QStringLiteral("user")), path(QStringLiteral("lang")));
    w->show();
    w->FormActivate();
    auto *item = w->findChild<QAction *>(QStringLiteral("Copiasdelreceptor1"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Copias del receptor..."));
    QVERIFY(item->isEnabled());
    // Filled inside the handler and compared after it, because the dialog and its model exist only
    // while the window is open.
    QStringList header, rows[3];
    QString folderText;
    bool emptyShown = true;
    onModalClosing<TFBackups>([&](TFBackups *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Copias del receptor"));
        auto *list = d->findChild<QTreeView *>(QStringLiteral("ListBackups"));
        QVERIFY(list);
        const QAbstractItemModel *m = list->model();
        for (int c = 0; c < m->columnCount(); ++c)
            header << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(m->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            rows[r] = rowTexts(m, r);
        // Every column wide enough for its texts.
        const QFontMetrics fm(list->font());
        for (int c = 0; c < m->columnCount(); ++c)
            for (int r = 0; r < 3; ++r)
                QVERIFY2(list->header()->sectionSize(c) > fm.horizontalAdvance(m->index(r, c).data().toString()),
                         qPrintable(m->index(r, c).data().toString()));
        folderText = d->findChild<QLabel *>(QStringLiteral("LabelFolder"))->text();
        emptyShown = d->findChild<QLabel *>(QStringLiteral("LabelEmpty"))->isVisible();
        // The middle one, a 32-block image that was written.
        list->setCurrentIndex(m->index(1, 0));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BtnOpen")), Qt::LeftButton);
    });
    item->trigger();
    QCOMPARE(header, (QStringList{QStringLiteral("Fecha"), QStringLiteral("Transferencia"), QStringLiteral("Canales"),
                                  QStringLiteral("Satélites"), QStringLiteral("Antenas"), QStringLiteral("Transponders"),
                                  QStringLiteral("Número de lista")}));
    QCOMPARE(rows[0], (QStringList{QStringLiteral("2026-12-21  21:05:33"), QStringLiteral("Leída del QIRA 7000"),
                                   QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                                   QStringLiteral("-")}));
    QCOMPARE(rows[1], (QStringList{QStringLiteral("2026-12-20  22:05:33"), QStringLiteral("Escrita en el QIRA 7000"),
                                   QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"),
                                   QStringLiteral("0")}));
    QCOMPARE(rows[2], (QStringList{QStringLiteral("2026-12-20  21:05:33"), QStringLiteral("Leída del QIRA 7000"),
                                   QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"),
                                   QStringLiteral("42")}));
    QCOMPARE(folderText, QStringLiteral("Carpeta: ") + QDir::toNativeSeparators(backupsFolder()));
    QVERIFY(!emptyShown);
    // Opened as a file is opened.
    QVERIFY(w->ListOpen());
    QCOMPARE(w->ShownOption(), 1);
    QVERIFY(!w->Modified());
    // The expected list is read from the same 32-block image, so the comparison covers the full
    // contents and not just the counts.
    TQIRAData expected;
    QVERIFY(!ImageFormat::Read(QByteArrayView(TReceiverSim::BuiltInImage(32)), expected).Failed());
    QVERIFY(w->Data().IsEqual(expected));
    QCOMPARE(w->Document().FileName(), store.List().at(1).Path);

    // The broken one is refused with the load's error; the list stays.
    onModalClosing<TFBackups>([](TFBackups *d) {
        auto *list = d->findChild<QTreeView *>(QStringLiteral("ListBackups"));
        list->setCurrentIndex(list->model()->index(0, 0));
        d->BtnOpenClick();
    });
    // Removes the dialogs recorded so far, so that the single error counted below belongs to the
    // broken backup.
    TDialogHook::clear();
    item->trigger();
    QCOMPARE(shownOf(TDialogHook::Kind::Error).size(), 1);
    QVERIFY(w->Data().IsEqual(expected));
}

void TstBackups::windowAsksBeforeReplacing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("cancel keeps the list") << int(QMessageBox::Cancel) << false;
    QTest::newRow("no drops the changes") << int(QMessageBox::No) << true;
}

void TstBackups::windowAsksBeforeReplacing()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QString error;
    QVERIFY(TReceiverBackups(backupsFolder()).Store(TReceiverSim::BuiltInImage(64), TBackupDirection::Read, &error));
    auto w = newMain(FDir->path(), path(QStringLiteral("user")), path(QStringLiteral("lang")));
    w->show();
    w->FormActivate();
    w->Listadecanalesnueva1Click();
    // An empty new list would have nothing to lose. Adding a satellite makes it modified, which is
    // what brings up the question.
    w->Data().Satelites.Add();
    w->Document().NotifyChanged();
    QVERIFY(w->Modified());
    onModalClosing<TFBackups>([](TFBackups *d) { d->BtnOpenClick(); });
    TDialogHook::answerNext(QMessageBox::StandardButton(answer));
    w->findChild<QAction *>(QStringLiteral("Copiasdelreceptor1"))->trigger();
    QCOMPARE(shownOf(TDialogHook::Kind::YesNoCancel).size(), 1);
    // The new list has no channels and the backup has three, so the count tells which of the two
    // is open. After Cancel the list is also still modified.
    QCOMPARE(w->Data().Channels.Count(), opened ? 3 : 0);
    QCOMPARE(w->Modified(), !opened);
}

// The newest backup is current: Enter opens it, Esc closes without a choice;
// with none, the window says where they will be and opens nothing.
void TstBackups::windowByKeyboard()
{
    {
        TFBackups empty(nullptr, backupsFolder());
        QCOMPARE(empty.RowCount(), 0);
        QVERIFY(!empty.findChild<QPushButton *>(QStringLiteral("BtnOpen"))->isEnabled());
        // The dialog has not been shown yet, so isVisible would be false for each child. isHidden
        // tells whether the label itself was hidden.
        QVERIFY(!empty.findChild<QLabel *>(QStringLiteral("LabelEmpty"))->isHidden());
        onModal<TFBackups>([](TFBackups *d) { QTest::keyClick(d->findChild<QTreeView *>(), Qt::Key_Return); });
        // Enter must do nothing with no backups, so the window would stay open for good; Esc
        // closes it after a moment. The dialog is the timer's context, so the call is dropped if
        // the dialog is gone by then.
        QTimer::singleShot(200, &empty, [&empty] {
            if (empty.isVisible())
                QTest::keyClick(&empty, Qt::Key_Escape);
        });
        QCOMPARE(empty.Execute(), QString());
    }
    QString error;
    TReceiverBackups store(backupsFolder());
    // Dated one day back, so that the order does not hang on two files stored within the same
    // second.
    QVERIFY(store.Store("old", TBackupDirection::Read, &error, QDateTime::currentDateTime().addDays(-1)));
    QVERIFY(store.Store("new", TBackupDirection::Written, &error));
    {
        TFBackups d(nullptr, backupsFolder());
        onModal<TFBackups>([](TFBackups *w) {
            // Down leads from the newest to the older one. Execute returns the path of the chosen
            // file, and its contents tell which one it was.
            QTest::keyClick(w->findChild<QTreeView *>(QStringLiteral("ListBackups")), Qt::Key_Down);
            QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(readBytes(d.Execute()), QByteArray("old"));
    }
    {
        TFBackups d(nullptr, backupsFolder());
        // No row is selected first: the key goes to whatever has the focus, which proves that the
        // list has it and that the newest backup is current.
        onModal<TFBackups>([](TFBackups *w) { QTest::keyClick(w->focusWidget(), Qt::Key_Return); });
        QCOMPARE(readBytes(d.Execute()), QByteArray("new"));
    }
    {
        TFBackups d(nullptr, backupsFolder());
        onModal<TFBackups>([](TFBackups *w) { QTest::keyClick(w->focusWidget(), Qt::Key_Escape); });
        QCOMPARE(d.Execute(), QString());
    }
}

void TstBackups::windowShowsFolder()
{
    QList<QUrl> asked;
    bool answer = true;
    // Replaces the desktop's file manager, so no window opens. It notes the address asked for, and
    // its return value says whether showing the folder worked.
    TFBackups::SetFolderOpener([&](const QUrl &url) {
        asked << url;
        return answer;
    });
    TFBackups d(nullptr, backupsFolder());
    d.BtnFolderClick();
    QCOMPARE(asked, QList<QUrl>{QUrl::fromLocalFile(backupsFolder())});
    // init does not make this folder and nothing has been stored yet, so it exists only because
    // the backups window created it before showing it.
    QVERIFY(QFileInfo(backupsFolder()).isDir());
    QCOMPARE(shownOf(TDialogHook::Kind::Error).size(), 0);
    answer = false;
    d.BtnFolderClick();
    const QList<TDialogHook::Shown> errors = shownOf(TDialogHook::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().text,
             QStringLiteral("No se ha podido mostrar la carpeta ") + QDir::toNativeSeparators(backupsFolder()));
}

// Column widths and the window's place are the user's from one use to the next.
void TstBackups::windowKeepsColumnWidths()
{
    TUiState state(path(QStringLiteral("ui/own.ini")));
    // The state is a local object with a file of its own. It has to be detached again at the end,
    // before it is destroyed.
    SetUiState(&state);
    int first = 0;
    {
        TFBackups d(nullptr, backupsFolder());
        QHeaderView *header = d.findChild<QTreeView *>(QStringLiteral("ListBackups"))->header();
        // The default width plus 37 cannot be mistaken for the default, so the second window
        // passes only if it has restored the value.
        first = header->sectionSize(0) + 37;
        header->resizeSection(0, first);
        // Closed without a choice: the widths are kept however the window is left, not just after
        // opening a backup.
        onModal<TFBackups>([](TFBackups *w) { w->reject(); });
        d.Execute();
    }
    {
        TFBackups d(nullptr, backupsFolder());
        QCOMPARE(d.findChild<QTreeView *>(QStringLiteral("ListBackups"))->header()->sectionSize(0), first);
    }
    SetUiState(nullptr);
}

QTEST_MAIN(TstBackups)
#include "tst_backups.moc"
