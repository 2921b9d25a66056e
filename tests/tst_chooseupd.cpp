// SPDX-License-Identifier: GPL-3.0-or-later
// The update window driven offscreen: rows and their marks by keys and
// clicks, the mode boxes, the rules button, the wait windows, the apply and
// each error box; and the difference viewer opened from it.
#include "MergeFixture.h"
#include "ModalUtil.h"
#include "ScratchConfig.h"

#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/Wait.h"
#include "windows/import/ChooseCmp.h"
#include "windows/import/ChooseUpd.h"
#include "windows/import/CodePage.h"
#include "windows/import/ShowDiff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace mergetest;
using modaltest::onModal;

namespace {

// Current: CNN and BBC on Astra, TVE on Hispasat. Import: CNN on another
// frequency (Update), ZDF new (Add), TVE identical (nothing).
const QStringList Current{QStringLiteral("CNN 192E 12663V fav"), QStringLiteral("BBC 192E 12663V sid=2"),
                          QStringLiteral("TVE 300W 11000H sid=3")};
// The order matters: modeBoxesRebuild fetches BBC by its index 3. BBC goes from 12663V to 10700V,
// so with CNN it makes the second Update row.
const QStringList Import{QStringLiteral("CNN 192E 11778H sid=9"), QStringLiteral("ZDF 192E 11954H radio sid=4"),
                         QStringLiteral("TVE 300W 11000H sid=3"), QStringLiteral("BBC 192E 10700V sid=2")};

// Reads the model and not the painted view, so rows scrolled out of sight count as well.
QStringList column(const QTreeView *list, int col, int role = Qt::DisplayRole)
{
    QStringList out;
    const QAbstractItemModel *m = list->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, col).data(role).toString();
    return out;
}

// The mark of a row is the check state of its column 0; anything other than fully checked reads as
// false.
QList<bool> marks(const QTreeView *list)
{
    QList<bool> out;
    const QAbstractItemModel *m = list->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << (m->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
    return out;
}

// Where the check box of a row is drawn.
QPoint checkPoint(QTreeView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    QStyleOptionViewItem opt;
    opt.initFrom(list);
    opt.rect = list->visualRect(index);
    // The style places the check box, the icon and the text together, so the option has to
    // describe all three or the computed point may miss the box. The rectangle comes from
    // visualRect, so the result is in viewport coordinates and the click must go to the viewport.
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
        | QStyleOptionViewItem::HasDisplay;
    opt.decorationSize = list->iconSize();
    opt.text = index.data().toString();
    opt.checkState = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    opt.widget = list;
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list).center();
}

// The newest wait window of the update window, null when none is shown.
TFWait *shownWait(QWidget *owner)
{
    // Earlier wait windows may still be children of the owner. Children are listed in the order
    // they were added, so the search runs from the end and skips hidden ones.
    const QList<TFWait *> waits = owner->findChildren<TFWait *>();
    for (qsizetype i = waits.size() - 1; i >= 0; --i)
        if (waits[i]->isVisible())
            return waits[i];
    return nullptr;
}

} // namespace

// Runs the update window through Execute, which blocks until the window closes. Most tests go
// through run(), whose callback works the window from inside its event loop and copies what it
// sees into locals; the checks follow once run() is back. Tests that need lists run() cannot
// prepare call Execute themselves with their own timer. FBefore holds the current list as it was,
// so a test can tell whether the window changed it.
class TstChooseUpd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithRows();
    void marksByClickAndSpace();
    void markAllButtons();
    void modeBoxesRebuild();
    void applyMerges();
    void identicalImport();
    void errorBoxes_data();
    void errorBoxes();
    void cancelApply();
    void duplicateCheckWait();
    void rulesButton_data();
    void rulesButton();
    void enterAndDoubleClickOpenViewer();
    void viewerUpdateRow();
    void viewerAddRow_data();
    void viewerAddRow();
    void nameNotesStatusLine();
    void codePagePreview();

