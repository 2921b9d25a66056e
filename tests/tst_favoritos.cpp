// SPDX-License-Identifier: GPL-3.0-or-later
// The favourites organiser driven offscreen: adding and removing members by
// drag and drop, keys and menu, marking in mode 1, the menu per mode, the
// floating list, search, selections across rebuilds, refused drops, cancel
// and accept, and the lists saved and opened again by the main window.
#include "FavoritosFixture.h"
#include "MainTestKit.h"
#include "ModalUtil.h"

#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"
#include "link/CommUnit.h"
#include "logic/ViewLogic.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Buscar.h"
#include "windows/common/ChannelRows.h"
#include "windows/common/Dialogs.h"
#include "windows/editors/ShrChn.h"
#include "windows/favourites/Favoritos.h"
#include "windows/link/L7Segment.h"
#include "windows/main/Main.h"
#include "windows/printing/MainList.h"
#include "windows/views/Channels.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

using favtest::build;
using favtest::names;
using modaltest::dropPollers;
using modaltest::onModal;

namespace {

// A user's choice in a drop-down list.
void pick(QComboBox *box, int item)
{
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the signal is sent by hand afterwards, when the new index can already be read.
    box->setCurrentIndex(item);
    emit box->activated(item);
}

QStringList rowNames(const QTreeView *list, const std::vector<int> &rows)
{
    QStringList out;
    for (int r : rows)
        out << list->model()->index(r, 0).data().toString();
    return out;
}

// The model makes the drag data from the selected cells. The caller owns the result, which can be
// null when the rows cannot be dragged.
QMimeData *dragOf(QTreeView *list)
{
    return list->model()->mimeData(list->selectionModel()->selectedIndexes());
}

// A drag entering the list and dropped on its first row; true when the list
// took the drop.
bool dropOn(QTreeView *list, std::unique_ptr<QMimeData> mime)
{
    // Nothing to drag counts as a drop not taken.
    if (!mime)
        return false;
    // An empty list has no first row to aim at, so a fixed point near the top left corner stands
    // in.
    const QPoint at = list->model()->rowCount() ? list->visualRect(list->model()->index(0, 0)).center()
                                                : QPoint(10, 10);
    // Each event is marked ignored before it is sent, so its accepted flag afterwards is the
    // answer of the list's handlers. The viewport receives them, as it does in a real drag over an
    // item view.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(list->viewport(), &enter);
    // Sent even when the enter event was refused, so the drop handler has to hold its own ground.
    // Callers also compare the data, which would show a change made by a drop that was let
    // through.
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(list->viewport(), &drop);
    return enter.isAccepted() && drop.isAccepted();
}

// The favourite bits of every channel, as "c0=03 c1=02 ...".
QString bits(const TQIRAData &db)
{
    // The lowest bit is list 1 and the highest is list 8, written as two hex digits. So c0=03 is
    // in lists 1 and 2, c3=82 in lists 2 and 8, and c7=ff in all eight.
    QStringList out;
    for (const TChannelRec *ch : db.Channels)
        out << QString::fromLatin1(ch->Name.toByteArray()) + u'=' +
                   QStringLiteral("%1").arg(ch->Favorites.Bits(), 2, 16, QLatin1Char('0'));
    return out.join(u' ');
}

} // namespace

// Most tests show the dialogue without blocking through open() and work on it directly; those that
// need the result of Execute() register an action with onModal() first, because that call blocks.
class TstFavoritos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnListOneTelevision();
    void groupAndTypeShown();
    void dragThreeOntoListaAndBack();
    void realDrag();
    void keysAndMenuAddAndRemove();
    void markClickTogglesOne();
    void spaceTogglesSelectedRowsOnce();
    void menuPerMode_data();
    void menuPerMode();
    void printTakesTheListAndItsGroup();
    void modeSwitchHidesFloating();
    void searchSelectsItsRow();
    void selectionFollowsChannels_data();
    void selectionFollowsChannels();
    void floatingSelectionFollowsChannels();
    void foreignDropsRefused_data();
    void foreignDropsRefused();
    void cancelOrCloseKeepsDatabase_data();
    void cancelOrCloseKeepsDatabase();
    void acceptGivesWorkingCopy();
    void goesWithItsFloatingList();
    void preparedAgainOnAnotherList();
    void plainChannelListUnchanged();
    void emptyListDoesNothing();
    void savedAndOpenedAgain();

private:
    void open();
    QTreeView *floatingList() const { return FDlg->Floating()->Lista(); }
    // Names come from the records behind the list here and in floating(), while the two functions
    // for selections read the text shown in the view's rows. Using both catches a view that no
    // longer matches its records.
    QString lista() const { return names(FDlg->Rows()); }
    QString floating() const { return names(FDlg->Floating()->Records()); }
    QStringList selectedInLista() const { return rowNames(FDlg->Lista, FDlg->SelectedRows()); }
    QStringList selectedInFloating() const { return rowNames(floatingList(), SelectedRows(floatingList())); }
    // Goes through the menu action, so it works where the action is offered, which is mode 0. A
    // failed wait returns from this helper and not from the test that called it.
    void showFloating()
    {
        FDlg->AadirCanal1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(FDlg->Floating()));
    }

    // The list given to the dialogue. Edits go to the dialogue's working copy, so comparing the
    // two tells whether anything changed. It is declared before FDlg and so outlives it.
    TQIRAData FDb;
    std::unique_ptr<TFFavoritos> FDlg;
};

// Runs before each data row, so what one test does to FDb is not carried into the next.
void TstFavoritos::init()
{
    build(FDb);
}

// Waiting actions are dropped before the dialogue goes, so that one left by a failed test cannot
// act on a window of the next.
void TstFavoritos::cleanup()
{
    dropPollers();
    FDlg.reset();
}

// Prepare() must come before show(), as it fills the lists and the working copy from FDb. Waiting
// for exposure matters to the tests that use row rectangles, focus or grabbed pixels.
void TstFavoritos::open()
{
    FDlg = std::make_unique<TFFavoritos>();
    FDlg->Prepare(FDb);
    FDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(FDlg.get()));
}

