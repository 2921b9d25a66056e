// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// The four tables of a list, as the views, the reordering window and the
// option list name them.
enum class TTableKind {
    Channels = 1,
    Satelites = 2,
    Antenas = 3,
    Transponders = 4,
};

// The four in the order of the option list and of the counts.
inline constexpr TTableKind AllTables[] = {TTableKind::Channels, TTableKind::Satelites, TTableKind::Antenas,
                                           TTableKind::Transponders};

// Where a kind has to travel as a plain number (ListMain's "option" tag, which
// holds 5 for the tools list, and the payload of a row drag) it is its value
// above; these two are the only conversions.
constexpr int TableNumber(TTableKind kind)
{
    return static_cast<int>(kind);
}

// No kind for a number that names no table (the tools list, a missing tag).
constexpr std::optional<TTableKind> TableKindOf(int number)
{
    if (number < TableNumber(TTableKind::Channels) || number > TableNumber(TTableKind::Transponders))
        return std::nullopt;
    return static_cast<TTableKind>(number);
}
