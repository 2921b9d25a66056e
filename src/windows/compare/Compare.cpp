// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/compare/Compare.h"

#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "windows/backups/VerifiedWrite.h"
#include "windows/common/Dialogs.h"
#include "windows/common/FirstPaint.h"
#include "windows/common/ListChooser.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QSet>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

// ---- TDiffModel -------------------------------------------------------------------

namespace {

// Top-level rows have id 0, a field row the id of its row plus one.
constexpr quintptr TopId = 0;

// Places count from 0 in the code and from 1 for the user: 4 gives "#5". A negative place gives an
// empty text.
QString position(int pos)
{
    return pos >= 0 ? u'#' + QString::number(pos + 1) : QString();
}

} // namespace

// A tree of two levels over the differences of one table. FRows holds the places, within
// FTable->Rows, of the rows that pass the filter; the children of each are its changed fields.
// Texts are not stored but made from the two lists when asked for, so the lists and the table must
// stay unchanged while a table is set.
TDiffModel::TDiffModel(const TQIRAData &a, const TQIRAData &b, QObject *parent)
    : QAbstractItemModel(parent), FA(a), FB(b)
{
}

// Keeps only the pointer to `table`, which must therefore live until the next call; null empties
// the tree. The whole model is reset, so views lose their current row and what was expanded.
void TDiffModel::SetTable(const TTableDiff *table, TFilter filter, bool losses, const QString &search)
{
    beginResetModel();
    FTable = table;
    FRows.clear();
    if (table) {
        FRows.reserve(table->Rows.size());
        for (size_t i = 0; i < table->Rows.size(); ++i) {
            const TRowDiff &r = table->Rows[i];
            // Changed and moved do not exclude each other: a paired row that is both passes under
            // either filter.
            const bool kind = filter == fAll || (filter == fAdded && r.Kind == TRowKind::Added)
                              || (filter == fDeleted && r.Kind == TRowKind::Deleted)
                              || (filter == fChanged && r.Changed()) || (filter == fMoved && r.Moved);
            // The search stands last because it builds texts for the row, which the cheaper tests
            // before it can spare.
            if (kind && (losses || !r.OnlyLosses()) && (search.isEmpty() || matches(r, search)))
                FRows.push_back(int(i));
        }
    }
    endResetModel();
}

// Finds the difference an index of either level belongs to. A field under the fourth visible row
// carries id 4, which gives top row 3 and then FRows[3]. An invalid index, no table or a row out
// of range gives null.
const TRowDiff *TDiffModel::RowAt(const QModelIndex &index) const
{
    if (!index.isValid() || !FTable)
        return nullptr;
    const int top = index.internalId() == TopId ? index.row() : int(index.internalId()) - 1;
    return top >= 0 && top < int(FRows.size()) ? &FTable->Rows[size_t(FRows[size_t(top)])] : nullptr;
}

QString TDiffModel::label(const TRowDiff &r) const
{
    // The newer list names the record when it has it; a negative RecB leaves the label to the
    // older list.
    return r.RecB >= 0 ? DiffRecordLabel(FB, FTable->Table, r.RecB, false)
                       : DiffRecordLabel(FA, FTable->Table, r.RecA, false);
}

// Builds the text of the change column for a top row. A paired row that changed and moved gets
// both texts with a comma between; the loss text follows in brackets when losses are all there is
// to it.
QString TDiffModel::change(const TRowDiff &r) const
{
    QStringList what;
    switch (r.Kind) {
    case TRowKind::Added: what << LangText(5305); break;
    case TRowKind::Deleted:
        what << LangText(5306);
        // CascadeSat is a record number in the older list, so its label is read from FA; below 0
        // nothing is added.
        if (r.CascadeSat >= 0)
            what.last() += u' ' + LangFormat(5328, {DiffRecordLabel(FA, TTableKind::Satelites, r.CascadeSat, false)});
        break;
    case TRowKind::Paired:
        if (r.Changed())
            what << LangText(5307);
        if (r.Moved)
            what << LangText(5308);
        break;
    }
    QString text = what.join(QStringLiteral(", "));
    if (r.OnlyLosses())
        text += QStringLiteral(" (") + LangText(5330) + u')';
    return text;
}

