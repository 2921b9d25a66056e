// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/views/TableView.h"

#include "database/ListHistory.h"
#include "database/QIRAData.h"
#include "windows/common/Buscar.h"
#include "windows/common/ChannelRows.h"
#include "windows/common/Dialogs.h"
#include "support/Lang.h"
#include "windows/common/Icons.h"
#include "windows/common/UiState.h"
#include "windows/common/ViewHelpers.h"
#include "windows/views/Mover.h"
#include "windows/views/Ordenar.h"

#include <QAction>
#include <QItemSelection>
#include <QCoreApplication>
#include <QDataStream>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTreeView>

#include <algorithm>

// ---- Model --------------------------------------------------------------------

TTableModel::TTableModel(TFTableView *view)
    : QAbstractTableModel(view)
    , FView(view)
{
}

// A bulk change with nothing in between: the reset makes the list read columns and row count anew,
// and it drops the selection.
void TTableModel::Refresh()
{
    BeginBulk();
    EndBulk();
}

void TTableModel::BeginBulk()
{
    // Opens a reset that EndBulk must close. Until then the model reports no rows, so nothing can
    // ask for a record that is just being deleted.
    beginResetModel();
    FRows = 0;
}

void TTableModel::EndBulk()
{
    // Columns and count are taken before the reset ends, because the list queries the model as
    // soon as it does.
    FColumns = FView->Columns();
    FRows = FView->RecordCount();
    endResetModel();
}

void TTableModel::RowsChanged(int first, int last)
{
    // Comes before the repaint and before the early return: the channel view recounts its numbers
    // here, and cells drawn afterwards must show the new ones.
    FView->RowsMoved();
    // Callers may pass a wider span than there are rows; with 10 rows, -1..12 becomes 0..9.
    first = qMax(first, 0);
    last = qMin(last, FRows - 1);
    if (first > last || FColumns.empty())
        return;
    emit dataChanged(index(first, 0), index(last, int(FColumns.size()) - 1));
}

int TTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent would mean child rows, and a flat table has none.
    return parent.isValid() ? 0 : FRows;
}

int TTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FRows || index.column() >= int(FColumns.size()))
        return {};
    const int row = index.row();
    // FRows is what the list was last told, RecordCount what the table holds now. Records can go
    // before the model is refreshed, so both limits are checked.
    if (row >= FView->RecordCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return FView->Cell(row, index.column());
    case Qt::DecorationRole:
        // Only the first column carries the row's icon.
        return index.column() == 0 ? QVariant(FView->RowIcon(row)) : QVariant();
    case Qt::TextAlignmentRole:
        if (FColumns[size_t(index.column())].Right)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant TTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Qt may ask for sections outside the current column set, and for row headers; both get an
    // empty value.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(FColumns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return LangText(FColumns[size_t(section)].Message);
    if (role == Qt::TextAlignmentRole && FColumns[size_t(section)].Right)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Each row can be dragged and can be a drop target. Whether a given drag is welcome is decided
    // later, in dragAcceptable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
           Qt::ItemNeverHasChildren;
}

QStringList TTableModel::mimeTypes() const
{
    return {QLatin1String(RowsMimeType)};
}

QMimeData *TTableModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty() || !FView->List())
        return nullptr;
    // Who is dragging: this process, this list, this table.
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // The selected rows are not in the payload: a drop moves whatever is selected in the list at
    // that time. dragAcceptable reads these three values back, so order and types must match
    // there.
    out << qint64(QCoreApplication::applicationPid()) << quint64(quintptr(FView->List()))
        << qint32(TableNumber(FView->Table()));
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(RowsMimeType), payload);
    return mime;
}

// A drop is taken as a copy: the list then never removes the dragged rows
// itself, the reordering window has moved the records.
Qt::DropActions TTableModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions TTableModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

