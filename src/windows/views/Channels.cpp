#include "windows/views/Channels.h"

#include "database/QIRAData.h"
#include "support/Lang.h"
#include "windows/common/Buscar.h"
#include "windows/editors/ModChannel.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTreeView>

namespace {

const TViewTexts ChannelTexts{210, 211, 216, 212, 217, 213, 230, 215, 219, 220};

} // namespace

TFChannels::TFChannels(QWidget *parent, QMenu *numeradoPor)
    : TFTableView(parent, ChannelTexts)
    , FNumeradoPor(numeradoPor)
{
    setObjectName(QStringLiteral("FChannels"));
    // The search item sits after the group item, before the copy item.
    Buscar1 = new QAction(FPopupMenu);
    Buscar1->setObjectName(QStringLiteral("Buscar1"));
    FPopupMenu->insertAction(Copiarestecanal, Buscar1);
    connect(Buscar1, &QAction::triggered, this, &TFChannels::Buscar1Click);
    GLang().AddTranslator(static_cast<TFTableView *>(this), &TFTableView::Translate);
}

int TFChannels::RecordCount() const
{
    return Data() ? Data()->Channels.Count() : 0;
}

QString TFChannels::Cell(int row, int column) const
{
    const TChannelRec *ch = Data() ? Data()->Channels.Get(row) : nullptr;
    if (!ch)
        return QString();
    if (FNumClass != ncNone) {
        if (column == 1)
            return GetItemCount(row);
        if (column > 1)
            --column;
    }
    return ChannelCell(*ch, column);
}

QIcon TFChannels::RowIcon(int row) const
{
    const TChannelRec *ch = Data() ? Data()->Channels.Get(row) : nullptr;
    return ViewIcon(ch && ch->Radio ? 1 : 0);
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

bool TFChannels::EditRecord(int index)
{
    TFModChannel editor(dialogParent());
    return editor.Execute(*Data(), index);
}

bool TFChannels::CreateRecord(int source, int &recIndex)
{
    TFModChannel editor(dialogParent());
    if (!editor.ExecuteEx(*Data(), -1, source))
        return false;
    recIndex = editor.RecIndex();
    return true;
}

void TFChannels::DeleteRecord(int index)
{
    Data()->BorraCanal(index);
}
