// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo in the real main window, offscreen: Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z after each kind of command, the "Edición" items naming the
// step and off when there is none, the view back on the rows that changed,
// and no undo under an open editor or a transfer.
#include "DbFixture.h"
#include "MainTestKit.h"
#include "ModalUtil.h"
#include "ReceiverSim.h"
#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "database/ListHistory.h"
#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "support/Lang.h"
#include "windows/common/ChannelRows.h"
#include "windows/common/Dialogs.h"
#include "windows/common/Errors.h"
#include "windows/common/UiState.h"
#include "windows/editors/EditNum.h"
#include "windows/editors/ModChannel.h"
#include "windows/editors/ModSatelite.h"
#include "windows/favourites/Favoritos.h"
#include "windows/tools/Tools.h"
#include "windows/link/Traspaso.h"
#include "windows/main/Main.h"
#include "windows/views/Mover.h"
#include "windows/views/TableView.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace modaltest;

namespace {

// Three satellites with antennas, transponders and six channels each, and a
// satellite with a transponder that no channel uses (for the purge).
QByteArray baseImage()
{
    // Comes back as image bytes because SecuredLoadBin takes a whole image. qFatal stands where a
    // test would use QVERIFY: that macro returns without a value, which a function returning
    // QByteArray cannot do.
    TQIRAData db;
    fixture::FillSmallList(db, 3, 6);
    db.LNumber = 12;
    // Without this unused pair the "purge" row would find nothing to remove, and eachCommand fails
    // a command that leaves the list as it was.
    TSateliteRec *spare = fixture::AddSat(db, 900, 'w', "Unused");
    fixture::AddTp(db, spare, 10777);
    QByteArray image;
    if (ImageFormat::Write(db, image).Failed())
        qFatal("base list refused");
    return image;
}

QByteArray otherImage()
{
    // Smaller than the base list, one satellite and two channels, so loading it over the base list
    // is a change that eachCommand can see.
    TQIRAData db;
    fixture::FillSmallList(db, 1, 2);
    QByteArray image;
    ImageFormat::Write(db, image);
    return image;
}

using TCommand = std::function<void(TFMain &, const QString &folder)>;

} // namespace

// Drives a real TFMain by keys, menu items and handlers, and judges the result by comparing whole
// copies of its list. A test normally takes its window from mainWithList(), selects rows with
// select(), runs a command, then presses undo or redo through key() and looks at data, item texts,
// selection and scroll position. init() and cleanup() run around each test and each data row, so
// no history or file passes from one to the next.
class TstUndo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuBeforeAnyStep();
    void eachCommand_data();
    void eachCommand();
    void namesFollowTheHistory();
    void viewComesBackNearTheRows();
    void refusedUnderEditor();
    void refusedDuringTransfer();

private:
    // The caller owns the window. It dies at the end of the test function, before cleanup()
    // removes the folder it was started in.
    std::unique_ptr<TFMain> mainWithList();
    QTreeView *list(TFMain &w) const { return w.ListMainView(); }
    // Goes through the model, because the list widget itself does not know which table view fills
    // it. Null when the model is of another kind, so use it only while one of the tables is shown.
    TFTableView *shownView(TFMain &w) const
    {
        auto *model = qobject_cast<TTableModel *>(list(w)->model());
        return model ? model->View() : nullptr;
    }
    // Searches by object name, which stays the same while the visible text changes with the step.
    QAction *item(TFMain &w, const char *name) const { return w.findChild<QAction *>(QLatin1String(name)); }
    QAction *undo(TFMain &w) const { return item(w, "Deshacer1"); }
    QAction *redo(TFMain &w) const { return item(w, "Rehacer1"); }
    QAction *popupItem(TFMain &w, const char *name) const
    {
        return shownView(w)->PopupMenu()->findChild<QAction *>(QLatin1String(name));
    }
    void select(TFMain &w, const QList<int> &rows);
    QList<int> selected(TFMain &w) const;
    // False when the window did not become active and no key was sent. Wrap calls in QVERIFY, or a
    // lost key looks like a refused undo.
    bool key(TFMain &w, int k, Qt::KeyboardModifiers mods);

    std::unique_ptr<QTemporaryDir> FDir;
};