bool TTableModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const
{
    // Checks the format alone; the view's event filter has already compared process, list and
    // table by the time the list asks.
    return data && data->hasFormat(QLatin1String(RowsMimeType));
}

bool TTableModel::dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &)
{
    // The model takes no drop itself: ListMainDragDrop handles it in the viewport's event filter
    // and moves the records through TFMover.
    return false;
}

bool TTableModel::removeRows(int, int, const QModelIndex &)
{
    // Refusing keeps Qt from taking rows out of the model; records are deleted only through the
    // view.
    return false;
}

// ---- View -----------------------------------------------------------------------

TFTableView::TFTableView(QWidget *parent, const TTableViewDef &def)
    : QObject(parent)
    , FDef(def)
    , FModel(new TTableModel(this))
{
    setObjectName(QLatin1String(FDef.Name));
    FPopupMenu = new QMenu(parent);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    auto item = [this](const char *name, void (TFTableView::*handler)()) {
        // Items start without text; Translate fills them in.
        QAction *a = FPopupMenu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    CrearNuevoCanal1 = item("CrearNuevoCanal1", &TFTableView::CrearNuevoCanal1Click);
    Modificar1 = item("Modificar1", &TFTableView::ListViewDblClick);
    BorrarCanal1 = item("BorrarCanal1", &TFTableView::BorrarCanal1Click);
    // The list's keys, shown beside their items (the list's own key handling
    // runs them; in the open menu they pick the item).
    Modificar1->setShortcut(QKeySequence(Qt::Key_Return));
    BorrarCanal1->setShortcut(QKeySequence(Qt::Key_Delete));
    for (QAction *a : {Modificar1, BorrarCanal1}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setShortcutVisibleInContextMenu(true);
    }
    MoverCanal1 = item("MoverCanal1", &TFTableView::MoverCanal1Click);
    AgruparCanales1 = item("AgruparCanales1", &TFTableView::AgruparCanales1Click);
    Copiarestecanal = item("Copiarestecanal", &TFTableView::CopiarestecanalClick);
    FPopupMenu->addSeparator();
    OrdenarPor1 = item("OrdenarPor1", &TFTableView::OrdenarPor1Click);
    connect(FPopupMenu, &QMenu::aboutToShow, this, &TFTableView::PopupMenuPopup);
    // The header's arrow tells how the list was last sorted from it; any
    // other change leaves it unsorted as far as anyone knows.
    connect(this, &TFTableView::DataChanged, this, [this] {
        // HeaderClick raises FHeaderSorting during its own sort, so the DataChanged from that sort
        // leaves the arrow alone. A view that is not shown must not touch the shared header.
        if (!FHeaderSorting && FList && Active())
            forgetHeaderSort();
    });
    GLang().AddTranslator(this, &TFTableView::Translate);
}

TFTableView::~TFTableView()
{
    // The catalogue drops this view's callback by itself when the view goes.
    delete FPopupMenu;
}

int TFTableView::RecordCount() const
{
    // Zero until Start has supplied the data. Cell and RowIcon rely on this: their range check
    // also keeps them from using a null FData.
    return FData ? FDef.Count(*FData) : 0;
}

QString TFTableView::Cell(int row, int column) const
{
    if (row < 0 || row >= RecordCount())
        return QString();
    return TableCell(*FData, FDef.Kind, row, column);
}

QIcon TFTableView::RowIcon(int row) const
{
    if (row < 0 || row >= RecordCount())
        return ViewIcon(FDef.Kind);
    return FDef.Icon(*FData, row);
}

std::vector<TColumnDef> TFTableView::Columns() const
{
    return TableColumns(FDef.Kind);
}

bool TFTableView::Active() const
{
    // The views share one list, and the one whose model the list currently has is the one shown.
    // Handlers and commands test this before they act on the list.
    return FList && FData && FList->model() == FModel;
}

QWidget *TFTableView::dialogParent() const
{
    // Before Start there is no list, and the view's own parent serves if it is a widget.
    return FList ? FList->window() : qobject_cast<QWidget *>(parent());
}

void TFTableView::Translate()
{
    CrearNuevoCanal1->setText(LangText(FDef.Texts.Crear));
    Modificar1->setText(LangText(168));
    // Sets the singular wording; PopupMenuPopup switches to the plural when several rows are
    // selected.
    BorrarCanal1->setText(LangText(FDef.Texts.Borrar1));
    MoverCanal1->setText(LangText(FDef.Texts.Mover1));
    AgruparCanales1->setText(LangText(FDef.Texts.Agrupar));
    Copiarestecanal->setText(LangText(FDef.Texts.Copiar));
    OrdenarPor1->setText(LangText(5720));
    TranslateExtra();
    // Header texts are looked up on each request, so after a language change the header only has
    // to be told to ask again.
    if (Active() && FModel->columnCount() > 0)
        emit FModel->headerDataChanged(Qt::Horizontal, 0, FModel->columnCount() - 1);
}

void TFTableView::Start(QTreeView *list, TQIRAComm *link, TQIRAData *db)
{
    Q_UNUSED(link);
    FList = list;
    FData = db;
    if (!FList || !FData)
        return;
    // StartExtra comes before BuildList because BuildList reads Columns(), and a subclass may need
    // its setup done by then. Calling Start again with the same list rebuilds it without hooking
    // it twice.
    hook();
    StartExtra();
    BuildList();
}

void TFTableView::hook()
{
    // A second round of connections on the same list would run every handler twice.
    if (FHooked == FList)
        return;
    FHooked = FList;
    // Every view hooks the list once; a handler acts only while its view is the
    // one shown.
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FList, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (!Active())
            return;
        // In a scroll area the position is relative to the viewport, not to the list widget, so
        // the viewport does the conversion.
        FPopupMenu->popup(FList->viewport()->mapToGlobal(pos));
    });
    connect(FList, &QAbstractItemView::doubleClicked, this, [this] {
        if (Active())
            ListViewDblClick();
    });
    // A header click sorts the records themselves.
    FList->header()->setSectionsClickable(true);
    connect(FList->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (Active())
            HeaderClick(section);
    });
    // Widths the user gives the columns are kept for the next run.
    connect(FList->header(), &QHeaderView::sectionResized, this, [this] {
        // BuildList sets FFitting while it sizes the columns; without this test those automatic
        // widths would be stored as if the user had chosen them.
        if (Active() && !FFitting)
            storeWidths();
    });
    // Keys (Delete, Enter) and drops reach the view before the list.
    FList->installEventFilter(this);
    // Two filters are needed, because key presses arrive at the list but drags and drops at its
    // viewport.
    FList->viewport()->installEventFilter(this);
}

