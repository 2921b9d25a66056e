// SPDX-License-Identifier: GPL-3.0-or-later
// The channel wizard driven offscreen: its controls, every road through
// "Continuar" (create, update, the candidate window, "Nuevo" satellite, the
// failure boxes), the channel editor at the end, whose Cancel keeps the
// channel created, and the entry the tools list calls.
#include "MainTestKit.h"
#include "ModalUtil.h"
#include "WidgetTestUtil.h"
#include "WizardFixture.h"

#include "database/ListDocument.h"
#include "database/ListHistory.h"
#include "link/CommUnit.h"
#include "support/Ansi.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/editors/EditNum.h"
#include "windows/editors/Fillers.h"
#include "windows/editors/ModChannel.h"
#include "windows/editors/ModSatelite.h"
#include "windows/editors/ShrChn.h"
#include "windows/main/Main.h"
#include "windows/wizard/AddModCanal.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace fixture;
using namespace modaltest;

namespace {

// Runs the wizard on small prepared lists and checks what it leaves in them. Because the windows
// are modal, a test first registers callbacks that fill in the wizard, press its button and answer
// the windows that follow, then calls Execute or RunAddModCanal and looks at the list once that
// returns. What a callback saw comes back through shared pointers, and the message boxes through
// TDialogHook. The wizard edits a working copy, so the tests compare both that copy and the
// caller's list with a snapshot whenever nothing may have changed.
QList<TDialogHook::Shown> shownOf(TDialogHook::Kind kind)
{
    QList<TDialogHook::Shown> list;
    for (const TDialogHook::Shown &s : TDialogHook::shown())
        if (s.kind == kind)
            list.append(s);
    return list;
}

// Compares with the text in the current language, so the tests name a message by its number. Boxes
// of other kinds do not count.
bool errorShown(int message)
{
    for (const TDialogHook::Shown &s : shownOf(TDialogHook::Kind::Error))
        if (s.text == LangText(message))
            return true;
    return false;
}

// What the user enters in the wizard, control by control.
struct TTyped {
    QString Satelite;
    int Frequency = 0;
    // An index in the polarity box: 0 is vertical, -1 nothing chosen.
    int Polar = -1;
    int Symbol = 0;
    QString Name;
    // An index in the type box, again with -1 for nothing chosen.
    int Type = -1;
};

// Sets all of the wizard's inputs. The numbers for the last five fields are the same in every test
// that calls it, so only the fields of TTyped tell the cases apart.
void enter(TFAddModCanal *w, const TTyped &t)
{
    auto *sat = child<QComboBox>(w, "ComboBox7");
    sat->setCurrentIndex(sat->findText(t.Satelite));
    child<TEditNum>(w, "EditNum1")->setText(QString::number(t.Frequency));
    child<QComboBox>(w, "ComboBox1")->setCurrentIndex(t.Polar);
    child<TEditNum>(w, "EditNum2")->setText(QString::number(t.Symbol));
    auto *name = child<QLineEdit>(w, "Edit1");
    name->clear();
    typeText(name, t.Name);
    child<QComboBox>(w, "ComboBox2")->setCurrentIndex(t.Type);
    // This value ends up as the channel's ServiceID, EditNum6 as VideoPid and EditNum5 as
    // AudioPid. The three differ, so swapped fields would show, and all lie above 32767, so signed
    // 16-bit handling would show too.
    child<TEditNum>(w, "EditNum7")->setText(u"65535"_qs);
    child<TEditNum>(w, "EditNum6")->setText(u"64000"_qs);
    child<TEditNum>(w, "EditNum3")->setText(u"8190"_qs);
    child<TEditNum>(w, "EditNum5")->setText(u"63001"_qs);
    child<TEditNum>(w, "EditNum4")->setText(u"0"_qs);
}

// Frequency and polarity match a transponder already in the list, so only a channel is added.
const TTyped NewOnA{u"Astra A"_qs, 11000, 1, 27500, u"Tres"_qs, 0};
// The satellite is in the list, but this entry needs a new antenna and a new transponder as well.
const TTyped NewOnC{u"Hispasat C"_qs, 11700, 0, 22000, u"Cuatro"_qs, 0};
// Matches the name of channel 0, which turns the run into an update.
const TTyped UpdateUno{u"Astra A"_qs, 12000, 0, 22000, u"CANAL UNO"_qs, 0};
// Matches two channels, stored as "Dos" and " dos", so the wizard has to ask which one is meant.
const TTyped Dos{u"Astra A"_qs, 12000, 0, 22000, u"dos"_qs, 0};

void pressContinuar(TFAddModCanal *w)
{
    auto *button = child<QPushButton>(w, "BitBtn1");
    // A failed check returns from this helper only: the test is marked as failed and the click
    // left out, but the calling callback goes on.
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// The channel editor at the end: its name field, then accepted or cancelled.
struct TEditorSeen {
    bool Shown = false;
    // Starts at a value that no test expects, so an editor that never opened cannot pass for a
    // record.
    int RecIndex = -2;
    QString Name;
};

// Registers the answer in advance and returns at once. The callback reads the index and the name
// while the editor is still open, then closes it through its accept code or by rejecting it.
void answerEditor(std::shared_ptr<TEditorSeen> seen, bool accept)
{
    onModalClosing<TFModChannel>([seen, accept](TFModChannel *ed) {
        seen->Shown = true;
        seen->RecIndex = ed->RecIndex();
        seen->Name = child<QLineEdit>(ed, "Edit1")->text();
        if (accept)
            ed->BitBtn1Click();
        else
            ed->reject();
    });
}

} // namespace

class TstAddModCanal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls();
    void continuarFollowsInputs();
    void createOrUpdate_data();
    void createOrUpdate();
    void candidateWindow_data();
    void candidateWindow();
    void candidateWindowClosed();
    void newSatelite();
    void failureBoxes_data();
    void failureBoxes();
    void editorCancelled_data();
    void editorCancelled();
    void wizardCancelled();
    void toolsEntry();

private:
    std::unique_ptr<TFMain> makeMain();
    std::unique_ptr<QTemporaryDir> FDir;
};

