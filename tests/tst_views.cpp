// SPDX-License-Identifier: GPL-3.0-or-later
// The four table views and the reordering window driven offscreen on a list
// named ListMain, as the main window hands it over.
#include "DbFixture.h"
#include "ViewTestUtil.h"

#include "database/QIRAData.h"
#include "windows/common/Dialogs.h"
#include "support/Lang.h"
#include "windows/common/Buscar.h"
#include "windows/views/Channels.h"
#include "windows/editors/EditNum.h"
#include "windows/editors/Fillers.h"
#include "windows/editors/ModChannel.h"
#include "windows/editors/ModSatelite.h"
#include "windows/editors/ModTransponder.h"
#include "windows/views/Mover.h"
#include "windows/views/Ordenar.h"
#include "windows/views/TableViewDefs.h"
#include "database/ListFiles.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

using namespace viewtest;

namespace {

// What the main window gives the views: a window with ListMain and the
// "Numerado por..." menu.
struct THost {
    // Members are destroyed in reverse order, so the views go first, while the database, the list
    // and the menu they work on still exist. Deleting a view also takes it off the window's child
    // list, so the window does not delete it a second time.
    QWidget window;
    // The list and the menu are children of the window, which owns them; these are plain pointers
    // and must not be deleted.
    QTreeView *list;
    QMenu *numeradoPor;
    TQIRAData db;
    std::unique_ptr<TFChannels> channels;
    std::unique_ptr<TFTableView> satelites;
    std::unique_ptr<TFTableView> antenas;
    std::unique_ptr<TFTableView> transponders;

