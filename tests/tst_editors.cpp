// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbFixture.h"
#include "WidgetTestUtil.h"
#include "database/QIRAData.h"
#include "windows/common/Dialogs.h"
#include "support/Lang.h"
#include "windows/common/Buscar.h"
#include "windows/editors/EditNum.h"
#include "windows/editors/Fillers.h"
#include "windows/editors/ModAntena.h"
#include "windows/editors/ModChannel.h"
#include "windows/editors/ModSatelite.h"
#include "windows/editors/ModTransponder.h"
#include "windows/editors/ShrChn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

// Two satellites, three antennas, four transponders, five channels.
//   satellites: 0 "Hispasat" 30.0 W, 1 "Astra" 19.2 E
//   antennas:   0 Hispasat port A, 1 Astra port B, 2 Astra port C
//   transponders: 0 Hispasat 11000H, 1 Astra 12663V, 2 Astra 10700H, 3 Astra 11954H (unused)
//   channels on Astra / antenna 1 / transponder 1, the last on Hispasat.
void buildList(TQIRAData &db)
{
    // The angle is in tenths of a degree, so 192 is 19.2. The returned pointers are used as
    // references while more records are added, and tests compare them with Get(), so record
    // identity matters.
    const auto sat = [&](const char *name, quint16 angle, char ew) {
        return fixture::Add(
            db.Satelites,
            {.LnbLow = 9750, .LnbHigh = 10600, .Angle = angle, .EastWest = ew, .Name = name, .LnbType = 1});
    };
    TSateliteRec *hispasat = sat("Hispasat", 300, 'w');
    TSateliteRec *astra = sat("Astra", 192, 'e');
    // All antennas share the same LNB and switch values and differ only in satellite and port, so
    // a test can tell them apart by record or port alone.
    const auto ant = [&](TSateliteRec *s, char port) {
        return fixture::Add(db.Antenas, {.Satelite = s,
                                         .LnbLow = 9750,
                                         .LnbHigh = 10600,
                                         .Universal = 1,
                                         .Diseqc = port,
                                         .Volt012 = "0",
                                         .Tone22K = "22",
                                         .AntennaType = 'f',
                                         .Volt1418 = "18"});
    };
    ant(hispasat, 'a');
    ant(astra, 'b');
    ant(astra, 'c');
    const auto tp = [&](TSateliteRec *s, quint16 f, char pol, quint16 sym) {
        return fixture::Add(db.Transponders, {.Satelite = s,
                                              .Frequency = f,
                                              .Symbol = sym,
                                              .Polar = pol,
                                              .Volt1418 = "18",
                                              .Tone22K = "0",
                                              .Volt012 = "0",
                                              .Fec = "3/4"});
    };
    tp(hispasat, 11000, 'h', 27500);
    tp(astra, 12663, 'v', 22000);
    tp(astra, 10700, 'h', 22000);
    tp(astra, 11954, 'h', 27500);
    const char *names[] = {"TVE 1", "La 2", "Antena 3", "Cuatro", "Canal Sur"};
    // The first four channels share satellite, transponder and antenna 1, which is why the tests
    // expect a count of 4 for them. The IDs from 64000 and the 65535 lie above the signed 16-bit
    // range, so a wrong conversion on the way through an editor would show.
    for (int i = 0; i < 5; ++i)
        fixture::Add(db.Channels, {.Satelite = i < 4 ? astra : hispasat,
                                   .Transponder = db.Transponders.Get(i < 4 ? 1 : 0),
                                   .Antena = db.Antenas.Get(i < 4 ? 1 : 0),
                                   .Name = names[i],
                                   .ServiceID = quint16(64000 + i),
                                   .VideoPid = quint16(160 + i),
                                   .AudioPid = quint16(80 + i),
                                   .PcrPid = quint16(8190),
                                   .TxtPid = quint16(65535),
                                   .Radio = i == 3});
}

// A user's choice in a drop-down list.
void choose(QComboBox *list, int item)
{
    // Setting the index in code does not emit activated(), which Qt keeps for a user's action.
    // Emitting it by hand runs the handlers that a real choice would run.
    list->setCurrentIndex(item);
    emit list->activated(item);
}

// The lists are sorted, so a row number is not a record number, and tests look rows up by text. A
// text that is not there gives -1.
int itemOfText(QComboBox *list, const QString &text)
{
    return list->findText(text);
}

// Runs `act` on the next modal dialog of type D once it is up.
template <class D, class F>
void onNextModal(F act)
{
    // Must be armed before the call that opens the dialog, because that call blocks until the
    // dialog closes. The timer then fires inside the dialog's own event loop, where `act` can fill
    // it in and close it.
    QTimer::singleShot(0, [act] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        // If another dialog came up it is rejected, so the blocked call returns and the test goes
        // on to fail in its own checks instead of hanging.
        if (!d) {
            if (QWidget *w = QApplication::activeModalWidget())
                qobject_cast<QDialog *>(w)->reject();
            return;
        }
        act(d);
    });
}

// Looks through the messages recorded by the dialog hook for an error with this text. It says
// nothing about order or number, so an error shown twice also counts.
bool errorShown(int message)
{
    for (const TDialogHook::Shown &s : TDialogHook::shown())
        if (s.kind == TDialogHook::Kind::Error && s.text == LangText(message))
            return true;
    return false;
}

} // namespace