void TstAddModCanal::initTestCase()
{
    TDialogHook::setSilent(true);
    mainfixture::noPorts();
}

void TstAddModCanal::init()
{
    TDialogHook::clear();
}

void TstAddModCanal::cleanup()
{
    // A callback whose window never came would otherwise still be waiting, and could seize a
    // window of the next test.
    dropPollers();
}

std::unique_ptr<TFMain> TstAddModCanal::makeMain()
{
    // Each main window gets a fresh directory for its three paths. The member keeps it in place
    // after this method returns, until the next call replaces it.
    FDir = std::make_unique<QTemporaryDir>();
    return mainfixture::newMain(FDir->path(), FDir->path(), FDir->path());
}

void TstAddModCanal::controls()
{
    TWizardList l;
    TFAddModCanal w;
    // Load fills the controls without running the wizard, so they can be checked with no modal
    // loop.
    w.Load(l.db);
    QCOMPARE(w.windowTitle(), LangText(2520));
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), LangText(2501));
    QCOMPARE(child<QLabel>(&w, "Label6")->text(), LangText(2508));
    QCOMPARE(child<QPushButton>(&w, "BitBtn1")->text(), LangText(8));
    QVERIFY(!child<QPushButton>(&w, "BitBtn1")->isEnabled());
    auto *sat = child<QComboBox>(&w, "ComboBox7");
    QCOMPARE(sat->count(), 3);
    QCOMPARE(sat->currentIndex(), -1);
    QCOMPARE(sat->itemText(0), u"Astra A"_qs); // sorted
    QCOMPARE(sat->itemText(2), u"Hot Bird B"_qs);
    QCOMPARE(child<QComboBox>(&w, "ComboBox1")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(&w, "ComboBox1")->itemText(1), LangText(2517));
    QCOMPARE(child<QComboBox>(&w, "ComboBox2")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(&w, "ComboBox2")->itemText(1), LangText(2519));
    // Every number is a 16-bit field: 65535 is taken, a sixth digit is not.
    for (const char *name : {"EditNum1", "EditNum2", "EditNum7", "EditNum6", "EditNum3", "EditNum5", "EditNum4"}) {
        auto *field = child<TEditNum>(&w, name);
        QCOMPARE(field->text(), u"0"_qs);
        field->clear();
        QTest::keyClicks(field, u"65535"_qs);
        QCOMPARE(field->GetValueAsInteger(), 65535);
        // A further 9 would make 655359, which does not fit into 16 bits, so the key has to be
        // ignored.
        QTest::keyClicks(field, u"9"_qs);
        QCOMPARE(field->GetValueAsInteger(), 65535);
        // setText does not pass through the keyboard, so the limit is checked on this road as
        // well: 65536 reads as 65535.
        field->setText(u"65536"_qs);
        QCOMPARE(field->GetValueAsInteger(), 65535);
    }
    // The name takes the channel editor's rule.
    auto *name = child<QLineEdit>(&w, "Edit1");
    // The quotes and U+0100 are dropped and do not count towards the length. What stays is "Canal
    // Uno " with 10 characters, the 5 letters of the next word and a space: 16 in all, so none of
    // the digits fits.
    typeText(name, u"Canal \"Uno\"\u0100 \u00D1and\u00FA 1234567890"_qs);
    QCOMPARE(name->text(), u"Canal Uno \u00D1and\u00FA "_qs);
    QCOMPARE(name->text().size(), 16);
}

