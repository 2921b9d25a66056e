// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/ListTable.h"

#include "database/QIRAData.h"
#include "support/Lang.h"

// Presents one table of the database as a flat, read-only Qt model. The constructor settles the
// table, its columns and the channel counters once, while row counts and cell texts are read from
// the database on each call, so the database must outlive the model. The counters are not
// refreshed when channels change later. A table number outside 1 to 4 falls back to the channels
// without numbering: 7 gives FTable 1 and ncNone.
TListTableModel::TListTableModel(const TQIRAData &db, int table, int numClass, QObject *parent)
    : QAbstractTableModel(parent)
    , FData(db)
    , FTable(table)
    , FNumClass(table == Channels ? numClass : ncNone)
{
    if (FTable < Satelites || FTable > Transponders) {
        FTable = Channels;
        FColumns = ChannelColumns(FNumClass != ncNone);
        FCounters = ChannelCounters(db, FNumClass);
    } else {
        FColumns = TableColumns(TTableKind(FTable));
    }
}

int TListTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children here.
    if (parent.isValid())
        return 0;
    switch (FTable) {
    case Satelites: return FData.Satelites.Count();
    case Antenas: return FData.Antenas.Count();
    case Transponders: return FData.Transponders.Count();
    default: return FData.Channels.Count();
    }
}

int TListTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QString TListTableModel::cell(int row, int column) const
{
    if (FTable != Channels)
        return TableCell(FData, TTableKind(FTable), row, column);
    return NumberedChannelCell(FData, row, column, FNumClass, FCounters);
}

QVariant TListTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() ||
        index.column() >= columnCount())
        return {};
    return cell(index.row(), index.column());
}

QVariant TListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The range check guards the index into FColumns below.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return LangText(FColumns[size_t(section)].Message);
}
