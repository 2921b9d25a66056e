#include "support/RuntimeFolder.h"
#include "windows/main/Main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    ProvideRuntimeFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qira-utils"));
    QApplication::setOrganizationName(QStringLiteral("qira-utils"));
    // The installed desktop entry: its icon and name stand for the window in
    // the task bar (Wayland asks for it by this name).
    QGuiApplication::setDesktopFileName(QStringLiteral("qira-utils"));
    TFMain window(QApplication::arguments());
    window.show();
    return QApplication::exec();
}
