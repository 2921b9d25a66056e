#include "windows/common/MnemonicKeys.h"
#include "windows/main/Main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qira-utils"));
    QApplication::setOrganizationName(QStringLiteral("qira-utils"));
    // The installed desktop entry: its icon and name stand for the window in
    // the task bar (Wayland asks for it by this name).
    QGuiApplication::setDesktopFileName(QStringLiteral("qira-utils"));
    // Alt+letter for every menu and window, in every language.
    WatchMnemonics(&app);
    TFMain window(QApplication::arguments());
    window.show();
    return QApplication::exec();
}
