// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// The keypad helper's rules: which characters of a text are hexadecimal
// digits, the remote-control keys that type them, and how the key symbols
// are laid out in lines.

// The red key that switches the keypad between digits and letters.
inline constexpr QChar RedKey = u'R';

// Keeps, in order, the ASCII digits and the letters A-F (a-f taken as A-F);
// everything else, other scripts' digits and full-width letters included, goes.
QString Acorta(const QString &text);

// The keys for a filtered text, over '0'-'9' and RedKey. Starts in digit
// mode; a red key switches mode before a digit after letters or a letter after
// digits; a letter A-F is typed as 1-6. A text ending in letters leaves the
// keypad in letter mode: no red key at the end.
QString CnvCol(const QString &filtered);

// One line of symbols: the first, how many, and their total width.
struct TKeyLine {
    int First = 0;
    int Count = 0;
    int Width = 0;
};
// Splits symbols of the given widths into lines no wider than areaWidth,
// breaking only between symbols; a symbol wider than the area has a line to
// itself. No symbols, no lines.
QList<TKeyLine> KeyLines(const QList<int> &widths, int areaWidth);
