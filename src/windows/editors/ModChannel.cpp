// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/editors/ModChannel.h"

#include "windows/common/Dialogs.h"
#include "support/Lang.h"
#include "windows/common/Icons.h"
#include "windows/editors/EditNum.h"
#include "windows/editors/EditorCommon.h"
#include "windows/editors/Fillers.h"
#include "windows/editors/ModAntena.h"
#include "windows/editors/ModSatelite.h"
#include "windows/editors/ModTransponder.h"
#include "windows/editors/ShrChn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

TFModChannel::TFModChannel(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FModChannel"));
    SetFixedDialogFrame(this);
    FormCreate();
}

void TFModChannel::FormCreate()
{
    setWindowTitle(LangText(3230));
    auto *main = new QVBoxLayout(this);
    // Ties the dialog to the layout's size hint, so it resizes itself when a picture is hidden or
    // the usage text changes, and the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Type, name and the usage frame.
    auto *top = new QHBoxLayout;
    auto *left = new QGridLayout;
    left->addWidget(MakeLabel(QStringLiteral("Label2"), LangText(3201), this), 0, 0);
    auto *typeRow = new QHBoxLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({LangText(3228), LangText(3229)});
    typeRow->addWidget(ComboBox1, 1);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ChannelPicture(false, 32));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(ChannelPicture(true, 32));
    typeRow->addWidget(Image1);
    typeRow->addWidget(Image2);
    left->addLayout(typeRow, 0, 1);
    left->addWidget(MakeLabel(QStringLiteral("Label1"), LangText(3206), this), 1, 0);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(16);
    // The validator is a child of Edit1 and is deleted with it. The limit of 16 appears again in
    // Load and GetData; all three have to agree.
    Edit1->setValidator(new TNameValidator(0, Edit1));
    Edit1->setMinimumWidth(160);
    left->addWidget(Edit1, 1, 1);
    top->addLayout(left, 1);
    auto *GroupBox1 = new QGroupBox(LangText(3202), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g1 = new QHBoxLayout(GroupBox1);
    Label11 = MakeLabel(QStringLiteral("Label11"), QString(), GroupBox1);
    g1->addWidget(Label11, 1);
    BitBtn6 = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString(), GroupBox1);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn6->setToolTip(LangText(3234));
    g1->addWidget(BitBtn6);
    top->addWidget(GroupBox1);
    main->addLayout(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // Page 1: location.
    auto *page1 = new QWidget;
    auto *p1 = new QGridLayout(page1);
    // Builds one row of label, list and button. The list and button are passed as references to
    // the member pointers, which have no value until this call sets them.
    const auto addRef = [&](int row, const QString &labelName, int caption, QComboBox *&list,
                            const QString &listName, QPushButton *&button, const QString &buttonName) {
        p1->addWidget(MakeLabel(labelName, LangText(caption), page1), row, 0);
        list = new QComboBox(page1);
        list->setObjectName(listName);
        list->setMinimumWidth(220);
        p1->addWidget(list, row, 1);
        button = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), LangText(11), page1);
        button->setObjectName(buttonName);
        p1->addWidget(button, row, 2);
    };
    addRef(0, QStringLiteral("Label10"), 3211, ComboBox7, QStringLiteral("ComboBox7"), BitBtn3,
           QStringLiteral("BitBtn3"));
    addRef(1, QStringLiteral("Label5"), 3212, ComboBox3, QStringLiteral("ComboBox3"), BitBtn5,
           QStringLiteral("BitBtn5"));
    addRef(2, QStringLiteral("Label4"), 3213, ComboBox2, QStringLiteral("ComboBox2"), BitBtn4,
           QStringLiteral("BitBtn4"));
    p1->setRowStretch(3, 1);
    SetSortedList(ComboBox7, true);
    SetSortedList(ComboBox2, true);
    PageControl1->addTab(page1, LangText(3207));

    // Page 2: service identifier and PIDs, each over the field's full 16 bits.
    auto *page2 = new QWidget;
    auto *p2 = new QGridLayout(page2);
    const auto addPid = [&](int row, const QString &labelName, int caption, TEditNum *&field,
                            const QString &name) {
        p2->addWidget(MakeLabel(labelName, LangText(caption), page2), row, 0);
        field = Make16BitField(name, page2);
        field->setMaximumWidth(90);
        p2->addWidget(field, row, 1);
    };
    addPid(0, QStringLiteral("Label12"), 3215, EditNum5, QStringLiteral("EditNum5"));
    addPid(1, QStringLiteral("Label6"), 3216, EditNum1, QStringLiteral("EditNum1"));
    addPid(2, QStringLiteral("Label7"), 3217, EditNum2, QStringLiteral("EditNum2"));
    addPid(3, QStringLiteral("Label9"), 3218, EditNum3, QStringLiteral("EditNum3"));
    addPid(4, QStringLiteral("Label8"), 3219, EditNum4, QStringLiteral("EditNum4"));
    p2->setColumnStretch(2, 1);
    PageControl1->addTab(page2, LangText(3208));

    // Page 3: lock and scrambling.
    auto *page3 = new QWidget;
    auto *p3 = new QVBoxLayout(page3);
    CheckBox1 = new QCheckBox(LangText(3220), page3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(LangText(3221), page3);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    p3->addWidget(CheckBox1);
    p3->addWidget(CheckBox2);
    p3->addStretch();
    PageControl1->addTab(page3, LangText(3209));

    // Page 4: favourite lists, 1..4 on the left and 5..8 on the right.
    auto *page4 = new QWidget;
    auto *p4 = new QGridLayout(page4);
    auto *Label3 = MakeLabel(QStringLiteral("Label3"),
                             LangText(3223) + u'\n' + LangText(3224) + u'\n' + LangText(3225) + u'\n'
                                 + LangText(3226) + u'\n' + LangText(3227),
                             page4);
    p4->addWidget(Label3, 0, 0, 4, 1, Qt::AlignTop);
    // Object names do not follow the favourite number: k = 5 gets "CheckBox10" and k = 8 gets
    // "CheckBox7", while CheckBox1 and CheckBox2 are the lock and scrambling boxes. Use the FavBox
    // index, not the name, to find a favourite.
    static const int boxNames[9] = {0, 3, 4, 5, 6, 10, 9, 8, 7};
    // Slot 0 is a placeholder so that the index equals the favourite number; loops have to start
    // at 1.
    FavBox[0] = nullptr;
    for (int k = 1; k <= 8; ++k) {
        FavBox[k] = new QCheckBox(LangText(50 + k), page4);
        FavBox[k]->setObjectName(u"CheckBox" + QString::number(boxNames[k]));
        // k = 6 lands in row (6 - 1) % 4 = 1 of column 2, beside k = 2 in column 1.
        p4->addWidget(FavBox[k], (k - 1) % 4, k <= 4 ? 1 : 2);
    }
    p4->setColumnStretch(3, 1);
    PageControl1->addTab(page4, LangText(3210));
    main->addWidget(PageControl1);

    main->addWidget(MakeOkCancel(this, BitBtn1, BitBtn2));

    // Placeholder text with a count of 0; ReloadCombos writes the same three lines with the real
    // count.
    Label11->setText(LangFormat(3203, {QStringLiteral("0")}) + u'\n' + LangText(3204) + u'\n' + LangText(3205));

    // Only the user's choices count as changes; the lists also change while
    // they are refilled.
    connect(ComboBox7, &QComboBox::activated, this, [this] { ComboBox7Change(); });
    connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBoxChange(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBoxChange(); });
    // Unlike the three lists above, this one also reacts to changes made by code. That does no
    // harm, since the handler only swaps the pictures and leaves the record alone.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The list already moved to its first item in addItems, before the signal was connected, so
    // without this call both pictures would show.
    ComboBox1Change();
}