// Runs each editor window against a small list built by buildList. A typical test loads a record
// into a window, changes child widgets found by their object names, calls the OK handler directly
// and then compares the records in the list. Load takes the index of the record to edit, or -1 for
// a new one. Error messages are recorded instead of being answered, and errorShown looks them up;
// nested dialogs are handled by onNextModal.
class TstEditors : public QObject {
    Q_OBJECT
private slots:
    // Has to come before any test that provokes an error, as nobody is there to close a message
    // box.
    void initTestCase() { TDialogHook::setSilent(true); }
    // Qt Test calls this before each test function, so errorShown cannot find an error left by an
    // earlier one.
    void init() { TDialogHook::clear(); }

    void sateliteShowsAndKeepsAngle();
    void sateliteTakesWholeAngleRange();
    void sateliteNameRefusesCharacters();
    void satelitePositionArrows();
    void sateliteNoFreeSlot();
    void antenaPositionerKeepsSwitches();
    void antenaPresetLocksSatelite();
    void antenaNeedsSatelite();
    void antenaNestedNewSatelite();
    void transponderFecAndSortedList();
    void transponderReusedSlotShowsOldValues();
    void channelKeepsHighServiceId();
    void channelFavouritesAndFlags();
    void channelSateliteChange();
    void channelOpenDoesNotRechooseAntenna();
    void channelNestedTransponderStaysOnCancel();
    void channelLimit();
    void buscarFindsAndSelects();
    void buscarByKeyboard_data();
    void buscarByKeyboard();
    void shrChnListsTransponderChannels();
    void shrChnSelectMode();
    void screenshots();
};

void TstEditors::sateliteShowsAndKeepsAngle()
{
    TQIRAData db;
    buildList(db);
    db.Satelites.Get(0)->Angle = 32767; // beyond what the field takes
    {
        TFModSatelite ed;
        QVERIFY(ed.Load(db, 1, -1));
        QCOMPARE(child<QLineEdit>(&ed, "Grados")->text(), u"19.2"_qs);
        // The label gives the number of channels on the satellite: four of the five are on Astra.
        QCOMPARE(child<QLabel>(&ed, "Label9")->text(), LangText(2805) + u'\n' + LangFormat(2806, {u"4"_qs}));
        ed.BitBtn1Click();
        QCOMPARE(ed.result(), int(QDialog::Accepted));
        // 192 is shown as 19.2 and must come back as exactly 192, with no loss on the way through
        // the decimal text.
        QCOMPARE(db.Satelites.Get(1)->Angle, quint16(192));
    }
    TFModSatelite ed;
    QVERIFY(ed.Load(db, 0, -1));
    // Only the name is edited. An angle too large for the field must survive saving, so it may not
    // be rewritten from what the field shows.
    child<QLineEdit>(&ed, "Nombre")->setText(u"Hispasat 1"_qs);
    ed.BitBtn1Click();
    QCOMPARE(db.Satelites.Get(0)->Angle, quint16(32767));
    QVERIFY(db.Satelites.Get(0)->Name == "Hispasat 1");
}

void TstEditors::sateliteTakesWholeAngleRange()
{
    TQIRAData db;
    buildList(db);
    TFModSatelite ed;
    QVERIFY(ed.Load(db, 1, -1));
    auto *grados = child<QLineEdit>(&ed, "Grados");
    grados->selectAll();
    // The field accepts "180." because it is still within 180.0, then refuses the 5.
    QTest::keyClicks(grados, u"180.5"_qs); // the 5 would go beyond 180.0
    QCOMPARE(grados->text(), u"180."_qs);
    grados->selectAll();
    QTest::keyClicks(grados, u"160.0"_qs);
    ed.BitBtn1Click();
    // 160.0 degrees are stored as 1600 tenths.
    QCOMPARE(db.Satelites.Get(1)->Angle, quint16(1600));
}

void TstEditors::sateliteNameRefusesCharacters()
{
    TQIRAData db;
    buildList(db);
    TFModSatelite ed;
    QVERIFY(ed.Load(db, 1, -1));
    auto *name = child<QLineEdit>(&ed, "Nombre");
    name->end(false);
    // The space and the accented letter are accepted; the quote, the Chinese character and the tab
    // are dropped. That leaves seven characters.
    typeText(name, u" \"\u4E2D\t\u00E9"_qs);
    QCOMPARE(name->text(), u"Astra \u00E9"_qs);
    // Thirteen digits are typed, but a name holds 17 characters, so only ten fit after the seven
    // already there.
    QTest::keyClicks(name, u"1234567890123"_qs);
    QCOMPARE(name->text().size(), 17);
    ed.BitBtn1Click();
    // The name is stored in Latin-1, one byte per letter. The literal is split because the digits
    // after \xE9 would otherwise be read as part of the escape.
    QCOMPARE(db.Satelites.Get(1)->Name.toByteArray(), QByteArray("Astra \xE9" "1234567890"));

    // A new satellite opens on its default name, selected: typing replaces it.
    TFModSatelite fresh;
    QVERIFY(fresh.Load(db, -1, -1));
    auto *freshName = child<QLineEdit>(&fresh, "Nombre");
    QCOMPARE(fresh.focusWidget(), freshName);
    QTest::keyClicks(freshName, u"Hotbird"_qs);
    QCOMPARE(freshName->text(), u"Hotbird"_qs);
}

