// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/backups/Backups.h"

#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/UiState.h"

#include <QAbstractTableModel>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lists the kept receiver images in a modal dialog and hands the caller the path of the one
// chosen. The constructor fills the table model once from the folder, so the list is a snapshot
// for the dialog's life; the buttons find the current row through the model's Row. Opening stores
// the path in FChosen and accepts, and accept and reject both pass through done(), which saves the
// column widths and geometry that the next dialog restores. The folder opener is a single static
// shared by all dialogs; while it is empty, QDesktopServices is used.
TFBackups::TFolderOpener &folderOpener()
{
    static TFBackups::TFolderOpener opener;
    return opener;
}

// The order matters: columns from ColChannels on are counts, right-aligned and shown as "-" when
// the image was not loaded. Stored widths go by position, so reordering columns would give them
// each other's widths, while a changed ColCount makes restoreState ignore the stored ones.
enum TColumn { ColDate, ColDirection, ColChannels, ColSatelites, ColAntenas, ColTransponders, ColLNumber, ColCount };

// The key for the stored widths and geometry; under another key, those already saved would not be
// found.
const QString StateName = QStringLiteral("FBackups");

// The first arg fills %1 with the year, then the five-string arg fills %2 to %6 in one go. 7 March
// 2024 at 9:05:02 gives "2024-03-07  09:05:02", with two spaces in the middle, the same shape that
// restoreState measures for the column.
QString dateText(const QDateTime &when)
{
    // Digits in a fixed order, whatever the locale: the list sorts by it at a glance.
    const QDate d = when.date();
    const QTime t = when.time();
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3  %4:%5:%6")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(two(d.month()), two(d.day()), two(t.hour()), two(t.minute()), two(t.second()));
}

} // namespace

// Rows keep the order in which List() returns them; nothing here sorts. The dialog relies on row 0
// being the newest when it sets the first current row.
class TBackupsModel : public QAbstractTableModel {
public:
    // The summary is kept beside its entry so that painting a cell does not work it out from the
    // image again.
    struct TRow {
        TBackupEntry Entry;
        TBackupSummary Summary;
    };

    explicit TBackupsModel(QObject *parent) : QAbstractTableModel(parent) {}

    // Summarises every image up front, so the time taken grows with the number of backups. The
    // reset makes views drop their indexes, and pointers from Row must not be kept across a call.
    void Fill(const QString &folder)
    {
        beginResetModel();
        FRows.clear();
        for (const TBackupEntry &e : TReceiverBackups(folder).List())
            FRows.append({e, TReceiverBackups::Summary(e.Path)});
        endResetModel();
    }

    // Null for any row out of range, including the -1 of an invalid index, so callers can pass
    // currentIndex().row() without checking it first.
    const TRow *Row(int r) const { return r >= 0 && r < FRows.size() ? &FRows.at(r) : nullptr; }

    // A table has no child rows; answering 0 for a valid parent keeps the tree view from looking
    // for rows beneath a row.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(FRows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ColCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::TextAlignmentRole)
            return section >= ColChannels ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (section) {
        case ColDate: return LangText(5102);
        case ColDirection: return LangText(5103);
        case ColChannels: return LangText(112);
        case ColSatelites: return LangText(113);
        case ColAntenas: return LangText(114);
        case ColTransponders: return LangText(115);
        case ColLNumber: return LangText(5106);
        default: return {};
        }
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const TRow *row = Row(index.row());
        if (!row)
            return {};
        // Comes before the column is looked at, so every cell of a row shows the full path of its
        // image.
        if (role == Qt::ToolTipRole)
            return QDir::toNativeSeparators(row->Entry.Path);
        if (role == Qt::TextAlignmentRole)
            return index.column() >= ColChannels ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                 : int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        const TBackupSummary &s = row->Summary;
        // A kept image the reader refuses still shows when it was made.
        auto count = [&s](int n) { return s.Loaded ? QString::number(n) : QStringLiteral("-"); };
        switch (index.column()) {
        case ColDate: return dateText(row->Entry.When);
        // Any direction other than Read gets text 5105.
        case ColDirection: return LangText(row->Entry.Direction == TBackupDirection::Read ? 5104 : 5105);
        case ColChannels: return count(s.Channels);
        case ColSatelites: return count(s.Satelites);
        case ColAntenas: return count(s.Antenas);
        case ColTransponders: return count(s.Transponders);
        case ColLNumber: return count(s.LNumber);
        default: return {};
        }
    }

