// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RuntimeFolder.h"
#include "windows/common/MnemonicKeys.h"
#include "support/Version.h"
#include "windows/main/Main.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    // Answered before the window system is asked for: it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts(VersionAndLicence().toUtf8().constData());
        return 0;
    }
    ProvideRuntimeFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qira-utils"));
    QApplication::setOrganizationName(QStringLiteral("qira-utils"));
    // The installed desktop entry, named after the AppStream id: its icon and
    // name stand for the window in the task bar (Wayland asks for it by this name).
    QGuiApplication::setDesktopFileName(QStringLiteral(QIRA_APP_ID));
    // Alt+letter for every menu and window, in every language.
    WatchMnemonics(&app);
    TFMain window(QApplication::arguments());
    window.show();
    return QApplication::exec();
}
