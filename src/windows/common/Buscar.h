// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTreeView;
class TBuscarModel;

// Finds rows of another window's list by a piece of their caption and selects
// the one chosen there.
class TFBuscar : public QDialog {
    Q_OBJECT
public:
    explicit TFBuscar(QWidget *parent = nullptr);

    // list: the source; subItem: which further cell of a source row (after the
    // caption) the second column shows.
    bool Execute(QAbstractItemView *list, const QString &title, int subItem);
    // Captions of the two result columns, when they are not a channel and
    // its satellite.
    void SetColumnTitles(const QString &first, const QString &second);
    // Execute without the modal run.
    void Prepare(QAbstractItemView *list, const QString &title, int subItem);

    void Edit1Change();
    void ListViewDblClick(const QModelIndex &index);
    const QList<int> &Matches() const { return FMatches; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseCurrent();

    QAbstractItemView *FSource = nullptr;
    QList<int> FMatches;
    TBuscarModel *FModel;

    QLabel *Label1;
    QLineEdit *Edit1;
    QTreeView *ListView;
};
