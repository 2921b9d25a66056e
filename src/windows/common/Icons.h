// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/TableKind.h"

#include <QIcon>

class QLabel;
class QPixmap;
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

// Pictures drawn for the program: television and radio (row icons, the
// channel editor's type picture).
QIcon ChannelIcon(bool radio);
QPixmap ChannelPicture(bool radio, int size);

// Row pictures, 16 by 16, one per table; channel rows show a television, or
// with radio a loudspeaker.
QIcon ViewIcon(TTableKind kind, bool radio = false);
