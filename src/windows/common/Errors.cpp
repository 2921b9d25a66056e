// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/Errors.h"

#include "database/QIRACheck.h"
#include "database/QIRAData.h"
#include "windows/common/Dialogs.h"
#include "support/Lang.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>

namespace {
// Shows the problems found in channel data as a list in a fixed-size dialog, and runs the flows
// for checking, checking an import and purging. SetLines() fills the list and refits the window,
// so it can be called again on an open object. CheckDataDialog() uses one dialog twice: first with
// the button to start the repair, then, after ShowOnlyList(), for the result. The other two flows
// ask through AskQuestion() before they go on.
constexpr int MemoLeft = 8;
constexpr int MemoTop = 8;
constexpr int MemoWidth = 270;
constexpr int MemoHeight = 180;
constexpr int ButtonWidth = 148;
constexpr int ButtonHeight = 25;
// 8 + 270 + 8 = 286 wide and 8 + 180 + 8 + 25 + 8 = 229 high. fitLines() may widen the window but
// keeps the height.
constexpr int ClientWidth = MemoLeft + MemoWidth + MemoLeft;
constexpr int ClientHeight = MemoTop + MemoHeight + 8 + ButtonHeight + 8;
} // namespace

TFErrors::TFErrors(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FErrors"));
    SetFixedDialogFrame(this);
    setFixedSize(ClientWidth, ClientHeight);

    R = new QTextEdit(this);
    R->setObjectName(QStringLiteral("R"));
    R->setReadOnly(true);
    // Names are shown as they are, never interpreted as markup.
    R->setAcceptRichText(false);
    R->setLineWrapMode(QTextEdit::NoWrap);
    R->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    R->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    R->setGeometry(MemoLeft, MemoTop, MemoWidth, MemoHeight);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry((ClientWidth - ButtonWidth) / 2, MemoTop + MemoHeight + 8, ButtonWidth, ButtonHeight);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // Comes last because it sets the text of BitBtn1, which has to exist by then.
    FormCreate();
}

void TFErrors::FormCreate()
{
    BitBtn1->setText(LangText(1001));
}

void TFErrors::SetLines(const QStringList &lines)
{
    R->setPlainText(lines.join(u'\n'));
    fitLines(lines);
}

void TFErrors::fitLines(const QStringList &lines)
{
    // The list shows its lines whole, in any language, up to most of the
    // screen; the stated size is the least it takes.
    const QFontMetrics fm(R->font());
    int longest = 0;
    for (const QString &line : lines)
        longest = std::max(longest, fm.horizontalAdvance(line));
    // Width taken by frame, document margins and the vertical scroll bar, added so that the
    // longest line fits beside them.
    const int chrome = 2 * R->frameWidth() + 2 * int(R->document()->documentMargin())
                       + R->verticalScrollBar()->sizeHint().width() + 4;
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // On a screen 1920 wide this is 1728 - 16 = 1712.
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 - 2 * MemoLeft : MemoWidth;
    // The inner max keeps the upper bound from falling below MemoWidth on a narrow screen;
    // std::clamp needs its bounds in order.
    const int memo = std::clamp(longest + chrome, MemoWidth, std::max(MemoWidth, most));
    // isHidden() is true only after an explicit hide(), so it also works before the dialog is
    // shown, when isVisible() would be false for any child.
    const bool onlyList = BitBtn1->isHidden();
    const int width = memo + 2 * MemoLeft;
    setFixedSize(width, ClientHeight);
    BitBtn1->move((width - ButtonWidth) / 2, MemoTop + MemoHeight + 8);
    R->setGeometry(onlyList ? rect() : QRect(MemoLeft, MemoTop, memo, MemoHeight));
}

QStringList TFErrors::Lines() const
{
    const QString text = R->toPlainText();
    // Splitting an empty text would give one empty line instead of none.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TFErrors::ShowOnlyList()
{
    BitBtn1->hide();
    R->setGeometry(rect());
}

// ---------------------------------------------------------------------------

bool CheckDataDialog(TQIRAData &data, QWidget *owner)
{
    QStringList lines;
    if (!data.CheckErrors(&lines)) {
        ShowInfo(LangText(1916), owner);
        return false;
    }
    TFErrors errors(owner);
    errors.SetLines(lines);
    errors.setWindowTitle(LangText(1914));
    // Closing the window or pressing Escape ends here, before FixErrors() is called.
    if (errors.exec() != QDialog::Accepted)
        return false;
    // Has to precede the second SetLines(), whose fitLines() sees the hidden button and gives the
    // whole window to the list.
    errors.ShowOnlyList();
    errors.setWindowTitle(LangText(1915));
    data.FixErrors(lines);
    errors.SetLines(lines);
    errors.exec();
    return !lines.isEmpty();
}

bool ImportCheckDialog(const TQIRAData &import, QWidget *owner)
{
    QStringList lines;
    if (!import.CheckErrors(&lines))
        return false;
    if (AskQuestion(LangText(1913), owner)) {
        TFErrors errors(owner);
        errors.SetLines(lines);
        // With the button disabled the list is for reading only and is left by Escape or the close
        // button; the result of exec() is not used.
        errors.BitBtn1->setEnabled(false);
        errors.setWindowTitle(LangText(1914));
        errors.exec();
    }
    // True says that errors were found, whether or not the user chose to look at them.
    return true;
}

bool PurgeDialog(TQIRAData &data, QWidget *owner)
{
    if (!AskQuestion(LangText(1908), owner))
        return false;
    // Runs only after a Yes, and before PurgeReportText(), which reports from the same data.
    data.BorraNoUsados();
    ShowInfo(PurgeReportText(data), owner);
    return true;
}