bool TFModChannel::Execute(TQIRAData &db, int index)
{
    // A source of -1 means that no channel is copied.
    return ExecuteEx(db, index, -1);
}

bool TFModChannel::ExecuteEx(TQIRAData &db, int index, int source)
{
    if (!Load(db, index, source))
        return false;
    return exec() == QDialog::Accepted;
}

// Prepares the dialog without running it. A full table is reported to the user here, any other
// failed start just returns false, and in both cases the widgets keep their old contents. The
// message belongs to the parent window because this dialog is not open yet.
bool TFModChannel::Load(TQIRAData &db, int index, int source)
{
    FData = &db;
    PageControl1->setCurrentIndex(0);
    const TBegin r = BeginChannel(db, index, source, FState);
    if (r == TBegin::NoSlot)
        ShowError(LangText(3232), parentWidget());
    if (r != TBegin::Ok)
        return false;
    const TChannelRec &c = FState.Work;
    ComboBox1->setCurrentIndex(c.Radio ? 1 : 0);
    // setCurrentIndex emits nothing when the index stays the same, so the pictures are set
    // explicitly.
    ComboBox1Change();
    SetNameText(Edit1, c.Name, 16);
    // Reads FState.Work, not the widgets, so it can run only after BeginChannel. Calling GetData
    // first would overwrite the loaded record with what the widgets held before.
    ReloadCombos();
    EditNum5->SetValueAsInteger(c.ServiceID);
    EditNum1->SetValueAsInteger(c.VideoPid);
    EditNum2->SetValueAsInteger(c.AudioPid);
    EditNum3->SetValueAsInteger(c.PcrPid);
    EditNum4->SetValueAsInteger(c.TxtPid);
    CheckBox1->setChecked(c.Lock);
    CheckBox2->setChecked(c.Scramble);
    for (int k = 1; k <= 8; ++k)
        FavBox[k]->setChecked(c.Favorites[k]);
    // Start on the name, selected, as the satellite editor does: typing replaces it.
    Edit1->setFocus();
    Edit1->selectAll();
    return true;
}

