// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;
class QMenuBar;
class QObject;
class QWidget;

// The Alt+letter keys of the menus and of every window's buttons, check
// boxes, radio buttons, group boxes and labels that name a control, assigned
// from their texts (logic/Mnemonics) whenever a menu or a window is shown.
void ApplyMnemonics(QMenuBar *bar);
void ApplyMnemonics(QMenu *menu);
void ApplyMnemonics(QWidget *window);

// Watches the whole application from now on, for as long as `owner` lives.
void WatchMnemonics(QObject *owner);