QString TFTableView::layoutName() const
{
    // The channel view has two column sets (with and without "Núm.").
    return objectName() + u'.' + QString::number(FModel->Columns().size());
}

void TFTableView::storeWidths()
{
    // Without a state object nothing is kept. Otherwise the whole row of widths is written on each
    // resize, since applyWidths accepts only a complete set.
    if (TUiState *state = UiState()) {
        QList<int> widths;
        for (int i = 0; i < int(FModel->Columns().size()); ++i)
            widths << FList->header()->sectionSize(i);
        state->SetColumnWidths(layoutName(), widths);
    }
}

void TFTableView::applyWidths()
{
    const std::vector<TColumnDef> &cols = FModel->Columns();
    const QList<int> stored = UiState() ? UiState()->ColumnWidths(layoutName()) : QList<int>();
    // Stored widths count only if there is exactly one per column. None stored, or a different
    // number, means the columns are fitted afresh.
    if (stored.size() != qsizetype(cols.size())) {
        FitColumns(FList, cols);
        return;
    }
    for (int i = 0; i < int(cols.size()); ++i)
        FList->header()->resizeSection(i, stored.at(i));
}

void TFTableView::BuildList()
{
    // What happens to the columns from here is not the user's doing.
    const QScopedValueRollback fitting(FFitting, true);
    // Painting is off until everything is in place, so the half-built list does not show.
    FList->setUpdatesEnabled(false);
    TakeOverList(FList, FModel);
    // The header gets its sections from the refreshed model, so the resize modes and widths below
    // have to wait for this.
    FModel->Refresh();
    FList->setIconSize(QSize(16, 16));
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode the indicator marks a whole row, not the gap between two, which matches drop():
    // the row under the pointer is the target.
    FList->setDragDropOverwriteMode(true);
    FList->setDropIndicatorShown(true);
    QHeaderView *header = FList->header();
    // A stretched last column would ignore its stored width.
    header->setStretchLastSection(false);
    const std::vector<TColumnDef> &cols = FModel->Columns();
    for (int i = 0; i < int(cols.size()); ++i)
        header->setSectionResizeMode(i, QHeaderView::Interactive);
    applyWidths();
    // The header is shared by the four views: its arrow belongs to the last
    // view sorted from it, or to a column set that is gone.
    forgetHeaderSort();
    FList->setUpdatesEnabled(true);
}

