// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/favourites/Favoritos.h"

#include "logic/Columns.h"
#include "support/Lang.h"
#include "windows/common/Buscar.h"
#include "windows/common/ChannelRows.h"
#include "windows/common/Icons.h"
#include "windows/common/ViewHelpers.h"
#include "windows/editors/Fillers.h"
#include "windows/editors/ShrChn.h"
#include "windows/link/L7Segment.h"
#include "windows/printing/MainList.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Edits the favourite groups on a working copy of the database, which Execute writes back only if
// the dialog is accepted. The group, the radio choice and the mode form a view, from which
// CreateList refills the row list, resets the model and puts the selection back. In mode 0
// channels are added and removed with the help of a floating list, by menu, key, double click or
// drag; in mode 1 marks are toggled in place. Both lists point at records of the working copy, so
// they must be emptied before that copy is replaced or destroyed.
const std::vector<TColumnDef> &columns()
{
    static const std::vector<TColumnDef> cols = ChannelListColumns(TChannelList::Favourites);
    return cols;
}

} // namespace

// Lista's rows: row i is channel i of the row list. The count is the one of
// the last rebuild; a row past the list as it is now shows nothing.
// The marks are not user-checkable items: a press on one is taken by the
// dialog, so a click toggles once and Space acts on the whole selection.
class TFavoritosModel : public TChannelRowsModel {
public:
    TFavoritosModel(const QList<TChannelRec *> &rows, QObject *parent)
        : TChannelRowsModel(parent)
        , FRows(rows)
    {
    }

    // Mode 1 shows the marks of `list`; mode 0 lets rows be dragged out as
    // `source` (0: not at all).
    void Rebuild(int mode, int list, quint64 source)
    {
        // Mode, group and drag source change inside the reset along with the count, so the view
        // never paints old rows with new settings.
        beginResetModel();
        FMode = mode;
        FList = list;
        SetDragSource(source);
        FCount = int(FRows.size());
        endResetModel();
    }
    // Announces changed cells without a reset, so selection and scroll position survive a toggle.
    void RowsChanged(int first, int last) { emit dataChanged(index(first, 0), index(last, columnCount() - 1)); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : FCount; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(columns().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= FCount || index.row() >= FRows.size())
            return {};
        const TChannelRec &ch = *FRows.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return ChannelCell(ch, index.column());
        case Qt::DecorationRole:
            return index.column() == 0 ? QVariant(ViewIcon(TTableKind::Channels, ch.Radio)) : QVariant();
        // In mode 0, and outside the first column, the answer is an invalid value, which makes the
        // view draw no mark at all. CheckMarkRect relies on the same answer to tell whether a row
        // has one.
        case Qt::CheckStateRole:
            if (FMode == 1 && index.column() == 0)
                return ch.Favorites[FList] ? Qt::Checked : Qt::Unchecked;
            return {};
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(columns().size()))
            return LangText(columns()[size_t(section)].Message);
        return {};
    }

private:
    const QList<TChannelRec *> &FRows;
    int FCount = 0;
    int FMode = 0;
    int FList = 1;
};

// Lista itself, so that the dialog can find where a row's mark is drawn.
class TFavoritosList : public QTreeView {
public:
    using QTreeView::QTreeView;
    // Builds the style option for the row much as the view does when painting, then asks the style
    // where the indicator goes. The result is in viewport coordinates, like a mouse position
    // there; a row without a mark gives an empty rectangle, which contains no point.
    QRect CheckMarkRect(const QModelIndex &index) const
    {
        if (!index.isValid() || !index.data(Qt::CheckStateRole).isValid())
            return {};
        QStyleOptionViewItem opt;
        initViewItemOption(&opt);
        opt.rect = visualRect(index);
        // Adds the cell's own data to the option, the presence of a check mark included; without
        // it the style would not lay out an indicator.
        FDelegate.Init(&opt, index);
        return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
    }

private:
    // Exists only to reach initStyleOption, which is protected in the base class.
    struct TDelegate : QStyledItemDelegate {
        void Init(QStyleOptionViewItem *opt, const QModelIndex &index) const { initStyleOption(opt, index); }
    };
    TDelegate FDelegate;
};

TFFavoritos::TFFavoritos(QWidget *parent)
    : QDialog(parent)
    , FWork(std::make_unique<TQIRAData>())
    , FListaSource(NewRowSource())
{
    FormCreate();
}