// Rebuilds the three lists and the usage text from FState.Work alone. A choice that exists only in
// a widget disappears here, which is why the handlers call GetData first.
void TFModChannel::ReloadCombos()
{
    if (!FData)
        return;
    const TChannelRec &c = FState.Work;
    ComboBox3->clear();
    ComboBox7->clear();
    ComboBox2->clear();
    FillAntenas(ComboBox3, *FData, c.Antena);
    FillSatelites(ComboBox7, *FData, c.Satelite);
    FillTransponders(ComboBox2, *FData, c.Transponder, c.Satelite);
    // A channel without a transponder shows 0 and ChannelsUsing is not called with a null pointer.
    const int count = c.Transponder ? FData->ChannelsUsing(c.Transponder) : 0;
    Label11->setText(LangFormat(3203, {QString::number(count)}) + u'\n' + LangText(3204) + u'\n'
                     + LangText(3205));
}

// Copies every widget into FState.Work, then tells whether satellite, antenna and transponder are
// all chosen. The copy is complete even when the result is false, so the list handlers can ignore
// the result and still keep the user's input.
bool TFModChannel::GetData()
{
    TChannelRec &c = FState.Work;
    c.Satelite = ChosenRecord<TSateliteRec>(ComboBox7);
    c.Antena = ChosenRecord<TAntenaRec>(ComboBox3);
    c.Transponder = ChosenRecord<TTransponderRec>(ComboBox2);
    c.VideoPid = Field16(EditNum1->GetValueAsInteger(), c.VideoPid);
    c.AudioPid = Field16(EditNum2->GetValueAsInteger(), c.AudioPid);
    c.PcrPid = Field16(EditNum3->GetValueAsInteger(), c.PcrPid);
    c.TxtPid = Field16(EditNum4->GetValueAsInteger(), c.TxtPid);
    c.ServiceID = Field16(EditNum5->GetValueAsInteger(), c.ServiceID);
    c.Lock = CheckBox1->isChecked();
    c.Scramble = CheckBox2->isChecked();
    for (int k = 1; k <= 8; ++k)
        c.Favorites.Set(k, FavBox[k]->isChecked());
    c.Name = NameBytes(Edit1->text(), 16);
    c.Radio = ComboBox1->currentIndex() == 1;
    SetFavorite(c);
    return c.Satelite && c.Antena && c.Transponder;
}