void TstUndo::initTestCase()
{
    TFTraspaso::SetManualTimers(true);
}

void TstUndo::init()
{
    // A fresh folder for each run of init(), so a file written by one data row, such as other.Dat,
    // is not there for the next.
    FDir = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function, so nothing runs without a folder.
    QVERIFY(FDir->isValid());
    mainfixture::startCase(*FDir);
}

void TstUndo::cleanup()
{
    // The folder goes last: resetting FDir deletes it with its contents, so whatever endCase()
    // still needs from it must be done by then.
    mainfixture::endCase();
    FDir.reset();
}

std::unique_ptr<TFMain> TstUndo::mainWithList()
{
    auto w = mainfixture::mainIn(*FDir);
    w->show();
    // Shortcuts need an active window. Stopping the run here tells a platform problem from a
    // failed undo.
    if (!QTest::qWaitForWindowActive(w.get()))
        qFatal("main window not active");
    w->FormActivate();
    // The first list of the run: nothing to go back to.
    if (!w->SecuredLoadBin(baseImage()))
        qFatal("base list refused");
    w->SetOpen();
    // Option 1 is the channels table. Tests that want another one call SelectOption themselves
    // before selecting rows.
    w->SelectOption(1);
    return w;
}

void TstUndo::select(TFMain &w, const QList<int> &rows)
{
    // first() may not be called on an empty QList, hence -1 when there is nothing to select.
    // Otherwise the first listed row is passed: for 0, 4, 9 that is row 0.
    SelectRows(list(w), std::vector<int>(rows.begin(), rows.end()), rows.isEmpty() ? -1 : rows.first());
    list(w)->setFocus();
}

QList<int> TstUndo::selected(TFMain &w) const
{
    // Turned into a QList so that QCOMPARE can set it against the data rows. The comparison minds
    // the order, and the expected rows are written in ascending order.
    const std::vector<int> rows = SelectedRows(list(w));
    return QList<int>(rows.begin(), rows.end());
}

bool TstUndo::key(TFMain &w, int k, Qt::KeyboardModifiers mods)
{
    // The window's shortcuts act only while it is the active one; the
    // offscreen platform gives no window the activation back when a modal
    // one closes, as a window manager does.
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        return false;
    // Sent to the window and not to the list, so the key has to find its way through the shortcuts
    // of the menu items.
    QTest::keyClick(&w, Qt::Key(k), mods);
    return true;
}

void TstUndo::menuBeforeAnyStep()
{
    auto w = mainWithList();
    // Between "Fichero" and "Conexión".
    QStringList menus;
    // Takes object names and not titles, so the check of the order does not depend on the
    // language. Entries without a submenu are passed over.
    for (QAction *a : w->menuBar()->actions())
        if (a->menu())
            menus << a->menu()->objectName();
    // Only the first three are compared. Menus after "Conexin1" may be added or moved freely.
    QCOMPARE(menus.mid(0, 3), (QStringList{QStringLiteral("Fichero1"), QStringLiteral("Edicion1"),
                                          QStringLiteral("Conexin1")}));
    QCOMPARE(w->findChild<QMenu *>(QStringLiteral("Edicion1"))->title(), QStringLiteral("Edición"));
    QCOMPARE(undo(*w)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The order counts: Qt takes the first shortcut of an action as its primary one, the one a
    // menu shows.
    QCOMPARE(redo(*w)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    QVERIFY(!undo(*w)->isEnabled());
    QVERIFY(!redo(*w)->isEnabled());
    QCOMPARE(undo(*w)->text(), QStringLiteral("Deshacer"));
    QCOMPARE(redo(*w)->text(), QStringLiteral("Rehacer"));
    // The keys do nothing then.
    TQIRAData before;
    // Data() is the live list, so a copy is needed. Compared with itself the list would be equal
    // whatever the keys did.
    before.Assign(w->Data());
    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier));
    QVERIFY(key(*w, Qt::Key_Y, Qt::ControlModifier));
    QVERIFY(w->Data().IsEqual(before));
}