void TFTableView::forgetHeaderSort()
{
    FList->header()->setSortIndicatorShown(false);
    // Column -1 stands for no earlier header sort, and HeaderClick then passes no previous key.
    FLastHeader = TSortKey{-1, false};
}

std::vector<int> TFTableView::SelectedRows() const
{
    // While another view is shown the selection is that view's, so this one reports none.
    return Active() ? ::SelectedRows(FList) : std::vector<int>();
}

void TFTableView::SelectRow(int row)
{
    // Rows out of range are ignored, so callers can pass -1 for no row, or a position in a table
    // that has just become empty.
    if (!Active() || row < 0 || row >= FModel->rowCount())
        return;
    const QModelIndex idx = FModel->index(row, 0);
    FList->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FList->scrollTo(idx, QAbstractItemView::EnsureVisible);
}

void TFTableView::Reload()
{
    if (!Active())
        return;
    forgetHeaderSort();
    // Derived values such as the channel counters are brought up to date before the refreshed list
    // reads its cells.
    AfterChange();
    // A reset keeps the header's sections (and so the widths) while the
    // columns stay; it is cheaper than a change of every row.
    FModel->Refresh();
}

void TFTableView::PopupMenuPopup()
{
    // The items depend on the selection, so they are set each time the menu is about to open.
    // Editing follows the same flag as copying, and moving the same flag as deleting.
    const TPopupState st = PopupState(SelectedRows());
    AgruparCanales1->setVisible(st.Agrupar);
    Copiarestecanal->setVisible(st.Copiar);
    BorrarCanal1->setVisible(st.Borrar);
    Modificar1->setVisible(st.Copiar);
    MoverCanal1->setVisible(st.Borrar);
    OrdenarPor1->setEnabled(CanSort());
    BorrarCanal1->setText(LangText(st.Multi ? FDef.Texts.BorrarN : FDef.Texts.Borrar1));
    MoverCanal1->setText(LangText(st.Multi ? FDef.Texts.MoverN : FDef.Texts.Mover1));
}

void TFTableView::ListViewDblClick()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // Also reached by Enter and the menu item, where several rows may be selected; the editor
    // takes one record only.
    if (rows.size() > 1) {
        ShowError(LangText(FDef.Texts.OneAtATime), dialogParent());
        return;
    }
    const int row = rows.front();
    // The editor may create records from inside too: the whole of it is one step.
    emit StepStarting(StepName::Edit(FDef.Kind));
    const bool accepted = FDef.Edit(dialogParent(), *FData, row);
    if (accepted)
        AfterChange();
    // Called after a cancel as well, unlike AfterChange.
    afterEditor(row);
}

