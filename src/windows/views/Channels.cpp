#include "windows/views/Channels.h"

#include "database/QIRAData.h"
#include "support/Lang.h"
#include "windows/common/Buscar.h"
#include "windows/views/TableViewDefs.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTreeView>

TFChannels::TFChannels(QWidget *parent, QMenu *numeradoPor)
    : TFTableView(parent, TableViewDef(TTableKind::Channels))
    , FNumeradoPor(numeradoPor)
{
    // The search item sits after the group item, before the copy item.
    Buscar1 = new QAction(FPopupMenu);
    Buscar1->setObjectName(QStringLiteral("Buscar1"));
    FPopupMenu->insertAction(Copiarestecanal, Buscar1);
    Buscar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Buscar1->setShortcutContext(Qt::WidgetShortcut);
    Buscar1->setShortcutVisibleInContextMenu(true);
    connect(Buscar1, &QAction::triggered, this, &TFChannels::Buscar1Click);
    // The base registered Translate before this item existed.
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

void TFChannels::AddNumClass()
{
    if (!FNumeradoPor)
        return;
    FNumeradoPor->menuAction()->setVisible(true);
    FNumeradoPor->clear();
    delete FNumGroup;
    FNumGroup = new QActionGroup(FNumeradoPor);
    FNumGroup->setExclusive(true);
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
    FChecked->setChecked(true);
}

void TFChannels::ClassClick(QAction *entry)
{
    if (!entry || entry == FChecked) {
        if (FChecked)
            FChecked->setChecked(true);
        return;
    }
    entry->setChecked(true);
    FChecked = entry;
    FNumClass = qBound(0, entry->data().toInt(), NumClassCount - 1);
    SetCounters();
    if (Active())
        BuildList();
}

void TFChannels::TranslateExtra()
{
    Buscar1->setText(LangText(214));
}

void TFChannels::Buscar1Click()
{
    if (!Active())
        return;
    TFBuscar search(dialogParent());
    // The second column shows the satellite, which moves right when "Núm." is shown.
    search.Execute(List(), LangText(218), FNumClass != ncNone ? 1 : 0);
}