// Runs when the user picks another satellite. GetData stores the new choice first, then the
// records that depend on it are adjusted, and the rebuilt lists show the outcome. With a
// transponder of satellite A chosen, picking B leaves the transponder empty, and OK is refused
// until one of B is chosen.
void TFModChannel::ComboBox7Change()
{
    if (FReloading || !FData)
        return;
    FReloading = true;
    GetData();
    TChannelRec &c = FState.Work;
    // When no antenna is found for the satellite, the one chosen before stays.
    if (TAntenaRec *ant = LastAntenaOf(*FData, c.Satelite))
        c.Antena = ant;
    // The old transponder belongs to the old satellite: none is chosen now.
    if (c.Transponder && c.Transponder->Satelite != c.Satelite)
        c.Transponder = nullptr;
    ReloadCombos();
    FReloading = false;
}

// Serves both the antenna and the transponder list. The rebuild is what brings the usage count in
// Label11 in line with a newly chosen transponder.
void TFModChannel::ComboBoxChange()
{
    if (FReloading || !FData)
        return;
    FReloading = true;
    GetData();
    ReloadCombos();
    FReloading = false;
}

void TFModChannel::ComboBox1Change()
{
    const bool radio = ComboBox1->currentIndex() == 1;
    Image1->setVisible(!radio);
    Image2->setVisible(radio);
}

// Turns the chosen satellite into its position in the database, the form in which the antenna and
// transponder editors take their preset.
int TFModChannel::chosenSatelitePosition() const
{
    return FData ? FData->Satelites.IndexOf(ChosenRecord<TSateliteRec>(ComboBox7)) : -1;
}

void TFModChannel::BitBtn3Click()
{
    if (!FData)
        return;
    TFModSatelite editor(this);
    if (editor.Execute(*FData, -1)) {
        // Collected only after the editor succeeded, and before the new satellite is assigned: in
        // the reverse order GetData would put the list's old choice back.
        GetData();
        FState.Work.Satelite = FData->Satelites.Get(editor.RecIndex());
        ReloadCombos();
    }
}

void TFModChannel::BitBtn5Click()
{
    if (!FData)
        return;
    TFModAntena editor(this);
    // The preset makes the new antenna belong to the satellite chosen here.
    if (editor.Execute(*FData, -1, chosenSatelitePosition())) {
        GetData();
        FState.Work.Antena = FData->Antenas.Get(editor.RecIndex());
        ReloadCombos();
    }
}

void TFModChannel::BitBtn4Click()
{
    if (!FData)
        return;
    TFModTransponder editor(this);
    if (editor.Execute(*FData, -1, chosenSatelitePosition())) {
        GetData();
        // RecIndex is valid as a position here because Execute returned true, which means the
        // transponder was accepted.
        TTransponderRec *tp = FData->Transponders.Get(editor.RecIndex());
        FState.Work.Transponder = tp;
        // Without a chosen satellite the list would not show the new one.
        if (!FState.Work.Satelite)
            FState.Work.Satelite = tp->Satelite;
        ReloadCombos();
    }
}

void TFModChannel::BitBtn6Click()
{
    if (!FData)
        return;
    TFShrChn list(this);
    // FState.Work.Transponder matches the list without a GetData, because ComboBoxChange stores
    // each choice the user makes.
    list.ExecuteChn(*FData, FState.Work.Transponder);
    list.setWindowTitle(LangText(3234));
    list.exec();
}

// The dialog closes only if the three references are chosen and AcceptChannel agrees; otherwise it
// stays open with the input intact.
void TFModChannel::BitBtn1Click()
{
    if (!FData)
        return;
    if (!GetData()) {
        ShowError(LangText(3233), this);
        return;
    }
    if (AcceptChannel(*FData, FState))
        accept();
}
