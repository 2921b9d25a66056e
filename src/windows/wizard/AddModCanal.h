// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/AddModCanalLogic.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEditNum;
class TListDocument;

// "Añadir o Modificar Canal": a channel from the few data a magazine gives.
// "Continuar" creates or updates the channel, with the antenna and the
// transponder it needs, on a private copy of the list; the channel editor then
// opens on it, and only accepting that editor replaces the list.
class TFAddModCanal : public QDialog {
    Q_OBJECT
public:
    explicit TFAddModCanal(QWidget *parent = nullptr);
    ~TFAddModCanal() override;

    // Puts a change of the list in place as step `step` (a catalogue number).
    using TApply = std::function<void(int step, const std::function<void()> &change)>;
    // Runs the wizard; true when db changed. After "Continuar" the channel
    // created or updated goes into db at once (step Wizard); the channel
    // editor then opens on it, and accepting it puts its changes in as a
    // step of their own (EditChannel), cancelling drops only those.
    bool Execute(TQIRAData &db, const TApply &apply = {});
    // What Execute does before the window is shown: the working copy and the
    // satellite list, nothing chosen.
    void Load(const TQIRAData &db);

    TQIRAData &Work() const { return *FWork; }
    // The channel written by the last successful "Continuar".
    int RecIndex() const { return FRecIndex; }
    TWizardInput Input() const;

    void CheckClick();
    void BitBtn1Click();
    void BitBtn3Click();

private:
    void FormCreate();

    std::unique_ptr<TQIRAData> FWork;
    int FRecIndex = -1;

    QComboBox *ComboBox7;
    QPushButton *BitBtn3;
    TEditNum *EditNum1;
    QComboBox *ComboBox1;
    TEditNum *EditNum2;
    QLineEdit *Edit1;
    TEditNum *EditNum7;
    QComboBox *ComboBox2;
    TEditNum *EditNum6;
    TEditNum *EditNum3;
    TEditNum *EditNum5;
    TEditNum *EditNum4;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};

// The tools list's wizard row: with a list open, runs the wizard on db;
// otherwise shows error 1103 and opens nothing. True when db was replaced.
bool RunAddModCanal(TListDocument &document, QWidget *parent);
