// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// The program's message boxes and file dialogs. Captions come from the
// catalogue: error 401, information 402, question 403.
//
// Tests drive flows that show boxes through TDialogHook: queue the answers of
// the next boxes (and the next file names) and read back what was shown,
// without any window appearing.

// Error box: error icon, OK.
void ShowError(const QString &text, QWidget *parent = nullptr);
// Writes the settings file after a change the user made (marked changed
// first, so that the end of the run tries again); a file that cannot be
// written is said, naming it. False then.
bool StoreSettings(QWidget *parent = nullptr);
// Information box: exclamation icon, OK.
void ShowInfo(const QString &text, QWidget *parent = nullptr);
// Question: question icon, Yes and No; true for Yes. No is the default button
// and Escape answers No. While the program is ending (SetProgramEnding(true))
// it answers No without showing anything. Yes and No answer to their first letter.
bool AskQuestion(const QString &text, QWidget *parent = nullptr);
// The same with a check box below the text: `checked` is its state when the
// box opens and, on return, as the user left it (whatever the answer).
bool AskQuestion(const QString &text, const QString &checkText, bool &checked, QWidget *parent = nullptr);
// The same question with one more button, `moreText`, that runs `more` and
// asks again (the write to the receiver offers its comparison so), and the
// check box when `checked` is given. Enter presses Yes only when
// `yesDefault`. A queued QMessageBox::Help answers with that button.
bool AskQuestionMore(const QString &text, bool yesDefault, const QString &moreText,
                     const std::function<void()> &more, QWidget *parent = nullptr,
                     const QString &checkText = QString(), bool *checked = nullptr);
// Asks before an existing file is replaced (default No); true when it is not
// there, is no regular file (the save then says why it cannot write it) or
// the user says Yes. The save dialogs leave this question to their callers,
// who ask it about the name finally written.
bool ConfirmOverwrite(const QString &fileName, QWidget *parent = nullptr);
// Yes / No / Cancel question (caption 403); returns QMessageBox::Yes, No or Cancel.
QMessageBox::StandardButton AskYesNoCancel(const QString &text, QWidget *parent = nullptr);
// The same with another catalogue caption (the main window's "save changes?"
// box uses 136). Escape or closing the box answers Cancel.
QMessageBox::StandardButton AskYesNoCancel(const QString &text, int captionMessage,
                                           QWidget *parent = nullptr);

void SetProgramEnding(bool ending);

// A dialog of fixed size: a title with the system menu and a close button,
// never minimise or maximise (the window manager is told so in the window's
// hints; Qt's default flags leave the choice to it).
void SetFixedDialogFrame(QDialog *dialog);
bool ProgramEnding();

// File dialogs. `filters` are pairs of description and masks; masks are
// widened to match any letter case ("*.txt" also matches "*.TXT", "*.Txt").
// Empty result when the user cancels. Without a `folder` a dialog opens in the
// folder of the file last chosen in it (while the main window keeps the UI
// state); a dialog is known by its window, open or save, and its extensions.
QString OpenFileName(QWidget *parent, const QString &caption, const QStringList &filters,
                     const QString &folder = QString());
QString SaveFileName(QWidget *parent, const QString &caption, const QStringList &filters,
                     const QString &folder = QString(), QString *chosenFilter = nullptr);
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
    // The folder a file dialog opened in (empty: the working folder).
    QString folder = {};
    // A file dialog's filters as offered ("Tipo Sdx (*.Sdx *.SDX *.sdx)").
    QStringList filters = {};
    // A question's check box: its text (empty: none) and its state on return.
    QString check = {};
    bool checked = false;
};
// Answers for the next boxes, used in order. While any are queued no box is shown.
void answerNext(QMessageBox::StandardButton answer);
// States for the check boxes of the next questions that have one, as if the
// user had set them.
void checkNext(bool checked);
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
