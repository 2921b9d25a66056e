// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/FavoritosLogic.h"

#include <QSet>

// Decides what the favourites organiser lists and what a membership change does, working directly
// on the Favorites flags of the channel records. FillList and FillShrChnList both go through fill,
// which walks the channel table once, so their rows are pointers in table order. ChangeMembership
// checks its whole input before it sets a flag. The row lists are snapshots: after a change they
// must be filled again, and RowsOf then finds the selected channels at their new rows.
bool TFavoritosView::Valid() const
{
    return Group >= 0 && Group < FavoriteGroups && (Type == 0 || Type == 1) && (Mode == 0 || Mode == 1);
}

namespace {

enum class TWhich { All, Members, Outsiders };

// Clears rows before the view is checked, so an invalid view leaves an empty list and not the
// previous one.
void fill(const TQIRAData &db, const TFavoritosView &view, TWhich which, QList<TChannelRec *> &rows)
{
    rows.clear();
    if (!view.Valid())
        return;
    const bool radio = view.Type == 1;
    const int list = view.Group + 1;
    rows.reserve(db.Channels.Count());
    for (TChannelRec *ch : db.Channels)
        if (ch->Radio == radio && (which == TWhich::All || ch->Favorites[list] == (which == TWhich::Members)))
            rows.append(ch);
}

} // namespace

void FillList(const TQIRAData &db, const TFavoritosView &view, QList<TChannelRec *> &rows)
{
    fill(db, view, view.Mode == 0 ? TWhich::Members : TWhich::All, rows);
}

void FillShrChnList(const TQIRAData &db, const TFavoritosView &view, QList<TChannelRec *> &rows)
{
    if (view.Mode != 0) {
        rows.clear();
        return;
    }
    fill(db, view, TWhich::Outsiders, rows);
}

int ChangeMembership(TQIRAData &db, const QList<TChannelRec *> &channels, int group, TMembership how)
{
    if (group < 0 || group >= FavoriteGroups)
        return -1;
    // This check comes before the first change, so one foreign channel refuses the whole call.
    for (const TChannelRec *ch : channels)
        if (!db.Channels.Contains(ch))
            return -1;
    const int list = group + 1;
    // A channel given twice is still toggled once.
    std::vector<bool> done(size_t(db.Channels.Count()), false);
    int changed = 0;
    for (TChannelRec *ch : channels) {
        // The table index keys the done flags; the check above guarantees that it exists.
        const size_t i = size_t(db.Channels.IndexOf(ch));
        if (done[i])
            continue;
        done[i] = true;
        const bool was = ch->Favorites[list];
        const bool now = how == TMembership::Add ? true : how == TMembership::Remove ? false : !was;
        // Only a real change counts: adding a channel that is already a member leaves the result
        // as it was.
        if (now != was) {
            ch->Favorites.Set(list, now);
            ++changed;
        }
    }
    return changed;
}

TFavoritosMenu FavoritosMenu(int mode, bool rowSelected, bool floatingVisible)
{
    TFavoritosMenu menu;
    menu.Borrar = mode == 0 && rowSelected;
    menu.Aadir = mode == 0 && !floatingVisible;
    menu.Imprimir = mode == 0;
    return menu;
}

// Walks the rows and not the chosen channels, which gives ascending positions; chosen channels no
// longer listed are dropped.
std::vector<int> RowsOf(const QList<TChannelRec *> &rows, const QList<TChannelRec *> &chosen)
{
    std::vector<int> out;
    if (chosen.isEmpty())
        return out;
    const QSet<TChannelRec *> wanted(chosen.begin(), chosen.end());
    for (int r = 0; r < rows.size(); ++r)
        if (wanted.contains(rows.at(r)))
            out.push_back(r);
    return out;
}
