// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the tools list in the main window, the import source window, the
// summary box, the import check's question and errors window and the factory
// data's save dialog to PNG files for people to look at (run under Xvfb:
// xvfb-run or scripts/screenshot), in the system's language. Not a test.
//   shot_tools OUTDIR
#include "MainTestKit.h"
#include "MergeFixture.h"
#include "ModalUtil.h"

#include "database/ListDocument.h"
#include "database/formats/ImageFormat.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/Errors.h"
#include "windows/import/ChooseSrc.h"
#include "windows/tools/Tools.h"
#include "windows/main/Main.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cstdio>

namespace {

QString gOut;
bool gOk = true;

void shot(QWidget *w, const QString &name)
{
    w->repaint();
    QCoreApplication::processEvents();
    const QString file = gOut + u'/' + name + QStringLiteral(".png");
    if (!w->grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        gOk = false;
    } else {
        std::printf("%s\n", qPrintable(file));
    }
}

// The next message box: its picture, then the answer.
void boxNext(const QString &name, QMessageBox::StandardButton answer)
{
    modaltest::onModal<QMessageBox>([name, answer](QMessageBox *box) {
        shot(box, name);
        box->button(answer)->click();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(gOut);
    QTemporaryDir dir;
    mainfixture::noPorts();
    // The language files next to this program: the system's language, as a
    // first start has it (LANG=en_GB.UTF-8 shot_tools: the English windows).
    auto w = mainfixture::shownMain(dir);
    TQIRAData list;
    mergetest::build(list, {QStringLiteral("CNN 192E 12663V fav"), QStringLiteral("BBC_World 192E 12663V sid=2"),
                            QStringLiteral("TVE_1 300W 11000H sid=3"), QStringLiteral("La_2 300W 11000H sid=4")});
    w->Document().Adopt(list);
    w->SetOpen();
    w->SelectOption(5);
    TFTools *tools = w->findChild<TFTools *>(QStringLiteral("FTools"));
    QTreeView *listMain = w->ListMainView();
    listMain->setCurrentIndex(listMain->model()->index(2, 0));
    shot(w.get(), QStringLiteral("tools-1-list"));

    // The source window, as it opens and with SDX chosen.
    modaltest::onModal<TFChooseSrc>([](TFChooseSrc *d) {
        shot(d, QStringLiteral("tools-2-source"));
        d->RadioButton4->setChecked(true);
        shot(d, QStringLiteral("tools-3-source-sdx"));
        d->reject();
    });
    tools->RunTool(2);

    // The summary.
    boxNext(QStringLiteral("tools-4-summary"), QMessageBox::Ok);
    tools->RunTool(7);

    // An image whose channel names a satellite it does not hold: the
    // question, then the errors with the repair button off.
    TQIRAData broken;
    mergetest::build(broken, {QStringLiteral("CNN 192E 11778H sid=9"), QStringLiteral("Huerfano 192E 12000V nosat"),
                              QStringLiteral("Sin_antena 192E 12000V noant")});
    QByteArray image;
    ImageFormat::Write(broken, image);
    const QString bad = dir.filePath(QStringLiteral("roto.Dat"));
    mainfixture::writeBytes(bad, image);
    modaltest::onModal<TFChooseSrc>([](TFChooseSrc *d) {
        d->RadioButton3->setChecked(true);
        d->accept();
    });
    TDialogHook::fileNext(bad);
    boxNext(QStringLiteral("tools-5-import-question"), QMessageBox::Yes);
    modaltest::onModal<TFErrors>([](TFErrors *e) {
        shot(e, QStringLiteral("tools-6-import-errors"));
        e->reject();
    });
    tools->RunTool(2);

    // The factory data's save dialog with the image filters. It needs a
    // receiver: the shot is of the dialog alone, with the same filters.
    modaltest::onModal<QFileDialog>([](QFileDialog *d) {
        d->resize(640, 400);
        shot(d, QStringLiteral("tools-7-factory-save"));
        d->reject();
    });
    SaveFileName(w.get(), LangText(1952), BinaryListFilters(), dir.path());

    modaltest::dropPollers();
    w->Document().MarkSaved();
    w.reset();
    return gOk ? 0 : 1;
}