void TstUndo::eachCommand_data()
{
    // "option" is the number of the table to show, with 5 for the tools. "rows" are selected
    // before the command and expected back after the undo. "step" is the message number whose text
    // must appear in the menu items.
    QTest::addColumn<int>("option");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<int>("step");

    // The handler is set before the key is sent. The editor is modal, so keyClick comes back only
    // once the editor is closed, and code placed after it could not fill the editor in.
    QTest::newRow("edit channel") << 1 << QList<int>{3} << TCommand([](TFMain &w, const QString &) {
        onModal<TFModChannel>([](TFModChannel *ed) {
            ed->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("Renamed"));
            ed->BitBtn1Click();
        });
        QTest::keyClick(w.ListMainView(), Qt::Key_Return);
    }) << StepName::EditChannel;
    QTest::newRow("copy channel") << 1 << QList<int>{2} << TCommand([](TFMain &w, const QString &) {
        onModal<TFModChannel>([](TFModChannel *ed) {
            ed->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("Copy"));
            ed->BitBtn1Click();
        });
        qobject_cast<TTableModel *>(w.ListMainView()->model())->View()->CopiarestecanalClick();
    }) << StepName::CopyChannel;
    // Starts with nothing selected, so the undo must leave nothing selected either. The handler is
    // named after channels, but with table 2 shown it opens the satellite editor.
    QTest::newRow("create satellite") << 2 << QList<int>{} << TCommand([](TFMain &w, const QString &) {
        onModal<TFModSatelite>([](TFModSatelite *ed) {
            ed->findChild<QLineEdit *>(QStringLiteral("Nombre"))->setText(QStringLiteral("Thor"));
            ed->BitBtn1Click();
        });
        qobject_cast<TTableModel *>(w.ListMainView()->model())->View()->CrearNuevoCanal1Click();
    }) << StepName::CreateSatelite;
    QTest::newRow("edit satellite") << 2 << QList<int>{1} << TCommand([](TFMain &w, const QString &) {
        onModal<TFModSatelite>([](TFModSatelite *ed) {
            ed->findChild<QLineEdit *>(QStringLiteral("Nombre"))->setText(QStringLiteral("Renamed"));
            ed->BitBtn1Click();
        });
        QTest::keyClick(w.ListMainView(), Qt::Key_Return);
    }) << StepName::EditSatelite;
    // Rows with a gap between them: the undo has to put records back in two places, and the
    // selection must again be 1, 2 and 7. The answer is laid ready first because the question
    // blocks the key press.
    QTest::newRow("delete channels") << 1 << QList<int>{1, 2, 7} << TCommand([](TFMain &w, const QString &) {
        TDialogHook::answerNext(QMessageBox::Yes);
        QTest::keyClick(w.ListMainView(), Qt::Key_Delete);
    }) << StepName::Delete;
    // One key press removes records from several tables. It must still be a single step, and
    // undoing it must restore the whole list.
    QTest::newRow("delete satellite with its records") << 2 << QList<int>{0}
                                                       << TCommand([](TFMain &w, const QString &) {
                                                              TDialogHook::answerNext(QMessageBox::Yes);
                                                              QTest::keyClick(w.ListMainView(), Qt::Key_Delete);
                                                          })
                                                       << StepName::Delete;
    QTest::newRow("delete transponder") << 4 << QList<int>{1} << TCommand([](TFMain &w, const QString &) {
        TDialogHook::answerNext(QMessageBox::Yes);
        QTest::keyClick(w.ListMainView(), Qt::Key_Delete);
    }) << StepName::Delete;
    QTest::newRow("move") << 1 << QList<int>{1} << TCommand([](TFMain &w, const QString &) {
        QTest::keyClick(w.ListMainView(), Qt::Key_Down, Qt::ControlModifier);
    }) << StepName::Move;
    // The field counts from 1: with 9 the first row goes from index 0 to 8 and the second from 1
    // to 9, which fits in the 18 channels.
    QTest::newRow("send to position") << 1 << QList<int>{0, 1} << TCommand([](TFMain &w, const QString &) {
        onModal<TFMover>([](TFMover *m) {
            m->EditNum1->SetValueAsInteger(9);
            m->MoveTo();
            QTest::mouseClick(m->BitBtn1, Qt::LeftButton);
        });
        qobject_cast<TTableModel *>(w.ListMainView()->model())->View()->MoverCanal1Click();
    }) << StepName::MoveTo;
    // The rows must have gaps. Grouping a block that is already together changes nothing, and
    // there would be no step to test.
    QTest::newRow("group") << 1 << QList<int>{0, 4, 9} << TCommand([](TFMain &w, const QString &) {
        qobject_cast<TTableModel *>(w.ListMainView()->model())->View()->AgruparCanales1Click();
    }) << StepName::Group;
    QTest::newRow("drop") << 1 << QList<int>{0, 1} << TCommand([](TFMain &w, const QString &) {
        QTreeView *list = w.ListMainView();
        // mimeData() hands the object to the caller. A QDrag would normally own it, but here there
        // is none and QDropEvent does not take it, so it is deleted after the handler has run.
        QMimeData *mime = list->model()->mimeData(list->selectionModel()->selectedIndexes());
        const QPoint at = list->visualRect(list->model()->index(12, 0)).center();
        // Qt delivers drops only inside a running drag: the view's handler
        // gets the event as its filter would.
        QDropEvent drop(QPointF(at), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        qobject_cast<TTableModel *>(list->model())->View()->ListMainDragDrop(&drop);
        delete mime;
    }) << StepName::Drop;
    QTest::newRow("new list") << 1 << QList<int>{4} << TCommand([](TFMain &w, const QString &) {
        w.Listadecanalesnueva1Click();
    }) << StepName::NewList;
    // The QVERIFY calls in this command leave only the lambda when they fail. eachCommand asks
    // afterwards whether the test has failed.
    QTest::newRow("open file") << 3 << QList<int>{1} << TCommand([](TFMain &w, const QString &folder) {
        const QString name = folder + QStringLiteral("/other.Dat");
        QVERIFY(mainfixture::writeBytes(name, otherImage()));
        QVERIFY(w.SecuredLoadFile(TListFileKind::Image, name));
    }) << StepName::OpenFile;
    // The same call gives mainWithList() its first list without leaving a step. Here a list is
    // already open, so the replacement must be undoable.
    QTest::newRow("from receiver") << 4 << QList<int>{2, 3} << TCommand([](TFMain &w, const QString &) {
        QVERIFY(w.SecuredLoadBin(otherImage()));
    }) << StepName::FromReceiver;
    QTest::newRow("purge") << 5 << QList<int>{} << TCommand([](TFMain &w, const QString &) {
        TDialogHook::answerNext(QMessageBox::Yes);
        w.findChild<TFTools *>()->Option08();
    }) << StepName::Purge;
    // Two windows of the same class open one after the other. The handler for the second is set
    // inside the first, before accept(), so it is waiting when the report appears.
    QTest::newRow("repair") << 5 << QList<int>{} << TCommand([](TFMain &w, const QString &) {
        onModal<TFErrors>([](TFErrors *first) {
            onModal<TFErrors>([](TFErrors *report) { report->accept(); });
            first->accept();
        });
        w.findChild<TFTools *>()->Option03();
    }) << StepName::Repair;
    // Picks the second radio button, marks rows 0, 2 and 4 with the space handler, and accepts.
    // Without marks the list would stay equal and the row would fail.
    QTest::newRow("favourites") << 5 << QList<int>{} << TCommand([](TFMain &w, const QString &) {
        onModal<TFFavoritos>([](TFFavoritos *d) {
            d->RadioGroup1Items[1]->click();
            SelectRows(d->Lista, {0, 2, 4}, 0);
            d->ListaKeySpace();
            d->accept();
        });
        w.findChild<TFTools *>()->Option06();
    }) << StepName::Favourites;
}

