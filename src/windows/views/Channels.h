/*
 * Declares the channel view: the common table view plus numbering counters, which it renews
 * through the hooks the base calls after changes and moves.
 */
#pragma once

#include "windows/views/TableView.h"

#include <vector>

class QActionGroup;

// The channel table in ListMain, with the "Numerado por..." numbering.
class TFChannels : public TFTableView {
    Q_OBJECT
public:
    // numeradoPor: the main window's "Numerado por..." menu, filled by Start.
    TFChannels(QWidget *parent, QMenu *numeradoPor);

    QString Cell(int row, int column) const override;
    std::vector<TColumnDef> Columns() const override;
    // The model calls this before it reports changed rows, so the repaint reads fresh counters.
    void RowsMoved() override { SetCounters(); }

    int NumClass() const { return FNumClass; }
    void SetCounters();
    QString GetItemCount(int row) const;
    void AddNumClass();
    void ClassClick(QAction *entry);
    void Buscar1Click();
    void Search() override { Buscar1Click(); }
    const std::vector<int> &Counters() const { return FCounters; }

    QAction *Buscar1;

protected:
    void AfterChange() override { SetCounters(); }
    void TranslateExtra() override;
    void StartExtra() override;

private:
    QMenu *FNumeradoPor;
    QActionGroup *FNumGroup = nullptr;
    // The entry that has the tick; ClassClick compares with it to spot a repeated pick.
    QAction *FChecked = nullptr;
    // Kept from one Start to the next, so AddNumClass can tick the same mode in the refilled menu.
    int FNumClass = 0;
    std::vector<int> FCounters;
};