private:
    QList<TRow> FRows;
};

// Takes effect at the next click in any dialog, open ones included, because the static is read
// each time.
void TFBackups::SetFolderOpener(TFolderOpener opener)
{
    folderOpener() = std::move(opener);
}

TFBackups::TFBackups(QWidget *parent, const QString &folder)
    : QDialog(parent)
    , FFolder(folder)
{
    setObjectName(QStringLiteral("FBackups"));
    setWindowTitle(LangText(5101));
    setModal(true);

    ListBackups = new QTreeView(this);
    ListBackups->setObjectName(QStringLiteral("ListBackups"));
    ListBackups->setRootIsDecorated(false);
    ListBackups->setUniformRowHeights(true);
    ListBackups->setItemsExpandable(false);
    ListBackups->setAllColumnsShowFocus(true);
    ListBackups->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBackups->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBackups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBackups->header()->setSectionsMovable(false);
    ListBackups->header()->setStretchLastSection(false);
    FModel = new TBackupsModel(this);
    FModel->Fill(FFolder);
    ListBackups->setModel(FModel);

    LabelEmpty = new QLabel(LangText(5110), this);
    LabelEmpty->setObjectName(QStringLiteral("LabelEmpty"));
    LabelEmpty->setWordWrap(true);
    LabelEmpty->setVisible(FModel->rowCount() == 0);
    LabelFolder = new QLabel(LangFormat(5109, {QDir::toNativeSeparators(FFolder)}), this);
    LabelFolder->setObjectName(QStringLiteral("LabelFolder"));
    LabelFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelFolder->setWordWrap(true);

    BtnOpen = new QPushButton(LangText(5107), this);
    BtnOpen->setObjectName(QStringLiteral("BtnOpen"));
    BtnOpen->setDefault(true);
    BtnFolder = new QPushButton(LangText(5108), this);
    BtnFolder->setObjectName(QStringLiteral("BtnFolder"));
    // Push buttons in a dialog are auto-default, so the focused one would take Enter. Switching
    // that off here and on BtnClose leaves Enter to BtnOpen.
    BtnFolder->setAutoDefault(false);
    BtnClose = new QPushButton(LangText(1), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setAutoDefault(false);
    connect(BtnOpen, &QPushButton::clicked, this, &TFBackups::BtnOpenClick);
    connect(BtnFolder, &QPushButton::clicked, this, &TFBackups::BtnFolderClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked index is not passed on: the press has already made that row current, and
    // BtnOpenClick reads the current row.
    connect(ListBackups, &QAbstractItemView::doubleClicked, this, [this] { BtnOpenClick(); });
    // Must follow setModel, which creates the selection model; setting another model later would
    // leave this connection on the old one.
    connect(ListBackups->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { updateButtons(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnFolder);
    buttons->addStretch(1);
    buttons->addWidget(BtnOpen);
    buttons->addWidget(BtnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBackups, 1);
    layout->addWidget(LabelEmpty);
    layout->addWidget(LabelFolder);
    layout->addLayout(buttons);

    // The keyboard starts on the newest backup: Enter opens it, Esc closes.
    if (FModel->rowCount() > 0)
        ListBackups->setCurrentIndex(FModel->index(0, 0));
    ListBackups->setFocus();
    setTabOrder(ListBackups, BtnOpen);
    setTabOrder(BtnOpen, BtnClose);
    setTabOrder(BtnClose, BtnFolder);
    // With an empty list no row ever becomes current and the signal never comes, so this call is
    // what disables BtnOpen.
    updateButtons();
    restoreState();
}

TFBackups::~TFBackups() = default;

int TFBackups::RowCount() const
{
    return FModel->rowCount();
}

// Stored widths are used only when there is exactly one for each column; otherwise they are
// measured from the texts. The size worked out from them is a fallback that a stored geometry then
// replaces.
void TFBackups::restoreState()
{
    QHeaderView *header = ListBackups->header();
    const QList<int> stored = UiState() ? UiState()->ColumnWidths(StateName) : QList<int>();
    if (stored.size() == ColCount) {
        for (int c = 0; c < ColCount; ++c)
            header->resizeSection(c, stored.at(c));
    } else {
        // Wide enough for the texts of the header and of the rows there are.
        const QFontMetrics fm(ListBackups->font());
        for (int c = 0; c < ColCount; ++c) {
            int w = fm.horizontalAdvance(FModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
            if (c == ColDate)
                w = std::max(w, fm.horizontalAdvance(QStringLiteral("0000-00-00  00:00:00")));
            if (c == ColDirection)
                w = std::max({w, fm.horizontalAdvance(LangText(5104)), fm.horizontalAdvance(LangText(5105))});
            if (c >= ColChannels)
                w = std::max(w, fm.horizontalAdvance(QStringLiteral("00000")));
            // Leaves 24 pixels beyond the widest text measured: 100 pixels of text give a section
            // of 124.
            header->resizeSection(c, w + 24);
        }
    }
    int width = 0;
    for (int c = 0; c < ColCount; ++c)
        width += header->sectionSize(c);
    // Columns adding up to 500 give a window 560 wide, as 540 is below the minimum; 700 give 740.
    resize(std::max(560, width + 40), 380);
    if (UiState()) {
        const QByteArray geometry = UiState()->WindowGeometry(StateName);
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
    }
}

// Writes one width per column in enum order, the length restoreState checks for. Without a UiState
// nothing is kept.
void TFBackups::saveState()
{
    if (!UiState())
        return;
    QList<int> widths;
    for (int c = 0; c < ColCount; ++c)
        widths << ListBackups->header()->sectionSize(c);
    UiState()->SetColumnWidths(StateName, widths);
    UiState()->SetWindow(StateName, saveGeometry(), {});
}

void TFBackups::updateButtons()
{
    BtnOpen->setEnabled(FModel->Row(ListBackups->currentIndex().row()) != nullptr);
}

// Clearing first means that a cancelled run returns an empty string even if an earlier one chose a
// backup.
QString TFBackups::Execute()
{
    FChosen.clear();
    exec();
    return FChosen;
}

// Also reached by double click, when BtnOpen's enabled state does not guard it, hence the check
// for a row. The path is set before accept() so that Chosen() is already right when the accepted
// signal goes out.
void TFBackups::BtnOpenClick()
{
    const TBackupsModel::TRow *row = FModel->Row(ListBackups->currentIndex().row());
    if (!row)
        return;
    FChosen = row->Entry.Path;
    accept();
}

void TFBackups::BtnFolderClick()
{
    // The folder may not exist before the first transfer; the file manager
    // is shown it anyway once it is there.
    QDir().mkpath(FFolder);
    const QUrl url = QUrl::fromLocalFile(FFolder);
    // The opener's own result decides whether the error box is shown, for a replaced opener as for
    // the default one.
    const bool shown = folderOpener() ? folderOpener()(url) : QDesktopServices::openUrl(url);
    if (!shown)
        ShowError(LangFormat(5111, {QDir::toNativeSeparators(FFolder)}), this);
}

// Saves before the base class hides the window, whether it closes by a choice, the Close button or
// Esc.
void TFBackups::done(int result)
{
    saveState();
    QDialog::done(result);
}