    // No view is started here. A test calls show() before the helpers below, because they go
    // through the list's model and selection model.
    THost()
    {
        auto *layout = new QVBoxLayout(&window);
        list = new QTreeView(&window);
        list->setObjectName(QStringLiteral("ListMain"));
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        // These drag settings count when Qt's own view code starts the drag, as in realDrag. The
        // synthetic drops call the view's handler directly and do not depend on them.
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::InternalMove);
        layout->addWidget(list);
        numeradoPor = new QMenu(&window);
        numeradoPor->setObjectName(QStringLiteral("NumeradoPor"));
        // Hidden at first, so that a visible menu later in a test can only come from the channel
        // view's Start.
        numeradoPor->menuAction()->setVisible(false);
        window.resize(640, 480);
        channels = std::make_unique<TFChannels>(&window, numeradoPor);
        satelites = std::make_unique<TFTableView>(&window, TableViewDef(TTableKind::Satelites));
        antenas = std::make_unique<TFTableView>(&window, TableViewDef(TTableKind::Antenas));
        transponders = std::make_unique<TFTableView>(&window, TableViewDef(TTableKind::Transponders));
    }
    // Table numbers run from 1 to 4 in the order channels, satellites, antennas, transponders.
    // Others are clamped rather than read past the array: 0 gives the channels and 7 the
    // transponders.
    TFTableView *view(int table)
    {
        TFTableView *views[4] = {channels.get(), satelites.get(), antenas.get(), transponders.get()};
        return views[qBound(1, table, 4) - 1];
    }
    // As the main window's option click: the tag, then the view's Start.
    TFTableView *show(int table)
    {
        // The tag has to name the table being shown, or the view refuses to move its rows later
        // on; moverFollowsTheTag overwrites it after show() to prove that.
        list->setProperty("option", table);
        TFTableView *v = view(table);
        v->Start(list, nullptr, &db);
        return v;
    }
    // Reads through the model as the list itself does, so a test sees what is displayed and not
    // what the database holds. A cell without data comes back as an empty string.
    QString cell(int row, int column) const
    {
        return list->model()->index(row, column).data().toString();
    }
    QString header(int column) const
    {
        return list->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // Replaces the selection with whole rows, adding them one at a time so that scattered rows
    // such as 2, 4 and 7 work. An empty list just clears the selection and leaves the current
    // index alone.
    void select(const QList<int> &rows)
    {
        QItemSelectionModel *sm = list->selectionModel();
        sm->clearSelection();
        for (int r : rows)
            sm->select(list->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate makes the first row current without touching the selection. The default way of
        // setting a current index would drop the other rows just selected.
        if (!rows.isEmpty())
            sm->setCurrentIndex(list->model()->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
    }
    // Qt returns the selected rows in no promised order, so they are sorted to let tests compare
    // them with a plain ascending list.
    QList<int> selected() const
    {
        QList<int> rows;
        for (const QModelIndex &i : list->selectionModel()->selectedRows())
            rows << i.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Mode 0 is no numbers, 1 all channels, 2 per satellite, and 3 to 10 the favourites lists 1 to
    // 8, so list 2 is mode 4. The menu is rebuilt on each Start of the channel view: look the
    // entry up again instead of keeping the pointer.
    QAction *numEntry(int mode) const
    {
        return numeradoPor->findChild<QAction *>(QStringLiteral("NumClass%1").arg(mode));
    }
};

// Finds a popup entry by object name, which stays the same when the language changes the caption.
// The result is null where a view has no such entry, as with Buscar1 outside the channels.
QAction *item(TFTableView *v, const char *name)
{
    return v->PopupMenu()->findChild<QAction *>(QLatin1String(name));
}

// Walks all the recorded dialogs and lets later ones overwrite earlier ones, so the last of that
// kind wins. An empty result means that none was shown since the last clear().
QString lastText(TDialogHook::Kind kind)
{
    QString text;
    for (const TDialogHook::Shown &s : TDialogHook::shown())
        if (s.kind == kind)
            text = s.text;
    return text;
}

// Packs the rows selected at this moment, as the start of a drag would. The caller owns the
// result; dropAt() deletes what it is given, other users delete it themselves.
QMimeData *dragOf(THost &h)
{
    return h.list->model()->mimeData(h.list->selectionModel()->selectedIndexes());
}

// Drops on the middle of a row, or near the bottom edge of the viewport for a negative one, which
// is below the last row while the rows do not fill the list. Takes ownership of the mime data, so
// each drop needs a fresh one.
void dropAt(THost &h, QMimeData *mime, int row, bool *accepted = nullptr)
{
    const QPoint pos = row >= 0 ? h.list->visualRect(h.list->model()->index(row, 0)).center()
                                : QPoint(10, h.list->viewport()->height() - 2);
    // Qt delivers drop events only inside a running drag: hand the event to
    // the list's drop handler as the event filter does.
    QDropEvent drop(QPointF(pos), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    // Starts out refused, so that isAccepted() afterwards tells only what the handler decided.
    drop.ignore();
    // The view is taken from the model now on the list, so the drop reaches whichever table was
    // shown last, as it would in the program.
    auto *view = qobject_cast<TTableModel *>(h.list->model())->View();
    view->ListMainDragDrop(&drop);
    if (accepted)
        *accepted = drop.isAccepted();
    delete mime;
}

} // namespace

// QtTest runs each private slot as a test, with init() and cleanup() around it. A slot ending in
// _data supplies the rows for the test of the same name, which then runs once per row with its own
// THost, so no test depends on the order or result of another.
class TstViews : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void channelColumns();
    void numberingMenu();
    void searchShowsSatellite_data();
    void searchShowsSatellite();
    void otherViews_data();
    void otherViews();
    void rowPictures();
    void startWithoutDatabase();
    void popupCaptions_data();
    void popupCaptions();
    void cascades_data();
    void cascades();
    void deleteNonAdjacent();
    void editOneAtATime_data();
    void editOneAtATime();
    void editKeepsRow();
    void createSelectsWrittenRow();
    void copyReusesSlotAbove();
    void moverWindow();
    void moverBounds();
    void moverKeyboard();
    void moveTo();
    void group();
    void moverFollowsTheTag_data();
    void moverFollowsTheTag();
    void syntheticDrop();
    void foreignDropsRefused();
    void realDrag();
    void columnsAfterLanguageSwitch();
    void bulkChangeNeverReadsFreed();
    void headerClickSorts();
    void headerArrowStaysWithItsView();
    void sortDialogOnSelection();
    void sortDialogChannelOptions_data();
    void sortDialogChannelOptions();
    void bulkItems();
    void repeatedAskedFirst();
    void orderLikeFile();
    void moveToTransponderItem();
    void screenshots();
};

// Runs before every test and every data row. Recorded dialogs and queued answers are dropped
// first, since many tests count the dialogs shown from zero.
void TstViews::init()
{
    TDialogHook::clear();
    TDialogHook::setSilent(true);
}

// Runs after a failed test too. A failing check returns from the test at once, so a handler set by
// onModal may still be waiting for its window and must not meet a dialog of the next test.
void TstViews::cleanup()
{
    dropPollers();
    TDialogHook::setSilent(false);
    TDialogHook::clear();
}

// Pins the channel table without a number column: nine captions, the texts of the first row, the
// pictures and the selection mode. With numbers switched on, the columns after the name move one
// to the right.
void TstViews::channelColumns()
{
    THost h;
    buildList(h.db);
    h.show(1);
    QCOMPARE(h.list->model()->rowCount(), 8);
    QCOMPARE(h.list->model()->columnCount(), 9);
    const QStringList headers{QStringLiteral("Nombre canal"), QStringLiteral("Satélite"),
                              QStringLiteral("Transponder"),  QStringLiteral("Servicio"),
                              QStringLiteral("Video"),        QStringLiteral("Audio"),
                              QStringLiteral("Pcr"),          QStringLiteral("Texto"),
                              QStringLiteral("Codificado")};
    for (int i = 0; i < headers.size(); ++i)
        QCOMPARE(h.header(i), headers.at(i));
    // At least the stated widths; wider where the font needs it.
    QVERIFY(h.list->header()->sectionSize(0) >= 120);
    // The last column gets an upper limit as well, so it must not be stretched over the rest of
    // the 640 pixel window.
    QVERIFY(h.list->header()->sectionSize(8) >= 65);
    QVERIFY(h.list->header()->sectionSize(8) <= 130);
    const QStringList row0{QStringLiteral("c0"), QStringLiteral("Astra"), QStringLiteral("12663V"),
                           QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("No")};
    for (int i = 0; i < row0.size(); ++i)
        QCOMPARE(h.cell(0, i), row0.at(i));
    // Television and radio rows carry different pictures.
    const QIcon tv = h.list->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    const QIcon radio = h.list->model()->index(6, 0).data(Qt::DecorationRole).value<QIcon>();
    QVERIFY(!tv.isNull() && !radio.isNull());
    // Copies of one icon share a cache key, so different keys here and the equal key for row 1
    // below show that the picture follows the kind of channel and is not made anew per row.
    QVERIFY(tv.cacheKey() != radio.cacheKey());
    QVERIFY(h.list->model()->index(1, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey() == tv.cacheKey());
    QCOMPARE(h.list->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// Follows one channel view through modes 0, 2, 4 and back to 0, checking the column, its values
// and the check marks at each step.
void TstViews::numberingMenu()
{
    THost h;
    buildList(h.db);
    h.show(1);
    QVERIFY(h.numeradoPor->menuAction()->isVisible());
    QStringList captions;
    for (QAction *a : h.numeradoPor->actions())
        captions << a->text();
    // The extra parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    QCOMPARE(captions, (QStringList{QStringLiteral("Ninguno"), QStringLiteral("Todos"), QStringLiteral("Satélite"),
                                    QStringLiteral("Favoritos 1"), QStringLiteral("Favoritos 2"),
                                    QStringLiteral("Favoritos 3"), QStringLiteral("Favoritos 4"),
                                    QStringLiteral("Favoritos 5"), QStringLiteral("Favoritos 6"),
                                    QStringLiteral("Favoritos 7"), QStringLiteral("Favoritos 8")}));
    QVERIFY(h.numEntry(0)->isChecked());

    // "Satélite": the number column comes second, right-aligned.
    h.numEntry(2)->trigger();
    QCOMPARE(h.channels->NumClass(), 2);
    QCOMPARE(h.list->model()->columnCount(), 10);
    QCOMPARE(h.header(1), QStringLiteral("Núm."));
    QCOMPARE(h.header(2), QStringLiteral("Satélite"));
    QVERIFY(h.list->header()->sectionSize(1) >= 40);
    QCOMPARE(h.list->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QStringList nums;
    for (int r = 0; r < 8; ++r)
        nums << h.cell(r, 1);
    // Astra 0 2 4 6 7, Hispasat 1 5, Hotbird 3.
    QCOMPARE(nums, QString(u"1 1 2 1 3 2 4 5"_qs).split(u' '));
    QVERIFY(h.numEntry(2)->isChecked());
    QVERIFY(!h.numEntry(0)->isChecked());

    // The entry already checked rebuilds nothing.
    QSignalSpy resets(h.list->model(), &QAbstractItemModel::modelReset);
    h.numEntry(2)->trigger();
    QCOMPARE(resets.count(), 0);
    QVERIFY(h.numEntry(2)->isChecked());

    // Favourites 2, and the mode outlives a later Start (the menu is rebuilt).
    h.db.Channels.Get(3)->Favorites.Set(2, true);
    h.db.Channels.Get(6)->Favorites.Set(2, true);
    h.numEntry(4)->trigger();
    // Going to the satellites and back starts the channel view again, so the mode has to survive
    // in the view itself and be checked again in the new menu.
    h.show(2);
    h.show(1);
    QVERIFY(h.numEntry(4)->isChecked());
    nums.clear();
    for (int r = 0; r < 8; ++r)
        nums << h.cell(r, 1);
    QCOMPARE(nums, QString(u"- - - 1 - - 2 -"_qs).split(u' '));
    h.numEntry(0)->trigger();
    QCOMPARE(h.list->model()->columnCount(), 9);
    QCOMPARE(h.header(1), QStringLiteral("Satélite"));
}

void TstViews::searchShowsSatellite_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("no numbers") << 0;
    QTest::newRow("numbered") << 2;
}

// Mode 2 moves the satellite from column 1 to column 2 of the main list, so a search window that
// copied column 1 blindly would show the channel's number there.
void TstViews::searchShowsSatellite()
{
    // The search window's second column is the satellite, wherever the
    // "Núm." column puts it.
    QFETCH(int, mode);
    THost h;
    buildList(h.db);
    h.show(1);
    h.numEntry(mode)->trigger();
    QString title, second, first;
    // The handler is set before the search is opened, because a modal window blocks trigger()
    // until it closes. The texts are copied out and compared afterwards, when the window is gone.
    onModal<TFBuscar>([&](TFBuscar *b) {
        title = b->windowTitle();
        b->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("c3"));
        auto *found = b->findChild<QTreeView *>(QStringLiteral("ListView"));
        first = found->model()->index(0, 0).data().toString();
        second = found->model()->index(0, 1).data().toString();
        // A double click on the hit takes the search back to the main list, where the channel
        // found, c3, must be the one row selected.
        b->ListViewDblClick(found->model()->index(0, 0));
    });
    item(h.channels.get(), "Buscar1")->trigger();
    QCOMPARE(title, QStringLiteral("Buscar Canal"));
    QCOMPARE(first, QStringLiteral("c3"));
    QCOMPARE(second, QStringLiteral("Hotbird"));
    QCOMPARE(h.selected(), QList<int>{3});
}

// The row1 texts belong to the second row of each table, index 1, which is an Astra record in all
// three.
void TstViews::otherViews_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("row1");
    QTest::addColumn<QString>("name");
    QTest::newRow("satellites") << 2 << 3
                                << QString(u"Satélite|Grados|Orientación|LNB|LNB Low|LNB High|Diseq 1.2/Pos."_qs).split(u'|')
                                << QString(u"Astra|19.2°|Este|Universal|9750|10600|No"_qs).split(u'|')
                                << u"FSatelites"_qs;
    QTest::newRow("antennas") << 3 << 3
                              << QString(u"Satélite|Puerto|Frecuencia|LNB|Diseq|Voltaje (12)|Voltaje (18)|LNB Low|LNB High"_qs).split(u'|')
                              << QString(u"Astra|B|Normal|Universal|DiSEqC|Normal|Normal|9750|10600"_qs).split(u'|')
                              << u"FAntenas"_qs;
    QTest::newRow("transponders") << 4 << 4
                                  << QString(u"Satélite|Frecuencia|Símbolo|FEC|Freq|Voltaje (12)|Voltaje (18)"_qs).split(u'|')
                                  << QString(u"Astra|12663V|27500|3/4|Normal|Normal|Normal"_qs).split(u'|')
                                  << u"FTransponders"_qs;
}

// One test body for the three tables that share TFTableView and differ in their definition: column
// captions, cell texts, picture and object name.
void TstViews::otherViews()
{
    QFETCH(int, table);
    QFETCH(int, rows);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, row1);
    QFETCH(QString, name);
    THost h;
    buildList(h.db);
    // Found by name in the window that owns it, and of the table it was made for.
    auto *view = h.window.findChild<TFTableView *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(view);
    QCOMPARE(view, h.view(table));
    QCOMPARE(TableNumber(view->Table()), table);
    // The channels are shown first so that the list has a model and a menu state to get rid of, as
    // in a real switch between tables.
    h.show(1);
    h.numeradoPor->menuAction()->setVisible(false); // the main window hides it on a switch
    h.show(table);
    QVERIFY(!h.numeradoPor->menuAction()->isVisible());
    QCOMPARE(h.list->model()->rowCount(), rows);
    QCOMPARE(h.list->model()->columnCount(), headers.size());
    for (int i = 0; i < headers.size(); ++i) {
        QCOMPARE(h.header(i), headers.at(i));
        QCOMPARE(h.cell(1, i), row1.at(i));
    }
    // Every row shows the table's picture.
    const QIcon icon = h.list->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    QVERIFY(!icon.isNull());
    // Comparing the first row with the last is enough to see that the picture does not depend on
    // the record. Column 1 below has none: it belongs to the first column alone.
    QCOMPARE(h.list->model()->index(rows - 1, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(), icon.cacheKey());
    QVERIFY(h.list->model()->index(0, 1).data(Qt::DecorationRole).isNull());
    // A view not shown answers nothing on the list.
    h.select({0});
    // Row 0 is selected on the shared list, so an empty selection cannot explain the silence: the
    // channel view must notice that another view is shown and ask nothing.
    h.channels->BorrarCanal1Click();
    QCOMPARE(TDialogHook::shown().size(), 0);
}

// A set keeps equal keys once, so a size of five proves that no two of the pictures are the same.
void TstViews::rowPictures()
{
    THost h;
    buildList(h.db);
    auto picture = [&h](int row) {
        return h.list->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    h.show(1);
    // Television (row 0), radio (row 6), then one per other table: five pictures.
    QSet<qint64> keys{picture(0), picture(6)};
    for (int table = 2; table <= 4; ++table) {
        h.show(table);
        keys << picture(0);
    }
    QCOMPARE(keys.size(), 5);
}

// A row is selected before the database is taken away, so the calls below would have something to
// act on if the view still trusted its old state.
void TstViews::startWithoutDatabase()
{
    THost h;
    buildList(h.db);
    h.show(2);
    h.select({0});
    // Started again with no list: the view shows nothing and does nothing.
    h.satelites->Start(h.list, nullptr, nullptr);
    QVERIFY(!h.satelites->Active());
    QVERIFY(h.satelites->SelectedRows().empty());
    // Edit, delete and create are called directly, as their menu entries would. None may open a
    // window or ask, and the database the view had before keeps its three satellites.
    h.satelites->ListViewDblClick();
    h.satelites->BorrarCanal1Click();
    h.satelites->CrearNuevoCanal1Click();
    QCOMPARE(h.satelites->RecordCount(), 0);
    QCOMPARE(h.satelites->Cell(0, 0), QString());
    QCOMPARE(h.db.Satelites.Count(), 3);
    QCOMPARE(TDialogHook::shown().size(), 0);
}

// Rows 3, 4 and 5 are already together, so there is nothing to group; 3 and 5 have a gap, so
// grouping is offered. Copying is offered for exactly one row, and deleting and moving for one or
// more.
void TstViews::popupCaptions_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("borrar");   // empty: hidden
    QTest::addColumn<QString>("mover");
    QTest::addColumn<bool>("agrupar");
    QTest::addColumn<bool>("copiar");
    QTest::newRow("no row") << 1 << QList<int>{} << QString() << QString() << false << false;
    QTest::newRow("one channel") << 1 << QList<int>{4} << u"Borrar Canal"_qs << u"Mover Canal"_qs << false << true;
    QTest::newRow("3 4 5") << 1 << QList<int>{3, 4, 5} << u"Borrar Canales"_qs << u"Mover Canales"_qs << false
                           << false;
    QTest::newRow("3 and 5") << 1 << QList<int>{3, 5} << u"Borrar Canales"_qs << u"Mover Canales"_qs << true << false;
    QTest::newRow("one satellite") << 2 << QList<int>{1} << u"Borrar Satélite"_qs << u"Mover Satélite"_qs << false
                                   << true;
    QTest::newRow("antennas 0 and 2") << 3 << QList<int>{0, 2} << u"Borrar Antenas"_qs << u"Mover Antenas"_qs << true
                                      << false;
    QTest::newRow("transponders 1 2") << 4 << QList<int>{1, 2} << u"Borrar Transponders"_qs
                                      << u"Mover Transponders"_qs << false << false;
}

void TstViews::popupCaptions()
{
    QFETCH(int, table);
    QFETCH(QList<int>, rows);
    QFETCH(QString, borrar);
    QFETCH(QString, mover);
    QFETCH(bool, agrupar);
    QFETCH(bool, copiar);
    THost h;
    buildList(h.db);
    TFTableView *v = h.show(table);
    h.select(rows);
    // Called directly because it sets captions and visibility without opening the menu, which
    // would wait for a click.
    v->PopupMenuPopup();
    QVERIFY(item(v, "CrearNuevoCanal1")->isVisible());
    QCOMPARE(item(v, "BorrarCanal1")->isVisible(), !borrar.isEmpty());
    QCOMPARE(item(v, "MoverCanal1")->isVisible(), !mover.isEmpty());
    if (!borrar.isEmpty()) {
        QCOMPARE(item(v, "BorrarCanal1")->text(), borrar);
        QCOMPARE(item(v, "MoverCanal1")->text(), mover);
    }
    QCOMPARE(item(v, "AgruparCanales1")->isVisible(), agrupar);
    QCOMPARE(item(v, "Copiarestecanal")->isVisible(), copiar);
    // The search entry does not exist at all in the other tables, rather than being hidden, so its
    // presence is checked before its visibility.
    QCOMPARE(v->PopupMenu()->findChild<QAction *>(QStringLiteral("Buscar1")) != nullptr, table == 1);
    if (table == 1)
        QVERIFY(item(v, "Buscar1")->isVisible());
}

// Each row names the record to delete, the exact question, the channels that must survive and the
// sizes left in the other tables. The full list has 8 channels, 3 satellites, 3 antennas and 4
// transponders.
void TstViews::cascades_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<QList<int>>("counts"); // satellites, antennas, transponders

