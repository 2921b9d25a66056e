/*
 * Declares the antenna view, which answers the base view's questions about rows, cells, icons and
 * columns and carries out edit, create and delete on that table.
 */
#pragma once

#include "windows/views/TableView.h"

// The antenna table in ListMain.
class TFAntenas : public TFTableView {
    Q_OBJECT
public:
    explicit TFAntenas(QWidget *parent);

    int Table() const override { return 3; }
    int RecordCount() const override;
    QString Cell(int row, int column) const override;
    QIcon RowIcon(int row) const override;
    std::vector<TColumnDef> Columns() const override;

protected:
    bool EditRecord(int index) override;
    bool CreateRecord(int source, int &recIndex) override;
    void DeleteRecord(int index) override;
};
