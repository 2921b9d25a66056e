// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo as a person does them, for people to look at (run under
// Xvfb: xvfb-run or scripts/screenshot), not a test: a channel renamed in
// its editor, the "Edición" menu open on "Deshacer Editar canal", Ctrl+Z,
// the menu on "Rehacer Editar canal", Ctrl+Y. Each stage as a PNG of the
// whole screen (the open menu is a window of its own) and of the main window.
//   shot_undo OUTDIR
#include "DbFixture.h"
#include "MainTestKit.h"
#include "ModalUtil.h"
#include "ShotUtil.h"

#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"
#include "windows/editors/ModChannel.h"
#include "windows/main/Main.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cstdio>

namespace {

void screen(const QString &name)
{
    QCoreApplication::processEvents();
    QTest::qWait(150);
    const QString file = shots::outDir() + u'/' + name + QStringLiteral(".png");
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        shots::AllSaved() = false;
    } else {
        std::printf("%s\n", qPrintable(file));
    }
}

// The Edición menu open under its title, pictured, closed again.
void menuShot(TFMain &w, const QString &name)
{
    auto *menu = w.findChild<QMenu *>(QStringLiteral("Edicion1"));
    w.menuBar()->setActiveAction(menu->menuAction());
    QTest::qWait(150);
    screen(name);
    shots::shot(menu, name + QStringLiteral("-menu"));
    menu->close();
    w.menuBar()->setActiveAction(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shot_undo OUTDIR\n");
        return 2;
    }
    shots::outDir() = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(shots::outDir());
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("lang")));
    mainfixture::noPorts();
    auto w = mainfixture::newMain(dir.path(), dir.path(), dir.filePath(QStringLiteral("lang")));
    w->resize(760, 520);
    w->move(40, 30);
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        std::fprintf(stderr, "the main window is not active\n");
    w->FormActivate();

    TQIRAData db;
    fixture::FillSmallList(db, 3, 7);
    QByteArray image;
    ImageFormat::Write(db, image);
    w->SecuredLoadBin(image);
    w->SetOpen();
    w->SelectOption(1);
    QTreeView *list = w->ListMainView();
    list->setCurrentIndex(list->model()->index(4, 0));
    list->setFocus();
    screen(QStringLiteral("undo-1-before"));
    menuShot(*w, QStringLiteral("undo-2-menu-empty"));

    modaltest::onModal<TFModChannel>([](TFModChannel *ed) {
        ed->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("Canal Renombrado"));
        screen(QStringLiteral("undo-3-editor"));
        ed->BitBtn1Click();
    });
    QTest::keyClick(list, Qt::Key_Return);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        std::fprintf(stderr, "the main window is not active\n");
    screen(QStringLiteral("undo-4-edited"));
    menuShot(*w, QStringLiteral("undo-5-menu-after-edit"));

    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
    screen(QStringLiteral("undo-6-undone"));
    menuShot(*w, QStringLiteral("undo-7-menu-after-undo"));

    QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
    screen(QStringLiteral("undo-8-redone"));
    menuShot(*w, QStringLiteral("undo-9-menu-after-redo"));

    TDialogHook::setSilent(true); // the unsaved-changes question on close
    w.reset();
    return shots::AllSaved() ? 0 : 1;
}
