// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QString>

#include <vector>

// What the table views show and decide, apart from their widgets: the channel
// numbers of every numbering mode and the choices that depend only on which
// rows are selected. The columns and their cells are in Columns.h.

// ---- Channel numbering ------------------------------------------------------

// Numbering modes of the channel view ("Numerado por...").
enum TNumClass {
    ncNone = 0,      // no "Núm." column
    ncAll = 1,       // position in the table
    ncSatelite = 2,  // running count within the channel's satellite
    ncFavorites1 = 3, // 3..10: running count within favourite list mode - 2
    ncFavorites8 = 10,
};
inline constexpr int NumClassCount = 11;
// Catalogue message of the menu entry of each mode.
int NumClassMessage(int mode);

// One number per channel row (0: no number), sized from the channel table.
// Modes 0 and 1 need none and give an empty array. Channels whose satellite is
// not an element of the satellite table share one count.
std::vector<int> ChannelCounters(const TQIRAData &db, int mode);
// The text of the "Núm." cell of row i: "-" when the row has no number.
QString ChannelNumberText(int mode, int row, const std::vector<int> &counters);

// ---- Selections -----------------------------------------------------------------

// The selected rows, ascending and without repeats, as one contiguous block?
// An empty selection is no block.
bool IsOneBlock(const std::vector<int> &rows);
// The order in which selected rows are deleted: from the last down, so that
// the positions still to delete do not shift. Repeats and negatives dropped.
std::vector<int> DeleteOrder(std::vector<int> rows);
// The row to select once `rows` are deleted and `remaining` rows are left:
// the one that followed the last deleted row, else the new last row; -1 when
// none is left. A second Supr then deletes on from there.
int RowAfterDelete(const std::vector<int> &rows, int remaining);

// Popup menu state for a number of selected rows and whether they form one block.
struct TPopupState {
    bool Borrar = false;     // delete and move items shown
    bool Copiar = false;     // copy as new shown
    bool Agrupar = false;    // group shown
    bool Multi = false;      // multi-row captions
};
TPopupState PopupState(const std::vector<int> &selectedRows);