void TFTableView::afterEditor(int selectRow)
{
    // Even a cancelled editor may have created records from inside (a
    // satellite from the channel editor).
    emit DataChanged();
    if (!Active())
        return;
    // A different count means the model's rows no longer fit, so it is reset and the row selected
    // again, as a reset loses the selection. With an equal count a repaint is enough and the
    // selection stays.
    if (FModel->rowCount() != RecordCount()) {
        FModel->Refresh();
        SelectRow(selectRow);
    } else {
        // Names of other records may have changed too (a satellite created or
        // renamed from inside the editor): repaint what is shown.
        FModel->RowsChanged(0, FModel->rowCount() - 1);
    }
}

void TFTableView::BorrarCanal1Click()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // One record has its own wording; for several, the number is put into the text.
    const QString question = rows.size() == 1
                                 ? LangText(FDef.Texts.Pregunta1)
                                 : LangFormat(FDef.Texts.PreguntaN, {QString::number(rows.size())});
    if (!AskQuestion(question, dialogParent()))
        return;
    emit StepStarting(StepName::Delete);
    // From the last row down, so that the positions still to delete stay put;
    // the list shows nothing while records go.
    FModel->BeginBulk();
    // With rows 2 and 5 selected, 5 goes first and 2 still names the same record; the other way
    // round, the second record would have slid to 4.
    for (int r : DeleteOrder(rows))
        FDef.Delete(*FData, r);
    // Runs before EndBulk, so derived values already fit the shorter table when the list reads it.
    AfterChange();
    FModel->EndBulk();
    FList->selectionModel()->clearSelection();
    // The row to select is worked out from the new row count, which the model knows only after
    // EndBulk.
    SelectRow(RowAfterDelete(rows, FModel->rowCount()));
    emit DataChanged();
}

void TFTableView::CrearNuevoCanal1Click()
{
    // -1 means no source record, a blank one; CopiarestecanalClick passes a row to copy from
    // instead.
    CrearNuevoCanal(-1);
}

void TFTableView::CopiarestecanalClick()
{
    const std::vector<int> rows = SelectedRows();
    // With several rows selected, the first of them is the one copied.
    if (!rows.empty())
        CrearNuevoCanal(rows.front());
}

void TFTableView::CrearNuevoCanal(int source)
{
    if (!Active())
        return;
    int recIndex = -1;
    emit StepStarting(source < 0 ? StepName::Create(FDef.Kind) : StepName::Copy(FDef.Kind));
    if (!FDef.Create(dialogParent(), *FData, source, recIndex)) {
        // A cancelled creation still goes through afterEditor, because other records may have been
        // made on the way. -1 leaves the selection to itself.
        afterEditor(-1);
        return;
    }
    AfterChange();
    FModel->Refresh();
    // Create reports in recIndex where the new record went. The model must be refreshed first, or
    // that row could lie beyond its count and be ignored.
    SelectRow(recIndex);
    emit DataChanged();
}

void TFTableView::MoverCanal1Click()
{
    if (SelectedRows().empty())
        return;
    TFMover mover(dialogParent());
    // Sent once before the window opens, so all the moves made while it is open belong to one
    // step.
    emit StepStarting(StepName::MoveTo);
    mover.Execute(moveRows());
    emit DataChanged();
}

void TFTableView::MoveSelected(int d)
{
    if (!Active() || SelectedRows().empty())
        return;
    TFMover mover(dialogParent());
    // Moves without showing the window: Inicia supplies list and data, which Mueve needs. Here
    // each call is a step of its own.
    mover.Inicia(moveRows());
    emit StepStarting(StepName::Move);
    mover.Mueve(d);
    emit DataChanged();
}

void TFTableView::Search()
{
    if (!Active())
        return;
    // The first column (a name) is searched; the second is shown beside it.
    TFBuscar search(dialogParent());
    // Titles come from the model's header, so they follow the current language and column set.
    search.SetColumnTitles(FModel->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                           FModel->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString());
    search.Execute(FList, LangText(601), 0);
}