int TDiffModel::ChangeWidth(const QFontMetrics &fm) const
{
    // The loss text is measured on its own because field rows show it in this column, even where
    // no top row does.
    int width = std::max(fm.horizontalAdvance(headerData(cChange, Qt::Horizontal).toString()),
                         fm.horizontalAdvance(LangText(5330)));
    // A handful of texts stand in thousands of rows: each is measured once.
    QSet<QString> measured;
    for (int row : FRows) {
        QString text = change(FTable->Rows[size_t(row)]);
        if (measured.contains(text))
            continue;
        width = std::max(width, fm.horizontalAdvance(text));
        measured.insert(std::move(text));
    }
    return width;
}

bool TDiffModel::matches(const TRowDiff &r, const QString &search) const
{
    if (label(r).contains(search, Qt::CaseInsensitive))
        return true;
    // Both sides of each listed field are searched, so a row is also found by a value it no longer
    // has. The texts of the change column and the field names are not searched.
    for (const TFieldChange &f : r.Fields)
        if (DiffFieldValue(FA, f.Field, r.RecA, false).contains(search, Qt::CaseInsensitive)
            || DiffFieldValue(FB, f.Field, r.RecB, false).contains(search, Qt::CaseInsensitive))
            return true;
    return false;
}

QModelIndex TDiffModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= ColumnCount || row >= rowCount(parent))
        return {};
    // Adding one keeps 0 free for the top level: the fields of row 0 carry id 1. The id is all
    // that parent() and RowAt need to find the way back.
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : TopId);
}

QModelIndex TDiffModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == TopId)
        return {};
    // The parent is always given in column 0, matching rowCount, which gives children to that
    // column alone.
    return createIndex(int(child.internalId()) - 1, 0, TopId);
}

int TDiffModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(FRows.size());
    // Field rows are leaves, and of a top row only the first column has children.
    if (parent.internalId() != TopId || parent.column() != 0)
        return 0;
    const TRowDiff *r = RowAt(parent);
    return r ? int(r->Fields.size()) : 0;
}

int TDiffModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant TDiffModel::data(const QModelIndex &index, int role) const
{
    const TRowDiff *r = RowAt(index);
    if (!r)
        return {};
    const bool top = index.internalId() == TopId;
    // index() has checked the row against rowCount, so it is a valid place in Fields.
    const TFieldChange *f = top ? nullptr : &r->Fields[size_t(index.row())];
    // The same columns serve both levels: cBefore and cNow show a top row's places in the two
    // lists, and a field's old and new value.
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case cRecord: return top ? label(*r) : DiffFieldName(f->Field, false);
        case cChange: return top ? change(*r) : f->Loss ? LangText(5330) : QString();
        case cBefore: return top ? position(r->PosA) : DiffFieldValue(FA, f->Field, r->RecA, false);
        case cNow: return top ? position(r->PosB) : DiffFieldValue(FB, f->Field, r->RecB, false);
        default: return {};
        }
    }
    if (role == Qt::ForegroundRole) {
        // Grey is decided first and wins: an added or deleted row that holds only losses is grey,
        // not green or red. A field row has no other colour.
        if (top ? r->OnlyLosses() : f->Loss)
            return QBrush(Qt::darkGray);
        if (!top)
            return {};
        if (r->Kind == TRowKind::Added)
            return QBrush(QColor(0, 112, 0));
        if (r->Kind == TRowKind::Deleted)
            return QBrush(QColor(176, 0, 0));
        return {};
    }
    if (role == Qt::ToolTipRole && top && r->Moved)
        return LangFormat(5329, {QString::number(r->PosA + 1), QString::number(r->PosB + 1)});
    return {};
}

QVariant TDiffModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Indexed by column number, so a column that is added or moved needs its message at the same
    // place here.
    static const int messages[ColumnCount] = {5313, 5311, 5309, 5310};
    return section >= 0 && section < ColumnCount ? LangText(messages[section]) : QVariant();
}

// ---- TFCompare -------------------------------------------------------------------------

TFCompare::TFCompare(QWidget *parent) : QDialog(parent)
{
    FormCreate();
}

// FA, FB and FDiff are destroyed as members before the base class deletes the child widgets. A
// view still tied to the model in between could read lists that no longer exist.
TFCompare::~TFCompare()
{
    // The view lets go of the model before the lists it reads go.
    TreeDiff->setModel(nullptr);
}