void TstUndo::eachCommand()
{
    QFETCH(int, option);
    QFETCH(QList<int>, rows);
    QFETCH(TCommand, command);
    QFETCH(int, step);
    auto w = mainWithList();
    if (step == StepName::Repair) {
        // Something to repair: a channel on no transponder, as a file can
        // bring it; that is the list as it came.
        w->Data().Channels.Get(4)->Transponder = w->Data().Transponders.Placeholder();
        // Declares the damaged list the saved one. Undoing the repair leads back to this state,
        // which is then expected to be unmodified.
        w->Document().MarkSaved();
    }
    w->SelectOption(option);
    QCOMPARE(w->ShownOption(), option);
    select(*w, rows);
    // Taken after the damage for the repair and right before the command, so it holds exactly the
    // state that one undo must bring back.
    TQIRAData before;
    before.Assign(w->Data());
    const QString name = LangText(step);

    command(*w, FDir->path());
    // A failed QVERIFY inside the command ends the lambda and not this function. Without this
    // check the test would go on with a command half done.
    if (QTest::currentTestFailed())
        return;
    TQIRAData after;
    after.Assign(w->Data());
    // Guards the rest of the test: if the command did nothing, the comparisons after undo and redo
    // would prove nothing.
    QVERIFY(!after.IsEqual(before));
    // One command is one step, also when it changes several tables or goes through two windows.
    QCOMPARE(w->Document().History().UndoCount(), 1);
    QVERIFY(undo(*w)->isEnabled());
    QCOMPARE(undo(*w)->text(), QStringLiteral("Deshacer ") + name);
    QVERIFY(!redo(*w)->isEnabled());
    QCOMPARE(redo(*w)->text(), QStringLiteral("Rehacer"));

    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier));
    QVERIFY(w->Data().IsEqual(before));
    // Back to the list as it came: unmodified.
    QVERIFY(!w->Modified());
    QVERIFY(redo(*w)->isEnabled());
    QCOMPARE(redo(*w)->text(), QStringLiteral("Rehacer ") + name);
    QVERIFY(!undo(*w)->isEnabled());
    // The view of the command again, on the rows it had selected.
    QCOMPARE(w->ShownOption(), option);
    // Option 5 shows the tools, which have no records to select. For the tables the row count is
    // compared too, since the model could still hold the rows from before the undo.
    if (option <= 4) {
        QCOMPARE(selected(*w), rows);
        QCOMPARE(shownView(*w)->Model()->rowCount(), shownView(*w)->RecordCount());
    }

    QVERIFY(key(*w, Qt::Key_Y, Qt::ControlModifier));
    QVERIFY(w->Data().IsEqual(after));
    QVERIFY(!redo(*w)->isEnabled());
    QCOMPARE(undo(*w)->text(), QStringLiteral("Deshacer ") + name);
    // Undone once more only to give Ctrl+Shift+Z something to redo. Ctrl+Y was tried above.
    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier));
    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
    QVERIFY(w->Data().IsEqual(after));
    if (option <= 4)
        QCOMPARE(shownView(*w)->Model()->rowCount(), shownView(*w)->RecordCount());
}