void TFTableView::AgruparCanales1Click()
{
    // A single row is already a block.
    if (SelectedRows().size() < 2)
        return;
    TFMover mover(dialogParent());
    mover.Inicia(moveRows());
    emit StepStarting(StepName::Group);
    mover.Agrupa();
    emit DataChanged();
}

void TFTableView::OrdenarPor1Click()
{
    if (!Active() || !CanSort())
        return;
    TSortOptions options;
    bool selectionOnly = false;
    {
        // The number of selected rows decides whether the dialog offers to sort only those. The
        // inner block closes the dialog before the sorting starts.
        TFOrdenar dialog(dialogParent(), FDef.Kind, int(SelectedRows().size()));
        if (!dialog.Execute(options, selectionOnly))
            return;
    }
    SortRecords(options, selectionOnly);
}

void TFTableView::HeaderClick(int section)
{
    // Section and table column can differ when a view shows extra columns, so the sort key uses
    // the mapped one. A negative result means this section has no column to sort by.
    const int column = TableColumnOf(section);
    if (column < 0 || RecordCount() < 2)
        return;
    // The previous key, or null if there is none, lets HeaderClickKey choose the direction for
    // this click.
    const TSortKey key = HeaderClickKey(FLastHeader.Column >= 0 ? &FLastHeader : nullptr, column);
    {
        const QScopedValueRollback<bool> sorting(FHeaderSorting, true);
        SortRecords(TSortOptions{{key}}, false);
    }
    FLastHeader = key;
    FList->header()->setSortIndicatorShown(true);
    // The arrow goes on the clicked section, not on the mapped table column.
    FList->header()->setSortIndicator(section, key.Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TFTableView::SortRecords(const TSortOptions &options, bool selectionOnly)
{
    if (!Active() || options.Keys.empty())
        return;
    const std::vector<int> selected = SelectedRows();
    // One mark per record. They are passed on only when sorting is limited to the selection; a
    // null pointer means the whole table.
    TRowMarks marks(size_t(RecordCount()), false);
    for (const int r : selected)
        marks[size_t(r)] = true;
    const std::vector<int> order = SortOrder(*FData, FDef.Kind, options, selectionOnly ? &marks : nullptr);
    // Announced before ApplyOrder touches the records, with the captions of the keys for the
    // step's name.
    emit StepStarting(StepName::SortBy, {SortKeyCaptions(FDef.Kind, options.Keys), {}});
    ApplyOrder(*FData, FDef.Kind, order);
    // The selected records stay selected where they went.
    std::vector<int> where(order.size());
    // order[i] is the old row of the record now at i, so this builds the reverse, old row to new.
    // For order {2, 0, 1} where[2] is 0, where[0] is 1 and where[1] is 2: a record selected at row
    // 2 is found at row 0.
    for (size_t i = 0; i < order.size(); ++i)
        where[size_t(order[i])] = int(i);
    std::vector<int> rows;
    for (const int r : selected)
        rows.push_back(where[size_t(r)]);
    // selectRows makes the first entry the current row and scrolls to it, so ascending order
    // brings the topmost one into view.
    std::sort(rows.begin(), rows.end());
    afterRecordsChanged();
    // Has to follow afterRecordsChanged, whose refresh could reset the model and drop a selection
    // made earlier.
    selectRows(rows);
}

void TFTableView::afterRecordsChanged()
{
    AfterChange();
    // A reset is needed only when the count changed; otherwise the rows are repainted in place. An
    // empty table needs neither.
    if (FModel->rowCount() != RecordCount())
        FModel->Refresh();
    else if (FModel->rowCount() > 0)
        FModel->RowsChanged(0, FModel->rowCount() - 1);
    emit DataChanged();
}

void TFTableView::selectRows(const std::vector<int> &rows)
{
    if (!Active())
        return;
    QItemSelection selection;
    for (const int r : rows)
        if (r >= 0 && r < FModel->rowCount())
            selection.select(FModel->index(r, 0), FModel->index(r, FModel->columnCount() - 1));
    QItemSelectionModel *model = FList->selectionModel();
    // Clears first, so an empty `rows` leaves nothing selected.
    model->clearSelection();
    if (rows.empty())
        return;
    // The current row is set without touching the selection, and the ranges are then added in one
    // go.
    model->setCurrentIndex(FModel->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
    model->select(selection, QItemSelectionModel::Select);
    FList->scrollTo(FModel->index(rows.front(), 0), QAbstractItemView::EnsureVisible);
}

TMoveRows TFTableView::moveRows()
{
    // The callback holds this view's pointer, so the result must not outlive the view; the callers
    // here use it with a local TFMover.
    return {FList, FData, FDef.Kind, [this](int first, int last) { FModel->RowsChanged(first, last); }};
}

bool TFTableView::dragAcceptable(const QMimeData *mime) const
{
    if (!Active() || !mime || !mime->hasFormat(QLatin1String(RowsMimeType)))
        return false;
    // Reads the values mimeData wrote, in the same order. The process number is needed because a
    // list address from another running copy means nothing here; a short payload shows in the
    // stream's status.
    QDataStream in(mime->data(QLatin1String(RowsMimeType)));
    qint64 pid = 0;
    quint64 list = 0;
    qint32 table = 0;
    in >> pid >> list >> table;
    // Only rows of this very list and table, dragged inside it.
    return in.status() == QDataStream::Ok && pid == QCoreApplication::applicationPid() &&
           list == quint64(quintptr(FList)) && TableKindOf(table) == Table() && FList->objectName() == u"ListMain";
}

void TFTableView::drop(const QPoint &pos)
{
    const QModelIndex target = FList->indexAt(pos);
    // A drop on the empty area below the rows does nothing and starts no step.
    if (!target.isValid())
        return;
    TFMover mover(dialogParent());
    mover.Inicia(moveRows());
    emit StepStarting(StepName::Drop);
    // Moves the current selection; the dragged data has only served to prove where the drag came
    // from.
    mover.MoveDrop(target.row());
    emit DataChanged();
}

bool TFTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (!FList || !Active())
        return QObject::eventFilter(watched, event);
    if (watched == FList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Arrow and Enter keys on the number pad carry the keypad modifier; removing it makes them
        // count like the others.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            MoveSelected(key->key() == Qt::Key_Up ? -1 : +1);
            return true;
        }
        // Other combinations with Ctrl, Alt or Meta go on to the list. Shift is not among them, so
        // Shift with Delete or Enter still acts as the plain key.
        if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        if (key->key() == Qt::Key_Delete) {
            BorrarCanal1Click();
            // True ends the event here, so the list does not handle the same key again.
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ListViewDblClick();
            return true;
        }
        return false;
    }
    if (watched != FList->viewport())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        return ListMainDragOver(static_cast<QDragMoveEvent *>(event));
    case QEvent::Drop:
        return ListMainDragDrop(static_cast<QDropEvent *>(event));
    default:
        return false;
    }
}

bool TFTableView::ListMainDragOver(QDragMoveEvent *event)
{
    if (!dragAcceptable(event->mimeData())) {
        // Ignoring refuses the drag, and returning true keeps the list from accepting it after
        // all.
        event->ignore();
        return true;
    }
    // The list draws the target and scrolls near its edges.
    return false;
}

bool TFTableView::ListMainDragDrop(QDropEvent *event)
{
    // Checked again at the drop itself, before any record is moved.
    if (!dragAcceptable(event->mimeData())) {
        event->ignore();
        return true;
    }
    drop(event->position().toPoint());
    // Reporting a copy tells the drag's source that it has nothing to remove; the records have
    // already been moved.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The list does not receive this event, so the repaint is requested here.
    FList->viewport()->update();
    return true;
}