private:
    // Execute with `act` run once the window is up; `act` closes it.
    void run(const QStringList &current, const QStringList &import, const std::function<void(TFChooseUpd &)> &act)
    {
        build(FCurrent, current);
        build(FImport, import);
        // Taken before the window sees the list, because an accepted update writes into FCurrent
        // itself.
        FBefore.Assign(FCurrent);
        // Kept in a member and not on the stack, so a test can still ask for result() or
        // Cancelled() after run() has returned.
        FWindow = std::make_unique<TFChooseUpd>();
        TFChooseUpd &w = *FWindow;
        // A zero timer fires only when an event loop runs, which here is the one inside Execute.
        // It has to be set before Execute is called, since that call does not return while the
        // window is open.
        QTimer::singleShot(0, &w, [&w, act] {
            act(w);
            // Closes a window the callback left open, as Execute would otherwise wait forever.
            // When the callback has already closed it, its result stays as it was.
            if (w.isVisible())
                w.reject();
        });
        w.Execute(FCurrent, FImport);
    }

    // Scratch folder for the config files, new for every test, so a file saved by one test is not
    // found by the next.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TFChooseUpd> FWindow;
    // QtTest runs all functions on one object, so these lists keep their content from the test
    // before until they are filled again.
    TQIRAData FCurrent, FImport, FBefore;
};

void TstChooseUpd::initTestCase()
{
    // Error boxes are then recorded in TDialogHook::shown() instead of waiting for a click that no
    // test would give.
    TDialogHook::setSilent(true);
}

void TstChooseUpd::init()
{
    // Forgets the boxes of the test before; errorBoxes counts on exactly one and other tests on
    // none.
    TDialogHook::clear();
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    // Needs the folder made above, and has to come before any window, which reads its comparison
    // rules from the config.
    CreateGConfig(configfixture::scratchFolders(FDir->path(), FDir->path() + QStringLiteral("/user")));
    GConfig().Modified = false;
}

void TstChooseUpd::cleanup()
{
    modaltest::dropPollers();
    // The window goes first, while the config it was opened with still exists.
    FWindow.reset();
    DestroyGConfig();
}

