// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's title, its recent files and a file dropped on it,
// offscreen.
#include "DbFixture.h"
#include "MainTestKit.h"
#include "ModalUtil.h"
#include "ReceiverSim.h"
#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/RecoveryFile.h"
#include "database/RecoveryKeeper.h"
#include "database/formats/TextFormat.h"
#include "logic/RecentFiles.h"
#include "windows/common/Dialogs.h"
#include "windows/common/UiState.h"
#include "windows/main/ChooseData.h"
#include "windows/main/Main.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace mainfixture;
using namespace modaltest;

namespace {

using TStep = std::function<void(TFMain &, const QString &folder)>;

QByteArray fullImage()
{
    return fixture::FullImage();
}

// Writes straight into the list's data, so the document must be told by NotifyChanged. It needs a
// list with at least one channel. A second call writes the same name again and so changes nothing
// more.
void changeList(TFMain &w)
{
    w.Data().Channels.Get(0)->Name = "Changed";
    w.Document().NotifyChanged();
}

// What the window answered to the drag and to the drop.
struct TDropAnswer {
    // Both stay IgnoreAction unless the event is accepted, so a refusal can be told from an
    // accepted copy or move.
    Qt::DropAction Enter = Qt::IgnoreAction;
    Qt::DropAction Drop = Qt::IgnoreAction;
};

// Sends a drop of `urls` to the widget as the file manager's would arrive:
// copy or move offered, Shift held, so that a move is proposed.
TDropAnswer dropOn(QWidget *target, const QList<QUrl> &urls, const QString &text = QString())
{
    // The events keep only a pointer to this object, so it has to live until both have been sent.
    QMimeData mime;
    if (!urls.isEmpty())
        mime.setUrls(urls);
    if (!text.isEmpty())
        mime.setText(text);
    // The events' position is in the target's own coordinates, hence rect() and not geometry().
    const QPoint at = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    TDropAnswer answer;
    // The enter must go first: QApplication offers it to the widget and then to its parents, and
    // hands the later drop to the one that accepted it. Shift with a move on offer makes the move
    // the proposed action.
    QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (enter.isAccepted())
        answer.Enter = enter.dropAction();
    QDropEvent drop(QPointF(at), offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(target, &drop);
    if (drop.isAccepted())
        answer.Drop = drop.dropAction();
    // Work the window queued during the drop runs here, so callers can check its result at once.
    QCoreApplication::processEvents();
    return answer;
}

// "a,b" -> {"a", "b"}
QStringList names(const char *commaSeparated)
{
    // Nothing is trimmed: a blank after a comma would become part of the name.
    return QString::fromLatin1(commaSeparated).split(u',');
}

// Gives the menu's entries from the top down. The path is read from the action's data because its
// text carries more than the path. Each action counts, so a separator or an extra command in the
// menu would show up as another name and fail the comparisons.
QStringList recentNames(TFMain &w)
{
    QStringList out;
    for (QAction *a : w.RecentMenu()->actions())
        out << QFileInfo(a->data().toString()).fileName();
    return out;
}

} // namespace

// Lets a step travel through the test table, whose cells are QVariants. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(TStep)

class TstMainFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void title_data();
    void title();
    void titleShowsPort();
    void quietSave_data();
    void quietSave();
    void saveAsStartsWithTheName();
    void changedOnDisk_data();
    void changedOnDisk();
    void recentFiles();
    void recentMissingFile();
    void recentGoesThroughModifiedCheck();
    void recentKeptApartFromSettings();
    void dropOpens_data();
    void dropOpens();
    void dropRefused_data();
    void dropRefused();
    void dropGoesThroughModifiedCheck();
    void recoveryUnwritableTellsOnce();
    void recoveryOfferedAtStart_data();
    void recoveryOfferedAtStart();
    void recoveryFileDamaged();
    void oldDataFolderMovedAtStart();

private:
    // Gives a window whose start-up has ended. Whatever the start-up should find, such as files, a
    // port or queued dialog answers, must be in place before the call.
    std::unique_ptr<TFMain> makeMain(const QStringList &params = {});
    // Only builds the name; neither the file nor its folder is created.
    QString path(const QString &name) const { return FDir->filePath(name); }
    // A list file written in the test's folder; a text file extended when
    // asked, its channels in lists 2 to 7 too.
    QString listFile(const QString &name, bool extended = false);

    // Made anew for each test row and deleted after it, so rows share no files. Windows made
    // within one row do share it, which is how a "next run" is played.
    std::unique_ptr<QTemporaryDir> FDir;
};

void TstMainFiles::initTestCase()
{
    // The switch is static, so setting it once serves the whole run.
    TFTraspaso::SetManualTimers(true);
}

// Qt Test runs this before each test and before each row of a table. The folder must come first,
// since the two calls after it take their paths from it.
void TstMainFiles::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    startCase(*FDir);
    TRecoveryStore::SetDefaultFolder(path(QStringLiteral("data/recovery")));
}

