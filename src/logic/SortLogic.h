// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/TableKind.h"
#include "logic/MoveLogic.h"

#include <QList>
#include <QString>

#include <vector>

// Sorting the records themselves (the receiver keeps the new order), by the
// columns of logic/Columns: the view, the sort dialog and qira-cli share it.
// Records only change places, so every reference keeps pointing at the same
// record.

class TQIRAData;

// One key: a column of TableColumns(kind) (the channel view's columns
// without "Núm.").
struct TSortKey {
    int Column = 0;
    bool Descending = false;
    friend bool operator==(const TSortKey &, const TSortKey &) = default;
};

inline constexpr int MaxSortKeys = 3;

struct TSortOptions {
    std::vector<TSortKey> Keys; // at most MaxSortKeys are used
    // Channels: radio channels after every TV channel, whatever the keys.
    bool RadioLast = false;
    // Channels: those in any favourite list keep their order among
    // themselves, so no favourite list's order changes; they take the
    // places the sort gives to favourites.
    bool KeepFavourites = false;
};

// The new order of the table: order[i] is the position of the record that
// goes to i. With a selection (one flag per row) only the selected rows move,
// among the places they hold (a block stays a block, scattered rows keep
// their places as a set); no selection or an empty one sorts the whole
// table. Stable: records with equal keys keep their order. Names compare by
// NormalizeName, then byte by byte; numbers as numbers; other texts as
// shown.
std::vector<int> SortOrder(const TQIRAData &db, TTableKind kind, const TSortOptions &options,
                           const TRowMarks *selection = nullptr);
// Puts the table in `order` (see TRecordTable::Reorder); false when it was
// already so, and nothing changed.
bool ApplyOrder(TQIRAData &db, TTableKind kind, const std::vector<int> &order);
// SortOrder then ApplyOrder; true when the order changed.
bool SortTable(TQIRAData &db, TTableKind kind, const TSortOptions &options, const TRowMarks *selection = nullptr);

// The key of a click on the header of `column`, after `last` was the one
// before: a second click on the same column reverses it.
TSortKey HeaderClickKey(const TSortKey *last, int column);

// qira-cli's --by: "name,satellite,-frequency" (a minus for descending),
// names as ColumnKey gives them or column numbers from 0. False, with the
// bad word in `bad`, for an unknown column, an empty word, or more than
// MaxSortKeys keys.
bool ParseSortKeys(TTableKind kind, const QString &text, std::vector<TSortKey> &keys, QString &bad);

// The captions (catalogue numbers) of the keys, for the step's name.
std::vector<int> SortKeyCaptions(TTableKind kind, const std::vector<TSortKey> &keys);
