// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/TableKind.h"

#include <functional>
#include <vector>

// How the reordering window moves the selected rows of a list. The selection
// is one flag per row and belongs to the positions, as in the list control:
// moving a record clears the flag at its old position and sets it at the new
// one. `move` takes the record at `from` out and inserts it at `to`.

class TQIRAData;

using TRowMarks = std::vector<bool>;
using TMoveFn = std::function<void(int from, int to)>;

struct TMoveSpan {
    int First = -1; // first selected row, -1 when none
    int Last = -1;  // last selected row
    friend bool operator==(const TMoveSpan &, const TMoveSpan &) = default;
};

TMoveSpan SelectedSpan(const TRowMarks &sel);
int SelectedCount(const TRowMarks &sel);

// Moves the selected rows by d rows; a block stays a block and gaps keep their
// size. d is cut so that every selected row stays inside the list.
TMoveSpan Mueve(TRowMarks &sel, int d, const TMoveFn &move);
// The selected rows follow the first selected one in their order; the rows
// that were between them follow the block.
TMoveSpan Agrupa(TRowMarks &sel, const TMoveFn &move);
// The d with which a drop on row `target` moves the selection: a block dragged
// down ends with its last row on the target, dragged up it starts there. 0 when
// the drop does nothing: no target, a target among the dragged rows, or a
// selection that would not fit where it lands.
int DropOffset(const TRowMarks &sel, int target);
// Largest 1-based position the first selected row may be sent to with the
// whole selection still inside the list.
int MoveToMax(const TRowMarks &sel);

// The `move` of a list showing the table `kind` of db: Move of that table
// (std::out_of_range, nothing changed, outside it).
void MoveRecord(TQIRAData &db, TTableKind kind, int from, int to);