// The order is the reverse of init's: the case is ended while its folder still exists, then the
// static recovery folder is let go so that it does not point into a deleted one, and the folder is
// removed last.
void TstMainFiles::cleanup()
{
    endCase();
    TRecoveryStore::SetDefaultFolder(QString());
    FDir.reset();
}

std::unique_ptr<TFMain> TstMainFiles::makeMain(const QStringList &params)
{
    auto w = mainIn(*FDir, params);
    // qFatal, because QVERIFY returns without a value and so cannot be used in a function that
    // returns one.
    if (!startUp(*w))
        qFatal("the start-up search did not end");
    return w;
}

// The ending picks the contents: exactly ".Txt" gives text, and any other name gives an image,
// "DROP.DAT" and "list.Sdx" included. The extended flag counts for text only.
QString TstMainFiles::listFile(const QString &name, bool extended)
{
    const QString file = path(name);
    TQIRAData db;
    fixture::FillFullList(db);
    QByteArray bytes;
    if (name.endsWith(QStringLiteral(".Txt"))) {
        QList<QByteArray> lines;
        TextFormat::Write(db, extended, lines);
        bytes = JoinLines(lines);
    } else {
        bytes = fullImage();
    }
    if (!writeBytes(file, bytes))
        qFatal("cannot write the fixture");
    return file;
}

void TstMainFiles::title_data()
{
    // Each step runs on a started window, with lista.Dat already in the folder. A QVERIFY that
    // fails inside a step leaves only the step: the row is marked failed, but the title checks
    // after it still run.
    QTest::addColumn<TStep>("step");
    QTest::addColumn<QString>("title");
    QTest::newRow("at start") << TStep([](TFMain &, const QString &) {}) << QStringLiteral("QIRA 7000 Utils");
    // Nothing to lose: a new list nobody touched is not modified.
    QTest::newRow("new list, untouched")
        << TStep([](TFMain &w, const QString &) { w.Listadecanalesnueva1Click(); })
        << QStringLiteral("QIRA 7000 Utils");
    // One satellite is enough to make the new list modified. With no file name to carry it, the
    // mark goes after the program's name.
    QTest::newRow("new list, changed")
        << TStep([](TFMain &w, const QString &) {
               w.Listadecanalesnueva1Click();
               TSateliteRec *sat = w.Data().Satelites.Add();
               QVERIFY(sat);
               w.Document().NotifyChanged();
           })
        << QStringLiteral("QIRA 7000 Utils*");
    QTest::newRow("opened")
        << TStep([](TFMain &w, const QString &f) {
               QVERIFY(w.SecuredLoadFile(TListFileKind::Image, f + QStringLiteral("/lista.Dat")));
           })
        << QStringLiteral("lista.Dat \u2014 QIRA 7000 Utils");
    // With a file open the mark belongs to the file's name, so it stands before the dash.
    QTest::newRow("opened, then changed")
        << TStep([](TFMain &w, const QString &f) {
               QVERIFY(w.SecuredLoadFile(TListFileKind::Image, f + QStringLiteral("/lista.Dat")));
               changeList(w);
           })
        << QStringLiteral("lista.Dat* \u2014 QIRA 7000 Utils");
    // The modified state follows the contents, not the number of changes: with the first channel's
    // old name put back, the list equals the file again and the mark goes.
    QTest::newRow("changed back")
        << TStep([](TFMain &w, const QString &f) {
               QVERIFY(w.SecuredLoadFile(TListFileKind::Image, f + QStringLiteral("/lista.Dat")));
               const auto old = w.Data().Channels.Get(0)->Name;
               changeList(w);
               w.Data().Channels.Get(0)->Name = old;
               w.Document().NotifyChanged();
           })
        << QStringLiteral("lista.Dat \u2014 QIRA 7000 Utils");
    // The file name has to be queued before the save, which opens the file dialog and returns only
    // when it is done. The first argument picks text (true) or image (false). The ending is kept
    // as given, in small letters.
    QTest::newRow("new list saved as text")
        << TStep([](TFMain &w, const QString &f) {
               w.Listadecanalesnueva1Click();
               TDialogHook::fileNext(f + QStringLiteral("/guardada.txt"));
               QVERIFY(w.SaveChnToFile(true, false));
           })
        << QStringLiteral("guardada.txt \u2014 QIRA 7000 Utils");
    // The save clears the mark, and the list goes on under the new name, not the one it was opened
    // from.
    QTest::newRow("opened, then saved under another name")
        << TStep([](TFMain &w, const QString &f) {
               QVERIFY(w.SecuredLoadFile(TListFileKind::Image, f + QStringLiteral("/lista.Dat")));
               changeList(w);
               TDialogHook::fileNext(f + QStringLiteral("/otra.Dat"));
               QVERIFY(w.SaveChnToFile(false, false));
           })
        << QStringLiteral("otra.Dat \u2014 QIRA 7000 Utils");
    // A failed load must leave all of the earlier state alone: the name, the list and its unsaved
    // change.
    QTest::newRow("a refused file keeps the title")
        << TStep([](TFMain &w, const QString &f) {
               QVERIFY(w.SecuredLoadFile(TListFileKind::Image, f + QStringLiteral("/lista.Dat")));
               changeList(w);
               QVERIFY(writeBytes(f + QStringLiteral("/roto.Dat"), "not an image"));
               QVERIFY(!w.SecuredLoadFile(TListFileKind::Image, f + QStringLiteral("/roto.Dat")));
           })
        << QStringLiteral("lista.Dat* \u2014 QIRA 7000 Utils");
}

