#include "windows/main/Main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qira-utils"));
    QApplication::setOrganizationName(QStringLiteral("qira-utils"));
    TFMain window(QApplication::arguments());
    window.show();
    return QApplication::exec();
}
