// SPDX-License-Identifier: GPL-3.0-or-later
// The column chooser offscreen: its defaults, the buttons as columns go and
// come back, the add panel, a fixed title and a table of drags dropped on
// the lists.
#include "ReportFixture.h"

#include "windows/printing/MainList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace reportfixture;

namespace {

// Joins the item texts from top to bottom with single spaces, so one comparison checks both the
// content and the order of a list. A list without entries gives an empty string, which the drag
// table writes as "".
QString entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out.join(u' ');
}

// Sets the current row and marks the item as selected, so the result does not rest on what
// setCurrentRow() selects in the list's selection mode. The row must exist, because item() returns
// null outside the list.
void select(QListWidget *list, int row)
{
    list->setCurrentRow(row);
    list->item(row)->setSelected(true);
}

} // namespace

// One case per slot, each on a freshly filled window. Q_OBJECT in a source file needs the moc
// output included at the end of that same file.
class TstMainList : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fillsWithDefaults();
    void fixedTitle();
    void removingEveryColumnDisablesPrint();
    void numEntryMovesLikeAnyOther();
    void panelDisablesTheRest();
    void drags_data();
    void drags();

private:
    // Declared before the window, which is filled from a plain pointer to it: members are
    // destroyed in reverse order, so the model outlives the window here too.
    std::unique_ptr<TRowsModel> FModel;
    std::unique_ptr<TFMainList> FWin;
};

// Three columns A, B and C without rows are enough for the chooser. The empty last argument of
// Fill() leaves the title free to edit; fixedTitle() fills again with one given.
void TstMainList::init()
{
    FModel.reset(new TRowsModel({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {}));
    FWin = std::make_unique<TFMainList>();
    FWin->Fill(FModel.get(), QStringLiteral("Listado de Canales"), QString());
    FWin->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWin.get()));
}

// The window goes first, while the model it was filled from still exists.
void TstMainList::cleanup()
{
    FWin.reset();
    FModel.reset();
}

// The list holds four entries for three model columns, because "Núm" is put in front of them.
void TstMainList::fillsWithDefaults()
{
    TFMainList &w = *FWin;
    QCOMPARE(w.windowTitle(), QStringLiteral("Seleccione columnas a Imprimir"));
    QCOMPARE(entries(w.ListBox1), QStringLiteral("Núm A B C"));
    QCOMPARE(w.ListBox1->currentRow(), 0);
    QCOMPARE(w.ListBox2->count(), 0);
    QVERIFY(!w.Panel1->isVisible());
    QVERIFY(w.BitBtn5->isEnabled());
    QVERIFY(w.BitBtn1->isEnabled());
    QVERIFY(!w.BitBtn2->isEnabled()); // nothing to add back
    QVERIFY(w.Edit1->isEnabled());
    QCOMPARE(w.Edit1->maxLength(), 50);
    QStringList sizes;
    for (int i = 0; i < w.ComboBox1->count(); ++i)
        sizes << w.ComboBox1->itemText(i);
    QCOMPARE(sizes.join(u' '), QStringLiteral("3 4 5 6 7 9 10 12 14"));
    const TReportRequest r = w.Request();
    QCOMPARE(r.Title, QStringLiteral("Listado de Canales"));
    QCOMPARE(r.FontSize, 10);
    QCOMPARE(r.Blocks, 1);
    QVERIFY(r.FitContents && r.FitEnd);
    QCOMPARE(r.Columns.size(), 4);
    // "Núm" is no model column and carries NumCode. The others carry their zero-based model
    // column, so "C", fourth in the list, has code 2.
    QCOMPARE(r.Columns.at(0).Code, NumCode);
    QCOMPARE(r.Columns.at(3).Code, 2);
    QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("BitBtn5"))->text(), QStringLiteral("Imprimir"));
}

