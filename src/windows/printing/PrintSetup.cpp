// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/printing/PrintSetup.h"

#include <QList>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Sets up a printer through the system's print dialog or, when answers are queued, from the oldest
// of them; the queue and the count of requests live in one static that PrintSetup() and TPrintHook
// share.
struct HookState {
    QList<TPrintHook::Answer> answers;
    int shown = 0;
};

HookState &hook()
{
    static HookState state;
    return state;
}

} // namespace

bool PrintSetup(QPrinter &printer, int pages, QWidget *parent)
{
    HookState &h = hook();
    ++h.shown;
    // Clears the range left by an earlier job, so without a new choice the whole document is
    // printed.
    printer.setFromTo(0, 0);
    if (!h.answers.isEmpty()) {
        const TPrintHook::Answer a = h.answers.takeFirst();
        if (!a.Accept)
            return false;
        if (!a.OutputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(a.OutputFile);
        }
        if (a.FromPage > 0)
            printer.setFromTo(a.FromPage, a.ToPage);
        printer.setCopyCount(a.Copies);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    // With no pages the range is still valid, 1 to 1.
    dialog.setMinMax(1, qMax(1, pages));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    return dialog.exec() == QDialog::Accepted;
}

namespace TPrintHook {

void answerNext(const Answer &answer)
{
    hook().answers << answer;
}

int shown()
{
    return hook().shown;
}

void clear()
{
    hook().answers.clear();
    hook().shown = 0;
}

} // namespace TPrintHook
