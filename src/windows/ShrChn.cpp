/*
 * Lists the channels that use one transponder in a fixed-size dialog. The constructor builds the
 * view over a still empty list; ExecuteChn then collects the matching channels and refreshes it,
 * but does not show the dialog. The model reads the dialog's own record list by reference, so
 * changes to that list reach the view only through BuildLista. Two optional modes set by the
 * caller change the close button: one hides instead of accepting, the other asks for a selection
 * first.
 */
#include "windows/ShrChn.h"

#include "support/Ansi.h"
#include "support/Lang.h"
#include "windows/Buscar.h"
#include "windows/Fillers.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// `caption` is a message number for LangText, `width` the column's least width in pixels.
struct TColumn {
    int caption;
    int width;
};
const TColumn columns[] = {{1704, 120}, {1705, 90}, {1706, 80}, {1707, 50}, {1708, 40},
                           {1709, 40},  {1710, 40}, {1711, 60}, {1712, 65}};
// Has to equal the number of entries in `columns`, which are in the same order as the cases of
// data().
constexpr int columnCount = 9;
} // namespace

class TShrChnModel : public QAbstractTableModel {
public:
    TShrChnModel(const QList<TChannelRec *> &records, QObject *parent)
        : QAbstractTableModel(parent)
        , FRecords(records)
    {
        FIcons[0] = ChannelIcon(false);
        FIcons[1] = ChannelIcon(true);
    }
    // FRows changes only between the begin and end of a reset, so the view never sees a row count
    // it was not told about.
    void Rebuild()
    {
        beginResetModel();
        FRows = int(FRecords.size());
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : FRows; }
    // The leading :: reaches the constant, which the method's own name hides here. A valid parent
    // has no children, as this is a flat table.
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : ::columnCount; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ::columnCount)
            return LangText(columns[section].caption);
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
        switch (index.column()) {
        case 0: return AnsiToString(ch.Name);
        // A channel without a satellite shows message 1713, as one without a transponder does in
        // the next column.
        case 1: return ch.Satelite ? AnsiToString(ch.Satelite->Name) : LangText(1713);
        case 2: {
            if (!ch.Transponder)
                return LangText(1713);
            // The polarity letter is shown in upper case after the frequency: 11778 with 'v' gives
            // "11778V". A zero character adds nothing.
            const char p = ch.Transponder->Polar >= 'a' && ch.Transponder->Polar <= 'z'
                               ? char(ch.Transponder->Polar - 'a' + 'A')
                               : ch.Transponder->Polar;
            return QString(QString::number(ch.Transponder->Frequency) + (p ? AnsiToString(&p, 1) : QString()));
        }
        case 3: return QString::number(ch.ServiceID);
        case 4: return QString::number(ch.VideoPid);
        case 5: return QString::number(ch.AudioPid);
        case 6: return QString::number(ch.PcrPid);
        case 7: return QString::number(ch.TxtPid);
        case 8: return LangText(ch.Scramble ? 404 : 405);
        default: return {};
        }
    }

private:
    // A reference to the dialog's list, not a copy: records added there are seen here without
    // being passed on.
    const QList<TChannelRec *> &FRecords;
    // Rows announced to the view at the last Rebuild; it may differ from the list's size in
    // between.
    int FRows = 0;
    // Index 0 is for ordinary channels, 1 for radio.
    QIcon FIcons[2];
};

TFShrChn::TFShrChn(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FShrChn"));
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
    // No records yet, so this first pass sizes the columns by their captions alone.
    BuildLista();

    connect(Buscar1, &QAction::triggered, this, [this] { Buscar1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The selection model exists only once setModel has run, so this connection has to come after
    // it.
    connect(ListaCan->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateMustSelect(); });
}

// The pointers kept in FRecords belong to `db`, so its channels have to stay alive while the list
// is shown. A null `tp` collects the channels that have no transponder.
void TFShrChn::ExecuteChn(const TQIRAData &db, const TTransponderRec *tp)
{
    FData = &db;
    for (TChannelRec *ch : db.Channels)
        if (ch->Transponder == tp)
            FRecords.append(ch);
    BuildLista();
}

void TFShrChn::BuildLista()
{
    // Painting is held back so that the reset and nine resizes show as one change.
    ListaCan->setUpdatesEnabled(false);
    FModel->Rebuild();
    // As in the main list: a column grows (up to twice its width) to show its
    // caption and the texts of the first rows whole under a larger font.
    const QFontMetrics cellFont(ListaCan->font());
    const QFontMetrics headFont(ListaCan->header()->font());
    // At most 64 rows are measured, which bounds the work on a long list.
    const int sample = qMin(FModel->rowCount(QModelIndex()), 64);
    for (int i = 0; i < columnCount; ++i) {
        int width = headFont.horizontalAdvance(LangText(columns[i].caption)) + 16;
        for (int r = 0; r < sample; ++r)
            width = qMax(width, cellFont.horizontalAdvance(FModel->index(r, i).data().toString()) + 12);
        // The first column also has to fit the icon beside its text.
        if (i == 0)
            width += ListaCan->iconSize().width() + 6;
        // In the first column a text 150 wide needs 150 + 12 + 16 + 6 = 184, within 120 to 240,
        // and gets it; one needing 300 is cut to 240.
        ListaCan->header()->resizeSection(i, qBound(columns[i].width, width, columns[i].width * 2));
    }
    ListaCan->setUpdatesEnabled(true);
}

void TFShrChn::SetClose()
{
    FHideOnClose = true;
}

// Applied at once, so the button is already disabled if nothing is selected yet.
void TFShrChn::MustSelectOne()
{
    FMustSelect = true;
    updateMustSelect();
}

void TFShrChn::updateMustSelect()
{
    // Without the mode the button is left alone and the dialog can be closed with no selection.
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
    // hide() leaves the dialog without an accepted result; accept() closes it with one.
    if (FHideOnClose)
        hide();
    else
        accept();
}