// Fills in everything but the type, then takes away one input at a time and restores it before the
// next, so that a disabled button has a single cause.
void TstAddModCanal::continuarFollowsInputs()
{
    TWizardList l;
    TFAddModCanal w;
    w.Load(l.db);
    auto *button = child<QPushButton>(&w, "BitBtn1");
    auto *sat = child<QComboBox>(&w, "ComboBox7");
    auto *frequency = child<TEditNum>(&w, "EditNum1");
    auto *polar = child<QComboBox>(&w, "ComboBox1");
    auto *symbol = child<TEditNum>(&w, "EditNum2");
    auto *name = child<QLineEdit>(&w, "Edit1");
    auto *type = child<QComboBox>(&w, "ComboBox2");
    sat->setCurrentIndex(0);
    QTest::keyClicks(frequency, u"11000"_qs);
    polar->setCurrentIndex(0);
    QTest::keyClicks(symbol, u"27500"_qs);
    QTest::keyClicks(name, u"X"_qs);
    QVERIFY(!button->isEnabled()); // no type yet
    type->setCurrentIndex(1);
    QVERIFY(button->isEnabled());
    name->clear();
    QVERIFY(!button->isEnabled());
    QTest::keyClicks(name, u"X"_qs);
    QVERIFY(button->isEnabled());
    frequency->setText(u"0"_qs);
    QVERIFY(!button->isEnabled());
    // 1 is the least value that counts as entered, here and for the symbol rate below.
    frequency->setText(u"1"_qs);
    QVERIFY(button->isEnabled());
    symbol->setText(u"0"_qs);
    QVERIFY(!button->isEnabled());
    symbol->setText(u"1"_qs);
    sat->setCurrentIndex(-1);
    QVERIFY(!button->isEnabled());
}

void TstAddModCanal::createOrUpdate_data()
{
    // The list starts with 5 channels, 3 antennas and 3 transponders. A created channel goes to
    // the end, which is index 5, while an update keeps its index and the count.
    QTest::addColumn<int>("which"); // 0 a new name on A, 1 CANAL UNO on A, 2 a new name on C
    QTest::addColumn<int>("recIndex");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("antennas");
    QTest::addColumn<int>("transponders");
    QTest::newRow("create on a known transponder") << 0 << 5 << 6 << 3 << 3;
    QTest::newRow("update: the box says created too") << 1 << 0 << 5 << 3 << 3;
    QTest::newRow("create with antenna and transponder") << 2 << 5 << 6 << 4 << 4;
}

