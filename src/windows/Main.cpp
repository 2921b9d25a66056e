/*
 * Sets up the main window's name, minimum size and title with the newest version.
 */
#include "windows/Main.h"

#include "support/Version.h"

TFMain::TFMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("QIRA 7000 Utils ") + VersionText());
    setMinimumSize(640, 480);
}

TFMain::~TFMain() = default;