void TstChooseUpd::opensWithRows()
{
    QStringList names, headers, cells, icons;
    // Both start as the opposite of what is expected, so a callback that never ran makes the test
    // fail.
    bool box1 = false, box2 = true;
    QString title;
    run(Current, Import, [&](TFChooseUpd &w) {
        title = w.windowTitle();
        box1 = w.CheckBox1->isChecked();
        box2 = w.CheckBox2->isChecked();
        names = column(w.List, 0);
        for (int c = 0; c < 10; ++c) {
            headers << w.List->model()->headerData(c, Qt::Horizontal).toString();
            cells << w.List->model()->index(0, c).data().toString();
        }
    });
    QCOMPARE(title, QStringLiteral("Actualización"));
    QVERIFY(box1);
    QVERIFY(!box2);
    // TVE is the same in both lists and gives no row. ZDF is new, and additions are off when the
    // window opens.
    QCOMPARE(names, (QStringList{QStringLiteral("CNN"), QStringLiteral("BBC")}));
    QCOMPARE(headers, (QStringList{QStringLiteral("Nombre canal"), QStringLiteral("Satélite"), QStringLiteral("Acción"),
                                   QStringLiteral("Transponder"), QStringLiteral("Servicio"), QStringLiteral("Video"),
                                   QStringLiteral("Audio"), QStringLiteral("Pcr"), QStringLiteral("Texto"),
                                   QStringLiteral("Codificado")}));
    // The row shows the imported values: CNN is 12663V in the current list but 11778H with service
    // 9 here. The video and audio numbers are not in the test line; the fixture supplies them.
    QCOMPARE(cells, (QStringList{QStringLiteral("CNN"), QStringLiteral("S192E"), QStringLiteral("Actualizar"),
                                 QStringLiteral("11778H"), QStringLiteral("9"), QStringLiteral("100"),
                                 QStringLiteral("101"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("No")}));
    QVERIFY(FCurrent.IsEqual(FBefore)); // closed with Cancelar
}

void TstChooseUpd::marksByClickAndSpace()
{
    QList<QList<bool>> seen;
    run(Current, Import, [&](TFChooseUpd &w) {
        seen << marks(w.List);
        // A click on a row's check box toggles it; on its text it does not.
        QTest::mouseClick(w.List->viewport(), Qt::LeftButton, {}, checkPoint(w.List, 0));
        seen << marks(w.List);
        // Column 2 holds the action text, well away from the check box in column 0.
        QTest::mouseClick(w.List->viewport(), Qt::LeftButton, {}, w.List->visualRect(w.List->model()->index(1, 2)).center());
        seen << marks(w.List);
        // Space toggles every selected row.
        w.List->setFocus();
        // The marks differ at this point, which shows that Space flips each row by itself: {false,
        // true} becomes {true, false}. Setting all rows to one common state would give two equal
        // marks.
        w.List->selectAll();
        QTest::keyClick(w.List, Qt::Key_Space);
        seen << marks(w.List);
        w.List->clearSelection();
        // Selects the second row alone, so only its mark may change and {true, false} ends as
        // {true, true}.
        w.List->selectionModel()->select(w.List->model()->index(1, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(w.List, Qt::Key_Space);
        seen << marks(w.List);
        // Only the marked row is applied.
        w.BitBtn1->click();
    });
    // In order: as opened, after the click on the first box, after the click on the text, after
    // Space on both rows, after Space on the second row.
    QCOMPARE(seen, (QList<QList<bool>>{{true, true}, {false, true}, {false, true}, {true, false}, {true, true}}));
}

void TstChooseUpd::markAllButtons()
{
    QList<QList<bool>> seen;
    QStringList texts;
    run(Current, Import, [&](TFChooseUpd &w) {
        texts << w.BitBtn3->text() << w.BitBtn4->text();
        // Unmarking comes first because all rows start marked; marking first would show no change.
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
        seen << marks(w.List);
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        seen << marks(w.List);
        QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
        w.BitBtn1->click(); // nothing marked: an equal copy, the window closes
    });
    QCOMPARE(texts, (QStringList{QStringLiteral("Marcar Todos"), QStringLiteral("Desmarcar Todos")}));
    QCOMPARE(seen, (QList<QList<bool>>{{false, false}, {true, true}}));
    // Accepting with no marks still counts as accepted, though the list stays equal to its copy.
    QCOMPARE(FWindow->result(), int(QDialog::Accepted));
    QVERIFY(FCurrent.IsEqual(FBefore));
}

// Each mode box rebuilds the rows: every row marked anew, viewer choices gone.
void TstChooseUpd::modeBoxesRebuild()
{
    QStringList withAdd, updateOff, bothOff;
    QList<bool> remarked;
    QString source;
    run(Current, Import, [&](TFChooseUpd &w) {
        // Unmarks CNN and, on the next line, points its row at the imported BBC. Both changes must
        // be gone after the rebuild, so the marks read all true and the source is CNN again.
        QTest::mouseClick(w.List->viewport(), Qt::LeftButton, {}, checkPoint(w.List, 0));
        w.Rows()[0].Source = FImport.Channels.Get(3);
        // A check box reacts on its indicator and label only. The click is aimed at the left end
        // because the centre of a wide box may be empty.
        QTest::mouseClick(w.CheckBox2, Qt::LeftButton, {}, QPoint(8, w.CheckBox2->height() / 2));
        // Names first, then actions: three rows give six entries, with the addition after the
        // updates.
        withAdd = column(w.List, 0) + column(w.List, 2);
        remarked = marks(w.List);
        source = AnsiToString(w.Rows()[0].Source->Name);
        // Turns updates off while additions are still on, so CNN and BBC go and ZDF stays.
        w.CheckBox1->click();
        updateOff = column(w.List, 0);
        // With both modes off nothing is offered and the list is empty.
        w.CheckBox2->click();
        bothOff = column(w.List, 0);
    });
    QCOMPARE(withAdd, (QStringList{QStringLiteral("CNN"), QStringLiteral("BBC"), QStringLiteral("ZDF"),
                                   QStringLiteral("Actualizar"), QStringLiteral("Actualizar"), QStringLiteral("Añadir")}));
    QCOMPARE(remarked, (QList<bool>{true, true, true}));
    QCOMPARE(source, QStringLiteral("CNN"));
    QCOMPARE(updateOff, QStringList{QStringLiteral("ZDF")});
    QVERIFY(bothOff.isEmpty());
}

void TstChooseUpd::applyMerges()
{
    QString waitText;
    run(Current, Import, [&](TFChooseUpd &w) {
        w.CheckBox2->click();
        // Must be queued before the click. The whole apply runs inside that click and handles
        // events while its wait window is up, so this timer fires in the middle of it; set
        // afterwards, it would find no wait window.
        QTimer::singleShot(0, &w, [&] {
            if (TFWait *wait = shownWait(&w))
                waitText = wait->Label1->text();
        });
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(waitText, QStringLiteral("Actualizando datos"));
    QCOMPARE(FWindow->result(), int(QDialog::Accepted));
    QVERIFY(TDialogHook::shown().isEmpty());
    // CNN takes the new frequency and service but keeps its place and its favourite mark, which
    // the import line does not have. TVE is untouched, and the added ZDF goes to the end.
    QCOMPARE(dump(FCurrent), (QStringList{QStringLiteral("CNN S192E ant=S192E:a 11778H@S192E 9/100/101/0/0 fav"),
                                          QStringLiteral("BBC S192E ant=S192E:a 10700V@S192E 2/100/101/0/0"),
                                          QStringLiteral("TVE S300W ant=S300W:b 11000H@S300W 3/100/101/0/0"),
                                          QStringLiteral("ZDF S192E ant=S192E:a 11954H@S192E 4/100/101/0/0 radio")}));
}

void TstChooseUpd::identicalImport()
{
    // Starts at -1, so a 0 can only come from a window that really opened without rows.
    int rows = -1;
    run(Current, Current, [&](TFChooseUpd &w) {
        rows = w.List->model()->rowCount();
        w.BitBtn1->click();
    });
    QCOMPARE(rows, 0);
    QCOMPARE(FWindow->result(), int(QDialog::Accepted));
    QVERIFY(FCurrent.IsEqual(FBefore));
}

void TstChooseUpd::errorBoxes_data()
{
    // The kind selects both the way the current list is filled and the import line that stopLine
    // builds against it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("3021") << QStringLiteral("channel")
                          << QStringLiteral("El Numero de canales ya excede de 2500 No puedo crear Más");
    QTest::newRow("3022") << QStringLiteral("satellite") << QStringLiteral("Error, no puedo crear un nuevo satélite");
    QTest::newRow("3023") << QStringLiteral("transponder")
                          << QStringLiteral("Error, no puedo crear un nuevo transponder");
    QTest::newRow("3024") << QStringLiteral("antenna") << QStringLiteral("Error, no puedo crear una nueva antena");
}

// The box names the stop; the window stays open with its rows and the
// current list is unchanged.
void TstChooseUpd::errorBoxes()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    // run() builds the current list from text lines, while this test needs one filled up to its
    // limits, so the window is set up by hand.
    FWindow = std::make_unique<TFChooseUpd>();
    TFChooseUpd &w = *FWindow;
    if (kind == u"channel")
        fixture::FillFullList(FCurrent);
    else
        fullUsedList(FCurrent);
    // Comes after the filling because stopLine looks at the full list to make its line.
    build(FImport, {stopLine(kind, FCurrent)});
    FBefore.Assign(FCurrent);
    bool open = false;
    int rows = 0;
    QTimer::singleShot(0, &w, [&] {
        w.CheckBox2->click();
        w.BitBtn1->click();
        // The apply, its error box included, is over when click() returns, so this tells whether
        // the window outlived the error.
        open = w.isVisible();
        rows = w.List->model()->rowCount();
        // Nothing else closes the window here, and Execute returns only once it is closed.
        w.BitBtn2->click();
    });
    w.Execute(FCurrent, FImport);
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::Error);
    QCOMPARE(TDialogHook::shown().first().text, text);
    QCOMPARE(TDialogHook::shown().first().caption, QStringLiteral("Error"));
    QVERIFY(open);
    QCOMPARE(rows, 1);
    QVERIFY(FCurrent.IsEqual(FBefore));
}

// Cancel in the wait window stops the apply silently and keeps the window.
void TstChooseUpd::cancelApply()
{
    bool open = false;
    QList<bool> kept;
    run(Current, Import, [&](TFChooseUpd &w) {
        // Leaves the marks uneven. A rebuild would mark every row again, so reading {true, false}
        // later proves that the rows were kept.
        QTest::mouseClick(w.List->viewport(), Qt::LeftButton, {}, checkPoint(w.List, 1));
        // Set before the apply starts, so that it fires while the wait window is showing and can
        // press its cancel button.
        QTimer::singleShot(0, &w, [&] {
            if (TFWait *wait = shownWait(&w))
                wait->Cancelar->click();
        });
        w.BitBtn1->click();
        open = w.isVisible();
        kept = marks(w.List);
    });
    QVERIFY(open);
    QCOMPARE(kept, (QList<bool>{true, false}));
    QVERIFY(TDialogHook::shown().isEmpty());
    QVERIFY(FCurrent.IsEqual(FBefore));
}

// Adding with JoinRepeated on checks for repeats behind a wait window;
// cancelling it closes the update window with nothing changed.
void TstChooseUpd::duplicateCheckWait()
{
    QStringList import = Import;
    // The remainder makes repeats: Nuevo0 and Nuevo1 come three times each and Nuevo2 twice, so
    // the check has something to find.
    for (int i = 0; i < 8; ++i)
        import << QStringLiteral("Nuevo%1 130E 11000H").arg(i % 3);
    QString waitText;
    bool closed = false;
    run(Current, import, [&](TFChooseUpd &w) {
        // The check runs inside the click on CheckBox2 below, so the timer that cancels it has to
        // be waiting already.
        QTimer::singleShot(0, &w, [&] {
            if (TFWait *wait = shownWait(&w)) {
                waitText = wait->Label1->text();
                wait->Cancelar->click();
            }
        });
        w.CheckBox2->click();
        // The window has closed itself by now, so run() does not reject it a second time.
        closed = !w.isVisible();
    });
    QCOMPARE(waitText, QStringLiteral("Verificando actualización"));
    QVERIFY(closed);
    // Cancelled() is checked besides the result, because a plain Cancelar in the update window
    // also ends as Rejected.
    QVERIFY(FWindow->Cancelled());
    QCOMPARE(FWindow->result(), int(QDialog::Rejected));
    QVERIFY(FCurrent.IsEqual(FBefore));
}

void TstChooseUpd::rulesButton_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("rules changed") << true;
    QTest::newRow("rules window cancelled") << false;
}

// Changed rules are stored and saved at once and the rows rebuilt with them.
void TstChooseUpd::rulesButton()
{
    QFETCH(bool, accept);
    // Equal under 1.05 (audio not compared), not under 1.04.
    const QStringList current{QStringLiteral("CNN 192E 12663V a=5")};
    // Only the audio number differs from the current line, 6 against 5, so the rows depend wholly
    // on whether the rules compare audio.
    const QStringList import{QStringLiteral("CNN 192E 12663V a=6")};
    int before = -1, after = -1;
    QString caption;
    run(current, import, [&](TFChooseUpd &w) {
        before = w.List->model()->rowCount();
        caption = w.BitBtn5->text();
        // Registered before the click because the rules window blocks inside it. Both cases choose
        // the same entry and differ only in the button, so the cancelled case shows that a choice
        // alone has no effect.
        onModal<TFChooseCmp>([accept](TFChooseCmp *d) {
            d->Combo->setCurrentIndex(0);
            (accept ? d->BitBtn1 : d->BitBtn2)->click();
        });
        QTest::mouseClick(w.BitBtn5, Qt::LeftButton);
        // The rules window is closed and the rows are rebuilt by the time mouseClick returns.
        after = w.List->model()->rowCount();
    });
    QCOMPARE(caption, QStringLiteral("Como saber si 2 canales son iguales"));
    QCOMPARE(before, 0);
    // Once audio counts, the two CNN differ and give one Update row; after a cancel they are still
    // equal and there is none.
    QCOMPARE(after, accept ? 1 : 0);
    QFile file(FDir->path() + QStringLiteral("/qira-utils.Ini"));
    // The file must not exist after a cancel, which also shows that creating the config does not
    // write it.
    QCOMPARE(file.exists(), accept);
    if (accept) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("CompareData=SSSNNSSSNNNN\r\n"));
        QCOMPARE(CompareDataToStr(GConfig().CompareData), QStringLiteral("SSSNNSSSNNNN"));
    } else {
        // After a cancel the rules in memory are still the defaults that before == 0 rests on.
        QVERIFY(DataIsEqual(GConfig().CompareData, TCompareData()));
    }
}

