// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/printing/MainList.h"
#include "windows/common/Dialogs.h"

#include "render/PrintMeasure.h"
#include "support/Lang.h"
#include "windows/common/Icons.h"
#include "windows/common/Wait.h"
#include "windows/printing/PPreview.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

// Lets the user choose and order the columns of a model, then builds a report from them and
// previews it. ListBox1 holds the columns to print, top to bottom in print order, and ListBox2
// those taken out. An entry carries its caption and, under CodeRole, its column code, so moving
// entries between or within the lists is all the state the choice needs. Fill must run first; the
// buttons, arrows and drags then shift entries, Check updates the buttons after each change, and
// Request reads the result for BitBtn5Click.
constexpr int CodeRole = Qt::UserRole;
// Drags between the two lists say which list they come from.
constexpr char ColumnMimeType[] = "application/x-qira7000-column";

// Adds the list's own object name to each drag, which lets eventFilter tell the source when the
// event itself names no widget.
class TColumnList final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        // The base class may return null, for instance when there is nothing to drag, so the tag
        // is added only to real data.
        QMimeData *mime = QListWidget::mimeData(items);
        if (mime)
            mime->setData(QLatin1String(ColumnMimeType), objectName().toLatin1());
        return mime;
    }
};

// The list's row icons as the report takes them: PNG bytes of the 16 by 16
// picture, made once per icon.
class TPictureModel final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only RowPictureRole is answered here; every other role passes through to the source model
    // unchanged.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != RowPictureRole)
            return QIdentityProxyModel::data(index, role);
        // The picture is derived from what the list shows beside the row, its decoration, so the
        // source model needs no knowledge of the report.
        const QVariant v = QIdentityProxyModel::data(index, Qt::DecorationRole);
        QPixmap pixmap;
        qint64 key = 0;
        // The exact type is required, so that a value merely convertible to an icon does not enter
        // this branch; a pixmap goes to the next one and is looked up under its own key.
        if (v.canConvert<QIcon>() && v.typeId() == QMetaType::QIcon) {
            const QIcon icon = v.value<QIcon>();
            key = icon.cacheKey();
            // Many rows share few icons, and a hit here skips both the drawing and the PNG
            // encoding.
            const auto known = FBytes.constFind(key);
            if (known != FBytes.constEnd())
                return *known;
            pixmap = icon.pixmap(16, 16);
        } else if (v.typeId() == QMetaType::QPixmap) {
            // A pixmap is taken in the size it has; only icons are asked for 16 by 16.
            pixmap = v.value<QPixmap>();
            key = pixmap.cacheKey();
            const auto known = FBytes.constFind(key);
            if (known != FBytes.constEnd())
                return *known;
        } else {
            // A row without a picture gives an invalid variant, and nothing is stored for it.
            return {};
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixmap.toImage().save(&buffer, "PNG");
        FBytes.insert(key, png);
        return png;
    }

private:
    // Filled from the const data(), hence mutable. It lives as long as the model, which
    // BitBtn5Click makes anew for each print.
    mutable QHash<qint64, QByteArray> FBytes;
};

} // namespace

TFMainList::TFMainList(QWidget *parent)
    : QDialog(parent)
{
    FormCreate();
}

