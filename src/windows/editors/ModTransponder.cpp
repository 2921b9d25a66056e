// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/editors/ModTransponder.h"

#include "windows/common/Dialogs.h"
#include "support/Lang.h"
#include "windows/editors/EditNum.h"
#include "windows/editors/EditorCommon.h"
#include "windows/editors/Fillers.h"
#include "windows/editors/ModSatelite.h"
#include "windows/editors/ShrChn.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Builds and runs the dialog for one transponder record. Load has BeginTransponder fill FState,
// shows FState.Work and decides which controls are usable; OK collects the widgets with GetData
// and passes the state to AcceptTransponder. A transponder must have a satellite, which the caller
// may fix in advance through preset. List positions and stored values are converted by paired
// helpers, so the order of the items in each list is part of the logic.
TFModTransponder::TFModTransponder(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FModTransponder"));
    SetFixedDialogFrame(this);
    FormCreate();
}

void TFModTransponder::FormCreate()
{
    setWindowTitle(LangText(2913));
    auto *main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);

    auto *satRow = new QHBoxLayout;
    // MakeSateliteChoice sets ComboBox7 and BitBtn3 and returns the widget placed before them, so
    // it has to run before the two lines that add them to the row.
    satRow->addWidget(MakeSateliteChoice(this, ComboBox7, BitBtn3));
    satRow->addWidget(ComboBox7, 1);
    satRow->addWidget(BitBtn3);
    main->addLayout(satRow);

    auto *GroupBox2 = new QGroupBox(LangText(2901), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *g2 = new QGridLayout(GroupBox2);
    g2->addWidget(MakeLabel(QStringLiteral("Label1"), LangText(2902), GroupBox2), 0, 0);
    EditNum2 = Make16BitField(QStringLiteral("EditNum2"), GroupBox2);
    g2->addWidget(EditNum2, 0, 1);
    g2->addWidget(MakeLabel(QStringLiteral("Label3"), LangText(2903), GroupBox2), 0, 2);
    ComboBox2 = new QComboBox(GroupBox2);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({LangText(2915), LangText(2916)});
    g2->addWidget(ComboBox2, 0, 3);
    g2->addWidget(MakeLabel(QStringLiteral("Label2"), LangText(2904), GroupBox2), 1, 0);
    EditNum1 = Make16BitField(QStringLiteral("EditNum1"), GroupBox2);
    g2->addWidget(EditNum1, 1, 1);
    g2->addWidget(MakeLabel(QStringLiteral("Label4"), LangText(2905), GroupBox2), 1, 2);
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // FecItems supplies the captions in the order that FecItem and FecOfItem count on when
    // converting between item and value.
    ComboBox1->addItems(FecItems());
    g2->addWidget(ComboBox1, 1, 3);
    main->addWidget(GroupBox2);

    auto *GroupBox1 = new QGroupBox(LangText(2909), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g1 = new QGridLayout(GroupBox1);
    // Adds one labelled list to the group. The list is a reference to a member pointer, which is
    // set here.
    const auto addList = [&](int row, const QString &labelName, int caption, QComboBox *&list,
                             const QString &name, const QStringList &items) {
        g1->addWidget(MakeLabel(labelName, LangText(caption), GroupBox1), row, 0);
        list = new QComboBox(GroupBox1);
        list->setObjectName(name);
        list->addItems(items);
        g1->addWidget(list, row, 1);
    };
    // In these three lists the position carries the meaning: SwitchItem and SwitchFromItem work
    // with the index, so "12 V" is item 2 whatever its caption. New items cannot be inserted
    // without adapting both helpers.
    addList(0, QStringLiteral("Label5"), 2910, ComboBox8, QStringLiteral("ComboBox8"),
            {LangText(2914), QStringLiteral("0 V"), QStringLiteral("12 V")});
    addList(1, QStringLiteral("Label6"), 2911, ComboBox9, QStringLiteral("ComboBox9"),
            {LangText(2914), QStringLiteral("0 kHz"), QStringLiteral("22 kHz")});
    addList(2, QStringLiteral("Label9"), 2912, ComboBox10, QStringLiteral("ComboBox10"),
            {LangText(2914), QStringLiteral("14 V"), QStringLiteral("18 V")});
    main->addWidget(GroupBox1);

    auto *GroupBox3 = new QGroupBox(LangText(2906), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto *g3 = new QHBoxLayout(GroupBox3);
    Label11 = MakeLabel(QStringLiteral("Label11"), UsageText(2907, 2908, 0), GroupBox3);
    g3->addWidget(Label11, 1);
    BitBtn4 = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString(), GroupBox3);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setToolTip(LangText(2920));
    g3->addWidget(BitBtn4);
    main->addWidget(GroupBox3);

    main->addWidget(MakeOkCancel(this, BitBtn1, BitBtn2));

    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

// Passes -1 as source, so nothing is copied from another transponder.
bool TFModTransponder::Execute(TQIRAData &db, int index, int preset)
{
    return ExecuteEx(db, index, -1, preset);
}

bool TFModTransponder::ExecuteEx(TQIRAData &db, int index, int source, int preset)
{
    if (!Load(db, index, source, preset))
        return false;
    return exec() == QDialog::Accepted;
}

// Fills the dialog without running it. When BeginTransponder fails, the function returns before
// any widget is changed, with a message only if no slot is free.
bool TFModTransponder::Load(TQIRAData &db, int index, int source, int preset)
{
    FData = &db;
    const TBegin r = BeginTransponder(db, index, source, preset, FState);
    if (r == TBegin::NoSlot)
        ShowError(LangText(2918), parentWidget());
    if (r != TBegin::Ok)
        return false;
    const TTransponderRec &t = FState.Work;
    ComboBox7->clear();
    FillSatelites(ComboBox7, db, t.Satelite);
    EditNum2->SetValueAsInteger(t.Frequency);
    ComboBox2->setCurrentIndex(PolarItem(t.Polar));
    EditNum1->SetValueAsInteger(t.Symbol);
    ComboBox1->setCurrentIndex(FecItem(t.Fec.view()));
    ComboBox8->setCurrentIndex(SwitchItem(TSwitch::Volt012, t.Volt012.view()));
    ComboBox9->setCurrentIndex(SwitchItem(TSwitch::Tone22K, t.Tone22K.view()));
    ComboBox10->setCurrentIndex(SwitchItem(TSwitch::Volt1418, t.Volt1418.view()));
    // With no stored record, the text with a count of 0 from FormCreate stays.
    if (FState.RecIndex != -1)
        Label11->setText(UsageText(2907, 2908, db.ChannelsUsing(db.Transponders.Get(FState.RecIndex))));
    // The satellite is locked only for a new transponder with a preset that leads to a satellite.
    // With index 5 the list stays open whatever the preset is; with index -1 and no usable preset
    // the user has to choose.
    const bool locked = index == -1 && PresetSatelite(db, preset);
    ComboBox7->setEnabled(!locked);
    // Locked together with the list, since creating a satellite here would replace the fixed
    // choice.
    BitBtn3->setEnabled(!locked);
    // A new transponder, copied or not, has no channels to list yet.
    BitBtn4->setEnabled(index != -1);
    return true;
}

// Copies the widgets into FState.Work and returns whether a satellite is chosen. The other fields
// are stored either way and do not affect the result.
bool TFModTransponder::GetData()
{
    TTransponderRec &t = FState.Work;
    // A locked list still holds its selection, so a preset satellite is read here like any other.
    t.Satelite = ChosenRecord<TSateliteRec>(ComboBox7);
    t.Frequency = Field16(EditNum2->GetValueAsInteger(), t.Frequency);
    t.Symbol = Field16(EditNum1->GetValueAsInteger(), t.Symbol);
    // The stored polarization is replaced only if the list no longer shows the item it maps to;
    // otherwise the original value is kept exactly.
    if (ComboBox2->currentIndex() != PolarItem(t.Polar))
        t.Polar = PolarOfItem(ComboBox2->currentIndex());
    // The FEC is stored by value, never by its translated caption.
    t.Fec = FecOfItem(ComboBox1->currentIndex());
    // Each switch passes its present value along with the item, so the record must still hold the
    // loaded values at this point.
    t.Volt012 = SwitchFromItem(TSwitch::Volt012, ComboBox8->currentIndex(), t.Volt012.view());
    t.Tone22K = SwitchFromItem(TSwitch::Tone22K, ComboBox9->currentIndex(), t.Tone22K.view());
    t.Volt1418 = SwitchFromItem(TSwitch::Volt1418, ComboBox10->currentIndex(), t.Volt1418.view());
    return t.Satelite != nullptr;
}

void TFModTransponder::BitBtn3Click()
{
    if (!FData)
        return;
    // Nothing needs copying into FState.Work: the list ends up on the new satellite, and GetData
    // reads it from there on OK. After a cancel the list is unchanged.
    NewSateliteInto(ComboBox7, *FData, this);
}

// Lists the channels of the stored transponder, looked up by RecIndex, so edits not yet accepted
// have no influence on it.
void TFModTransponder::BitBtn4Click()
{
    if (!FData || FState.RecIndex < 0)
        return;
    TFShrChn list(this);
    list.ExecuteChn(*FData, FData->Transponders.Get(FState.RecIndex));
    list.setWindowTitle(LangText(2920));
    list.exec();
}

// Closing takes two steps: GetData must find a satellite and AcceptTransponder must succeed. If
// either fails, the dialog remains open with the input in place.
void TFModTransponder::BitBtn1Click()
{
    if (!FData)
        return;
    if (!GetData()) {
        ShowError(LangText(2919), this);
        return;
    }
    if (AcceptTransponder(*FData, FState))
        accept();
}