void TstEditors::satelitePositionArrows()
{
    TQIRAData db;
    buildList(db);
    // One step below the top of the range, so the first click reaches 90 and the second must do
    // nothing.
    db.Satelites.Get(1)->Position = 89;
    TFModSatelite ed;
    QVERIFY(ed.Load(db, 1, -1));
    auto *spin = child<QWidget>(&ed, "SpinButton1");
    QVERIFY(!spin->isEnabled()); // DiSEqC 1.2 off
    child<QCheckBox>(&ed, "Diseq_1_2")->setChecked(true);
    QVERIFY(spin->isEnabled());
    auto *up = child<QToolButton>(&ed, "SpinButton1Up");
    up->click();
    up->click();
    QCOMPARE(child<QLabel>(&ed, "Label8")->text(), u"90"_qs);
    ed.BitBtn1Click();
    QCOMPARE(db.Satelites.Get(1)->Position, 90);
    QVERIFY(db.Satelites.Get(1)->Diseqc12);
}

void TstEditors::sateliteNoFreeSlot()
{
    TQIRAData db;
    buildList(db);
    // Fills the list to 127 satellites, where no further one can be appended.
    while (db.Satelites.Count() < 127)
        db.Satelites.Add()->Name = "x";
    // Gives a channel to every added satellite. The first two already have theirs from buildList,
    // so no unused record is left to be taken over for a new one.
    for (int i = 2; i < 127; ++i)
        fixture::Add(
            db.Channels,
            {.Satelite = db.Satelites.Get(i), .Transponder = db.Transponders.Get(0), .Antena = db.Antenas.Get(0)});
    TFModSatelite ed;
    // ExecuteEx has to report failure without waiting for the user, and it must leave the list as
    // it was.
    QVERIFY(!ed.ExecuteEx(db, -1, -1));
    QVERIFY(errorShown(2819));
    QCOMPARE(db.Satelites.Count(), 127);
}

void TstEditors::antenaPositionerKeepsSwitches()
{
    TQIRAData db;
    buildList(db);
    TAntenaRec *a = db.Antenas.Get(2);
    // Type 'd' is the positioner. The switch settings do not apply to it, so their lists are
    // greyed, but they keep showing the stored values.
    a->AntennaType = 'd';
    TFModAntena ed;
    QVERIFY(ed.Load(db, 2, -1, -1));
    QCOMPARE(child<QComboBox>(&ed, "ComboBox3")->currentIndex(), 1);
    for (const char *n : {"ComboBox1", "ComboBox2", "ComboBox4", "ComboBox5"})
        QVERIFY(!child<QComboBox>(&ed, n)->isEnabled());
    QCOMPARE(child<QComboBox>(&ed, "ComboBox1")->currentIndex(), 3); // port C
    QCOMPARE(child<QComboBox>(&ed, "ComboBox7")->currentText(), u"Astra"_qs);
    ed.BitBtn1Click();
    QCOMPARE(a->Diseqc, 'c');
    // Saving with the lists disabled must not blank the switch values, as they are needed again if
    // the type is changed back.
    QVERIFY(a->Volt012 == "0" && a->Tone22K == "22" && a->Volt1418 == "18");
    QCOMPARE(a->AntennaType, 'd');
    // This emits no activated(), so the lists must be enabled in response to the change of index
    // itself.
    child<QComboBox>(&ed, "ComboBox3")->setCurrentIndex(0);
    QVERIFY(child<QComboBox>(&ed, "ComboBox1")->isEnabled());
}

void TstEditors::antenaPresetLocksSatelite()
{
    TQIRAData db;
    buildList(db);
    TFModAntena ed;
    // The last argument presets the satellite by its index. It is then fixed: both the list and
    // the button that creates a new satellite are disabled.
    QVERIFY(ed.Load(db, -1, -1, 0));
    auto *sat = child<QComboBox>(&ed, "ComboBox7");
    QVERIFY(!sat->isEnabled());
    QVERIFY(!child<QPushButton>(&ed, "BitBtn3")->isEnabled());
    QCOMPARE(sat->currentText(), u"Hispasat"_qs);
    // Entry 4 is port D, following port C at entry 3.
    child<QComboBox>(&ed, "ComboBox1")->setCurrentIndex(4);
    ed.BitBtn1Click();
    // There were three antennas, so the new one is appended at index 3. It takes the satellite
    // from the preset and LnbLow from the editor's default.
    QCOMPARE(ed.RecIndex(), 3);
    QCOMPARE(db.Antenas.Get(3)->Satelite, db.Satelites.Get(0));
    QCOMPARE(db.Antenas.Get(3)->Diseqc, 'd');
    QCOMPARE(db.Antenas.Get(3)->LnbLow, quint16(5150));
}