TFFavoritos::~TFFavoritos()
{
    // Both lists show records of the working copy and Lista reads the row
    // list: they go while both still exist (hiding the dialog later would
    // lay Lista out again).
    FFloating.reset();
    // The filters go first because eventFilter() calls Lista->viewport(), which must not happen
    // while Lista is being torn down.
    Lista->removeEventFilter(this);
    Lista->viewport()->removeEventFilter(this);
    delete Lista;
    // Both names point at the same widget, so one delete serves them and both are cleared.
    Lista = FList = nullptr;
    delete FModel;
    FModel = nullptr;
}

void TFFavoritos::FormCreate()
{
    setObjectName(QStringLiteral("FFavoritos"));
    setWindowTitle(LangText(3101));
    auto *main = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    Label1 = new QLabel(LangText(3103), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (int g = 0; g < FavoriteGroups; ++g)
        ComboBox1->addItem(LangText(51 + g));
    Label1->setBuddy(ComboBox1);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setFixedSize(32, 42);
    Panel1->setAutoFillBackground(true);
    {
        QPalette pal = Panel1->palette();
        pal.setColor(QPalette::Window, Qt::black);
        Panel1->setPalette(pal);
    }
    L7Segment1 = new TL7Segment(Panel1);
    L7Segment1->setObjectName(QStringLiteral("L7Segment1"));
    L7Segment1->setGeometry(1, 1, 30, 40);
    Label2 = new QLabel(LangText(3104), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItem(LangText(3106));
    ComboBox2->addItem(LangText(3107));
    Label2->setBuddy(ComboBox2);
    const auto picture = [this](const char *name, bool radio) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setPixmap(ChannelPicture(radio, 32));
        l->setFixedSize(36, 36);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    Image1 = picture("Image1", false);
    Image2 = picture("Image2", true);
    top->addWidget(Label1);
    top->addWidget(ComboBox1);
    top->addWidget(Panel1);
    top->addSpacing(24);
    top->addWidget(Label2);
    top->addWidget(ComboBox2);
    top->addWidget(Image1);
    top->addWidget(Image2);
    top->addStretch();
    main->addLayout(top);

    FList = new TFavoritosList(this);
    Lista = FList;
    Lista->setObjectName(QStringLiteral("Lista"));
    FModel = new TFavoritosModel(FRows, this);
    Lista->setModel(FModel);
    Lista->setRootIsDecorated(false);
    Lista->setUniformRowHeights(true);
    Lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->setIconSize(QSize(16, 16));
    Lista->setMinimumSize(700, 320);
    // Copy drags both ways: the records stay where they are, only a bit changes.
    Lista->setDragDropMode(QAbstractItemView::DragDrop);
    Lista->setDefaultDropAction(Qt::CopyAction);
    Lista->setDropIndicatorShown(false);
    Lista->setContextMenuPolicy(Qt::CustomContextMenu);
    main->addWidget(Lista, 1);

    auto *bottom = new QHBoxLayout;
    RadioGroup1 = new QGroupBox(LangText(3108), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *modes = new QVBoxLayout(RadioGroup1);
    FModes = new QButtonGroup(this);
    for (int m = 0; m < 2; ++m) {
        RadioGroup1Items[m] = new QRadioButton(LangText(3109 + m), RadioGroup1);
        RadioGroup1Items[m]->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(m));
        // The button's id is the mode itself: View() returns it through checkedId(), so 0 and 1
        // here must match the modes tested elsewhere.
        FModes->addButton(RadioGroup1Items[m], m);
        modes->addWidget(RadioGroup1Items[m]);
    }
    RadioGroup1Items[0]->setChecked(true);
    bottom->addWidget(RadioGroup1, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), LangText(2), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), LangText(3), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    bottom->addLayout(buttons);
    main->addLayout(bottom);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it and it follows
    // changes of its contents.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Fixed texts, as the menu has always had them.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    const auto item = [this](const char *name, const QString &text, void (TFFavoritos::*handler)()) {
        QAction *a = PopupMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // The same Spanish words as ever, from the catalogue so that they follow the language.
    AadirCanal1 = item("AadirCanal1", LangText(6060), &TFFavoritos::AadirCanal1Click);
    BorrarCanal1 = item("BorrarCanal1", LangText(211), &TFFavoritos::BorraCanales);
    Buscar1 = item("Buscar1", LangText(1703), &TFFavoritos::Buscar1Click);
    Imprimir1 = item("Imprimir1", LangText(6061), &TFFavoritos::Imprimir1Click);
    // Printing a list goes through the print column chooser, which this
    // program does not have yet.

    // The floating list of the channels to add, hidden until asked for.
    FFloating = std::make_unique<TFShrChn>(this);
    FFloating->setWindowTitle(LangText(3102));
    FFloating->SetMultiSelect();
    FFloating->SetDraggable();
    // The same window is reused each time the list is asked for, so its button may only hide it.
    FFloating->SetClose();
    TFShrChn::THooks hooks;
    hooks.DblClick = [this] { ListaExtDblClick(); };
    hooks.KeyDown = [this](QKeyEvent *key) {
        // Other keys are left to the list, so the arrows and its own search by typing keep
        // working. Return and Enter are reported as taken and go no further.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        ListaExtDblClick();
        return true;
    };
    hooks.DragOver = [this](const QDropEvent *e) { return ListaExtDragOver(e); };
    hooks.DragDrop = [this](QDropEvent *e) { ListaExtDragDrop(e); };
    FFloating->SetHooks(std::move(hooks));

    // activated and idClicked fire only on user action, not when code sets an index or checks a
    // button. Prepare() can therefore reset the controls without a refill for each one, but has to
    // call the handlers itself.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connect(FModes, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(PopupMenu, &QMenu::aboutToShow, this, &TFFavoritos::PopupMenuPopup);
    // For a scrolling view the signal gives the position within the viewport, so it is the
    // viewport that maps it to the screen.
    connect(Lista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu->popup(Lista->viewport()->mapToGlobal(pos)); });
    Lista->installEventFilter(this);
    Lista->viewport()->installEventFilter(this);
}

