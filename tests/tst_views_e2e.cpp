// SPDX-License-Identifier: GPL-3.0-or-later
// A person's session with the program against the simulated receiver: get the
// list, open every table, create, copy, edit and delete in each, move channels
// by menu and by drag and drop, save as text and binary, open both again and
// find every change, then write the list back to the receiver and read it.
#include "ReceiverSim.h"
#include "DbFixture.h"
#include "MainTestKit.h"
#include "ViewTestUtil.h"

#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "windows/link/Traspaso.h"
#include "support/Config.h"
#include "windows/common/Dialogs.h"
#include "support/Lang.h"
#include "windows/main/ChooseData.h"
#include "windows/editors/EditNum.h"
#include "windows/main/Main.h"
#include "windows/editors/ModAntena.h"
#include "windows/editors/ModChannel.h"
#include "windows/editors/ModSatelite.h"
#include "windows/editors/ModTransponder.h"
#include "windows/views/Mover.h"
#include "windows/views/TableView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace viewtest;

namespace {

// Registers the handler for the next transfer window, so it has to run before the click that opens
// that window. The handler plays the clock by hand: it fires the tiDelayer timer once, then
// tiReloj repeatedly until the transfer is over.
void runTransfer()
{
    onModal<TFTraspaso>([](TFTraspaso *t) {
        t->FireTimer(TFTraspaso::tiDelayer);
        // FireTimer returning false ends the loop. The limit of 200 ticks keeps a transfer that
        // does not finish from hanging the test.
        for (int i = 0; i < 200 && t->FireTimer(TFTraspaso::tiReloj); ++i) {
        }
    });
}

// An editor's drop-down lists with nothing chosen take their first entry.
void chooseFirsts(QWidget *editor)
{
    // A list that already has a choice keeps it, and an empty one stays at -1. setCurrentIndex
    // does not emit activated(), so code that waits for a person's pick does not run from here.
    for (QComboBox *c : editor->findChildren<QComboBox *>())
        if (c->currentIndex() < 0 && c->count() > 0)
            c->setCurrentIndex(0);
}

// Registers a handler that fills and accepts the next editor of type T; call it before the menu
// item or key that opens the editor. The defaults go in first so that the values set by fill win.
// T must be written out, because it cannot be deduced from a lambda.
template <class T> void acceptEditor(std::function<void(T *)> fill)
{
    // fill is captured by copy, since the handler runs after acceptEditor has returned.
    onModal<T>([fill](T *ed) {
        chooseFirsts(ed);
        fill(ed);
        ed->BitBtn1Click();
        if (ed->isVisible())
            ed->reject(); // refused: the test sees the list unchanged
    });
}

// Finds the field by its object name and type. A failed check marks the test as failed but returns
// from this helper alone, so the editor is still accepted afterwards.
template <class T> void setText(QWidget *w, const char *name, const QString &text)
{
    T *field = w->findChild<T *>(QLatin1String(name));
    QVERIFY2(field, name);
    field->setText(text);
}

// Counts the dialogs of kind Error among those recorded by the hook. session() expects 0 after
// saving and again at its end.
int countShownErrors()
{
    int n = 0;
    for (const TDialogHook::Shown &s : TDialogHook::shown())
        n += s.kind == TDialogHook::Kind::Error;
    return n;
}

// Decodes the name as Latin-1, the same way the test reads channel names. The record must not be
// null.
QString name(const TSateliteRec *s)
{
    return QString::fromLatin1(s->Name.toByteArray());
}

} // namespace

// The helpers reach the list, its model and the popup menu through FMain, so they can be used only
// after a test has stored the result of makeMain there. They hold no table state of their own and
// follow whichever table is shown.
class TstViewsE2E : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void session();
    void screenshots();

private:
    std::unique_ptr<TFMain> makeMain(const QStringList &params);
    QTreeView *list() const { return FMain->ListMainView(); }
    // Asked of the list's current model at each call, so the answer follows a switch of table. Do
    // not keep the pointer across SelectOption.
    TFTableView *shownView() const { return qobject_cast<TTableModel *>(list()->model())->View(); }
    void select(const QList<int> &rows);
    QList<int> selected() const;
    // The tables share action names such as CrearNuevoCanal1, so the table shown at the time of
    // the call decides which one is found.
    QAction *popupItem(const char *name) const
    {
        return shownView()->PopupMenu()->findChild<QAction *>(QLatin1String(name));
    }
    QString cell(int row, int column) const { return list()->model()->index(row, column).data().toString(); }
    void key(Qt::Key k) { QTest::keyClick(list(), k); }
    void dropOn(int row);

    // Declared before FMain, so that the main window would be destroyed before its folder even
    // without cleanup().
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TFMain> FMain;
};