void TstAddModCanal::createOrUpdate()
{
    QFETCH(int, which);
    QFETCH(int, recIndex);
    QFETCH(int, channels);
    QFETCH(int, antennas);
    QFETCH(int, transponders);
    const TTyped typed = which == 0 ? NewOnA : which == 1 ? UpdateUno : NewOnC;
    TWizardList l;
    // Set on the channel that the update case finds. A created channel must come out unlocked, so
    // the check further down covers both cases.
    l.db.Channels.Get(0)->Lock = true;
    auto seen = std::make_shared<TEditorSeen>();
    // Both callbacks are in place before Execute, which returns after the wizard and the editor
    // have closed. They wait for different window types, so neither can take the other's window.
    onModalClosing<TFAddModCanal>([typed](TFAddModCanal *w) {
        enter(w, typed);
        pressContinuar(w);
    });
    answerEditor(seen, true);
    TFAddModCanal w;
    QVERIFY(w.Execute(l.db));
    QVERIFY(seen->Shown);
    QCOMPARE(seen->RecIndex, recIndex);
    // Holds for the update too: the name as typed has already replaced the stored one when the
    // editor opens.
    QCOMPARE(seen->Name, typed.Name);
    const QList<TDialogHook::Shown> info = shownOf(TDialogHook::Kind::Info);
    // Exactly one box, with the same text for a created and for an updated channel.
    QCOMPARE(info.size(), 1);
    QCOMPARE(info.at(0).text, LangText(2521));
    QCOMPARE(shownOf(TDialogHook::Kind::Error).size(), 0);
    // The list is the working copy the editor accepted.
    QVERIFY(l.db.IsEqual(w.Work()));
    QCOMPARE(l.db.Channels.Count(), channels);
    QCOMPARE(l.db.Antenas.Count(), antennas);
    QCOMPARE(l.db.Transponders.Count(), transponders);
    const TChannelRec *ch = l.db.Channels.Get(recIndex);
    QCOMPARE(AnsiToString(ch->Name), typed.Name);
    QCOMPARE(ch->ServiceID, quint16(65535));
    QCOMPARE(ch->VideoPid, quint16(64000));
    QCOMPARE(ch->AudioPid, quint16(63001));
    QCOMPARE(AnsiToString(ch->Satelite->Name), typed.Satelite);
    QCOMPARE(int(ch->Transponder->Frequency), typed.Frequency);
    QCOMPARE(ch->Lock, which == 1); // an update keeps the lock
    // Guards the links between channel, antenna, transponder and satellite after the list has been
    // replaced.
    QVERIFY(!l.db.CheckErrors());
}

void TstAddModCanal::candidateWindow_data()
{
    // The row clicked in the candidate window. Row 0 creates a channel at index 5 and gives 6;
    // rows 1 and 2 update records 3 and 4 and leave 5.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("recIndex");
    QTest::addColumn<int>("channels");
    QTest::newRow("Nuevo Canal") << 0 << 5 << 6;
    QTest::newRow("the first Dos") << 1 << 3 << 5;
    QTest::newRow("the second Dos") << 2 << 4 << 5;
}

