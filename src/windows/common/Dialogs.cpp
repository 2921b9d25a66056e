// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/Dialogs.h"

#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/UiState.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Shows the program's message boxes and file dialogs, or answers them from queues without opening
// a window. runBox() and runFileDialog() do the work behind the public functions;
// AskQuestionMore() builds its own box for its extra button and goes through runBox() only when
// the hook answers. An entry is first recorded in the shared HookState, then hookTakesOver()
// chooses between queue and screen, so the log covers both ways. Details are filled into the last
// entry afterwards, which is why record() has to run before shown.last() is used.
bool gEnding = false;

// An answer as default-constructed has an empty name, which counts as a cancelled dialog.
struct FileAnswer {
    QString name;
    int filter = 0;
};

// The three queues are used up from the front, independently of one another; `shown` is the log
// that record() appends to.
struct HookState {
    QList<QMessageBox::StandardButton> answers;
    QList<FileAnswer> files;
    QList<bool> checks;
    QList<TDialogHook::Shown> shown;
    bool silent = false;
};

HookState &hook()
{
    // One state for the whole process, built on first use and handed out by reference, so the
    // public TDialogHook functions and the dialogs work on the same queues.
    static HookState state;
    return state;
}

bool hookTakesOver()
{
    // Any one queue is enough, whatever its kind: with only a file name queued, a message box is
    // not shown either and gives its escape answer.
    return hook().silent || TDialogHook::active();
}

void record(TDialogHook::Kind kind, const QString &text, const QString &caption)
{
    TDialogHook::Shown s{kind, text};
    s.caption = caption;
    // Kept for tests; in a long session only the latest boxes are remembered.
    constexpr qsizetype kKept = 1000;
    QList<TDialogHook::Shown> &list = hook().shown;
    // With 1000 entries stored, 1000 - 1000 + 1 = 1 is removed from the front, and the append
    // below brings the list back to 1000.
    if (list.size() >= kKept)
        list.remove(0, list.size() - kKept + 1);
    list << s;
}

// "Si" -> "&Si": a box's buttons answer to their first letter, unless an
// earlier button of the box already took it.
QString withMnemonic(const QString &text, QString &taken)
{
    QString plain = text;
    // An ampersand of the text itself is doubled, since a single one would mark a mnemonic.
    plain.replace(u'&', QStringLiteral("&&"));
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain.at(i);
        if (c == u'&') {
            // Steps over the second half of a doubled ampersand, so that the mark is not put
            // inside the pair.
            ++i;
            continue;
        }
        if (!c.isLetterOrNumber())
            continue;
        // Only the first letter or digit is tried. If "Si" took the s, a later "Salir" stays
        // without a mnemonic instead of getting one on its a.
        if (taken.contains(c.toLower()))
            return plain;
        taken += c.toLower();
        return plain.left(i) + u'&' + plain.mid(i);
    }
    return plain;
}

// Boxes follow the catalogue's language, buttons included.
void labelButtons(QMessageBox &box)
{
    // The order counts: Yes comes before No and so has first claim to a letter. OK and Cancel
    // neither get a mnemonic nor reserve a letter.
    const struct {
        QMessageBox::StandardButton button;
        int message;
        bool mnemonic;
    } labels[] = {{QMessageBox::Ok, 2, false},
                  {QMessageBox::Cancel, 3, false},
                  {QMessageBox::Yes, 404, true},
                  {QMessageBox::No, 405, true}};
    QString taken;
    for (const auto &l : labels)
        if (QAbstractButton *b = box.button(l.button))
            b->setText(l.mnemonic ? withMnemonic(LangText(l.message), taken) : LangText(l.message));
}

// A box sized to a short text is narrower than its caption with the window
// manager's buttons beside it, which then cuts the caption ("Info…ión").
void fitTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    // The caption is measured in bold, so that a frame drawing its title in bold has room for it.
    QFont bold = box.font();
    bold.setBold(true);
    // Room for the frame's icon and its three buttons.
    constexpr int frameButtons = 140;
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + frameButtons;
    // A spacer of no height in a new last row, across all columns, asks for the width without
    // moving the box's contents.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// Common path of the message boxes: records the box, then takes the answer from the queue or from