void TstMainFiles::title()
{
    QFETCH(TStep, step);
    QFETCH(QString, title);
    listFile(QStringLiteral("lista.Dat"));
    auto w = makeMain();
    step(*w, FDir->path());
    QCOMPARE(w->TitleText(), title);
    // The window manager draws the mark from the modified state and the
    // "[*]" after the document's name.
    QCOMPARE(w->isWindowModified(), title.contains(u'*'));
    // Three views of one state have to agree: the mark in the text, Qt's window flag and the
    // document's own answer.
    QCOMPARE(w->isWindowModified(), w->Modified());
    QString marked = title;
    marked.remove(u'*');
    const qsizetype dash = marked.indexOf(QStringLiteral(" \u2014"));
    marked.insert(dash < 0 ? marked.size() : dash, QStringLiteral("[*]"));
    QCOMPARE(w->windowTitle(), marked);
}

void TstMainFiles::titleShowsPort()
{
    // Declared before the window, so it is destroyed after it and the port stays alive as long as
    // the window may use it.
    TReceiverSim sim;
    QVERIFY(sim.Start());
    // Ties port 1 to the simulator's device. It must come before the window is made, because the
    // start-up already connects to the COM1 given as a parameter.
    TCommUnit::SetPortDevice(1, sim.DevicePath());
    auto w = makeMain({QStringLiteral("COM1")});
    QVERIFY(w->Comm()->Connected());
    // The transfer is run through before its data is taken over as the open list.
    runTransfer();
    w->GetDataFromQira();
    QVERIFY(w->ListOpen());
    QCOMPARE(w->TitleText(), QStringLiteral("COM1 \u2014 QIRA 7000 Utils"));
    changeList(*w);
    QCOMPARE(w->TitleText(), QStringLiteral("COM1* \u2014 QIRA 7000 Utils"));
    // Another list in place: the port was that list's.
    QVERIFY(w->SecuredLoadFile(TListFileKind::Image, listFile(QStringLiteral("lista.Dat"))));
    QCOMPARE(w->TitleText(), QStringLiteral("lista.Dat \u2014 QIRA 7000 Utils"));
    // A new list has neither a file nor a port, so only the program's name is left.
    w->Listadecanalesnueva1Click();
    QCOMPARE(w->TitleText(), QStringLiteral("QIRA 7000 Utils"));
}

void TstMainFiles::quietSave_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("undone"); // opened after the file, then undone
    QTest::addColumn<bool>("quiet");     // rewritten without the chooser
    QTest::newRow("an image") << QStringLiteral("lista.Dat") << false << QString() << true;
    QTest::newRow("a text file") << QStringLiteral("lista.Txt") << false << QString() << true;
    // Its lists 2 to 7 go back into it: no chooser, nothing lost.
    QTest::newRow("an extended text file") << QStringLiteral("lista.Txt") << true << QString() << true;
    // The file opened in between is a plain text file. Undo must bring back not only the first
    // file's name but also that it was extended, or the save would need the chooser.
    QTest::newRow("back to an extended text file by undo")
        << QStringLiteral("lista.Txt") << true << QStringLiteral("otra.Txt") << true;
    QTest::newRow("none: the chooser") << QString() << false << QString() << false;
}

void TstMainFiles::quietSave()
{
    QFETCH(QString, file);
    QFETCH(bool, extended);
    QFETCH(QString, undone);
    QFETCH(bool, quiet);
    auto w = makeMain();
    if (file.isEmpty()) {
        w->Listadecanalesnueva1Click();
    } else {
        listFile(file, extended);
        // The kind is worked out from the file name, so one test body serves images and text
        // files.
        QVERIFY(w->SecuredLoadFile(DocumentKindOf(path(file)), path(file)));
        w->SetOpen();
    }
    if (!undone.isEmpty()) {
        listFile(undone);
        QVERIFY(w->SecuredLoadFile(DocumentKindOf(path(undone)), path(undone)));
        w->Deshacer1Click();
        QCOMPARE(w->Document().FileName(), path(file));
    }
    if (file.isEmpty())
        newTouchedList(*w);
    else
        changeList(*w);
    // Kept to prove that a quiet save really rewrote the file and did not just clear the modified
    // state.
    const QByteArray before = file.isEmpty() ? QByteArray() : readBytes(path(file));
    // Only the chooser may show (answered Cancel); a quiet save shows nothing.
    bool chooser = false;
    // Must be queued before the save. If the chooser opens, the timer fires inside its event loop
    // and cancels it, otherwise the save would wait for ever. If the save is quiet, it fires in
    // processEvents below and finds no dialog.
    QTimer::singleShot(0, this, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            chooser = true;
            d->reject();
        }
    });
    QAction *save = w->findChild<QAction *>(QStringLiteral("Guardarlistadecanales1"));
    QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));
    // Triggered as the user would: a disabled action does nothing, so this also checks that the
    // command is available.
    save->trigger();
    // Fires the timer if no dialog's event loop has done so. Its lambda holds `chooser` by
    // reference and must have run before that is read.
    QCoreApplication::processEvents();
    QCOMPARE(chooser, !quiet);
    // No message may appear in either case. value(0) gives an empty entry when the list is empty,
    // where first() would not be allowed.
    QVERIFY2(TDialogHook::shown().isEmpty(), qPrintable(TDialogHook::shown().value(0).text));
    // Cancelling the chooser saves nothing, so the list stays modified.
    QCOMPARE(w->Modified(), !quiet);
    if (quiet) {
        QVERIFY(readBytes(path(file)) != before);
        QCOMPARE(w->Document().FileName(), path(file));
        TQIRAData back;
        TListFileError error;
        QVERIFY(LoadListFile(path(file), DocumentKindOf(path(file)), back, error));
        QCOMPARE(back.Channels.Get(0)->Name.toByteArray(), QByteArray("Changed"));
        // Compares the whole list, not just the changed name. For an extended text file this shows
        // that lists 2 to 7 went back into it.
        QVERIFY(back.IsEqual(w->Data()));
    }
}

