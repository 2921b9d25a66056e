// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/views/Channels.h"

#include "database/QIRAData.h"
#include "import/OrderLike.h"
#include "logic/FavoritosLogic.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Buscar.h"
#include "windows/common/Dialogs.h"
#include "windows/common/ListChooser.h"
#include "windows/views/Ordenar.h"
#include "windows/views/TableViewDefs.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTreeView>

// Shows the channel table, with an optional number column, and adds menu commands that search,
// reorder, bulk-edit and move channels or delete repeated ones. The constructor builds the
// commands; StartExtra fills the numbering menu and works out the counters. FNumClass and
// FCounters are shared state: the class decides the columns, and cell texts are made from both, so
// a new class needs SetCounters before the list is rebuilt. Commands that change channels emit
// StepStarting first, then alter Data(), then call afterRecordsChanged; a dialog cancelled before
// the signal leaves the list untouched.
TFChannels::TFChannels(QWidget *parent, QMenu *numeradoPor)
    : TFTableView(parent, TableViewDef(TTableKind::Channels))
    , FNumeradoPor(numeradoPor)
{
    // The search item sits after the group item, before the copy item.
    Buscar1 = new QAction(FPopupMenu);
    Buscar1->setObjectName(QStringLiteral("Buscar1"));
    FPopupMenu->insertAction(Copiarestecanal, Buscar1);
    Buscar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // With the widget context the key works only while a widget holding this action has the focus,
    // so Ctrl+F stays free for the rest of the window.
    Buscar1->setShortcutContext(Qt::WidgetShortcut);
    Buscar1->setShortcutVisibleInContextMenu(true);
    connect(Buscar1, &QAction::triggered, this, &TFChannels::Buscar1Click);

    // After "Ordenar por...": the order of another list and the changes to
    // the selected channels.
    OrdenarComo1 = FPopupMenu->addAction(QString());
    OrdenarComo1->setObjectName(QStringLiteral("OrdenarComo1"));
    connect(OrdenarComo1, &QAction::triggered, this, &TFChannels::OrdenarComo1Click);
    Cambiar1 = FPopupMenu->addMenu(QString());
    Cambiar1->setObjectName(QStringLiteral("Cambiar1"));
    // Makes one menu entry for a bulk change and files it in FBulkTexts, which later serves both
    // to set its text and to enable it. A favourite of 0 means no group; otherwise the number is
    // appended to the object name, as in "AddFav3", and TranslateExtra reads it back from there.
    auto bulk = [this](QMenu *menu, const char *name, int text, TBulkChange change, int favourite) {
        QAction *a = menu->addAction(QString());
        a->setObjectName(QLatin1String(name) + (favourite ? QString::number(favourite) : QString()));
        FBulkTexts.push_back({a, text});
        connect(a, &QAction::triggered, this, [this, change, favourite] { BulkChange(change, favourite); });
    };
    bulk(Cambiar1, "Bloquear1", 5723, TBulkChange::Lock, 0);
    bulk(Cambiar1, "Desbloquear1", 5724, TBulkChange::Unlock, 0);
    bulk(Cambiar1, "Codificados1", 5725, TBulkChange::Scrambled, 0);
    bulk(Cambiar1, "Libres1", 5726, TBulkChange::Free, 0);
    bulk(Cambiar1, "TV1", 5727, TBulkChange::Tv, 0);
    bulk(Cambiar1, "Radio1", 5728, TBulkChange::Radio, 0);
    Cambiar1->addSeparator();
    FAddFav = Cambiar1->addMenu(QString());
    FAddFav->setObjectName(QStringLiteral("AddFav"));
    FRemoveFav = Cambiar1->addMenu(QString());
    FRemoveFav->setObjectName(QStringLiteral("RemoveFav"));
    // Groups count from 1 because BulkChange takes 0 as "no group".
    for (int k = 1; k <= FavoriteGroups; ++k) {
        bulk(FAddFav, "AddFav", 5731, TBulkChange::AddFavourite, k);
        bulk(FRemoveFav, "RemoveFav", 5731, TBulkChange::RemoveFavourite, k);
    }
    Cambiar1->addSeparator();
    PasarTp1 = Cambiar1->addAction(QString());
    PasarTp1->setObjectName(QStringLiteral("PasarTp1"));
    connect(PasarTp1, &QAction::triggered, this, &TFChannels::PasarTp1Click);
    Repetidos1 = Cambiar1->addAction(QString());
    Repetidos1->setObjectName(QStringLiteral("Repetidos1"));
    connect(Repetidos1, &QAction::triggered, this, &TFChannels::Repetidos1Click);
    // The changes act on the selected channels; the repeated ones are sought
    // in the whole list when none are.
    connect(FPopupMenu, &QMenu::aboutToShow, this, [this] {
        const bool some = !SelectedRows().empty();
        for (const auto &entry : FBulkTexts)
            entry.first->setEnabled(some);
        FAddFav->setEnabled(some);
        FRemoveFav->setEnabled(some);
        PasarTp1->setEnabled(some);
        OrdenarComo1->setEnabled(CanOrderLike());
    });
    // The base registered Translate before these items existed.
    TranslateExtra();
}

