// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// Changes to many channels at once, on the rows a view has selected; the
// channel view's menu and qira-cli's `set` share them. Rows are channel
// positions; rows outside the table are left out.

class TQIRAData;
struct TTransponderRec;

enum class TBulkChange {
    Lock,
    Unlock,
    Scrambled,
    Free,
    Tv,
    Radio,
    AddFavourite,    // to favourite list n (1..8)
    RemoveFavourite, // from favourite list n
};

// Applies the change to every channel of `rows` (each once); returns how
// many channels it changed (0 when every one already was so), or -1 and
// changes nothing for a favourite list outside 1..8.
int ApplyBulkChange(TQIRAData &db, const std::vector<int> &rows, TBulkChange change, int favourite = 0);

// The catalogue text of the change's step and summary for `count` channels
// ("Bloquear 120 canales").
int BulkChangeName(TBulkChange change);

// Why a move to a transponder is refused.
enum class TMoveTpFault {
    None,
    NoTransponder, // not a record of the table
    NoSatelite,    // its satellite is not a record of the table
    NoAntena,      // no antenna of that satellite for the channels to use
};

// The channels of `rows` go to transponder `tp` (its satellite, that
// satellite's first antenna): only when every reference stays sound,
// else nothing changes and the fault says why. Returns how many moved.
int MoveToTransponder(TQIRAData &db, const std::vector<int> &rows, TTransponderRec *tp, TMoveTpFault &fault);

// The channels of `rows` that repeat an earlier one of `rows` (same
// satellite, transponder and service id): the first of each kind stays.
// Ascending.
std::vector<int> DuplicateChannels(const TQIRAData &db, const std::vector<int> &rows);
// Removes the channels at `rows` (ascending or not); returns how many went.
int DeleteChannels(TQIRAData &db, const std::vector<int> &rows);

// qira-cli's --channels: "10-40,55", positions from 1 as shown, into rows
// from 0, ascending, each once. False (bad part in `bad`) for a malformed
// part or a position outside 1..count; a count below 0 checks the text
// alone and gives no rows.
bool ParseChannelRanges(const QString &text, int count, std::vector<int> &rows, QString &bad);