void TstChooseUpd::enterAndDoubleClickOpenViewer()
{
    QStringList titles;
    run(Current, Import, [&](TFChooseUpd &w) {
        // Shared by both openings. The titles are collected so that their number tells how often
        // the viewer opened.
        const auto close = [&titles](TFShowDiff *d) {
            titles << d->windowTitle();
            d->reject();
        };
        // Nothing selected: nothing opens.
        w.List->setFocus();
        w.List->clearSelection();
        QTest::keyClick(w.List, Qt::Key_Return);
        // Each callback serves one opening, so it is registered again before the double click.
        onModal<TFShowDiff>(close);
        w.List->setCurrentIndex(w.List->model()->index(1, 0));
        QTest::keyClick(w.List, Qt::Key_Return);
        onModal<TFShowDiff>(close);
        // QTest needs the single click before the double one.
        const QPoint at = w.List->visualRect(w.List->model()->index(0, 1)).center();
        QTest::mouseClick(w.List->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.List->viewport(), Qt::LeftButton, {}, at);
    });
    QCOMPARE(titles, (QStringList{QStringLiteral("Detalles Actualización canal"),
                                  QStringLiteral("Detalles Actualización canal")}));
}

// Two imported CNN on the target's satellite: the viewer offers both, the
// other one picked and accepted becomes the row's source; names are text.
void TstChooseUpd::viewerUpdateRow()
{
    // The tags are part of the names. A label that took them as rich text would show a bold CNN
    // instead of the characters compared below. The two imported names differ in case only and
    // still both belong to this channel.
    const QStringList current{QStringLiteral("<b>CNN</b> 192E 12663V")};
    const QStringList import{QStringLiteral("<b>CNN</b> 192E 11778H sid=9"),
                             QStringLiteral("<B>CNN</B> 192E 10700V sid=8")};
    QStringList items, left, right, afterPick;
    bool comboShown = false, plain = false, tvPicture = false;
    QString cancelled, accepted;
    run(current, import, [&](TFChooseUpd &w) {
        w.List->setCurrentIndex(w.List->model()->index(0, 0));
        onModal<TFShowDiff>([&](TFShowDiff *d) {
            comboShown = d->ComboBox1->isVisible();
            for (int i = 0; i < d->ComboBox1->count(); ++i)
                items << d->ComboBox1->itemText(i);
            // Adds the selected entry after the two offered ones, so the expected list has three
            // items and its last one is the row's own source.
            items << d->ComboBox1->currentText();
            for (int i = 0; i < 9; ++i) {
                left << d->Left[i]->text();
                right << d->Right[i]->text();
            }
            // A QLabel detects rich text by default, so the plain format has to be set for the
            // tags to appear as typed.
            plain = d->findChild<QLabel *>(QStringLiteral("Label13"))->textFormat() == Qt::PlainText;
            // Has to be read while the viewer is open, since the children of a closed window are
            // never visible.
            tvPicture = d->Image1->isVisible() && !d->Image2->isVisible();
            // Choosing another channel refreshes the right side at once. The viewer is then
            // cancelled, so the row must still show 11778H.
            d->ComboBox1->setCurrentIndex(1);
            afterPick << d->Right[0]->text() << d->Right[2]->text();
            d->BitBtn2->click();
        });
        QTest::keyClick(w.List, Qt::Key_Return);
        cancelled = w.List->model()->index(0, 3).data().toString();
        // The same choice again, this time accepted: column 3 changes from 11778H to 10700V.
        onModal<TFShowDiff>([&](TFShowDiff *d) {
            d->ComboBox1->setCurrentIndex(1);
            d->BitBtn1->click();
        });
        QTest::keyClick(w.List, Qt::Key_Return);
        accepted = w.List->model()->index(0, 3).data().toString();
    });
    QVERIFY(comboShown);
    QCOMPARE(items, (QStringList{QStringLiteral("<b>CNN</b> (1)"), QStringLiteral("<B>CNN</B> (2)"),
                                 QStringLiteral("<b>CNN</b> (1)")}));
    QCOMPARE(left.at(0), QStringLiteral("Nombre: <b>CNN</b>"));
    QCOMPARE(left.at(2), QStringLiteral("Frecuencia: 12663V"));
    QCOMPARE(right.at(2), QStringLiteral("Frecuencia: 11778H"));
    QCOMPARE(right.at(4), QStringLiteral("Service ID: 9"));
    QCOMPARE(afterPick, (QStringList{QStringLiteral("Nombre: <B>CNN</B>"), QStringLiteral("Frecuencia: 10700V")}));
    QVERIFY(plain);
    QVERIFY(tvPicture);
    QCOMPARE(cancelled, QStringLiteral("11778H"));
    QCOMPARE(accepted, QStringLiteral("10700V"));
}

