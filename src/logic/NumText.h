// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

// The rules of the numeric edit field (TEditNum), kept apart from the widget so
// that they can be checked without a window.

// The largest magnitude the field handles (eleven digits). Texts beyond it are
// refused rather than converted, so no value ever overflows.
inline constexpr double NumFieldLimit = 99999999999.0;

struct TNumRules {
    bool AutoPoints = false;
    bool DecSeparator = false;
    int MaxLength = 11;
    double MaxValue = 0;
    double MinValue = 0;
    QChar Thousands = u',';
    QChar Decimal = u'.';

    bool negativeAllowed() const { return MinValue < 0 || MaxValue < 0; }
};

// Value of a text: thousands separators and '-' removed, the rest read as a
// real with the decimal separator; malformed or empty gives 0, a '-' negates.
double NumTextValue(const QString &text, QChar thousands, QChar decimal);

// True when the text holds only what the field can show: digits, a leading '-',
// one decimal separator when allowed, thousands separators when grouping.
bool NumTextWellFormed(const QString &text, const TNumRules &rules);

// The shortest written form of a text's value: sign, integer digits without
// leading zeros, and the decimal part without trailing zeros. Works on the
// digits, so a text of any length gives its exact form.
QString NumWrittenForm(const QString &text, const TNumRules &rules);

// Digits of |v| grouped by threes with `thousands`, '-' first when negative;
// empty above 99999999999 in magnitude.
QString NumGroupedText(qint64 v, QChar thousands);

// A value written as the field shows it: shortest real form with the decimal
// separator when decimals are allowed, else rounded to an integer.
QString NumRealText(double x, const TNumRules &rules);

// Half to even rounding, clamped to the 32-bit range.
int NumRoundToInt(double x);

// The validation of a changed text: `text` is what the field holds now,
// `previous` what it held before the change. Returns the text the field must
// show. A text that is malformed (a paste, say), too long, or out of range
// falls back to the previous text, or to the bound when that one is out of
// range too.
QString NumValidatedText(const QString &text, const QString &previous, const TNumRules &rules);
