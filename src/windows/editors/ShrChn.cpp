// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/editors/ShrChn.h"
#include "windows/common/Dialogs.h"

#include "logic/Columns.h"
#include "support/Lang.h"
#include "windows/common/Buscar.h"
#include "windows/common/ChannelRows.h"
#include "windows/common/Icons.h"
#include "windows/common/ViewHelpers.h"
#include "windows/editors/Fillers.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Shows channel records in a fixed-size dialog whose model reads them straight from the dialog's
// own record list. Whoever changes that list has to call BuildLista() afterwards, because the
// model takes its row count only then; ExecuteChn does both for one transponder. The button either
// accepts the dialog or just hides it, and can be made to depend on a selection. Keys, double
// clicks and drags go to hooks that an owner may install, so one window serves several callers.
const std::vector<TColumnDef> &columns()
{
    static const std::vector<TColumnDef> cols = ChannelListColumns(TChannelList::Sharing);
    return cols;
}
} // namespace

class TShrChnModel : public TChannelRowsModel {
public:
    TShrChnModel(const QList<TChannelRec *> &records, QObject *parent)
        : TChannelRowsModel(parent)
        , FRecords(records)
    {
        FIcons[0] = ChannelIcon(false);
        FIcons[1] = ChannelIcon(true);
    }
    // The reset brackets the new count, so the view drops its old indexes before it asks for rows
    // again. Records added to the list stay unseen until this runs.
    void Rebuild()
    {
        beginResetModel();
        FRows = int(FRecords.size());
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : FRows; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(columns().size()); }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(columns().size()))
            return LangText(columns()[size_t(section)].Message);
        return {};
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The count is taken at the last rebuild; a shorter list shows nothing.
        if (index.row() >= FRecords.size() || !FRecords.at(index.row()))
            return {};
        const TChannelRec &ch = *FRecords.at(index.row());
        if (role == Qt::DecorationRole && index.column() == 0)
            return FIcons[ch.Radio ? 1 : 0];
        if (role != Qt::DisplayRole)
            return {};
        // The wizard's new-channel row links to nothing yet.
        if (!ChannelCellLinked(ch, index.column()))
            return LangText(1713);
        return ChannelCell(ch, index.column());
    }

private:
    // A reference to the dialog's own list, not a copy: a replaced record shows at the next
    // repaint, while the number of rows waits for Rebuild().
    const QList<TChannelRec *> &FRecords;
    int FRows = 0;
    QIcon FIcons[2];
};

TFShrChn::TFShrChn(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FShrChn"));
    SetFixedDialogFrame(this);
    setWindowTitle(LangText(1701));
    auto *main = new QVBoxLayout(this);
    ListaCan = new QTreeView(this);
    ListaCan->setObjectName(QStringLiteral("ListaCan"));
    FModel = new TShrChnModel(FRecords, this);
    ListaCan->setModel(FModel);
    ListaCan->setRootIsDecorated(false);
    ListaCan->setUniformRowHeights(true);
    ListaCan->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListaCan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaCan->setIconSize(QSize(16, 16));
    ListaCan->setContextMenuPolicy(Qt::ActionsContextMenu);
    Buscar1 = new QAction(LangText(1703), ListaCan);
    Buscar1->setObjectName(QStringLiteral("Buscar1"));
    ListaCan->addAction(Buscar1);
    main->addWidget(ListaCan, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), LangText(1702), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    row->addWidget(BitBtn1);
    main->addLayout(row);
    setFixedSize(640, 320);
    // The record list is still empty here, so the view starts with 0 rows.
    BuildLista();

    connect(Buscar1, &QAction::triggered, this, [this] { Buscar1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Has to come after setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the wrong one.
    connect(ListaCan->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateMustSelect(); });
}

TFShrChn::~TFShrChn()
{
    // The list goes before the records it shows: the dialog's own teardown
    // hides it, and a hidden list still lays its rows out once more.
    ListaCan->setModel(nullptr);
}

void TFShrChn::ExecuteChn(const TQIRAData &db, const TTransponderRec *tp)
{
    FData = &db;
    // Adds to the records already listed instead of replacing them. The pointers belong to the
    // database, which must outlive their use here.
    for (TChannelRec *ch : db.Channels)
        if (ch->Transponder == tp)
            FRecords.append(ch);
    BuildLista();
}

void TFShrChn::BuildLista()
{
    // Painting is held back so that the reset and the new column widths show up as one change.
    ListaCan->setUpdatesEnabled(false);
    FModel->Rebuild();
    FitColumns(ListaCan, columns());
    ListaCan->setUpdatesEnabled(true);
}

void TFShrChn::SetClose()
{
    FHideOnClose = true;
}

void TFShrChn::MustSelectOne()
{
    FMustSelect = true;
    updateMustSelect();
}

void TFShrChn::updateMustSelect()
{
    // The selection signal is connected from the start, so the flag keeps the button untouched for
    // callers that never asked for MustSelectOne().
    if (FMustSelect)
        BitBtn1->setEnabled(ListaCan->selectionModel()->hasSelection());
}

void TFShrChn::Buscar1Click()
{
    TFBuscar search(this);
    search.Execute(ListaCan, LangText(1714), 0);
}

void TFShrChn::BitBtn1Click()
{
    if (FHideOnClose)
        hide();
    else
        accept();
}

void TFShrChn::SetMultiSelect()
{
    ListaCan->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void TFShrChn::SetDraggable()
{
    // The number is drawn once and kept, so calling this again does not change the name that
    // DragSource() gives out.
    if (!FDragSource)
        FDragSource = NewRowSource();
    FModel->SetDragSource(FDragSource);
    // A copy drag: the view never removes the rows it gave away.
    ListaCan->setDragDropMode(QAbstractItemView::DragDrop);
    ListaCan->setDefaultDropAction(Qt::CopyAction);
    ListaCan->setDropIndicatorShown(false);
}

void TFShrChn::SetHooks(THooks hooks)
{
    // New hooks replace the old ones on every call, but the connection and filters below are made
    // once; a second connection would run DblClick twice for one double click. The lambda looks
    // FHooks up when it fires, so it finds the latest set.
    FHooks = std::move(hooks);
    if (FHooked)
        return;
    FHooked = true;
    connect(ListaCan, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (FHooks.DblClick && index.isValid())
            FHooks.DblClick();
    });
    ListaCan->installEventFilter(this);
    ListaCan->viewport()->installEventFilter(this);
    ListaCan->viewport()->setAcceptDrops(true);
}

bool TFShrChn::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses reach the list itself while drag events reach its viewport, which is why both
    // are watched. Without a KeyDown hook the key goes on to the list as usual.
    if (watched == ListaCan && event->type() == QEvent::KeyPress && FHooks.KeyDown)
        return FHooks.KeyDown(static_cast<QKeyEvent *>(event));
    if (watched == ListaCan->viewport())
        return OwnerDragEvent(event, FHooks.DragOver, FHooks.DragDrop);
    return QDialog::eventFilter(watched, event);
}