void TstMainFiles::saveAsStartsWithTheName()
{
    // Save as: the chooser offers the kind the list came from, and the file
    // dialog starts on the list's own name.
    listFile(QStringLiteral("lista.Txt"));
    auto w = makeMain();
    QVERIFY(w->SecuredLoadFile(TListFileKind::Text, path(QStringLiteral("lista.Txt"))));
    w->SetOpen();
    // Stays 0 if the chooser never shows, which the comparison with 2 below would catch.
    int offered = 0;
    // Queued first because the trigger below does not return while the chooser is open. The choice
    // is read before it is accepted, so it is the one the window preselected.
    QTimer::singleShot(0, this, [&] {
        if (auto *d = qobject_cast<TFChooseData *>(QApplication::activeModalWidget())) {
            offered = d->Choice();
            d->accept();
        }
    });
    // Answers the file dialog that follows the chooser.
    TDialogHook::fileNext(path(QStringLiteral("copia.Txt")));
    QAction *saveAs = w->findChild<QAction *>(QStringLiteral("Guardarcomo1"));
    QCOMPARE(saveAs->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveAs->trigger();
    QCOMPARE(offered, 2);
    const QList<TDialogHook::Shown> files = shownOf(TDialogHook::Kind::SaveFile);
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().text, QStringLiteral("Guardar como..."));
    // Despite its name, this field holds the full path the dialog starts on, file name included.
    QCOMPARE(files.first().folder, path(QStringLiteral("lista.Txt")));
    QVERIFY(QFileInfo::exists(path(QStringLiteral("copia.Txt"))));
    QCOMPARE(w->Document().FileName(), path(QStringLiteral("copia.Txt")));
}

void TstMainFiles::changedOnDisk_data()
{
    QTest::addColumn<bool>("otherProgram"); // wrote the file after this one loaded it
    QTest::addColumn<int>("answer");
    // The answer is not used in this row, since no question may come.
    QTest::newRow("unchanged: no question") << false << int(QMessageBox::NoButton);
    QTest::newRow("changed, No keeps the other's file") << true << int(QMessageBox::No);
    QTest::newRow("changed, Yes replaces it") << true << int(QMessageBox::Yes);
}

void TstMainFiles::changedOnDisk()
{
    QFETCH(bool, otherProgram);
    QFETCH(int, answer);
    const QString file = listFile(QStringLiteral("lista.Dat"));
    auto w = makeMain();
    QVERIFY(w->SecuredLoadFile(TListFileKind::Image, file));
    changeList(*w);
    QByteArray theirs;
    if (otherProgram) {
        // The same size: only the time or the contents tell.
        theirs = readBytes(file);
        // XOR with a value other than 0 always changes the byte, whatever it was: 0x00 becomes
        // 0x55 and 0x55 becomes 0x00. The altered image must still load, because it is read back
        // below.
        theirs[100] = char(theirs.at(100) ^ 0x55);
        QVERIFY(writeBytes(file, theirs));
        TDialogHook::answerNext(QMessageBox::StandardButton(answer));
    }
    w->Guardarlistadecanales1Click();
    const QList<TDialogHook::Shown> asked = shownOf(TDialogHook::Kind::Question);
    QCOMPARE(asked.size(), otherProgram ? 1 : 0);
    if (otherProgram) {
        QVERIFY2(asked.first().text.contains(QStringLiteral("Otro programa ha cambiado")), qPrintable(asked.first().text));
        // Enter alone must not overwrite the other program's work.
        QCOMPARE(asked.first().defaultButton, QMessageBox::No);
    }
    // The file is written when nobody else touched it or when the user agreed. Each check below
    // follows from this one value.
    const bool written = !otherProgram || answer == QMessageBox::Yes;
    QCOMPARE(w->Modified(), !written);
    TQIRAData onDisk;
    TListFileError error;
    QVERIFY(LoadListFile(file, TListFileKind::Image, onDisk, error));
    if (!written)
        QCOMPARE(readBytes(file), theirs);
    else
        QVERIFY(onDisk.IsEqual(w->Data()));
    // Once written here, the file is this program's again: no question.
    if (written) {
        w->Data().Channels.Get(0)->Name = "Otra vez";
        w->Document().NotifyChanged();
        w->Guardarlistadecanales1Click();
        // The record of shown dialogs keeps growing, so an unchanged count means that the second
        // save asked nothing.
        QCOMPARE(shownOf(TDialogHook::Kind::Question).size(), asked.size());
        QVERIFY(!w->Modified());
    }
}

