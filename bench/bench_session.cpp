// SPDX-License-Identifier: GPL-3.0-or-later
// A long session in one process, as a user has it: the main window with a
// full list (127/2048/127/2500), every window opened once (each closed as
// soon as it has painted), then 100 edits, each a step of the undo history,
// undone and redone one by one through the "Edición" commands with the
// channel view repainted. Reported: the peak RSS of the process (target
// 45 MB), the bytes the history holds, and the slowest and median undo and
// redo (target 16 ms). Its own process: peak memory is the process's.
#include "DbFixture.h"
#include "MainBench.h"

#include "database/ListDocument.h"
#include "database/ListHistory.h"
#include "database/QIRAData.h"
#include "windows/common/Dialogs.h"
#include "windows/main/Main.h"
#include "windows/tools/Tools.h"
#include "windows/views/TableView.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTreeView>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

TFTableView *shownView(TFMain &w)
{
    auto *model = qobject_cast<TTableModel *>(w.ListMainView()->model());
    return model ? model->View() : nullptr;
}

// Edit k of the session: mostly one channel's fields, now and then a
// rename, a block of channels moved or a channel deleted.
void edit(TQIRAData &db, int k)
{
    TChannelRec *c = db.Channels.Get((k * 97) % db.Channels.Count());
    switch (k % 10) {
    case 3: c->Name = "Renamed " + QByteArray::number(k); break;
    case 6: db.Channels.Move((k * 31) % 2000, (k * 53) % 2000); break;
    case 9: db.BorraCanal(db.Channels.IndexOf(c)); break;
    default: c->ServiceID = quint16(c->ServiceID + 1); break;
    }
}

} // namespace

int main(int argc, char **argv)
{
    int code = 0;
    mainbench::run(argc, argv, [&code](QTemporaryDir &) {
        TDialogHook::setSilent(true);
        auto w = mainbench::mainWithList(1);

        // Every window that opens is closed once it has painted.
        int windows = 0;
        mainbench::TOnShow<QDialog> closer([&windows](QDialog *d) {
            mainbench::waitExposed(d);
            QCoreApplication::processEvents();
            ++windows;
            d->reject();
        });
        for (int option = 1; option <= 4; ++option) {
            w->SelectOption(option);
            TFTableView *view = shownView(*w);
            if (!view)
                continue;
            w->ListMainView()->setCurrentIndex(w->ListMainView()->model()->index(0, 0));
            view->ListViewDblClick();
            view->CrearNuevoCanal1Click();
            view->MoverCanal1Click();
            view->Search();
        }
        w->SelectOption(5);
        auto *tools = w->findChild<TFTools *>(QStringLiteral("FTools"));
        for (int row = 0; tools && row < TFTools::ToolCount; ++row)
            tools->RunTool(row);
        w->Compararcon1Click();
        w->Copiasdelreceptor1Click();
        w->Imprimirdatos1Click();
        w->ConfigurarPuerto1Click();
        w->Acercade1Click();
        w->SelectOption(1);
        QCoreApplication::processEvents();
        const double windowsPeak = peakMiB();

        TListDocument &doc = w->Document();
        for (int k = 0; k < 100; ++k) {
            doc.BeginStep(StepName::EditChannel);
            edit(doc.Data(), k);
            doc.NotifyChanged();
        }
        QCoreApplication::processEvents();
        const int steps = doc.History().UndoCount();
        const qint64 held = doc.History().Bytes();
        std::vector<double> undo, redo;
        QElapsedTimer clock;
        for (std::vector<double> *times : {&undo, &redo}) {
            for (int k = 0; k < steps; ++k) {
                clock.start();
                times == &undo ? w->Deshacer1Click() : w->Rehacer1Click();
                w->ListMainView()->viewport()->repaint();
                times->push_back(double(clock.nsecsElapsed()) / 1e6);
            }
        }
        const bool back = doc.History().UndoCount() == steps && doc.History().RedoCount() == 0;
        std::printf("long session: a full list, %d windows opened once, %d undo steps\n", windows, steps);
        std::printf("  peak RSS with every window opened   %7.1f MiB\n", windowsPeak);
        std::printf("  peak RSS after the 100 steps        %7.1f MiB   (target <= 45 MB = 42.9 MiB)\n", peakMiB());
        std::printf("  history holds                       %7.1f KiB\n", double(held) / 1024.0);
        std::printf("  undo: median %.2f ms, slowest %.2f ms; redo: median %.2f ms, slowest %.2f ms   (target <= 16 ms)\n",
                    median(undo), *std::max_element(undo.begin(), undo.end()), median(redo),
                    *std::max_element(redo.begin(), redo.end()));
        if (!back || steps != 100 || windows == 0) {
            std::fprintf(stderr, "the session did not run as planned\n");
            code = 1;
        }
        return true;
    });
    return code;
}
