// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

// Runs `action` once, on the turn of the event loop after the platform
// first exposed `window` (a top-level widget, shown now or later): the
// expose has painted the window by then. Work that needs not hold the first
// paint (a search, a comparison) waits for it this way. Nothing runs when
// the window goes first.
void RunAfterFirstPaint(QWidget *window, std::function<void()> action);