void TstAddModCanal::candidateWindow()
{
    QFETCH(int, row);
    QFETCH(int, recIndex);
    QFETCH(int, channels);
    TWizardList l;
    auto seen = std::make_shared<TEditorSeen>();
    auto listSeen = std::make_shared<bool>(false);
    onModalClosing<TFAddModCanal>([](TFAddModCanal *w) {
        enter(w, Dos);
        pressContinuar(w);
    });
    // The candidate window opens inside the wizard callback's click, so this callback runs while
    // that one is still waiting for the click to return.
    onModalClosing<TFShrChn>([row, listSeen](TFShrChn *list) {
        *listSeen = true;
        QCOMPARE(list->windowTitle(), LangText(2523));
        QCOMPARE(list->Button()->text(), LangText(2524));
        // No row is chosen beforehand: the button has to wait for the user's click on one.
        QVERIFY(!list->Button()->isEnabled());
        QAbstractItemModel *m = list->Lista()->model();
        // The entry for a new channel and the two matches.
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->index(0, 0).data().toString(), LangText(2522));
        QCOMPARE(m->index(0, 1).data().toString(), LangText(1713));
        QCOMPARE(m->index(0, 2).data().toString(), LangText(1713));
        QCOMPARE(m->index(1, 0).data().toString(), u"Dos"_qs);
        QCOMPARE(m->index(2, 0).data().toString(), u" dos"_qs);
        QCOMPARE(m->index(2, 2).data().toString(), u"12000V"_qs);
        QTreeView *view = list->Lista();
        // A real click in the middle of the row, in the viewport's coordinates, so the selection
        // and the button's state come from the view itself.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(m->index(row, 0)).center());
        QVERIFY(list->Button()->isEnabled());
        QTest::mouseClick(list->Button(), Qt::LeftButton);
    });
    answerEditor(seen, true);
    TFAddModCanal w;
    QVERIFY(w.Execute(l.db));
    // Checks that fail inside a callback return only from it, and a callback that never ran checks
    // nothing; this flag shows that the window did appear.
    QVERIFY(*listSeen);
    QCOMPARE(seen->RecIndex, recIndex);
    QCOMPARE(l.db.Channels.Count(), channels);
    // Whichever row was picked, the record carries the name as typed, "dos", not the spelling it
    // had.
    QCOMPARE(AnsiToString(l.db.Channels.Get(recIndex)->Name), u"dos"_qs);
    QVERIFY(l.db.IsEqual(w.Work()));
}

// Closing the candidate window must lead back to the open wizard, with no channel made and no box
// shown.
void TstAddModCanal::candidateWindowClosed()
{
    TWizardList l;
    const auto before = CopyOf(l.db);
    auto stayed = std::make_shared<bool>(false);
    onModalClosing<TFAddModCanal>([stayed](TFAddModCanal *w) {
        enter(w, Dos);
        // Registered just before the click that opens the window, since that click does not return
        // until the window has closed.
        onModalClosing<TFShrChn>([](TFShrChn *list) { list->reject(); });
        pressContinuar(w);
        *stayed = w->isVisible() && w->result() != QDialog::Accepted;
        // The wizard is still open at this point, and Execute returns only once it is closed.
        w->reject();
    });
    TFAddModCanal w;
    QVERIFY(!w.Execute(l.db));
    QVERIFY(*stayed);
    // The working copy is compared as well: the aborted step may not leave a half-made record for
    // a later try.
    QVERIFY(w.Work().IsEqual(*before));
    QVERIFY(l.db.IsEqual(*before));
    QCOMPARE(TDialogHook::shown().size(), 0);
}

void TstAddModCanal::newSatelite()
{
    TWizardList l;
    auto seen = std::make_shared<TEditorSeen>();
    onModalClosing<TFAddModCanal>([](TFAddModCanal *w) {
        onModalClosing<TFModSatelite>([](TFModSatelite *s) {
            child<QLineEdit>(s, "Nombre")->setText(u"Amazonas"_qs);
            s->BitBtn1Click();
        });
        // Comes back after the satellite editor has closed, so the box already has its fourth
        // entry, and that entry is the chosen one.
        w->BitBtn3Click();
        auto *sat = child<QComboBox>(w, "ComboBox7");
        QCOMPARE(sat->count(), 4);
        QCOMPARE(sat->currentText(), u"Amazonas"_qs);
        TTyped typed = NewOnC;
        // The new satellite has neither an antenna nor a transponder yet, so the wizard has to
        // make both for it.
        typed.Satelite = u"Amazonas"_qs;
        enter(w, typed);
        pressContinuar(w);
    });
    answerEditor(seen, true);
    TFAddModCanal w;
    QVERIFY(w.Execute(l.db));
    QCOMPARE(l.db.Satelites.Count(), 4);
    const TChannelRec *ch = l.db.Channels.Get(seen->RecIndex);
    // These compare pointers, not names: after the list is replaced, the channel, its antenna and
    // its transponder must refer to the satellite record in the caller's list, not to the one in
    // the working copy. Index 3 is the place after the three satellites present at the start.
    QCOMPARE(ch->Satelite, l.db.Satelites.Get(3));
    QCOMPARE(ch->Antena->Satelite, l.db.Satelites.Get(3));
    QCOMPARE(ch->Transponder->Satelite, l.db.Satelites.Get(3));
}