void TstEditors::antenaNeedsSatelite()
{
    TQIRAData db;
    buildList(db);
    TFModAntena ed;
    QVERIFY(ed.Load(db, -1, -1, -1));
    QCOMPARE(child<QComboBox>(&ed, "ComboBox7")->currentIndex(), -1);
    // With no satellite chosen, OK shows an error and leaves the window open. The count shows that
    // no half-filled antenna was added.
    ed.BitBtn1Click();
    QVERIFY(errorShown(2715));
    QVERIFY(ed.result() != QDialog::Accepted);
    QCOMPARE(db.Antenas.Count(), 3);
}

void TstEditors::antenaNestedNewSatelite()
{
    TQIRAData db;
    buildList(db);
    {
        // Cancelled in the nested editor: nothing changes.
        TFModAntena ed;
        QVERIFY(ed.Load(db, -1, -1, -1));
        // Rejects the nested editor as soon as it is up. It has to be arranged before
        // BitBtn3Click, which returns only when that editor has closed.
        onNextModal<TFModSatelite>([](TFModSatelite *s) { s->reject(); });
        ed.BitBtn3Click();
        QCOMPARE(db.Satelites.Count(), 2);
        QCOMPARE(child<QComboBox>(&ed, "ComboBox7")->currentIndex(), -1);
    }
    TFModAntena ed;
    QVERIFY(ed.Load(db, -1, -1, -1));
    // The name is the only thing filled in, and the nested OK adds the satellite to the same list
    // at once.
    onNextModal<TFModSatelite>([](TFModSatelite *s) {
        child<QLineEdit>(s, "Nombre")->setText(u"Amazonas"_qs);
        s->BitBtn1Click();
    });
    ed.BitBtn3Click();
    QCOMPARE(db.Satelites.Count(), 3);
    auto *list = child<QComboBox>(&ed, "ComboBox7");
    QCOMPARE(list->count(), 3);
    // The new satellite is chosen straight away. It is the third record but the first row, so the
    // choice must follow the record and not the row number.
    QCOMPARE(list->currentText(), u"Amazonas"_qs);
    QCOMPARE(list->itemText(0), u"Amazonas"_qs); // sorted
    ed.reject(); // the satellite stays though the antenna is cancelled
    QCOMPARE(db.Satelites.Count(), 3);
    QCOMPARE(db.Antenas.Count(), 3);
}

void TstEditors::transponderFecAndSortedList()
{
    TQIRAData db;
    buildList(db);
    // A value that the drop-down list does not offer. The editor falls back to entry 0, and saving
    // then writes "auto" over it.
    db.Transponders.Get(2)->Fec = "9/10";
    TFModTransponder ed;
    QVERIFY(ed.Load(db, 2, -1, -1));
    auto *fec = child<QComboBox>(&ed, "ComboBox1");
    QCOMPARE(fec->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(&ed, "ComboBox2")->currentIndex(), 1); // horizontal
    QVERIFY(child<QPushButton>(&ed, "BitBtn4")->isEnabled());
    // The sorted list puts Astra first although it is the second satellite.
    auto *sat = child<QComboBox>(&ed, "ComboBox7");
    QCOMPARE(sat->itemText(0), u"Astra"_qs);
    QCOMPARE(sat->currentIndex(), 0);
    // Hispasat is the second row but record 0. The check on t->Satelite below would fail if the
    // row number were used as the record index.
    sat->setCurrentIndex(itemOfText(sat, u"Hispasat"_qs));
    ed.BitBtn1Click();
    const TTransponderRec *t = db.Transponders.Get(2);
    QVERIFY(t->Fec == "auto");
    QCOMPARE(t->Satelite, db.Satelites.Get(0));
    QCOMPARE(t->Frequency, quint16(10700));

    TFModTransponder two;
    QVERIFY(two.Load(db, 1, -1, -1));
    QCOMPARE(child<QComboBox>(&two, "ComboBox1")->currentIndex(), 3);
    auto *freq = child<TEditNum>(&two, "EditNum2");
    freq->selectAll();
    // 65536 exceeds the 16-bit maximum, so the last digit is refused and 6553 is what gets saved.
    QTest::keyClicks(freq, u"65536"_qs);
    QCOMPARE(freq->text(), u"6553"_qs);
    two.BitBtn1Click();
    // Fec was not touched, so it must go from "3/4" to entry 3 and back unchanged.
    QVERIFY(db.Transponders.Get(1)->Fec == "3/4");
    QCOMPARE(db.Transponders.Get(1)->Frequency, quint16(6553));
}

void TstEditors::transponderReusedSlotShowsOldValues()
{
    TQIRAData db;
    buildList(db);
    // Fills the list to 2048 transponders, where a new one can only take over a record that no
    // channel uses.
    while (db.Transponders.Count() < 2048)
        fixture::Add(db.Transponders, {.Satelite = db.Satelites.Get(1), .Frequency = 12000});
    TFModTransponder ed;
    QVERIFY(ed.Load(db, -1, -1, -1));
    QCOMPARE(ed.RecIndex(), 2); // the first transponder no channel uses
    // Records 0 and 1 are in use by channels, so record 2 is taken over, and the editor opens with
    // its old frequency of 10700 instead of defaults.
    QCOMPARE(child<TEditNum>(&ed, "EditNum2")->GetValueAsInteger(), 10700);
    QCOMPARE(child<QLabel>(&ed, "Label11")->text(), LangText(2907) + u'\n' + LangFormat(2908, {u"0"_qs}));
    // The button is disabled for a new transponder, while the test above finds it enabled for this
    // same record when it is edited.
    QVERIFY(!child<QPushButton>(&ed, "BitBtn4")->isEnabled());
    ed.BitBtn1Click();
    // The record was overwritten in place, so the count stays at its limit.
    QCOMPARE(db.Transponders.Count(), 2048);
}

