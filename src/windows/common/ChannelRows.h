// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QtGlobal>

#include <functional>
#include <vector>

class QAbstractItemView;
class QDropEvent;
class QEvent;
class QMimeData;

// Rows of channel lists that work as a pair (the favourites organiser and its
// floating list): their selection, and drags from one to the other.

// Selected rows of a list, ascending, without repeats.
std::vector<int> SelectedRows(const QAbstractItemView *list);
// Selects exactly `rows` (ascending; rows outside the list are left out) and
// makes `current` the current row without selecting it, none when -1. Runs of
// neighbours go in as one range, so selecting thousands of rows stays cheap.
void SelectRows(QAbstractItemView *list, const std::vector<int> &rows, int current);

// The program's own MIME type for channel rows dragged between two lists.
// The data names this process and the source list by a number that no other
// list of the run shares; the dragged rows are the source's selection.
inline constexpr char ChannelRowsMimeType[] = "application/x-qira7000-channel-rows";
// A new source number (never 0).
quint64 NewRowSource();
QMimeData *ChannelRowsMime(quint64 source);
// The source number of a drag of channel rows from this process; 0 for
// anything else (another type, another program, damaged data).
quint64 ChannelRowsSource(const QMimeData *mime);

// A list model whose rows can be dragged out as ChannelRowsMimeType naming
// DragSource(); with source 0 (the default) they stay put. Copy drags only:
// the view never removes rows it gave away.
class TChannelRowsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    quint64 DragSource() const { return FDragSource; }
    void SetDragSource(quint64 source) { FDragSource = source; }

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    quint64 FDragSource = 0;
};

// Runs a drag event that reached a list's viewport through the list's owner:
// `over` says whether the drag may be dropped there, `drop` does it (only
// after `over` agreed). True for every drag event, which the list must then
// not see: it never drops rows by itself.
bool OwnerDragEvent(QEvent *event, const std::function<bool(const QDropEvent *)> &over,
                    const std::function<void(QDropEvent *)> &drop);
