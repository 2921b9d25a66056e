#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// The program's message boxes and file dialogs. Captions come from the
// catalogue: error 401, information 402, question 403.
//
// Tests drive flows that show boxes through TDialogHook: queue the answers of
// the next boxes (and the next file names) and read back what was shown,
// without any window appearing.

// Error box: error icon, OK.
void ShowError(const QString &text, QWidget *parent = nullptr);
// Information box: exclamation icon, OK.
void ShowInfo(const QString &text, QWidget *parent = nullptr);
// Question: question icon, Yes and No; true for Yes. No is the default button
// and Escape answers No. While the program is ending (SetProgramEnding(true))
// it answers No without showing anything. Yes and No answer to their first letter.
bool AskQuestion(const QString &text, QWidget *parent = nullptr);
// Whether an existing file may be replaced, in the words of Qt's file dialog
// (the catalogue has no such text). Asked as AskQuestion asks.
bool AskReplaceFile(const QString &fileName, QWidget *parent = nullptr);
// Yes / No / Cancel question (caption 403); returns QMessageBox::Yes, No or Cancel.
QMessageBox::StandardButton AskYesNoCancel(const QString &text, QWidget *parent = nullptr);
// The same with another catalogue caption (the main window's "save changes?"
// box uses 136). Escape or closing the box answers Cancel.
QMessageBox::StandardButton AskYesNoCancel(const QString &text, int captionMessage,
                                           QWidget *parent = nullptr);

void SetProgramEnding(bool ending);
bool ProgramEnding();

// File dialogs. `filters` are pairs of description and masks; masks are
// widened to match any letter case ("*.txt" also matches "*.TXT", "*.Txt").
// Empty result when the user cancels.
QString OpenFileName(QWidget *parent, const QString &caption, const QStringList &filters,
                     const QString &folder = QString());
// With `confirmOverwrite` false the dialog does not ask about replacing the
// chosen file: for a caller that changes the name and asks about the final one.
QString SaveFileName(QWidget *parent, const QString &caption, const QStringList &filters,
                     const QString &folder = QString(), QString *chosenFilter = nullptr,
                     bool confirmOverwrite = true);
// "Texto (*.txt)" -> "Texto (*.txt *.TXT *.Txt)".
QString CaseInsensitiveFilter(const QString &filter);

namespace TDialogHook {
enum class Kind { Error, Info, Question, YesNoCancel, OpenFile, SaveFile };
struct Shown {
    Kind kind;
    QString text; // message text, or the caption of a file dialog
    QString caption = {}; // the box's caption (catalogue text)
    // The button Enter presses; NoButton when the box keeps Qt's choice.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};
// Answers for the next boxes, used in order. While any are queued no box is shown.
void answerNext(QMessageBox::StandardButton answer);
// File names for the next file dialogs ("" = cancel).
void fileNext(const QString &fileName);
// What was shown (or answered from the queue) since the last clear(); the
// latest 1000 at most.
const QList<Shown> &shown();
void clear();
// True when an answer or file name is queued.
bool active();

// A file name for the next file dialog, choosing filter `filterIndex` (the
// description of that pair is handed back as the chosen filter).
void fileNext(const QString &fileName, int filterIndex);
// While silent no box or dialog is ever shown, queued or not: boxes without a
// queued answer give OK, No or Cancel, file dialogs without a name give "".
// An error or information box takes a queued answer only when it is OK; a
// queued answer a box cannot give stays for the next box.
void setSilent(bool silent);
bool silent();
} // namespace TDialogHook
