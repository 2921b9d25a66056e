// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transfer window for the shot tools, with any link: their start, and one
// transfer with its timers driven by hand and a shot at each display phase
// (PREFIX-1-start, -1-transfer, -2-wait-N, -3-firmware, -4-good).

#include "ShotUtil.h"
#include "database/ReceiverBackups.h"
#include "support/Lang.h"
#include "link/QIRAComm.h"
#include "windows/common/Dialogs.h"
#include "windows/link/Traspaso.h"

#include <QLocale>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

namespace shots {

// The folder from argv[1] (else the current one); transfer windows driven
// by hand and no message box shown, so every shot is of a known moment.
inline void begin(int argc, char **argv)
{
    useOutDir(argc, argv);
    TFTraspaso::SetManualTimers(true);
    TDialogHook::setSilent(true);
    // The transfers keep their backups in a scratch folder, not the user's.
    static QTemporaryDir backups;
    TReceiverBackups::SetDefaultFolder(backups.path());
    // The texts in the system's language, as the program starts with none set
    // (LANG=en_GB.UTF-8 shot_traspaso: the English windows).
    CreateGLang();
    GLang().SetLanguage(GLang().StartLanguage(QLocale::system().uiLanguages()));
}

inline void lights(TFTraspaso &w, int n)
{
    for (int i = 0; i < n; ++i)
        w.FireTimer(TFTraspaso::tiTimer);
}

inline bool transfer(TQIRAComm &link, TFTraspaso::TMode mode, QByteArray stream, const QString &prefix)
{
    TFTraspaso w;
    QTimer::singleShot(0, &w, [&] {
        lights(w, 5);
        shot(w, prefix + QStringLiteral("-1-start"));
        bool taken = false;
        QObject::connect(w.findChild<QProgressBar *>(QStringLiteral("ProgressBar")), &QProgressBar::valueChanged, &w,
                         [&](int v) {
                             auto *bar = w.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
                             if (!taken && v >= bar->maximum() / 2) {
                                 taken = true;
                                 w.FireTimer(TFTraspaso::tiReloj);
                                 lights(w, 3);
                                 shot(w, prefix + QStringLiteral("-1-transfer"));
                             }
                         }, Qt::QueuedConnection);
        w.FireTimer(TFTraspaso::tiDelayer);
        int tick = 0;
        while (w.isVisible() && w.FireTimer(TFTraspaso::tiReloj)) {
            ++tick;
            if (mode >= TFTraspaso::tmSoftware && (tick == 3 || tick == 4))
                shot(w, prefix + QStringLiteral("-2-wait-%1").arg(tick));
            if (mode >= TFTraspaso::tmSoftware && tick == 35 + 25)
                shot(w, prefix + QStringLiteral("-3-firmware"));
            if (w.Phase() == 4 && w.Counter() == 3)
                shot(w, prefix + QStringLiteral("-4-good"));
        }
        if (w.isVisible())
            w.done(QDialog::Rejected);
    });
    return w.TrespassData(&link, mode, stream);
}

} // namespace shots
