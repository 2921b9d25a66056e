// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/Buscar.h"
#include "windows/common/Dialogs.h"

#include "support/Lang.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Upper case for the letters a to z only, as the receiver's names are matched.
QString asciiUpper(QString s)
{
    // Works on the by-value copy, so the caller's string stays as it was. "España" becomes
    // "ESPAñA": ñ is left alone, and so a search for "Ñ" does not find "ñ".
    for (QChar &c : s)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

} // namespace

// The result rows: row j shows the source row of match j.
class TBuscarModel : public QAbstractTableModel {
public:
    // Keeps a reference to the dialog's match list, not a copy: the dialog changes the list and
    // then calls Refresh.
    TBuscarModel(const QList<int> &matches, QObject *parent)
        : QAbstractTableModel(parent)
        , FMatches(matches)
    {
    }
    // Does not notify the view; Prepare follows it with Edit1Change, whose Refresh makes the view
    // read everything again.
    void SetSource(QAbstractItemView *source, int subItem)
    {
        FSource = source;
        FSubItem = subItem;
    }
    void SetTitles(const QString &first, const QString &second)
    {
        FTitles = {first, second};
        emit headerDataChanged(Qt::Horizontal, 0, 1);
    }
    // Called after the matches have changed. The reset also clears the view's current index, so
    // Enter after typing takes the first result, not one left from the previous text.
    void Refresh()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(FMatches.size()); }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!FSource || !FSource->model() || index.row() >= FMatches.size())
            return {};
        const QAbstractItemModel *src = FSource->model();
        // With matches 3 and 8, result row 1 shows source row 8. Cells are read from the source
        // model on demand, so no captions are copied.
        const int m = FMatches.at(index.row());
        if (index.column() == 0 && (role == Qt::DisplayRole || role == Qt::DecorationRole))
            return src->index(m, 0).data(role);
        // The caption is source column 0, so subItem counts from the column after it: subItem 0
        // shows column 1.
        if (index.column() == 1 && role == Qt::DisplayRole)
            return src->index(m, FSubItem + 1).data(role);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
            return {};
        // The section is already known to be 0 or 1, and SetTitles stores exactly two texts.
        if (!FTitles.isEmpty())
            return FTitles.at(section);
        return LangText(section == 0 ? 602 : 603);
    }

private:
    const QList<int> &FMatches;
    // Turns null by itself when the source list is destroyed, after which data() returns nothing.
    QPointer<QAbstractItemView> FSource;
    int FSubItem = 0;
    QStringList FTitles; // empty: channel and satellite
};

TFBuscar::TFBuscar(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FBuscar"));
    SetFixedDialogFrame(this);
    auto *main = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    Label1 = new QLabel(LangText(601) + u':', this);
    Label1->setObjectName(QStringLiteral("Label1"));
    row->addWidget(Label1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    row->addWidget(Edit1, 1);
    main->addLayout(row);
    ListView = new QTreeView(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    FModel = new TBuscarModel(FMatches, this);
    ListView->setModel(FModel);
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->header()->resizeSection(0, 120);
    ListView->header()->resizeSection(1, 90);
    // The satellite column takes the rest of the width, so names such as
    // "HISPASAT 30W" are not cut.
    ListView->header()->setStretchLastSection(true);
    main->addWidget(ListView, 1);
    setFixedSize(280, 300);
    // The filter sees keys before the edit and the list handle them, so Enter can choose a result
    // and Down can leave the edit.
    Edit1->installEventFilter(this);
    ListView->installEventFilter(this);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(ListView, &QTreeView::doubleClicked, this, [this](const QModelIndex &i) { ListViewDblClick(i); });
}

// list must stay alive while the dialog is in use, since the dialog keeps a plain pointer to it.
// The source is set before Edit1Change, which matches any text left in the edit against the new
// list. A null list is accepted and gives no results.
void TFBuscar::Prepare(QAbstractItemView *list, const QString &title, int subItem)
{
    setWindowTitle(title);
    FSource = list;
    FModel->SetSource(list, subItem);
    if (list)
        ListView->setIconSize(list->iconSize());
    Edit1Change();
}

void TFBuscar::SetColumnTitles(const QString &first, const QString &second)
{
    FModel->SetTitles(first, second);
}

// The dialog accepts itself in ListViewDblClick, after the row has been made current in the source
// list, so on true the caller can read the choice from there.
bool TFBuscar::Execute(QAbstractItemView *list, const QString &title, int subItem)
{
    Prepare(list, title, subItem);
    return exec() == QDialog::Accepted;
}

// Rebuilds the matches from nothing on each change, in ascending source order. An empty text gives
// no results rather than all rows.
void TFBuscar::Edit1Change()
{
    FMatches.clear();
    const QString t = asciiUpper(Edit1->text());
    const QAbstractItemModel *src = FSource ? FSource->model() : nullptr;
    if (!t.isEmpty() && src) {
        const int rows = src->rowCount();
        // Matches anywhere in the caption: "tve" finds both "TVE 1" and "La TVE". Only top-level
        // rows are searched.
        for (int m = 0; m < rows; ++m)
            if (asciiUpper(src->index(m, 0).data(Qt::DisplayRole).toString()).contains(t))
                FMatches.append(m);
    }
    FModel->Refresh();
}

// Keys: Down or Page Down in the edit go to the results; Enter in the edit or
// the results takes the current result (the first one when none is current).
bool TFBuscar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Return is the main key and Enter the keypad one. The key is consumed even when there are no
    // matches, so the dialog simply stays open.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        chooseCurrent();
        return true;
    }
    if (watched == Edit1 && (key == Qt::Key_Down || key == Qt::Key_PageDown) && !FMatches.isEmpty()) {
        // A result already current is kept, so going back to the edit and down again does not lose
        // the place.
        if (!ListView->currentIndex().isValid())
            ListView->setCurrentIndex(FModel->index(0, 0));
        ListView->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFBuscar::chooseCurrent()
{
    if (FMatches.isEmpty())
        return;
    const QModelIndex current = ListView->currentIndex();
    // Enter ends in the same method as a double click, so both choose in the same way.
    ListViewDblClick(current.isValid() ? current : FModel->index(0, 0));
}

// Turns the result row into its source row and makes that row current there. Rows outside the
// present matches, a missing source and a source row that no longer exists are ignored, leaving
// the dialog open.
void TFBuscar::ListViewDblClick(const QModelIndex &index)
{
    if (!index.isValid() || index.row() >= FMatches.size() || !FSource || !FSource->model())
        return;
    const QModelIndex target = FSource->model()->index(FMatches.at(index.row()), 0);
    if (!target.isValid())
        return;
    // ClearAndSelect with Rows replaces the old selection by the whole target row, whatever was
    // selected before.
    if (QItemSelectionModel *sel = FSource->selectionModel())
        sel->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FSource->scrollTo(target);
    FSource->setFocus();
    // Comes last, so the source list is already selected and scrolled when Execute returns.
    accept();
}
