// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/BulkLogic.h"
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

    // "Ordenar como otra lista...": a list file or receiver backup, its
    // options, the order, a summary.
    void OrdenarComo1Click();
    bool CanOrderLike() const { return RecordCount() > 0; }
    // The same on a list already read (the file's name for the summary).
    void OrderLikeList(const TQIRAData &reference, bool unmatchedFirst, bool satelites);
    // A change to every selected channel, one step.
    void BulkChange(TBulkChange change, int favourite = 0);
    // "Pasar a otro transponder...": the transponder chosen, then the move.
    void PasarTp1Click();
    void MoveToTransponderOf(TTransponderRec *tp);
    // "Borrar repetidos...": the repeated channels among the selected (every
    // channel without a selection) listed in a question, default No.
    void Repetidos1Click();

    QAction *Buscar1;
    QAction *OrdenarComo1;
    QMenu *Cambiar1;
    QAction *PasarTp1;
    QAction *Repetidos1;

protected:
    void AfterChange() override { SetCounters(); }
    void TranslateExtra() override;
    void StartExtra() override;
    int TableColumnOf(int section) const override;

private:
    QMenu *FNumeradoPor;
    QActionGroup *FNumGroup = nullptr;
    QAction *FChecked = nullptr;
    int FNumClass = 0;
    std::vector<int> FCounters;
    // The bulk items and their texts.
    std::vector<std::pair<QAction *, int>> FBulkTexts;
    QMenu *FAddFav = nullptr;
    QMenu *FRemoveFav = nullptr;
};