// a real window. `escape` is the answer for Escape and the fallback when nothing usable was queued
// or returned. A non-null `checked` adds the check box; it is read for the initial state and
// written on return.
QMessageBox::StandardButton runBox(TDialogHook::Kind kind, QMessageBox::Icon icon, int caption,
                                   const QString &text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton escape, QWidget *parent,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                   const QString &checkText = QString(), bool *checked = nullptr)
{
    const QString title = LangText(caption);
    record(kind, text, title);
    hook().shown.last().defaultButton = defaultButton;
    hook().shown.last().check = checked ? checkText : QString();
    if (hookTakesOver()) {
        HookState &h = hook();
        // A queued check state is used even when no answer is queued; without one `checked` keeps
        // the caller's value, and that is what gets logged.
        if (checked && !h.checks.isEmpty())
            *checked = h.checks.takeFirst();
        if (checked)
            h.shown.last().checked = *checked;
        // A queued answer that the box cannot give (say Yes for an error box)
        // is left for the next box.
        if (!h.answers.isEmpty() && (buttons & h.answers.first()))
            return h.answers.takeFirst();
        return escape;
    }
    QMessageBox box(icon, title, text, buttons, parent ? parent : QApplication::activeWindow());
    labelButtons(box);
    fitTitle(box);
    box.setEscapeButton(escape);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (checked) {
        auto *check = new QCheckBox(checkText, &box);
        check->setObjectName(QStringLiteral("CheckBox"));
        check->setChecked(*checked);
        box.setCheckBox(check);
    }
    const int result = box.exec();
    if (checked && box.checkBox()) {
        *checked = box.checkBox()->isChecked();
        hook().shown.last().checked = *checked;
    }
    const auto answer = QMessageBox::StandardButton(result);
    // A result that is not one of the offered buttons counts as the escape answer.
    return (buttons & answer) ? answer : escape;
}

// "*.txt" -> "*.txt *.TXT *.Txt": globs on Linux match case-sensitively.
QStringList widenMask(const QString &mask)
{
    // The third entry is a placeholder, replaced below by the capitalised form if the mask has an
    // extension. "*.Sdx" gives "*.Sdx", "*.SDX", "*.Sdx" and "*.sdx", three masks once the repeat
    // is gone; "*.*" shrinks to one.
    QStringList out{mask, mask.toUpper(), mask};
    const qsizetype dot = mask.lastIndexOf(u'.');
    if (dot >= 0 && dot + 1 < mask.size()) {
        const QString ext = mask.mid(dot + 1).toLower();
        out[2] = mask.left(dot + 1) + ext.left(1).toUpper() + ext.mid(1);
    }
    out << mask.toLower();
    out.removeDuplicates();
    return out;
}

