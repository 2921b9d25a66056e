#pragma once

#include <QIcon>

// The program's own pictures (icons.qrc). Every window that shows them calls
// InitIcons first: the resource lives in a static library, and only a call
// keeps the linker from dropping it.
void InitIcons();
// ":/icons/<name>.png", with its @2x variant for high-density screens.
QIcon ProgramIcon(const char *name);