void TstUndo::namesFollowTheHistory()
{
    auto w = mainWithList();
    // The history grows to two steps, move and then delete. Each undo shifts the boundary by one:
    // first "Mover" can be undone and "Borrar" redone, then nothing can be undone and "Mover" can
    // be redone.
    select(*w, {1});
    QTest::keyClick(list(*w), Qt::Key_Down, Qt::ControlModifier);
    TDialogHook::answerNext(QMessageBox::Yes);
    QTest::keyClick(list(*w), Qt::Key_Delete);
    QCOMPARE(undo(*w)->text(), QStringLiteral("Deshacer Borrar"));
    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(undo(*w)->text(), QStringLiteral("Deshacer Mover"));
    QCOMPARE(redo(*w)->text(), QStringLiteral("Rehacer Borrar"));
    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier));
    QVERIFY(!undo(*w)->isEnabled());
    QCOMPARE(undo(*w)->text(), QStringLiteral("Deshacer"));
    QCOMPARE(redo(*w)->text(), QStringLiteral("Rehacer Mover"));
    // A new command: nothing left to redo.
    select(*w, {3});
    // Done while "Mover" could still be redone. The new step takes its place, so the redo item
    // must go off and lose its step name.
    QTest::keyClick(list(*w), Qt::Key_Up, Qt::ControlModifier);
    QVERIFY(!redo(*w)->isEnabled());
    QCOMPARE(redo(*w)->text(), QStringLiteral("Rehacer"));
    QCOMPARE(undo(*w)->text(), QStringLiteral("Deshacer Mover"));
}

