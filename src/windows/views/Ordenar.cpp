// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/views/Ordenar.h"

#include "database/QIRAData.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/editors/Fillers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Controls get an object name next to their parent, so they can be found by name; the box starts
// empty and the dialog that asked for it fills it.
QComboBox *combo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QCheckBox *check(QWidget *parent, const char *name, int text)
{
    // `text` is a message number for LangText, read once when the box is made.
    auto *c = new QCheckBox(LangText(text), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Names and titles one of these small dialogs; its controls go in the layout.
QVBoxLayout *begin(QDialog *dialog, const char *name, int title)
{
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(LangText(title));
    SetFixedDialogFrame(dialog);
    return new QVBoxLayout(dialog);
}

// Aceptar and Cancelar at the bottom right.
void addButtons(QDialog *dialog, QVBoxLayout *layout, QPushButton *&ok, QPushButton *&cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    // The buttons go back through the reference parameters into the dialog's own members. Their
    // row is appended to the layout, so a dialog calls this after adding its other controls.
    ok = new QPushButton(LangText(2), dialog);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    cancel = new QPushButton(LangText(3), dialog);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    // These results are what exec() returns, and each Execute below reads its controls only after
    // Accepted.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace

// Builds one row of boxes per sort key. The column boxes carry an index into FColumns as item
// data, with -1 for no key, and Execute reads that data back instead of the box position.
TFOrdenar::TFOrdenar(QWidget *parent, TTableKind kind, int selected)
    : QDialog(parent)
    , FColumns(TableColumns(kind))
    , FKind(kind)
{
    auto *layout = begin(this, "FOrdenar", 5740);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    ComboBox1 = combo(this, "ComboBox1");
    ComboBox2 = combo(this, "ComboBox2");
    ComboBox3 = combo(this, "ComboBox3");
    ComboBox4 = combo(this, "ComboBox4");
    ComboBox5 = combo(this, "ComboBox5");
    ComboBox6 = combo(this, "ComboBox6");
    QComboBox *keys[MaxSortKeys] = {ComboBox1, ComboBox2, ComboBox3};
    QComboBox *ways[MaxSortKeys] = {ComboBox4, ComboBox5, ComboBox6};
    for (int k = 0; k < MaxSortKeys; ++k) {
        grid->addWidget(new QLabel(LangText(k == 0 ? 5741 : 5742), this), k, 0);
        // Only the later keys can be left out; the first box has no such entry, so a table with
        // columns always yields at least one key.
        if (k > 0)
            keys[k]->addItem(LangText(5745), -1);
        // The index is stored because positions differ between the boxes: column 0 is entry 0 in
        // the first box but entry 1 in the other two.
        for (size_t c = 0; c < FColumns.size(); ++c)
            keys[k]->addItem(LangText(FColumns[c].Message), int(c));
        // The order of these two entries matters: Execute takes position 1 as descending.
        ways[k]->addItem(LangText(5743));
        ways[k]->addItem(LangText(5744));
        grid->addWidget(keys[k], k, 1);
        grid->addWidget(ways[k], k, 2);
    }
    CheckBox1 = check(this, "CheckBox1", 5746);
    CheckBox2 = check(this, "CheckBox2", 5747);
    CheckBox3 = check(this, "CheckBox3", 5748);
    // Radio and favourites are channel matters.
    CheckBox1->setVisible(kind == TTableKind::Channels);
    CheckBox2->setVisible(kind == TTableKind::Channels);
    // Sorting within a selection needs two rows or more. When it is possible it is also the preset
    // choice.
    CheckBox3->setEnabled(selected > 1);
    CheckBox3->setChecked(selected > 1);
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3})
        layout->addWidget(c);
    addButtons(this, layout, BitBtn1, BitBtn2);
}

bool TFOrdenar::Execute(TSortOptions &options, bool &selectionOnly)
{
    if (exec() != QDialog::Accepted)
        return false;
    // Starts from fresh options, so keys the caller had in there do not mix with the new ones.
    // After a cancel the caller's values stay as they were.
    options = TSortOptions();
    const QComboBox *keys[MaxSortKeys] = {ComboBox1, ComboBox2, ComboBox3};
    const QComboBox *ways[MaxSortKeys] = {ComboBox4, ComboBox5, ComboBox6};
    // Empty keys are skipped and the rest close up: column 2 descending, none, column 0 ascending
    // gives two keys, {2, true} and {0, false}.
    for (int k = 0; k < MaxSortKeys; ++k) {
        const int column = keys[k]->currentData().toInt();
        if (column >= 0)
            options.Keys.push_back(TSortKey{column, ways[k]->currentIndex() == 1});
    }
    // The dialog is hidden by now: ask the table, not the boxes' visibility.
    const bool channels = FKind == TTableKind::Channels;
    options.RadioLast = channels && CheckBox1->isChecked();
    options.KeepFavourites = channels && CheckBox2->isChecked();
    selectionOnly = CheckBox3->isEnabled() && CheckBox3->isChecked();
    return true;
}

TFOrdenarComo::TFOrdenarComo(QWidget *parent, const QString &fileName)
    : QDialog(parent)
{
    auto *layout = begin(this, "FOrdenarComo", 5750);
    // Shows the bare file name without its folder.
    auto *label = new QLabel(LangText(5755) + QStringLiteral(": ") + QFileInfo(fileName).fileName(), this);
    label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label);
    CheckBox1 = check(this, "CheckBox1", 5751);
    CheckBox2 = check(this, "CheckBox2", 5752);
    layout->addWidget(CheckBox1);
    layout->addWidget(CheckBox2);
    addButtons(this, layout, BitBtn1, BitBtn2);
}

