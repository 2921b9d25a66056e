// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/import/ChooseUpd.h"

#include "database/NameStore.h"

#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/Icons.h"
#include "windows/common/ViewHelpers.h"
#include "windows/common/Wait.h"
#include "windows/editors/EditorCommon.h"
#include "windows/editors/Fillers.h"
#include "windows/import/ChooseCmp.h"
#include "windows/import/ShowDiff.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

// The rows on demand: cells from the row's source, its TV or radio picture,
// and its mark as a check box in the first column.
class TMergeModel : public QAbstractTableModel {
public:
    explicit TMergeModel(QObject *parent)
        : QAbstractTableModel(parent)
        , FColumns(MergeColumns())
    {
        // The order matches the lookup in data, which takes picture 1 for a radio channel and 0
        // otherwise.
        FIcons[0] = ChannelIcon(false);
        FIcons[1] = ChannelIcon(true);
    }

    void Rebuild(std::vector<TMergeRow> *rows)
    {
        // The model keeps a pointer to rows owned elsewhere and copies nothing. After the vector
        // has been refilled this must be called again, since the reset makes the view drop its old
        // indexes and selection. A null pointer shows an empty list.
        beginResetModel();
        FRows = rows;
        endResetModel();
    }
    void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount({}) - 1)); }
    void AllChanged()
    {
        // Without rows the last index would be built from row -1, so nothing is sent.
        if (rowCount({}) > 0)
            emit dataChanged(index(0, 0), index(rowCount({}) - 1, columnCount({}) - 1));
    }

    int rowCount(const QModelIndex &parent) const override
    {
        // A null FRows counts as no rows. data and setData compare against this count before they
        // use the pointer, so that test also keeps them from dereferencing null.
        return parent.isValid() || !FRows ? 0 : int(FRows->size());
    }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(FColumns.size()); }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(FColumns.size()))
            return LangText(FColumns[size_t(section)].Message);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // This flag lets a click on the mark reach setData through the view's delegate, even
        // though the list has its edit triggers switched off.
        if (index.column() == 0)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount({}))
            return {};
        const TMergeRow &row = (*FRows)[size_t(index.row())];
        if (index.column() == 0) {
            if (role == Qt::CheckStateRole)
                return row.Marked ? Qt::Checked : Qt::Unchecked;
            // A row without a source channel gets no picture. The text below is still returned for
            // column 0, which thus shows mark, picture and text together.
            if (role == Qt::DecorationRole && row.Source)
                return FIcons[row.Source->Radio ? 1 : 0];
        }
        if (role == Qt::DisplayRole)
            return MergeCell(row, index.column());
        return {};
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Marks are the one thing that can be edited. The new state goes straight into the shared
        // row, the same one that BitBtn1Click hands to UpdateData.
        if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= rowCount({}))
            return false;
        (*FRows)[size_t(index.row())].Marked = value.toInt() == Qt::Checked;
        RowChanged(index.row());
        return true;
    }

    const std::vector<TColumnDef> &Columns() const { return FColumns; }

private:
    std::vector<TMergeRow> *FRows = nullptr;
    std::vector<TColumnDef> FColumns;
    QIcon FIcons[2];
};

