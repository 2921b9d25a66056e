// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/Columns.h"
#include "logic/SortLogic.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class TQIRAData;
struct TSateliteRec;
struct TTransponderRec;
class QComboBox;
class QPushButton;

// "Ordenar por...": up to three columns of the table, each ascending or
// descending, and the channel options.
class TFOrdenar : public QDialog {
    Q_OBJECT
public:
    // `columns`: the table's (TableColumns); `selected`: rows selected in the
    // view (the selection option is offered from two on).
    TFOrdenar(QWidget *parent, TTableKind kind, int selected);

    // Modal; true with the choice in `options` and `selectionOnly`.
    bool Execute(TSortOptions &options, bool &selectionOnly);

    QComboBox *ComboBox1; // first key's column
    QComboBox *ComboBox2; // second, "(ninguna)" first
    QComboBox *ComboBox3;
    QComboBox *ComboBox4; // first key's direction
    QComboBox *ComboBox5;
    QComboBox *ComboBox6;
    QCheckBox *CheckBox1; // radio after TV
    QCheckBox *CheckBox2; // keep the favourites' order
    QCheckBox *CheckBox3; // only the selected rows
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

private:
    std::vector<TColumnDef> FColumns;
    TTableKind FKind;
};

// "Ordenar como otra lista...": where the channels the reference lacks go,
// and whether the satellites follow it too.
class TFOrdenarComo : public QDialog {
    Q_OBJECT
public:
    TFOrdenarComo(QWidget *parent, const QString &fileName);
    bool Execute(bool &unmatchedFirst, bool &satelites);

    QCheckBox *CheckBox1; // unmatched first
    QCheckBox *CheckBox2; // satellites follow
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};

// "Pasar a otro transponder...": a satellite, then one of its transponders.
class TFElegirTp : public QDialog {
    Q_OBJECT
public:
    // Opens on the satellite and transponder of `current` (may be null).
    TFElegirTp(QWidget *parent, const TQIRAData &db, const TTransponderRec *current);
    // Modal; the chosen transponder, null when cancelled or none chosen.
    TTransponderRec *Execute();

    QComboBox *ComboBox1; // satellite
    QComboBox *ComboBox2; // transponder
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

private:
    void ComboBox1Change();
    const TQIRAData &FData;
};