// Fills the window a second time, which replaces the title set in init().
void TstMainList::fixedTitle()
{
    FWin->Fill(FModel.get(), QStringLiteral("Favoritos"), QStringLiteral("Lista 1"));
    QVERIFY(!FWin->Edit1->isEnabled());
    QVERIFY(!FWin->Label2->isEnabled());
    // The handler is called directly: ListBox2 is empty here, so the button is disabled and a
    // mouse click would do nothing.
    FWin->BitBtn2Click();
    FWin->BitBtn4Click();
    QVERIFY(!FWin->Edit1->isEnabled()); // closing the panel does not enable it
    QCOMPARE(FWin->Request().FixedTitle, QStringLiteral("Lista 1"));
    QCOMPARE(FWin->Request().Title, QStringLiteral("Favoritos"));
}

// Starts with row 0 current. Four clicks empty ListBox1, and the entries arrive in ListBox2 in
// their old order because the first one left is taken each time.
void TstMainList::removingEveryColumnDisablesPrint()
{
    TFMainList &w = *FWin;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(w.BitBtn5->isEnabled());
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    }
    QCOMPARE(w.ListBox1->count(), 0);
    QVERIFY(!w.BitBtn5->isEnabled());
    QVERIFY(!w.BitBtn1->isEnabled());
    QCOMPARE(entries(w.ListBox2), QStringLiteral("Núm A B C"));
    QVERIFY(w.BitBtn2->isEnabled());
    QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
    // Row 2 of "Núm A B C" is "B". Once it has gone back, the current row of ListBox2 returns to
    // 0.
    select(w.ListBox2, 2);
    QTest::mouseClick(w.BitBtn7, Qt::LeftButton);
    QCOMPARE(entries(w.ListBox1), QStringLiteral("B"));
    QCOMPARE(w.ListBox2->currentRow(), 0);
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    // The print button waits for two things: an entry in ListBox1, there since the last move, and
    // a closed panel.
    QVERIFY(w.BitBtn5->isEnabled());
}

// Follows "Núm" through moves, removal and return, to show that its place in the list is not
// fixed.
void TstMainList::numEntryMovesLikeAnyOther()
{
    TFMainList &w = *FWin;
    QTest::mouseClick(w.SpinButton1Up, Qt::LeftButton); // first entry up: nothing
    QCOMPARE(entries(w.ListBox1), QStringLiteral("Núm A B C"));
    QTest::mouseClick(w.SpinButton1Down, Qt::LeftButton);
    QCOMPARE(entries(w.ListBox1), QStringLiteral("A Núm B C"));
    // The current row goes along with the moved entry, so repeated clicks keep moving the same
    // one.
    QCOMPARE(w.ListBox1->currentRow(), 1);
    select(w.ListBox1, 3);
    QTest::mouseClick(w.SpinButton1Down, Qt::LeftButton); // last entry down: nothing
    QCOMPARE(entries(w.ListBox1), QStringLiteral("A Núm B C"));
    QTest::mouseClick(w.SpinButton1Up, Qt::LeftButton);
    QCOMPARE(entries(w.ListBox1), QStringLiteral("A Núm C B"));
    // "Núm" goes away and comes back at the end, by double clicks.
    select(w.ListBox1, 1);
    // The signal is emitted directly, which spares the test from working out where the item lies
    // on screen.
    emit w.ListBox1->itemDoubleClicked(w.ListBox1->item(1));
    QCOMPARE(entries(w.ListBox1), QStringLiteral("A C B"));
    QCOMPARE(w.ListBox1->currentRow(), 0);
    w.BitBtn2Click();
    select(w.ListBox2, 0);
    emit w.ListBox2->itemDoubleClicked(w.ListBox2->item(0));
    QCOMPARE(entries(w.ListBox1), QStringLiteral("A C B Núm"));
    QCOMPARE(w.Request().Columns.last().Code, NumCode);
}

