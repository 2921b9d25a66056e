// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/RecordLogic.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TEditNum;

// Edits one satellite, or creates one (index -1) from defaults or as a copy.
class TFModSatelite : public QDialog {
    Q_OBJECT
public:
    explicit TFModSatelite(QWidget *parent = nullptr);

    bool Execute(TQIRAData &db, int index);
    bool ExecuteEx(TQIRAData &db, int index, int source);
    // The first half of ExecuteEx: finds the slot and shows the record; false
    // (after the no-free-slot message) when there is nothing to edit.
    bool Load(TQIRAData &db, int index, int source);
    int RecIndex() const { return FState.RecIndex; }

    void BitBtn1Click();

private:
    void FormCreate();
    void GetData();
    void Diseq_1_2Click();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void ShowPosition(int v);

    TQIRAData *FData = nullptr;
    TEditState<TSateliteRec> FState;
    int FPosition = 0;

    QLineEdit *Nombre;
    QLineEdit *Grados;
    QComboBox *Orientacion;
    QCheckBox *Diseq_1_2;
    QLabel *Label7;
    QLabel *Label8;
    QWidget *SpinButton1;
    QToolButton *SpinUp;
    QToolButton *SpinDown;
    TEditNum *LNB_Low;
    TEditNum *LNB_High;
    QComboBox *LNB;
    QLabel *Label9;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};

class QComboBox;
// The "Nuevo" button beside a satellite list: creates a satellite and, when
// one was written, refills the list with it chosen.
bool NewSateliteInto(QComboBox *list, TQIRAData &db, QWidget *parent);
