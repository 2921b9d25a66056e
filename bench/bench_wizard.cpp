// SPDX-License-Identifier: GPL-3.0-or-later
// The channel wizard's "Continuar" on a full list (2500 channels, 2048
// transponders, 127 antennas), from the click to the information box or the
// error box, for each road it can take; and the keypad helper's redraw after
// a keystroke in a text of 128 characters.
#include "DbFixture.h"

#include "database/QIRAData.h"
#include "support/Ansi.h"
#include "windows/common/Dialogs.h"
#include "windows/editors/EditNum.h"
#include "windows/wizard/AddModCanal.h"
#include "windows/wizard/IntKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

template <class W>
W *child(QObject *parent, const char *name)
{
    return parent->findChild<W *>(QLatin1String(name));
}

// The wizard's controls set to a satellite, a transponder and a name.
void enter(TFAddModCanal &w, const TSateliteRec *sat, const TTransponderRec &tp, const QByteArray &name, bool radio)
{
    auto *sats = child<QComboBox>(&w, "ComboBox7");
    sats->setCurrentIndex(sats->findText(AnsiToString(sat->Name)));
    child<TEditNum>(&w, "EditNum1")->SetValueAsInteger(tp.Frequency);
    child<QComboBox>(&w, "ComboBox1")->setCurrentIndex(tp.Polar == 'h' ? 1 : 0);
    child<TEditNum>(&w, "EditNum2")->SetValueAsInteger(tp.Symbol);
    child<QLineEdit>(&w, "Edit1")->setText(AnsiToString(name));
    child<QComboBox>(&w, "ComboBox2")->setCurrentIndex(radio ? 1 : 0);
    child<TEditNum>(&w, "EditNum7")->SetValueAsInteger(65000);
}

void fullList(TQIRAData &db)
{
    fixture::FillFullList(db);
}

// Execute's first step: the working copy of the whole list.
void BM_WizardWorkingCopy(benchmark::State &state)
{
    TQIRAData db;
    fullList(db);
    TFAddModCanal w;
    for (auto _ : state)
        w.Load(db);
}
BENCHMARK(BM_WizardWorkingCopy)->Unit(benchmark::kMillisecond);

// The road of a click: 0 an update on its own transponder, 1 an update onto a
// new transponder reusing a spare one, 2 a new channel refused (2525), 3 a
// transponder refused (2527).
void BM_Continuar(benchmark::State &state)
{
    const int road = int(state.range(0));
    TQIRAData db;
    fullList(db);
    if (road == 1) // the channels of transponder 0 go: it is the spare
        for (int i = db.Channels.Count() - 1; i >= 0; --i)
            if (db.Channels.Get(i)->Transponder == db.Transponders.Get(0))
                db.BorraCanal(i);
    const TChannelRec *ch = db.Channels.Get(1234);
    TTransponderRec tp = *ch->Transponder;
    if (road == 1 || road == 3)
        tp.Frequency = 9999;
    const QByteArray name = road == 2 ? QByteArray("Nuevo") : ch->Name.toByteArray();
    TFAddModCanal w;
    w.Load(db);
    enter(w, ch->Satelite, tp, name, ch->Radio);
    const bool accepts = road < 2;
    for (auto _ : state) {
        if (road == 1) {
            state.PauseTiming();
            w.Load(db); // the spare is taken by the last click
            enter(w, ch->Satelite, tp, name, ch->Radio);
            state.ResumeTiming();
        }
        w.setResult(0);
        w.BitBtn1Click();
        if ((w.result() == QDialog::Accepted) != accepts) {
            state.SkipWithError("unexpected outcome");
            break;
        }
        TDialogHook::clear();
    }
}
BENCHMARK(BM_Continuar)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// One keystroke in a 128-character text of alternating digits and letters
// (256 symbols over several lines): filter, convert, lay out and repaint.
void BM_IntKeysKeystroke(benchmark::State &state)
{
    TFIntKeys w;
    w.show();
    QCoreApplication::processEvents();
    auto *edit = child<QLineEdit>(&w, "Edit1");
    edit->setText(QStringLiteral("1A").repeated(64));
    edit->setFocus();
    bool full = true;
    for (auto _ : state) {
        if (full) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(edit, &key);
        } else {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
            QApplication::sendEvent(edit, &key);
        }
        full = !full;
        w.Area()->repaint();
    }
    if (w.Area()->LineCount() < 2)
        state.SkipWithError("the sequence did not wrap");
}
BENCHMARK(BM_IntKeysKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TDialogHook::setSilent(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
