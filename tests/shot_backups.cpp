// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver backups as a person meets them, against the simulated
// receiver: a list got from it, the write question with its check box, a
// verified write, one that reads back another list, and the backups window
// with a backup opened. Each moment is written to a PNG for people to look at
// (run under Xvfb: scripts/screenshot or xvfb-run). Not a test. Backups,
// settings and window state go to a scratch folder, never the user's.
//   shot_backups OUTDIR
#include "MainTestKit.h"
#include "ModalUtil.h"
#include "ReceiverSim.h"
#include "ShotUtil.h"

#include "database/ListDocument.h"
#include "database/QIRAData.h"
#include "database/ReceiverBackups.h"
#include "database/formats/ImageFormat.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "support/Lang.h"
#include "windows/backups/Backups.h"
#include "windows/common/Dialogs.h"
#include "windows/common/UiState.h"
#include "windows/link/Traspaso.h"
#include "windows/main/Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

using namespace modaltest;

namespace {

// `n` transfer windows one after the other, run by hand; then the boxes that
// follow are shown again (and grabbed).
void runTransfers(int n)
{
    TDialogHook::setSilent(true);
    onModal<TFTraspaso>([n](TFTraspaso *t) {
        t->FireTimer(TFTraspaso::tiDelayer);
        for (int i = 0; i < 200 && t->FireTimer(TFTraspaso::tiReloj); ++i) {
        }
        if (n > 1)
            runTransfers(n - 1);
        else
            TDialogHook::setSilent(false);
    });
}

// The next box is grabbed as `name` and answered with its default button.
void grabBox(const QString &name)
{
    onModal<QMessageBox>([name](QMessageBox *box) {
        shots::shot(box, name);
        box->defaultButton() ? box->defaultButton()->click() : box->accept();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shots::useOutDir(argc, argv);
    TFTraspaso::SetManualTimers(true);
    QTemporaryDir dir;
    const auto at = [&](const char *name) { return dir.filePath(QLatin1String(name)); };
    QDir().mkpath(at("user"));
    QDir().mkpath(at("lang"));
    TReceiverBackups::SetDefaultFolder(at("backups"));
    TUiState::SetDefaultFileName(at("ui/qira-utils-ui.ini"));
    TFBackups::SetFolderOpener([](const QUrl &) { return true; });

    TReceiverSim sim;
    QString error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return 1;
    }
    mainfixture::noPorts();
    TCommUnit::SetPortDevice(1, sim.DevicePath());
    auto w = mainfixture::newMain(dir.path(), at("user"), at("lang"), {QStringLiteral("COM1")});
    if (!mainfixture::startUp(*w) || !w->Comm()->Connected()) {
        std::fprintf(stderr, "no receiver on %s\n", qPrintable(sim.DevicePath()));
        return 1;
    }

    // Got from the receiver.
    chooseNext(1);
    runTransfers(1);
    w->Obtenerlistadecanales1Click();
    shots::shot(w.get(), QStringLiteral("backups-1-got"));

    // The question, the check box ticked, then the write and its read-back.
    w->Data().Channels.Get(0)->Name = "ZDF HD";
    w->Document().NotifyChanged();
    chooseNext(1);
    onModal<QMessageBox>([](QMessageBox *box) {
        if (auto *check = box->findChild<QCheckBox *>(QStringLiteral("CheckBox")))
            check->setChecked(true);
        shots::shot(box, QStringLiteral("backups-2-write-question"));
        runTransfers(2);
        grabBox(QStringLiteral("backups-3-verified"));
        box->button(QMessageBox::Yes)->click();
    });
    w->Guardarlistadecanales1Click();

    // A receiver that keeps another list than it got.
    w->Data().Channels.Get(2)->Name = "Rai Radio 2";
    w->Document().NotifyChanged();
    {
        TQIRAData copy;
        copy.Assign(w->Data());
        QByteArray image;
        ImageFormat::Write(copy, image);
        sim.SetFault({SimFault::StoreOther, int(image.indexOf("Rai Radio 2")), 0});
    }
    chooseNext(1);
    onModal<QMessageBox>([](QMessageBox *box) {
        runTransfers(2);
        grabBox(QStringLiteral("backups-4-verify-failed"));
        box->button(QMessageBox::Yes)->click();
    });
    w->Guardarlistadecanales1Click();

    // The backups window; the first written one opened (the changes dropped).
    onModal<TFBackups>([](TFBackups *d) {
        shots::shot(d, QStringLiteral("backups-5-window"));
        auto *list = d->findChild<QTreeView *>(QStringLiteral("ListBackups"));
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->index(r, 1).data().toString() == LangText(5105))
                list->setCurrentIndex(list->model()->index(r, 0));
        onModal<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
        d->BtnOpenClick();
    });
    w->Copiasdelreceptor1Click();
    shots::shot(w.get(), QStringLiteral("backups-6-opened"));
    dropPollers();
    return shots::AllSaved() ? 0 : 1;
}