// Builds the widgets once and ties the table list, filter, losses box and search box to
// ListTablesChange, which fills the tree from their joint state. There is nothing to show until
// SetLists or SetListsWhenShown brings the lists.
void TFCompare::FormCreate()
{
    setObjectName(QStringLiteral("FCompare"));
    setWindowTitle(LangText(5300));
    resize(1160, 640);

    LabelA = new QLabel(this);
    LabelA->setObjectName(QStringLiteral("LabelA"));
    LabelB = new QLabel(this);
    LabelB->setObjectName(QStringLiteral("LabelB"));
    LabelResult = new QLabel(this);
    LabelResult->setObjectName(QStringLiteral("LabelResult"));
    QFont bold = LabelResult->font();
    bold.setBold(true);
    LabelResult->setFont(bold);

    ListTables = new QListWidget(this);
    ListTables->setObjectName(QStringLiteral("ListTables"));

    ComboFilter = new QComboBox(this);
    ComboFilter->setObjectName(QStringLiteral("ComboFilter"));
    // ListTablesChange casts the chosen index to TDiffModel::TFilter, so these five texts must
    // stand in the order of that enum's values.
    for (int m = 5314; m <= 5318; ++m)
        ComboFilter->addItem(LangText(m));
    CheckLosses = new QCheckBox(LangText(5350), this);
    CheckLosses->setObjectName(QStringLiteral("CheckLosses"));
    CheckLosses->setChecked(true);
    EditBuscar = new QLineEdit(this);
    EditBuscar->setObjectName(QStringLiteral("EditBuscar"));
    EditBuscar->setPlaceholderText(LangText(5319));
    EditBuscar->setClearButtonEnabled(true);
    auto *searchLabel = new QLabel(LangText(5319) + u':', this);
    searchLabel->setBuddy(EditBuscar);

    // The model is given the two lists while they are still empty and reads them in place later.
    // That is why they may change only while it has no table set.
    Model = new TDiffModel(FA, FB, this);
    TreeDiff = new QTreeView(this);
    TreeDiff->setObjectName(QStringLiteral("TreeDiff"));
    TreeDiff->setUniformRowHeights(true);
    TreeDiff->setAlternatingRowColors(true);
    TreeDiff->setModel(Model);
    TreeDiff->header()->setStretchLastSection(true);
    TreeDiff->header()->resizeSection(TDiffModel::cRecord, 190);
    TreeDiff->header()->resizeSection(TDiffModel::cChange, 220);
    TreeDiff->header()->resizeSection(TDiffModel::cBefore, 140);

    BitBtn1 = new QPushButton(LangText(1), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *filters = new QHBoxLayout;
    filters->addWidget(ComboFilter);
    filters->addWidget(CheckLosses);
    filters->addStretch();
    filters->addWidget(searchLabel);
    filters->addWidget(EditBuscar, 1);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(filters);
    rightLayout->addWidget(TreeDiff, 1);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(ListTables);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({440, 720});

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LabelResult, 1);
    buttons->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelA);
    layout->addWidget(LabelB);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    connect(ListTables, &QListWidget::currentRowChanged, this, [this] { ListTablesChange(); });
    connect(ComboFilter, &QComboBox::currentIndexChanged, this, [this] { ListTablesChange(); });
    connect(CheckLosses, &QCheckBox::toggled, this, [this] { ListTablesChange(); });
    connect(EditBuscar, &QLineEdit::textChanged, this, [this] { ListTablesChange(); });
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        EditBuscar->setFocus();
        EditBuscar->selectAll();
    });
    setTabOrder(ListTables, ComboFilter);
    setTabOrder(ComboFilter, CheckLosses);
    setTabOrder(CheckLosses, EditBuscar);
    setTabOrder(EditBuscar, TreeDiff);
    setTabOrder(TreeDiff, BitBtn1);
}

void TFCompare::SetLists(const TQIRAData &a, const TQIRAData &b, const TCompareOptions &options,
                         const QString &nameA, const QString &nameB)
{
    // The tree is emptied before the lists change: its rows hold record numbers of the old lists,
    // which would be looked up in the new ones.
    Model->SetTable(nullptr, TDiffModel::fAll, true, QString());
    FA.Assign(a);
    FB.Assign(b);
    fill(options, nameA, nameB);
}