    QTest::newRow("a channel only") << 1 << 2 << u"¿Seguro que desea borrar este canal?"_qs
                                    << QString(u"c0 c1 c3 c4 c5 c6 c7"_qs).split(u' ') << QList<int>{3, 3, 4};
    // Hispasat with its antenna and transponder, its channels, and c7, which
    // is on Astra but uses Hispasat's transponder.
    QTest::newRow("a satellite") << 2 << 0
                                 << u"¿Seguro que desea borrar este Satélite? (Se borrarán también los Canales, Antenas y Transponders que lo usan)"_qs
                                 << QString(u"c0 c2 c3 c4 c6"_qs).split(u' ') << QList<int>{2, 2, 3};
    // Astra's antenna takes the five Astra channels c0, c2, c4, c6 and c7 with it, while its
    // satellite and transponders stay: the counts go from 3, 3, 4 to 3, 2, 4.
    QTest::newRow("an antenna") << 3 << 1
                                << u"¿Seguro que desea borrar esta antena? (Se borrarán también los canales que la usan)"_qs
                                << QString(u"c1 c3 c5"_qs).split(u' ') << QList<int>{3, 2, 4};
    // Only the channels on that transponder go, here c0, c4 and c6. c2 is also on Astra but uses
    // another transponder, and stays.
    QTest::newRow("a transponder") << 4 << 1
                                   << u"¿Seguro que desea borrar este Transponder? (Se borrarán también los canales que lo usan)"_qs
                                   << QString(u"c1 c2 c3 c5 c7"_qs).split(u' ') << QList<int>{3, 3, 3};
}

// Answers No and then Yes on the same record, so the question is shown to matter before the
// cascade is checked.
void TstViews::cascades()
{
    QFETCH(int, table);
    QFETCH(int, row);
    QFETCH(QString, question);
    QFETCH(QStringList, channels);
    QFETCH(QList<int>, counts);
    THost h;
    buildList(h.db);
    TFTableView *v = h.show(table);

    // No keeps everything.
    h.select({row});
    TDialogHook::answerNext(QMessageBox::No);
    v->BorrarCanal1Click();
    QCOMPARE(channelNames(h.db).size(), 8);

    // Forgets the question answered with No, so that exactly one dialog is counted for the real
    // deletion.
    TDialogHook::clear();
    h.select({row});
    TDialogHook::answerNext(QMessageBox::Yes);
    v->BorrarCanal1Click();
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::Question);
    QCOMPARE(TDialogHook::shown().first().text, question);
    QCOMPARE(channelNames(h.db), channels);
    QCOMPARE(h.db.Satelites.Count(), counts.at(0));
    QCOMPARE(h.db.Antenas.Count(), counts.at(1));
    QCOMPARE(h.db.Transponders.Count(), counts.at(2));
    // Nothing left pointing at a removed record.
    QStringList errors;
    // CheckErrors returns true when it finds something wrong and fills in the reasons, which are
    // printed if the check fails.
    QVERIFY2(!h.db.CheckErrors(&errors), qPrintable(errors.join(u'\n')));
    QCOMPARE(h.list->model()->rowCount(), v->RecordCount());
    // The row that followed the deleted one is selected, ready for another Supr.
    QCOMPARE(h.selected(), QList<int>{qMin(row, v->RecordCount() - 1)});
    QCOMPARE(h.list->currentIndex().row(), qMin(row, v->RecordCount() - 1));
    // The channel view shows the survivors at its next Start.
    h.show(1);
    QCOMPARE(h.list->model()->rowCount(), channels.size());
    QCOMPARE(h.cell(0, 0), channels.first());
}