// All three values count from 0: the second group, the first entry of ComboBox2 and the second
// mode give {1, 0, 1}.
TFavoritosView TFFavoritos::View() const
{
    return {ComboBox1->currentIndex(), ComboBox2->currentIndex(), FModes->checkedId()};
}

void TFFavoritos::Prepare(const TQIRAData &db)
{
    // Neither list may hold a record of the copy about to be replaced.
    FFloating->hide();
    FFloating->Records().clear();
    FFloating->BuildLista();
    FRows.clear();
    FModel->Rebuild(0, 1, 0);
    FWork->Assign(db);
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    RadioGroup1Items[0]->setChecked(true);
    // The setters above emit nothing these handlers listen to, so they are called by hand: one
    // picks the picture, the other sets the digit, and both refill the list from the new copy.
    ComboBox2Change();
    ComboBox1Change();
    BuildLista();
    FFloating->BuildLista();
}

bool TFFavoritos::Execute(TQIRAData &db)
{
    Prepare(db);
    if (exec() != QDialog::Accepted)
        return false;
    // Cancelling returns before this point, so db keeps its contents; accepting hands back the
    // whole working copy, not just the memberships that changed.
    db.Assign(*FWork);
    return true;
}

void TFFavoritos::done(int result)
{
    // However the dialog ends, its floating list goes with it.
    FFloating->hide();
    QDialog::done(result);
}

void TFFavoritos::BuildLista()
{
    Lista->setUpdatesEnabled(false);
    FitColumns(Lista, columns());
    Lista->setUpdatesEnabled(true);
}

std::vector<int> TFFavoritos::SelectedRows() const
{
    // The leading :: reaches the free function, which this method's own name would otherwise hide.
    return ::SelectedRows(Lista);
}

// Turns row numbers into records in the order given and skips numbers outside the list: with rows
// {a, b, c}, the selection {2, 5} gives {c}.
QList<TChannelRec *> TFFavoritos::chosen(const QList<TChannelRec *> &rows, const std::vector<int> &selected)
{
    QList<TChannelRec *> out;
    out.reserve(qsizetype(selected.size()));
    for (int r : selected)
        if (r >= 0 && r < rows.size())
            out.append(rows.at(r));
    return out;
}

// Keeps record pointers in place of row numbers, so the choice can be found again after a refill.
// They hold as long as the working copy is not replaced in between.
TFFavoritos::TChosen TFFavoritos::chosenIn(const QList<TChannelRec *> &rows, const QAbstractItemView *list)
{
    TChosen c;
    c.Rows = chosen(rows, ::SelectedRows(list));
    const int current = list->currentIndex().row();
    c.Current = current >= 0 && current < rows.size() ? rows.at(current) : nullptr;
    return c;
}