void TstAddModCanal::failureBoxes_data()
{
    QTest::addColumn<int>("message");
    QTest::newRow("no channel left") << 2525;
    QTest::newRow("no antenna left") << 2526;
    QTest::newRow("no transponder left, the antenna not kept") << 2527;
}

// Starts from a list with no room at all and frees just enough to get past the checks that come
// before the one wanted.
void TstAddModCanal::failureBoxes()
{
    QFETCH(int, message);
    TQIRAData db;
    FillFullList(db); // every table full, every record used
    // Without a free channel place the wizard stops with 2525, so the other two cases give one up.
    if (message != 2525)
        db.BorraCanal(db.Channels.Count() - 1);
    // Moves the antenna instead of deleting it: the table stays full, and satellite 0 would need
    // one more.
    if (message == 2526)
        db.Antenas.Get(0)->Satelite = db.Satelites.Get(1); // satellite 0 has none
    // Here the antenna can be made, but 9999 below then asks for a transponder, for which there is
    // no place.
    if (message == 2527)
        db.Antenas.Delete(0); // satellite 0 has none, and there is room for one
    // Taken after the changes above, since that is the state the wizard starts from.
    const auto before = CopyOf(db);
    const TTyped typed{AnsiToString(db.Satelites.Get(0)->Name), message == 2527 ? 9999 : 10700, 0, 22000,
                       u"Nuevo"_qs, 0};
    auto stayed = std::make_shared<bool>(false);
    onModalClosing<TFAddModCanal>([typed, stayed, message, &before](TFAddModCanal *w) {
        enter(w, typed);
        pressContinuar(w);
        QVERIFY(errorShown(message));
        *stayed = w->isVisible() && w->result() != QDialog::Accepted;
        // In the 2527 case this also shows that the antenna made before the failure was taken out
        // again.
        QVERIFY(w->Work().IsEqual(*before));
        w->reject();
    });
    TFAddModCanal w;
    QVERIFY(!w.Execute(db));
    QVERIFY(*stayed);
    QCOMPARE(shownOf(TDialogHook::Kind::Error).size(), 1);
    QCOMPARE(shownOf(TDialogHook::Kind::Info).size(), 0);
    QVERIFY(db.IsEqual(*before));
}

// "El canal ha sido creado" holds whatever the editor after it ends with:
// the creation is a step back of its own, the editor's changes another one,
// and cancelling the editor drops only those.
void TstAddModCanal::editorCancelled_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("editor cancelled") << false;
    QTest::newRow("editor accepted") << true;
}