// Deletes scattered rows through the Supr key. Each removal shifts the rows below it, so the wrong
// records would go if the row numbers 2, 4 and 7 were used from the top down without correction.
void TstViews::deleteNonAdjacent()
{
    THost h;
    buildList(h.db);
    h.show(1);
    h.numEntry(1)->trigger(); // "Todos"
    h.select({2, 4, 7});
    h.list->setFocus();
    TDialogHook::answerNext(QMessageBox::Yes);
    QTest::keyClick(h.list, Qt::Key_Delete);
    QCOMPARE(lastText(TDialogHook::Kind::Question), QStringLiteral("¿Seguro que desea borrar estos 3 canales?"));
    QCOMPARE(channelNames(h.db), QString(u"c0 c1 c3 c5 c6"_qs).split(u' '));
    QCOMPARE(h.list->model()->rowCount(), 5);
    // The number column was switched on before the deletion. c6 was the seventh channel and is now
    // the fifth, so the numbers must have been worked out again.
    QCOMPARE(h.cell(4, 1), QStringLiteral("5"));
    QCOMPARE(h.cell(4, 0), QStringLiteral("c6"));
    // The row after the last deleted one was c7, gone too: the new last row,
    // which a second Supr offers to delete.
    QCOMPARE(h.selected(), QList<int>{4});
    TDialogHook::clear();
    TDialogHook::answerNext(QMessageBox::No);
    QTest::keyClick(h.list, Qt::Key_Delete);
    QCOMPARE(lastText(TDialogHook::Kind::Question), QStringLiteral("¿Seguro que desea borrar este canal?"));
    QCOMPARE(h.list->model()->rowCount(), 5);

    // Several satellites at once: all of their cascades.
    h.show(2);
    // Works on the five channels left above. Hispasat takes c1 and c5 along and Hotbird takes c3,
    // which leaves the Astra channels c0 and c6.
    h.select({0, 2});
    TDialogHook::clear();
    TDialogHook::answerNext(QMessageBox::Yes);
    QTest::keyClick(h.list, Qt::Key_Delete);
    QCOMPARE(lastText(TDialogHook::Kind::Question),
             QStringLiteral("¿Seguro que desea borrar estos 2 Satélites? (Se borrarán también los Canales, Antenas y "
                            "Transponders que los usan)"));
    QCOMPARE(h.db.Satelites.Count(), 1);
    QCOMPARE(h.cell(0, 0), QStringLiteral("Astra"));
    QCOMPARE(channelNames(h.db), QString(u"c0 c6"_qs).split(u' '));
    QVERIFY(!h.db.CheckErrors());

    // Nothing selected: no question at all.
    TDialogHook::clear();
    // Supr with no row must return before asking; a question about zero records would make no
    // sense.
    h.select({});
    QTest::keyClick(h.list, Qt::Key_Delete);
    QCOMPARE(TDialogHook::shown().size(), 0);
}

void TstViews::editOneAtATime_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("error");
    QTest::newRow("channels") << 1 << u"Sólo se puede modificar un canal a la vez"_qs;
    QTest::newRow("satellites") << 2 << u"Sólo se puede modificar un satélite a la vez"_qs;
    QTest::newRow("antennas") << 3 << u"Sólo se puede modificar una antena a la vez"_qs;
    QTest::newRow("transponders") << 4 << u"Sólo se puede modificar un transponder a la vez"_qs;
}

// Enter on two rows must end in one error and no editor. No onModal handler is set, because no
// window is expected.
void TstViews::editOneAtATime()
{
    QFETCH(int, table);
    QFETCH(QString, error);
    THost h;
    buildList(h.db);
    h.show(table);
    h.select({0, 1});
    QTest::keyClick(h.list, Qt::Key_Return);
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::Error);
    QCOMPARE(TDialogHook::shown().first().text, error);
}

// Saving an edit refreshes the list, which could lose the selection. The edited row must stay
// selected and show the new text, both with a number column and without.
void TstViews::editKeepsRow()
{
    THost h;
    buildList(h.db);
    h.show(1);
    h.numEntry(2)->trigger();
    h.select({3});
    // The handler types a new name and presses the accept button; it runs while ListViewDblClick
    // is still waiting for the editor to close.
    onModal<TFModChannel>([](TFModChannel *ed) {
        ed->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("Renamed"));
        ed->BitBtn1Click();
    });
    h.channels->ListViewDblClick();
    QCOMPARE(QString::fromLatin1(h.db.Channels.Get(3)->Name.toByteArray()), QStringLiteral("Renamed"));
    QCOMPARE(h.cell(3, 0), QStringLiteral("Renamed"));
    QCOMPARE(h.selected(), QList<int>{3});

    // A satellite edited: the row shows the new name.
    h.show(2);
    h.select({2});
    onModal<TFModSatelite>([](TFModSatelite *ed) {
        ed->findChild<QLineEdit *>(QStringLiteral("Nombre"))->setText(QStringLiteral("Eutelsat"));
        ed->BitBtn1Click();
    });
    h.satelites->ListViewDblClick();
    QCOMPARE(h.cell(2, 0), QStringLiteral("Eutelsat"));
    QCOMPARE(h.selected(), QList<int>{2});
}

// A new record goes to the end of its table, and the list must then select it and make it current.
// Eight channels become nine, so the new one is row 8 with number 9.
void TstViews::createSelectsWrittenRow()
{
    THost h;
    buildList(h.db);
    h.show(1);
    h.numEntry(1)->trigger();
    // Copy of channel 2 as a new channel: appended, selected, numbered.
    h.select({2});
    onModal<TFModChannel>([](TFModChannel *ed) {
        ed->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("Copy"));
        ed->BitBtn1Click();
    });
    h.channels->CopiarestecanalClick();
    QCOMPARE(h.db.Channels.Count(), 9);
    QCOMPARE(h.list->model()->rowCount(), 9);
    QCOMPARE(h.cell(8, 0), QStringLiteral("Copy"));
    QCOMPARE(h.cell(8, 1), QStringLiteral("9"));
    // Column 2 is the satellite here because the number column holds place 1. It shows that the
    // copy kept the values of channel 2 apart from the name typed in.
    QCOMPARE(h.cell(8, 2), QStringLiteral("Astra"));
    QCOMPARE(h.selected(), QList<int>{8});
    QCOMPARE(h.list->currentIndex().row(), 8);

    // A cancelled creation changes nothing.
    onModal<TFModChannel>([](TFModChannel *ed) { ed->reject(); });
    h.channels->CrearNuevoCanal1Click();
    QCOMPARE(h.db.Channels.Count(), 9);

    // A new satellite from defaults.
    h.show(2);
    onModal<TFModSatelite>([](TFModSatelite *ed) {
        ed->findChild<QLineEdit *>(QStringLiteral("Nombre"))->setText(QStringLiteral("Thor"));
        ed->BitBtn1Click();
    });
    h.satelites->CrearNuevoCanal1Click();
    QCOMPARE(h.db.Satelites.Count(), 4);
    QCOMPARE(h.selected(), QList<int>{3});
    QCOMPARE(h.cell(3, 0), QStringLiteral("Thor"));
}

// A view that simply selected the last row after a copy would pass createSelectsWrittenRow and
// fail here, since the table does not grow.
void TstViews::copyReusesSlotAbove()
{
    // The transponder table is full and only transponder 1 is unused: a copy
    // of row 5 reuses row 1 (shown with its own values), and that row is the
    // one selected.
    THost h;
    buildList(h.db);
    // With no channels left, no transponder is in use; the loop further down then decides exactly
    // which ones are.
    while (h.db.Channels.Count())
        h.db.Channels.Delete(0);
    // Fills the table to its limit. The frequency is built from the current count, so each added
    // record differs from the others added: with four present the first gets 10005, the next
    // 10006.
    while (h.db.Transponders.Count() < TQIRAData::MaxTransponders)
        fixture::Add(h.db.Transponders, {.Satelite = h.db.Satelites.Get(1),
                                         .Frequency = quint16(10000 + h.db.Transponders.Count() + 1),
                                         .Polar = 'h',
                                         .Fec = "auto"});
    for (int i = 0; i < TQIRAData::MaxTransponders; ++i) {
        // Leaves transponder 1 without a channel, which makes it the single slot that can be
        // reused.
        if (i == 1)
            continue;
        fixture::Add(h.db.Channels, {.Satelite = h.db.Satelites.Get(1),
                                     .Transponder = h.db.Transponders.Get(i),
                                     .Antena = h.db.Antenas.Get(1)});
    }
    h.show(4);
    const int rows = h.list->model()->rowCount();
    // Scrolled to the bottom, so the row to be selected is far from what the list was showing.
    h.list->scrollToBottom();
    h.select({5});
    onModal<TFModTransponder>([](TFModTransponder *ed) { ed->BitBtn1Click(); });
    h.transponders->CopiarestecanalClick();
    QCOMPARE(h.db.Transponders.Count(), TQIRAData::MaxTransponders);
    // The same number of rows as before shows that a record was overwritten and none added, so the
    // selection has to go up to row 1 instead of to the end.
    QCOMPARE(h.list->model()->rowCount(), rows);
    QCOMPARE(h.selected(), QList<int>{1});
    QCOMPARE(h.list->currentIndex().row(), 1);
}