void TstEditors::channelKeepsHighServiceId()
{
    TQIRAData db;
    buildList(db);
    TFModChannel ed;
    QVERIFY(ed.Load(db, 2, -1));
    // Read as a signed 16-bit number, 64002 would appear as -1534, and the 65535 below as -1.
    QCOMPARE(child<TEditNum>(&ed, "EditNum5")->GetValueAsInteger(), 64002);
    QCOMPARE(child<TEditNum>(&ed, "EditNum4")->GetValueAsInteger(), 65535);
    child<QLineEdit>(&ed, "Edit1")->setText(u"Antena 3 HD"_qs);
    ed.BitBtn1Click();
    QCOMPARE(ed.result(), int(QDialog::Accepted));
    // Only the name was edited. The other fields must survive the round trip, the antenna and
    // transponder by record and not just by equal values.
    const TChannelRec *c = db.Channels.Get(2);
    QVERIFY(c->Name == "Antena 3 HD");
    QCOMPARE(c->ServiceID, quint16(64002));
    QCOMPARE(c->TxtPid, quint16(65535));
    QCOMPARE(c->PcrPid, quint16(8190));
    QCOMPARE(c->Antena, db.Antenas.Get(1));
    QCOMPARE(c->Transponder, db.Transponders.Get(1));
}

void TstEditors::channelFavouritesAndFlags()
{
    TQIRAData db;
    buildList(db);
    TFModChannel ed;
    // The first index of -1 asks for a new channel, and the 3 names the channel whose values it
    // starts from.
    QVERIFY(ed.Load(db, -1, 3)); // copy of the radio channel "Cuatro"
    QCOMPARE(child<QComboBox>(&ed, "ComboBox1")->currentIndex(), 1);
    QVERIFY(child<QLabel>(&ed, "Image2")->isVisibleTo(&ed));
    QVERIFY(!child<QLabel>(&ed, "Image1")->isVisibleTo(&ed));
    // The four channels already on the transponder are counted. The copy is not in the list yet,
    // so it does not add to them.
    QVERIFY(child<QLabel>(&ed, "Label11")->text().startsWith(LangFormat(3203, {u"4"_qs})));
    child<QCheckBox>(&ed, "CheckBox9")->setChecked(true); // Favoritos 6
    child<QCheckBox>(&ed, "CheckBox1")->setChecked(true);
    child<QCheckBox>(&ed, "CheckBox2")->setChecked(true);
    ed.BitBtn1Click();
    QCOMPARE(ed.RecIndex(), 5);
    const TChannelRec *c = db.Channels.Get(5);
    // Ticking one favourites list also sets the general Favorite flag, while the lists that were
    // not ticked stay off.
    QVERIFY(c->Favorites[6] && c->Favorite && c->Lock && c->Scramble && c->Radio);
    QVERIFY(!c->Favorites[1]);
    QVERIFY(c->Name == "Cuatro");
    QVERIFY(!db.Channels.Get(3)->Lock); // the source stays as it was

    TFModChannel again;
    QVERIFY(again.Load(db, 5, -1));
    QVERIFY(child<QCheckBox>(&again, "CheckBox9")->isChecked());
    // This was the channel's only favourites list, so removing it must clear the general flag as
    // well.
    child<QCheckBox>(&again, "CheckBox9")->setChecked(false);
    // It opens on the name, selected: typing replaces it.
    auto *name = child<QLineEdit>(&again, "Edit1");
    QCOMPARE(again.focusWidget(), name);
    QTest::keyClicks(name, u"Cuatro HD"_qs);
    again.BitBtn1Click();
    QVERIFY(!db.Channels.Get(5)->Favorite);
    QVERIFY(db.Channels.Get(5)->Name == "Cuatro HD");
}

