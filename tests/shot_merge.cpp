// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the rules window, the update window (Update, Add and unmarked rows)
// and the difference viewer (an Update row with alternatives, an Add row) to
// PNG files for people to look at (run under Xvfb: xvfb-run or
// scripts/screenshot). Not a test.
//   shot_merge OUTDIR
#include "MergeFixture.h"
#include "ModalUtil.h"
#include "ShotUtil.h"

#include "support/Config.h"
#include "windows/common/Dialogs.h"
#include "windows/import/ChooseCmp.h"
#include "windows/import/ChooseUpd.h"
#include "windows/import/ShowDiff.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdio>

using namespace mergetest;
using shots::shot;

namespace {

void rulesWindow()
{
    TFChooseCmp d;
    d.Rules = TCompareData();
    QTimer::singleShot(0, &d, [&d] {
        shot(&d, QStringLiteral("choosecmp-1-default"));
        d.CheckBox[4]->click();
        shot(&d, QStringLiteral("choosecmp-2-user"));
        d.reject();
    });
    d.Execute();
}

void updateWindow()
{
    TQIRAData current, import;
    build(current, {QStringLiteral("CNN 192E 12663V fav"), QStringLiteral("BBC_World 192E 12663V sid=2"),
                    QStringLiteral("TVE_1 300W 11000H sid=3"), QStringLiteral("La_2 300W 11000H sid=4"),
                    QStringLiteral("Antena_3 192E 10832H sid=5 scr"), QStringLiteral("Radio_Clásica 192E 12226H radio")});
    build(import, {QStringLiteral("CNN 192E 11778H sid=9"), QStringLiteral("cnn 192E 11954H sid=11 v=160"),
                   QStringLiteral("BBC_World 192E 10700V sid=2 a=120"), QStringLiteral("TVE_1 300W 11000H sid=3"),
                   QStringLiteral("La_2 300W 12092V sid=44 txt=130"), QStringLiteral("Antena_3 192E 10832H sid=6 scr"),
                   QStringLiteral("Radio_Nacional 192E 12226H radio sid=71"),
                   QStringLiteral("RADIO_NACIONAL 192E 12266H radio sid=72"),
                   QStringLiteral("Radio_Nacional 192E 12304H radio sid=73"), QStringLiteral("Eurosport 130E 11054H sid=8"),
                   QStringLiteral("Señal_Colombia 300W 12015V sid=12")});
    TFChooseUpd w;
    QTimer::singleShot(0, &w, [&w] {
        w.CheckBox2->click();
        w.Rows()[2].Marked = false; // La 2 stays as it is
        w.RedrawRow(2);
        w.List->setCurrentIndex(w.List->model()->index(0, 0));
        shot(&w, QStringLiteral("chooseupd-1-rows"));

        // The viewer for CNN: two imported CNN on its satellite.
        modaltest::onModal<TFShowDiff>([](TFShowDiff *d) {
            shot(d, QStringLiteral("showdiff-1-update"));
            d->ComboBox1->setCurrentIndex(1);
            shot(d, QStringLiteral("showdiff-2-update-other"));
            d->reject();
        });
        QTest::keyClick(w.List, Qt::Key_Return);

        // The viewer for the first Add row: three Radio Nacional joined.
        int add = 0;
        while (add < int(w.Rows().size()) && w.Rows()[size_t(add)].Action != TMergeAction::Add)
            ++add;
        w.List->setCurrentIndex(w.List->model()->index(add, 0));
        modaltest::onModal<TFShowDiff>([](TFShowDiff *d) {
            shot(d, QStringLiteral("showdiff-3-add"));
            d->reject();
        });
        QTest::keyClick(w.List, Qt::Key_Return);
        w.reject();
    });
    w.Execute(current, import);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shots::useOutDir(argc, argv);
    TDialogHook::setSilent(true);
    const shots::TScratchSettings settings;

    rulesWindow();
    updateWindow();
    return shots::AllSaved() ? 0 : 1;
}