// Removing a column first gives ListBox2 an entry; without it BitBtn2 would be disabled and could
// not open the panel by mouse.
void TstMainList::panelDisablesTheRest()
{
    TFMainList &w = *FWin;
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
    QVERIFY(w.Panel1->isVisible());
    QVERIFY(!w.RestEnabled());
    for (QWidget *c : {static_cast<QWidget *>(w.BitBtn5), static_cast<QWidget *>(w.BitBtn1),
                       static_cast<QWidget *>(w.BitBtn2), w.SpinButton1, static_cast<QWidget *>(w.Edit1)})
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    // Choosing in the lists keeps them disabled.
    select(w.ListBox1, 0);
    QVERIFY(!w.BitBtn1->isEnabled());
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    QVERIFY(!w.Panel1->isVisible());
    for (QWidget *c : {static_cast<QWidget *>(w.BitBtn5), static_cast<QWidget *>(w.BitBtn1),
                       static_cast<QWidget *>(w.BitBtn2), w.SpinButton1, static_cast<QWidget *>(w.Edit1)})
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    // Closing the window with the panel open: the next opening starts closed.
    w.BitBtn2Click();
    w.hide();
    // Hiding alone closes the panel and enables the rest again, before the window is shown anew.
    QVERIFY(w.RestEnabled());
    w.show();
    QVERIFY(!w.Panel1->isVisible());
}

// Within ListBox1 the dragged entry ends at the target's row: "Núm" dropped on row 2 of "Núm A B
// C" gives "A B Núm C". From ListBox2 it goes in after the target: "B" dropped on row 0 of "Núm A
// C" gives "Núm B A C". Target -1 appends.
void TstMainList::drags_data()
{
    QTest::addColumn<bool>("oneOut");   // "B" moved to ListBox2 first
    QTest::addColumn<int>("from");      // 1 or 2
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("to");        // 1 or 2
    QTest::addColumn<int>("target");    // -1: below the entries
    QTest::addColumn<QString>("list1");
    QTest::addColumn<QString>("list2");
    QTest::newRow("1 up") << false << 1 << 3 << 1 << 0 << "C Núm A B" << "";
    QTest::newRow("1 down") << false << 1 << 0 << 1 << 2 << "A B Núm C" << "";
    QTest::newRow("1 on itself") << false << 1 << 2 << 1 << 2 << "Núm A B C" << "";
    QTest::newRow("1 below the last") << false << 1 << 1 << 1 << -1 << "Núm B C A" << "";
    QTest::newRow("1 to 2") << false << 1 << 1 << 2 << -1 << "Núm B C" << "A";
    QTest::newRow("1 to 2 after B") << true << 1 << 0 << 2 << 0 << "A C" << "B Núm";
    QTest::newRow("2 to 1") << true << 2 << 0 << 1 << 0 << "Núm B A C" << "";
    QTest::newRow("2 to 1 below") << true << 2 << 0 << 1 << -1 << "Núm A C B" << "";
    QTest::newRow("2 to 2 refused") << true << 2 << 0 << 2 << 0 << "Núm A C" << "B";
}

// Calls the drop handlers with a source list and a target row, so no real drag has to be simulated
// offscreen.
void TstMainList::drags()
{
    QFETCH(bool, oneOut);
    QFETCH(int, from);
    QFETCH(int, selected);
    QFETCH(int, to);
    QFETCH(int, target);
    QFETCH(QString, list1);
    QFETCH(QString, list2);
    TFMainList &w = *FWin;
    if (oneOut) {
        // Row 2 of the default order is "B", which leaves "Núm A C" in ListBox1 and "B" in
        // ListBox2.
        select(w.ListBox1, 2);
        w.BitBtn1Click();
    }
    w.BitBtn2Click(); // the panel shows ListBox2
    QListWidget *source = from == 1 ? w.ListBox1 : w.ListBox2;
    select(source, selected);
    if (to == 1)
        w.ListBox1DragDrop(source, target);
    else
        w.ListBox2DragDrop(source, target);
    QCOMPARE(entries(w.ListBox1), list1);
    QCOMPARE(entries(w.ListBox2), list2);
    // After a drop the buttons follow the lists.
    QCOMPARE(w.BitBtn7->isEnabled(), !w.ListBox2->selectedItems().isEmpty());
}

QTEST_MAIN(TstMainList)
#include "tst_mainlist.moc"