QString TFChannels::Cell(int row, int column) const
{
    if (row < 0 || row >= RecordCount())
        return QString();
    return NumberedChannelCell(*Data(), row, column, FNumClass, FCounters);
}

std::vector<TColumnDef> TFChannels::Columns() const
{
    return ChannelColumns(FNumClass != ncNone);
}

// FCounters must always belong to the current FNumClass and data, since Cell and GetItemCount pass
// both on together. Without data the counters are emptied, so no numbers of an earlier list
// remain.
void TFChannels::SetCounters()
{
    if (Data())
        FCounters = ChannelCounters(*Data(), FNumClass);
    else
        FCounters.clear();
}

QString TFChannels::GetItemCount(int row) const
{
    return ChannelNumberText(FNumClass, row, FCounters);
}

void TFChannels::StartExtra()
{
    AddNumClass();
    SetCounters();
}

// Rebuilds the numbering menu from nothing, so it can run at every start. Without a menu it does
// nothing, and FNumClass is never altered here.
void TFChannels::AddNumClass()
{
    if (!FNumeradoPor)
        return;
    FNumeradoPor->menuAction()->setVisible(true);
    FNumeradoPor->clear();
    delete FNumGroup;
    FNumGroup = new QActionGroup(FNumeradoPor);
    FNumGroup->setExclusive(true);
    // Clearing the menu deletes the actions it owns, so the old pointer must not survive into the
    // loop.
    FChecked = nullptr;
    QAction *none = nullptr;
    for (int mode = 0; mode < NumClassCount; ++mode) {
        QAction *a = FNumeradoPor->addAction(LangText(NumClassMessage(mode)));
        a->setObjectName(QStringLiteral("NumClass%1").arg(mode));
        a->setCheckable(true);
        a->setData(mode);
        FNumGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { ClassClick(a); });
        if (mode == ncNone)
            none = a;
        if (mode == FNumClass)
            FChecked = a;
    }
    if (!FChecked)
        FChecked = none;
    // Setting the mark from code emits toggled but not triggered, so ClassClick does not run and
    // the list is not built twice.
    FChecked->setChecked(true);
}

void TFChannels::ClassClick(QAction *entry)
{
    // A click on the entry already in force only puts its mark back; counters and list stay as
    // they are.
    if (!entry || entry == FChecked) {
        if (FChecked)
            FChecked->setChecked(true);
        return;
    }
    entry->setChecked(true);
    FChecked = entry;
    FNumClass = qBound(0, entry->data().toInt(), NumClassCount - 1);
    // The counters come before the rebuild because the cells read them. While another view is
    // shown, only the choice and its counters are kept.
    SetCounters();
    if (Active())
        BuildList();
}

void TFChannels::TranslateExtra()
{
    Buscar1->setText(LangText(214));
    OrdenarComo1->setText(LangText(5721));
    Cambiar1->setTitle(LangText(5722));
    FAddFav->setTitle(LangText(5729));
    FRemoveFav->setTitle(LangText(5730));
    PasarTp1->setText(LangText(5732));
    Repetidos1->setText(LangText(5733));
    for (const auto &[action, text] : FBulkTexts) {
        const QString name = action->objectName();
        // The group number is the last character of the object name: "RemoveFav4" puts "4" into
        // the text. This holds for one-digit groups only, and renaming these actions would break
        // it.
        const bool favourite = name.startsWith(u"AddFav") || name.startsWith(u"RemoveFav");
        action->setText(favourite ? LangFormat(text, {name.right(1)}) : LangText(text));
    }
}

// Turns a shown column into the channel's own one. With numbering on, sections 0, 1, 2, 3 give 0,
// -1, 1, 2; with it off they are the same.
int TFChannels::TableColumnOf(int section) const
{
    if (FNumClass == ncNone)
        return section;
    // "Núm." is second and no field of the channel.
    return section == 1 ? -1 : section > 1 ? section - 1 : section;
}

void TFChannels::OrdenarComo1Click()
{
    if (!Active() || !CanOrderLike())
        return;
    const QString name = OpenFileName(dialogParent(), LangText(5750), ReadableListFilters());
    if (name.isEmpty())
        return;
    bool unmatchedFirst = false;
    bool satelites = false;
    {
        TFOrdenarComo options(dialogParent(), name);
        if (!options.Execute(unmatchedFirst, satelites))
            return;
    }
    // The other list is read into its own object, so a failed load ends here with the shown list
    // unchanged.
    TQIRAData reference;
    if (!LoadOtherList(dialogParent(), name, reference))
        return;
    OrderLikeList(reference, unmatchedFirst, satelites);
}

