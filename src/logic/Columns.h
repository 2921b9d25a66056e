// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"
#include "database/TableKind.h"

#include <QString>

#include <vector>

// The columns of the four record tables, each written once. The table views,
// the channel-sharing list, the favourites organiser, the update window and
// its difference viewer, the list comparison, the print model and qira-cli
// take caption, width and cell text from here.
//
// Columns are only ever appended. Saved reports (.QRP) and qira-cli's
// --columns name a column by its position: a column inserted or moved before
// the last one would print another field under an old report's caption.
// tst_columns holds every table's captions in order and fails on anything
// but an append.

// How the cells of a column compare when a list is sorted by it.
enum class TColumnSort {
    Text,   // as shown
    Number, // by the number the text starts with (19.2°, 12663V)
    Name,   // by NormalizeName (channel and satellite names)
};

// One column of a list: its caption message, stated width in pixels and
// alignment. A column of names (FitChars > 0) opens wide enough for a name of
// that many characters in the list's font, whatever the stated width.
struct TColumnDef {
    int Message;
    int Width;
    bool Right = false;
    int FitChars = 0;
    TColumnSort Sort = TColumnSort::Text;
};

// Longest channel and satellite names the receiver keeps.
inline constexpr int ChannelNameChars = decltype(TChannelRec::Name)::MaxLength;
inline constexpr int SateliteNameChars = decltype(TSateliteRec::Name)::MaxLength;

// Positions of the columns, for the few places that show one field apart
// from its list (the difference viewer, the comparison).
namespace ChannelCol {
enum : int { Name, Satelite, Transponder, ServiceID, VideoPid, AudioPid, PcrPid, TxtPid, Scramble };
}
namespace SateliteCol {
enum : int { Name, Angle, EastWest, LnbType, LnbLow, LnbHigh, Diseqc12 };
}
namespace AntenaCol {
enum : int { Satelite, Diseqc, Tone22K, Universal, AntennaType, Volt012, Volt1418, LnbLow, LnbHigh };
}
namespace TransponderCol {
enum : int { Satelite, Frequency, Symbol, Fec, Tone22K, Volt012, Volt1418 };
}

// The lists of channels that carry captions of their own in the catalogue.
enum class TChannelList {
    View,       // the channel view, the print model, qira-cli
    Sharing,    // the channel-sharing list (1704...)
    Favourites, // the favourites organiser (3112...)
    Update,     // the update window (3008..., without its action column)
};

// The columns of a table as its view shows them (captions of the view).
std::vector<TColumnDef> TableColumns(TTableKind kind);
// The text of a cell of record `row` of a table; empty outside the table or
// past its columns.
QString TableCell(const TQIRAData &db, TTableKind kind, int row, int column);

// The channel view's columns, with the "Núm." column second when numbered.
std::vector<TColumnDef> ChannelColumns(bool numbered);
// A cell of channel row `row` under ChannelColumns(numClass != ncNone), the
// numbers taken from ChannelCounters(db, numClass).
QString NumberedChannelCell(const TQIRAData &db, int row, int column, int numClass, const std::vector<int> &counters);
// The channel columns under the captions of `list`.
std::vector<TColumnDef> ChannelListColumns(TChannelList list);
std::vector<TColumnDef> SateliteColumns();
std::vector<TColumnDef> AntenaColumns();
std::vector<TColumnDef> TransponderColumns();

// Cell texts by column, the "Núm." column left out (column 0 is the caption);
// empty past the columns.
QString ChannelCell(const TChannelRec &ch, int column);
QString SateliteCell(const TSateliteRec &sat, int column);
QString AntenaCell(const TAntenaRec &ant, int column);
QString TransponderCell(const TTransponderRec &tp, int column);

// The column of a table (as TableColumns has them) that qira-cli names
// `key` ("name", "frequency", ...: any letter case); -1 when none.
int ColumnOfKey(TTableKind kind, QStringView key);
// The name of a column; empty past the columns.
QString ColumnKey(TTableKind kind, int column);

// False when the column shows a record the channel links to (its satellite,
// its transponder) and the channel has none: the sharing list says so there.
bool ChannelCellLinked(const TChannelRec &ch, int column);
