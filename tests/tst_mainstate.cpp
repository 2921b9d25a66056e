// SPDX-License-Identifier: GPL-3.0-or-later
// The main window around its views, offscreen: the status bar's counts
// follow every change, size and columns come back in the next run, the
// default columns show whole names, the shortcuts, the frames of the fixed
// dialogs, and the keyboard back in the main window after a transfer.
#include "DbFixture.h"
#include "MainTestKit.h"
#include "ModalUtil.h"
#include "RawPty.h"
#include "ReceiverSim.h"
#include "database/ListDocument.h"
#include "database/QIRAData.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "support/Config.h"
#include "windows/common/About.h"
#include "windows/common/Buscar.h"
#include "windows/common/Dialogs.h"
#include "windows/common/UiState.h"
#include "windows/editors/ModChannel.h"
#include "windows/link/ConfPuerto.h"
#include "windows/link/Traspaso.h"
#include "windows/main/ChooseData.h"
#include "windows/main/Main.h"
#include "windows/printing/MainList.h"
#include "windows/views/TableView.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace modaltest;

// Each case works with real main windows on a temporary directory of its own. Several windows made
// one after another in a case stand for successive runs of the program.
class TstMainState : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void countsFollowTheList();
    void windowComesBack();
    void firstSizeShowsTheStatusBar();
    void columnWidthsComeBack();
    void defaultColumnsShowWholeNames_data();
    void defaultColumnsShowWholeNames();
    void quitKey();
    void searchKey_data();
    void searchKey();
    void moveKeys();
    void popupShowsItsKeys();
    void edicionAsThePopup_data();
    void edicionAsThePopup();
    void fixedDialogFrames_data();
    void fixedDialogFrames();
    void focusBackAfterTransfer();

private:
    // Windows made within one case share FDir, which is how a later one finds the size and columns
    // an earlier one left.
    std::unique_ptr<TFMain> makeMain(const QStringList &params = {});
    // Shown, activated, with the full fixture list open in the channel view.
    std::unique_ptr<TFMain> mainWithList();
    QTreeView *list(TFMain &w) const { return w.ListMainView(); }
    // The table model knows the view it shows, so this follows SelectOption(). The cast gives null
    // for another kind of model, so a view must be in place before the call.
    TFTableView *shownView(TFMain &w) const
    {
        return qobject_cast<TTableModel *>(list(w)->model())->View();
    }
    // Options run from 1 to 4: channels, satellites, antennas and transponders. The label's text
    // is returned as shown, without converting it to a number.
    QString count(TFMain &w, int option) const
    {
        return w.findChild<QLabel *>(QStringLiteral("StatusCount%1").arg(option))->text();
    }
    void select(TFMain &w, const QList<int> &rows);

    // Made anew for each case, so no saved window state passes from one case to the next.
    std::unique_ptr<QTemporaryDir> FDir;
};

// Applies to the whole run: the transfer dialog's timers are then fired by hand with FireTimer(),
// as focusBackAfterTransfer() does, and no case waits for real time.
void TstMainState::initTestCase()
{
    TFTraspaso::SetManualTimers(true);
}

void TstMainState::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    // Starts the case on the directory just checked; the windows are made later, by makeMain().
    mainfixture::startCase(*FDir);
}

// The case is ended while its directory still exists; resetting FDir then deletes it from disk.
void TstMainState::cleanup()
{
    mainfixture::endCase();
    FDir.reset();
}

std::unique_ptr<TFMain> TstMainState::makeMain(const QStringList &params)
{
    return mainfixture::mainIn(*FDir, params);
}

// Loads the image, opens the list and then selects option 1, leaving the channel view in front and
// the list unmodified, which moveKeys() relies on.
std::unique_ptr<TFMain> TstMainState::mainWithList()
{
    auto w = makeMain();
    w->show();
    w->FormActivate();
    // QVERIFY returns without a value and cannot be used in a function that returns a window, so a
    // refused image ends the program.
    if (!w->SecuredLoadBin(fixture::FullImage()))
        qFatal("fixture image refused");
    w->SetOpen();
    w->SelectOption(1);
    return w;
}