void TstMainFiles::recentFiles()
{
    QStringList files;
    // Ten files, two more than the menu keeps, so that the oldest entries must fall out.
    for (int i = 1; i <= 10; ++i)
        files << listFile(QStringLiteral("l%1.Dat").arg(i));
    auto w = makeMain();
    QVERIFY(!w->RecentMenu()->isEnabled());
    // The submenu sits right under "Obtener lista de canales".
    QMenu *fichero = w->findChild<QMenu *>(QStringLiteral("Fichero1"));
    const QList<QAction *> items = fichero->actions();
    // Compares positions in the menu, so an entry put between the two would fail the test. value()
    // gives null past the end.
    const qsizetype get = items.indexOf(w->findChild<QAction *>(QStringLiteral("Obtenerlistadecanales1")));
    QCOMPARE(items.value(get + 1), w->RecentMenu()->menuAction());
    QCOMPARE(w->RecentMenu()->title(), QStringLiteral("Recientes"));

    for (const QString &f : files.mid(0, 3))
        QVERIFY(w->SecuredLoadFile(TListFileKind::Image, f));
    QCOMPARE(recentNames(*w), names("l3.Dat,l2.Dat,l1.Dat"));
    // Opened again, a file moves to the top, once.
    QVERIFY(w->SecuredLoadFile(TListFileKind::Image, files.at(0)));
    QCOMPARE(recentNames(*w), names("l1.Dat,l3.Dat,l2.Dat"));
    // A save counts too, under the name written (the favourite lists a text
    // file does not keep are let go).
    TDialogHook::answerNext(QMessageBox::Yes);
    // Given without an ending; the save adds ".Txt", and the menu must show the name really
    // written.
    TDialogHook::fileNext(path(QStringLiteral("saved")));
    QVERIFY(w->SaveChnToFile(true, false));
    QCOMPARE(recentNames(*w).first(), QStringLiteral("saved.Txt"));
    // Opens l4 to l10. These seven and saved.Txt fill the eight places, so l1, l3 and l2 drop off
    // the end.
    for (const QString &f : files.mid(3))
        QVERIFY(w->SecuredLoadFile(TListFileKind::Image, f));
    QCOMPARE(recentNames(*w),
             names("l10.Dat,l9.Dat,l8.Dat,l7.Dat,l6.Dat,l5.Dat,l4.Dat,saved.Txt"));
    QVERIFY(w->RecentMenu()->isEnabled());

    // Choosing one opens it.
    TDialogHook::clear();
    // Counting from 0, entry 4 of l10, l9, l8, l7, l6 is l6.Dat, which is files.at(5).
    QAction *fifth = w->RecentMenu()->actions().at(4);
    // Only the end is compared, since the entry's text has something before the path.
    QVERIFY(fifth->text().endsWith(QDir::toNativeSeparators(files.at(5))));
    fifth->trigger();
    QCOMPARE(w->Document().FileName(), files.at(5));
    QCOMPARE(recentNames(*w).first(), QStringLiteral("l6.Dat"));
    QCOMPARE(TDialogHook::shown().size(), 0);

    // The next run finds the same list.
    const QStringList before = recentNames(*w);
    // The first window is destroyed before the second starts, so the list can come only from what
    // was stored in the folder.
    w.reset();
    auto again = makeMain();
    QCOMPARE(recentNames(*again), before);
}

void TstMainFiles::recentMissingFile()
{
    const QString a = listFile(QStringLiteral("a.Dat"));
    const QString b = listFile(QStringLiteral("b.Txt"));
    auto w = makeMain();
    QVERIFY(w->SecuredLoadFile(TListFileKind::Image, a));
    QVERIFY(w->SecuredLoadFile(TListFileKind::Text, b));
    QVERIFY(QFile::remove(a));
    const QString titleBefore = w->TitleText();
    TDialogHook::clear();
    // b was opened last and is at the top, so entry 1 is the removed a.
    w->RecentMenu()->actions().at(1)->trigger();
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::Error);
    QVERIFY(TDialogHook::shown().first().text.contains(QDir::toNativeSeparators(a)));
    // The dead entry leaves the menu once the user has been told, so it cannot fail again.
    QCOMPARE(recentNames(*w), QStringList{QStringLiteral("b.Txt")});
    // Nothing else changed.
    QCOMPARE(w->TitleText(), titleBefore);
    QCOMPARE(w->Document().FileName(), b);
}

