// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in a process of its own, for the recovery tests: started
// like the program, it opens a list and changes it, or starts where a killed
// one left off and answers the recovery question.
//
//   recovery_child modify WORK LIST.Dat EXPECTED VARIANT
//       opens LIST.Dat, changes it (VARIANT 1 or 2), writes the changed list
//       packed to EXPECTED, prints "ready" once its recovery file is written,
//       then runs until killed.
//   recovery_child full WORK LIST.Dat EXPECTED VARIANT
//       the same where the recovery file cannot be written: prints what the
//       user is told ("told ..."), then ends.
//   recovery_child restore WORK yes|no OUT
//       starts, answers the recovery questions, writes the list packed to
//       OUT, prints what was asked, the title and the modified state, then
//       ends normally.
//
// WORK holds the settings and language folders; the data folder is the
// environment's (XDG_DATA_HOME).
#include "MainTestKit.h"
#include "database/ListDocument.h"
#include "database/ListPack.h"
#include "database/QIRAData.h"
#include "database/RecoveryKeeper.h"
#include "windows/common/Dialogs.h"
#include "windows/main/Main.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Changes of the kinds a user makes, each kept only by a full copy: list 8,
// the receiver's flag apart from list 1, a rename, a deletion, a move.
void change(TQIRAData &db, int variant)
{
    if (variant == 1) {
        db.Channels.Get(3)->Favorites.Set(8, true);
        db.Channels.Get(4)->Favorite = !db.Channels.Get(4)->Favorites[1];
        db.Channels.Get(0)->Name = "Primero \xe9";
        db.BorraCanal(10);
        db.Transponders.Move(0, 5);
    } else {
        db.Channels.Get(1)->Name = "Otra lista";
        db.Channels.Get(2)->Lock = !db.Channels.Get(2)->Lock;
        db.BorraSatelite(2);
    }
}

bool writeFile(const QString &name, const QByteArray &bytes)
{
    return mainfixture::writeBytes(name, bytes);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qira-utils"));
    QApplication::setOrganizationName(QStringLiteral("qira-utils"));
    const QStringList args = QApplication::arguments();
    if (args.size() < 5)
        return 2;
    const QString mode = args.at(1);
    const QString work = args.at(2);
    QDir().mkpath(work + QStringLiteral("/lang"));
    QDir().mkpath(work + QStringLiteral("/user"));
    mainfixture::noPorts();
    TDialogHook::setSilent(true);

    if (mode == QStringLiteral("restore")) {
        const bool yes = args.at(3) == QStringLiteral("yes");
        for (int i = 0; i < 8; ++i)
            TDialogHook::answerNext(yes ? QMessageBox::Yes : QMessageBox::No);
        auto w = mainfixture::newMain(work, work + QStringLiteral("/user"), work + QStringLiteral("/lang"));
        w->show();
        w->FormActivate();
        for (const TDialogHook::Shown &s : TDialogHook::shown())
            say(QStringLiteral("asked ") + QString(s.text).replace(u'\n', u'|'));
        say(QStringLiteral("title ") + w->TitleText());
        say(QStringLiteral("modified ") + QString::number(w->Modified() ? 1 : 0));
        say(QStringLiteral("open ") + QString::number(w->ListOpen() ? 1 : 0));
        if (!writeFile(args.at(4), PackList(w->Data())))
            return 3;
        // A normal end, as after the user declined to save.
        w.reset();
        say(QStringLiteral("ended"));
        return 0;
    }

    const bool full = mode == QStringLiteral("full");
    if ((mode != QStringLiteral("modify") && !full) || args.size() < 6)
        return 2;
    auto w = mainfixture::newMain(work, work + QStringLiteral("/user"), work + QStringLiteral("/lang"));
    w->show();
    w->FormActivate();
    // A running program's file is nobody's to offer.
    for (const TDialogHook::Shown &s : TDialogHook::shown())
        say(QStringLiteral("asked ") + QString(s.text).replace(u'\n', u'|'));
    if (!w->SecuredLoadFile(TListFileKind::Image, args.at(3)))
        return 4;
    change(w->Data(), args.at(5).toInt());
    w->Document().NotifyChanged();
    if (!writeFile(args.at(4), PackList(w->Data())))
        return 3;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (full && !TDialogHook::shown().isEmpty()) {
            // The failure the user is told of, then a normal end.
            poll.stop();
            for (const TDialogHook::Shown &s : TDialogHook::shown())
                say(QStringLiteral("told ") + QString(s.text).replace(u'\n', u'|'));
            // Not quit(): the window would ask about the changed list first.
            QCoreApplication::exit(0);
            return;
        }
        if (full && w->Recovery().Writes() > 0) {
            poll.stop();
            say(QStringLiteral("written"));
            QCoreApplication::exit(0);
            return;
        }
        if (w->Recovery().Writes() > 0) {
            poll.stop();
            say(QStringLiteral("ready"));
        }
    });
    poll.start(20);
    return QApplication::exec();
}
