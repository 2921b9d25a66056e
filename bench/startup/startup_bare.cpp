// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: a bare Qt window holding a table
// view of 2500 rows, the size of a full channel list.
#include <QAbstractTableModel>
#include <QApplication>
#include <QMainWindow>
#include <QTableView>

namespace {

class TRows : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 2500; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 10; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QString::number(index.row() * 10 + index.column());
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    TRows rows;
    auto *view = new QTableView(&window);
    view->setModel(&rows);
    window.setCentralWidget(view);
    window.resize(608, 474);
    window.show();
    return QApplication::exec();
}
