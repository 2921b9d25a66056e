// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/NumText.h"

#include <QLineEdit>

// Single-line edit that holds only a number. Key presses are filtered, and
// every change of the text (typing, paste, drop, a program's setText) is
// validated as a whole: what breaks the length, the range or the form falls
// back to the previous text.
class TEditNum : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditNum(QWidget *parent = nullptr);

    bool AutoPoints() const { return FRules.AutoPoints; }
    bool DecSeparator() const { return FRules.DecSeparator; }
    int MaxLength() const { return FRules.MaxLength; }
    double MaxValue() const { return FRules.MaxValue; }
    double MinValue() const { return FRules.MinValue; }
    QChar ThousandSeparator() const { return FRules.Thousands; }
    QChar DecimalSeparator() const { return FRules.Decimal; }

    void SetAutoPoints(bool v);
    void SetDecSeparator(bool v);
    void SetMaxLength(int v);
    void SetMaxValue(double x);
    void SetMinValue(double x);

    double GetValueAsReal() const;
    int GetValueAsInteger() const;
    void SetValueAsReal(double x);
    void SetValueAsInteger(int n);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Change();
    void rememberText() { FPrevious = text(); }

    TNumRules FRules;
    QString FPrevious;
    bool FBusy = false;
    bool FFirstFocus = true;
};