void TstUndo::viewComesBackNearTheRows()
{
    // Built by hand and not by mainWithList(), because the test needs a list long enough to scroll
    // far down.
    auto w = mainfixture::mainIn(*FDir);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->FormActivate();
    QVERIFY(w->SecuredLoadBin(fixture::FullImage()));
    w->SetOpen();
    w->SelectOption(1);
    QTreeView *view = list(*w);
    // Rows far down the list, scrolled to, deleted.
    select(*w, {1800, 1801, 1802});
    view->scrollTo(view->model()->index(1800, 0), QAbstractItemView::PositionAtTop);
    const int top = view->indexAt(QPoint(1, 1)).row();
    // Proves the starting point. Had the list not scrolled, the later comparisons with "top" would
    // say nothing about a restored position.
    QCOMPARE(top, 1800);
    TDialogHook::answerNext(QMessageBox::Yes);
    QTest::keyClick(view, Qt::Key_Delete);
    // 2500 channels less the three deleted.
    QCOMPARE(w->Data().Channels.Count(), 2497);
    // Widths the user gave the columns stay through undo and redo.
    view->header()->resizeSection(0, 321);
    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(view->header()->sectionSize(0), 321);
    QCOMPARE(w->Data().Channels.Count(), 2500);
    QVERIFY(key(*w, Qt::Key_Y, Qt::ControlModifier));
    QCOMPARE(view->header()->sectionSize(0), 321);
    QCOMPARE(view->model()->rowCount(), 2497);
    // Somewhere else meanwhile: the satellites, first row.
    w->SelectOption(2);
    select(*w, {0});
    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(w->ShownOption(), 1);
    QCOMPARE(w->Data().Channels.Count(), 2500);
    QCOMPARE(selected(*w), (QList<int>{1800, 1801, 1802}));
    QCOMPARE(view->currentIndex().row(), 1800);
    QCOMPARE(view->indexAt(QPoint(1, 1)).row(), top);
    // The top row alone does not prove that the block is visible, so its last row is checked as
    // well.
    QVERIFY(view->viewport()->rect().intersects(view->visualRect(view->model()->index(1802, 0))));
    QCOMPARE(QApplication::focusWidget(), view);
    // Redo from another table: back in the channels, where the rows go.
    w->SelectOption(4);
    QVERIFY(key(*w, Qt::Key_Y, Qt::ControlModifier));
    QCOMPARE(w->ShownOption(), 1);
    QCOMPARE(w->Data().Channels.Count(), 2497);
    QCOMPARE(view->model()->rowCount(), 2497);
    // Index 1800 is at the top again, but it now holds the channel that was at 1803 before the
    // delete.
    QCOMPARE(view->indexAt(QPoint(1, 1)).row(), top);
    // Undone from the channels: the view as it was before the undo.
    select(*w, {100});
    view->scrollTo(view->model()->index(90, 0), QAbstractItemView::PositionAtTop);
    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier));
    QVERIFY(key(*w, Qt::Key_Y, Qt::ControlModifier));
    QCOMPARE(selected(*w), QList<int>{100});
    QCOMPARE(view->indexAt(QPoint(1, 1)).row(), 90);
}