// Drives the reordering window with its buttons. Positions are shown counting from 1, so row 3
// starts as 4; three clicks down give 7, which puts c3 and c4 in rows 6 and 7.
void TstViews::moverWindow()
{
    THost h;
    buildLong(h.db, 10);
    h.show(1);
    h.numEntry(2)->trigger();
    h.select({3, 4});
    bool upEnabled = false, downEnabled = false;
    int field = 0;
    onModal<TFMover>([&](TFMover *m) {
        upEnabled = m->BMenos->isEnabled();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(m->BMas, Qt::LeftButton);
        // The block now ends in row 7 of 0 to 9, so it can still go further down and the button
        // must still be enabled.
        downEnabled = m->BMas->isEnabled();
        field = m->EditNum1->GetValueAsInteger();
        QTest::mouseClick(m->BitBtn1, Qt::LeftButton);
    });
    item(h.channels.get(), "MoverCanal1")->trigger();
    QVERIFY(upEnabled);
    QVERIFY(downEnabled);
    QCOMPARE(field, 7);
    QCOMPARE(channelNames(h.db), QString(u"c0 c1 c2 c5 c6 c7 c3 c4 c8 c9"_qs).split(u' '));
    QCOMPARE(h.selected(), (QList<int>{6, 7}));
    // The numbers follow the new order: c3 and c4 are now the 4th Hispasat
    // and the 3rd Astra... counted in table order.
    const std::vector<int> expected = ChannelCounters(h.db, 2);
    for (int r = 0; r < 10; ++r)
        QCOMPARE(h.cell(r, 1), QString::number(expected[size_t(r)]));
    QCOMPARE(h.cell(6, 0), QStringLiteral("c3"));
}

// Rows 5 and 6 start at position 6. Typing 1 must replace that number, not extend it, and then
// both rows go to the top in their old order.
void TstViews::moverKeyboard()
{
    // Keys alone: the position is typed over the shown one, Enter moves, Esc ends.
    THost h;
    buildLong(h.db, 10);
    h.show(1);
    h.select({5, 6});
    bool focused = false;
    onModal<TFMover>([&](TFMover *m) {
        // Key events are sent straight to the field and would arrive without the focus, so the
        // focus is recorded on its own: a user's first key must land there.
        focused = m->focusWidget() == m->EditNum1;
        QTest::keyClicks(m->EditNum1, u"1"_qs);
        QTest::keyClick(m->EditNum1, Qt::Key_Return);
        // Esc comes after Enter and the rows stay moved, so a move is carried out when it is
        // confirmed and is not undone by closing the window.
        QTest::keyClick(m->EditNum1, Qt::Key_Escape);
    });
    h.channels->MoverCanal1Click();
    QVERIFY(focused);
    QCOMPARE(channelNames(h.db), QString(u"c5 c6 c0 c1 c2 c3 c4 c7 c8 c9"_qs).split(u' '));
    QCOMPARE(h.selected(), (QList<int>{0, 1}));
}

// The highest position leaves room for the whole block: ten rows with a block of two give 10 - 2 +
// 1 = 9, which is where rows 8 and 9 already are.
void TstViews::moverBounds()
{
    THost h;
    buildLong(h.db, 10);
    h.show(1);
    h.select({8, 9});
    double maxValue = 0;
    // These start as the opposite of what is expected, so the test fails if the window never opens
    // and the handler never runs.
    bool down = true, up = false;
    onModal<TFMover>([&](TFMover *m) {
        maxValue = m->EditNum1->MaxValue();
        down = m->BMas->isEnabled();
        up = m->BMenos->isEnabled();
        m->reject();
    });
    h.channels->MoverCanal1Click();
    QCOMPARE(maxValue, 9.0);
    QVERIFY(!down);
    QVERIFY(up);
}

// A scattered selection moves as a whole and keeps its gaps. Rows 2 and 5 sent to position 1 both
// go up by two, to rows 0 and 3, with c0 and c1 still between them.
void TstViews::moveTo()
{
    THost h;
    buildLong(h.db, 10);
    h.show(3); // antennas: three rows
    h.show(1);
    h.select({2, 5});
    onModal<TFMover>([](TFMover *m) {
        m->EditNum1->setText(QStringLiteral("1"));
        QTest::keyClick(m->EditNum1, Qt::Key_Return);
        m->accept();
    });
    h.channels->MoverCanal1Click();
    QCOMPARE(h.selected(), (QList<int>{0, 3}));
    QCOMPARE(channelNames(h.db).mid(0, 4), QString(u"c2 c0 c1 c5"_qs).split(u' '));

    // Satellites move in their own table.
    h.show(2);
    h.select({2});
    onModal<TFMover>([](TFMover *m) {
        // Two clicks take Hotbird from row 2 to row 0. The name is checked in the list and in the
        // database, so the records have really changed places.
        QTest::mouseClick(m->BMenos, Qt::LeftButton);
        QTest::mouseClick(m->BMenos, Qt::LeftButton);
        m->accept();
    });
    h.satelites->MoverCanal1Click();
    QCOMPARE(h.cell(0, 0), QStringLiteral("Hotbird"));
    QCOMPARE(QString::fromLatin1(h.db.Satelites.Get(0)->Name.toByteArray()), QStringLiteral("Hotbird"));
    QCOMPARE(h.selected(), QList<int>{0});
}

// Grouping gathers the selected rows behind the first of them: 3, 6 and 9 become 3, 4 and 5. The
// rows in between slide down and keep their order, and no question is asked.
void TstViews::group()
{
    THost h;
    buildLong(h.db, 12);
    h.show(1);
    h.select({3, 6, 9});
    h.channels->PopupMenuPopup();
    QVERIFY(item(h.channels.get(), "AgruparCanales1")->isVisible());
    item(h.channels.get(), "AgruparCanales1")->trigger();
    QCOMPARE(h.selected(), (QList<int>{3, 4, 5}));
    QCOMPARE(channelNames(h.db), QString(u"c0 c1 c2 c3 c6 c9 c4 c5 c7 c8 c10 c11"_qs).split(u' '));
    QCOMPARE(TDialogHook::shown().size(), 0);
}

// An invalid variant removes the property, and "1x" is no number although it begins with the right
// digit; neither may count as the channels' 1.
void TstViews::moverFollowsTheTag_data()
{
    // ListMain's "option" tag as the main window leaves it; only the shown
    // table's own number lets its rows move.
    QTest::addColumn<QVariant>("tag");
    QTest::addColumn<bool>("moves");
    QTest::newRow("channels") << QVariant(1) << true;
    QTest::newRow("satellites") << QVariant(2) << false;
    QTest::newRow("transponders") << QVariant(4) << false;
    QTest::newRow("tools") << QVariant(5) << false;
    QTest::newRow("none") << QVariant() << false;
    QTest::newRow("text") << QVariant(u"1x"_qs) << false;
}

void TstViews::moverFollowsTheTag()
{
    QFETCH(QVariant, tag);
    QFETCH(bool, moves);
    THost h;
    buildLong(h.db, 12);
    h.show(1);
    // Set after show(), which writes the right tag itself.
    h.list->setProperty("option", tag);
    // Rows that every table has, so that a move on the wrong one would go through.
    h.select({0, 2});
    TQIRAData expected;
    // A full copy is compared at the end and not just the channel names, so a move made in another
    // table by mistake would be noticed too.
    expected.Assign(h.db);
    if (moves)
        expected.Channels.Move(2, 1);
    h.channels->AgruparCanales1Click();
    QVERIFY(h.db.IsEqual(expected));
    QCOMPARE(channelNames(h.db).mid(0, 3), moves ? QString(u"c0 c2 c1"_qs).split(u' ') : QString(u"c0 c1 c2"_qs).split(u' '));
    QCOMPARE(TDialogHook::shown().size(), 0);
}

// Tests the drop handler without a running drag. Where the rows land depends on the direction, so
// a drop downwards and one upwards are both checked.
void TstViews::syntheticDrop()
{
    THost h;
    buildLong(h.db, 20);
    h.window.show();
    // Drops are aimed by pixel positions, so the window must be laid out first; before that the
    // row rectangles are not reliable.
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    h.show(1);
    h.numEntry(2)->trigger();
    h.select({2, 3, 4});
    bool accepted = false;
    dropAt(h, dragOf(h), 8, &accepted);
    QVERIFY(accepted);
    // Going down, the block ends on the target row: rows 2 to 4 dropped on row 8 land in 6 to 8,
    // and c5 to c8 move up by three.
    QCOMPARE(channelNames(h.db).mid(0, 10), QString(u"c0 c1 c5 c6 c7 c8 c2 c3 c4 c9"_qs).split(u' '));
    QCOMPARE(h.selected(), (QList<int>{6, 7, 8}));
    const std::vector<int> counters = ChannelCounters(h.db, 2);
    for (int r = 0; r < 20; ++r)
        QCOMPARE(h.cell(r, 1), QString::number(counters[size_t(r)]));

    // Up onto row 0.
    dropAt(h, dragOf(h), 0);
    QCOMPARE(channelNames(h.db).mid(0, 4), QString(u"c2 c3 c4 c0"_qs).split(u' '));
    QCOMPARE(h.selected(), (QList<int>{0, 1, 2}));

    // Dropped on themselves or below the last row: nothing moves.
    const QStringList before = channelNames(h.db);
    // Row 1 lies inside the selected block of rows 0 to 2, and -1 aims at the empty space under
    // the last row.
    dropAt(h, dragOf(h), 1);
    dropAt(h, dragOf(h), -1);
    QCOMPARE(channelNames(h.db), before);

    // Transponders by drag and drop too.
    h.show(4);
    h.select({3});
    dropAt(h, dragOf(h), 0);
    QCOMPARE(h.db.Transponders.Get(0)->Frequency, quint16(11200));
    QCOMPARE(h.selected(), QList<int>{0});
}

