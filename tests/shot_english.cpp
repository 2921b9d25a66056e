// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window with its table views, the record editors, the port
// dialog and the port-access messages on an English system, to PNG files for
// people to look at (run under Xvfb: scripts/screenshot or xvfb-run). Not a
// test. The transfer window: LANG=en_GB.UTF-8 shot_traspaso OUTDIR.
//   shot_english OUTDIR
#include "MainTestKit.h"
#include "ModalUtil.h"
#include "ReceiverSim.h"
#include "ShotUtil.h"

#include "database/ListDocument.h"
#include "link/PortAccess.h"
#include "support/Lang.h"
#include "windows/editors/ModAntena.h"
#include "windows/editors/ModChannel.h"
#include "windows/editors/ModSatelite.h"
#include "windows/editors/ModTransponder.h"
#include "windows/main/Main.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Pending layouts and repaints first (a view was just switched).
void shot(QWidget *w, const QString &name)
{
    QCoreApplication::processEvents();
    shots::shot(w, name);
}

// The next dialog of type T: a picture of each of its tab pages, then Cancel.
template <class T> void editorNext(const QString &name)
{
    modaltest::onModal<T>([name](T *d) {
        const QList<QTabWidget *> tabs = d->template findChildren<QTabWidget *>();
        if (tabs.isEmpty()) {
            shot(d, name);
        } else {
            for (int i = 0; i < tabs.first()->count(); ++i) {
                tabs.first()->setCurrentIndex(i);
                shot(d, name + QStringLiteral("-%1").arg(i + 1));
            }
        }
        d->reject();
    });
}

void messageBox(const QString &text, const QString &name)
{
    QMessageBox box(QMessageBox::Critical, LangText(401), text, QMessageBox::Ok);
    box.show();
    shot(&box, name);
}

} // namespace

int main(int argc, char **argv)
{
    // An English system: set before Qt first reads the locale.
    qputenv("LANG", "en_GB.UTF-8");
    qputenv("LC_ALL", "en_GB.UTF-8");
    qunsetenv("LANGUAGE");
    QApplication app(argc, argv);
    shots::useOutDir(argc, argv);
    QTemporaryDir dir;
    mainfixture::noPorts();
    const QString list = dir.filePath(QStringLiteral("demo.Dat"));
    mainfixture::writeBytes(list, TReceiverSim::BuiltInImage(32));
    // The language files next to this program, as the build lays them out.
    auto w = mainfixture::shownMain(dir, {list});
    const char *views[] = {"channels", "satellites", "antennas", "transponders", "tools"};
    for (int option = 1; option <= 5; ++option) {
        w->SelectOption(option);
        shot(w.get(), QStringLiteral("main-%1-%2").arg(option).arg(QLatin1String(views[option - 1])));
    }

    TQIRAData &db = w->Document().Data();
    editorNext<TFModChannel>(QStringLiteral("editor-channel"));
    TFModChannel(w.get()).Execute(db, 0);
    editorNext<TFModSatelite>(QStringLiteral("editor-satellite"));
    TFModSatelite(w.get()).Execute(db, 0);
    editorNext<TFModAntena>(QStringLiteral("editor-antenna"));
    TFModAntena(w.get()).Execute(db, 0, 0);
    editorNext<TFModTransponder>(QStringLiteral("editor-transponder"));
    TFModTransponder(w.get()).Execute(db, 0, 0);

    TPortProblem problem;
    problem.Access = paRefused;
    problem.Port = 5;
    problem.Device = QStringLiteral("/dev/ttyUSB0");
    problem.Group = QStringLiteral("dialout");
    messageBox(PortProblemText(problem), QStringLiteral("port-refused"));
    problem.Access = paInUse;
    messageBox(PortProblemText(problem), QStringLiteral("port-in-use"));

    modaltest::dropPollers();
    w->Document().MarkSaved();
    w.reset();
    return shots::AllSaved() ? 0 : 1;
}
