#pragma once

#include <QIcon>

class QLabel;
class QString;
class QWidget;

// The program's own pictures (icons.qrc). Every window that shows them calls
// InitIcons first: the resource lives in a static library, and only a call
// keeps the linker from dropping it.
void InitIcons();
// ":/icons/<name>.png", with its @2x variant for high-density screens.
QIcon ProgramIcon(const char *name);
// A 32 by 32 picture of the program's icon `icon` in a label named `name`.
QLabel *MakePicture(const QString &name, const char *icon, QWidget *parent);