// Replaces the selection with whole rows and gives the table the keyboard, so that key clicks sent
// afterwards act on these rows. The row numbers must exist in the model.
void TstMainState::select(TFMain &w, const QList<int> &rows)
{
    QItemSelectionModel *sm = list(w)->selectionModel();
    sm->clearSelection();
    for (int r : rows)
        sm->select(list(w)->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The first row given becomes current with NoUpdate, because any other flag could change the
    // selection just built. With no rows the current index stays as it was.
    if (!rows.isEmpty())
        sm->setCurrentIndex(list(w)->model()->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
    list(w)->setFocus();
}

// Goes through four states: no list, a loaded one, one with rows deleted, and a new one.
void TstMainState::countsFollowTheList()
{
    auto w = makeMain();
    w->show();
    w->FormActivate();
    for (int option = 1; option <= 4; ++option)
        QCOMPARE(count(*w, option), QStringLiteral("0"));
    QVERIFY(w->SecuredLoadBin(fixture::FullImage()));
    // A reference, not a copy: the later checks read the list as it stands after each change.
    const TQIRAData &db = w->Data();
    QVERIFY(db.Channels.Count() > 3);
    const auto counts = [&] {
        return QStringList{count(*w, 1), count(*w, 2), count(*w, 3), count(*w, 4)};
    };
    // Reads all four sizes again at each call, so anything that goes along with a deleted
    // satellite is expected in the counts too.
    const auto expected = [&] {
        return QStringList{QString::number(db.Channels.Count()), QString::number(db.Satelites.Count()),
                           QString::number(db.Antenas.Count()), QString::number(db.Transponders.Count())};
    };
    QCOMPARE(counts(), expected());
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("StatusCount1"))->toolTip(),
             QStringLiteral("Canales: %1").arg(db.Channels.Count()));

    // Deleting rows in a view changes the list in place: the counts follow.
    w->SetOpen();
    w->SelectOption(1);
    const int channels = db.Channels.Count();
    select(*w, {0, 1});
    // The answer is queued before the key, because the question is modal and the key click does
    // not return until it is answered.
    TDialogHook::answerNext(QMessageBox::Yes);
    QTest::keyClick(list(*w), Qt::Key_Delete);
    QCOMPARE(db.Channels.Count(), channels - 2);
    QCOMPARE(counts(), expected());
    w->SelectOption(2);
    const int sats = db.Satelites.Count();
    // The last row, given as a zero-based index: with 5 satellites it is row 4.
    select(*w, {sats - 1});
    TDialogHook::answerNext(QMessageBox::Yes);
    shownView(*w)->BorrarCanal1Click();
    QCOMPARE(db.Satelites.Count(), sats - 1);
    QCOMPARE(counts(), expected());

    // A new list: all four back to 0.
    TDialogHook::answerNext(QMessageBox::No);
    // The deletions above have modified the list, so the command asks first; the No queued for it
    // lets the new list replace the old one.
    w->Listadecanalesnueva1Click();
    QCOMPARE(counts(), (QStringList{u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs}));
}

// Three runs: one placed and closed, one that reads the placement back and one after a window
// destroyed without close().
void TstMainState::windowComesBack()
{
    QRect placed;
    {
        auto w = makeMain();
        w->show();
        // On a screen narrower than 800 pixels the window cannot reach that width, so filling the
        // available width passes too.
        w->FormActivate();
        // The first run opens wider than the least size, for the status bar.
        QVERIFY(w->width() >= 800 || w->width() == w->screen()->availableGeometry().width());
        QCOMPARE(w->minimumSize(), QSize(608, 474));
        // 700 by 520 lies above the minimum of 608 by 474, so the window takes it unclamped.
        w->setGeometry(QRect(QPoint(40, 30), QSize(700, 520)));
        // Read back from the window, so the later comparison is with what it really took.
        placed = w->geometry();
        QVERIFY(w->close());
    }
    auto w = makeMain();
    w->show();
    QCOMPARE(w->geometry(), placed);
    {
        // A window that did not close (ended from outside) leaves the state alone.
        auto other = makeMain();
        other->show();
        // 650 by 500 is above the minimum as well, so if it were saved the next window would show
        // it. That one must still come up with 700 by 520.
        other->resize(650, 500);
    }
    auto again = makeMain();
    again->show();
    QCOMPARE(again->size(), placed.size());
}