void TstAddModCanal::editorCancelled()
{
    QFETCH(bool, accept);
    TWizardList l;
    const auto before = CopyOf(l.db);
    TListDocument doc;
    // Undoing every step has to lead back to this state, with the document unmodified.
    doc.Adopt(l.db);
    auto seen = std::make_shared<TEditorSeen>();
    onModalClosing<TFAddModCanal>([](TFAddModCanal *w) {
        enter(w, NewOnC); // makes an antenna and a transponder
        pressContinuar(w);
    });
    onModalClosing<TFModChannel>([seen, accept](TFModChannel *ed) {
        seen->Shown = true;
        seen->Name = child<QLineEdit>(ed, "Edit1")->text();
        // Changed in both cases: on cancel "Cinco" has to vanish and leave "Cuatro", the name the
        // wizard gave.
        child<QLineEdit>(ed, "Edit1")->setText(u"Cinco"_qs);
        if (accept)
            ed->BitBtn1Click();
        else
            ed->reject();
    });
    // True even when the editor is cancelled, because the created channel is already in the
    // document.
    QVERIFY(RunAddModCanal(doc, nullptr));
    QVERIFY(seen->Shown);
    QCOMPARE(seen->Name, NewOnC.Name);
    QCOMPARE(shownOf(TDialogHook::Kind::Info).size(), 1);
    // Read again after Undo below, so the check relies on Data() giving the same object across
    // steps.
    const TQIRAData &db = doc.Data();
    QCOMPARE(db.Channels.Count(), before->Channels.Count() + 1);
    QCOMPARE(AnsiToString(db.Channels.Get(db.Channels.Count() - 1)->Name), accept ? u"Cinco"_qs : NewOnC.Name);
    QCOMPARE(db.Antenas.Count(), 4);
    QCOMPARE(db.Transponders.Count(), 4);
    QVERIFY(!db.CheckErrors());
    QVERIFY(doc.Modified());
    // Accepting adds a second step on top of the wizard's. The first Undo brings back "Cuatro",
    // and only then is the wizard's own step next.
    if (accept) {
        QCOMPARE(doc.UndoName(), StepName::EditChannel);
        QVERIFY(doc.Undo());
        QCOMPARE(AnsiToString(db.Channels.Get(db.Channels.Count() - 1)->Name), NewOnC.Name);
    }
    QCOMPARE(doc.UndoName(), StepName::Wizard);
    // One step takes back the channel together with its antenna and transponder, from 4 of each to
    // 3.
    QVERIFY(doc.Undo());
    QVERIFY(doc.Data().IsEqual(*before));
    QCOMPARE(doc.Data().Antenas.Count(), 3);
    QCOMPARE(doc.Data().Transponders.Count(), 3);
    QVERIFY(!doc.Modified());
}

// Cancels with all inputs filled in, so the unchanged list is not merely due to missing data.
void TstAddModCanal::wizardCancelled()
{
    TWizardList l;
    const auto before = CopyOf(l.db);
    onModalClosing<TFAddModCanal>([](TFAddModCanal *w) {
        enter(w, NewOnA);
        QTest::mouseClick(child<QPushButton>(w, "BitBtn2"), Qt::LeftButton);
    });
    TFAddModCanal w;
    QVERIFY(!w.Execute(l.db));
    QVERIFY(l.db.IsEqual(*before));
    QCOMPARE(TDialogHook::shown().size(), 0);
}

// The tools rows: the wizard needs an open list, the helper does not.
void TstAddModCanal::toolsEntry()
{
    TWizardList l;
    const auto before = CopyOf(l.db);
    auto opened = std::make_shared<int>(0);
    // Counts the openings and closes the wizard at once. It is registered even where no wizard may
    // open: if one did, the count would show it and the test would not hang.
    const auto closeWizard = [opened] {
        onModalClosing<TFAddModCanal>([opened](TFAddModCanal *w) {
            ++*opened;
            w->reject();
        });
    };
    closeWizard();
    TListDocument closed; // no list open
    QVERIFY(!RunAddModCanal(closed, nullptr));
    QVERIFY(errorShown(1103));
    QCOMPARE(*opened, 0);
    // The callback above has not been used; it has to go before the next one is registered, or two
    // would wait for the same window.
    dropPollers();

    auto main = makeMain();
    main->show();
    main->FormActivate();
    // Removes the first 1103 box, so the next check cannot be met by it.
    TDialogHook::clear();
    closeWizard();
    QVERIFY(!RunAddModCanal(main->Document(), main.get()));
    QVERIFY(errorShown(1103));
    QCOMPARE(*opened, 0);

    // Opens an empty list, which is then filled with the prepared one. The callback registered
    // before the previous call is still waiting and closes the wizard this time.
    main->Listadecanalesnueva1Click();
    main->Data().Assign(l.db);
    TDialogHook::clear();
    // False because the wizard was cancelled, not because of an error: it opened once and no box
    // was shown.
    QVERIFY(!RunAddModCanal(main->Document(), main.get()));
    QCOMPARE(*opened, 1);
    QCOMPARE(TDialogHook::shown().size(), 0);
    QVERIFY(main->Data().IsEqual(*before));
}

QTEST_MAIN(TstAddModCanal)
#include "tst_addmodcanal.moc"