void TstUndo::refusedUnderEditor()
{
    auto w = mainWithList();
    // A step must exist first. With an empty history there would be nothing to refuse and the test
    // would pass for the wrong reason.
    select(*w, {0});
    QTest::keyClick(list(*w), Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(undo(*w)->isEnabled());
    TQIRAData moved;
    moved.Assign(w->Data());
    bool unchanged = false, refused = false;
    select(*w, {5});
    // Results go into flags and are checked after the editor has closed. A failing QVERIFY in here
    // would leave the lambda before BitBtn1Click() and keep the modal window open.
    onModal<TFModChannel>([&](TFModChannel *ed) {
        // Under the open editor: by key, by the item, by the handler.
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        undo(*w)->trigger();
        // Called directly because a disabled item already swallows trigger(). The handler has to
        // refuse by itself.
        w->Deshacer1Click();
        unchanged = w->Data().IsEqual(moved);
        // The move is still in the history, so a false CanUndo() comes from the open editor and
        // not from a lack of steps. The editor must also have survived the attempts.
        refused = !w->Document().CanUndo() && ed->isVisible();
        ed->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("Edited"));
        ed->BitBtn1Click();
    });
    QTest::keyClick(list(*w), Qt::Key_Return);
    QVERIFY(unchanged);
    QVERIFY(refused);
    QCOMPARE(QString::fromLatin1(w->Data().Channels.Get(5)->Name.toByteArray()), QStringLiteral("Edited"));
    // Both steps are there, the editor's on top.
    QCOMPARE(undo(*w)->text(), QStringLiteral("Deshacer Editar canal"));
    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier));
    // Only the edit is taken back. The move made before it stays.
    QVERIFY(w->Data().IsEqual(moved));
    QCOMPARE(undo(*w)->text(), QStringLiteral("Deshacer Mover"));

    // The same under a tool's window.
    bool favUnchanged = false;
    w->SelectOption(5);
    onModal<TFFavoritos>([&](TFFavoritos *d) {
        // Both directions can be tried now: "Mover" is waiting to be undone and "Editar canal" to
        // be redone.
        w->Deshacer1Click();
        w->Rehacer1Click();
        favUnchanged = w->Data().IsEqual(moved);
        d->reject();
    });
    w->findChild<TFTools *>()->Option06();
    QVERIFY(favUnchanged);
    // A window that changed nothing leaves no step.
    QCOMPARE(undo(*w)->text(), QStringLiteral("Deshacer Mover"));
    // A new step would have emptied the redo side, so this also shows that the cancelled window
    // recorded none.
    QCOMPARE(redo(*w)->text(), QStringLiteral("Rehacer Editar canal"));
}

void TstUndo::refusedDuringTransfer()
{
    TReceiverSim sim;
    QVERIFY(sim.Start());
    // Port 1 must lead to the simulator before the window is made, because the window is started
    // on COM1.
    TCommUnit::SetPortDevice(1, sim.DevicePath());
    auto w = mainfixture::mainIn(*FDir, {QStringLiteral("COM1")});
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QVERIFY(mainfixture::startUp(*w));
    QVERIFY(w->Comm()->Connected());
    QVERIFY(w->SecuredLoadBin(baseImage()));
    w->SetOpen();
    w->SelectOption(1);
    select(*w, {0});
    QTest::keyClick(list(*w), Qt::Key_Down, Qt::ControlModifier);
    // Undone and redone once while connected but idle: a connection alone must not block the
    // history. The list ends up moved, with one step to undo.
    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier));
    QVERIFY(undo(*w)->isEnabled() || redo(*w)->isEnabled());
    QVERIFY(key(*w, Qt::Key_Y, Qt::ControlModifier));
    TQIRAData moved;
    moved.Assign(w->Data());

    bool undoOff = false, redoOff = false, unchanged = false;
    // Registered before PutDataToQira(), which runs the transfer. The lambda acts in the middle of
    // it, and as with the editor it only fills flags.
    mainfixture::runTransfer([&](TFTraspaso *) {
        undoOff = !undo(*w)->isEnabled();
        redoOff = !redo(*w)->isEnabled();
        w->Deshacer1Click();
        unchanged = w->Data().IsEqual(moved);
    });
    TDialogHook::answerNext(QMessageBox::Yes); // replace the receiver's list
    w->PutDataToQira();
    QVERIFY(undoOff);
    QVERIFY(redoOff);
    QVERIFY(unchanged);
    // Writing the list to the receiver counts as saving it, although the move is still in the
    // history.
    QVERIFY(!w->Modified());
    // Once it is over, the step is there again.
    QVERIFY(undo(*w)->isEnabled());
    QVERIFY(key(*w, Qt::Key_Z, Qt::ControlModifier));
    QVERIFY(!w->Data().IsEqual(moved));
    // The receiver has the list that was written: undone, it is modified.
    QVERIFY(w->Modified());
}

// Makes a full QApplication, which the widgets need. The moc include below is required because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstUndo)
#include "tst_undo.moc"