void TstMainFiles::recentGoesThroughModifiedCheck()
{
    const QString a = listFile(QStringLiteral("a.Dat"));
    const QString b = listFile(QStringLiteral("b.Dat"));
    auto w = makeMain();
    QVERIFY(w->SecuredLoadFile(TListFileKind::Image, a));
    QVERIFY(w->SecuredLoadFile(TListFileKind::Image, b));
    changeList(*w);
    TDialogHook::clear();
    TDialogHook::answerNext(QMessageBox::Cancel);
    // Entry 1 is a, below the open b. Cancel leaves the menu's order as it was, so the same index
    // serves for the second try.
    w->RecentMenu()->actions().at(1)->trigger();
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::YesNoCancel);
    QCOMPARE(w->Document().FileName(), b);
    QVERIFY(w->Modified());
    // No gives up the change and lets the chosen file load.
    TDialogHook::answerNext(QMessageBox::No);
    w->RecentMenu()->actions().at(1)->trigger();
    QCOMPARE(w->Document().FileName(), a);
    QVERIFY(!w->Modified());
}

void TstMainFiles::recentKeptApartFromSettings()
{
    const QString a = listFile(QStringLiteral("a.Dat"));
    {
        // The window lives only in this block, so what it writes on closing is also covered by the
        // settings check after it.
        auto w = makeMain();
        QVERIFY(w->SecuredLoadFile(TListFileKind::Image, a));
        // absolutePath() drops the file name, so this compares the folders only.
        QCOMPARE(QFileInfo(w->RecentFiles().StoreFile()).absolutePath(),
                 QFileInfo(path(QStringLiteral("data/qira-utils/qira-utils-ui.ini"))).absolutePath());
        QVERIFY(readBytes(w->RecentFiles().StoreFile()).contains(a.toUtf8()));
        // Opened again it is first already: the file is not written again.
        QVERIFY(QFile::remove(w->RecentFiles().StoreFile()));
        // The store was just removed, so any write would bring it back. Its absence below proves
        // that none happened, while the list in memory still has the file.
        QVERIFY(w->SecuredLoadFile(TListFileKind::Image, a));
        QVERIFY(!QFileInfo::exists(w->RecentFiles().StoreFile()));
        QCOMPARE(w->RecentFiles().Files().value(0), a);
    }
    // The settings file knows nothing of it.
    QVERIFY(!readBytes(path(QStringLiteral("qira-utils.Ini"))).contains("a.Dat"));
}

void TstMainFiles::dropOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("onList");
    QTest::newRow("image on the window") << QStringLiteral("drop.Dat") << false;
    QTest::newRow("text on the list pane") << QStringLiteral("drop.Txt") << true;
    // The name does not end in ".Txt", so listFile writes an image, and the window has to
    // recognise the kind from capitals.
    QTest::newRow("any letter case") << QStringLiteral("DROP.DAT") << true;
}

void TstMainFiles::dropOpens()
{
    QFETCH(QString, name);
    QFETCH(bool, onList);
    const QString file = listFile(name);
    auto w = makeMain();
    QVERIFY(w->SecuredLoadFile(TListFileKind::Image, listFile(QStringLiteral("before.Dat"))));
    // On the table, which takes rows dragged inside it, the file goes to the window.
    QWidget *target = onList ? w->ListMainView()->viewport() : static_cast<QWidget *>(w.get());
    const TDropAnswer answer = dropOn(target, {QUrl::fromLocalFile(file)});
    // Taken as a copy though a move was proposed: the file manager keeps the file.
    QCOMPARE(answer.Enter, Qt::CopyAction);
    // The drop is checked as well as the enter: a move reported here would let the sender delete
    // its file.
    QCOMPARE(answer.Drop, Qt::CopyAction);
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(TDialogHook::shown().size(), 0);
    QCOMPARE(w->Document().FileName(), file);
    TQIRAData expected;
    fixture::FillFullList(expected);
    if (name.endsWith(QStringLiteral(".Txt")))
        QCOMPARE(w->Data().Channels.Count(), expected.Channels.Count());
    else
        QCOMPARE(w->Data().Channels.Get(7)->Name, expected.Channels.Get(7)->Name);
    // The drop must also bring the list into view, as restoring a recovered list does.
    QCOMPARE(w->ShownOption(), 1);
    QCOMPARE(recentNames(*w).first(), name);
}

void TstMainFiles::dropRefused_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("says");
    QTest::newRow("another kind") << names("list.Sdx") << QStringLiteral("list.Sdx");
    QTest::newRow("no file there") << names("missing.Dat") << QStringLiteral("missing.Dat");
    QTest::newRow("two files") << names("a.Dat,b.Dat") << QStringLiteral("un solo fichero");
    // The ending is a good one, so the refusal can only come from the URL not being a local file.
    // The host is of a kind reserved never to resolve, so no network matters.
    QTest::newRow("not a local file") << names("http://example.invalid/l.Dat") << QStringLiteral("l.Dat");
}