// The first run's window grows to show each status panel whole (the port text
// was cut at 800 pixels in Spanish); a size the user chose stays.
void TstMainState::firstSizeShowsTheStatusBar()
{
    // A panel narrower than its size hint cuts its text. A missing panel counts as a failure too.
    const auto whole = [](TFMain &w) {
        for (int i = 0; i < 3; ++i) {
            auto *panel = w.findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(i));
            if (!panel || panel->width() < panel->sizeHint().width())
                return false;
        }
        return true;
    };
    // The test runs on a screen of 1600 pixels (mainwin.cmake), with a larger
    // font than offscreen's 9 points, at which the texts fit by chance.
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().width() > 1000);
    const QFont font = QApplication::font();
    // A guard, because QVERIFY and QSKIP return from the middle of the function and the larger
    // font would otherwise stay for the cases that follow.
    const auto restore = qScopeGuard([font] { QApplication::setFont(font); });
    QFont large = font;
    large.setPointSizeF(12);
    // Set before the window is made, so its first size is worked out with this font.
    QApplication::setFont(large);
    {
        // COM1 that does not answer, and a full list: the port and the counts
        // take their widest room.
        TRawPty silent;
        QVERIFY(!silent.path.isEmpty());
        TCommUnit::SetPortDevice(1, silent.path);
        auto w = makeMain({QStringLiteral("COM1")});
        QVERIFY(mainfixture::startUp(*w));
        QVERIFY(w->SecuredLoadBin(fixture::FullImage()));
        w->CheckSts();
        QCoreApplication::processEvents();
        QVERIFY(w->findChild<QLabel *>(QStringLiteral("StatusPanel2"))->text().contains(u"COM 1"));
        // Adds the widths that the counts and the three panels ask for. If the sum is 800 or less,
        // the default width would already do and the case could not show any widening.
        int texts = w->findChild<QWidget *>(QStringLiteral("StatusCounts"))->sizeHint().width();
        for (int i = 0; i < 3; ++i)
            texts += w->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(i))->sizeHint().width();
        if (texts <= 800)
            QSKIP("the texts fit 800 pixels at this font: nothing to widen for");
        QVERIFY(w->width() >= 800);
        QVERIFY(whole(*w));
        // 640 is above the least width of 608 but too narrow for the texts, so the next run shows
        // which of the two wins: the saved width does.
        w->resize(640, w->height());
        QVERIFY(w->close());
    }
    auto w = makeMain();
    w->show();
    w->FormActivate();
    w->CheckSts();
    QCOMPARE(w->width(), 640);
}

// A width set by hand must survive a change of view and a new run, but apply to its own set of
// columns alone.
void TstMainState::columnWidthsComeBack()
{
    int fitted = 0;
    {
        auto w = mainWithList();
        QHeaderView *header = list(*w)->header();
        fitted = header->sectionSize(1);
        // The user drags the satellite column wider.
        header->resizeSection(1, fitted + 57);
        w->SelectOption(2);
        w->SelectOption(1);
        QCOMPARE(header->sectionSize(1), fitted + 57);
        TDialogHook::answerNext(QMessageBox::No);
        QVERIFY(w->close());
    }
    // The first window is closed and destroyed by now, so this one has nothing but the saved state
    // to take the width from.
    auto w = mainWithList();
    QHeaderView *header = list(*w)->header();
    QCOMPARE(header->sectionSize(1), fitted + 57);
    // The other column set of the channel view ("Núm." shown) is fitted anew.
    w->findChild<QMenu *>(QStringLiteral("NumeradoPor"))
        ->findChild<QAction *>(QStringLiteral("NumClass1"))
        ->trigger();
    QCOMPARE(list(*w)->model()->columnCount(), 10);
    // With "Núm." in front, the satellite column moves from section 1 to section 2. It has the
    // fitted width there, not the 57 pixels more, because the saved widths belong to the set
    // without the number.
    QCOMPARE(header->sectionSize(2), fitted);
}

