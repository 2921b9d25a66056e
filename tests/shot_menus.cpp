// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window with each of its menus open (their Alt keys
// underlined), the summary of tool 8 and the preferences window, in the
// language given, to PNG files for people to look at (run under Xvfb:
// scripts/screenshot or xvfb-run).
// Not a test.
//   shot_menus OUTDIR [English]
#include "MainTestKit.h"
#include "ModalUtil.h"
#include "ReceiverSim.h"
#include "ShotUtil.h"

#include "database/ListDocument.h"
#include "database/QIRACheck.h"
#include "support/Lang.h"
#include "windows/common/MnemonicKeys.h"
#include "windows/main/Main.h"
#include "windows/settings/Preferencias.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    WatchMnemonics(&app);
    shots::useOutDir(argc, argv);
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Castellano");
    QTemporaryDir dir;
    mainfixture::noPorts();
    mainfixture::writeBytes(dir.filePath(QStringLiteral("qira-utils.Ini")), "Language=" + language.toUtf8() + "\r\n");
    const QString list = dir.filePath(QStringLiteral("big.Dat"));
    mainfixture::writeBytes(list, TReceiverSim::BuiltInImage(32));
    auto w = mainfixture::shownMain(dir, {list});
    w->SelectOption(1);
    // One change: the title's modified mark.
    w->Data().Channels.Get(0)->Name = "Changed";
    w->Document().NotifyChanged();
    const QString suffix = language == u"English" ? QStringLiteral("-en") : QStringLiteral("-es");
    for (QAction *top : w->menuBar()->actions()) {
        QMenu *menu = top->menu();
        if (!menu || !top->isVisible())
            continue;
        w->menuBar()->setActiveAction(top);
        QTest::qWait(300);
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        const QString file = shots::outDir() + QStringLiteral("/menu-") + menu->objectName() + suffix
            + QStringLiteral(".png");
        if (screen.copy(w->frameGeometry().adjusted(0, 0, 0, 200)).save(file))
            std::printf("%s\n", qPrintable(file));
        menu->close();
        QTest::qWait(100);
    }
    QMessageBox box(QMessageBox::Information, LangText(402), SummaryText(w->Data()), QMessageBox::Ok);
    box.show();
    QTest::qWait(200);
    shots::shot(box, QStringLiteral("summary") + suffix);
    box.hide();
    // The preferences window, with a download host set as a user would.
    GConfig().Hosts[1] = QStringLiteral("lists.example.org:8080");
    modaltest::onModal<TFPreferencias>([&suffix](TFPreferencias *p) {
        QTest::qWait(200);
        shots::shot(p, QStringLiteral("preferences") + suffix);
        p->reject();
    });
    w->Preferencias1Click();
    w->Document().MarkSaved();
    w.reset();
    return shots::AllSaved() ? 0 : 1;
}