void TstMainFiles::dropRefused()
{
    // From here on `names` is the fetched column and hides the helper function of that name.
    QFETCH(QStringList, names);
    QFETCH(QString, says);
    QList<QUrl> urls;
    for (const QString &n : names) {
        if (n.startsWith(QStringLiteral("http"))) {
            urls << QUrl(n);
            continue;
        }
        // Each file but the missing one holds a valid image, list.Sdx too. That way only the
        // ending, the number of files or the absence can be the reason for a refusal.
        if (!n.startsWith(QStringLiteral("missing")))
            writeBytes(path(n), fullImage());
        urls << QUrl::fromLocalFile(path(n));
    }
    const QString before = listFile(QStringLiteral("before.Dat"));
    auto w = makeMain();
    QVERIFY(w->SecuredLoadFile(TListFileKind::Image, before));
    TDialogHook::clear();
    dropOn(w.get(), urls);
    // An enter and a drop are both sent, yet the user may be told only once.
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::Error);
    QVERIFY2(TDialogHook::shown().first().text.contains(says), qPrintable(TDialogHook::shown().first().text));
    QCOMPARE(w->Document().FileName(), before);
    // Text without file names is no drop of a file at all.
    TDialogHook::clear();
    dropOn(w.get(), {}, QStringLiteral("just text"));
    QCOMPARE(TDialogHook::shown().size(), 0);
}

void TstMainFiles::dropGoesThroughModifiedCheck()
{
    const QString file = listFile(QStringLiteral("drop.Dat"));
    auto w = makeMain();
    // Gives a list that is modified but has no channels and no file name; the checks after Cancel
    // rely on both.
    newTouchedList(*w);
    TDialogHook::clear();
    TDialogHook::answerNext(QMessageBox::Cancel);
    dropOn(w.get(), {QUrl::fromLocalFile(file)});
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::YesNoCancel);
    QVERIFY(w->Document().FileName().isEmpty());
    QCOMPARE(w->Data().Channels.Count(), 0);
    // The same drop again, now letting the unsaved list go.
    TDialogHook::answerNext(QMessageBox::No);
    dropOn(w.get(), {QUrl::fromLocalFile(file)});
    QCOMPARE(w->Document().FileName(), file);
}

void TstMainFiles::recoveryUnwritableTellsOnce()
{
    // The data folder's place is taken by a file: nothing can be written there.
    QDir().mkpath(path(QStringLiteral("data")));
    // Only "data" exists as a folder; a plain file now stands where init told the recovery store
    // to put its own. It must be there before the window starts.
    QVERIFY(writeBytes(path(QStringLiteral("data/recovery")), "in the way"));
    auto w = makeMain();
    QVERIFY(w->SecuredLoadFile(TListFileKind::Image, listFile(QStringLiteral("a.Dat"))));
    TDialogHook::clear();
    for (int i = 0; i < 3; ++i) {
        changeList(*w);
        // changeList writes the same name each time, so from the second round on this number is
        // what makes the list differ and gives Flush something new to write.
        w->Data().Channels.Get(1)->ServiceID = quint16(i);
        w->Document().NotifyChanged();
        QCoreApplication::processEvents();
        w->Recovery().Flush();
    }
    // Three failed writes, one message.
    QCOMPARE(countShown(TDialogHook::Kind::Error), 1);
    const QString text = TDialogHook::shown().first().text;
    QVERIFY2(text.contains(QStringLiteral("fichero de recuperación")), qPrintable(text));
    QVERIFY(text.contains(QDir::toNativeSeparators(path(QStringLiteral("data/recovery")))));
    // Editing went on.
    QCOMPARE(w->Data().Channels.Get(1)->ServiceID, quint16(2));
    QVERIFY(w->Modified());
}

void TstMainFiles::recoveryOfferedAtStart_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("taken") << int(QMessageBox::Yes);
    QTest::newRow("declined") << int(QMessageBox::No);
    QTest::newRow("put off") << int(QMessageBox::Cancel);
}

