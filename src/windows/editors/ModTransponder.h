// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/RecordLogic.h"

#include <QDialog>

// Declares a dialog that works on one transponder record of a database its caller passes in; the
// edit state sits in FState, from which RecIndex() reads the record's index.
class QComboBox;
class QLabel;
class QPushButton;
class TEditNum;

// Edits one transponder, or creates one (index -1); a preset satellite fixes
// the satellite of a new transponder.
class TFModTransponder : public QDialog {
    Q_OBJECT
public:
    explicit TFModTransponder(QWidget *parent = nullptr);

    bool Execute(TQIRAData &db, int index, int preset);
    bool ExecuteEx(TQIRAData &db, int index, int source, int preset);
    bool Load(TQIRAData &db, int index, int source, int preset);
    int RecIndex() const { return FState.RecIndex; }

    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();

private:
    void FormCreate();
    bool GetData();

    // Null in a newly built dialog: the database comes in through Execute, ExecuteEx or Load, not
    // through the constructor.
    TQIRAData *FData = nullptr;
    TEditState<TTransponderRec> FState;

    QComboBox *ComboBox7;
    QPushButton *BitBtn3;
    TEditNum *EditNum2;
    QComboBox *ComboBox2;
    TEditNum *EditNum1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox8;
    QComboBox *ComboBox9;
    QComboBox *ComboBox10;
    QLabel *Label11;
    QPushButton *BitBtn4;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
