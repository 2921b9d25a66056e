/*
 * Declares the satellite view, which supplies the base view with that table's rows, cells, icon
 * and columns and does the editing, creating and deleting of its records.
 */
#pragma once

#include "windows/views/TableView.h"

// The satellite table in ListMain.
class TFSatelites : public TFTableView {
    Q_OBJECT
public:
    explicit TFSatelites(QWidget *parent);

    int Table() const override { return 2; }
    int RecordCount() const override;
    QString Cell(int row, int column) const override;
    QIcon RowIcon(int row) const override;
    std::vector<TColumnDef> Columns() const override;

protected:
    bool EditRecord(int index) override;
    bool CreateRecord(int source, int &recIndex) override;
    void DeleteRecord(int index) override;
};