void TstChooseUpd::viewerAddRow_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QStringList>("items");
    // Without joining, every imported channel stands for itself and the viewer has nothing to
    // choose from.
    QTest::newRow("join off: no choice") << QStringLiteral("SSNNNSSSNNSN") << QStringList();
    QTest::newRow("join on: the three of the key")
        << CompareDataToStr(TCompareData())
        << QStringList{QStringLiteral("Radio X (1)"), QStringLiteral("RADIOX (2)"), QStringLiteral("radio x (3)")};
}

void TstChooseUpd::viewerAddRow()
{
    QFETCH(QString, rules);
    QFETCH(QStringList, items);
    // Set before run(), because the window builds its rows under these rules. init() makes a new
    // config for each data row, so the change does not reach the next one.
    GConfig().CompareData = StrToCompareData(rules);
    // The underscore stands for a space in the channel name. The three names differ only in case
    // and spaces, which is why joining puts them under one key.
    const QStringList import{QStringLiteral("Radio_X 130E 11000H radio"), QStringLiteral("RADIOX 130E 11100H radio"),
                             QStringLiteral("radio_x 130E 11200H radio sid=7")};
    QString title, right;
    QStringList got;
    bool comboShown = true, leftEnabled = true, headingEnabled = true, radioPicture = false;
    QString source;
    run(Current, import, [&](TFChooseUpd &w) {
        w.CheckBox2->click();
        // No current channel matches the import, so there are no Update rows and the first row is
        // the addition of Radio X.
        w.List->setCurrentIndex(w.List->model()->index(0, 0));
        onModal<TFShowDiff>([&](TFShowDiff *d) {
            title = d->windowTitle();
            comboShown = d->ComboBox1->isVisible();
            for (int i = 0; i < d->ComboBox1->count(); ++i)
                got << d->ComboBox1->itemText(i);
            // An added channel has no current counterpart, so the left side and its heading are
            // greyed out.
            leftEnabled = d->Left[0]->isEnabled();
            headingEnabled = d->Label20->isEnabled();
            radioPicture = d->Image2->isVisible() && !d->Image1->isVisible();
            // Read before the choice below, so both cases show the row's first source, Radio X.
            right = d->Right[0]->text();
            // Only the joined case offers three channels; index 2 is then radio x. In the other
            // case the box is empty and the row keeps its source.
            if (d->ComboBox1->count() == 3)
                d->ComboBox1->setCurrentIndex(2);
            d->BitBtn1->click();
        });
        QTest::keyClick(w.List, Qt::Key_Return);
        source = AnsiToString(w.Rows()[0].Source->Name);
    });
    QCOMPARE(title, QStringLiteral("Detalles Nuevo Canal"));
    QCOMPARE(comboShown, !items.isEmpty());
    QCOMPARE(got, items);
    QVERIFY(!leftEnabled);
    QVERIFY(!headingEnabled);
    QVERIFY(radioPicture);
    QCOMPARE(right, QStringLiteral("Nombre: Radio X"));
    QCOMPARE(source, items.isEmpty() ? QStringLiteral("Radio X") : QStringLiteral("radio x"));
}

