// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the download window in both modes, the wait window in the middle of
// a download (over the window it waits for), the error box of a failed
// download and the merge window that the downloaded list leads to, as PNG
// files for people to look at (run under Xvfb: xvfb-run or scripts/screenshot).
// Not a test.
//   shot_internet OUTDIR            against a slow local server of its own
//   shot_internet OUTDIR HOST       Host2 = HOST (a hand trial: Astra from there)
#include "HttpFixture.h"
#include "ModalUtil.h"
#include "SdxFixture.h"
#include "ShotUtil.h"

#include "database/QIRAData.h"
#include "database/formats/SdxFormat.h"
#include "support/Config.h"
#include "windows/common/Dialogs.h"
#include "windows/common/Wait.h"
#include "windows/import/ChooseUpd.h"
#include "windows/import/Internet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdio>

namespace {

// The part of the screen around a window (its frame and what lies over it).
void screenShot(QWidget *around, const QString &name)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = around->frameGeometry().adjusted(-20, -20, 20, 20);
    const QString file = shots::outDir() + u'/' + name + QStringLiteral(".png");
    if (!screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        shots::AllSaved() = false;
    } else {
        std::printf("%s\n", qPrintable(file));
    }
}

// Astra from Host2 through to the merge window.
bool downloadAndMerge(bool shots)
{
    TFInternet w;
    QTimer::singleShot(0, &w, [&w, shots] {
        if (shots) {
            shots::shot(&w, QStringLiteral("internet-1-list"));
            w.CheckBox1->setChecked(true);
            QTest::keyClicks(w.Grados, QStringLiteral("100.0"));
            w.Orientacion->setCurrentIndex(1);
            shots::shot(&w, QStringLiteral("internet-2-typed"));
            w.CheckBox1->setChecked(false);
            // The wait window once a third of the list has come.
            auto *poll = new QTimer(&w);
            QObject::connect(poll, &QTimer::timeout, &w, [&w, poll] {
                TFWait *wait = w.Wait();
                if (!wait || !wait->isVisible() || wait->Progress->maximum() <= 0
                    || wait->Progress->value() < wait->Progress->maximum() / 3)
                    return;
                poll->stop();
                shots::shot(wait, QStringLiteral("internet-3-wait"));
                screenShot(&w, QStringLiteral("internet-3-wait-over-window"));
            });
            poll->start(20);
        }
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    });
    if (!w.Execute()) {
        std::fprintf(stderr, "the download failed: %s\n", qPrintable(TDialogHook::shown().value(0).text));
        return false;
    }
    TQIRAData current, import;
    current.SignatureFound = true;
    if (SdxFormat::Read(w.Lines(), import).Failed() || import.CheckErrors()) {
        std::fprintf(stderr, "the downloaded list does not pass the import check\n");
        return false;
    }
    TFChooseUpd merge;
    QTimer::singleShot(0, &merge, [&merge] {
        merge.CheckBox2->click();
        shots::shot(&merge, QStringLiteral("internet-4-merge"));
        merge.reject();
    });
    merge.Execute(current, import);
    std::printf("%d channels reached the merge window\n", import.Channels.Count());
    return true;
}

// The box of a failed download, as it is really shown.
void errorBox(httptest::THttpServer &server)
{
    httptest::TServe missing;
    missing.Status = "404 Not Found";
    server.serve("/_data/0192.sdx", missing);
    TDialogHook::setSilent(false);
    TFInternet w;
    QTimer::singleShot(0, &w, [&w] {
        modaltest::onModal<QMessageBox>([](QMessageBox *box) {
            shots::shot(box, QStringLiteral("internet-5-error"));
            box->accept();
        });
        QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    });
    w.Execute();
    TDialogHook::setSilent(true);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shots::useOutDir(argc, argv);
    const QString host = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    TDialogHook::setSilent(true);
    const shots::TScratchSettings settings;

    bool ok = true;
    if (!host.isEmpty()) {
        GConfig().Hosts[1] = host;
        ok = downloadAndMerge(false);
    } else {
        // Some 1.5 s for the list, so that the wait window can be seen.
        httptest::THttpServer server;
        httptest::TServe slow;
        slow.Body = sdxtest::sdxList(600);
        slow.DripBytes = 4096;
        slow.DripMs = 80;
        server.serve("/_data/0192.sdx", slow);
        GConfig().Hosts[1] = server.host();
        ok = downloadAndMerge(true);
        errorBox(server);
    }
    return ok && shots::AllSaved() ? 0 : 1;
}
