// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/ViewLogic.h"

#include <algorithm>

// Numbers the channel rows for a numbering mode and works out what a set of selected rows allows.
// ChannelCounters makes the per-row counts that ChannelNumberText turns into text, while
// DeleteOrder and IsOneBlock serve RowAfterDelete and PopupState.
int NumClassMessage(int mode)
{
    if (mode == ncNone)
        return 1511;
    if (mode == ncAll)
        return 222;
    if (mode == ncSatelite)
        return 10;
    if (mode >= ncFavorites1 && mode <= ncFavorites8)
        return 51 + mode - ncFavorites1;
    return 0;
}

std::vector<int> ChannelCounters(const TQIRAData &db, int mode)
{
    std::vector<int> counters;
    if (mode < ncSatelite || mode > ncFavorites8)
        return counters;
    const int n = db.Channels.Count();
    // Zero marks a row without a number; channels outside the chosen favourite list keep it and
    // are shown as "-".
    counters.assign(size_t(n), 0);
    if (mode >= ncFavorites1) {
        const int k = mode - ncFavorites1 + 1;
        int count = 0;
        for (int i = 0; i < n; ++i)
            if (db.Channels.Get(i)->Favorites[k])
                counters[size_t(i)] = ++count;
        return counters;
    }
    // One count per satellite of the table, and the last one shared by channels
    // whose satellite is not in it (a text file may hold any number of them).
    const int sats = db.Satelites.Count();
    std::vector<int> perSat(size_t(sats) + 1, 0);
    for (int i = 0; i < n; ++i) {
        const int s = db.Satelites.IndexOf(db.Channels.Get(i)->Satelite);
        // Channels of satellites A, B, A get 1, 1, 2.
        counters[size_t(i)] = ++perSat[size_t(s >= 0 ? s : sats)];
    }
    return counters;
}

QString ChannelNumberText(int mode, int row, const std::vector<int> &counters)
{
    // This mode needs no counters, so the empty vector ChannelCounters returns for it does no
    // harm.
    if (mode == ncAll && row >= 0)
        return QString::number(row + 1);
    if (mode >= ncSatelite && mode <= ncFavorites8 && row >= 0 && size_t(row) < counters.size() &&
        counters[size_t(row)] > 0)
        return QString::number(counters[size_t(row)]);
    return QStringLiteral("-");
}

bool IsOneBlock(const std::vector<int> &rows)
{
    if (rows.empty())
        return false;
    // Rows f .. f + count - 1 all selected.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i] != rows[0] + int(i))
            return false;
    return true;
}

std::vector<int> DeleteOrder(std::vector<int> rows)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](int r) { return r < 0; }), rows.end());
    // Descending order lets rows be deleted one by one without shifting those still to go; it also
    // brings duplicates together for unique.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int RowAfterDelete(const std::vector<int> &rows, int remaining)
{
    const std::vector<int> gone = DeleteOrder(rows);
    if (remaining <= 0)
        return -1;
    if (gone.empty())
        return 0;
    // Every deleted row came before the one after the last of them.
    const int after = gone.front() + 1 - int(gone.size());
    // Deleting rows 3 and 5 of seven gives 5 + 1 - 2 = 4, the new place of old row 6. The minimum
    // falls back to the last row when the end of the table was deleted.
    return std::min(after, remaining - 1);
}

TPopupState PopupState(const std::vector<int> &selectedRows)
{
    TPopupState st;
    if (selectedRows.empty())
        return st;
    st.Borrar = true;
    if (selectedRows.size() == 1) {
        st.Copiar = true;
        return st;
    }
    st.Multi = true;
    std::vector<int> rows = selectedRows;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // IsOneBlock expects ascending rows without duplicates, hence the steps above. Rows 2, 3, 5
    // set the flag; 2, 3, 4 do not.
    st.Agrupar = !IsOneBlock(rows);
    return st;
}