// Creates every control at a fixed place and connects the signals last, because Check and the
// click handlers use both lists and the buttons without testing for null.
void TFMainList::FormCreate()
{
    InitIcons();
    setObjectName(QStringLiteral("FMainList"));
    SetFixedDialogFrame(this);
    setWindowTitle(LangText(2001));
    setFixedSize(425, 305);
    auto button = [this](QWidget *parent, const char *name, int message, QRect geometry) {
        auto *b = new QPushButton(LangText(message), parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(geometry);
        // Push buttons in a dialog are auto-default otherwise, and Enter could then press
        // whichever has the focus instead of BitBtn5, the default set below.
        b->setAutoDefault(false);
        return b;
    };
    auto label = [this](const char *name, int message, QRect geometry) {
        auto *l = new QLabel(LangText(message), this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(geometry);
        return l;
    };
    // Both lists get the same drag settings; which drags are really taken is decided in
    // eventFilter.
    auto list = [this](QWidget *parent, const char *name, QRect geometry) {
        auto *l = new TColumnList(parent);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(geometry);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setDragEnabled(true);
        l->setAcceptDrops(true);
        l->setDragDropMode(QAbstractItemView::DragDrop);
        l->setDefaultDropAction(Qt::MoveAction);
        l->viewport()->setAcceptDrops(true);
        // Drag events arrive at the viewport and not at the list itself, so the filter has to sit
        // there.
        l->viewport()->installEventFilter(this);
        return l;
    };

    ListBox1 = list(this, "ListBox1", QRect(8, 8, 200, 289));
    BitBtn2 = button(this, "BitBtn2", 2002, QRect(216, 8, 90, 25));
    // Two decorations beside "Añadir".
    const char *const pictures[] = {"menu-print", "opt-channels"};
    for (int i = 0; i < 2; ++i) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        image->setPixmap(ProgramIcon(pictures[i]).pixmap(24, 24));
        // The x positions come to 320 and 354, right of BitBtn2, which ends at 306.
        image->setGeometry(320 + 34 * i, 8, 26, 26);
    }
    Label1 = label("Label1", 2004, QRect(216, 44, 60, 18));
    // A plain holder for the two arrows, each 16 pixels high in its 32: disabling the holder in
    // EnableRest disables both.
    SpinButton1 = new QWidget(this);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    SpinButton1->setGeometry(284, 38, 22, 32);
    auto arrow = [this](const char *name, Qt::ArrowType type, int y) {
        auto *b = new QToolButton(SpinButton1);
        b->setObjectName(QLatin1String(name));
        b->setArrowType(type);
        b->setGeometry(0, y, 22, 16);
        return b;
    };
    SpinButton1Up = arrow("SpinButton1Up", Qt::UpArrow, 0);
    SpinButton1Down = arrow("SpinButton1Down", Qt::DownArrow, 16);
    BitBtn1 = button(this, "BitBtn1", 2003, QRect(216, 76, 90, 25));
    Label2 = label("Label2", 2005, QRect(216, 108, 200, 16));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(216, 124, 200, 22);
    Edit1->setMaxLength(MaxTitleLength);
    Label3 = label("Label3", 2006, QRect(216, 152, 98, 16));
    Label4 = label("Label4", 2008, QRect(321, 152, 95, 16));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(216, 168, 95, 22);
    for (int size : ReportFontSizes)
        ComboBox1->addItem(QString::number(size));
    // On a list that cannot be edited this selects the entry with that text; without a match the
    // selection would stay as it is.
    ComboBox1->setCurrentText(QStringLiteral("10"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(321, 168, 95, 22);
    // The entry's text is the number of blocks itself, which Request reads back, so index 0 means
    // one block.
    for (int blocks = 1; blocks <= MaxBlocks; ++blocks)
        ComboBox2->addItem(QString::number(blocks));
    ComboBox2->setCurrentIndex(0);
    auto check = [this](const char *name, int message, int y) {
        auto *c = new QCheckBox(LangText(message), this);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(216, y, 200, 20);
        c->setLayoutDirection(Qt::RightToLeft); // text on the left of the box
        c->setChecked(true);
        return c;
    };
    CheckBox1 = check("CheckBox1", 2007, 200);
    CheckBox2 = check("CheckBox2", 2009, 224);
    BitBtn5 = button(this, "BitBtn5", 6, QRect(216, 268, 97, 29));
    BitBtn5->setDefault(true);
    BitBtn3 = button(this, "BitBtn3", 3, QRect(319, 268, 97, 29));

    // Created hidden over the right-hand side. When shown it covers the add and remove buttons,
    // the arrows and the title field, which is why EnableRest disables them meanwhile.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(216, 8, 200, 142); // ends above the size and column captions
    ListBox2 = list(Panel1, "ListBox2", QRect(4, 4, 160, 134));
    auto small = [this](const char *name, QStyle::StandardPixmap picture, int y) {
        auto *b = new QToolButton(Panel1);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(picture));
        b->setGeometry(168, y, 28, 28);
        return b;
    };
    BitBtn7 = small("BitBtn7", QStyle::SP_ArrowLeft, 4);
    BitBtn4 = small("BitBtn4", QStyle::SP_DialogCloseButton, 36);
    Panel1->hide();

    connect(BitBtn1, &QPushButton::clicked, this, &TFMainList::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFMainList::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QToolButton::clicked, this, &TFMainList::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFMainList::BitBtn5Click);
    connect(BitBtn7, &QToolButton::clicked, this, &TFMainList::BitBtn7Click);
    connect(SpinButton1Up, &QToolButton::clicked, this, &TFMainList::SpinButton1UpClick);
    connect(SpinButton1Down, &QToolButton::clicked, this, &TFMainList::SpinButton1DownClick);
    // A double click does the same as the button: in ListBox1 it takes a column out, in ListBox2
    // it puts one back.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TFMainList::BitBtn1Click);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, &TFMainList::BitBtn7Click);
    // Clicks and keys change the selection without passing through a handler here, so Check
    // listens to the signal as well.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TFMainList::Check);
    connect(ListBox2, &QListWidget::itemSelectionChanged, this, &TFMainList::Check);
    FRestEnabled = true;
}

// Returns when the dialog is closed. A null list is allowed and leaves just the number column to
// choose.
int TFMainList::ListPrint(QAbstractItemView *list, const QString &title, const QString &fixedTitle)
{
    Fill(list ? list->model() : nullptr, title, fixedTitle);
    return exec();
}

// Starts over with all columns in ListBox1. The model is kept as a bare pointer, so it must live
// until the last print from this window. A non-empty fixed title locks the title field.
void TFMainList::Fill(QAbstractItemModel *model, const QString &title, const QString &fixedTitle)
{
    FModel = model;
    FFixedTitle = fixedTitle;
    Edit1->setText(title);
    Edit1->setEnabled(fixedTitle.isEmpty());
    Label2->setEnabled(fixedTitle.isEmpty());
    ListBox1->clear();
    ListBox2->clear();
    // The row number comes first and shifts the model's columns down by one: with three columns,
    // rows 0 to 3 carry NumCode, 0, 1 and 2.
    addEntry(ListBox1, 0, LangText(2010), NumCode);
    if (model)
        for (int c = 0; c < model->columnCount(); ++c)
            addEntry(ListBox1, c + 1, model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), c);
    selectFirst(ListBox1);
    // Check also depends on the entry counts, which have just changed whether or not a selection
    // signal came.
    Check();
}

// The list takes ownership of the new item, and a position past the end is brought back to the end
// by insertItem.
void TFMainList::addEntry(QListWidget *list, int at, const QString &caption, int code)
{
    auto *item = new QListWidgetItem(caption);
    item->setData(CodeRole, code);
    list->insertItem(at, item);
}

// Makes the first entry both current and selected, since the move methods demand both. An empty
// list is left alone and does not get the focus.
void TFMainList::selectFirst(QListWidget *list)
{
    if (list->count() == 0)
        return;
    list->setCurrentRow(0);
    list->item(0)->setSelected(true);
    list->setFocus();
}

// The columns come out in ListBox1's row order, each with its code; what lies in ListBox2 is
// simply absent. Both titles are passed on, whichever is in use.
TReportRequest TFMainList::Request() const
{
    TReportRequest r;
    r.Title = Edit1->text();
    r.FixedTitle = FFixedTitle;
    for (int i = 0; i < ListBox1->count(); ++i)
        r.Columns << TChosenColumn{ListBox1->item(i)->text(), ListBox1->item(i)->data(CodeRole).toInt()};
    r.FontSize = ComboBox1->currentText().toInt();
    r.Blocks = ComboBox2->currentText().toInt();
    r.FitContents = CheckBox1->isChecked();
    r.FitEnd = CheckBox2->isChecked();
    return r;
}

// Appends the selected entry of `from` to the end of `to` as a new item. A current row can exist
// without being selected, so both are tested, and otherwise nothing moves.
void TFMainList::Traspaso(QListWidget *to, QListWidget *from)
{
    const int i = from->currentRow();
    if (i < 0 || !from->item(i)->isSelected())
        return;
    QListWidgetItem *item = from->item(i);
    addEntry(to, to->count(), item->text(), item->data(CodeRole).toInt());
    // takeItem gives up the list's ownership, so the item must be deleted here. That comes last,
    // after its text and code have been read.
    delete from->takeItem(i);
}

// `to` is the insertion place counted before the old entry goes, so it may equal the count. In A B
// C D, moving 1 to 3 gives A B C B D; row 1 is then deleted and the entry ends at row 2: A C B D.
void TFMainList::Cambio(QListWidget *list, int from, int to)
{
    if (from < 0 || from >= list->count() || to < 0 || to > list->count())
        return;
    QListWidgetItem *item = list->item(from);
    addEntry(list, to, item->text(), item->data(CodeRole).toInt());
    // The copy went in before the old place when `to` <= `from`.
    const int old = to <= from ? from + 1 : from;
    // Deleting an old entry above the copy pulls the copy up by one; an old entry below it changes
    // nothing.
    const int copy = to <= from ? to : to - 1;
    delete list->takeItem(old);
    // Inserting and deleting disturb the current row, and selecting the moved entry again lets the
    // arrows be pressed repeatedly.
    list->setCurrentRow(copy);
    list->item(copy)->setSelected(true);
    list->setFocus();
}

void TFMainList::moveAcross(QListWidget *to, QListWidget *from, int at)
{
    const int s = from->currentRow();
    if (s < 0 || !from->item(s)->isSelected())
        return;
    // A place outside the list is brought to its nearest end, so the row used below exists after
    // the insertion.
    at = qBound(0, at, to->count());
    QListWidgetItem *item = from->item(s);
    addEntry(to, at, item->text(), item->data(CodeRole).toInt());
    to->setCurrentRow(at);
    to->item(at)->setSelected(true);
    to->setFocus();
    delete from->takeItem(s);
    // The source selects its first entry for the next move, but the focus stays in the target.
    if (from->count() > 0) {
        from->setCurrentRow(0);
        from->item(0)->setSelected(true);
    }
}

// Sets the buttons from the selections and counts. While the panel is open, FRestEnabled is false
// and the buttons outside it keep the disabled state EnableRest gave them; BitBtn7 sits on the
// panel and is always updated.
void TFMainList::Check()
{
    auto selected = [](QListWidget *list) { return !list->selectedItems().isEmpty(); };
    if (FRestEnabled)
        BitBtn1->setEnabled(selected(ListBox1));
    BitBtn7->setEnabled(selected(ListBox2));
    if (FRestEnabled) {
        // The panel is worth opening only when some column has been taken out, and printing needs
        // at least one column left.
        BitBtn2->setEnabled(ListBox2->count() > 0);
        BitBtn5->setEnabled(ListBox1->count() > 0);
    }
}

void TFMainList::EnableRest(bool on)
{
    // Set before Check runs below, because Check reads it.
    FRestEnabled = on;
    for (QWidget *w : {static_cast<QWidget *>(BitBtn5), static_cast<QWidget *>(BitBtn1),
                       static_cast<QWidget *>(BitBtn2), SpinButton1, static_cast<QWidget *>(Label1)})
        w->setEnabled(on);
    // With a fixed title the field stays disabled, whatever the rest does.
    if (FFixedTitle.isEmpty()) {
        Edit1->setEnabled(on);
        Label2->setEnabled(on);
    }
    // Everything was switched alike above; Check then disables again the buttons that have nothing
    // to act on.
    Check();
}

void TFMainList::BitBtn1Click()
{
    if (ListBox1->selectedItems().isEmpty())
        return;
    Traspaso(ListBox2, ListBox1);
    // With the first entry selected again, repeated clicks empty the list from the top.
    selectFirst(ListBox1);
    Check();
}

void TFMainList::BitBtn2Click()
{
    Panel1->show();
    Panel1->raise();
    EnableRest(false);
}

void TFMainList::BitBtn7Click()
{
    if (ListBox2->selectedItems().isEmpty())
        return;
    // The column comes back at the end of ListBox1 and so prints last until it is moved.
    Traspaso(ListBox1, ListBox2);
    selectFirst(ListBox2);
    Check();
}

void TFMainList::BitBtn4Click()
{
    Panel1->hide();
    EnableRest(true);
}

void TFMainList::SpinButton1UpClick()
{
    const int i = ListBox1->currentRow();
    if (i > 0 && ListBox1->item(i)->isSelected())
        Cambio(ListBox1, i, i - 1);
    Check();
}

void TFMainList::SpinButton1DownClick()
{
    const int i = ListBox1->currentRow();
    // Two places down because the position counts the entry itself: in A B C, row 0 goes to 2,
    // giving A B A C and then B A C. The last row is excluded, so i + 2 never exceeds the count.
    if (i >= 0 && i < ListBox1->count() - 1 && ListBox1->item(i)->isSelected())
        Cambio(ListBox1, i, i + 2);
    Check();
}

// A drop below the entries counts as one on the last. Within ListBox1 the entry takes the target's
// row: row 3 dropped on 1 is inserted at 1, row 1 dropped on 3 at 4, ending at 3. From ListBox2 it
// goes after the target.
void TFMainList::ListBox1DragDrop(QListWidget *source, int target)
{
    const int t = target < 0 ? ListBox1->count() - 1 : target;
    if (source == ListBox1) {
        const int s = ListBox1->currentRow();
        if (s >= 0 && ListBox1->item(s)->isSelected())
            Cambio(ListBox1, s, t < s ? t : t + 1);
    } else if (source == ListBox2) {
        moveAcross(ListBox1, ListBox2, t + 1);
    }
    Check();
}

void TFMainList::ListBox2DragDrop(QListWidget *source, int target)
{
    // Drops from ListBox2 itself are ignored, so its order cannot be changed. An empty list gives
    // -1 + 1, position 0.
    if (source == ListBox1)
        moveAcross(ListBox2, ListBox1, (target < 0 ? ListBox2->count() - 1 : target) + 1);
    Check();
}

bool TFMainList::eventFilter(QObject *watched, QEvent *event)
{
    const bool one = watched == ListBox1->viewport();
    const bool two = watched == ListBox2->viewport();
    if (!one && !two)
        return QDialog::eventFilter(watched, event);
    // The list an entry is dragged from.
    auto sourceOf = [this](const QDropEvent *drop) -> QListWidget * {
        // A drag begun in this program names its source widget; the tag from TColumnList serves
        // when it does not.
        if (auto *list = qobject_cast<QListWidget *>(drop->source()))
            return list;
        const QByteArray from = drop->mimeData() ? drop->mimeData()->data(QLatin1String(ColumnMimeType)) : QByteArray();
        return from == "ListBox1" ? ListBox1 : from == "ListBox2" ? ListBox2 : nullptr;
    };
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // ListBox1 takes entries of both lists, ListBox2 those of ListBox1.
        const QListWidget *source = sourceOf(drag);
        const bool ok = source == ListBox1 || (one && source == ListBox2);
        if (ok) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // True keeps the event from the list, whose own handling would otherwise decide on the
        // drag.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        QListWidget *source = sourceOf(drop);
        if (source != ListBox1 && !(one && source == ListBox2))
            return true;
        QListWidget *list = one ? ListBox1 : ListBox2;
        // The event came to the viewport, so its position already fits indexAt. An invalid index
        // means the free space below the entries.
        const QModelIndex at = list->indexAt(drop->position().toPoint());
        const int target = at.isValid() ? at.row() : -1;
        // The lists never move items themselves: the handlers do.
        drop->setDropAction(Qt::CopyAction);
        // A drag reported as a move would make the source list remove its selected entries
        // afterwards, on top of what the handlers have already removed.
        drop->accept();
        if (one)
            ListBox1DragDrop(source, target);
        else
            ListBox2DragDrop(source, target);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// Builds the report behind a wait window, then shows it. The inner block ends the life of the wait
// window, the picture model and the measure before the preview opens.
void TFMainList::BitBtn5Click()
{
    if (ListBox1->count() == 0)
        return;
    TFQrManLst report;
    {
        TFWait wait(this);
        wait.ShowLabel(LangText(7));
        wait.Cancelar->hide();
        wait.Start();
        TWaitProgress progress(&wait);
        TPictureModel pictures;
        if (FModel)
            pictures.setSourceModel(FModel);
        TFontMeasure measure;
        report.BeginRep(TReportData::FromModel(pictures, &progress), Request(), measure, &progress);
        wait.FinSinDestruir();
    }
    // Does not return until the preview is closed, so the local report outlives its use there and
    // EndRep can follow directly.
    ShowPreview(report, this);
    report.EndRep();
}

// Puts the window back to its starting layout, so that the next ListPrint does not open with the
// panel showing and the rest disabled.
void TFMainList::FormClose()
{
    EnableRest(true);
    Panel1->hide();
}

void TFMainList::hideEvent(QHideEvent *event)
{
    // Hooked to hiding, so the reset happens whichever way the dialog is closed.
    FormClose();
    QDialog::hideEvent(event);
}