// Shows the window with its two names first and reads and compares after the first paint. The
// callback owns `readA` and the names but holds `b` by reference, so `b` must live until the
// callback has run.
void TFCompare::SetListsWhenShown(std::function<bool(TQIRAData &a)> readA, const TQIRAData &b,
                                  const TCompareOptions &options, const QString &nameA, const QString &nameB)
{
    Model->SetTable(nullptr, TDiffModel::fAll, true, QString());
    FFilled = false;
    LabelA->setText(LangFormat(5331, {nameA}));
    LabelB->setText(LangFormat(5332, {nameB}));
    RunAfterFirstPaint(this, [this, readA = std::move(readA), &b, options, nameA, nameB] {
        // A failed or abandoned read closes the window as rejected; no comparison is made, and the
        // tree still has no table to show.
        if (!readA(FA)) {
            reject();
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FB.Assign(b);
        fill(options, nameA, nameB);
        QApplication::restoreOverrideCursor();
    });
}

// Expects the model to have no table set, as both callers see to: assigning FDiff replaces the
// tables that the model's pointer would lead to.
void TFCompare::fill(const TCompareOptions &options, const QString &nameA, const QString &nameB)
{
    FDiff = CompareLists(FA, FB, options);
    LabelA->setText(LangFormat(5331, {nameA}));
    LabelB->setText(LangFormat(5332, {nameB}));
    QStringList result;
    if (FDiff.Equal())
        result << LangText(5320);
    else if (FDiff.EqualButLosses())
        result << LangText(5321);
    // Told apart from the verdict above, so it can stand next to a text that calls the lists
    // equal, or alone when they differ.
    if (FDiff.LNumberA != FDiff.LNumberB)
        result << LangFormat(5322, {QString::number(FDiff.LNumberA), QString::number(FDiff.LNumberB)});
    LabelResult->setText(result.join(QStringLiteral("  ")));

    // Clearing, filling and selecting would each report a new current row and refill the tree. The
    // block lasts to the end of the function, and ListTablesChange is called once by hand instead.
    QSignalBlocker block(ListTables);
    ListTables->clear();
    int first = -1;
    for (size_t i = 0; i < FDiff.Tables.size(); ++i) {
        const TTableDiff &t = FDiff.Tables[i];
        // A table without differences still gets its line, in grey, because ListTablesChange uses
        // the line number as the place in FDiff.Tables.
        auto *item = new QListWidgetItem(DiffSummaryLine(t, false), ListTables);
        if (!t.Counts.Rows)
            item->setForeground(QBrush(Qt::darkGray));
        else if (first < 0)
            first = int(i);
    }
    ListTables->setCurrentRow(first < 0 ? 0 : first);
    ListTablesChange();
    ListTables->setFocus();
    FFilled = true;
}

void TFCompare::ListTablesChange()
{
    const int row = ListTables->currentRow();
    // While the older list is still being read there are no lines and currentRow is -1; using the
    // filter or the search then sets no table and the tree stays empty.
    const TTableDiff *table = row >= 0 && row < int(FDiff.Tables.size()) ? &FDiff.Tables[size_t(row)] : nullptr;
    // A combo box without a choice gives -1, which counts as the first filter. The search is
    // trimmed, so blanks alone search for nothing.
    Model->SetTable(table, TDiffModel::TFilter(qMax(0, ComboFilter->currentIndex())), CheckLosses->isChecked(),
                    EditBuscar->text().trimmed());
    // "Cambio" shows its texts whole, in whichever language: the column only
    // grows, so a width the user gave it stays.
    const int margins = 2 * TreeDiff->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, TreeDiff) + 12;
    QHeaderView *header = TreeDiff->header();
    header->resizeSection(TDiffModel::cChange, std::max(header->sectionSize(TDiffModel::cChange),
                                                        Model->ChangeWidth(TreeDiff->fontMetrics()) + margins));
    // Changed fields open under their rows; past a few hundred rows they wait
    // to be opened, so a full list still paints at once.
    if (Model->rowCount() <= 400)
        TreeDiff->expandAll();
    // The reset in SetTable dropped the current row, so the first one is made current again.
    if (Model->rowCount())
        TreeDiff->setCurrentIndex(Model->index(0, 0));
}

// ---- TFCompareSource ------------------------------------------------------------------

