// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/MoveLogic.h"

#include "database/QIRAData.h"

#include <algorithm>
#include <stdexcept>

// Computes how selected rows move in a list while the records themselves are moved through a
// callback. Mueve shifts the selection by an offset, which DropOffset derives from a drop target,
// and Agrupa closes its gaps. Both make single moves through swapea, which keeps the flags in step
// with the records, and return the new span.
TMoveSpan SelectedSpan(const TRowMarks &sel)
{
    TMoveSpan s;
    for (int i = 0; i < int(sel.size()); ++i)
        if (sel[size_t(i)]) {
            if (s.First < 0)
                s.First = i;
            s.Last = i;
        }
    return s;
}

int SelectedCount(const TRowMarks &sel)
{
    return int(std::count(sel.begin(), sel.end(), true));
}

namespace {

// Changes only the two end flags, so the rows passed over must be unselected; the callers' scan
// order ensures that.
void swapea(TRowMarks &sel, int from, int to, const TMoveFn &move)
{
    if (from == to)
        return;
    move(from, to);
    sel[size_t(from)] = false;
    sel[size_t(to)] = true;
}

} // namespace

TMoveSpan Mueve(TRowMarks &sel, int d, const TMoveFn &move)
{
    const TMoveSpan span = SelectedSpan(sel);
    if (span.First < 0)
        return span;
    const int rows = int(sel.size());
    // With 10 rows and rows 2 and 5 selected, d is held between -2 and 4.
    d = std::clamp(d, -span.First, rows - 1 - span.Last);
    if (d == 0)
        return span;
    const int selected = SelectedCount(sel);
    int moved = 0;
    // Downwards from the end, upwards from the start: a row is never moved
    // across another selected row, so distances stay.
    if (d > 0) {
        for (int r = rows - 1; r >= span.First && moved < selected; --r)
            if (sel[size_t(r)]) {
                swapea(sel, r, r + d, move);
                ++moved;
            }
    } else {
        for (int r = span.First; r < rows && moved < selected; ++r)
            if (sel[size_t(r)]) {
                swapea(sel, r, r + d, move);
                ++moved;
            }
    }
    return SelectedSpan(sel);
}

TMoveSpan Agrupa(TRowMarks &sel, const TMoveFn &move)
{
    const TMoveSpan span = SelectedSpan(sel);
    if (span.First < 0)
        return span;
    // Rows 1, 4 and 6 become 1, 2 and 3. Moving a row up to k leaves the rows after r in place, so
    // the scan can go on.
    int k = span.First + 1;
    for (int r = span.First + 1; r < int(sel.size()); ++r)
        if (sel[size_t(r)]) {
            swapea(sel, r, k, move);
            ++k;
        }
    return SelectedSpan(sel);
}

int DropOffset(const TRowMarks &sel, int target)
{
    const TMoveSpan span = SelectedSpan(sel);
    const int rows = int(sel.size());
    if (span.First < 0 || target < 0 || target >= rows)
        return 0;
    // Rows dropped on themselves stay where they are.
    if (sel[size_t(target)])
        return 0;
    const int selected = SelectedCount(sel);
    // Rows 2 to 4 dropped on 7 give 5 - 2 = 3, so row 4 lands on 7; dropped on 0 they give -2.
    int d = target - span.First;
    if (d > 0 && selected > 1)
        d -= selected - 1;
    // The selection must fit where it lands: below the target when its first
    // row goes there, above it when its last row does (dragged down).
    if (target < span.First ? rows - target < span.Last - span.First + 1 : span.Last + d > rows - 1)
        return 0;
    return d;
}

int MoveToMax(const TRowMarks &sel)
{
    const TMoveSpan span = SelectedSpan(sel);
    if (span.First < 0)
        return int(sel.size());
    // With 10 rows and a span from 2 to 5 the result is 7: the first row goes to index 6 and the
    // last to 9.
    return int(sel.size()) + span.First - span.Last;
}

void MoveRecord(TQIRAData &db, TTableKind kind, int from, int to)
{
    switch (kind) {
    case TTableKind::Channels: db.Channels.Move(from, to); return;
    case TTableKind::Satelites: db.Satelites.Move(from, to); return;
    case TTableKind::Antenas: db.Antenas.Move(from, to); return;
    case TTableKind::Transponders: db.Transponders.Move(from, to); return;
    }
    throw std::out_of_range("no table");
}