// The satellite's name is column 0 in options 2 to 4 and column 1 in the channel view, behind the
// channel's name. The figures beside the two names are their lengths in characters.
void TstMainState::defaultColumnsShowWholeNames_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    const QString channel = QStringLiteral("CANAL SUR ANDALU"); // 16
    const QString satelite = QStringLiteral("HISPASAT 30W-5 HD"); // 17
    QTest::newRow("channel name") << 1 << 0 << channel;
    QTest::newRow("channel's satellite") << 1 << 1 << satelite;
    QTest::newRow("satellite") << 2 << 0 << satelite;
    QTest::newRow("antenna's satellite") << 3 << 0 << satelite;
    QTest::newRow("transponder's satellite") << 4 << 0 << satelite;
}

void TstMainState::defaultColumnsShowWholeNames()
{
    QFETCH(int, option);
    QFETCH(int, column);
    QFETCH(QString, name);
    // An empty list: nothing to measure but the rule.
    auto w = makeMain();
    w->show();
    w->FormActivate();
    w->Listadecanalesnueva1Click();
    w->SelectOption(option);
    QTreeView *l = list(*w);
    // Text width plus 12 pixels of margin, and in column 0 also the icon and 6 pixels more. For a
    // text of 120 pixels and an icon of 16, column 0 needs 120 + 12 + 16 + 6 = 154 and another
    // column 132.
    int needed = QFontMetrics(l->font()).horizontalAdvance(name) + 12;
    if (column == 0)
        needed += l->iconSize().width() + 6;
    QVERIFY2(l->header()->sectionSize(column) >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(l->header()->sectionSize(column)).arg(needed)));
}

void TstMainState::quitKey()
{
    auto w = makeMain();
    w->show();
    // Shortcuts of a window's actions fire while that window is active, so the key would be lost
    // before this.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->FormActivate();
    auto *salir = w->findChild<QAction *>(QStringLiteral("Salir1"));
    QCOMPARE(salir->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
    // The list is untouched, so the window goes without a question and no answer has to be queued.
    QVERIFY(!w->isVisible());
}

// Option 3, the antennas, has no row here. The third value is the heading of the first column in
// the results.
void TstMainState::searchKey_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("first");
    QTest::newRow("channels") << 1 << QStringLiteral("Buscar Canal") << QStringLiteral("Canal");
    QTest::newRow("satellites") << 2 << QStringLiteral("Buscar") << QStringLiteral("Satélite");
    QTest::newRow("transponders") << 4 << QStringLiteral("Buscar") << QStringLiteral("Satélite");
}