// Channels that are no longer listed drop out of the selection. A current channel that is gone
// gives -1 from indexOf, the same value as having had none.
void TFFavoritos::chooseAgain(QAbstractItemView *list, const QList<TChannelRec *> &rows, const TChosen &c)
{
    SelectRows(list, RowsOf(rows, c.Rows), c.Current ? int(rows.indexOf(c.Current)) : -1);
}

void TFFavoritos::CreateList()
{
    // What the user chose stays chosen by channel, never by row position.
    const TChosen keep = chosenIn(FRows, Lista);
    const TFavoritosView view = View();
    // Overwrites the row list, so the selected rows must have been turned into records before this
    // line, and the model must be reset right after it.
    FillList(*FWork, view, FRows);
    // Groups count from 0 in the combo box but the marks are read from 1: group 0 shows
    // Favorites[1]. In mode 1 the source is 0, which turns dragging out off.
    FModel->Rebuild(view.Mode, view.Group + 1, view.Mode == 0 ? FListaSource : 0);
    Lista->setDragEnabled(view.Mode == 0);
    chooseAgain(Lista, FRows, keep);
    FillShrChnList();
}

void TFFavoritos::FillShrChnList()
{
    // A hidden list is left stale on purpose, as AadirCanal1Click() fills it again before showing
    // it.
    if (FFloating->isVisible())
        fillFloating();
}

void TFFavoritos::fillFloating()
{
    QList<TChannelRec *> &records = FFloating->Records();
    // Read before the refill, while the selected row numbers still match the records.
    const TChosen keep = chosenIn(records, FFloating->Lista());
    ::FillShrChnList(*FWork, View(), records);
    FFloating->BuildLista();
    chooseAgain(FFloating->Lista(), records, keep);
    fitFloating();
}

void TFFavoritos::ComboBox1Change()
{
    // The digit is one more than the index, so index 2 shows 3. The bound keeps an index of -1,
    // which means no entry, at 1.
    L7Segment1->SetDigitValue(QChar(u'1' + qBound(0, ComboBox1->currentIndex(), FavoriteGroups - 1)));
    CreateList();
}

void TFFavoritos::ComboBox2Change()
{
    const bool radio = ComboBox2->currentIndex() == 1;
    Image1->setVisible(!radio);
    Image2->setVisible(radio);
    CreateList();
}

void TFFavoritos::RadioGroup1Click()
{
    // The floating list serves mode 0 only. Hiding it first also makes CreateList() skip its
    // refill.
    if (FModes->checkedId() == 1 && FFloating->isVisible())
        FFloating->hide();
    CreateList();
}

void TFFavoritos::fitFloating()
{
    // As wide as its columns, which grow with the font and the names shown.
    QTreeView *list = FFloating->Lista();
    const QMargins m = FFloating->layout() ? FFloating->layout()->contentsMargins() : QMargins();
    // Adds up the columns, the frame on both sides, a vertical scroll bar, the margins and 2 spare
    // pixels. Columns of 700 with a frame of 1, a bar of 16 and margins of 9 each need 700 + 2 +
    // 16 + 18 + 2 = 738.
    int need = list->header()->length() + 2 * list->frameWidth() +
               list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + m.left() + m.right() + 2;
    // Never wider than the screen: past that the list scrolls.
    if (const QScreen *s = screen())
        need = qMin(need, s->availableGeometry().width() - (frameGeometry().width() - width()));
    // The window only grows, so it does not jump in size as the view changes. Its size was fixed
    // when it was built, so a plain resize would have no effect.
    if (need > FFloating->width())
        FFloating->setFixedWidth(need);
}

