// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/Columns.h"

#include <vector>

class QAbstractItemModel;
class QFontMetrics;
class QTreeView;

// Helpers of the lists that show records: the main list's views, the tools
// list, the sharing list, the favourites organiser, the update window.

// Puts `model` on the shared list. setModel leaves the selection models of
// the earlier models behind; they go here.
void TakeOverList(QTreeView *list, QAbstractItemModel *model);

// Column widths of a list under any font: each column grows from its stated
// width, up to twice it, to show its caption and the texts of the first rows.
void FitColumns(QTreeView *list, const std::vector<TColumnDef> &cols);
// Width a column needs for a name of `chars` characters (0 for none).
int NameWidth(const QFontMetrics &font, int chars);
