// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"
#include "import/MergeLogic.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeView;
class TMergeModel;

// The update window ("Actualización"): proposes one row per imported channel
// that updates an existing channel or is added, lets the user mark rows, look
// at one in the difference viewer and change the matching rules, and applies
// the marked rows all or nothing. Created for one use.
class TFChooseUpd : public QDialog {
    Q_OBJECT
public:
    explicit TFChooseUpd(QWidget *parent = nullptr);
    ~TFChooseUpd() override;

    // Builds the rows and shows the window. On "Aceptar" with every row
    // applied `current` holds the merged list; otherwise it is unchanged.
    // Both lists must stay unchanged by anybody else meanwhile.
    // `carries`: the identifiers the import's kind holds (TChannelIds); the
    // status line tells what its read did to the names.
    void Execute(TQIRAData &current, const TQIRAData &import, unsigned carries = IdAll);
    // The user cancelled the duplicate check: the window closed (or never showed).
    bool Cancelled() const { return FCancelled; }

    // The proposed rows and the imported list they come from.
    std::vector<TMergeRow> &Rows();
    const TQIRAData &Import() const;
    // The selected row (the current one when several are), -1 when none.
    int SelectedRow() const;
    void RedrawRow(int row);

    QTreeView *List = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QLabel *StatusBar1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void BuildList();
    void ListKeyDown(int key);
    void ListDblClick();
    void MarcarClick(bool marked);
    void CheckBoxClick();
    void BitBtn5Click();
    void BitBtn1Click();
    // Runs BuildLista with the stored rules and the two boxes; false on cancel.
    bool buildRows();

    TQIRAData *FCurrent = nullptr;
    std::unique_ptr<TMergeLista> FLista;
    std::vector<TMergeRow> FNoRows;
    TMergeModel *FModel = nullptr;
    bool FCancelled = false;
};