void TstMainFiles::recoveryOfferedAtStart()
{
    QFETCH(int, answer);
    const QString folder = path(QStringLiteral("data/recovery"));
    TQIRAData list;
    fixture::FillFullList(list);
    // Flips one favourite flag so the list differs from the plain fixture. IsEqual below then
    // passes only if the stored list itself came back, favourites included.
    list.Channels.Get(9)->Favorites.Set(8, !list.Channels.Get(9)->Favorites[8]);
    QString left;
    {
        // A program that ended without removing its file (its lock let go).
        TRecoveryStore crashed(folder);
        TRecoveryInfo info;
        info.Written = QDateTime::currentDateTimeUtc();
        // Comes back twice after the restart: in the question's text and as COM4 in the title.
        info.Port = 4;
        QCOMPARE(crashed.Write(list, info), TFileError::None);
        // The store goes at the end of this block, so the name is taken now; the checks after the
        // start need it.
        left = crashed.FileName();
    }
    // Must be queued before the window is made, because the question comes up during its start-up.
    TDialogHook::answerNext(QMessageBox::StandardButton(answer));
    auto w = makeMain();
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::YesNoCancel);
    // Enter restores: nothing is lost by a key pressed too soon.
    QCOMPARE(TDialogHook::shown().first().defaultButton, QMessageBox::Yes);
    const QString question = TDialogHook::shown().first().text;
    QVERIFY2(question.contains(QStringLiteral("2500 canales, 127 satélites, 127 antenas y 2048 transponders")),
             qPrintable(question));
    QVERIFY(question.contains(QStringLiteral("Procedía de COM4.")));
    // Put off, the file stays for the next start; else it is gone.
    QCOMPARE(QFileInfo::exists(left), answer == QMessageBox::Cancel);
    // Declined and put off look the same in the window: no list and a bare title. They differ only
    // in the file checked above.
    if (answer != QMessageBox::Yes) {
        QVERIFY(!w->ListOpen());
        QCOMPARE(w->TitleText(), QStringLiteral("QIRA 7000 Utils"));
        return;
    }
    QVERIFY(w->Data().IsEqual(list));
    // A recovered list was never saved to a file of the user's, so it counts as modified from the
    // start.
    QVERIFY(w->Modified());
    QCOMPARE(w->ShownOption(), 1);
    QCOMPARE(w->TitleText(), QStringLiteral("COM4* \u2014 QIRA 7000 Utils"));
    // This program keeps its own copy now.
    const QStringList kept = QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
    // One file under another name: the old one was replaced by this program's own, not taken over.
    QCOMPARE(kept.size(), 1);
    QVERIFY(folder + u'/' + kept.first() != left);
    QCOMPARE(w->Recovery().Writes(), 1);
    // Saved, it is no longer kept.
    TDialogHook::fileNext(path(QStringLiteral("saved.Dat")));
    QVERIFY(w->SaveChnToFile(false, false));
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files), QStringList());
}

void TstMainFiles::recoveryFileDamaged()
{
    const QString folder = path(QStringLiteral("data/recovery"));
    QDir().mkpath(folder);
    const QString damaged = folder + QStringLiteral("/4242-00c0ffee.recovery");
    // Has the ending the start-up looks for, but contents that cannot be read as a list.
    QVERIFY(writeBytes(damaged, "QIRARECO but nothing more"));
    auto w = makeMain();
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::Error);
    QVERIFY(TDialogHook::shown().first().text.contains(QDir::toNativeSeparators(damaged)));
    QVERIFY(!w->ListOpen());
    // Kept aside, not offered again.
    QVERIFY(QFileInfo::exists(damaged + QStringLiteral(".bad")));
    // The first window must be gone before the second start, which finds the folder as the first
    // one left it.
    w.reset();
    TDialogHook::clear();
    auto again = makeMain();
    QCOMPARE(TDialogHook::shown().size(), 0);
}

// An earlier version's doubled folder: its lost list is offered from the
// new folder, its backups listed there; a stale lock goes at start.
void TstMainFiles::oldDataFolderMovedAtStart()
{
    // The variable belongs to the whole process, so its value is kept to be put back for the tests
    // that follow.
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", path(QStringLiteral("share")).toLocal8Bit());
    const QString old = path(QStringLiteral("share/qira-utils/qira-utils"));
    QDir().mkpath(old + QStringLiteral("/backups"));
    const QString image = QStringLiteral("2026-12-20_21-05-33_read.Dat");
    QVERIFY(writeBytes(old + QStringLiteral("/backups/") + image, fullImage()));
    TQIRAData list;
    fixture::FillFullList(list);
    {
        // Lives in its own block: at the end the store lets go of its lock but leaves the file, as
        // after a crash, and the window may then claim it.
        TRecoveryStore crashed(old + QStringLiteral("/recovery"));
        QCOMPARE(crashed.Write(list, TRecoveryInfo()), TFileError::None);
    }
    const QString folder = path(QStringLiteral("data/recovery"));
    QDir().mkpath(folder);
    const QString stale = folder + QStringLiteral("/999999-0000dead.lock");
    // The lock names a process, a program and this machine. The host has to be the real one, since
    // a process number says something only on the machine it belongs to.
    QVERIFY(writeBytes(stale, "999999\nqira-utils\n" + QSysInfo::machineHostName().toLocal8Bit() + "\n"));
    TDialogHook::answerNext(QMessageBox::Yes);
    auto w = makeMain();
    // Put back before the first check, because a failing check returns at once and would leave the
    // changed value behind.
    qputenv("XDG_DATA_HOME", xdg);
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::YesNoCancel);
    QVERIFY(w->Data().IsEqual(list));
    QVERIFY(QFileInfo::exists(path(QStringLiteral("share/qira-utils/backups/")) + image));
    // The whole doubled folder has to go, not just the files in it, or the next start would find
    // it again.
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(!QFileInfo::exists(stale));
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because a class with Q_OBJECT is defined in this .cpp file and not in a header.
QTEST_MAIN(TstMainFiles)
#include "tst_mainfiles.moc"