// The view takes only rows of its own table from its own list. Each refusal is checked both by the
// accepted flag and, at the end, by the unchanged order.
void TstViews::foreignDropsRefused()
{
    THost h;
    buildLong(h.db, 10);
    h.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    h.show(1);
    h.select({2});
    const QStringList before = channelNames(h.db);

    // Rows of another table (dragged from the satellites, dropped on the channels).
    h.show(2);
    h.select({0});
    // Packed while the satellites are shown and kept across the switch. Row 0 exists in both
    // tables, so only a mark of origin in the data can tell them apart.
    QMimeData *fromSatellites = dragOf(h);
    h.show(1);
    h.select({2});
    // Starts as true, so the check below proves that the drop was judged and turned down.
    bool accepted = true;
    dropAt(h, fromSatellites, 6, &accepted);
    QVERIFY(!accepted);

    // Something else with the same type, and plain text.
    auto *fake = new QMimeData;
    // The right type name with different content shows that the type alone is not enough for a
    // drop to be taken.
    fake->setData(QLatin1String(RowsMimeType), QByteArray("not ours"));
    dropAt(h, fake, 6, &accepted);
    QVERIFY(!accepted);
    auto *text = new QMimeData;
    text->setText(QStringLiteral("c2"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, text, Qt::LeftButton, Qt::NoModifier);
    // True means that the view has dealt with the event, so the list does not handle it further;
    // the refusal itself is in the event. False, as for the rows below, passes it on to the list.
    QVERIFY(h.channels->ListMainDragOver(&enter));
    QVERIFY(!enter.isAccepted());
    // Our own rows are left to the list, which shows where they would land.
    h.select({2});
    QMimeData *own = dragOf(h);
    QDragMoveEvent over(QPoint(5, 5), Qt::MoveAction, own, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!h.channels->ListMainDragOver(&over));
    // Events do not own the mime data they carry, and these two never went through dropAt(), so
    // they are deleted here.
    delete own;
    delete text;
    QCOMPARE(channelNames(h.db), before);
}

// The expected order is the same as in syntheticDrop for the same rows and target, so the real and
// the imitated drop must agree.
void TstViews::realDrag()
{
    // A drag with the mouse through Qt's own drag loop: press on a selected
    // row, move past the drag distance, release over another row. Only a
    // windowing system runs that loop (scripts/screenshot's Xvfb will do:
    // QT_QPA_PLATFORM=xcb DISPLAY=... tst_views realDrag).
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs a windowing system");
    THost h;
    buildLong(h.db, 20);
    h.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    h.show(1);
    h.select({2, 3, 4});
    QWidget *vp = h.list->viewport();
    const QPoint from = h.list->visualRect(h.list->model()->index(3, 0)).center();
    const QPoint to = h.list->visualRect(h.list->model()->index(8, 0)).center();
    bool released = false;
    // Must be set before the press: the move that starts the drag does not return until the drag
    // ends, so the release has to come from a timer running inside that loop.
    QTimer::singleShot(30, vp, [&] {
        QTest::mouseMove(vp, to - QPoint(0, 3));
        QTest::mouseMove(vp, to);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
        released = true;
    });
    // Row 3 lies in the middle of the selection. Pressing on a selected row keeps the whole
    // selection for the drag, where an unselected one would replace it.
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    QTest::mouseMove(vp, from + QPoint(0, 6));
    // Twice the drag distance and a little more is surely far enough to begin the drag, whatever
    // the platform has set.
    QTest::mouseMove(vp, from + QPoint(0, 2 * QApplication::startDragDistance() + 6));
    QTRY_VERIFY(released);
    QCOMPARE(channelNames(h.db).mid(0, 10), QString(u"c0 c1 c5 c6 c7 c8 c2 c3 c4 c9"_qs).split(u' '));
    QCOMPARE(h.selected(), (QList<int>{6, 7, 8}));
    // In a move Qt's view removes the dragged rows once the drag is over. The handler has already
    // moved the records, so the counts show that none was deleted on top of that.
    QCOMPARE(h.db.Channels.Count(), 20);
    QCOMPARE(h.list->model()->rowCount(), 20);
}

// Uses a small language file written on the spot, in which each text is T and its number, so a
// caption shows which text it was taken from.
void TstViews::columnsAfterLanguageSwitch()
{
    QTemporaryDir dir;
    QByteArray lng = "VER=100\r\nLANG=Testish\r\n";
    // Numbers are padded to four digits, so 201 becomes the line "0201 T201". The caption of the
    // service column is left out on purpose, to test the fallback.
    for (int n : {201, 202, 203, 210, 211, 214, 221, 222, 1511, 2401, 2410})
        lng += QByteArray::number(n).rightJustified(4, '0') + " T" + QByteArray::number(n) + "\r\n";
    {
        QSaveFile f(dir.filePath(QStringLiteral("Testish.LNG")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lng);
        // QSaveFile puts the file under its real name only at commit(), so it has to be complete
        // before the languages are read from the folder.
        QVERIFY(f.commit());
    }
    // The host below lives in its own block, so the views are gone before DestroyGLang() takes
    // away the texts they use.
    CreateGLang({dir.path()});
    {
        THost h;
        buildList(h.db);
        h.show(1);
        h.numEntry(1)->trigger();
        QCOMPARE(item(h.channels.get(), "CrearNuevoCanal1")->text(), QStringLiteral("Crear Nuevo Canal"));
        QVERIFY(GLang().SetLanguage(1));
        // Popup captions at once; columns as the main window rebuilds them.
        QCOMPARE(item(h.channels.get(), "CrearNuevoCanal1")->text(), QStringLiteral("T210"));
        QCOMPARE(item(h.channels.get(), "Buscar1")->text(), QStringLiteral("T214"));
        QCOMPARE(item(h.satelites.get(), "CrearNuevoCanal1")->text(), QStringLiteral("T2410"));
        h.show(1);
        QCOMPARE(h.header(0), QStringLiteral("T201"));
        QCOMPARE(h.header(1), QStringLiteral("T221"));
        QCOMPARE(h.header(2), QStringLiteral("T202"));
        QCOMPARE(h.header(4), QStringLiteral("Servicio")); // not in the file: Spanish
        QCOMPARE(h.numeradoPor->actions().at(0)->text(), QStringLiteral("T1511"));
        QCOMPARE(h.numeradoPor->actions().at(1)->text(), QStringLiteral("T222"));
        QVERIFY(h.numEntry(1)->isChecked());
        h.show(2);
        QCOMPARE(h.header(0), QStringLiteral("T2401"));
        QVERIFY(GLang().SetLanguage(0));
        // There is no show() in between: the header text of the shown table already follows the
        // change of language.
        QCOMPARE(h.header(0), QStringLiteral("Satélite"));
    }
    DestroyGLang();
}

// The model still counts 50 rows after the list has shrunk to 8, so the view can be asked for row
// 40. It must check against the database and answer with nothing.
void TstViews::bulkChangeNeverReadsFreed()
{
    // The whole list replaced under a shown view (a load): rows past the new
    // end show nothing until the view starts again.
    THost h;
    buildLong(h.db, 50);
    h.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    h.show(1);
    h.numEntry(2)->trigger();
    h.list->scrollToBottom();
    TQIRAData small;
    buildList(small);
    h.db.Assign(small);
    QCOMPARE(h.cell(40, 0), QString());
    QCOMPARE(h.cell(40, 1), QString());
    // repaint() draws at once, with the list scrolled to the end, so the rows painted are just
    // those that no longer have a record.
    h.list->viewport()->repaint();
    h.show(1);
    QCOMPARE(h.list->model()->rowCount(), 8);
    h.db.Clear();
    h.list->viewport()->repaint();
    h.show(1);
    QCOMPARE(h.list->model()->rowCount(), 0);
}

// Pictures for people to look at: QIRA_SHOT_DIR=folder tst_views screenshots
namespace {

// Lets tests write step names with accents as plain literals; they are read as UTF-8.
QStringList words(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *w : list)
        out << QString::fromUtf8(w);
    return out;
}

// The step names a view started, with their numbers.
QStringList steps(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy) {
        const TStepArgs a = args.at(1).value<TStepArgs>();
        out << StepText(args.at(0).toInt(), a);
    }
    return out;
}

// Clicks the header's viewport, which is the widget that receives the mouse. The section's place
// is asked for at each call because widths and columns change, and the point lies a little inside
// it, since a press near an edge resizes the column.
void clickHeader(THost &h, int section)
{
    QHeaderView *header = h.list->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

} // namespace

// Follows the header through both directions, a change that breaks the sorting, the number column
// and another table. A sort is a change to the database and so announces a step and a data change
// each time.
void TstViews::headerClickSorts()
{
    THost h;
    buildList(h.db);
    h.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    h.show(1);
    QSignalSpy started(h.channels.get(), &TFTableView::StepStarting);
    QSignalSpy changed(h.channels.get(), &TFTableView::DataChanged);
    // The records themselves move, so the list shows them sorted.
    clickHeader(h, 1);
    QCOMPARE(channelNames(h.db), (words({"c0", "c2", "c4", "c6", "c7", "c1", "c5", "c3"})));
    QCOMPARE(h.cell(7, 0), QStringLiteral("c3"));
    clickHeader(h, 1); // reversed; equal satellites keep their order
    // Only the satellites are reversed: Hotbird's c3, Hispasat's c1 and c5, then Astra's five.
    // Within one satellite the order is that of the list before the click, so the sort is stable
    // in both directions.
    QCOMPARE(channelNames(h.db), (words({"c3", "c1", "c5", "c0", "c2", "c4", "c6", "c7"})));
    QCOMPARE(steps(started), (words({"Ordenar por Satélite", "Ordenar por Satélite"})));
    QCOMPARE(changed.count(), 2);
    QHeaderView *header = h.list->header();
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Every channel kept its own satellite and transponder.
    QCOMPARE(h.cell(0, 2), QStringLiteral("11200V"));
    // Any other change leaves the list unsorted: the arrow goes, and the
    // next click starts ascending again.
    h.select({0});
    // Locking a channel does not touch the order, but the view does not work out which changes
    // matter: any change ends the sorted state.
    h.channels->Cambiar1->findChild<QAction *>(QStringLiteral("Bloquear1"))->trigger();
    QVERIFY(!header->isSortIndicatorShown());
    clickHeader(h, 1);
    QCOMPARE(channelNames(h.db).first(), QStringLiteral("c0"));
    // Back to descending with c3 on top, so that the last check on the channels can tell a new
    // ascending sort from a click that did nothing.
    clickHeader(h, 1);
    QCOMPARE(h.db.CheckErrors(), false);
    // The channel numbers are no field: their header sorts nothing.
    h.numEntry(2)->trigger();
    const int before = int(started.count());
    clickHeader(h, 1);
    QCOMPARE(started.count(), before);
    clickHeader(h, 2); // the satellite again, now third
    QCOMPARE(channelNames(h.db).first(), QStringLiteral("c0"));
    // The satellite view sorts its own table.
    h.show(2);
    clickHeader(h, 1);
    // Column 1 is the degrees here. The satellites have changed places, and channel 0 must still
    // refer to Astra and not to whatever now stands in its old row.
    QCOMPARE(h.db.Satelites.Get(0)->Name, "Hotbird");
    QCOMPARE(h.db.Channels.Get(0)->Satelite->Name, "Astra");
}

// The header belongs to the list and outlives every switch of table, so an arrow left on it would
// claim an order for columns it was never meant for.
void TstViews::headerArrowStaysWithItsView()
{
    THost h;
    buildList(h.db);
    h.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    QHeaderView *header = h.list->header();
    h.show(1);
    clickHeader(h, 1);
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), 1);
    // The four views share the header: another table has no arrow of its own.
    h.show(2);
    QVERIFY(!header->isSortIndicatorShown());
    // Back on the channels, nothing says how they are sorted now, and the
    // next click sorts ascending.
    h.show(1);
    QVERIFY(!header->isSortIndicatorShown());
    clickHeader(h, 1);
    // The channels were already in this order. Had the view remembered its last direction across
    // the switch, this click would have reversed them.
    QCOMPARE(channelNames(h.db), (words({"c0", "c2", "c4", "c6", "c7", "c1", "c5", "c3"})));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // "Núm." moves the columns: the arrow would stand over the wrong one.
    h.numEntry(2)->trigger();
    QVERIFY(!header->isSortIndicatorShown());
    // The satellite is section 2 while the numbers are shown and section 1 without them, so
    // switching them off has to remove the arrow as well.
    clickHeader(h, 2);
    QCOMPARE(header->sortIndicatorSection(), 2);
    h.numEntry(0)->trigger();
    QVERIFY(!header->isSortIndicatorShown());
}