bool TFOrdenarComo::Execute(bool &unmatchedFirst, bool &satelites)
{
    if (exec() != QDialog::Accepted)
        return false;
    // Both results are written only after Accepted; a cancel leaves the caller's variables alone.
    unmatchedFirst = CheckBox1->isChecked();
    satelites = CheckBox2->isChecked();
    return true;
}

TFElegirTp::TFElegirTp(QWidget *parent, const TQIRAData &db, const TTransponderRec *current)
    : QDialog(parent)
    , FData(db)
{
    auto *layout = begin(this, "FElegirTp", 5764);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    ComboBox1 = combo(this, "ComboBox1");
    ComboBox2 = combo(this, "ComboBox2");
    grid->addWidget(new QLabel(LangText(2401), this), 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(new QLabel(LangText(2302), this), 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    ComboBox2->setMinimumContentsLength(24);
    // Without a current transponder there is no satellite to preselect, and the next step falls
    // back to the first one in the list.
    FillSatelites(ComboBox1, db, current ? current->Satelite : nullptr);
    if (ComboBox1->currentIndex() < 0 && ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    // Called by hand because the signal is not connected yet. The transponder box must be filled
    // before SelectRecord can look for `current` in it.
    ComboBox1Change();
    SelectRecord(ComboBox2, current);
    // Connected last, so that filling and presetting the satellite box above does not refill the
    // transponders each time.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFElegirTp::ComboBox1Change);
    addButtons(this, layout, BitBtn1, BitBtn2);
}

void TFElegirTp::ComboBox1Change()
{
    // Rebuilds the transponder box for the chosen satellite, so the two boxes always match. The
    // first entry is preset and the constructor may then replace it. FData is a reference, so the
    // data must outlive the dialog.
    ComboBox2->clear();
    FillTransponders(ComboBox2, FData, nullptr, ChosenRecord<TSateliteRec>(ComboBox1));
    if (ComboBox2->count() > 0)
        ComboBox2->setCurrentIndex(0);
}

TTransponderRec *TFElegirTp::Execute()
{
    if (exec() != QDialog::Accepted)
        return nullptr;
    // The result is a pointer to a record of the data given to the constructor, not a copy.
    return ChosenRecord<TTransponderRec>(ComboBox2);
}
