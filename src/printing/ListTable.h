// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/Columns.h"
#include "logic/ViewLogic.h"

#include <QAbstractTableModel>

#include <vector>

class TQIRAData;

// One table of a list with the columns and cell texts of its view in the main
// window, for printing without windows (qira-cli, tests). No row pictures.
class TListTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Tables as numbered in the main window's option list.
    enum { Channels = 1, Satelites = 2, Antenas = 3, Transponders = 4 };

    // `numClass` numbers the channels as the channel view does ("Núm." second).
    TListTableModel(const TQIRAData &db, int table, int numClass = ncNone, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString cell(int row, int column) const;

    const TQIRAData &FData;
    int FTable;
    int FNumClass;
    std::vector<TColumnDef> FColumns;
    std::vector<int> FCounters;
};
