// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/editors/ModSatelite.h"

#include "windows/common/Dialogs.h"
#include "logic/RecordText.h"
#include "support/Lang.h"
#include "windows/editors/EditNum.h"
#include "windows/editors/EditorCommon.h"
#include "windows/editors/Fillers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Builds and runs the dialog for one satellite record, and offers NewSateliteInto for editors that
// have a satellite list. Load fills FState through BeginSatelite and shows FState.Work; OK sends
// the widgets back through GetData and hands the state to AcceptSatelite. The motor position is
// the exception among the fields: its value lives in FPosition, and the label only displays it.
TFModSatelite::TFModSatelite(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FModSatelite"));
    SetFixedDialogFrame(this);
    FormCreate();
}

void TFModSatelite::FormCreate()
{
    setWindowTitle(LangText(2821));
    auto *main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(MakeLabel(QStringLiteral("Label1"), LangText(2807), this));
    Nombre = new QLineEdit(this);
    Nombre->setObjectName(QStringLiteral("Nombre"));
    // The same 17 is used in Load and GetData; change all three together. Channel names have their
    // own limit of 16.
    Nombre->setMaxLength(17);
    Nombre->setValidator(new TNameValidator(0, Nombre));
    Nombre->setMinimumWidth(170);
    nameRow->addWidget(Nombre, 1);
    main->addLayout(nameRow);

    auto *GroupBox1 = new QGroupBox(LangText(2803), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g1 = new QGridLayout(GroupBox1);
    g1->addWidget(MakeLabel(QStringLiteral("Label2"), LangText(2812), GroupBox1), 0, 0);
    auto *angleRow = new QHBoxLayout;
    Grados = new QLineEdit(GroupBox1);
    Grados->setObjectName(QStringLiteral("Grados"));
    Grados->setValidator(MakeAngleValidator(Grados));
    Grados->setMaxLength(5);
    Grados->setFixedWidth(60);
    Grados->setAlignment(Qt::AlignRight);
    angleRow->addWidget(Grados);
    angleRow->addWidget(new QLabel(QStringLiteral("\u00B0"), GroupBox1));
    angleRow->addStretch();
    g1->addLayout(angleRow, 0, 1);
    g1->addWidget(MakeLabel(QStringLiteral("Label3"), LangText(2813), GroupBox1), 1, 0);
    Orientacion = new QComboBox(GroupBox1);
    Orientacion->setObjectName(QStringLiteral("Orientacion"));
    Orientacion->addItems({LangText(2817), LangText(2818)});
    g1->addWidget(Orientacion, 1, 1);
    Diseq_1_2 = new QCheckBox(LangText(2814), GroupBox1);
    Diseq_1_2->setObjectName(QStringLiteral("Diseq_1_2"));
    g1->addWidget(Diseq_1_2, 2, 0, 1, 2);
    Label7 = MakeLabel(QStringLiteral("Label7"), LangText(2815) + u'\n' + LangText(2816), GroupBox1);
    g1->addWidget(Label7, 3, 0);
    auto *posRow = new QHBoxLayout;
    Label8 = MakeLabel(QStringLiteral("Label8"), QStringLiteral("0"), GroupBox1);
    Label8->setMinimumWidth(40);
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label8->setFrameShape(QFrame::StyledPanel);
    posRow->addWidget(Label8);
    // A plain container for the two arrow buttons. Disabling it disables both, which
    // Diseq_1_2Click relies on.
    SpinButton1 = new QWidget(GroupBox1);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    auto *spin = new QVBoxLayout(SpinButton1);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    SpinUp = new QToolButton(SpinButton1);
    SpinUp->setObjectName(QStringLiteral("SpinButton1Up"));
    SpinUp->setArrowType(Qt::UpArrow);
    SpinUp->setFixedSize(18, 12);
    SpinDown = new QToolButton(SpinButton1);
    SpinDown->setObjectName(QStringLiteral("SpinButton1Down"));
    SpinDown->setArrowType(Qt::DownArrow);
    SpinDown->setFixedSize(18, 12);
    spin->addWidget(SpinUp);
    spin->addWidget(SpinDown);
    posRow->addWidget(SpinButton1);
    posRow->addStretch();
    g1->addLayout(posRow, 3, 1);
    main->addWidget(GroupBox1);

    auto *GroupBox2 = new QGroupBox(LangText(2808), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *g2 = new QGridLayout(GroupBox2);
    g2->addWidget(MakeLabel(QStringLiteral("Label4"), LangText(2809), GroupBox2), 0, 0);
    LNB_Low = Make16BitField(QStringLiteral("LNB_Low"), GroupBox2);
    g2->addWidget(LNB_Low, 0, 1);
    g2->addWidget(MakeLabel(QStringLiteral("Label5"), LangText(2810), GroupBox2), 1, 0);
    LNB_High = Make16BitField(QStringLiteral("LNB_High"), GroupBox2);
    g2->addWidget(LNB_High, 1, 1);
    g2->addWidget(MakeLabel(QStringLiteral("Label6"), LangText(2811), GroupBox2), 2, 0);
    LNB = new QComboBox(GroupBox2);
    LNB->setObjectName(QStringLiteral("LNB"));
    // The order matters: GetData stores item 1 as type 1 and item 0 as type 0.
    LNB->addItems({LangText(2801), LangText(2802)});
    g2->addWidget(LNB, 2, 1);
    main->addWidget(GroupBox2);

    auto *GroupBox3 = new QGroupBox(LangText(2804), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto *g3 = new QVBoxLayout(GroupBox3);
    // Starts with a count of 0, which stays in place for a new satellite.
    Label9 = MakeLabel(QStringLiteral("Label9"), UsageText(2805, 2806, 0), GroupBox3);
    g3->addWidget(Label9);
    main->addWidget(GroupBox3);

    main->addWidget(MakeOkCancel(this, BitBtn1, BitBtn2));

    connect(Diseq_1_2, &QCheckBox::toggled, this, [this] { Diseq_1_2Click(); });
    connect(SpinUp, &QToolButton::clicked, this, [this] { SpinButton1UpClick(); });
    connect(SpinDown, &QToolButton::clicked, this, [this] { SpinButton1DownClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

bool TFModSatelite::Execute(TQIRAData &db, int index)
{
    return ExecuteEx(db, index, -1);
}

bool TFModSatelite::ExecuteEx(TQIRAData &db, int index, int source)
{
    if (!Load(db, index, source))
        return false;
    return exec() == QDialog::Accepted;
}

// BeginSatelite has to succeed before any widget is filled, since FState.Work supplies all the
// values. After a failure the widgets are left as they were.
bool TFModSatelite::Load(TQIRAData &db, int index, int source)
{
    FData = &db;
    const TBegin r = BeginSatelite(db, index, source, FState);
    if (r == TBegin::NoSlot)
        ShowError(LangText(2819), parentWidget());
    if (r != TBegin::Ok)
        return false;
    const TSateliteRec &s = FState.Work;
    SetNameText(Nombre, s.Name, 17);
    // setText also clears the field's modified flag, so in GetData isModified() is true only if
    // the user has edited the angle since loading.
    Grados->setText(AngleText(s.Angle));
    Orientacion->setCurrentIndex(EastWestItem(s.EastWest));
    Diseq_1_2->setChecked(s.Diseqc12);
    ShowPosition(s.Position);
    LNB_Low->SetValueAsInteger(s.LnbLow);
    LNB_High->SetValueAsInteger(s.LnbHigh);
    // GetData calls LnbTypeItem again and compares, so the stored type is replaced only when the
    // list has moved away from the item set here.
    LNB->setCurrentIndex(LnbTypeItem(s.LnbType));
    // Called directly because toggled is not emitted when setChecked leaves the box as it was; the
    // position controls would then keep a state that does not match.
    Diseq_1_2Click();
    // The name is what one changes first (a new one is "Nuevo Satélite"):
    // typing replaces it.
    Nombre->setFocus();
    Nombre->selectAll();
    // At -1 there is no stored record whose channels could be counted.
    if (FState.RecIndex != -1)
        Label9->setText(UsageText(2805, 2806, db.ChannelsUsing(db.Satelites.Get(FState.RecIndex))));
    return true;
}

// The one place that changes the position, keeping FPosition and the label in step. Writing to the
// label alone would show a number that GetData does not save.
void TFModSatelite::ShowPosition(int v)
{
    FPosition = v;
    Label8->setText(QString::number(v));
}

// Copies the widgets into FState.Work. It returns nothing, unlike its counterparts in the channel
// and transponder editors, because a satellite refers to no other record that must be chosen.
void TFModSatelite::GetData()
{
    TSateliteRec &s = FState.Work;
    s.Name = NameBytes(Nombre->text(), 17);
    // The angle already in the record goes along with the text and the modified flag, so it must
    // not be overwritten before this call.
    s.Angle = AngleFromField(Grados->text(), Grados->isModified(), s.Angle);
    s.EastWest = EastWestOfItem(Orientacion->currentIndex());
    s.Diseqc12 = Diseq_1_2->isChecked();
    s.Position = FPosition;
    // Each number field passes the current value of the record as second argument, so these lines
    // need the record as Load left it.
    s.LnbLow = Field16(LNB_Low->GetValueAsInteger(), s.LnbLow);
    s.LnbHigh = Field16(LNB_High->GetValueAsInteger(), s.LnbHigh);
    // A stored type the list does not know stays unless another is chosen.
    if (LNB->currentIndex() != LnbTypeItem(s.LnbType))
        s.LnbType = quint8(LNB->currentIndex() == 1 ? 1 : 0);
}

// Makes the position controls usable only while the box is checked. FPosition is not cleared, so
// unchecking and checking again brings back the same number, and GetData stores it either way.
void TFModSatelite::Diseq_1_2Click()
{
    const bool on = Diseq_1_2->isChecked();
    Label7->setEnabled(on);
    SpinButton1->setEnabled(on);
    Label8->setEnabled(on);
}

// PositionUp decides the next value from the current one; ShowPosition then stores and displays
// it.
void TFModSatelite::SpinButton1UpClick()
{
    ShowPosition(PositionUp(FPosition));
}

void TFModSatelite::SpinButton1DownClick()
{
    ShowPosition(PositionDown(FPosition));
}

void TFModSatelite::BitBtn1Click()
{
    if (!FData)
        return;
    GetData();
    // If AcceptSatelite declines, the dialog stays open and the user can correct the input.
    if (AcceptSatelite(*FData, FState))
        accept();
}

// Returns true only if a satellite was accepted. After a cancel the list is not touched, so the
// earlier choice survives.
bool NewSateliteInto(QComboBox *list, TQIRAData &db, QWidget *parent)
{
    TFModSatelite editor(parent);
    if (!editor.Execute(db, -1))
        return false;
    list->clear();
    // The editor must still exist here, as its RecIndex leads to the new record that is to be
    // selected.
    FillSatelites(list, db, db.Satelites.Get(editor.RecIndex()));
    return true;
}