TFChooseUpd::TFChooseUpd(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FChooseUpd"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    List = new QTreeView(this);
    List->setObjectName(QStringLiteral("List"));
    FModel = new TMergeModel(this);
    List->setModel(FModel);
    List->setRootIsDecorated(false);
    List->setUniformRowHeights(true);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setIconSize(QSize(16, 16));
    List->setAllColumnsShowFocus(true);
    List->installEventFilter(this);
    connect(List, &QTreeView::doubleClicked, this, [this] { ListDblClick(); });

    BitBtn3 = MakeButton(QStringLiteral("BitBtn3"), this);
    BitBtn4 = MakeButton(QStringLiteral("BitBtn4"), this);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { MarcarClick(true); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { MarcarClick(false); });
    auto *marks = new QHBoxLayout;
    marks->addWidget(BitBtn3);
    marks->addWidget(BitBtn4);
    marks->addStretch(1);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    CheckBox1 = new QCheckBox(GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // BuildList passes the state of both boxes to the merge list, so the first build runs with
    // this one on and the other off.
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(GroupBox1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    auto *modes = new QVBoxLayout(GroupBox1);
    modes->addWidget(CheckBox1);
    modes->addWidget(CheckBox2);
    // Only the user's clicks rebuild the rows.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });

    BitBtn5 = MakeButton(QStringLiteral("BitBtn5"), this);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    auto *rules = new QHBoxLayout;
    rules->addWidget(BitBtn5);
    rules->addStretch(1);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setWordWrap(true);
    StatusBar1->hide();

    QWidget *buttons = MakeOkCancel(this, BitBtn1, BitBtn2);
    // OK goes to its own handler instead of accept, because the window may close only when the
    // update has succeeded.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    auto *main = new QVBoxLayout(this);
    main->addWidget(List, 1);
    main->addLayout(marks);
    main->addWidget(GroupBox1);
    main->addLayout(rules);
    main->addWidget(StatusBar1);
    main->addWidget(buttons);
    resize(qMax(345, sizeHint().width()), 416);

    FormCreate();
}

TFChooseUpd::~TFChooseUpd() = default;

void TFChooseUpd::FormCreate()
{
    FCancelled = false;
    setWindowTitle(LangText(3001));
    BitBtn3->setText(LangText(3002));
    BitBtn4->setText(LangText(3003));
    GroupBox1->setTitle(LangText(3006));
    CheckBox1->setText(LangText(3004));
    CheckBox2->setText(LangText(3005));
    BitBtn5->setText(LangText(3025));
}

void TFChooseUpd::Execute(TQIRAData &current, const TQIRAData &import, unsigned carries)
{
    // The address is kept and OK writes through it, so current must stay alive for as long as the
    // window is in use.
    FCurrent = &current;
    FLista = std::make_unique<TMergeLista>(current, import, carries);
    const QString notes = NameNotesText(import.NameNotes);
    StatusBar1->setText(notes);
    StatusBar1->setVisible(!notes.isEmpty());
    BuildList();
    // A build cancelled at this point means the window is never shown; BuildList has already set
    // the result to rejected.
    if (FCancelled)
        return;
    // Wide enough for every column, so that frequencies and identifiers show
    // without scrolling.
    const QMargins m = layout()->contentsMargins();
    // The header length is final here because BuildList has fitted the columns. Frame and scroll
    // bar are added since they take their space from the same widget width.
    const int list = List->header()->length() + 2 * List->frameWidth()
        + List->verticalScrollBar()->sizeHint().width();
    int wide = list + m.left() + m.right();
    if (const QScreen *s = screen())
        wide = qMin(wide, s->availableGeometry().width() * 9 / 10);
    // The window is only ever widened here. With 1920 pixels available the wanted width is capped
    // at 1728; a wish of 900 turns a 345 pixel window into 900, while a wish of 300 leaves it at
    // 345.
    resize(qMax(width(), wide), height());
    exec();
}

std::vector<TMergeRow> &TFChooseUpd::Rows()
{
    // Before Execute there is no merge list, and the spare vector lets callers loop or test the
    // size without a null check.
    return FLista ? FLista->Rows : FNoRows;
}

const TQIRAData &TFChooseUpd::Import() const
{
    // Unlike Rows this has no fallback, so it may be called only once Execute has created the
    // merge list.
    return FLista->Import();
}

bool TFChooseUpd::buildRows()
{
    // The wait object ends with this function, before BuildList touches the model or closes the
    // window. The matching rules are read from the configuration at each build, so rules changed
    // through BitBtn5 take effect at the next one.
    TWaitOnStep wait(this, 3007);
    return FLista->BuildLista(GConfig().CompareData, CheckBox1->isChecked(), CheckBox2->isChecked(), &wait);
}

void TFChooseUpd::BuildList()
{
    if (!FLista)
        return;
    if (!buildRows()) {
        // A false result is treated as a cancel. The model is detached from the rows first; then
        // an open window is closed with reject, while one not yet shown just records the result,
        // and Execute sees FCancelled and skips exec.
        FCancelled = true;
        FModel->Rebuild(nullptr);
        if (isVisible())
            reject();
        else
            setResult(QDialog::Rejected);
        return;
    }
    // Painting is held back until the rows and the column widths are both in place, so the list
    // does not show the steps in between.
    List->setUpdatesEnabled(false);
    FModel->Rebuild(&FLista->Rows);
    FitColumns(List, FModel->Columns());
    // The first column also holds the mark.
    QHeaderView *header = List->header();
    // With a fitted width of 80 and a 13 pixel indicator, the column becomes 80 + 13 + 6 = 99
    // pixels wide.
    header->resizeSection(0, header->sectionSize(0) + style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6);
    List->setUpdatesEnabled(true);
}

int TFChooseUpd::SelectedRow() const
{
    const QModelIndexList rows = List->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    const QModelIndex current = List->currentIndex();
    // The current row wins if it is itself selected: with rows 3 and 7 selected and the focus on
    // 7, the result is 7. A Ctrl click that deselects 7 leaves the focus there, so the first
    // selected row, 3, is returned instead.
    if (current.isValid() && List->selectionModel()->isRowSelected(current.row(), {}))
        return current.row();
    return rows.first().row();
}

void TFChooseUpd::RedrawRow(int row)
{
    if (row >= 0 && row < FModel->rowCount({}))
        FModel->RowChanged(row);
}

bool TFChooseUpd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // These keys are taken before the list sees them. Otherwise Enter could travel on to the
        // dialog and press its default button, and Space would not toggle the whole selection.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListKeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFChooseUpd::ListKeyDown(int key)
{
    if (key != Qt::Key_Space) {
        ListDblClick();
        return;
    }
    std::vector<TMergeRow> &rows = Rows();
    const QModelIndexList selected = List->selectionModel()->selectedRows();
    // Each selected row flips by itself, so a mixed selection stays mixed: marked and unmarked
    // become unmarked and marked. The flags are changed directly in the rows, hence the explicit
    // repaint of each one.
    for (const QModelIndex &i : selected) {
        if (i.row() >= int(rows.size()))
            continue;
        rows[size_t(i.row())].Marked = !rows[size_t(i.row())].Marked;
        FModel->RowChanged(i.row());
    }
}

void TFChooseUpd::ListDblClick()
{
    const int row = SelectedRow();
    // SelectedRow gives -1 when nothing is selected, and Enter can be pressed in that state or on
    // an empty list.
    if (row < 0 || row >= int(Rows().size()))
        return;
    TFShowDiff viewer(this);
    // The viewer returns the channel the user settled on, or null to keep the present one. Import
    // can be called here because an existing row means that the merge list exists.
    TChannelRec *chosen = viewer.Execute(Rows()[size_t(row)], Import());
    // The rows stay while the viewer is open: it is modal over this window.
    if (chosen && row < int(Rows().size())) {
        // The new source replaces the row's old one in the shared rows, so the cells, the picture
        // and a later update all use it.
        Rows()[size_t(row)].Source = chosen;
        RedrawRow(row);
    }
}

void TFChooseUpd::MarcarClick(bool marked)
{
    // The two buttons work on all rows, whatever is selected, and the view is told once at the end
    // instead of row by row.
    for (TMergeRow &row : Rows())
        row.Marked = marked;
    FModel->AllChanged();
}

void TFChooseUpd::CheckBoxClick()
{
    BuildList();
}

void TFChooseUpd::BitBtn5Click()
{
    // A cancel or unchanged rules end here, which spares a rebuild of the rows.
    if (!EditStoredRules(this))
        return;
    // EditStoredRules has changed the configuration in memory only; this call saves it before the
    // rows are built again under the new rules.
    StoreSettings(this);
    CheckBoxClick();
}

void TFChooseUpd::BitBtn1Click()
{
    if (!FLista)
        return;
    TMergeResult result;
    {
        TWaitOnStep wait(this, 3020);
        wait.Open();
        result = UpdateData(*FCurrent, FLista->Rows, &wait);
    }
    if (result.Ok()) {
        accept();
        return;
    }
    // A cancel stops silently; the window stays with its rows and marks.
    const QString text = result.Text();
    // A failure with a text is reported and leaves the window open, so the user can change marks
    // or sources and press OK again.
    if (!text.isEmpty())
        ShowError(text, this);
}