void TstViewsE2E::initTestCase()
{
    // Makes the transfer window wait for the FireTimer calls in runTransfer instead of real time.
    TFTraspaso::SetManualTimers(true);
}

void TstViewsE2E::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    // session() saves a language file here, and QSaveFile does not create missing folders.
    QDir().mkpath(FDir->filePath(QStringLiteral("lang")));
    mainfixture::noPorts();
    TDialogHook::clear();
    TDialogHook::setSilent(true);
}

void TstViewsE2E::cleanup()
{
    // Qt Test runs this after a failed or skipped test as well. The main window goes while the
    // dialogs are still silent and its folder still exists; the global switches are put back after
    // that.
    dropPollers();
    FMain.reset();
    TDialogHook::setSilent(false);
    TDialogHook::clear();
    mainfixture::noPorts(false);
    FDir.reset();
}

std::unique_ptr<TFMain> TstViewsE2E::makeMain(const QStringList &params)
{
    return mainfixture::mainIn(*FDir, params);
}

void TstViewsE2E::select(const QList<int> &rows)
{
    // Fetched at each call because a view gets a new selection model when its model is set.
    QItemSelectionModel *sm = list()->selectionModel();
    sm->clearSelection();
    for (int r : rows)
        sm->select(list()->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current row without touching the selection: select({0, 1}) leaves both
    // rows selected and row 0 current. An empty list clears the selection and leaves the current
    // row where it was.
    if (!rows.isEmpty())
        sm->setCurrentIndex(list()->model()->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
}

QList<int> TstViewsE2E::selected() const
{
    QList<int> rows;
    for (const QModelIndex &i : list()->selectionModel()->selectedRows())
        rows << i.row();
    // selectedRows() promises no order, so the rows are sorted to compare them with a fixed list.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Hands a drop event straight to the view's handler, without a real drag. What is dragged is the
// current selection, so select() must come first; the target is given by the centre of the row's
// first cell.
void TstViewsE2E::dropOn(int row)
{
    QMimeData *mime = list()->model()->mimeData(list()->selectionModel()->selectedIndexes());
    QVERIFY(mime);
    QDropEvent drop(QPointF(list()->visualRect(list()->model()->index(row, 0)).center()), Qt::MoveAction, mime,
                    Qt::LeftButton, Qt::NoModifier);
    // Starts as refused, so that the isAccepted() check below can succeed only through the
    // handler.
    drop.ignore();
    QVERIFY(shownView()->ListMainDragDrop(&drop));
    QVERIFY(drop.isAccepted());
    // The event does not own the data it points to.
    delete mime;
}

// One long run in which each step works on the lists the previous ones left behind. Row numbers
// and counts therefore depend on the order of the steps, and a record added or removed early
// shifts the expectations further down.
void TstViewsE2E::session()
{
    // A second language, to see the columns follow a switch.
    {
        // The numbers select the texts that step 8 looks for: 0201 heads the name column, 0221 the
        // number and 0202 the satellite.
        QByteArray lng = "VER=100\r\nLANG=English\r\n0201 Channel name\r\n0202 Satellite\r\n0221 No.\r\n";
        QSaveFile f(FDir->filePath(QStringLiteral("lang/English.LNG")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lng);
        // QSaveFile writes to a temporary file; the language file appears under its own name only
        // with the commit.
        QVERIFY(f.commit());
    }
    TReceiverSim sim;
    QVERIFY(sim.Start());
    // The simulator must be running to have a device path, and port 1 must point to it before the
    // main window starts with COM1. Otherwise the Connected() check below fails.
    TCommUnit::SetPortDevice(1, sim.DevicePath());
    FMain = makeMain({QStringLiteral("COM1")});
    TFMain &w = *FMain;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(mainfixture::startUp(w));
    QVERIFY(w.Comm()->Connected());

    // 1. Get the list from the receiver: the channel view takes over.
    chooseNext(1);
    // Both answers are prepared before the click: choice 1 is the receiver, and the transfer
    // window that follows is driven by runTransfer.
    runTransfer();
    w.Obtenerlistadecanales1Click();
    QCOMPARE(w.ShownOption(), 1);
    QCOMPARE(list()->model()->rowCount(), w.Data().Channels.Count());
    // Later steps edit row 1 and delete row 2. With one channel more after step 6, three also give
    // the four rows needed by the double move in step 7.
    QVERIFY(w.Data().Channels.Count() >= 3);
    QCOMPARE(list()->model()->columnCount(), 9);
    auto *numeradoPor = w.findChild<QMenu *>(QStringLiteral("NumeradoPor"));
    QVERIFY(numeradoPor->menuAction()->isVisible());

    // 2. Every table, from the option list, as a click would.
    auto *sel = w.findChild<QListWidget *>(QStringLiteral("ListSel"));
    // Indexed by option less one: option 3, the antennas, takes columns[2], which is 9.
    const int columns[4] = {9, 7, 9, 7};
    for (int option = 1; option <= 4; ++option) {
        // Options count from 1 and list rows from 0. Changing the current row is what makes the
        // window switch tables here, as SelectOption is not called.
        sel->setCurrentRow(option - 1);
        QCOMPARE(w.ShownOption(), option);
        QCOMPARE(list()->model()->columnCount(), columns[option - 1]);
        QCOMPARE(numeradoPor->menuAction()->isVisible(), option == 1);
        QCOMPARE(TableNumber(shownView()->Table()), option);
    }
    // The loop ends on option 4, so the list now shows the transponders.
    QCOMPARE(list()->model()->rowCount(), w.Data().Transponders.Count());

    // 3. Satellites: create, copy, edit, delete.
    w.SelectOption(2);
    // The count before the step is also the row of the next new record: with 5 satellites the new
    // one lands in row 5 and the copy in row 6.
    const int sats = w.Data().Satelites.Count();
    acceptEditor<TFModSatelite>([](TFModSatelite *ed) { setText<QLineEdit>(ed, "Nombre", u"NEWSAT"_qs); });
    popupItem("CrearNuevoCanal1")->trigger();
    QCOMPARE(w.Data().Satelites.Count(), sats + 1);
    QCOMPARE(selected(), QList<int>{sats});
    QCOMPARE(cell(sats, 0), u"NEWSAT"_qs);
    select({0});
    acceptEditor<TFModSatelite>([](TFModSatelite *ed) { setText<QLineEdit>(ed, "Nombre", u"COPYSAT"_qs); });
    popupItem("Copiarestecanal")->trigger();
    QCOMPARE(w.Data().Satelites.Count(), sats + 2);
    QCOMPARE(cell(sats + 1, 0), u"COPYSAT"_qs);
    select({1});
    acceptEditor<TFModSatelite>([](TFModSatelite *ed) { setText<QLineEdit>(ed, "Nombre", u"EDITSAT"_qs); });
    // Return opens the editor for the selected row, the same editor that the menu items use.
    key(Qt::Key_Return);
    QCOMPARE(cell(1, 0), u"EDITSAT"_qs);
    select({sats + 1});
    // The answer to the confirmation must be waiting before the key is pressed.
    TDialogHook::answerNext(QMessageBox::Yes);
    key(Qt::Key_Delete);
    QCOMPARE(w.Data().Satelites.Count(), sats + 1);
    // The copy was the last row. With it gone, the satellite created first is last again, which
    // shows that the right row was deleted.
    QCOMPARE(name(w.Data().Satelites.Last()), u"NEWSAT"_qs);

    // 4. Antennas.
    w.SelectOption(3);
    const int ants = w.Data().Antenas.Count();
    acceptEditor<TFModAntena>([](TFModAntena *ed) { setText<TEditNum>(ed, "LNB_Low", u"5150"_qs); });
    popupItem("CrearNuevoCanal1")->trigger();
    QCOMPARE(w.Data().Antenas.Count(), ants + 1);
    QCOMPARE(selected(), QList<int>{ants});
    // Column 7 shows the low LNB value and column 8 the high one, which the copy below changes.
    QCOMPARE(cell(ants, 7), u"5150"_qs);
    select({0});
    acceptEditor<TFModAntena>([](TFModAntena *ed) { setText<TEditNum>(ed, "LNB_High", u"10750"_qs); });
    popupItem("Copiarestecanal")->trigger();
    QCOMPARE(w.Data().Antenas.Count(), ants + 2);
    QCOMPARE(cell(ants + 1, 8), u"10750"_qs);
    select({0});
    acceptEditor<TFModAntena>([](TFModAntena *ed) { setText<TEditNum>(ed, "LNB_Low", u"9751"_qs); });
    {
        // A double click on the row (QTest needs the single click before it).
        const QPoint at = list()->visualRect(list()->model()->index(0, 0)).center();
        // The point comes from visualRect, which uses viewport coordinates, so the clicks go to
        // the viewport and not to the list itself.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    }
    // Read from the data and not from a cell. The same value is looked for again in step 10, after
    // each reload.
    QCOMPARE(w.Data().Antenas.Get(0)->LnbLow, quint16(9751));
    select({ants + 1});
    TDialogHook::answerNext(QMessageBox::Yes);
    popupItem("BorrarCanal1")->trigger();
    QCOMPARE(w.Data().Antenas.Count(), ants + 1);

    // 5. Transponders.
    w.SelectOption(4);
    const int tps = w.Data().Transponders.Count();
    // EditNum2 holds the frequency and EditNum1 the symbol rate, as the checks on cells and
    // records below show.
    acceptEditor<TFModTransponder>([](TFModTransponder *ed) {
        setText<TEditNum>(ed, "EditNum2", u"12345"_qs);
        setText<TEditNum>(ed, "EditNum1", u"22000"_qs);
    });
    popupItem("CrearNuevoCanal1")->trigger();
    QCOMPARE(w.Data().Transponders.Count(), tps + 1);
    QCOMPARE(selected(), QList<int>{tps});
    // The cell is compared by its beginning alone, as it may hold more than the frequency.
    QVERIFY(cell(tps, 1).startsWith(u"12345"_qs));
    select({0});
    acceptEditor<TFModTransponder>([](TFModTransponder *ed) { setText<TEditNum>(ed, "EditNum2", u"12346"_qs); });
    popupItem("Copiarestecanal")->trigger();
    QCOMPARE(w.Data().Transponders.Count(), tps + 2);
    select({1});
    acceptEditor<TFModTransponder>([](TFModTransponder *ed) { setText<TEditNum>(ed, "EditNum1", u"27499"_qs); });
    // The keypad's Enter must open the editor just as Return does for the satellites.
    key(Qt::Key_Enter);
    QCOMPARE(cell(1, 2), u"27499"_qs);
    select({tps + 1});
    TDialogHook::answerNext(QMessageBox::Yes);
    key(Qt::Key_Delete);
    QCOMPARE(w.Data().Transponders.Count(), tps + 1);
    // The deleted copy had 12346, so finding 12345 last proves that the new transponder stayed.
    QCOMPARE(w.Data().Transponders.Last()->Frequency, quint16(12345));

    // 6. Channels, numbered by satellite from the main window's menu.
    w.SelectOption(1);
    numeradoPor->findChild<QAction *>(QStringLiteral("NumClass2"))->trigger();
    // Numbering puts a counter in column 1 and so moves the satellite to column 2; the cell checks
    // from here on rely on that.
    QCOMPARE(list()->model()->columnCount(), 10);
    const int chans = w.Data().Channels.Count();
    acceptEditor<TFModChannel>([](TFModChannel *ed) {
        // The satellite first, as a person picks it: its transponders follow.
        auto *sat = ed->findChild<QComboBox *>(QStringLiteral("ComboBox7"));
        sat->setCurrentIndex(0);
        // Qt emits activated() for a person's choice but not for setCurrentIndex, so the test
        // sends it to have the transponder list filled.
        emit sat->activated(0);
        // A second pass, after the one in acceptEditor: the satellite's choice may have left the
        // lists that depend on it without an entry.
        chooseFirsts(ed);
        setText<QLineEdit>(ed, "Edit1", u"NEWCH"_qs);
    });
    popupItem("CrearNuevoCanal1")->trigger();
    QCOMPARE(w.Data().Channels.Count(), chans + 1);
    QCOMPARE(selected(), QList<int>{chans});
    QCOMPARE(cell(chans, 0), u"NEWCH"_qs);
    select({0});
    acceptEditor<TFModChannel>([](TFModChannel *ed) { setText<QLineEdit>(ed, "Edit1", u"COPYCH"_qs); });
    popupItem("Copiarestecanal")->trigger();
    QCOMPARE(cell(chans + 1, 0), u"COPYCH"_qs);
    // Only the name was changed in the copy, so its satellite must be that of row 0.
    QCOMPARE(cell(chans + 1, 2), cell(0, 2));
    select({1});
    acceptEditor<TFModChannel>([](TFModChannel *ed) { setText<QLineEdit>(ed, "Edit1", u"EDITCH"_qs); });
    key(Qt::Key_Return);
    QCOMPARE(cell(1, 0), u"EDITCH"_qs);
    // Taken before the deletion, since afterwards row 2 holds another channel. The check below
    // needs this name to occur once in the list.
    const QString doomed = cell(2, 0);
    select({2});
    TDialogHook::answerNext(QMessageBox::Yes);
    key(Qt::Key_Delete);
    QCOMPARE(w.Data().Channels.Count(), chans + 1);
    QVERIFY(!channelNames(w.Data()).contains(doomed));

    // 7. Move channels: rows 0 and 1 down twice with the window, then the last
    //    row dragged onto row 0.
    QStringList order = channelNames(w.Data());
    select({0, 1});
    // Two clicks on BMas move the block down two places, and BitBtn1 closes the window, which lets
    // the trigger below return.
    onModal<TFMover>([](TFMover *m) {
        QTest::mouseClick(m->BMas, Qt::LeftButton);
        QTest::mouseClick(m->BMas, Qt::LeftButton);
        QTest::mouseClick(m->BitBtn1, Qt::LeftButton);
    });
    popupItem("MoverCanal1")->trigger();
    // Each step down brings the row under the block above it.
    order.move(2, 0);
    // With A B C D, the first move gives C A B D and this one C D A B. The block A B thus ends in
    // rows 2 and 3, where the selection must have followed it.
    order.move(3, 1);
    QCOMPARE(channelNames(w.Data()), order);
    QCOMPARE(selected(), (QList<int>{2, 3}));
    const int last = w.Data().Channels.Count() - 1;
    select({last});
    dropOn(0);
    order.move(last, 0);
    QCOMPARE(channelNames(w.Data()), order);
    QCOMPARE(selected(), QList<int>{0});
    // The counters depend on the order of the channels, so they are worked out afresh from the
    // moved list and compared with column 1 row by row.
    const std::vector<int> counters = ChannelCounters(w.Data(), 2);
    for (int r = 0; r <= last; ++r)
        QCOMPARE(cell(r, 1), QString::number(counters[size_t(r)]));
    // Must hold here, or the check after saving that the list is no longer modified would prove
    // nothing.
    QVERIFY(w.Modified());

    // 8. Columns follow a language switch.
    w.MenuClick(1);
    QCOMPARE(list()->model()->headerData(0, Qt::Horizontal).toString(), u"Channel name"_qs);
    QCOMPARE(list()->model()->headerData(1, Qt::Horizontal).toString(), u"No."_qs);
    QCOMPARE(list()->model()->headerData(2, Qt::Horizontal).toString(), u"Satellite"_qs);
    w.MenuClick(0);
    QCOMPARE(list()->model()->headerData(0, Qt::Horizontal).toString(), u"Nombre canal"_qs);

    // 9. Save as extended text and as binary.
    TQIRAData expected;
    expected.Assign(w.Data());
    const QString txt = FDir->filePath(QStringLiteral("list.Txt"));
    const QString dat = FDir->filePath(QStringLiteral("list.Dat"));
    // Choice 2 is the text file, with true asking for the extended form. The file dialog then
    // takes the path given to fileNext.
    chooseNext(2, true);
    TDialogHook::fileNext(txt);
    w.Guardarcomo1Click();
    QVERIFY(QFileInfo::exists(txt));
    QVERIFY(!w.Modified());
    chooseNext(3);
    TDialogHook::fileNext(dat);
    w.Guardarcomo1Click();
    QVERIFY(QFileInfo::exists(dat));
    // An image has a fixed size, whatever the number of records in it.
    QCOMPARE(QFileInfo(dat).size(), qint64(TQIRAData::ImageSize));
    // The image writer sets each channel's Favorite from list 1.
    expected.Assign(w.Data());
    // What an image holds of it: a new transponder's "normal" switches read
    // back as 14 V, 0 and 0.
    TQIRAData imaged;
    {
        // Writing and reading back in memory gives the list as an image can hold it, which is what
        // reloads of the binary are measured against. A copy is written because the writer changes
        // the list it is given.
        QByteArray bytes;
        TQIRAData copy;
        copy.Assign(expected);
        QVERIFY(!ImageFormat::Write(copy, bytes).Failed());
        QVERIFY(!ImageFormat::Read(QByteArrayView(bytes), imaged).Failed());
    }
    QCOMPARE(countShownErrors(), 0);

    // 10. Open both again and find every change.
    const auto checkChanges = [&](const TQIRAData &got) {
        // The checks inside this lambda return from the lambda alone: a failure is recorded, but
        // session() goes on.
        QCOMPARE(channelNames(got), channelNames(expected));
        QStringList satNames, gotSats;
        for (const TSateliteRec *s : expected.Satelites)
            satNames << name(s);
        for (const TSateliteRec *s : got.Satelites)
            gotSats << name(s);
        QCOMPARE(gotSats, satNames);
        QVERIFY(gotSats.contains(u"NEWSAT"_qs) && gotSats.contains(u"EDITSAT"_qs) && !gotSats.contains(u"COPYSAT"_qs));
        QCOMPARE(got.Antenas.Count(), expected.Antenas.Count());
        QCOMPARE(got.Antenas.Get(0)->LnbLow, quint16(9751));
        // The text file lists transponders under their satellites.
        const auto transponders = [](const TQIRAData &d) {
            // Each transponder becomes a text of satellite, frequency with polarisation, and
            // symbol rate. Sorting these removes the order, which may differ after the text file,
            // while duplicates still count.
            QStringList out;
            for (const TTransponderRec *t : d.Transponders)
                out << name(t->Satelite) + u'|' + QString::number(t->Frequency) + QChar::fromLatin1(t->Polar) + u'|' +
                           QString::number(t->Symbol);
            out.sort();
            return out;
        };
        QCOMPARE(transponders(got), transponders(expected));
        // The filter looks for a substring, and both the frequency and the symbol rate follow a
        // bar, so this form finds either of them.
        QVERIFY(transponders(got).filter(u"|12345"_qs).size() == 1);
        QVERIFY(transponders(got).filter(u"|27499"_qs).size() == 1);
        // The names were found equal above, so both lists have the same length and index i means
        // the same channel in each.
        for (int i = 0; i < expected.Channels.Count(); ++i) {
            const TChannelRec *a = expected.Channels.Get(i);
            const TChannelRec *b = got.Channels.Get(i);
            QCOMPARE(b->ServiceID, a->ServiceID);
            QCOMPARE(name(b->Satelite), name(a->Satelite));
            QCOMPARE(b->Transponder->Frequency, a->Transponder->Frequency);
            // The two lists own separate records, so pointers cannot be compared; an antenna is
            // matched by its position instead.
            QCOMPARE(got.Antenas.IndexOf(b->Antena), expected.Antenas.IndexOf(a->Antena));
        }
    };
    // The list is emptied first, so that what is found below must have come from the file and not
    // from memory.
    w.Listadecanalesnueva1Click();
    QCOMPARE(w.Data().Channels.Count(), 0);
    QCOMPARE(list()->model()->rowCount(), 0);
    // A new list nobody touched is not modified: opening another asks nothing.
    QVERIFY(!w.Modified());
    chooseNext(2);
    TDialogHook::fileNext(txt);
    w.Obtenerlistadecanales1Click();
    checkChanges(w.Data());
    QCOMPARE(list()->model()->rowCount(), expected.Channels.Count());
    QCOMPARE(cell(0, 0), QString::fromLatin1(expected.Channels.Get(0)->Name.toByteArray()));
    chooseNext(3);
    TDialogHook::fileNext(dat);
    w.Obtenerlistadecanales1Click();
    checkChanges(w.Data());
    // Compared with imaged and not with expected, because the image does not keep a new
    // transponder's switches as they were. The text reload above is held to checkChanges alone.
    QVERIFY(w.Data().IsEqual(imaged));
    QCOMPARE(w.ShownOption(), 1);
    QCOMPARE(list()->model()->rowCount(), expected.Channels.Count());

    // 11. Back to the receiver, and read from it again.
    QByteArray image;
    {
        // Builds the bytes the receiver should get, with the same writer and again from a copy,
        // for the byte by byte comparison with sim.Written().
        TQIRAData copy;
        copy.Assign(expected);
        QVERIFY(!ImageFormat::Write(copy, image).Failed());
    }
    chooseNext(1);
    runTransfer();
    TDialogHook::answerNext(QMessageBox::Yes); // the receiver's list is replaced
    w.Guardarcomo1Click();
    // One save must cause exactly one write, without a repeat.
    QCOMPARE(sim.WriteCount(), 1);
    QCOMPARE(sim.Written(), image);
    chooseNext(1);
    runTransfer();
    w.Obtenerlistadecanales1Click();
    QVERIFY(w.Data().IsEqual(imaged));
    checkChanges(w.Data());
    QCOMPARE(cell(0, 0), QString::fromLatin1(expected.Channels.Get(0)->Name.toByteArray()));
    // The same simulator served both reads and the write, so this covers its side of the whole
    // session.
    QVERIFY(sim.Problems().isEmpty());
    QCOMPARE(countShownErrors(), 0);
}

// The main window with a full list on every table, its menus and the
// reordering window: QIRA_SHOT_DIR=folder tst_views_e2e screenshots
void TstViewsE2E::screenshots()
{
    const QString dir = qEnvironmentVariable("QIRA_SHOT_DIR");
    if (dir.isEmpty())
        QSKIP("QIRA_SHOT_DIR not set");
    // Started without a port parameter; the list comes from the fixture's full image instead of a
    // receiver.
    FMain = makeMain({});
    TFMain &w = *FMain;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.FormActivate();
    QVERIFY(w.SecuredLoadBin(fixture::FullImage()));
    w.SetOpen();
    const char *names[] = {"channels", "satellites", "antennas", "transponders"};
    const auto shot = [&](QWidget *what, const QString &file) {
        // Gives the event loop 150 ms to lay out and paint before the picture is taken.
        QTest::qWait(150);
        QVERIFY(what->grab().save(dir + u'/' + file + u".png"_qs));
    };
    for (int option = 1; option <= 4; ++option) {
        w.SelectOption(option);
        select({2, 4});
        shot(&w, u"main-"_qs + QLatin1String(names[option - 1]));
        QMenu *popup = shownView()->PopupMenu();
        // popup() returns at once, unlike exec(), so the open menu can be pictured and then
        // hidden.
        popup->popup(list()->viewport()->mapToGlobal(QPoint(80, 60)));
        shot(popup, u"main-popup-"_qs + QLatin1String(names[option - 1]));
        popup->hide();
    }
    w.SelectOption(1);
    auto *numeradoPor = w.findChild<QMenu *>(QStringLiteral("NumeradoPor"));
    numeradoPor->findChild<QAction *>(QStringLiteral("NumClass2"))->trigger();
    select({3});
    shot(&w, u"main-channels-numbered"_qs);
    numeradoPor->popup(w.mapToGlobal(QPoint(220, 22)));
    shot(numeradoPor, u"main-numerado"_qs);
    numeradoPor->hide();
    // Registered before the trigger at the end, and runs while the reordering window is open. That
    // allows a picture of the main window behind it; accept() then closes it without a move.
    onModal<TFMover>([&](TFMover *m) {
        QTest::qWait(150);
        QVERIFY(w.grab().save(dir + u"/main-mover-behind.png"_qs));
        QVERIFY(m->grab().save(dir + u"/main-mover.png"_qs));
        m->accept();
    });
    popupItem("MoverCanal1")->trigger();
}

// Supplies main() with a QApplication. The generated include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstViewsE2E)
#include "tst_views_e2e.moc"
