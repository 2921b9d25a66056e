// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The Alt+letter keys of a menu's items or a dialog's controls, chosen from
// their texts at run time so that the catalogue's texts need none: a text's
// own "&" is kept, then each text takes the first free letter that starts one
// of its words, then any free letter of it. A letter goes to one text only
// (letter case aside); a text with no free letter gets none. "&&" is a plain
// "&", and what follows a tab (a shortcut shown beside the text) is left alone.
QStringList AssignMnemonics(const QStringList &texts);

// The letter a text's "&" marks, lower case; a null QChar when it has none.
QChar MnemonicOf(const QString &text);