// The status line tells what the import's read did to the names, and only then.
void TstChooseUpd::nameNotesStatusLine()
{
    for (const bool notes : {true, false}) {
        TQIRAData current, import;
        build(current, {QStringLiteral("CNN 192E 12663V sid=3")});
        build(import, {QStringLiteral("CNN 192E 12663V sid=4")});
        // Has to be set between building the list and Execute, which is why this test does not use
        // run(). The numbers 2 and 1 go into the first sentence, and the two names, joined by a
        // comma, into the second.
        if (notes)
            import.NameNotes = TNameNotes{2, 1, {QStringLiteral("Sky Sport Bundes 1"), QStringLiteral("Sky Sport Bundes 2")}};
        TFChooseUpd w;
        QString text;
        bool shown = false;
        QTimer::singleShot(0, &w, [&] {
            text = w.StatusBar1->text();
            // Sampled before reject(), as the line counts as hidden once its window is closed.
            shown = w.StatusBar1->isVisible();
            w.reject();
        });
        w.Execute(current, import);
        QCOMPARE(shown, notes);
        QCOMPARE(text, notes ? LangFormat(3060, {QStringLiteral("2"), QStringLiteral("1")})
                                   + LangFormat(3061, {QStringLiteral("Sky Sport Bundes 1, Sky Sport Bundes 2")})
                             : QString());
    }
}

