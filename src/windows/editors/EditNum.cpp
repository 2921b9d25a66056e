// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/editors/EditNum.h"

#include "support/Utils.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>

// Keeps a line edit holding a number that obeys FRules. A key that passes keyPressEvent goes on to
// QLineEdit, whose textChanged runs Change, and Change puts in place whatever NumValidatedText
// makes of the new text. FPrevious is the earlier text given to that check, so it is refreshed
// before a key, a value or a rule alters anything. The setters keep digit grouping apart from
// decimals, and a length limit apart from a range.
TEditNum::TEditNum(QWidget *parent)
    : QLineEdit(parent)
{
    const QLocale locale;
    FRules.Thousands = locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator().at(0);
    FRules.Decimal = locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint().at(0);
    // The text is read with both separators, so they must differ: if both were ',', Thousands
    // becomes '.'.
    if (FRules.Thousands == FRules.Decimal)
        FRules.Thousands = FRules.Decimal == u'.' ? QChar(u',') : QChar(u'.');
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    setText(QStringLiteral("0"));
    FPrevious = text();
}

void TEditNum::SetAutoPoints(bool v)
{
    if (v == FRules.AutoPoints)
        return;
    rememberText();
    FRules.AutoPoints = v;
    if (v) {
        // Grouping and decimals exclude each other: turning one on turns the other off.
        SetDecSeparator(false);
        Change();
    } else {
        QString t = text();
        t.remove(FRules.Thousands);
        setText(t); // validated through textChanged
        // setText emits nothing when there was no separator to remove, so the rules are applied
        // here too.
        Change();
    }
}

void TEditNum::SetDecSeparator(bool v)
{
    if (v == FRules.DecSeparator)
        return;
    if (v) {
        FRules.DecSeparator = true;
        SetAutoPoints(false);
    } else {
        // Read first, then clear the flag, then write: NumRealText formats by FRules and must
        // already see the field without decimals.
        const int n = GetValueAsInteger();
        FRules.DecSeparator = false;
        SetValueAsInteger(n);
    }
}

void TEditNum::SetMaxLength(int v)
{
    if (v == FRules.MaxLength)
        return;
    rememberText();
    if (v < 0 || v > 11)
        return;
    FRules.MaxLength = v;
    if (v != 0) {
        // A length limit replaces the range; a non-zero bound in turn resets MaxLength to 0.
        FRules.MaxValue = 0;
        FRules.MinValue = 0;
    }
    Change();
}

void TEditNum::SetMaxValue(double x)
{
    if (x == FRules.MaxValue)
        return;
    rememberText();
    if (x < -NumFieldLimit || x > NumFieldLimit || x < FRules.MinValue)
        return;
    FRules.MaxValue = x;
    if (x != 0)
        FRules.MaxLength = 0;
    Change();
}

void TEditNum::SetMinValue(double x)
{
    if (x == FRules.MinValue)
        return;
    rememberText();
    // A bound that would cross the other is ignored, so order matters: from 0 and 0, the range 5
    // to 20 needs its maximum first, because a minimum of 5 is above 0.
    if (x < -NumFieldLimit || x > NumFieldLimit || x > FRules.MaxValue)
        return;
    FRules.MinValue = x;
    if (x != 0)
        FRules.MaxLength = 0;
    Change();
}

double TEditNum::GetValueAsReal() const
{
    return NumTextValue(text(), FRules.Thousands, FRules.Decimal);
}

int TEditNum::GetValueAsInteger() const
{
    return NumRoundToInt(GetValueAsReal());
}

void TEditNum::SetValueAsReal(double x)
{
    rememberText();
    const QString t = NumRealText(x, FRules);
    if (t == text())
        Change(); // no textChanged for an equal text, the rules still apply
    else
        setText(t);
}

void TEditNum::SetValueAsInteger(int n)
{
    SetValueAsReal(n);
}

void TEditNum::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A dialog gives its first field the focus as it opens, not by Tab, so the
    // line edit would not select it: typing "11954" into "0" made "011954".
    // Only the first time: coming back to the window keeps the caret.
    if (FFirstFocus && event->reason() != Qt::MouseFocusReason)
        selectAll();
    // Cleared after a mouse click too, so a later focus does not select the text over the user's
    // caret.
    FFirstFocus = false;
}

void TEditNum::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    // Keys without a character (arrows, Delete, shortcuts such as paste) keep
    // their usual meaning; whatever they change is validated in Change.
    if (t.size() != 1 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
        || t.at(0).unicode() < 0x20 || t.at(0).unicode() == 0x7F) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar c = t.at(0);
    const bool digit = IsDigit(c);
    const bool minus = c == u'-' && cursorPosition() == 0 && !hasSelectedText() && FRules.negativeAllowed();
    // A minus may also replace a selection, provided it starts at the first character and so
    // leaves the sign in front.
    const bool minusOverSelection = c == u'-' && hasSelectedText() && selectionStart() == 0 && FRules.negativeAllowed();
    const bool decimal = c == FRules.Decimal && FRules.DecSeparator;
    if (digit || minus || minusOverSelection || decimal) {
        rememberText();
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    QApplication::beep();
}

void TEditNum::Change()
{
    if (FBusy)
        return;
    // The setText below emits textChanged and would enter Change again.
    FBusy = true;
    // Caret and selection are taken now because setText moves the caret to the end.
    const int caret = cursorPosition();
    const int selStart = selectionStart();
    const int selLength = int(selectedText().size());
    const QString current = text();
    const QString validated = NumValidatedText(current, FPrevious, FRules);
    if (validated != current) {
        // The length compared below is that of the rule-checked text, before
        // the digits were grouped.
        const bool atEnd = caret == current.size() || caret >= validated.size();
        setText(validated);
        if (atEnd) {
            setCursorPosition(int(validated.size()));
        } else if (selLength > 0 && selStart >= 0) {
            setSelection(selStart, selLength);
        } else {
            setCursorPosition(caret);
        }
    }
    FPrevious = text();
    FBusy = false;
}
