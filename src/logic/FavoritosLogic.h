// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QList>

#include <vector>

// What the favourites organiser decides, apart from its widgets: which
// channels each of its two lists shows, membership changes and its menu.
// A favourite list has no order of its own: its members are shown, counted
// and printed in table order.

// Favourite lists 1 to 8, chosen as group 0 to 7.
inline constexpr int FavoriteGroups = 8;

// What the organiser shows.
struct TFavoritosView {
    int Group = 0; // favourite list Group + 1
    int Type = 0;  // 0 television, 1 radio
    int Mode = 0;  // 0 the members, added and removed; 1 every channel, marked
    // Group 0..7, type and mode 0 or 1; an invalid view shows nothing.
    bool Valid() const;
};

// The rows of Lista, in table order: the channels of the type; in mode 0 only
// the members of the list.
void FillList(const TQIRAData &db, const TFavoritosView &view, QList<TChannelRec *> &rows);
// The floating list, in table order: in mode 0 the channels of the type that
// are not members; in mode 1 none.
void FillShrChnList(const TQIRAData &db, const TFavoritosView &view, QList<TChannelRec *> &rows);

enum class TMembership { Add, Remove, Toggle };
// Sets, clears or flips Favorites[group + 1] of the channels, each channel
// once however often it is given; nothing else of any record changes.
// Returns how many channels changed, or -1 (and changes nothing) when the
// group is not 0..7 or a channel is not an element of db.
int ChangeMembership(TQIRAData &db, const QList<TChannelRec *> &channels, int group, TMembership how);

// Which popup items are shown.
struct TFavoritosMenu {
    bool Aadir = false;    // AadirCanal1
    bool Borrar = false;   // BorrarCanal1
    bool Buscar = true;    // Buscar1
    bool Imprimir = false; // Imprimir1
};
TFavoritosMenu FavoritosMenu(int mode, bool rowSelected, bool floatingVisible);

// The rows of `rows` that hold one of `chosen`, ascending: a selection
// follows its channels, not its positions, when a list is rebuilt.
std::vector<int> RowsOf(const QList<TChannelRec *> &rows, const QList<TChannelRec *> &chosen);