// The code page window lists the first names as the chosen page reads them;
// a file of UTF-8 records only is never asked about.
void TstChooseUpd::codePagePreview()
{
    QByteArray record(128, ' ');
    record.replace(0, 10, "SATCODX103");
    // Eight bytes of the name. The byte 0xDD is the letter that depends on the page: Ý in
    // Windows-1252 and İ in Windows-1254.
    record.replace(43, 8, "TRT \xdd" "zmi");
    record.replace(51, 4, "0192");
    // The rest of the name stands apart from its first eight bytes; joined they give the nine
    // letters and spaces of "TRT Ýzmir".
    record.replace(115, 1, "r");
    const QList<QByteArray> lines{"; list", record};
    QVERIFY(AsksCodePage(lines));
    QByteArray utf8 = record;
    // Only the version in the header changes and the 0xDD byte stays, so the header decides
    // whether the page is asked for, not the text.
    utf8.replace(0, 10, "SATCODX105");
    QVERIFY(!AsksCodePage({utf8}));

    TFCodePage w(lines);
    QCOMPARE(w.CodePage(), TCodePage::Windows1252);
    // The line starting with a semicolon is no record, so one name is listed.
    QCOMPARE(w.ListBox1->count(), 1);
    QCOMPARE(w.ListBox1->item(0)->text(), QStringLiteral("TRT \u00ddzmir"));
    // The entries of the box stand in the order of the enum, so its value serves as the index.
    w.ComboBox1->setCurrentIndex(int(TCodePage::Windows1254));
    QCOMPARE(w.ListBox1->item(0)->text(), QStringLiteral("TRT \u0130zmir"));
    QCOMPARE(w.ComboBox1->count(), CodePageCount);
    // Under the dialog hook the window answers without showing.
    TFCodePage::AnswerNext(TCodePage::Iso885915);
    QVERIFY(w.Execute());
    QCOMPARE(w.CodePage(), TCodePage::Iso885915);
}

QTEST_MAIN(TstChooseUpd)
#include "tst_chooseupd.moc"