void TstFavoritos::opensOnListOneTelevision()
{
    open();
    QCOMPARE(FDlg->windowTitle(), LangText(3101));
    QCOMPARE(FDlg->ComboBox1->count(), 8);
    QCOMPARE(FDlg->ComboBox1->itemText(7), u"Favoritos 8"_qs);
    QCOMPARE(FDlg->ComboBox2->itemText(1), LangText(3107));
    QCOMPARE(FDlg->RadioGroup1->title(), LangText(3108));
    // Groups, types and modes count from 0, so group 0 is "Favoritos 1" and item 7 of the box is
    // "Favoritos 8".
    QCOMPARE(FDlg->View().Group, 0);
    QCOMPARE(FDlg->View().Type, 0);
    QCOMPARE(FDlg->View().Mode, 0);
    // c4 and c11 are in list 1 too, but they are radio channels and so do not appear under
    // television.
    QCOMPARE(lista(), u"c0 c7 c9"_qs);
    QVERIFY(!FDlg->Floating()->isVisible());
    QVERIFY(FDlg->BitBtn1->isDefault());
    // The channel view's columns and cells.
    const QAbstractItemModel *m = FDlg->Lista->model();
    QCOMPARE(m->columnCount(), 9);
    for (int c = 0; c < 9; ++c)
        QCOMPARE(m->headerData(c, Qt::Horizontal).toString(), LangText(3112 + c));
    // Row 1 shows c7, the second member of list 1, hence channel 7 of the database on the other
    // side.
    for (int c = 0; c < 9; ++c)
        QCOMPARE(m->index(1, c).data().toString(), ChannelCell(*FDb.Channels.Get(7), c));
    QCOMPARE(m->index(1, 2).data().toString(), u"12663V"_qs);
    QVERIFY(!m->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // Check marks belong to mode 1; an invalid value keeps the view from drawing a box in mode 0.
    QVERIFY(!m->index(0, 0).data(Qt::CheckStateRole).isValid());
    QVERIFY(FDlg->WorkingCopy().IsEqual(FDb));
}

void TstFavoritos::groupAndTypeShown()
{
    open();
    QCOMPARE(FDlg->L7Segment1->DigitValue(), QChar(u'1'));
    QVERIFY(FDlg->Image1->isVisible());
    QVERIFY(!FDlg->Image2->isVisible());
    pick(FDlg->ComboBox1, 7);
    QCOMPARE(FDlg->L7Segment1->DigitValue(), QChar(u'8'));
    // The members of list 8 have the top bit set: c3=82, c5=80 and c7=ff.
    QCOMPARE(lista(), u"c3 c5 c7"_qs);
    pick(FDlg->ComboBox2, 1);
    QVERIFY(!FDlg->Image1->isVisible());
    QVERIFY(FDlg->Image2->isVisible());
    // The radio channels are c1=02, c4=01 and c11=01, none with the bit of list 8.
    QCOMPARE(lista(), QString());
    pick(FDlg->ComboBox1, 1);
    QCOMPARE(FDlg->L7Segment1->DigitValue(), QChar(u'2'));
    QCOMPARE(lista(), u"c1"_qs);
    // A radio channel of list 2 is under "Radio" only, in both modes.
    pick(FDlg->ComboBox2, 0);
    QVERIFY(!lista().split(u' ').contains(u"c1"_qs));
    FDlg->RadioGroup1Items[1]->click();
    QVERIFY(!lista().split(u' ').contains(u"c1"_qs));
    // Mode 1 lists the television channels whether or not they are members, and shows membership
    // by the mark instead.
    QCOMPARE(lista(), u"c0 c2 c3 c5 c7 c8 c9 c10"_qs);
}

void TstFavoritos::dragThreeOntoListaAndBack()
{
    open();
    showFloating();
    QCOMPARE(FDlg->Floating()->windowTitle(), LangText(3102));
    // The floating list offers the television channels that are not yet in the chosen list, so the
    // two lists share no channel.
    QCOMPARE(floating(), u"c2 c3 c5 c8 c10"_qs);
    // Beside the dialog, not over it, when the screen has room for both, and
    // on the screen.
    const QRect dlg = FDlg->frameGeometry(), fl = FDlg->Floating()->frameGeometry();
    const QRect room = FDlg->screen()->availableGeometry();
    if (room.width() >= dlg.width() + fl.width() + 8 || room.height() >= dlg.height() + fl.height() + 8) {
        QVERIFY(!dlg.intersects(fl));
        QVERIFY(room.contains(dlg));
    }
    QVERIFY(room.contains(fl));
    // Every column shown whole, where the screen is wide enough for them.
    if (fl.width() < room.width())
        QVERIFY(floatingList()->header()->length() <= floatingList()->viewport()->width());

    SelectRows(floatingList(), {1, 3, 4}, 1); // c3 c8 c10
    QVERIFY(dropOn(FDlg->Lista, std::unique_ptr<QMimeData>(dragOf(floatingList()))));
    QCOMPARE(lista(), u"c0 c3 c7 c8 c9 c10"_qs); // table order, not the order added
    QCOMPARE(floating(), u"c2 c5"_qs);
    QCOMPARE(FDlg->Lista->model()->rowCount(), 6);
    QCOMPARE(floatingList()->model()->rowCount(), 2);
    // The added rows have gone from the floating list. The selection must go with them and not
    // pass to c2 or c5, which now stand at the top.
    QVERIFY(selectedInFloating().isEmpty());

    // In "c0 c3 c7 c8 c9 c10" these rows are c3, c8 and c10, the same three channels. Taking them
    // out brings back the starting state, which the last comparison relies on.
    SelectRows(FDlg->Lista, {1, 3, 5}, 1);
    QVERIFY(dropOn(floatingList(), std::unique_ptr<QMimeData>(dragOf(FDlg->Lista))));
    QCOMPARE(lista(), u"c0 c7 c9"_qs);
    QCOMPARE(floating(), u"c2 c3 c5 c8 c10"_qs);
    QVERIFY(selectedInLista().isEmpty());
    QVERIFY(FDlg->WorkingCopy().IsEqual(FDb));
}

void TstFavoritos::realDrag()
{
    // Qt's own drag loop with the mouse, from the floating list onto Lista
    // and back. Only a windowing system runs it (scripts/screenshot's Xvfb
    // will do: QT_QPA_PLATFORM=xcb DISPLAY=... tst_favoritos realDrag).
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs a windowing system");
    open();
    FDlg->move(20, 20);
    showFloating();
    QTest::qWait(200);
    const auto drag = [](QTreeView *from, int row, QTreeView *to) {
        QWidget *src = from->viewport();
        QWidget *dst = to->viewport();
        const QPoint start = from->visualRect(from->model()->index(row, 0)).center();
        const QPoint end = dst->rect().center();
        bool released = false;
        // Set before the press, because the moves below start a drag loop that blocks until the
        // button is released. The timer fires inside that loop and makes the moves and the release
        // on the target.
        QTimer::singleShot(50, dst, [&] {
            QTest::mouseMove(dst, end - QPoint(0, 4));
            QTest::qWait(20);
            QTest::mouseMove(dst, end);
            QTest::qWait(20);
            QTest::mouseRelease(dst, Qt::LeftButton, {}, end);
            released = true;
        });
        QTest::mousePress(src, Qt::LeftButton, {}, start);
        QTest::mouseMove(src, start + QPoint(0, 3));
        // A drag starts once the pointer has gone further than startDragDistance() from the press,
        // so this move goes well past it, after a first short one.
        QTest::mouseMove(src, start + QPoint(0, 2 * QApplication::startDragDistance() + 4));
        // The timer's lambda holds references to local variables, so the function must not return
        // before it has run.
        QTRY_VERIFY(released);
        // The drag loop took the release; a click beside the lists tells the
        // application that the button is up again.
        QTest::mouseClick(dst->window(), Qt::LeftButton, {}, QPoint(2, 2));
        QTest::qWait(50);
    };
    SelectRows(floatingList(), {1, 3, 4}, 1);
    // Row 3 is c8, one of the selected rows. Pressing on a selected row lets the whole selection
    // be dragged; elsewhere the press would select that row instead.
    drag(floatingList(), 3, FDlg->Lista);
    QTRY_COMPARE(lista(), u"c0 c3 c7 c8 c9 c10"_qs);
    QCOMPARE(floating(), u"c2 c5"_qs);
    SelectRows(FDlg->Lista, {1, 3, 5}, 1);
    drag(FDlg->Lista, 3, floatingList());
    QTRY_COMPARE(lista(), u"c0 c7 c9"_qs);
    QCOMPARE(floating(), u"c2 c3 c5 c8 c10"_qs);
    QVERIFY(FDlg->WorkingCopy().IsEqual(FDb));
}

void TstFavoritos::keysAndMenuAddAndRemove()
{
    open();
    showFloating();
    // Enter in the floating list adds its selection.
    SelectRows(floatingList(), {0, 2}, 0); // c2 c5
    floatingList()->setFocus();
    // Return in a dialogue window may also press its default button, so the visibility check below
    // is part of what this key press tests.
    QTest::keyClick(floatingList(), Qt::Key_Return);
    QCOMPARE(lista(), u"c0 c2 c5 c7 c9"_qs);
    QVERIFY(FDlg->Floating()->isVisible()); // the key did not close it
    // A double click adds the row clicked.
    const QRect r = floatingList()->visualRect(floatingList()->model()->index(1, 0)); // c8
    // A real double click starts with a plain click, so both are sent. The first also selects c8,
    // row 1 of what is then "c3 c8 c10".
    QTest::mouseClick(floatingList()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(floatingList()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(lista(), u"c0 c2 c5 c7 c8 c9"_qs);
    QCOMPARE(floating(), u"c3 c10"_qs);
    // Delete in Lista and the menu remove.
    SelectRows(FDlg->Lista, {0, 4}, 0); // c0 c8
    QTest::keyClick(FDlg->Lista, Qt::Key_Delete);
    QCOMPARE(lista(), u"c2 c5 c7 c9"_qs);
    QCOMPARE(floating(), u"c0 c3 c8 c10"_qs);
    SelectRows(FDlg->Lista, {1}, 1); // c5
    FDlg->BorrarCanal1->trigger();
    QCOMPARE(lista(), u"c2 c7 c9"_qs);
    // Nothing selected: the commands do nothing.
    SelectRows(FDlg->Lista, {}, -1);
    SelectRows(floatingList(), {}, -1);
    QTest::keyClick(FDlg->Lista, Qt::Key_Delete);
    QTest::keyClick(floatingList(), Qt::Key_Return);
    QCOMPARE(lista(), u"c2 c7 c9"_qs);
    // Only list 1 changed, and nothing but it.
    QCOMPARE(bits(FDlg->WorkingCopy()),
             u"c0=02 c1=02 c2=01 c3=82 c4=01 c5=80 c6=00 c7=ff c8=00 c9=01 c10=04 c11=01"_qs);
    // The floating list's own button hides it.
    QTest::mouseClick(FDlg->Floating()->Button(), Qt::LeftButton);
    QVERIFY(!FDlg->Floating()->isVisible());
    QVERIFY(FDlg->isVisible());
}

void TstFavoritos::markClickTogglesOne()
{
    open();
    FDlg->RadioGroup1Items[1]->click();
    QCOMPARE(lista(), u"c0 c2 c3 c5 c7 c8 c9 c10"_qs);
    QTreeView *l = FDlg->Lista;
    // Row 1 is c2, which is not in list 1, and row 0 is c0, which is.
    QCOMPARE(l->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(l->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Rows cannot be dragged in mode 1, where membership is changed by the marks.
    QVERIFY(!(l->model()->flags(l->model()->index(0, 0)) & Qt::ItemIsDragEnabled));
    const QRect mark = FDlg->CheckMarkRect(1);
    QVERIFY(!mark.isEmpty());
    {
        // The mark is drawn where a press is taken for one: toggling it
        // changes pixels there and nowhere else.
        const QImage before = l->viewport()->grab().toImage();
        // Called directly and not through a mouse click, which would also select the row and
        // change pixels outside the mark. The second call toggles it back, so the data must end
        // equal to FDb.
        QVERIFY(FDlg->ListaMouseDown(mark.center()));
        const QImage after = l->viewport()->grab().toImage();
        QVERIFY(FDlg->ListaMouseDown(mark.center()));
        QRect changed;
        // Builds the smallest rectangle around the pixels that differ between the two pictures.
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        QVERIFY(!changed.isEmpty());
        // A grabbed picture is in device pixels, while CheckMarkRect() is in logical ones. With a
        // ratio of 2, a changed area 26 pixels wide is 13 wide in the view. The result is rounded
        // outwards, and a margin of 2 is allowed.
        const qreal dpr = l->viewport()->devicePixelRatioF();
        const QRect drawn = QRectF(QPointF(changed.topLeft()) / dpr, QSizeF(changed.size()) / dpr).toAlignedRect();
        QVERIFY(mark.adjusted(-2, -2, 2, 2).contains(drawn));
        // A press in column 1 is not on the mark: the function says so by returning false and
        // toggles nothing.
        QVERIFY(!FDlg->ListaMouseDown(l->visualRect(l->model()->index(1, 1)).center()));
        QVERIFY(FDlg->WorkingCopy().IsEqual(FDb));
    }
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, mark.center());
    // Favorites[] counts lists from 1, so index 1 is the lowest bit of Bits().
    QVERIFY(FDlg->WorkingCopy().Channels.Get(2)->Favorites[1]);
    QCOMPARE(l->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(selectedInLista(), QStringList{u"c2"_qs});
    // Elsewhere on a row only selects it.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(2, 1)).center());
    QCOMPARE(selectedInLista(), QStringList{u"c3"_qs});
    QVERIFY(!FDlg->WorkingCopy().Channels.Get(3)->Favorites[1]);
    // Again on the mark: back as it was.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, mark.center());
    QVERIFY(FDlg->WorkingCopy().IsEqual(FDb));
    // Delete does nothing in mode 1.
    SelectRows(l, {0, 4}, 0);
    QTest::keyClick(l, Qt::Key_Delete);
    QVERIFY(FDlg->WorkingCopy().IsEqual(FDb));
}

void TstFavoritos::spaceTogglesSelectedRowsOnce()
{
    open();
    FDlg->RadioGroup1Items[1]->click();
    QTreeView *l = FDlg->Lista;
    // Rows 4 to 6: c7 (in list 1), c8 (not), c9 (in); the current one among them.
    SelectRows(l, {4, 5, 6}, 5);
    // Made before the key press so that it records the repaint signals the press causes.
    QSignalSpy changed(l->model(), &QAbstractItemModel::dataChanged);
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Space);
    const TQIRAData &w = FDlg->WorkingCopy();
    QVERIFY(!w.Channels.Get(7)->Favorites[1]);
    QVERIFY(w.Channels.Get(8)->Favorites[1]);
    QVERIFY(!w.Channels.Get(9)->Favorites[1]);
    // Each row is toggled by itself and not set to one common state: c7 goes from ff to fe, c8
    // from 00 to 01 and c9 from 01 to 00.
    QCOMPARE(bits(w), u"c0=03 c1=02 c2=00 c3=82 c4=01 c5=80 c6=00 c7=fe c8=01 c9=00 c10=04 c11=01"_qs);
    // All three repainted; the selection stays.
    QSet<int> repainted;
    // One signal may cover a block of rows, from its first index to its last, so each range is
    // spread out into single rows. The check then holds whether the model reports rows singly or
    // together.
    for (const QList<QVariant> &args : changed)
        for (int r = args.at(0).toModelIndex().row(); r <= args.at(1).toModelIndex().row(); ++r)
            repainted << r;
    QCOMPARE(repainted, (QSet<int>{4, 5, 6}));
    QCOMPARE(selectedInLista(), (QStringList{u"c7"_qs, u"c8"_qs, u"c9"_qs}));
    for (int r : {4, 6})
        QCOMPARE(l->model()->index(r, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(l->model()->index(5, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QTest::keyClick(l, Qt::Key_Space);
    QVERIFY(w.IsEqual(FDb));
    // Mode 0: Space toggles nothing.
    FDlg->RadioGroup1Items[0]->click();
    SelectRows(l, {0, 1}, 0);
    QTest::keyClick(l, Qt::Key_Space);
    QVERIFY(w.IsEqual(FDb));
}

// BorrarCanal1 needs a selected row, AadirCanal1 goes while the floating list is up, and mode 1
// leaves the search alone.
void TstFavoritos::menuPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("floatingShown");
    QTest::addColumn<QString>("items"); // the visible items, in menu order
    QTest::newRow("mode 0") << 0 << false << false << "AadirCanal1 Buscar1 Imprimir1";
    QTest::newRow("mode 0, a row") << 0 << true << false << "AadirCanal1 BorrarCanal1 Buscar1 Imprimir1";
    QTest::newRow("mode 0, a row, floating shown") << 0 << true << true << "BorrarCanal1 Buscar1 Imprimir1";
    QTest::newRow("mode 1, a row") << 1 << true << false << "Buscar1";
}

void TstFavoritos::menuPerMode()
{
    QFETCH(int, mode);
    QFETCH(bool, selected);
    QFETCH(bool, floatingShown);
    QFETCH(QString, items);
    open();
    if (floatingShown)
        showFloating();
    FDlg->RadioGroup1Items[mode]->click();
    if (selected)
        SelectRows(FDlg->Lista, {0}, 0);
    // Sent by hand in place of a right click. The wait that follows allows for a menu that opens a
    // little later.
    emit FDlg->Lista->customContextMenuRequested(QPoint(5, 5));
    QTRY_VERIFY(FDlg->PopupMenu->isVisible());
    QStringList shown;
    for (QAction *a : FDlg->PopupMenu->actions())
        if (a->isVisible())
            shown << a->objectName();
    // Closed before the comparison, so that a failure does not leave a popup holding the mouse and
    // keyboard.
    FDlg->PopupMenu->hide();
    QCOMPARE(shown.join(u' '), items);
    // Fixed texts.
    QCOMPARE(FDlg->AadirCanal1->text(), u"Añadir Canal..."_qs);
    QCOMPARE(FDlg->BorrarCanal1->text(), u"Borrar Canal"_qs);
    QCOMPARE(FDlg->Buscar1->text(), u"Buscar..."_qs);
    QCOMPARE(FDlg->Imprimir1->text(), u"Imprimir..."_qs);
    // Offered wherever it is shown (a hidden action is never enabled).
    QCOMPARE(FDlg->Imprimir1->isEnabled(), FDlg->Imprimir1->isVisible());
}

void TstFavoritos::printTakesTheListAndItsGroup()
{
    open();
    FDlg->ComboBox1->setCurrentIndex(2);
    FDlg->ComboBox1Change();
    QString fixed, title;
    QStringList rows;
    bool shown = false;
    // Registered before Imprimir1Click(), which blocks while the print window is up. Its contents
    // are copied out here and compared after the return.
    onModal<TFMainList>([&](TFMainList *chooser) {
        shown = true;
        fixed = chooser->FixedTitle();
        title = chooser->Edit1->text();
        const QAbstractItemModel *m = chooser->SourceModel();
        for (int r = 0; r < m->rowCount(); ++r)
            rows << m->index(r, 0).data().toString();
        chooser->reject();
    });
    FDlg->Imprimir1Click();
    QVERIFY(shown);
    QCOMPARE(fixed, QStringLiteral("Favoritos 3"));
    QCOMPARE(title, LangText(3111));
    // Exactly the members of the group, as Lista shows them.
    QStringList members;
    for (int r = 0; r < FDlg->Lista->model()->rowCount(); ++r)
        members << FDlg->Lista->model()->index(r, 0).data().toString();
    // For list 3 under television the members are c7=ff and c10=04, so the print window must get
    // these two rows and not the whole channel list.
    QCOMPARE(rows, members);
}

void TstFavoritos::modeSwitchHidesFloating()
{
    open();
    showFloating();
    FDlg->RadioGroup1Items[1]->click();
    QVERIFY(!FDlg->Floating()->isVisible());
    // A hidden action is disabled in Qt, so triggering it does nothing.
    FDlg->AadirCanal1->trigger(); // not offered in mode 1
    QVERIFY(!FDlg->Floating()->isVisible());
    FDlg->RadioGroup1Items[0]->click();
    QVERIFY(!FDlg->Floating()->isVisible());
    QCOMPARE(lista(), u"c0 c7 c9"_qs);
    // Shown again only when asked for, and with what is left now.
    pick(FDlg->ComboBox1, 7);
    showFloating();
    // c3, c5 and c7 are in list 8, so the floating list must have been rebuilt for the new group
    // and not show what it held before it was hidden.
    QCOMPARE(floating(), u"c0 c2 c8 c9 c10"_qs);
}

void TstFavoritos::searchSelectsItsRow()
{
    open();
    FDlg->RadioGroup1Items[1]->click();
    // An earlier selection of two rows, which the search result has to replace and not add to.
    SelectRows(FDlg->Lista, {0, 1}, 0);
    QString title, second;
    onModal<TFBuscar>([&](TFBuscar *b) {
        title = b->windowTitle();
        b->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(u"c9"_qs);
        // The search window's controls are found by object name, so these names must stay as they
        // are.
        auto *results = b->findChild<QTreeView *>(QStringLiteral("ListView"));
        second = results->model()->index(0, 1).data().toString();
        b->ListViewDblClick(results->model()->index(0, 0));
    });
    FDlg->Buscar1->trigger();
    QCOMPARE(title, LangText(3105));
    QCOMPARE(second, u"Astra"_qs); // the satellite column
    QCOMPARE(selectedInLista(), QStringList{u"c9"_qs});
    // Mode 1 lists "c0 c2 c3 c5 c7 c8 c9 c10", where c9 is row 6. The current row has to move as
    // well, because the keyboard goes on from there.
    QCOMPARE(FDlg->Lista->currentIndex().row(), 6);
}

// In "channel added above", row 2 is c9. Adding c2 pushes it to row 3, and Delete must still take
// c9, leaving "c0 c2 c7". In "mode switch", rows 2 and 4 are c3 and c7; mode 0 lists just the
// members, so c7 alone stays selected.
void TstFavoritos::selectionFollowsChannels_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<std::vector<int>>("rows"); // selected in Lista
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("kept");   // still selected after the rebuild
    QTest::addColumn<QString>("after");  // Lista after Delete
    QTest::newRow("group switch") << 0 << std::vector<int>{0, 2} << "group 8" << "" << "c3 c5 c7";
    QTest::newRow("group switch, a member of both") << 0 << std::vector<int>{1, 2} << "group 8" << "c7" << "c3 c5";
    QTest::newRow("type switch") << 0 << std::vector<int>{0} << "radio" << "" << "c4 c11";
    QTest::newRow("channel added above") << 0 << std::vector<int>{2} << "add c2" << "c9" << "c0 c2 c7";
    QTest::newRow("mode switch") << 1 << std::vector<int>{2, 4} << "mode 0" << "c7" << "c0 c9";
}

void TstFavoritos::selectionFollowsChannels()
{
    // After a rebuild the same channels stay selected where they are still
    // listed, never the rows at the same places.
    QFETCH(int, startMode);
    QFETCH(std::vector<int>, rows);
    QFETCH(QString, change);
    QFETCH(QString, kept);
    QFETCH(QString, after);
    open();
    FDlg->RadioGroup1Items[startMode]->click();
    // The first row also becomes the current one, so each data row has to name at least one.
    SelectRows(FDlg->Lista, rows, rows.front());
    if (change == u"group 8") {
        pick(FDlg->ComboBox1, 7);
    } else if (change == u"radio") {
        pick(FDlg->ComboBox2, 1);
    } else if (change == u"add c2") {
        showFloating();
        SelectRows(floatingList(), {0}, 0);
        FDlg->ListaExtDblClick();
    } else {
        FDlg->RadioGroup1Items[0]->click();
    }
    QCOMPARE(selectedInLista().join(u' '), kept);
    const QString current = FDlg->Lista->currentIndex().data().toString();
    // The current row may be gone after a rebuild, but it may not rest on a channel outside the
    // kept selection, where the next key press would act on it.
    QVERIFY(current.isEmpty() || kept.split(u' ').contains(current));
    // Shows that the command acts on the channels kept and not on stale row numbers. With nothing
    // kept, the list must stay as it was.
    QTest::keyClick(FDlg->Lista, Qt::Key_Delete);
    QCOMPARE(lista(), after);
}

void TstFavoritos::floatingSelectionFollowsChannels()
{
    open();
    showFloating();
    SelectRows(floatingList(), {2, 4}, 2); // c5 c10
    // c0 goes back to the floating list, above the selection.
    SelectRows(FDlg->Lista, {0}, 0);
    FDlg->BorraCanales();
    QCOMPARE(floating(), u"c0 c2 c3 c5 c8 c10"_qs);
    QCOMPARE(selectedInFloating(), (QStringList{u"c5"_qs, u"c10"_qs}));
    // c5 was row 2 and has been pushed to row 3 by c0 coming in above it.
    QCOMPARE(floatingList()->currentIndex().row(), 3);
    // The Enter key of the number pad, which Qt reports apart from Return. Lista holds c7 and c9
    // at this point, and c5 and c10 join them.
    QTest::keyClick(floatingList(), Qt::Key_Enter);
    QCOMPARE(lista(), u"c5 c7 c9 c10"_qs);
    // A group switch: the floating list keeps only what it still lists.
    SelectRows(floatingList(), {0, 3}, 0); // c0 c8
    pick(FDlg->ComboBox1, 1);              // list 2: c0 is a member there
    QCOMPARE(floating(), u"c2 c5 c8 c9 c10"_qs);
    // c0 is a member of list 2 and so leaves the floating list together with its selection, while
    // c8 is still listed and stays selected.
    QCOMPARE(selectedInFloating(), QStringList{u"c8"_qs});
}

void TstFavoritos::foreignDropsRefused_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("another channel list window") << "other";
    QTest::newRow("another organiser's floating list") << "other organiser";
    QTest::newRow("Lista onto itself") << "self";
    QTest::newRow("our type, damaged data") << "damaged";
    QTest::newRow("plain text") << "text";
    QTest::newRow("from the floating list in mode 1") << "mode 1";
}

void TstFavoritos::foreignDropsRefused()
{
    QFETCH(QString, source);
    open();
    showFloating();
    // Both lists get a selection so that their drags carry rows: a refusal must come from the
    // check of the source and not from empty data.
    SelectRows(floatingList(), {0, 1}, 0);
    SelectRows(FDlg->Lista, {0}, 0);
    // Declared before the drops, so the windows the data comes from still exist while it is
    // dropped.
    TFShrChn other;
    TFFavoritos otherOrganiser;
    const auto data = [](const QByteArray &bytes, bool text) {
        auto mime = std::make_unique<QMimeData>();
        if (text)
            mime->setText(QString::fromLatin1(bytes));
        else
            mime->setData(QLatin1String(ChannelRowsMimeType), bytes);
        return mime;
    };
    // What is dropped where; each drop must be refused.
    std::vector<std::pair<QTreeView *, std::unique_ptr<QMimeData>>> drops;
    // Takes a function and not the data, because each of the two drops needs an object of its own
    // to hand over.
    const auto onBoth = [&](const std::function<std::unique_ptr<QMimeData>()> &make) {
        drops.emplace_back(FDlg->Lista, make());
        drops.emplace_back(floatingList(), make());
    };
    if (source == u"other") {
        // It even lists records of this very working copy.
        other.SetDraggable();
        // The records are valid pointers into this dialogue's working copy, so the refusal has to
        // rest on which window the drag came from.
        other.Records() = FDlg->Floating()->Records();
        other.BuildLista();
        SelectRows(other.Lista(), {0, 1}, 0);
        onBoth([&] { return std::unique_ptr<QMimeData>(dragOf(other.Lista())); });
    } else if (source == u"other organiser") {
        otherOrganiser.Prepare(FDb);
        otherOrganiser.AadirCanal1Click();
        SelectRows(otherOrganiser.Floating()->Lista(), {0}, 0);
        SelectRows(otherOrganiser.Lista, {0}, 0);
        // Floating list to Lista and Lista to floating list are the directions that work within
        // one organiser, so what makes these drops foreign is the other organiser alone.
        drops.emplace_back(FDlg->Lista, dragOf(otherOrganiser.Floating()->Lista()));
        drops.emplace_back(floatingList(), dragOf(otherOrganiser.Lista));
    } else if (source == u"self") {
        drops.emplace_back(FDlg->Lista, dragOf(FDlg->Lista));
        drops.emplace_back(floatingList(), dragOf(floatingList()));
    } else if (source == u"damaged") {
        // The length is given because the bytes begin with zeros, where a plain C string would
        // end. Four bytes are too few for the process and source numbers together.
        onBoth([&] { return data(QByteArray("\0\0\0\1", 4), false); });
        onBoth([&] {
            // This process, then a source number followed by more bytes.
            std::unique_ptr<QMimeData> own(dragOf(floatingList()));
            return data(own->data(QLatin1String(ChannelRowsMimeType)) + "x", false);
        });
    } else if (source == u"text") {
        onBoth([&] { return data("c2", true); });
    } else {
        // Taken while mode 0 still allows dragging, then dropped after the switch. Lista must look
        // at the mode at the time of the drop.
        std::unique_ptr<QMimeData> early(dragOf(floatingList()));
        FDlg->RadioGroup1Items[1]->click();
        drops.emplace_back(FDlg->Lista, std::move(early));
    }
    QVERIFY(!drops.empty());
    for (auto &[list, mime] : drops) {
        QVERIFY(mime);
        // The data is moved out of the list of drops, and dropOn() deletes it when it returns.
        QVERIFY(!dropOn(list, std::move(mime)));
    }
    QVERIFY(FDlg->WorkingCopy().IsEqual(FDb));
}

void TstFavoritos::cancelOrCloseKeepsDatabase_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancelar") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("closed") << "close";
}

void TstFavoritos::cancelOrCloseKeepsDatabase()
{
    QFETCH(QString, how);
    TQIRAData before;
    before.Assign(FDb);
    bool changed = false;
    // Registered before Execute(), which blocks. The edits cover the three ways of changing a
    // list: adding, removing and marking.
    onModal<TFFavoritos>([&](TFFavoritos *d) {
        d->AadirCanal1Click();
        SelectRows(d->Floating()->Lista(), {0, 1}, 0);
        d->ListaExtDblClick();
        SelectRows(d->Lista, {0}, 0);
        d->BorraCanales();
        d->RadioGroup1Items[1]->click();
        SelectRows(d->Lista, {3, 4}, 3);
        d->ListaKeySpace();
        // Read while the dialogue is open, to show that there was something to discard. Without
        // it, edits that did nothing would pass the test as well.
        changed = !d->WorkingCopy().IsEqual(FDb);
        if (how == u"cancel")
            QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
        else if (how == u"escape")
            QTest::keyClick(d, Qt::Key_Escape);
        else
            d->close();
    });
    TFFavoritos d;
    QVERIFY(!d.Execute(FDb));
    QVERIFY(changed);
    QVERIFY(FDb.IsEqual(before));
    QVERIFY(!d.Floating()->isVisible());
}

void TstFavoritos::acceptGivesWorkingCopy()
{
    TQIRAData result;
    onModal<TFFavoritos>([&](TFFavoritos *d) {
        // List 3 gets c5 and c0 added (in that order) and c7 taken out of every list.
        pick(d->ComboBox1, 2);
        d->AadirCanal1Click();
        const QList<TChannelRec *> &fl = d->Floating()->Records();
        // The row is looked up by pointer, so the channel has to be taken from the working copy.
        // The same channel in FDb is a different object and would give -1.
        SelectRows(d->Floating()->Lista(), {int(fl.indexOf(d->WorkingCopy().Channels.Get(5)))}, -1);
        d->ListaExtDblClick();
        SelectRows(d->Floating()->Lista(), {0}, 0);
        d->ListaExtDblClick();
        d->RadioGroup1Items[1]->click();
        // The television list of mode 1 is the same for each group, so row 4 is c7 in all eight
        // passes. Each pass clears one bit, taking ff down to 00.
        for (int g = 0; g < 8; ++g) {
            pick(d->ComboBox1, g);
            SelectRows(d->Lista, {4}, 4); // c7
            d->ListaKeySpace();
        }
        // Copied before the button closes the dialogue, to be compared with what Execute() puts in
        // FDb.
        result.Assign(d->WorkingCopy());
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    TFFavoritos d;
    QVERIFY(d.Execute(FDb));
    QVERIFY(FDb.IsEqual(result));
    const TChannelRec *c7 = FDb.Channels.Get(7);
    QCOMPARE(c7->Favorites.Bits(), quint8(0));
    QVERIFY(c7->Favorite); // the receiver's own flag stays
    // List 3 is bit value 4, so c0 goes from 03 to 07 and c5 from 80 to 84. c10 was already in the
    // list at 04.
    QCOMPARE(bits(FDb), u"c0=07 c1=02 c2=00 c3=82 c4=01 c5=84 c6=00 c7=00 c8=00 c9=01 c10=04 c11=01"_qs);

    // The channel view numbered by "Favoritos 3" counts the members in table order.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *list = new QTreeView(&window);
    list->setObjectName(QStringLiteral("ListMain"));
    layout->addWidget(list);
    auto *numeradoPor = new QMenu(&window);
    TFChannels channels(&window, numeradoPor);
    channels.Start(list, nullptr, &FDb);
    // The numbering actions are found by object name, numbered from ncFavorites1 for list 1, so
    // adding 2 gives list 3.
    numeradoPor->findChild<QAction *>(QStringLiteral("NumClass%1").arg(ncFavorites1 + 2))->trigger();
    QStringList numbers;
    for (int r = 0; r < FDb.Channels.Count(); ++r)
        numbers << list->model()->index(r, 1).data().toString();
    // c0, c5 and c10 are the members left in list 3. They get 1, 2 and 3 by their place in the
    // table, although c5 was added before c0, and the other channels show a dash.
    QCOMPARE(numbers.join(u' '), u"1 - - - - 2 - - - - 3 -"_qs);
}

void TstFavoritos::goesWithItsFloatingList()
{
    // Destroyed while its floating list shows records of the working copy,
    // with rows selected and a search result pending.
    open();
    showFloating();
    SelectRows(floatingList(), {0, 1, 2}, 0);
    FDlg->Floating()->Lista()->viewport()->repaint();
    // A QPointer becomes null when its object is destroyed, so the last check shows that the
    // floating list went together with the dialogue.
    QPointer<TFShrChn> fl = FDlg->Floating();
    FDlg.reset();
    QVERIFY(fl.isNull());
}

void TstFavoritos::preparedAgainOnAnotherList()
{
    // Run again on a shorter list: nothing of the first working copy is
    // shown or acted on.
    open();
    showFloating();
    SelectRows(floatingList(), {0, 1, 2}, 0);
    FDlg->Floating()->hide();
    TQIRAData shorter;
    build(shorter);
    // Deleting from the end leaves c0 to c3 at their old places, and of these just c0 is a
    // television channel in list 1.
    while (shorter.Channels.Count() > 4)
        shorter.Channels.Delete(shorter.Channels.Count() - 1);
    FDlg->Prepare(shorter);
    QCOMPARE(lista(), u"c0"_qs);
    QVERIFY(FDlg->Floating()->Records().isEmpty());
    // The three rows selected earlier stood for records of the first working copy. Adding now must
    // find nothing, or it would reach for records that Prepare() has replaced.
    FDlg->ListaExtDblClick();
    QVERIFY(FDlg->WorkingCopy().IsEqual(shorter));
    showFloating();
    // Of the four channels left, c1 is radio and c0 is already a member.
    QCOMPARE(floating(), u"c2 c3"_qs);
    QVERIFY(selectedInFloating().isEmpty());
}

void TstFavoritos::plainChannelListUnchanged()
{
    // A channel list window not made a floating list keeps its ways: one row
    // at a time, rows that cannot be dragged out.
    TFShrChn list;
    list.ExecuteChn(FDb, FDb.Transponders.Get(0));
    QTreeView *v = list.Lista();
    QCOMPARE(v->model()->rowCount(), 12);
    QCOMPARE(v->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!(v->model()->flags(v->model()->index(0, 0)) & Qt::ItemIsDragEnabled));
    // A model that cannot be dragged from gives null instead of empty drag data, and dropOn()
    // counts that as no drop.
    QVERIFY(!v->model()->mimeData({v->model()->index(0, 0)}));
    QCOMPARE(list.DragSource(), quint64(0));
}

void TstFavoritos::emptyListDoesNothing()
{
    // No channels at all, and no television: every command finds nothing to do.
    for (bool radioOnly : {false, true}) {
        FDb.Clear();
        if (radioOnly) {
            build(FDb);
            for (TChannelRec *ch : FDb.Channels)
                ch->Radio = true;
        }
        open();
        showFloating();
        QCOMPARE(lista(), QString());
        QCOMPARE(floating(), QString());
        FDlg->Lista->selectAll();
        floatingList()->selectAll();
        FDlg->ListaExtDblClick();
        FDlg->BorraCanales();
        QTest::keyClick(FDlg->Lista, Qt::Key_Delete);
        QTest::keyClick(floatingList(), Qt::Key_Return);
        FDlg->RadioGroup1Items[1]->click();
        FDlg->Lista->selectAll();
        FDlg->ListaKeySpace();
        // A press with no row under it must be answered with false and not with a row number, and
        // the mark of a row that does not exist is an empty rectangle.
        QVERIFY(!FDlg->ListaMouseDown(QPoint(5, 5)));
        QVERIFY(FDlg->CheckMarkRect(0).isEmpty());
        QVERIFY(FDlg->WorkingCopy().IsEqual(FDb));
        // Destroyed inside the loop, so the second pass starts with a new dialogue and not one
        // prepared on the first list.
        FDlg.reset();
    }
}

void TstFavoritos::savedAndOpenedAgain()
{
    // Lists organised in both modes, saved as binary and as extended text and
    // opened again by the main window: the binary keeps all eight lists, the
    // extended text lists 1 to 7.
    QTemporaryDir dir;
    mainfixture::noPorts();
    TDialogHook::clear();
    TDialogHook::setSilent(true);
    const std::unique_ptr<TFMain> main = mainfixture::newMain(dir.path(), dir.path(), dir.path());
    TFMain &w = *main;
    w.show();
    w.FormActivate();
    TQIRAData list;
    fixture::FillFullList(list);
    QByteArray image;
    // The full list goes in by way of a binary image, so the main window holds it as if it had
    // been loaded.
    QVERIFY(!ImageFormat::Write(list, image).Failed());
    QVERIFY(w.SecuredLoadBin(image));
    w.SetOpen();

    onModal<TFFavoritos>([](TFFavoritos *d) {
        pick(d->ComboBox1, 7); // list 8: the first ten members out, three added
        SelectRows(d->Lista, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0);
        // Takes the ten selected members out first; the floating list opened next is then built
        // with them among the channels on offer.
        d->BorraCanales();
        d->AadirCanal1Click();
        SelectRows(d->Floating()->Lista(), {0, 5, 9}, 0);
        d->ListaExtDblClick();
        pick(d->ComboBox1, 1); // list 2, radio, marked
        pick(d->ComboBox2, 1);
        d->RadioGroup1Items[1]->click();
        SelectRows(d->Lista, {0, 2, 4, 6}, 0);
        d->ListaKeySpace();
        // Accepts directly, so Execute() returns true and the edits go into the main window's
        // data, which must then count as modified.
        d->accept();
    });
    TFFavoritos organiser(&w);
    TQIRAData before;
    before.Assign(w.Data());
    QVERIFY(organiser.Execute(w.Data()));
    QVERIFY(!w.Data().IsEqual(before));
    QVERIFY(w.Modified());
    // Kept aside because loading the saved files replaces the data of the main window.
    TQIRAData organised;
    organised.Assign(w.Data());

    const QString dat = dir.filePath(QStringLiteral("fav.Dat")), txt = dir.filePath(QStringLiteral("fav.Txt"));
    // The file name is queued before the save that asks for it, and the same goes for the answer
    // ahead of the text save below.
    TDialogHook::fileNext(dat);
    QVERIFY(w.SaveChnToFile(false, false));
    TDialogHook::fileNext(txt);
    TDialogHook::answerNext(QMessageBox::Yes); // list 8 is not kept in text: save anyway
    QVERIFY(w.SaveChnToFile(true, true));

    // Collects the favourite bits in table order, limited by the mask. 0x7f drops the top bit,
    // which is list 8, so ff and 7f count as equal for the text file and differ for the binary
    // one.
    const auto lists = [](const TQIRAData &db, quint8 mask) {
        QList<quint8> out;
        for (const TChannelRec *ch : db.Channels)
            out << quint8(ch->Favorites.Bits() & mask);
        return out;
    };
    QVERIFY(w.SecuredLoadFile(TListFileKind::Image, dat));
    QCOMPARE(lists(w.Data(), 0xff), lists(organised, 0xff));
    QVERIFY(w.SecuredLoadFile(TListFileKind::Text, txt));
    // The count is compared first, since the bits are matched by position in the table and not by
    // channel name.
    QCOMPARE(w.Data().Channels.Count(), organised.Channels.Count());
    QCOMPARE(lists(w.Data(), 0x7f), lists(organised, 0x7f));
    TDialogHook::setSilent(false);
    mainfixture::noPorts(false);
}

// Supplies main() with a QApplication, which the widgets need. The moc output follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstFavoritos)
#include "tst_favoritos.moc"