void TstMainState::searchKey()
{
    QFETCH(int, option);
    QFETCH(QString, title);
    QFETCH(QString, first);
    auto w = mainWithList();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->SelectOption(option);
    // From the option list too, not only from the table.
    w->findChild<QListWidget *>(QStringLiteral("ListSel"))->setFocus();
    QString shownTitle, shownFirst;
    // Stays at -1 if the dialog does not come up, which makes the last check fail.
    int matches = -1;
    // Registered before the key, since the key click blocks while the dialog is open. The values
    // are taken out and compared afterwards: a failing QVERIFY in here would return from the
    // lambda before reject() and leave the dialog open.
    onModal<TFBuscar>([&](TFBuscar *b) {
        shownTitle = b->windowTitle();
        auto *results = b->findChild<QTreeView *>(QStringLiteral("ListView"));
        shownFirst = results->model()->headerData(0, Qt::Horizontal).toString();
        QTest::keyClicks(b->findChild<QLineEdit *>(QStringLiteral("Edit1")), QStringLiteral("a"));
        matches = int(b->Matches().size());
        b->reject();
    });
    QTest::keyClick(w.get(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownFirst, first);
    QVERIFY(matches > 0);
}

void TstMainState::moveKeys()
{
    auto w = mainWithList();
    TQIRAData &db = w->Data();
    // The name identifies the channel while its position changes, and it is copied before the
    // first move.
    const QByteArray second = db.Channels.Get(1)->Name.toByteArray();
    QVERIFY(!w->Modified());
    select(*w, {1});
    QTest::keyClick(list(*w), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(db.Channels.Get(0)->Name.toByteArray(), second);
    QCOMPARE(list(*w)->currentIndex().row(), 0);
    QVERIFY(w->Modified());
    // From row 0 two steps down lead to row 2. The second key works without a new selection only
    // because the selection moved along with the channel.
    QTest::keyClick(list(*w), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(list(*w), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(db.Channels.Get(2)->Name.toByteArray(), second);
    QCOMPARE(list(*w)->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(list(*w)->selectionModel()->selectedRows().first().row(), 2);
    // The first row goes no higher.
    select(*w, {0});
    const QByteArray first = db.Channels.Get(0)->Name.toByteArray();
    QTest::keyClick(list(*w), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(db.Channels.Get(0)->Name.toByteArray(), first);
}

void TstMainState::popupShowsItsKeys()
{
    auto w = mainWithList();
    select(*w, {2});
    QMenu *popup = shownView(*w)->PopupMenu();
    // The menu settles which items it shows when this signal arrives. Emitting it by hand does
    // that without opening a popup that would wait for input.
    emit popup->aboutToShow();
    const auto item = [&](const char *name) { return popup->findChild<QAction *>(QLatin1String(name)); };
    QCOMPARE(item("BorrarCanal1")->shortcut(), QKeySequence(Qt::Key_Delete));
    QCOMPARE(item("Modificar1")->shortcut(), QKeySequence(Qt::Key_Return));
    QCOMPARE(item("Buscar1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    for (const char *name : {"BorrarCanal1", "Modificar1", "Buscar1"}) {
        QVERIFY(item(name)->isVisible());
        // A shortcut can work and still not be drawn, since a style may hide it in context menus,
        // so the setting is checked on each item.
        QVERIFY(item(name)->isShortcutVisibleInContextMenu());
    }
    QCOMPARE(item("Modificar1")->text(), QStringLiteral("Modificar"));
    // Two rows: nothing to modify.
    select(*w, {2, 3});
    // The signal is sent again because the items were last set for a single row.
    emit popup->aboutToShow();
    QVERIFY(!item("Modificar1")->isVisible());
}

// Four views with four situations each make 16 rows. Options count from 1 and the names from 0,
// hence option - 1.
void TstMainState::edicionAsThePopup_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QList<int>>("rows");
    const char *const views[] = {"channels", "satellites", "antennas", "transponders"};
    for (int option = 1; option <= 4; ++option) {
        const char *view = views[option - 1];
        QTest::addRow("%s, empty list", view) << option << true << QList<int>{};
        QTest::addRow("%s, no row", view) << option << false << QList<int>{};
        QTest::addRow("%s, one row", view) << option << false << QList<int>{1};
        QTest::addRow("%s, two rows apart", view) << option << false << QList<int>{0, 2};
    }
}

// Each "Edición" command of the view is on exactly when the view's popup
// menu offers it (shown and enabled) for the same table and selection.
void TstMainState::edicionAsThePopup()
{
    QFETCH(int, option);
    QFETCH(bool, empty);
    QFETCH(QList<int>, rows);
    auto w = empty ? makeMain() : mainWithList();
    if (empty) {
        w->show();
        w->FormActivate();
        w->Listadecanalesnueva1Click();
    }
    w->SelectOption(option);
    if (empty)
        QCOMPARE(shownView(*w)->RecordCount(), 0);
    else
        QVERIFY(shownView(*w)->RecordCount() >= 3);
    // The rows used reach up to 2, which is why at least three records were required above.
    select(*w, rows);
    QMenu *popup = shownView(*w)->PopupMenu();
    emit popup->aboutToShow();
    // Both menus set their items on aboutToShow, so both signals have to come after the selection
    // is in place.
    emit w->findChild<QMenu *>(QStringLiteral("Edicion1"))->aboutToShow();

    // Left the command in the main window's menu, right its counterpart in the popup.
    const QList<std::pair<const char *, const char *>> pairs = {
        {"EdicionNuevo", "CrearNuevoCanal1"}, {"EdicionModificar", "Modificar1"}, {"EdicionBorrar", "BorrarCanal1"},
        {"EdicionMover", "MoverCanal1"},      {"EdicionBuscar", "Buscar1"},       {"OrdenarPor2", "OrdenarPor1"},
        {"OrdenarComo2", "OrdenarComo1"},
    };
    for (const auto &[menuName, popupName] : pairs) {
        QAction *inMenu = w->findChild<QAction *>(QLatin1String(menuName));
        QVERIFY2(inMenu, menuName);
        // Searching and ordering like another list are the channel view's own.
        QAction *inPopup = popup->findChild<QAction *>(QLatin1String(popupName));
        if (!inPopup) {
            // Only those two may be missing, and only outside the channels.
            QVERIFY2(option != 1 && (qstrcmp(menuName, "EdicionBuscar") == 0 || qstrcmp(menuName, "OrdenarComo2") == 0),
                     menuName);
            continue;
        }
        // A popup can hide an item or disable it, and either means not offered; the menu command
        // shows the same by being disabled.
        QVERIFY2(inMenu->isEnabled() == (inPopup->isVisible() && inPopup->isEnabled()), menuName);
    }
    // And what that means, so the two cannot be wrong together.
    const auto on = [&](const char *name) { return w->findChild<QAction *>(QLatin1String(name))->isEnabled(); };
    // Creating works with no list entries at all, modifying takes exactly one row, and deleting
    // and moving take at least one. Ordering depends on the list having records, not on the
    // selection.
    QVERIFY(on("EdicionNuevo"));
    QCOMPARE(on("EdicionModificar"), rows.size() == 1);
    QCOMPARE(on("EdicionBorrar"), !rows.isEmpty());
    QCOMPARE(on("EdicionMover"), !rows.isEmpty());
    QCOMPARE(on("OrdenarPor2"), !empty);
}

// The rows hold functions, so a dialog is made when its own row runs. The explicit std::function
// gives the value the type of the column; a bare lambda would have a type of its own.
void TstMainState::fixedDialogFrames_data()
{
    QTest::addColumn<std::function<QDialog *()>>("make");
    QTest::newRow("port") << std::function<QDialog *()>([] { return new TFConfPuerto; });
    QTest::newRow("source") << std::function<QDialog *()>([] { return new TFChooseData; });
    QTest::newRow("about") << std::function<QDialog *()>([] { return new TFAbout; });
    QTest::newRow("search") << std::function<QDialog *()>([] { return new TFBuscar; });
    QTest::newRow("columns") << std::function<QDialog *()>([] { return new TFMainList; });
    QTest::newRow("channel editor") << std::function<QDialog *()>([] { return new TFModChannel; });
}

void TstMainState::fixedDialogFrames()
{
    QFETCH(std::function<QDialog *()>, make);
    // The function hands over a new dialog without a parent, so the pointer deletes it at the end
    // of the row.
    std::unique_ptr<QDialog> d(make());
    const Qt::WindowFlags f = d->windowFlags();
    // CustomizeWindowHint turns off the default frame hints, so the title and close button must be
    // asked for by name, and the minimize and maximize buttons stay away.
    QVERIFY(f & Qt::CustomizeWindowHint);
    QVERIFY(f & Qt::WindowTitleHint);
    QVERIFY(f & Qt::WindowCloseButtonHint);
    QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    QCOMPARE(d->windowType(), Qt::Dialog);
}

void TstMainState::focusBackAfterTransfer()
{
    TReceiverSim sim;
    QVERIFY(sim.Start());
    // Points COM1 at the simulated receiver before the window is made with that port. The
    // simulator is declared first and outlives the window.
    TCommUnit::SetPortDevice(1, sim.DevicePath());
    auto w = makeMain({QStringLiteral("COM1")});
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QVERIFY(mainfixture::startUp(*w));
    QVERIFY(w->Comm()->Connected());
    w->Listadecanalesnueva1Click();
    list(*w)->setFocus();
    QCOMPARE(QApplication::focusWidget(), list(*w));
    // Plays the transfer from inside the dialog: one shot of the delay timer, then the clock until
    // FireTimer() returns false. The limit of 50 keeps a transfer that does not finish from
    // looping without end.
    onModal<TFTraspaso>([](TFTraspaso *t) {
        t->FireTimer(TFTraspaso::tiDelayer);
        for (int i = 0; i < 50 && t->FireTimer(TFTraspaso::tiReloj); ++i) {
        }
    });
    TDialogHook::answerNext(QMessageBox::Yes); // replace the receiver's list
    // Blocks until the transfer dialog is done, so the dialog's callback and the answer must both
    // be in place beforehand.
    w->PutDataToQira();
    QVERIFY(!w->Modified());
    // The window becomes active again through the event loop, so this waits for it. Until then the
    // application has no focus widget in this window to compare.
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), list(*w));
}

QTEST_MAIN(TstMainState)
#include "tst_mainstate.moc"
