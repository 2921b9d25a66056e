// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Config.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The matching rules window ("Método"): when two channels count as the same,
// and the two merge options. Created for one use.
class TFChooseCmp : public QDialog {
    Q_OBJECT
public:
    explicit TFChooseCmp(QWidget *parent = nullptr);

    // True only when the window closed with "Aceptar" and the rules changed;
    // Rules then holds them. Otherwise Rules is left as it was.
    bool Execute();

    // The caller stores the current rules here before Execute.
    TCompareData Rules;

    // Sets the twelve boxes (each change runs the click handler).
    void VarToData(const TCompareData &rules);
    TCompareData DataToVar() const;

    QLabel *Label1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QCheckBox *CheckBox[TCompareData::Count] = {}; // CheckBox1 .. CheckBox12
    QComboBox *Combo = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

private:
    void FormCreate();
    void CheckBoxClick();
    void ComboChange();
    // The template box follows the boxes: 1.04, 1.05 or "Método usuario".
    void showTemplate();

    bool Updating = false;
};

// The rules window on the stored rules; when it closes with changed rules,
// they are stored (for the caller to save) and the result is true.
bool EditStoredRules(QWidget *parent);