TFCompareSource::TFCompareSource(bool backup, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCompareSource"));
    setWindowTitle(LangText(5301));
    SetFixedDialogFrame(this);
    auto *group = new QGroupBox(LangText(5323), this);
    RadioFile = new QRadioButton(LangFormat(5324, {ListFileExtensions()}), group);
    RadioFile->setObjectName(QStringLiteral("RadioFile"));
    RadioSnapshot = new QRadioButton(LangText(5325), group);
    RadioSnapshot->setObjectName(QStringLiteral("RadioSnapshot"));
    // Without a backup the choice stays in view under another text but cannot be picked.
    RadioBackup = new QRadioButton(LangText(backup ? 5326 : 5327), group);
    RadioBackup->setObjectName(QStringLiteral("RadioBackup"));
    RadioBackup->setEnabled(backup);
    RadioFile->setChecked(true);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(RadioFile);
    groupLayout->addWidget(RadioSnapshot);
    groupLayout->addWidget(RadioBackup);

    BitBtn1 = new QPushButton(LangText(2), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(LangText(3), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The file is the answer when neither other button applies. csBackup is given only while its
// button is enabled, so a caller that passed `backup` as false does not get it.
TFCompareSource::TChoice TFCompareSource::Choice() const
{
    if (RadioSnapshot->isChecked())
        return csSnapshot;
    if (RadioBackup->isChecked() && RadioBackup->isEnabled())
        return csBackup;
    return csFile;
}

// ---- Commands ----------------------------------------------------------------------------

namespace {

QString workingName(const TListDocument &document)
{
    return document.FileName().isEmpty() ? LangText(5351) : QFileInfo(document.FileName()).fileName();
}

// The window comes up at once; `readA` fills the older list once it has painted.
void showComparison(QWidget *parent, const std::function<bool(TQIRAData &a)> &readA, const TQIRAData &b,
                    TListSource sourceA, const QString &nameA, const QString &nameB)
{
    // exec() returns only when the window is closed, so what the delayed read holds by reference,
    // `b` and whatever `readA` captured, outlives its use.
    TFCompare window(parent);
    window.SetListsWhenShown(readA, b, {sourceA, TListSource::Memory, GConfig().CompareData}, nameA, nameB);
    window.exec();
}

void showComparison(QWidget *parent, const TQIRAData &a, const TQIRAData &b, TListSource sourceA,
                    const QString &nameA, const QString &nameB)
{
    // Wraps a list already in memory as a reader that cannot fail, so both kinds of comparison
    // take the same path and the window paints before the work starts.
    showComparison(
        parent,
        [&a](TQIRAData &into) {
            into.Assign(a);
            return true;
        },
        b, sourceA, nameA, nameB);
}

} // namespace

void CompareWithList(QWidget *parent, const TListDocument &document, const TQIRAData *received)
{
    TFCompareSource::TChoice choice;
    {
        // The inner block destroys this dialog before the next window opens; only the choice is
        // carried out of it.
        TFCompareSource source(received != nullptr, parent);
        if (source.exec() != QDialog::Accepted)
            return;
        choice = source.Choice();
    }
    switch (choice) {
    case TFCompareSource::csSnapshot:
        showComparison(parent, document.Snapshot(), document.Data(), TListSource::Memory, LangText(5325),
                       workingName(document));
        return;
    case TFCompareSource::csBackup:
        // `received` is not null here: the dialog offers this choice only when it was told that
        // there is a backup.
        showComparison(parent, *received, document.Data(), TListSource::Image, LangText(5326), workingName(document));
        return;
    case TFCompareSource::csFile: break;
    }
    const QString name = OpenFileName(parent, LangText(5301), ReadableListFilters());
    if (name.isEmpty())
        return;
    // Read straight into the window's own list, once it is up.
    showComparison(
        parent, [parent, &name](TQIRAData &into) { return LoadOtherList(parent, name, into); }, document.Data(),
        ListSourceOf(ChosenListKind(name)), QFileInfo(name).fileName(), workingName(document));
}

bool AskWriteToReceiver(QWidget *parent, const TReceiverCopy &held, const TQIRAData &list, bool &verify)
{
    // With no copy of what the receiver holds there is nothing to compare, so the plain question
    // is asked without a preview.
    if (!held)
        return AskSendToReceiver(parent, verify);
    const TQIRAData *received = held.List.get();
    // What the receiver holds is a; the image it gets is what `list` becomes.
    const TCompareOptions options{TListSource::Image, TListSource::Memory, GConfig().CompareData};
    const TListDiff d = CompareLists(*received, list, options);
    TWritePreview preview;
    preview.Text = WritePreviewText(d, held.When);
    // Yes is the default answer only when the comparison finds that the write loses nothing.
    preview.YesDefault = !WriteLoses(d);
    preview.MoreText = LangText(5338);
    // Called from the question while this function is still running, which keeps the references it
    // captures valid. It passes the same lists and options as the comparison above, so the
    // window's differences match the preview text.
    preview.More = [&] {
        TFCompare window(parent);
        window.SetLists(*received, list, options, LangText(5326), LangText(5351));
        window.exec();
    };
    return AskSendToReceiver(parent, verify, preview);
}