// Sorts only the selected rows among themselves. c1 and c5 are on Hispasat and c3 on Hotbird, so
// descending by satellite gives c3, c1, c5 for the places 1, 3 and 5, and the rows between them do
// not move.
void TstViews::sortDialogOnSelection()
{
    THost h;
    buildList(h.db);
    h.show(1);
    h.select({1, 3, 5});
    onModal<TFOrdenar>([](TFOrdenar *d) {
        QVERIFY(d->CheckBox3->isEnabled() && d->CheckBox3->isChecked());
        QVERIFY(d->CheckBox1->isVisibleTo(d));
        d->ComboBox1->setCurrentIndex(1); // Satélite
        d->ComboBox4->setCurrentIndex(1); // descending
        // The name has index 1 here but index 0 in ComboBox1: the entries of the second key are
        // shifted by one.
        d->ComboBox2->setCurrentIndex(1); // then the name
        d->BitBtn1->click();
    });
    QSignalSpy started(h.channels.get(), &TFTableView::StepStarting);
    h.channels->OrdenarPor1Click();
    // Scattered rows sort in their places and stay selected.
    QCOMPARE(channelNames(h.db), (words({"c0", "c3", "c2", "c1", "c4", "c5", "c6", "c7"})));
    QCOMPARE(h.selected(), (QList<int>{1, 3, 5}));
    QCOMPARE(steps(started), words({"Ordenar por Satélite, Nombre canal"}));
    // Cancelled: nothing.
    onModal<TFOrdenar>([](TFOrdenar *d) { d->BitBtn2->click(); });
    h.channels->OrdenarPor1Click();
    // Still the one step from the first sort, so cancelling does not even announce a change.
    QCOMPARE(started.count(), 1);
    // Another table: no channel options.
    h.show(4);
    onModal<TFOrdenar>([](TFOrdenar *d) {
        QVERIFY(!d->CheckBox1->isVisibleTo(d) && !d->CheckBox2->isVisibleTo(d));
        // Nothing is selected after the switch to the transponders, so there is no selection to
        // limit the sort to.
        QVERIFY(!d->CheckBox3->isEnabled());
        d->ComboBox1->setCurrentIndex(1); // frequency
        d->BitBtn1->click();
    });
    h.view(4)->OrdenarPor1Click();
    QCOMPARE(h.db.Transponders.Get(0)->Frequency, 10700);
}

// With favourites kept, the list is sorted first and the places that went to favourites are then
// filled in their old order. Descending puts c4 in place 3 and c1 in place 6; kept in order, c1
// takes place 3 and c4 place 6.
void TstViews::sortDialogChannelOptions_data()
{
    QTest::addColumn<bool>("radioLast");
    QTest::addColumn<bool>("keepFavourites");
    QTest::addColumn<QString>("expected");
    // By name descending; c6 is the radio, c1 and c4 are favourites.
    QTest::newRow("neither") << false << false << "c7 c6 c5 c4 c3 c2 c1 c0";
    QTest::newRow("radio after TV") << true << false << "c7 c5 c4 c3 c2 c1 c0 c6";
    QTest::newRow("favourites keep their order") << false << true << "c7 c6 c5 c1 c3 c2 c4 c0";
    QTest::newRow("both") << true << true << "c7 c5 c1 c3 c2 c4 c0 c6";
}

void TstViews::sortDialogChannelOptions()
{
    QFETCH(bool, radioLast);
    QFETCH(bool, keepFavourites);
    QFETCH(QString, expected);
    THost h;
    buildList(h.db);
    // The two channels are in different lists, 2 and 5, so being in any list at all makes a
    // channel a favourite for this option.
    h.db.Channels.Get(1)->Favorites.Set(2, true);
    h.db.Channels.Get(4)->Favorites.Set(5, true);
    h.show(1);
    onModal<TFOrdenar>([&](TFOrdenar *d) {
        d->ComboBox1->setCurrentIndex(0); // Nombre canal
        d->ComboBox4->setCurrentIndex(1); // descending
        d->CheckBox1->setChecked(radioLast);
        d->CheckBox2->setChecked(keepFavourites);
        d->BitBtn1->click();
    });
    h.channels->OrdenarPor1Click();
    QCOMPARE(channelNames(h.db), expected.split(u' '));
}

