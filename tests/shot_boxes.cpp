// SPDX-License-Identifier: GPL-3.0-or-later
// Shows, one after another, the main window's boxes about list files that
// cannot be read, saved or sent, and its questions before data is lost, and
// writes each to a PNG for people to look at (run under Xvfb:
// scripts/screenshot or xvfb-run). Not a test.
//   shot_boxes OUTDIR
#include "DbFixture.h"
#include "MainTestKit.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "link/CommUnit.h"
#include "support/Config.h"
#include "database/ListFiles.h"
#include "database/formats/TextFormat.h"
#include "windows/common/Dialogs.h"
#include "windows/common/FileErrors.h"
#include "windows/main/Main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Both are globals because the timer's lambda captures nothing: main sets the folder once and the
// name before each shot, and the lambda reads them when a box is up.
QString gOut;
QString gName;

// Every box that comes up is grabbed under the current name, then answered
// with its escape button (No, or OK).
void grabBoxes()
{
    // A shot blocks inside its modal box, whose own event loop still delivers this timer. That is
    // how the box gets answered while the code that opened it is waiting.
    auto *timer = new QTimer(qApp);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, qApp, [] {
        // Null when no modal window is up or when it is of another class; that tick does nothing
        // and the next comes 100 ms later.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        box->repaint();
        const QString file = gOut + u'/' + gName + QStringLiteral(".png");
        if (box->grab().save(file))
            std::printf("%s\n", qPrintable(file));
        else
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        // Ends the box's loop, so the blocked shot goes on. A second box in the same shot is
        // grabbed under the same name and replaces the first picture.
        box->reject();
    });
    timer->start();
}

bool write(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The text form of a list filled past the limits, built in memory so that main can store it as a
// file and load it like a user's own.
QByteArray overLimits()
{
    TQIRAData big;
    fixture::FillOverLimits(big);
    QList<QByteArray> lines;
    TextFormat::Write(big, false, lines);
    return JoinLines(lines);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: shot_boxes OUTDIR\n");
        return 2;
    }
    gOut = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(gOut);
    QTemporaryDir dir;
    mainfixture::noPorts();
    const auto at = [&](const char *name) { return dir.filePath(QLatin1String(name)); };
    QDir().mkpath(at("user"));
    // Declared after the temporary folder, so the window is destroyed first, while its folders
    // still exist.
    const std::unique_ptr<TFMain> main = mainfixture::newMain(dir.path(), at("user"), at("lang"));
    TFMain &w = *main;
    w.show();
    w.FormActivate();
    grabBoxes();

    // The first 40000 bytes of the same image that list.Dat holds whole.
    write(at("cut.Dat"), fixture::FullImage().left(40000));
    write(at("big.Txt"), overLimits());
    write(at("list.Dat"), fixture::FullImage());
    write(at("bad.Txt"), JoinLines({"REZA5000", "L 3", "v \"Canal\" 1 1 1 0 0 0 0 0 0 0"}));
    write(at("g.Max"), "garbage\r\n");
    // All but the import shot work on the one window, so the order matters: each starts from the
    // list the earlier ones left in it. GetChnFromFile gets true for the .Txt files and false for
    // the .Dat files.
    const QList<std::pair<const char *, std::function<void()>>> shots{
        {"load-missing",
         [&] {
             TDialogHook::fileNext(at("gone.Dat"));
             w.GetChnFromFile(false);
         }},
        {"load-truncated",
         [&] {
             TDialogHook::fileNext(at("cut.Dat"));
             w.GetChnFromFile(false);
         }},
        {"load-bad-line",
         [&] {
             TDialogHook::fileNext(at("bad.Txt"));
             w.GetChnFromFile(true);
         }},
        // What the import shows for a MAX file without a record.
        {"import-max-without-record",
         [&] {
             // Loads into a list of its own, so the window's list stays as it was for the next
             // shots.
             TQIRAData db;
             TListFileError error;
             LoadListFile(at("g.Max"), TListFileKind::Max, db, error);
             ShowListFileError(error, &w);
         }},
        {"load-over-limits",
         [&] {
             TDialogHook::fileNext(at("big.Txt"));
             w.GetChnFromFile(true);
         }},
        {"save-over-limits",
         [&] {
             TDialogHook::fileNext(at("big.Dat"));
             w.SaveChnToFile(false, false);
         }},
        {"send-over-limits", [&] { w.PutDataToQira(); }},
        {"save-missing-folder",
         [&] {
             // Puts an ordinary list in the window first, in place of the oversized one; the save
             // then goes to a folder that was never made.
             TDialogHook::fileNext(at("list.Dat"));
             w.GetChnFromFile(false);
             TDialogHook::fileNext(at("no/such/folder/out.Dat"));
             w.SaveChnToFile(false, false);
         }},
        {"ask-favourites", [&] { w.SaveChnToFile(true, false); }},
        {"ask-overwrite",
         [&] {
             // list.Dat was written during the setup, so the name chosen for the save is already
             // taken.
             TDialogHook::fileNext(at("list.Dat"));
             w.SaveChnToFile(false, false);
         }},
        {"ask-send", [&] { w.PutDataToQira(); }},
    };
    for (const auto &[name, run] : shots) {
        gName = QLatin1String(name);
        run();
        // Drops a file name that the shot did not use, for instance when a save stops before
        // asking for one; otherwise the next shot's file dialog would get it.
        TDialogHook::clear();
    }
    return 0;
}
