// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/views/Mover.h"

#include "database/QIRAData.h"
#include "support/Lang.h"
#include "windows/editors/EditNum.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

// Moves the selected records of a table and keeps the list's selection on them, either from a
// small modal window or called directly. Callers hand over the list and data with Inicia, which
// Execute calls itself; after that Mueve, Agrupa and MoveDrop may be used. All of these end in
// run, which turns the selection into row marks, lets a move algorithm shift the records one by
// one, then has apply repaint and reselect. FFirst and FLast hold the selection's outer rows,
// counted from 0, while the position field counts from 1.
TFMover::TFMover(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FMover"));
    // Borderless: a raised frame of its own shows its edge.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
    outer->addWidget(frame);
    auto *main = new QVBoxLayout(frame);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(3);

    auto arrow = [this](const char *name, QStyle::StandardPixmap picture) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(picture));
        b->setIconSize(QSize(16, 16));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setFixedHeight(22);
        // A held arrow keeps sending clicks, so BMenosClick or BMasClick runs once per repeat and
        // the rows walk on.
        b->setAutoRepeat(true);
        return b;
    };
    BMenos = arrow("BMenos", QStyle::SP_ArrowUp);
    main->addWidget(BMenos);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(4);
    BitBtn1 = new QPushButton(LangText(1), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Push buttons in a dialog take Enter when they have the focus; switching that off leaves
    // Enter to BitBtn2, the default, which runs MoveTo.
    BitBtn1->setAutoDefault(false);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    middle->addWidget(BitBtn1);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(3, 1, 1, 1);
    row->setSpacing(2);
    Label1 = new QLabel(LangText(12), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    row->addWidget(Label1);
    EditNum1 = new TEditNum(panel);
    EditNum1->setObjectName(QStringLiteral("EditNum1"));
    EditNum1->SetMaxLength(4);
    EditNum1->setFixedWidth(40);
    row->addWidget(EditNum1);
    BitBtn2 = new QPushButton(panel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitBtn2->setFixedWidth(28);
    BitBtn2->setDefault(true);
    row->addWidget(BitBtn2);
    middle->addWidget(panel, 1);
    main->addLayout(middle);

    BMas = arrow("BMas", QStyle::SP_ArrowDown);
    main->addWidget(BMas);
    setFixedSize(175, 99);

    connect(BMenos, &QToolButton::clicked, this, &TFMover::BMenosClick);
    connect(BMas, &QToolButton::clicked, this, &TFMover::BMasClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &TFMover::MoveTo);
}

void TFMover::Inicia(const TMoveRows &rows)
{
    FList = rows.List;
    FData = rows.Data;
    FTable = rows.Table;
    FRowsChanged = rows.RowsChanged;
    FBusy = false;
}

int TFMover::rowCount() const
{
    // Zero without a list or model, which makes marks return an empty vector.
    return FList && FList->model() ? FList->model()->rowCount() : 0;
}

TRowMarks TFMover::marks() const
{
    TRowMarks sel(size_t(rowCount()), false);
    if (!FList || !FList->selectionModel())
        return sel;
    // The selection comes as ranges; each is clamped to the rows that exist before its rows are
    // marked. A range 3..5 in a list of 5 rows marks 3 and 4.
    for (const QItemSelectionRange &r : FList->selectionModel()->selection())
        for (int i = qMax(r.top(), 0); i <= r.bottom() && i < int(sel.size()); ++i)
            sel[size_t(i)] = true;
    return sel;
}

void TFMover::apply(const TRowMarks &sel, int lo, int hi)
{
    QAbstractItemModel *model = FList->model();
    // The repaint covers lo..hi, which takes in rows outside the selection whose records were
    // pushed aside.
    if (FRowsChanged)
        FRowsChanged(lo, hi);
    QItemSelection selection;
    const int cols = qMax(model->columnCount() - 1, 0);
    // Joins neighbouring marks into one range each: marks 0,1,1,0,1 give the ranges 1..2 and 4..4.
    for (int i = 0; i < int(sel.size());) {
        if (!sel[size_t(i)]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < int(sel.size()) && sel[size_t(j + 1)])
            ++j;
        selection.select(model->index(i, 0), model->index(j, cols));
        i = j + 1;
    }
    QItemSelectionModel *sm = FList->selectionModel();
    sm->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const TMoveSpan span = SelectedSpan(sel);
    FFirst = span.First;
    FLast = span.Last;
    // NoUpdate moves only the current row; a plain call would replace the selection just made.
    if (FFirst >= 0)
        sm->setCurrentIndex(model->index(FFirst, 0), QItemSelectionModel::NoUpdate);
}

template <class F> void TFMover::run(F &&algorithm)
{
    if (!FList || !FData || !FList->model() || !FList->selectionModel())
        return;
    // Only rows that are the records of the table the list shows can move.
    const std::optional<TTableKind> table = TableKindOf(FList->property("option").toInt());
    // An unknown "option" tag gives an empty optional, which differs from FTable, so `*table`
    // further down is reached only with a value.
    if (table != FTable || FList->model()->rowCount() != FData->Count(FTable))
        return;
    TRowMarks sel = marks();
    const TMoveSpan before = SelectedSpan(sel);
    if (before.First < 0)
        return;
    // Starts as the selection's span and widens with each move. For a selection 4..5, a move from
    // 4 to 2 makes the span to repaint 2..5.
    int lo = before.First, hi = before.Last;
    const TMoveFn move = [&](int from, int to) {
        MoveRecord(*FData, *table, from, to);
        lo = qMin(lo, qMin(from, to));
        hi = qMax(hi, qMax(from, to));
    };
    try {
        algorithm(sel, move);
    } catch (const std::out_of_range &) {
        // Positions come from the list, which has the table's count; a move
        // out of range changes nothing and leaves the rest undone.
    }
    // Runs after a stopped algorithm too, because the moves already made must show in the list.
    apply(sel, lo, hi);
    UpdateItems();
}

void TFMover::Monta()
{
    const TRowMarks sel = marks();
    const TMoveSpan span = SelectedSpan(sel);
    FFirst = span.First;
    FLast = span.Last;
    EditNum1->SetMinValue(1);
    // The upper limit never falls below the lower one, whatever MoveToMax returns.
    EditNum1->SetMaxValue(qMax(1, MoveToMax(sel)));
}

int TFMover::Execute(const TMoveRows &rows)
{
    Inicia(rows);
    Monta();
    // Inicia and Monta must come first: they set FFirst and the field's limits, which this value
    // depends on.
    EditNum1->SetValueAsInteger(FFirst + 1);
    Organiza();
    // The position field takes the keys: type a row number and press Enter.
    EditNum1->setFocus();
    EditNum1->selectAll();
    if (parentWidget()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(parentWidget()->window()->geometry().center());
        move(r.topLeft());
    }
    return exec();
}

void TFMover::Organiza()
{
    // Up needs a row above the first selected one, down a row below the last. With nothing
    // selected both are -1 and both arrows go grey.
    BMenos->setEnabled(FFirst > 0);
    BMas->setEnabled(FLast >= 0 && FLast < rowCount() - 1);
}

void TFMover::UpdateItems()
{
    if (FFirst >= 0)
        EditNum1->SetValueAsInteger(FFirst + 1);
    if (FList && FFirst >= 0)
        FList->scrollTo(FList->model()->index(FFirst, 0));
}

void TFMover::Mueve(int d)
{
    if (d == 0)
        return;
    // The `::` picks the free function from the move logic; without it the name would mean this
    // method.
    run([d](TRowMarks &sel, const TMoveFn &move) { ::Mueve(sel, d, move); });
}

void TFMover::BMenosClick()
{
    Mueve(-1);
    Organiza();
}

void TFMover::BMasClick()
{
    Mueve(+1);
    Organiza();
}

void TFMover::MoveTo()
{
    const int value = EditNum1->GetValueAsInteger();
    if (value == 0 || FBusy)
        return;
    // Keeps a second call from starting while this one is still moving rows.
    FBusy = true;
    const TMoveSpan span = SelectedSpan(marks());
    // Turns the typed position into an offset: with the first selected row at index 4, typing 2
    // gives 2 - 4 - 1 = -3, which aims it at index 1.
    if (span.First >= 0)
        Mueve(value - span.First - 1);
    Organiza();
    FBusy = false;
}

void TFMover::Agrupa()
{
    run([](TRowMarks &sel, const TMoveFn &move) { ::Agrupa(sel, move); });
}

void TFMover::MoveDrop(int target)
{
    const int d = DropOffset(marks(), target);
    if (d != 0)
        Mueve(d);
}
