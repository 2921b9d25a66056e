// SPDX-License-Identifier: GPL-3.0-or-later
// Walks the channel wizard and the keypad helper as a person would and saves
// PNG files of each step for people to look at (run under Xvfb: xvfb-run or
// scripts/screenshot). Not a test.
//   shot_wizard OUTDIR
// A channel from magazine data is created, an existing one corrected, one
// picked among candidates, and a 16-character hexadecimal key converted.
#include "DbFixture.h"
#include "ModalUtil.h"
#include "ShotUtil.h"

#include "support/Ansi.h"
#include "windows/common/Dialogs.h"
#include "windows/editors/EditNum.h"
#include "windows/editors/ModChannel.h"
#include "windows/editors/ShrChn.h"
#include "windows/wizard/AddModCanal.h"
#include "windows/wizard/IntKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <cstdio>

using namespace fixture;
using modaltest::onModal;
using shots::shot;

namespace {

// Fills one small channel list in memory and drives the wizard over it three times, so a run
// starts from what the runs before it left. The windows are modal: wizardRun first registers the
// callbacks that fill, photograph and close them, then calls Execute, which comes back when they
// are done. A run that does not replace the list clears the flag behind shots::AllSaved(), and
// main turns that flag into the exit code. The keypad helper is shown on its own afterwards and
// does not touch the list.
void buildList(TQIRAData &db)
{
    db.SignatureFound = true;
    TSateliteRec *astra = AddSat(db, 192, 'e', "Astra 19.2E");
    TSateliteRec *hispasat = AddSat(db, 300, 'w', "Hispasat 30.0W");
    TSateliteRec *hotbird = AddSat(db, 130, 'e', "Hot Bird 13.0E");
    TAntenaRec *aAstra = AddAnt(db, astra);
    TAntenaRec *aHispasat = AddAnt(db, hispasat);
    AddAnt(db, hotbird);
    TTransponderRec *t1 = AddTp(db, astra, 12441, 'v', 27500);
    TTransponderRec *t2 = AddTp(db, hispasat, 11811, 'v', 27500);
    TTransponderRec *t3 = AddTp(db, hispasat, 12092, 'v', 27500);
    AddChannel(db, t1, "TVE Internac.", 30, aAstra);
    // Locked, so that the correcting run can show the lock surviving.
    AddChannel(db, t2, "TVE 1", 1, aHispasat)->Lock = true;
    AddChannel(db, t2, "La 2", 2, aHispasat);
    AddChannel(db, t3, "Canal Sur", 20, aHispasat)->Favorites.Set(1, true);
    // Differs from the record above only in case, so "canal sur" typed for this satellite has two
    // candidates.
    AddChannel(db, t3, "CANAL SUR", 21, aHispasat)->Scramble = true;
}

// Finds the controls by object name. The numbers in ids follow the order of the fields array; a
// shorter list leaves the remaining fields as they are.
void enter(TFAddModCanal *w, const QString &sat, int frequency, int polar, int symbol, const QString &name,
           int type, const QList<int> &ids)
{
    auto *sats = w->findChild<QComboBox *>(QStringLiteral("ComboBox7"));
    // findText gives -1 for a satellite that is not in the box, and index -1 leaves nothing
    // chosen.
    sats->setCurrentIndex(sats->findText(sat));
    w->findChild<TEditNum *>(QStringLiteral("EditNum1"))->setText(QString::number(frequency));
    w->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentIndex(polar);
    w->findChild<TEditNum *>(QStringLiteral("EditNum2"))->setText(QString::number(symbol));
    auto *edit = w->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    edit->clear();
    // Key presses instead of setText, so the name goes through the field's input handling as a
    // user's typing does.
    QTest::keyClicks(edit, name);
    w->findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentIndex(type);
    // The order is not that of the numbers in the names: {1234, 160, 160, 80, 0} puts 1234 in
    // EditNum7 and the last 0 in EditNum4.
    const char *fields[] = {"EditNum7", "EditNum6", "EditNum3", "EditNum5", "EditNum4"};
    for (int i = 0; i < 5 && i < ids.size(); ++i)
        w->findChild<TEditNum *>(QLatin1String(fields[i]))->setText(QString::number(ids.at(i)));
}

// One run of the wizard: `fill` enters the data, the editor at the end is
// photographed and accepted.
void wizardRun(TQIRAData &db, const QString &prefix, std::function<void(TFAddModCanal *)> fill,
               std::function<void(TFShrChn *)> choose = {})
{
    // Has to be registered before Execute, which does not return while the wizard is open.
    onModal<TFAddModCanal>([prefix, fill, choose](TFAddModCanal *w) {
        fill(w);
        shot(w, prefix + QStringLiteral("-1-wizard"));
        // Has to be waiting before the click below, because the candidate window opens and closes
        // within that click.
        if (choose)
            onModal<TFShrChn>([choose](TFShrChn *list) { choose(list); });
        TDialogHook::answerNext(QMessageBox::Ok); // the 2521 box
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        // Still visible means that the wizard did not accept the data; rejecting it lets Execute
        // return instead of waiting for a user.
        if (w->isVisible())
            w->reject();
    });
    onModal<TFModChannel>([prefix](TFModChannel *ed) {
        shot(ed, prefix + QStringLiteral("-3-editor"));
        ed->BitBtn1Click();
        // The same way out for an editor that stays open after its accept button.
        if (ed->isVisible())
            ed->reject();
    });
    TFAddModCanal wizard;
    // A failed run is noted for the exit code, and the next runs still go ahead.
    if (!wizard.Execute(db)) {
        std::fprintf(stderr, "%s: the list was not replaced\n", qPrintable(prefix));
        shots::AllSaved() = false;
    }
}

void helper(const QString &text, const QString &name)
{
    TFIntKeys w;
    w.show();
    // The keys are sent after the wait for the window; a timeout counts as a failure, but the
    // picture is still taken.
    if (!QTest::qWaitForWindowExposed(&w))
        shots::AllSaved() = false;
    QTest::keyClicks(w.findChild<QLineEdit *>(QStringLiteral("Edit1")), text);
    QCoreApplication::processEvents();
    shot(&w, name);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Counted after QApplication has taken the options it knows, such as -platform, out of argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: shot_wizard OUTDIR\n");
        return 2;
    }
    shots::outDir() = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(shots::outDir());
    TQIRAData db;
    buildList(db);