QString widenMasks(const QString &masks)
{
    QStringList out;
    // Masks may be separated by semicolons, blanks or both; empty pieces are skipped.
    for (const QString &m : masks.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
        out << widenMask(m);
    out.removeDuplicates();
    return out.join(u' ');
}

// The two lists run in parallel: the same index gives a filter and its description.
// runFileDialog() relies on this to translate between what Qt reports and what the caller knows.
struct Filters {
    QStringList qt;           // "Texto (*.txt *.TXT *.Txt)"
    QStringList descriptions; // as the caller named them
};

bool isQtFilter(const QString &f)
{
    const QString t = f.trimmed();
    return t.endsWith(u')') && t.contains(u'(');
}

// Pairs of description and masks; lists of complete "Text (*.txt)" filters
// are accepted too.
Filters buildFilters(const QStringList &filters)
{
    Filters out;
    // An odd count cannot be pairs. With an even count, a second element that looks like "Text
    // (*.txt)" shows that the list holds complete filters, since in a pair that place holds bare
    // masks.
    bool qtStyle = filters.size() % 2 != 0;
    for (qsizetype i = 1; i < filters.size() && !qtStyle; i += 2)
        qtStyle = isQtFilter(filters.at(i));
    if (qtStyle) {
        for (const QString &f : filters) {
            out.qt << CaseInsensitiveFilter(f);
            const qsizetype open = f.lastIndexOf(u'(');
            // "Text (*.txt)" is described as "Text"; an entry without parentheses is its own
            // description.
            out.descriptions << (isQtFilter(f) ? f.left(open).trimmed() : f);
        }
        return out;
    }
    for (qsizetype i = 0; i + 1 < filters.size(); i += 2) {
        out.qt << filters.at(i) + QStringLiteral(" (") + widenMasks(filters.at(i + 1)) + u')';
        out.descriptions << filters.at(i);
    }
    return out;
}

// Which dialog this is, the same in every language: its window, open or
// save, and the extensions it offers ("FMain/open.dat.bin").
QString dialogKey(bool save, QWidget *parent, const QStringList &qtFilters)
{
    QString key = (parent ? parent->window()->objectName() : QString()) + (save ? u"/save" : u"/open");
    // Only the extensions go into the key, because the descriptions around them change with the
    // language.
    static const QRegularExpression ext(QStringLiteral("\\*\\.(\\w+)"));
    QStringList seen;
    for (const QString &f : qtFilters)
        for (auto it = ext.globalMatch(f); it.hasNext();) {
            const QString e = it.next().captured(1).toLower();
            // Lower case folds the widened masks together again: "*.dat *.DAT *.Dat" adds a single
            // "dat". Extensions keep the order of first appearance, so reordering a dialog's
            // filters changes its key and its remembered folder is no longer found.
            if (!seen.contains(e))
                seen << e;
        }
    return key + u'.' + seen.join(u'.');
}

// Common path of the open and save dialogs. `chosenFilter` works both ways: on entry its
// description picks the preselected filter, on return it names the one the user chose. A cancelled
// dialog leaves it as it was and returns an empty name.
QString runFileDialog(bool save, QWidget *parent, const QString &caption, const QStringList &filters,
                      const QString &given, QString *chosenFilter)
{
    const Filters f = buildFilters(filters);
    // Without a folder of the caller's, the dialog opens where the user last
    // chose a file in it.
    const QString key = dialogKey(save, parent, f.qt);
    QString folder = given;
    // The caller's folder wins over the remembered one. UiState() can be null, and then the folder
    // stays empty.
    if (folder.isEmpty() && UiState())
        folder = UiState()->LastFolder(key);
    record(save ? TDialogHook::Kind::SaveFile : TDialogHook::Kind::OpenFile, caption, caption);
    hook().shown.last().folder = folder;
    hook().shown.last().filters = f.qt;
    // Both exits pass through here, so a queued file name updates the remembered folder just as a
    // chosen one does. A cancel leaves it alone.
    const auto remember = [&key](const QString &name) {
        if (!name.isEmpty() && UiState())
            UiState()->SetLastFolder(key, QFileInfo(name).absolutePath());
        return name;
    };
    if (hookTakesOver()) {
        HookState &h = hook();
        // An empty queue gives the default answer, a cancel.
        const FileAnswer answer = h.files.isEmpty() ? FileAnswer() : h.files.takeFirst();
        // An index outside the filters, such as -1, gives an empty description.
        if (chosenFilter && !answer.name.isEmpty())
            *chosenFilter = answer.filter >= 0 && answer.filter < f.descriptions.size()
                ? f.descriptions.at(answer.filter)
                : QString();
        return remember(answer.name);
    }
    QString selected;
    if (chosenFilter) {
        // The caller knows descriptions, Qt wants the complete filter text; the shared index
        // converts one into the other.
        const qsizetype i = f.descriptions.indexOf(*chosenFilter);
        if (i >= 0)
            selected = f.qt.at(i);
    }
    if (selected.isEmpty() && !f.qt.isEmpty())
        selected = f.qt.first();
    QWidget *owner = parent ? parent : QApplication::activeWindow();
    const QString filter = f.qt.join(QStringLiteral(";;"));
    // The overwrite question is the program's own (ConfirmOverwrite): No by
    // default, and about the name with its final extension.
    const QString name = save ? QFileDialog::getSaveFileName(owner, caption, folder, filter, &selected,
                                                             QFileDialog::DontConfirmOverwrite)
                              : QFileDialog::getOpenFileName(owner, caption, folder, filter, &selected);
    if (chosenFilter && !name.isEmpty()) {
        // Qt has put the filter in use at closing into `selected`; it is turned back into the
        // caller's description, or an empty text if it is none of the offered ones.
        const qsizetype i = f.qt.indexOf(selected);
        *chosenFilter = i >= 0 ? f.descriptions.at(i) : QString();
    }
    return remember(name);
}

} // namespace

