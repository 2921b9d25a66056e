// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/RecordLogic.h"

#include <QDialog>

// Declares the dialog for one antenna record of a TQIRAData. The channel editor runs it with index
// -1 and the position of its chosen satellite as preset, so that a new antenna starts on that
// satellite.
class QComboBox;
class QLabel;
class QPushButton;
class TEditNum;

// Edits one antenna setting, or creates one (index -1); a preset satellite
// fixes the satellite of a new antenna.
class TFModAntena : public QDialog {
    Q_OBJECT
public:
    explicit TFModAntena(QWidget *parent = nullptr);

    bool Execute(TQIRAData &db, int index, int preset);
    bool ExecuteEx(TQIRAData &db, int index, int source, int preset);
    bool Load(TQIRAData &db, int index, int source, int preset);
    // Meant to be read after Execute has returned true: the channel editor passes it to
    // Antenas.Get to select the antenna just created.
    int RecIndex() const { return FState.RecIndex; }

    void BitBtn1Click();
    void BitBtn3Click();

private:
    void FormCreate();
    bool GetData();
    void ComboBox3Change();

    TQIRAData *FData = nullptr;
    TEditState<TAntenaRec> FState;

    QComboBox *ComboBox7;
    QPushButton *BitBtn3;
    TEditNum *LNB_Low;
    TEditNum *LNB_High;
    QComboBox *LNB;
    QComboBox *ComboBox3;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QComboBox *ComboBox4;
    QComboBox *ComboBox5;
    QLabel *LabelPort;
    QLabel *LabelVolt012;
    QLabel *LabelTone;
    QLabel *LabelVolt1418;
    QLabel *Label11;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