    // A new channel from a magazine: Canal Nou on Astra, 11156 V 22000.
    wizardRun(db, QStringLiteral("wizard-create"), [](TFAddModCanal *w) {
        enter(w, QStringLiteral("Astra 19.2E"), 11156, 0, 22000, QStringLiteral("Canal Nou"), 0,
              {1234, 160, 160, 80, 0});
    });
    // TVE 1 moved to another transponder: the channel is corrected, its lock kept.
    wizardRun(db, QStringLiteral("wizard-correct"), [](TFAddModCanal *w) {
        // "tve1" has to find "TVE 1" in spite of case and space, and 12015 is not one of
        // Hispasat's transponders in the list (11811 and 12092).
        enter(w, QStringLiteral("Hispasat 30.0W"), 12015, 1, 27500, QStringLiteral("tve1"), 0,
              {1, 101, 101, 102, 103});
    });
    // Two Canal Sur on Hispasat: the user picks the second.
    wizardRun(
        db, QStringLiteral("wizard-pick"),
        [](TFAddModCanal *w) {
            enter(w, QStringLiteral("Hispasat 30.0W"), 12092, 0, 27500, QStringLiteral("canal sur"), 0,
                  {21, 1021, 1021, 1022, 0});
        },
        [](TFShrChn *list) {
            QTreeView *view = list->Lista();
            // Row 0 is the entry for a new channel, so the two candidates are rows 1 and 2.
            view->selectionModel()->select(view->model()->index(2, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view->setCurrentIndex(view->model()->index(2, 0));
            shot(list, QStringLiteral("wizard-pick-2-candidates"));
            list->Button()->click();
        });

    helper(QStringLiteral("1a2F"), QStringLiteral("intkeys-1-short"));
    helper(QStringLiteral("1a2b3c4d5e6f7A8B"), QStringLiteral("intkeys-2-wrapped"));
    // 32 characters repeated 4 times make the 128 of the picture's name.
    helper(QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0").repeated(4), QStringLiteral("intkeys-3-128"));

    // Prints the list as the three runs left it, to compare with the pictures. The temporary byte
    // arrays behind the %s arguments live until printf has returned.
    for (const TChannelRec *ch : db.Channels)
        std::printf("  %-16s sid %5u  %s %u%c\n", AnsiToString(ch->Name).toLocal8Bit().constData(), ch->ServiceID,
                    AnsiToString(ch->Satelite->Name).toLocal8Bit().constData(), ch->Transponder->Frequency,
                    ch->Transponder->Polar);
    return shots::AllSaved() ? 0 : 1;
}