void ShowError(const QString &text, QWidget *parent)
{
    runBox(TDialogHook::Kind::Error, QMessageBox::Critical, 401, text, QMessageBox::Ok, QMessageBox::Ok,
           parent);
}

void ShowInfo(const QString &text, QWidget *parent)
{
    runBox(TDialogHook::Kind::Info, QMessageBox::Warning, 402, text, QMessageBox::Ok, QMessageBox::Ok,
           parent);
}

bool StoreSettings(QWidget *parent)
{
    // Set before Save(), so that the settings still count as changed if writing fails.
    GConfig().Modified = true;
    if (GConfig().Save())
        return true;
    ShowError(LangText(140) + u' ' + QDir::toNativeSeparators(GConfig().FileName()), parent);
    return false;
}

bool AskQuestion(const QString &text, QWidget *parent)
{
    // Checked before runBox(), so a question during shutdown is neither logged nor takes a queued
    // answer.
    if (ProgramEnding())
        return false;
    // Every question asks before something is removed, replaced or sent: Enter
    // must not say Yes by accident.
    return runBox(TDialogHook::Kind::Question, QMessageBox::Question, 403, text,
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No, parent, QMessageBox::No)
        == QMessageBox::Yes;
}

bool AskQuestion(const QString &text, const QString &checkText, bool &checked, QWidget *parent)
{
    if (ProgramEnding())
        return false;
    // `checked` is written by runBox() whatever the answer, so a caller that should keep the
    // setting only on Yes has to test the result first.
    return runBox(TDialogHook::Kind::Question, QMessageBox::Question, 403, text,
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No, parent, QMessageBox::No, checkText, &checked)
        == QMessageBox::Yes;
}

// Asks in a loop: the extra button runs `more` and the question comes up again, until another
// answer ends it. The box is rebuilt on each round, and `checked` carries the check box state from
// one to the next.
bool AskQuestionMore(const QString &text, bool yesDefault, const QString &moreText,
                     const std::function<void()> &more, QWidget *parent, const QString &checkText, bool *checked)
{
    const QMessageBox::StandardButton dflt = yesDefault ? QMessageBox::Yes : QMessageBox::No;
    for (;;) {
        // Tested on each round, because the program may have begun to end while the box was open
        // or `more` ran.
        if (ProgramEnding())
            return false;
        if (hookTakesOver()) {
            // The real extra button has no standard code, so Help stands for it here and has to be
            // among the offered buttons for runBox() to accept it from the queue.
            const QMessageBox::StandardButton answer =
                runBox(TDialogHook::Kind::Question, QMessageBox::Question, 403, text,
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Help, QMessageBox::No, parent, dflt,
                       checkText, checked);
            if (answer != QMessageBox::Help)
                return answer == QMessageBox::Yes;
            more();
            continue;
        }
        record(TDialogHook::Kind::Question, text, LangText(403));
        hook().shown.last().defaultButton = dflt;
        hook().shown.last().check = checked ? checkText : QString();
        QMessageBox box(QMessageBox::Question, LangText(403), text, QMessageBox::Yes | QMessageBox::No,
                        parent ? parent : QApplication::activeWindow());
        labelButtons(box);
        fitTitle(box);
        if (checked) {
            auto *check = new QCheckBox(checkText, &box);
            check->setObjectName(QStringLiteral("CheckBox"));
            check->setChecked(*checked);
            box.setCheckBox(check);
        }
        QPushButton *moreButton = box.addButton(moreText, QMessageBox::ActionRole);
        moreButton->setObjectName(QStringLiteral("MoreButton"));
        box.setEscapeButton(QMessageBox::No);
        box.setDefaultButton(dflt);
        box.exec();
        // Stored before the clicked button is looked at, so that a tick made before pressing the
        // extra button survives into the next round.
        if (checked && box.checkBox()) {
            *checked = box.checkBox()->isChecked();
            hook().shown.last().checked = *checked;
        }
        // The button is recognised by its pointer; exec()'s result is not used, since Qt gives no
        // standard value for a custom button.
        if (box.clickedButton() == moreButton) {
            more();
            continue;
        }
        // Escape and closing the box count as the No button, set as the escape button above, and
        // so give false.
        return box.clickedButton() == box.button(QMessageBox::Yes);
    }
}

