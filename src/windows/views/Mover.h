// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/MoveLogic.h"

#include <QDialog>

#include <functional>

class QAbstractItemView;
class QLabel;
class QPushButton;
class QToolButton;
class TEditNum;
class TQIRAData;

// The rows a move works on: those of `List`, which shows table `Table` of
// `Data` one record a row; `RowsChanged` tells the list that rows first..last
// show other records now.
struct TMoveRows {
    QAbstractItemView *List = nullptr;
    TQIRAData *Data = nullptr;
    TTableKind Table = TTableKind::Channels;
    std::function<void(int first, int last)> RowsChanged;
};

// Moves the selected rows of ListMain, and with them the records of the table
// the list's "option" tag names (TableKindOf): up, down, to a position, into
// one block, or to where they were dropped.
class TFMover : public QDialog {
    Q_OBJECT
public:
    explicit TFMover(QWidget *parent = nullptr);

    // The window on the current selection, modal.
    int Execute(const TMoveRows &rows);
    // Prepares without showing (before Mueve, Agrupa and MoveDrop).
    void Inicia(const TMoveRows &rows);
    void Agrupa();
    // Moves the selection to the drop target row (-1: none).
    void MoveDrop(int target);

    void Mueve(int d);
    void MoveTo();
    void BMenosClick();
    void BMasClick();
    void Organiza();

    int First() const { return FFirst; }
    int Last() const { return FLast; }

    QToolButton *BMenos;
    QToolButton *BMas;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QLabel *Label1;
    TEditNum *EditNum1;

private:
    void Monta();
    void UpdateItems();
    TRowMarks marks() const;
    void apply(const TRowMarks &sel, int lo, int hi);
    // Runs one of the move algorithms on the table and the list.
    template <class F> void run(F &&algorithm);
    int rowCount() const;

    QAbstractItemView *FList = nullptr;
    TQIRAData *FData = nullptr;
    TTableKind FTable = TTableKind::Channels;
    std::function<void(int first, int last)> FRowsChanged;
    int FFirst = -1;
    int FLast = -1;
    bool FBusy = false;
};