void TFFavoritos::placeFloating()
{
    // Beside the dialog: on its right, else its left, below or above,
    // whichever the screen has room for. Where none has, the dialog moves
    // over so that the two stand side by side, or one above the other.
    const QRect frame = frameGeometry();
    // A window not shown yet has no frame: take the dialog's.
    const QSize size = FFloating->size() + (frame.size() - geometry().size());
    const int gap = 8;
    const QScreen *s = screen();
    if (!s) {
        FFloating->move(frame.right() + gap, frame.top());
        return;
    }
    const QRect room = s->availableGeometry();
    // Tried in this order, and the first place lying wholly on the screen wins. With a dialog 750
    // wide at x 900, a list 650 wide and a screen 1920 wide, the right place starts at 1657 and
    // runs off the edge, so the left one at 900 - 8 - 650 = 242 is taken if its height fits too.
    const QPoint places[] = {{frame.right() + gap, frame.top()},
                             {frame.left() - gap - size.width(), frame.top()},
                             {frame.left(), frame.bottom() + gap},
                             {frame.left(), frame.top() - gap - size.height()}};
    for (const QPoint &p : places)
        if (room.contains(QRect(p, size))) {
            FFloating->move(p);
            return;
        }
    // Moves a start position just far enough for the length to fit the span: 1500 with length 650
    // in a span of 0 to 1920 becomes 1270. If the length exceeds the span, the inner qMax keeps
    // the upper bound from falling below the lower one and the result is the span's start.
    const auto within = [](int at, int length, int first, int span) {
        return qBound(first, at, qMax(first, first + span - length));
    };
    QPoint dialog = frame.topLeft();
    QPoint floating;
    if (frame.width() + gap + size.width() <= room.width()) {
        // Centres the pair as one block: in a room 1600 wide starting at 0, a dialog of 750 and a
        // list of 650 leave 192, so the dialog starts at 96 and the list at 96 + 750 + 8 = 854.
        dialog.setX(room.left() + (room.width() - frame.width() - gap - size.width()) / 2);
        // Clamped with the taller of the two, since they share a top edge and both have to stay on
        // the screen.
        dialog.setY(within(dialog.y(), qMax(frame.height(), size.height()), room.top(), room.height()));
        floating = QPoint(dialog.x() + frame.width() + gap, dialog.y());
    } else if (frame.height() + gap + size.height() <= room.height()) {
        dialog.setY(room.top() + (room.height() - frame.height() - gap - size.height()) / 2);
        dialog.setX(within(dialog.x(), qMax(frame.width(), size.width()), room.left(), room.width()));
        floating = QPoint(dialog.x(), dialog.y() + frame.height() + gap);
    } else {
        // No room for both: the floating list at the screen's right edge.
        floating = QPoint(within(places[0].x(), size.width(), room.left(), room.width()),
                          within(places[0].y(), size.height(), room.top(), room.height()));
    }
    // The change is worked out on the frame and applied to pos() as a shift, so a dialog that need
    // not move is left alone.
    if (dialog != frame.topLeft())
        move(pos() + (dialog - frame.topLeft()));
    FFloating->move(floating);
}

void TFFavoritos::AadirCanal1Click()
{
    if (FFloating->isVisible() || View().Mode != 0)
        return;
    // Calls the filling directly because FillShrChnList() skips a hidden list. It must come before
    // the placing, which measures the width that the filling may have changed.
    fillFloating();
    placeFloating();
    FFloating->show();
}

// Adds whatever is selected in the floating list to the current group. Double click, Enter and a
// drop on Lista all end up here, so the mode and visibility are checked here and not by each
// caller.
void TFFavoritos::ListaExtDblClick()
{
    if (!FFloating->isVisible() || View().Mode != 0)
        return;
    const QList<TChannelRec *> add = chosen(FFloating->Records(), ::SelectedRows(FFloating->Lista()));
    if (add.isEmpty())
        return;
    // A negative result leaves both lists as they stand; anything else refills them.
    if (ChangeMembership(*FWork, add, View().Group, TMembership::Add) < 0)
        return;
    CreateList();
}

// The counterpart of ListaExtDblClick(), shared by the menu, the Delete key and a drop on the
// floating list. In mode 1, or with nothing selected, it does nothing.
void TFFavoritos::BorraCanales()
{
    const QList<TChannelRec *> remove = chosen(FRows, SelectedRows());
    if (remove.isEmpty() || View().Mode != 0)
        return;
    if (ChangeMembership(*FWork, remove, View().Group, TMembership::Remove) < 0)
        return;
    CreateList();
}

// Joins neighbouring rows into runs so that each run is announced once: {2, 3, 4, 7} gives the
// calls (2, 4) and (7, 7). It counts on ascending rows to find the runs, and an empty list
// announces nothing.
void TFFavoritos::repaintRows(const std::vector<int> &rows)
{
    for (size_t i = 0; i < rows.size();) {
        size_t j = i + 1;
        while (j < rows.size() && rows[j] == rows[j - 1] + 1)
            ++j;
        FModel->RowsChanged(rows[i], rows[j - 1]);
        i = j;
    }
}