bool ConfirmOverwrite(const QString &fileName, QWidget *parent)
{
    // isFile() follows symbolic links, so a link to an existing file is asked about too. For a
    // folder it is false, and no question appears.
    if (!QFileInfo(fileName).isFile())
        return true;
    // Qt's own words for it, in Spanish where its translation is installed.
    return AskQuestion(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                           .arg(QDir::toNativeSeparators(fileName)),
                       parent);
}

QMessageBox::StandardButton AskYesNoCancel(const QString &text, QWidget *parent)
{
    return AskYesNoCancel(text, 403, parent);
}

QMessageBox::StandardButton AskYesNoCancel(const QString &text, int captionMessage, QWidget *parent)
{
    // Enter answers Yes here, while Escape, closing the box and an unanswered silent box give
    // Cancel.
    return runBox(TDialogHook::Kind::YesNoCancel, QMessageBox::Question, captionMessage, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel, parent,
                  QMessageBox::Yes);
}

void SetFixedDialogFrame(QDialog *dialog)
{
    // The window type is a value within a bit mask, not a separate flag, so the old type has to be
    // cleared before Qt::Dialog is set.
    Qt::WindowFlags flags = dialog->windowFlags() & ~Qt::WindowType_Mask;
    flags &= ~(Qt::WindowMinMaxButtonsHint | Qt::WindowFullscreenButtonHint | Qt::WindowContextHelpButtonHint);
    // CustomizeWindowHint turns off the default title bar hints, leaving the ones listed here.
    flags |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    // Qt hides a window whose flags change, so call this before the dialog is shown.
    dialog->setWindowFlags(flags);
}

void SetProgramEnding(bool ending)
{
    gEnding = ending;
}

bool ProgramEnding()
{
    // Also true once Qt is taking the application object down, even if SetProgramEnding() was not
    // called.
    return gEnding || QCoreApplication::closingDown();
}

QString OpenFileName(QWidget *parent, const QString &caption, const QStringList &filters,
                     const QString &folder)
{
    return runFileDialog(false, parent, caption, filters, folder, nullptr);
}

QString SaveFileName(QWidget *parent, const QString &caption, const QStringList &filters,
                     const QString &folder, QString *chosenFilter)
{
    return runFileDialog(true, parent, caption, filters, folder, chosenFilter);
}

QString CaseInsensitiveFilter(const QString &filter)
{
    // The last pair of parentheses holds the masks: in "Data (old) (*.dat)" only "*.dat" is
    // widened. Text without such a pair is treated as bare masks.
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return widenMasks(filter);
    return filter.left(open + 1) + widenMasks(filter.mid(open + 1, close - open - 1))
        + filter.mid(close);
}

namespace TDialogHook {

void answerNext(QMessageBox::StandardButton answer)
{
    hook().answers << answer;
}

void checkNext(bool checked)
{
    hook().checks << checked;
}

void fileNext(const QString &fileName)
{
    // Index 0 hands back the first filter's description.
    fileNext(fileName, 0);
}

void fileNext(const QString &fileName, int filterIndex)
{
    hook().files << FileAnswer{fileName, filterIndex};
}

const QList<Shown> &shown()
{
    return hook().shown;
}

void clear()
{
    // Empties the queues and the log but leaves `silent` as it is; setSilent(false) has to be
    // called separately.
    HookState &h = hook();
    h.answers.clear();
    h.files.clear();
    h.checks.clear();
    h.shown.clear();
}

bool active()
{
    // Queued check states count as well, so checkNext() alone already keeps boxes off the screen.
    return !hook().answers.isEmpty() || !hook().files.isEmpty() || !hook().checks.isEmpty();
}

void setSilent(bool silent)
{
    hook().silent = silent;
}

bool silent()
{
    return hook().silent;
}

} // namespace TDialogHook