void TstEditors::channelSateliteChange()
{
    TQIRAData db;
    buildList(db);
    TFModChannel ed;
    QVERIFY(ed.Load(db, 4, -1)); // on Hispasat
    auto *sat = child<QComboBox>(&ed, "ComboBox7");
    auto *ant = child<QComboBox>(&ed, "ComboBox3");
    auto *tp = child<QComboBox>(&ed, "ComboBox2");
    QCOMPARE(ant->count(), 3); // every antenna, also of other satellites
    QCOMPARE(tp->count(), 1);
    // A change of satellite rebuilds the transponder list and picks an antenna. Astra has antennas
    // 1 and 2, and the last one, 2, is chosen.
    choose(sat, itemOfText(sat, u"Astra"_qs));
    QCOMPARE(sat->currentText(), u"Astra"_qs);
    QCOMPARE(ChosenRecord<TAntenaRec>(ant), db.Antenas.Get(2)); // the last antenna of Astra
    QCOMPARE(tp->count(), 3);
    // The old transponder belongs to Hispasat, so nothing is selected and the user has to choose
    // one.
    QCOMPARE(tp->currentIndex(), -1);
    QCOMPARE(tp->itemText(0), u"10700H (Symbol 22000)"_qs); // sorted by text
    // OK without a transponder shows an error, and the record must not have been changed part of
    // the way: it still refers to Hispasat.
    ed.BitBtn1Click();
    QVERIFY(errorShown(3233));
    QVERIFY(ed.result() != QDialog::Accepted);
    QCOMPARE(db.Channels.Get(4)->Satelite, db.Satelites.Get(0));
    choose(tp, itemOfText(tp, u"12663V (Symbol 22000)"_qs));
    // Counts four although this channel now points there too, because its record changes only when
    // OK succeeds.
    QVERIFY(child<QLabel>(&ed, "Label11")->text().startsWith(LangFormat(3203, {u"4"_qs})));
    // The same window is used again after the refused attempt, so an error must leave it ready for
    // a second OK.
    ed.BitBtn1Click();
    QCOMPARE(db.Channels.Get(4)->Transponder, db.Transponders.Get(1));
    QCOMPARE(db.Channels.Get(4)->Antena, db.Antenas.Get(2));

    // A satellite without antennas keeps the chosen antenna.
    db.Satelites.Add()->Name = "Eutelsat";
    TFModChannel other;
    QVERIFY(other.Load(db, 0, -1));
    auto *sat2 = child<QComboBox>(&other, "ComboBox7");
    choose(sat2, itemOfText(sat2, u"Eutelsat"_qs));
    QCOMPARE(ChosenRecord<TAntenaRec>(child<QComboBox>(&other, "ComboBox3")), db.Antenas.Get(1));
}

void TstEditors::channelOpenDoesNotRechooseAntenna()
{
    // Filling the lists is no choice of the user: opening a channel whose
    // antenna is not its satellite's last keeps that antenna.
    TQIRAData db;
    buildList(db);
    TFModChannel ed;
    QVERIFY(ed.Load(db, 0, -1));
    QCOMPARE(ChosenRecord<TAntenaRec>(child<QComboBox>(&ed, "ComboBox3")), db.Antenas.Get(1));
    // Choosing the transponder that is already selected must not run the antenna choice that a
    // change of satellite makes. Otherwise antenna 1 would become 2, the last of Astra.
    choose(child<QComboBox>(&ed, "ComboBox2"), child<QComboBox>(&ed, "ComboBox2")->currentIndex());
    ed.BitBtn1Click();
    QCOMPARE(db.Channels.Get(0)->Antena, db.Antenas.Get(1));
}

void TstEditors::channelNestedTransponderStaysOnCancel()
{
    TQIRAData db;
    buildList(db);
    TFModChannel ed;
    QVERIFY(ed.Load(db, -1, -1));
    auto *sat = child<QComboBox>(&ed, "ComboBox7");
    choose(sat, itemOfText(sat, u"Hispasat"_qs));
    onNextModal<TFModTransponder>([](TFModTransponder *t) {
        // The nested editor gets the satellite chosen in the channel window and locks it, so the
        // new transponder cannot land on another one.
        QVERIFY(!child<QComboBox>(t, "ComboBox7")->isEnabled());
        child<TEditNum>(t, "EditNum2")->SetValueAsInteger(11500);
        t->BitBtn1Click();
    });
    ed.BitBtn4Click();
    QCOMPARE(db.Transponders.Count(), 5);
    QCOMPARE(db.Transponders.Get(4)->Satelite, db.Satelites.Get(0));
    QCOMPARE(db.Transponders.Get(4)->Frequency, quint16(11500));
    // The transponder list is refilled after the nested editor closes, and the new record is
    // already selected in it.
    QCOMPARE(ChosenRecord<TTransponderRec>(child<QComboBox>(&ed, "ComboBox2")), db.Transponders.Get(4));
    // The nested OK has already written the transponder to the list. Cancelling the channel drops
    // only the channel, so the counts are 5 and 5.
    ed.reject();
    QCOMPARE(db.Transponders.Count(), 5);
    QCOMPARE(db.Channels.Count(), 5);
}

void TstEditors::channelLimit()
{
    TQIRAData db;
    buildList(db);
    // Stops one short of the limit of 2500, so the block below can still add the last channel, at
    // index 2499.
    while (db.Channels.Count() < 2499)
        fixture::Add(
            db.Channels,
            {.Satelite = db.Satelites.Get(0), .Transponder = db.Transponders.Get(0), .Antena = db.Antenas.Get(0)});
    {
        TFModChannel ed;
        QVERIFY(ed.Load(db, -1, 0));
        ed.BitBtn1Click();
        QCOMPARE(ed.RecIndex(), 2499);
        QCOMPARE(db.Channels.Count(), 2500);
    }
    TFModChannel ed;
    // With 2500 channels the editor refuses a new one before it opens, shows the error and adds
    // nothing.
    QVERIFY(!ed.ExecuteEx(db, -1, -1));
    QVERIFY(errorShown(3232));
    QCOMPARE(db.Channels.Count(), 2500);
}

