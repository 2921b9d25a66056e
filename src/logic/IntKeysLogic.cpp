// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/IntKeysLogic.h"

// Turns a text into remote-control key presses and breaks the key symbols into lines: Acorta
// filters to upper-case hexadecimal digits, CnvCol maps those to keys, and KeyLines works on
// symbol widths alone.
QString Acorta(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F'))
            kept.append(c);
        else if (u >= u'a' && u <= u'f')
            kept.append(QChar(char16_t(u - u'a' + u'A')));
    }
    return kept;
}

// "1A2" gives 1, red, 1, red, 2: the mode changes before the A and again before the 2.
QString CnvCol(const QString &filtered)
{
    QString keys;
    keys.reserve(filtered.size() * 2);
    bool letters = false;
    for (QChar c : filtered) {
        const char16_t u = c.unicode();
        const bool digit = u >= u'0' && u <= u'9';
        const bool letter = u >= u'A' && u <= u'F';
        if (!digit && !letter)
            continue; // not from Acorta
        if (letter != letters) {
            keys.append(RedKey);
            letters = letter;
        }
        keys.append(digit ? c : QChar(char16_t(u - u'A' + u'1')));
    }
    return keys;
}

QList<TKeyLine> KeyLines(const QList<int> &widths, int areaWidth)
{
    QList<TKeyLine> lines;
    for (int i = 0; i < widths.size(); ++i) {
        const int w = qMax(0, widths.at(i));
        // Widths 30, 30, 30 in an area of 70 give lines of two and one; negative widths count as
        // 0.
        if (lines.isEmpty() || lines.last().Width + w > areaWidth)
            lines.append({i, 0, 0});
        lines.last().Count += 1;
        lines.last().Width += w;
    }
    return lines;
}
