// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/ChannelRows.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDataStream>
#include <QDropEvent>
#include <QIODevice>
#include <QItemSelectionModel>
#include <QMimeData>

#include <algorithm>

// Reads and sets the row selection of item views, and carries drags of channel rows between two
// lists of one process. A model given a number from NewRowSource() packs it with the process id in
// mimeData(); the receiving side gets it back through ChannelRowsSource(). The payload holds no
// rows, so a receiver has to read them from the source list, for which SelectedRows() serves.
// OwnerDragEvent() passes viewport drag events to callbacks of the list's owner.
std::vector<int> SelectedRows(const QAbstractItemView *list)
{
    std::vector<int> rows;
    if (!list || !list->selectionModel())
        return rows;
    for (const QItemSelectionRange &r : list->selectionModel()->selection())
        for (int i = r.top(); i <= r.bottom(); ++i)
            rows.push_back(i);
    // Ranges come in no set order, and two ranges over different columns can name the same row.
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void SelectRows(QAbstractItemView *list, const std::vector<int> &rows, int current)
{
    QItemSelectionModel *sel = list ? list->selectionModel() : nullptr;
    if (!sel || !list->model())
        return;
    const QAbstractItemModel *model = list->model();
    const int count = model->rowCount();
    const int lastColumn = qMax(model->columnCount() - 1, 0);
    QItemSelection selection;
    // Each pass takes one run of consecutive rows: for 2, 3, 4, 7 the first pass ends with j = 3
    // and selects 2 to 4, the second selects 7 alone.
    for (size_t i = 0; i < rows.size();) {
        const int first = rows[i];
        size_t j = i + 1;
        while (j < rows.size() && rows[j] == rows[j - 1] + 1)
            ++j;
        // The end of a run is cut to the last row: 8, 9, 10 in a list of 10 rows selects 8 to 9. A
        // run wholly past the end gets last < first and is dropped.
        const int last = qMin(rows[j - 1], count - 1);
        if (first >= 0 && first <= last)
            selection.select(model->index(first, 0), model->index(last, lastColumn));
        i = j;
    }
    sel->select(selection, QItemSelectionModel::ClearAndSelect);
    const QModelIndex cur = current >= 0 && current < count ? model->index(current, 0) : QModelIndex();
    // NoUpdate moves the current row without touching the selection made just above.
    sel->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
}

quint64 NewRowSource()
{
    // Incremented before use, so the first number is 1 and 0 stays free to mean "no source".
    static quint64 last = 0;
    return ++last;
}

QMimeData *ChannelRowsMime(quint64 source)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // ChannelRowsSource() reads these fields back in the same order and widths; change both
    // together.
    out << qint64(QCoreApplication::applicationPid()) << source;
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(ChannelRowsMimeType), payload);
    return mime;
}

quint64 ChannelRowsSource(const QMimeData *mime)
{
    if (!mime || !mime->hasFormat(QLatin1String(ChannelRowsMimeType)))
        return 0;
    QDataStream in(mime->data(QLatin1String(ChannelRowsMimeType)));
    qint64 pid = 0;
    quint64 source = 0;
    in >> pid >> source;
    // A short payload fails the status, a longer one fails atEnd(), and a drag from another
    // instance of the program fails the process id.
    if (in.status() != QDataStream::Ok || !in.atEnd() || pid != QCoreApplication::applicationPid())
        return 0;
    return source;
}

Qt::ItemFlags TChannelRowsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (FDragSource && index.isValid())
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList TChannelRowsModel::mimeTypes() const
{
    return {QLatin1String(ChannelRowsMimeType)};
}

QMimeData *TChannelRowsModel::mimeData(const QModelIndexList &indexes) const
{
    // The indexes only tell whether there is anything to drag; they are not stored. With a null
    // result the view starts no drag.
    return FDragSource && !indexes.isEmpty() ? ChannelRowsMime(FDragSource) : nullptr;
}

Qt::DropActions TChannelRowsModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

bool OwnerDragEvent(QEvent *event, const std::function<bool(const QDropEvent *)> &over,
                    const std::function<void(QDropEvent *)> &drop)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Enter and move events derive from QDropEvent in Qt, so one cast serves the three types.
        auto *e = static_cast<QDropEvent *>(event);
        // A refused drag still returns true: the event is ignored for the sender but kept from the
        // list.
        if (!over || !over(e) || !drop) {
            e->ignore();
            return true;
        }
        e->setDropAction(Qt::CopyAction);
        e->accept();
        if (event->type() == QEvent::Drop)
            drop(e);
        return true;
    }
    case QEvent::DragLeave:
        return true;
    default:
        return false;
    }
}