void TstEditors::buscarFindsAndSelects()
{
    QStandardItemModel model;
    // The last name is "École" in UTF-8. The literal is split because the "c" is a hex digit and
    // would be read as part of the escape.
    for (const char *name : {"Cabal", "Delta", "Telecabal", "\xC3\x89" "cole"}) {
        auto *caption = new QStandardItem(QString::fromUtf8(name));
        model.appendRow({caption, new QStandardItem(u"Astra"_qs)});
    }
    QTreeView source;
    source.setModel(&model);
    source.setSelectionMode(QAbstractItemView::ExtendedSelection);
    source.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Everything is selected beforehand, so the check at the end also shows that the found row
    // replaces the old selection and is not added to it.
    source.selectAll();

    TFBuscar search;
    search.Prepare(&source, u"Buscar Canal"_qs, 0);
    auto *edit = child<QLineEdit>(&search, "Edit1");
    auto *list = child<QTreeView>(&search, "ListView");
    QCOMPARE(list->model()->rowCount(), 0);
    QTest::keyClicks(edit, u"ab"_qs);
    // Matches() gives rows of the source, not of the result list. "ab" is found inside both Cabal
    // and Telecabal, so a match need not be at the start.
    QCOMPARE(search.Matches(), (QList<int>{0, 2}));
    QCOMPARE(list->model()->index(1, 0).data().toString(), u"Telecabal"_qs);
    QCOMPARE(list->model()->index(1, 1).data().toString(), u"Astra"_qs);
    edit->setText(u"\u00E9"_qs); // accented letters are not folded
    QVERIFY(search.Matches().isEmpty());
    // An empty search finds nothing, where a plain substring test would match every row.
    edit->clear();
    QVERIFY(search.Matches().isEmpty());
    // Upper case finds "Telecabal", so case is ignored. The text is set in code, so the search
    // must follow changes of the text and not only key presses.
    edit->setText(u"TELE"_qs);
    QCOMPARE(search.Matches(), (QList<int>{2}));

    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    // The only result is row 0 of the result list but row 2 of the source, and the double click
    // must be translated back to the latter.
    const QRect r = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(search.result(), int(QDialog::Accepted));
    const QModelIndexList rows = source.selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).row(), 2);
    QCOMPARE(source.currentIndex().row(), 2);
}

// The search "ab" matches source rows 0 and 2. The first Down only moves from the edit to the
// first result, so one press still gives row 0 and two give row 2.
void TstEditors::buscarByKeyboard_data()
{
    QTest::addColumn<int>("downs"); // Down presses before Enter
    QTest::addColumn<int>("chosen"); // source row selected afterwards
    QTest::newRow("enter in the edit takes the first") << 0 << 0;
    QTest::newRow("down enters the results") << 1 << 0;
    QTest::newRow("down twice") << 2 << 2;
}

void TstEditors::buscarByKeyboard()
{
    QFETCH(int, downs);
    QFETCH(int, chosen);
    QStandardItemModel model;
    for (const char *name : {"Cabal", "Delta", "Telecabal"})
        model.appendRow({new QStandardItem(QString::fromLatin1(name)), new QStandardItem(u"Astra"_qs)});
    QTreeView source;
    source.setModel(&model);
    source.setSelectionMode(QAbstractItemView::ExtendedSelection);
    source.setSelectionBehavior(QAbstractItemView::SelectRows);

    TFBuscar search;
    search.Prepare(&source, u"Buscar Canal"_qs, 0);
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    auto *edit = child<QLineEdit>(&search, "Edit1");
    auto *list = child<QTreeView>(&search, "ListView");
    QTest::keyClicks(edit, u"ab"_qs);
    QWidget *target = edit;
    for (int i = 0; i < downs; ++i) {
        // The first Down goes to the edit and the later ones to the result list, where the focus
        // should be by then.
        QTest::keyClick(target, Qt::Key_Down);
        target = list;
    }
    // Without any Down this goes to the edit, where Enter accepts the first match.
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(search.result(), int(QDialog::Accepted));
    const QModelIndexList rows = source.selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).row(), chosen);
}

