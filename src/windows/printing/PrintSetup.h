// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The printer set-up dialog (printer, copies, orientation, pages 1 to the
// page count). Tests answer it through TPrintHook without any window.
// True when the user accepted; `printer` then holds the choice.
bool PrintSetup(QPrinter &printer, int pages, QWidget *parent);

namespace TPrintHook {
struct Answer {
    bool Accept = false;
    int FromPage = 0; // 0: every page
    int ToPage = 0;
    int Copies = 1;
    QString OutputFile; // printed as PDF into this file
};
// The answer of the next print dialog; while one is queued no dialog shows.
void answerNext(const Answer &answer);
// Print dialogs run (or answered) since the last clear().
int shown();
void clear();
} // namespace TPrintHook
