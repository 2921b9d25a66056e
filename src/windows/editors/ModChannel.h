// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/RecordLogic.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TEditNum;

// Edits one channel, or creates one (index -1) from defaults or as a copy of
// the channel at source. Satellites, antennas and transponders created here
// through "Nuevo" stay in the database even when the channel is cancelled.
class TFModChannel : public QDialog {
    Q_OBJECT
public:
    explicit TFModChannel(QWidget *parent = nullptr);

    bool Execute(TQIRAData &db, int index);
    bool ExecuteEx(TQIRAData &db, int index, int source);
    bool Load(TQIRAData &db, int index, int source);
    int RecIndex() const { return FState.RecIndex; }

    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void ComboBox7Change();
    void ComboBoxChange();
    void ComboBox1Change();

private:
    void FormCreate();
    bool GetData();
    void ReloadCombos();
    int chosenSatelitePosition() const;

    TQIRAData *FData = nullptr;
    TEditState<TChannelRec> FState;
    bool FReloading = false; // re-entry guard while the lists refill

    QComboBox *ComboBox1;
    QLabel *Image1;
    QLabel *Image2;
    QLineEdit *Edit1;
    QLabel *Label11;
    QPushButton *BitBtn6;
    QTabWidget *PageControl1;
    QComboBox *ComboBox7;
    QPushButton *BitBtn3;
    QComboBox *ComboBox3;
    QPushButton *BitBtn5;
    QComboBox *ComboBox2;
    QPushButton *BitBtn4;
    TEditNum *EditNum5;
    TEditNum *EditNum1;
    TEditNum *EditNum2;
    TEditNum *EditNum3;
    TEditNum *EditNum4;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QCheckBox *FavBox[9]; // [1..8] = Favoritos 1..8
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