void TstEditors::shrChnListsTransponderChannels()
{
    TQIRAData db;
    buildList(db);
    db.Channels.Get(1)->Scramble = true;
    TFShrChn list;
    list.ExecuteChn(db, db.Transponders.Get(1));
    QAbstractItemModel *m = list.Lista()->model();
    // Transponder 1 carries four of the five channels; the one on Hispasat must not be listed.
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(m->columnCount(), 9);
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), LangText(1704));
    QCOMPARE(m->index(1, 0).data().toString(), u"La 2"_qs);
    QCOMPARE(m->index(1, 1).data().toString(), u"Astra"_qs);
    QCOMPARE(m->index(1, 2).data().toString(), u"12663V"_qs);
    QCOMPARE(m->index(1, 3).data().toString(), u"64001"_qs);
    QCOMPARE(m->index(1, 7).data().toString(), u"65535"_qs);
    // The last column shows the Scramble flag: row 1 had it set above, while row 0 did not and
    // shows the other text.
    QCOMPARE(m->index(1, 8).data().toString(), LangText(404));
    QCOMPARE(m->index(0, 8).data().toString(), LangText(405));
    // Row 3 is the radio channel, and its name cell must carry an icon.
    QVERIFY(!m->index(3, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // Captions and values are not cut ("Servicio" in 50 pixels would be):
    // each column holds its text and the margins drawn around it.
    const QHeaderView *header = list.Lista()->header();
    for (int c = 0; c < m->columnCount(); ++c) {
        const int room = header->sectionSize(c);
        const QString caption = m->headerData(c, Qt::Horizontal).toString();
        // The 12 and 8 pixels stand for the margins around a caption and a cell. The text is
        // measured in the font in use, so the check does not depend on fixed widths.
        QVERIFY2(header->fontMetrics().horizontalAdvance(caption) + 12 <= room, qPrintable(caption));
        QVERIFY(list.Lista()->fontMetrics().horizontalAdvance(m->index(1, c).data().toString()) + 8 <= room);
    }

    // Nothing uses transponder 3, so the window must build an empty list without failing.
    TFShrChn empty;
    empty.ExecuteChn(db, db.Transponders.Get(3));
    QCOMPARE(empty.Lista()->model()->rowCount(), 0);

    // A record without references (the wizard's new-channel row).
    TChannelRec loose;
    loose.Name = "Nuevo";
    TFShrChn wizard;
    wizard.Records().append(&loose);
    wizard.BuildLista();
    // With no satellite or transponder to refer to, both cells show a substitute text instead of
    // following a missing reference.
    QCOMPARE(wizard.Lista()->model()->index(0, 1).data().toString(), LangText(1713));
    QCOMPARE(wizard.Lista()->model()->index(0, 2).data().toString(), LangText(1713));
}

void TstEditors::shrChnSelectMode()
{
    TQIRAData db;
    buildList(db);
    TFShrChn list;
    list.ExecuteChn(db, db.Transponders.Get(1));
    // Turns the list into a chooser: the button stays disabled until a row is selected, so
    // accepting always comes with a choice.
    list.MustSelectOne();
    QVERIFY(!list.Button()->isEnabled());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTreeView *view = list.Lista();
    // The click is aimed at the viewport, since visualRect gives positions relative to it and not
    // to the whole view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    QVERIFY(list.Button()->isEnabled());
    QTest::mouseClick(list.Button(), Qt::LeftButton);
    QCOMPARE(list.result(), int(QDialog::Accepted));
    // The selection is still there after the window closes, which is how a caller can find out the
    // chosen row.
    QCOMPARE(view->selectionModel()->selectedRows().at(0).row(), 2);
}

// Pictures of every window with a real record, for people to look at:
// QIRA_SHOT_DIR=folder tst_editors screenshots
void TstEditors::screenshots()
{
    const QString dir = qEnvironmentVariable("QIRA_SHOT_DIR");
    // Skipped in ordinary runs, as the pictures are made for people and nothing is compared.
    if (dir.isEmpty())
        QSKIP("QIRA_SHOT_DIR not set");
    TQIRAData db;
    buildList(db);
    db.Satelites.Get(1)->Diseqc12 = true;
    db.Satelites.Get(1)->Position = 12;
    // Shows the window and waits until it is really on screen before taking its picture. The
    // folder must already exist, because saving does not create it.
    const auto shot = [&](QWidget *w, const QString &name) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->grab().save(dir + u'/' + name + u".png"));
    };
    {
        TFModSatelite ed;
        QVERIFY(ed.Load(db, 1, -1));
        shot(&ed, u"satelite"_qs);
    }
    {
        TFModAntena ed;
        QVERIFY(ed.Load(db, 1, -1, -1));
        shot(&ed, u"antena"_qs);
    }
    {
        TFModTransponder ed;
        QVERIFY(ed.Load(db, 1, -1, -1));
        shot(&ed, u"transponder"_qs);
    }
    {
        // Sets a few favourites and the lock, so that the pages of the channel window have
        // something to show.
        db.Channels.Get(1)->Favorites.Set(2, true);
        db.Channels.Get(1)->Favorites.Set(6, true);
        db.Channels.Get(1)->Lock = true;
        TFModChannel ed;
        QVERIFY(ed.Load(db, 1, -1));
        auto *pages = child<QTabWidget>(&ed, "PageControl1");
        // One picture for each of four pages, named channel1 to channel4.
        for (int i = 0; i < 4; ++i) {
            pages->setCurrentIndex(i);
            shot(&ed, u"channel"_qs + QString::number(i + 1));
        }
    }
    TFShrChn list;
    list.ExecuteChn(db, db.Transponders.Get(1));
    list.setWindowTitle(LangText(3234));
    shot(&list, u"shrchn"_qs);
    TFBuscar search;
    // The search reads from the list window's view, so `list` has to stay alive while the search
    // is in use.
    search.Prepare(list.Lista(), LangText(1714), 0);
    child<QLineEdit>(&search, "Edit1")->setText(u"a"_qs);
    shot(&search, u"buscar"_qs);
}

QTEST_MAIN(TstEditors)
#include "tst_editors.moc"