// The entries of the change submenu act on all the selected channels in one step. Locking and
// adding to favourites go to rows 0, 2 and 4, and the others must stay as they are.
void TstViews::bulkItems()
{
    THost h;
    buildList(h.db);
    h.show(1);
    QSignalSpy started(h.channels.get(), &TFTableView::StepStarting);
    h.select({0, 2, 4});
    h.channels->Cambiar1->findChild<QAction *>(QStringLiteral("Bloquear1"))->trigger();
    for (int i = 0; i < 8; ++i)
        QCOMPARE(h.db.Channels.Get(i)->Lock, i == 0 || i == 2 || i == 4);
    h.channels->Cambiar1->findChild<QAction *>(QStringLiteral("AddFav3"))->trigger();
    QVERIFY(h.db.Channels.Get(2)->Favorites[3] && !h.db.Channels.Get(1)->Favorites[3]);
    // Row 6 is the radio channel, so passing it to TV really changes something.
    h.select({6});
    h.channels->Cambiar1->findChild<QAction *>(QStringLiteral("TV1"))->trigger();
    QVERIFY(!h.db.Channels.Get(6)->Radio);
    // The count is put into a fixed sentence, so a single channel still reads "1 canales".
    QCOMPARE(steps(started), (words({"Bloquear 3 canales", "Añadir 3 canales a la lista de favoritos 3",
                                          "Pasar 1 canales a TV"})));
    QCOMPARE(h.channels->Cambiar1->findChild<QAction *>(QStringLiteral("RemoveFav8"))->text(), QStringLiteral("Lista 8"));
}

// The first of a group of equal channels is kept and the later ones are offered for deletion, so
// c0 must not be in the question.
void TstViews::repeatedAskedFirst()
{
    THost h;
    buildList(h.db);
    h.db.Channels.Get(4)->ServiceID = h.db.Channels.Get(0)->ServiceID; // c4 repeats c0
    h.db.Channels.Get(6)->ServiceID = h.db.Channels.Get(0)->ServiceID; // and c6 too
    h.show(1);
    QSignalSpy started(h.channels.get(), &TFTableView::StepStarting);
    TDialogHook::answerNext(QMessageBox::No);
    h.channels->Repetidos1Click();
    QCOMPARE(h.db.Channels.Count(), 8);
    // No step may begin before the answer, or a refusal would still leave one behind.
    QCOMPARE(started.count(), 0);
    const TDialogHook::Shown asked = TDialogHook::shown().last();
    QCOMPARE(asked.kind, TDialogHook::Kind::Question);
    // No is the default, so pressing Enter without reading does not delete anything.
    QCOMPARE(asked.defaultButton, QMessageBox::No);
    // Each line gives the position counted from 1, the name and the transponder: c4 in row 4 is
    // listed as 5.
    QVERIFY2(asked.text.contains(u"5  c4  12663V") && asked.text.contains(u"7  c6  12663V"), qPrintable(asked.text));
    QVERIFY(!asked.text.contains(u"c0"));
    TDialogHook::answerNext(QMessageBox::Yes);
    h.channels->Repetidos1Click();
    QCOMPARE(channelNames(h.db), (words({"c0", "c1", "c2", "c3", "c5", "c7"})));
    QCOMPARE(steps(started), words({"Borrar 2 canales repetidos"}));
    QCOMPARE(h.list->model()->rowCount(), 6);
    // None left: said so, nothing asked.
    h.channels->Repetidos1Click();
    QCOMPARE(TDialogHook::shown().last().kind, TDialogHook::Kind::Info);
}

// Matches the channels with those of a saved list and puts them in its order. c3 is missing from
// that list, so it has no match and goes to the front as chosen in the window.
void TstViews::orderLikeFile()
{
    QTemporaryDir dir;
    THost h;
    buildList(h.db);
    // The reference: the same list, channels reversed, without c3.
    TQIRAData ref;
    buildList(ref);
    ref.Channels.Delete(3);
    // Taking the last channel to place 0, then 1 and so on reverses the list in place: c7 first,
    // then c6, down to c0.
    for (int i = 0; i < ref.Channels.Count(); ++i)
        ref.Channels.Move(ref.Channels.Count() - 1, i);
    const QString name = dir.filePath(QStringLiteral("ref.Dat"));
    TListFileError error;
    QVERIFY(SaveListFile(name, TListFileKind::Image, ref, true, error));
    h.show(1);
    QSignalSpy started(h.channels.get(), &TFTableView::StepStarting);
    // Both answers are prepared before the call: the name for the file question and the handler
    // for the options window.
    TDialogHook::fileNext(name);
    onModal<TFOrdenarComo>([](TFOrdenarComo *d) {
        d->CheckBox1->setChecked(true); // the unmatched first
        d->BitBtn1->click();
    });
    h.channels->OrdenarComo1Click();
    QCOMPARE(channelNames(h.db), (words({"c3", "c7", "c6", "c5", "c4", "c2", "c1", "c0"})));
    QCOMPARE(steps(started), words({"Ordenar como otra lista"}));
    QCOMPARE(TDialogHook::shown().last().kind, TDialogHook::Kind::Info);
    QCOMPARE(TDialogHook::shown().last().text,
             QStringLiteral("Encontrados en la lista de referencia 7 de 8 canales; 1 sin pareja"));
    // A file that cannot be read: its error, nothing changes.
    TDialogHook::fileNext(dir.filePath(QStringLiteral("gone.Dat")));
    onModal<TFOrdenarComo>([](TFOrdenarComo *d) { d->BitBtn1->click(); });
    h.channels->OrdenarComo1Click();
    QCOMPARE(TDialogHook::shown().last().kind, TDialogHook::Kind::Error);
    // The failed reading must not have started a second step.
    QCOMPARE(started.count(), 1);
}

// Moving channels to a transponder changes three things together: transponder, satellite and
// antenna. A channel left with its old antenna would point at another satellite's.
void TstViews::moveToTransponderItem()
{
    THost h;
    buildList(h.db);
    h.show(1);
    h.select({0, 1});
    onModal<TFElegirTp>([&h](TFElegirTp *d) {
        // Choosing the satellite fills the second box with its transponders alone. Hotbird has
        // one, so that one is taken without choosing it.
        SelectRecord(d->ComboBox1, h.db.Satelites.Get(2));
        QCOMPARE(d->ComboBox2->count(), 1);
        d->BitBtn1->click();
    });
    h.channels->PasarTp1Click();
    for (const int r : {0, 1}) {
        QCOMPARE(h.db.Channels.Get(r)->Transponder, h.db.Transponders.Get(3));
        QCOMPARE(h.db.Channels.Get(r)->Antena, h.db.Antenas.Get(2));
    }
    QCOMPARE(h.cell(1, 1), QStringLiteral("Hotbird"));
    // A satellite without an antenna: refused, said why.
    h.db.Antenas.Delete(0);
    TQIRAData before;
    before.Assign(h.db);
    h.channels->MoveToTransponderOf(h.db.Transponders.Get(0));
    QVERIFY(h.db.IsEqual(before));
    QCOMPARE(TDialogHook::shown().last().kind, TDialogHook::Kind::Error);
}

// Makes pictures and checks no more than that they could be saved. It is skipped unless a folder
// is given, so a normal run writes no files.
void TstViews::screenshots()
{
    const QString dir = qEnvironmentVariable("QIRA_SHOT_DIR");
    if (dir.isEmpty())
        QSKIP("QIRA_SHOT_DIR not set");
    THost h;
    buildList(h.db);
    h.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    h.show(1);
    h.numEntry(2)->trigger();
    h.select({3, 5});
    QVERIFY(h.window.grab().save(dir + u"/view-channels.png"_qs));
    // popup() returns at once, unlike exec(), so the test can go on; the short wait lets the menu
    // be drawn before it is grabbed.
    h.channels->PopupMenu()->popup(h.window.mapToGlobal(QPoint(60, 80)));
    QTest::qWait(200);
    QVERIFY(h.channels->PopupMenu()->grab().save(dir + u"/popup-channels.png"_qs));
    h.channels->PopupMenu()->hide();
    h.numeradoPor->popup(h.window.mapToGlobal(QPoint(20, 20)));
    QTest::qWait(200);
    QVERIFY(h.numeradoPor->grab().save(dir + u"/menu-numerado.png"_qs));
    h.numeradoPor->hide();
    // Indexed by table number. Places 0 and 1 are empty because the loop starts at 2, the channels
    // having been done above.
    const char *names[] = {"", "", "satellites", "antennas", "transponders"};
    for (int t = 2; t <= 4; ++t) {
        h.show(t);
        h.select({1});
        QVERIFY(h.window.grab().save(dir + u"/view-"_qs + QLatin1String(names[t]) + u".png"_qs));
        h.view(t)->PopupMenu()->popup(h.window.mapToGlobal(QPoint(60, 80)));
        QTest::qWait(200);
        QVERIFY(h.view(t)->PopupMenu()->grab().save(dir + u"/popup-"_qs + QLatin1String(names[t]) + u".png"_qs));
        h.view(t)->PopupMenu()->hide();
    }
    h.show(1);
    h.select({3});
    onModal<TFMover>([&](TFMover *m) {
        QTest::qWait(200);
        m->grab().save(dir + u"/mover.png"_qs);
        m->accept();
    });
    h.channels->MoverCanal1Click();
}

QTEST_MAIN(TstViews)
#include "tst_views.moc"