void TFChannels::OrderLikeList(const TQIRAData &reference, bool unmatchedFirst, bool satelites)
{
    if (!Active())
        return;
    emit StepStarting(StepName::OrderLike);
    const TOrderLikeResult r = OrderLike(*Data(), reference, GConfig().CompareData, {unmatchedFirst, satelites});
    afterRecordsChanged();
    // Rows have moved, so the old row numbers would now select other channels.
    selectRows({});
    QString summary = LangFormat(5753, {QString::number(r.Matched), QString::number(Data()->Channels.Count()),
                                        QString::number(r.Unmatched)});
    if (satelites)
        summary += u'\n'
                   + LangFormat(5754, {QString::number(r.SatelitesMatched), QString::number(Data()->Satelites.Count())});
    ShowInfo(summary, dialogParent());
}

void TFChannels::BulkChange(TBulkChange change, int favourite)
{
    const std::vector<int> rows = SelectedRows();
    if (!Active() || rows.empty())
        return;
    // The braces make a vector with one element, the count: five channels give {5}, and adding
    // them to group 3 gives {5, 3}. Parentheses would make five zeros instead.
    std::vector<int> numbers{int(rows.size())};
    if (favourite)
        numbers.push_back(favourite);
    emit StepStarting(BulkChangeName(change), {{}, numbers});
    ApplyBulkChange(*Data(), rows, change, favourite);
    afterRecordsChanged();
}

void TFChannels::PasarTp1Click()
{
    const std::vector<int> rows = SelectedRows();
    if (!Active() || rows.empty())
        return;
    TTransponderRec *tp = nullptr;
    {
        // The chooser starts from the transponder of the first selected channel, which is why an
        // empty selection must have returned already.
        TFElegirTp choose(dialogParent(), *Data(), Data()->Channels.Get(rows.front())->Transponder);
        tp = choose.Execute();
    }
    if (tp)
        MoveToTransponderOf(tp);
}

void TFChannels::MoveToTransponderOf(TTransponderRec *tp)
{
    const std::vector<int> rows = SelectedRows();
    if (!Active() || rows.empty())
        return;
    emit StepStarting(StepName::MoveToTransponder, {{}, {int(rows.size())}});
    TMoveTpFault fault;
    MoveToTransponder(*Data(), rows, tp, fault);
    // The view is refreshed whether or not the move reported a fault, and before the message, so
    // the box appears over the current list.
    afterRecordsChanged();
    if (fault != TMoveTpFault::None)
        ShowError(LangText(5763), dialogParent());
}

void TFChannels::Repetidos1Click()
{
    if (!Active())
        return;
    std::vector<int> rows = SelectedRows();
    // One channel alone has nothing to be compared with, so a single selected row also means the
    // whole list.
    if (rows.size() < 2) {
        rows.clear();
        for (int r = 0; r < RecordCount(); ++r)
            rows.push_back(r);
    }
    const std::vector<int> repeated = DuplicateChannels(*Data(), rows);
    if (repeated.empty()) {
        ShowInfo(LangText(5762), dialogParent());
        return;
    }
    // The list first, so nobody deletes what they have not seen; a long one
    // is cut, its count said.
    constexpr int Shown = 20;
    QStringList lines{LangFormat(5760, {QString::number(repeated.size())})};
    // With 25 repeated channels, 20 get a line and the text after the loop tells of the other 5.
    // Rows count from 0 and are shown from 1. Name and transponder go into one arg call, so a "%3"
    // inside a channel's name is not taken for a placeholder.
    for (size_t i = 0; i < repeated.size() && i < size_t(Shown); ++i)
        lines << QStringLiteral("  %1  %2  %3")
                     .arg(repeated[i] + 1)
                     .arg(TableCell(*Data(), TTableKind::Channels, repeated[i], ChannelCol::Name),
                          TableCell(*Data(), TTableKind::Channels, repeated[i], ChannelCol::Transponder));
    if (repeated.size() > size_t(Shown))
        lines << LangFormat(5765, {QString::number(repeated.size() - size_t(Shown))});
    lines << QString() << LangFormat(5761, {QString::number(repeated.size())});
    if (!AskQuestion(lines.join(u'\n'), dialogParent()))
        return;
    emit StepStarting(StepName::DeleteDuplicates, {{}, {int(repeated.size())}});
    // These are the row numbers found before the question, so nothing may reorder or remove
    // channels between the search and this call.
    DeleteChannels(*Data(), repeated);
    afterRecordsChanged();
    selectRows({});
}

void TFChannels::Buscar1Click()
{
    if (!Active())
        return;
    TFBuscar search(dialogParent());
    // The second column shows the satellite, which moves right when "Núm." is shown.
    search.Execute(List(), LangText(218), FNumClass != ncNone ? 1 : 0);
}
