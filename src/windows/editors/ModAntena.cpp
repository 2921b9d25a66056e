// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/editors/ModAntena.h"

#include "windows/common/Dialogs.h"
#include "support/Lang.h"
#include "windows/editors/EditNum.h"
#include "windows/editors/EditorCommon.h"
#include "windows/editors/Fillers.h"
#include "windows/editors/ModSatelite.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Edits one antenna record in a modal dialog. The constructor builds the controls, and Load has
// BeginAntena prepare FState and then shows FState.Work in them. OK runs GetData, which carries
// the controls back into FState.Work, and then AcceptAntena, which receives the database and that
// state. FData is null until Load has run, so the button handlers do nothing before that. The
// controls work with item positions, which helper functions translate to and from the stored
// values.
TFModAntena::TFModAntena(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FModAntena"));
    SetFixedDialogFrame(this);
    FormCreate();
}

void TFModAntena::FormCreate()
{
    setWindowTitle(LangText(2713));
    auto *main = new QVBoxLayout(this);
    // The window keeps to the size its layout asks for, so the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);

    auto *GroupBox2 = new QGroupBox(LangText(2701), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *g = new QGridLayout(GroupBox2);
    int row = 0;
    // This call creates ComboBox7 and BitBtn3 through its reference parameters, so it must come
    // before the lines that place them.
    g->addWidget(MakeSateliteChoice(GroupBox2, ComboBox7, BitBtn3), row, 0);
    g->addWidget(ComboBox7, row, 1);
    g->addWidget(BitBtn3, row++, 2);

    g->addWidget(MakeLabel(QStringLiteral("Label1"), LangText(2705), GroupBox2), row, 0);
    LNB_Low = Make16BitField(QStringLiteral("LNB_Low"), GroupBox2);
    g->addWidget(LNB_Low, row++, 1);
    g->addWidget(MakeLabel(QStringLiteral("Label2"), LangText(2706), GroupBox2), row, 0);
    LNB_High = Make16BitField(QStringLiteral("LNB_High"), GroupBox2);
    g->addWidget(LNB_High, row++, 1);
    g->addWidget(MakeLabel(QStringLiteral("Label3"), LangText(2707), GroupBox2), row, 0);
    LNB = new QComboBox(GroupBox2);
    LNB->setObjectName(QStringLiteral("LNB"));
    // The position is the meaning: item 1 stands for Universal equal to 1, item 0 for any other
    // value.
    LNB->addItems({LangText(2716), LangText(2717)});
    g->addWidget(LNB, row++, 1);

    g->addWidget(MakeLabel(QStringLiteral("Label4"), LangText(2708), GroupBox2), row, 0);
    ComboBox3 = new QComboBox(GroupBox2);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    // The fixed dish must stay first, because ComboBox3Change tests for item 0.
    ComboBox3->addItems({LangText(2718), QStringLiteral("DiSEqC 1.2"), QStringLiteral("USALS")});
    g->addWidget(ComboBox3, row++, 1);

    // Adds one caption and list as a grid row and moves on to the next row. The label is kept in a
    // member too, so that it can be greyed together with its list.
    const auto addList = [&](QLabel *&label, const QString &labelName, int caption, QComboBox *&list,
                             const QString &name, const QStringList &items) {
        label = MakeLabel(labelName, LangText(caption), GroupBox2);
        g->addWidget(label, row, 0);
        list = new QComboBox(GroupBox2);
        list->setObjectName(name);
        list->addItems(items);
        g->addWidget(list, row++, 1);
    };
    // Load and GetData exchange positions in this list with DiseqcItem and DiseqcOfItem, so a
    // reordered list would select other ports.
    addList(LabelPort, QStringLiteral("Label5"), 2709, ComboBox1, QStringLiteral("ComboBox1"),
            {LangText(1511), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
             QStringLiteral("D")});
    addList(LabelVolt012, QStringLiteral("Label6"), 2710, ComboBox2, QStringLiteral("ComboBox2"),
            {LangText(1101), QStringLiteral("0 V"), QStringLiteral("12 V")});
    addList(LabelTone, QStringLiteral("Label7"), 2711, ComboBox4, QStringLiteral("ComboBox4"),
            {LangText(1101), QStringLiteral("0 kHz"), QStringLiteral("22 kHz")});
    addList(LabelVolt1418, QStringLiteral("Label8"), 2712, ComboBox5, QStringLiteral("ComboBox5"),
            {LangText(1101), QStringLiteral("14 V"), QStringLiteral("18 V")});
    main->addWidget(GroupBox2);

    auto *GroupBox1 = new QGroupBox(LangText(2702), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g1 = new QVBoxLayout(GroupBox1);
    Label11 = MakeLabel(QStringLiteral("Label11"), UsageText(2703, 2704, 0), GroupBox1);
    g1->addWidget(Label11);
    main->addWidget(GroupBox1);

    main->addWidget(MakeOkCancel(this, BitBtn1, BitBtn2));

    // Connected last: adding the first items already changes the current index, and
    // ComboBox3Change touches lists that did not exist at that point.
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { ComboBox3Change(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // OK does not accept the dialog directly; the handler does so once the data has passed.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

bool TFModAntena::Execute(TQIRAData &db, int index, int preset)
{
    return ExecuteEx(db, index, -1, preset);
}

// False means either that the record could not be loaded, in which case the window never opens, or
// that the user cancelled.
bool TFModAntena::ExecuteEx(TQIRAData &db, int index, int source, int preset)
{
    if (!Load(db, index, source, preset))
        return false;
    return exec() == QDialog::Accepted;
}

bool TFModAntena::Load(TQIRAData &db, int index, int source, int preset)
{
    FData = &db;
    const TBegin r = BeginAntena(db, index, source, preset, FState);
    // The message belongs to the parent window, as this dialog is not on screen yet. Other
    // failures return without a message from here.
    if (r == TBegin::NoSlot)
        ShowError(LangText(2714), parentWidget());
    if (r != TBegin::Ok)
        return false;
    const TAntenaRec &a = FState.Work;
    // The fillers append, so loading a second time would otherwise list each satellite twice.
    ComboBox7->clear();
    FillSatelites(ComboBox7, db, a.Satelite);
    LNB_Low->SetValueAsInteger(a.LnbLow);
    LNB_High->SetValueAsInteger(a.LnbHigh);
    LNB->setCurrentIndex(a.Universal == 1 ? 1 : 0);
    ComboBox3->setCurrentIndex(AntennaTypeItem(a.AntennaType));
    ComboBox1->setCurrentIndex(DiseqcItem(a.Diseqc));
    ComboBox2->setCurrentIndex(SwitchItem(TSwitch::Volt012, a.Volt012.view()));
    ComboBox4->setCurrentIndex(SwitchItem(TSwitch::Tone22K, a.Tone22K.view()));
    ComboBox5->setCurrentIndex(SwitchItem(TSwitch::Volt1418, a.Volt1418.view()));
    // Called directly because setCurrentIndex emits nothing when the item was already the current
    // one.
    ComboBox3Change();
    // With RecIndex at -1 there is no record in the list to count channels for, and the caption is
    // left as it is.
    if (FState.RecIndex != -1)
        Label11->setText(UsageText(2703, 2704, db.ChannelsUsing(db.Antenas.Get(FState.RecIndex))));
    // A new antenna started for a given satellite keeps that satellite: both the list and the
    // button for a new one are disabled.
    const bool locked = index == -1 && PresetSatelite(db, preset);
    ComboBox7->setEnabled(!locked);
    BitBtn3->setEnabled(!locked);
    return true;
}

void TFModAntena::ComboBox3Change()
{
    // The port and the switches belong to a fixed dish; a positioner keeps
    // their values without offering them.
    const bool fixed = ComboBox3->currentIndex() == 0;
    for (QWidget *w : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(ComboBox2),
                       static_cast<QWidget *>(ComboBox4), static_cast<QWidget *>(ComboBox5),
                       static_cast<QWidget *>(LabelPort), static_cast<QWidget *>(LabelVolt012),
                       static_cast<QWidget *>(LabelTone), static_cast<QWidget *>(LabelVolt1418)})
        w->setEnabled(fixed);
}

// Copies the controls into FState.Work and returns false when no satellite is chosen. The other
// fields are copied even then, which does no harm to a retry, since the next click on OK reads the
// controls again.
bool TFModAntena::GetData()
{
    TAntenaRec &a = FState.Work;
    a.Satelite = ChosenRecord<TSateliteRec>(ComboBox7);
    a.LnbLow = Field16(LNB_Low->GetValueAsInteger(), a.LnbLow);
    a.LnbHigh = Field16(LNB_High->GetValueAsInteger(), a.LnbHigh);
    // Writes only when the choice differs from what the stored value shows. A Universal of 2
    // appears as item 0 and stays 2 if item 0 is still chosen; choosing item 1 makes it 1. The
    // antenna type and the port below follow the same rule.
    if (LNB->currentIndex() != (a.Universal == 1 ? 1 : 0))
        a.Universal = quint8(LNB->currentIndex() == 1 ? 1 : 0);
    if (ComboBox3->currentIndex() != AntennaTypeItem(a.AntennaType))
        a.AntennaType = AntennaTypeOfItem(ComboBox3->currentIndex());
    if (ComboBox1->currentIndex() != DiseqcItem(a.Diseqc))
        a.Diseqc = DiseqcOfItem(ComboBox1->currentIndex());
    // The switch lists are read even while disabled for a positioner, and the stored value is
    // passed along with the item.
    a.Volt012 = SwitchFromItem(TSwitch::Volt012, ComboBox2->currentIndex(), a.Volt012.view());
    a.Tone22K = SwitchFromItem(TSwitch::Tone22K, ComboBox4->currentIndex(), a.Tone22K.view());
    a.Volt1418 = SwitchFromItem(TSwitch::Volt1418, ComboBox5->currentIndex(), a.Volt1418.view());
    return a.Satelite != nullptr;
}

void TFModAntena::BitBtn3Click()
{
    if (!FData)
        return;
    NewSateliteInto(ComboBox7, *FData, this);
}

void TFModAntena::BitBtn1Click()
{
    if (!FData)
        return;
    // Without a satellite the window stays open with the user's entries, so the choice can be made
    // and OK pressed again.
    if (!GetData()) {
        ShowError(LangText(2715), this);
        return;
    }
    // The dialog closes only if the record is taken; otherwise it stays open and Execute has not
    // returned yet.
    if (AcceptAntena(*FData, FState))
        accept();
}
