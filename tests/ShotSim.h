// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Screenshot tools with the simulated receiver and the transfer window.

#include "ReceiverSim.h"
#include "ShotUtil.h"
#include "database/ReceiverBackups.h"
#include "link/QIRAComm.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/link/Traspaso.h"

#include <QLocale>

#include <memory>

namespace shots {

// The folder from argv[1] (else the current one); transfer windows driven
// by hand and no message box shown, so every shot is of a known moment.
inline void begin(int argc, char **argv)
{
    outDir() = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(outDir());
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

// `sim` started and a link identified on it as COM1; null after saying why not.
inline std::unique_ptr<TQIRAComm> simLink(TReceiverSim &sim)
{
    QString error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return nullptr;
    }
    qputenv("QIRA_PORT_MAP", "1=" + sim.DevicePath().toLocal8Bit());
    auto link = std::make_unique<TQIRAComm>(1, true);
    if (!link->Connected()) {
        std::fprintf(stderr, "no receiver on %s\n", qPrintable(sim.DevicePath()));
        return nullptr;
    }
    return link;
}

} // namespace shots
