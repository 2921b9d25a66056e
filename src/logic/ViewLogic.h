#pragma once

#include "database/QIRAData.h"

#include <QString>

#include <vector>

// What the table views show and decide, apart from their widgets: the channel
// numbers of every numbering mode, the cell texts of the four tables and the
// choices that depend only on which rows are selected.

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

// ---- Cell texts -----------------------------------------------------------------

// Longest channel and satellite names the receiver keeps.
inline constexpr int ChannelNameChars = decltype(TChannelRec::Name)::MaxLength;
inline constexpr int SateliteNameChars = decltype(TSateliteRec::Name)::MaxLength;

// One column of a view: its caption message, width in pixels and alignment.
// A column of names (FitChars > 0) opens wide enough for a name of that many
// characters in the list's font, whatever the stated width.
struct TColumnDef {
    int Message;
    int Width;
    bool Right = false;
    int FitChars = 0;
};

// Columns of the channel view; with the "Núm." column second when numbered.
std::vector<TColumnDef> ChannelColumns(bool numbered);
std::vector<TColumnDef> SateliteColumns();
std::vector<TColumnDef> AntenaColumns();
std::vector<TColumnDef> TransponderColumns();

// Cell texts by column, the "Núm." column left out (column 0 is the caption).
QString ChannelCell(const TChannelRec &ch, int column);
QString SateliteCell(const TSateliteRec &sat, int column);
QString AntenaCell(const TAntenaRec &ant, int column);
QString TransponderCell(const TTransponderRec &tp, int column);

// ---- Selections -----------------------------------------------------------------

// The selected rows, ascending and without repeats, as one contiguous block?
// An empty selection is no block.
bool IsOneBlock(const std::vector<int> &rows);
// The order in which selected rows are deleted: from the last down, so that
// the positions still to delete do not shift. Repeats and negatives dropped.
std::vector<int> DeleteOrder(std::vector<int> rows);

// Popup menu state for a number of selected rows and whether they form one block.
struct TPopupState {
    bool Borrar = false;     // delete and move items shown
    bool Copiar = false;     // copy as new shown
    bool Agrupar = false;    // group shown
    bool Multi = false;      // multi-row captions
};
TPopupState PopupState(const std::vector<int> &selectedRows);
