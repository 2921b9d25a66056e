// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/NumText.h"

#include "support/Utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Reads, checks and writes the text of a numeric field under a set of separator, length and range
// rules. NumValidatedText is the centre: it tests the new and previous texts with
// NumTextWellFormed, measures length on NumWrittenForm and compares values from NumTextValue. It
// then writes a bound with NumRealText or regroups the digits with NumGroupedText. Text that
// cannot be read counts as 0, so the range checks always have a finite number to compare.
double NumTextValue(const QString &text, QChar thousands, QChar decimal)
{
    QString s;
    s.reserve(text.size());
    bool negative = false;
    for (QChar c : text) {
        if (c == u'-') {
            negative = true;
            continue;
        }
        // When both separators are the same character it is read as the decimal one.
        if (c == thousands && thousands != decimal)
            continue;
        s += (c == decimal) ? QChar(u'.') : c;
    }
    if (s.isEmpty())
        return 0;
    // Only digits and one full stop: toDouble alone would also take blanks,
    // exponents, "inf" and "nan".
    int points = 0;
    for (QChar c : s) {
        if (c == u'.')
            ++points;
        else if (!IsDigit(c))
            return 0;
    }
    if (points > 1 || s == QLatin1String("."))
        return 0;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    return negative ? -v : v;
}

// An empty text and a lone '-' pass, so that a number can be typed from nothing. The places of
// thousands separators are not checked.
bool NumTextWellFormed(const QString &text, const TNumRules &rules)
{
    int decimals = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsDigit(c))
            continue;
        if (c == u'-' && i == 0)
            continue;
        if (rules.DecSeparator && c == rules.Decimal && ++decimals == 1)
            continue;
        if (rules.AutoPoints && c == rules.Thousands)
            continue;
        return false;
    }
    return true;
}

// With decimals allowed, "-007.50" becomes "-7.5" and ".50" becomes "0.5".
QString NumWrittenForm(const QString &text, const TNumRules &rules)
{
    QString intPart, fracPart;
    bool negative = false, inFrac = false;
    for (QChar c : text) {
        if (c == u'-')
            negative = true;
        else if (rules.DecSeparator && c == rules.Decimal)
            inFrac = true;
        else if (IsDigit(c))
            (inFrac ? fracPart : intPart) += c;
    }
    qsizetype lead = 0;
    while (lead < intPart.size() && intPart.at(lead) == u'0')
        ++lead;
    intPart = intPart.mid(lead);
    while (!fracPart.isEmpty() && fracPart.back() == u'0')
        fracPart.chop(1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    QString out = intPart;
    if (!fracPart.isEmpty())
        out += rules.Decimal + fracPart;
    // "-0.00" has been reduced to "0" by now and gets no sign.
    if (negative && out != QLatin1String("0"))
        out.prepend(u'-');
    return out;
}

QString NumGroupedText(qint64 v, QChar thousands)
{
    // The limit is tested before v is negated, since negating the smallest qint64 would overflow.
    if (v > 99999999999LL || v < -99999999999LL)
        return QString();
    const QString digits = QString::number(v < 0 ? -v : v);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += thousands;
        out += digits.at(i);
    }
    if (v < 0)
        out.prepend(u'-');
    return out;
}

QString NumRealText(double x, const TNumRules &rules)
{
    if (!std::isfinite(x))
        x = 0;
    x = std::clamp(x, -NumFieldLimit, NumFieldLimit);
    if (!rules.DecSeparator)
        return QString::number(qint64(std::nearbyint(x)));
    // Fifteen significant digits write an eleven-digit integer part without an exponent and leave
    // four decimals beside it.
    QString s = QString::number(x, 'g', 15);
    s.replace(u'.', rules.Decimal);
    return s;
}

int NumRoundToInt(double x)
{
    if (!std::isfinite(x))
        return 0;
    const double r = std::nearbyint(x); // default rounding: halves to even
    // The bounds are compared as doubles before the cast, because converting an out-of-range
    // double to int is undefined.
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

QString NumValidatedText(const QString &text, const QString &previous, const TNumRules &rules)
{
    const auto value = [&](const QString &t) { return NumTextValue(t, rules.Thousands, rules.Decimal); };
    const QString prev = NumTextWellFormed(previous, rules) ? previous : QString();
    QString s = NumTextWellFormed(text, rules) ? text : prev;

    if (rules.MaxLength != 0) {
        // Length is taken without thousands separators and leading zeros, so "1,234,567" counts as
        // 7; a sign and a decimal separator do count. MaxLength 0 means no limit.
        const QString written = NumWrittenForm(s, rules);
        if (written.size() > rules.MaxLength)
            s = written.left(rules.MaxLength);
    }
    // Without a maximum the field still stays within eleven digits.
    const double hi = rules.MaxValue != 0 ? rules.MaxValue : NumFieldLimit;
    // With a maximum of 100, typing "500" after "50" restores "50"; the bound itself is written
    // only when the previous text is above it too.
    if (value(s) > hi) {
        s = prev;
        if (value(prev) > hi)
            s = NumRealText(hi, rules);
    }
    const double lo = std::max(rules.MinValue, -NumFieldLimit);
    // Runs on the result of the upper check. An empty text counts as 0 here, so a minimum above 0
    // refuses it.
    if (value(s) < lo) {
        s = prev;
        if (value(prev) < lo)
            s = NumRealText(lo, rules);
    }
    // An empty text and a lone '-' stay as typed, otherwise grouping would turn them into "0" and
    // block the start of a negative number.
    if (rules.AutoPoints && !s.isEmpty() && s != QLatin1String("-"))
        s = NumGroupedText(qint64(std::nearbyint(value(s))), rules.Thousands);
    return s;
}