void TFFavoritos::ListaKeySpace()
{
    if (View().Mode != 1)
        return;
    const std::vector<int> rows = SelectedRows();
    // The marks change but the rows stay, so repainting them is enough; CreateList() is not
    // needed, and the selection is left alone.
    if (ChangeMembership(*FWork, chosen(FRows, rows), View().Group, TMembership::Toggle) > 0)
        repaintRows(rows);
}

// Tells whether the press hit a mark, even if the toggle then changed nothing. The position is in
// viewport coordinates, as both indexAt() and the mark's rectangle expect.
bool TFFavoritos::ListaMouseDown(const QPoint &pos)
{
    if (View().Mode != 1)
        return false;
    const QModelIndex index = Lista->indexAt(pos);
    if (!index.isValid() || index.row() >= FRows.size() || !CheckMarkRect(index.row()).contains(pos))
        return false;
    if (ChangeMembership(*FWork, {FRows.at(index.row())}, View().Group, TMembership::Toggle) > 0)
        repaintRows({index.row()});
    return true;
}

QRect TFFavoritos::CheckMarkRect(int row) const
{
    return FList->CheckMarkRect(FModel->index(row, 0));
}

void TFFavoritos::PopupMenuPopup()
{
    // Worked out each time the menu is about to open, since mode, selection and the floating list
    // may all have changed since the last time.
    const TFavoritosMenu m = FavoritosMenu(View().Mode, !SelectedRows().empty(), FFloating->isVisible());
    AadirCanal1->setVisible(m.Aadir);
    BorrarCanal1->setVisible(m.Borrar);
    Buscar1->setVisible(m.Buscar);
    Imprimir1->setVisible(m.Imprimir);
}

void TFFavoritos::Buscar1Click()
{
    TFBuscar search(this);
    search.Execute(Lista, LangText(3105), 0);
}

void TFFavoritos::Imprimir1Click()
{
    // The list's members with the channel view's columns; the group's name
    // is the fixed part of the title.
    TFMainList chooser(this);
    chooser.ListPrint(Lista, LangText(3111), ComboBox1->currentText());
}

bool TFFavoritos::dropFrom(const QDropEvent *event, quint64 source, const QObject *list) const
{
    // Only rows of the other list of this very dialog: the data names it,
    // and a drag inside this program also says which widget it came from.
    if (!event || View().Mode != 0 || ChannelRowsSource(event->mimeData()) != source)
        return false;
    // Qt gives no source widget when the drag comes from another program; the number carried in
    // the data then decides alone.
    const QObject *from = event->source();
    return !from || from == list;
}

bool TFFavoritos::ListaDragOver(const QDropEvent *event) const
{
    return dropFrom(event, FFloating->DragSource(), FFloating->Lista());
}

// The channels are not read from the dropped data: the drop adds the floating list's current
// selection, exactly as a double click there does.
void TFFavoritos::ListaDragDrop(QDropEvent *event)
{
    if (ListaDragOver(event))
        ListaExtDblClick();
}

bool TFFavoritos::ListaExtDragOver(const QDropEvent *event) const
{
    return dropFrom(event, FListaSource, Lista);
}

void TFFavoritos::ListaExtDragDrop(QDropEvent *event)
{
    if (ListaExtDragOver(event))
        BorraCanales();
}

bool TFFavoritos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Lista && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Combinations such as Ctrl+A stay with the list. Shift is not in the mask, so
        // Shift+Delete removes channels just like Delete.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        if (key->key() == Qt::Key_Delete) {
            BorraCanales();
            return true;
        }
        if (key->key() == Qt::Key_Space && View().Mode == 1) {
            ListaKeySpace();
            return true;
        }
        return false;
    }
    if (watched != Lista->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double click event, so without this case two
    // fast clicks on a mark would toggle it only once.
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The press still selects the row; only the mark is toggled here.
        ListaMouseDown(mouse->position().toPoint());
        return false;
    }
    default:
        // Everything else on the viewport passes through here, so that drags are offered to
        // Lista's two drop handlers.
        return OwnerDragEvent(event, [this](const QDropEvent *e) { return ListaDragOver(e); },
                              [this](QDropEvent *e) { ListaDragDrop(e); });
    }
}
