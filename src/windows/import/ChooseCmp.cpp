// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/import/ChooseCmp.h"
#include "windows/common/Dialogs.h"

#include "import/FindQIRAData.h"
#include "support/Lang.h"
#include "windows/editors/EditorCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The five boxes of one kind: Service ID, video and audio on the left, the
// teletext and PCR boxes on the right.
QGroupBox *kindGroup(const QString &name, QCheckBox *const *boxes, QWidget *parent)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName(name);
    auto *grid = new QGridLayout(group);
    grid->addWidget(boxes[0], 0, 0);
    grid->addWidget(boxes[1], 1, 0);
    grid->addWidget(boxes[2], 2, 0);
    // Box 4 is placed above box 3, so the right column shows teletext over PCR although PCR comes
    // first in the array. The texts in FormCreate and the switch numbers follow the array, not
    // this layout.
    grid->addWidget(boxes[4], 0, 1);
    grid->addWidget(boxes[3], 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

} // namespace

TFChooseCmp::TFChooseCmp(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FChooseCmp"));
    SetFixedDialogFrame(this);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    // Box i stands for switch i + 1, the same shift that VarToData and DataToVar use, so the array
    // order must stay in step with the switch numbers.
    for (int i = 0; i < TCompareData::Count; ++i) {
        CheckBox[i] = new QCheckBox(this);
        CheckBox[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        connect(CheckBox[i], &QCheckBox::toggled, this, [this] { CheckBoxClick(); });
    }
    GroupBox1 = kindGroup(QStringLiteral("GroupBox1"), CheckBox, this);
    // The second kind starts at index 5, so the two groups take boxes 0 to 4 and 5 to 9; boxes 10
    // and 11 are the merge options below.
    GroupBox2 = kindGroup(QStringLiteral("GroupBox2"), CheckBox + 5, this);

    GroupBox4 = new QGroupBox(this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto *options = new QVBoxLayout(GroupBox4);
    options->addWidget(CheckBox[10]);
    options->addWidget(CheckBox[11]);

    GroupBox3 = new QGroupBox(this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    Combo = new QComboBox(GroupBox3);
    Combo->setObjectName(QStringLiteral("Combo"));
    auto *templates = new QVBoxLayout(GroupBox3);
    templates->addWidget(Combo);
    connect(Combo, &QComboBox::currentIndexChanged, this, [this] { ComboChange(); });

    QWidget *buttons = MakeOkCancel(this, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addWidget(GroupBox1);
    main->addWidget(GroupBox2);
    main->addWidget(GroupBox4);
    main->addWidget(GroupBox3);
    main->addStretch(1);
    main->addWidget(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(299, 419);

    FormCreate();
}

void TFChooseCmp::FormCreate()
{
    setWindowTitle(LangText(3301));
    Label1->setText(LangText(3302) + u'\n' + LangText(3303));
    GroupBox1->setTitle(LangText(3304));
    GroupBox2->setTitle(LangText(3305));
    GroupBox4->setTitle(LangText(3306));
    GroupBox3->setTitle(LangText(3320));
    // Box order within a kind: Service ID, video, audio, PCR, teletext.
    const int kindTexts[5] = {3310, 3311, 3312, 3313, 3314};
    // The five texts serve both kinds: box 7 is 7 % 5 = 2 and gets text 3312, the same as box 2.
    for (int i = 0; i < 10; ++i)
        CheckBox[i]->setText(LangText(kindTexts[i % 5]));
    CheckBox[10]->setText(LangText(3318));
    CheckBox[11]->setText(LangText(3319));
    Updating = false;
    // The first item added to an empty combo box becomes current, which runs ComboChange with
    // index 0. The boxes therefore already hold Template104() before Execute loads the rules.
    Combo->addItem(LangText(3321));
    Combo->addItem(LangText(3322));
}

void TFChooseCmp::VarToData(const TCompareData &rules)
{
    for (int i = 0; i < TCompareData::Count; ++i)
        CheckBox[i]->setChecked(rules.Switch(i + 1));
}

TCompareData TFChooseCmp::DataToVar() const
{
    TCompareData rules;
    for (int i = 0; i < TCompareData::Count; ++i)
        rules.SetSwitch(i + 1, CheckBox[i]->isChecked());
    return rules;
}

void TFChooseCmp::CheckBoxClick()
{
    // Updating breaks the loop between the boxes and the template list. ComboChange sets it while
    // it changes boxes, and here it is set while the list changes, so neither handler answers the
    // other's signals.
    if (Updating)
        return;
    Updating = true;
    showTemplate();
    Updating = false;
}

void TFChooseCmp::showTemplate()
{
    const TCompareData rules = DataToVar();
    // A count of 3 means the user entry is present from an earlier call. The selection is cleared
    // before the entry goes, so that the combo box does not move to a neighbour by itself. Callers
    // hold Updating, otherwise these index changes could run ComboChange and overwrite the boxes.
    if (Combo->count() == 3) {
        Combo->setCurrentIndex(-1);
        Combo->removeItem(2);
    }
    // TemplateOf counts from 1 and the list from 0: a result of 3 becomes item 2, which has to be
    // added before it can be selected.
    const int item = TemplateOf(rules) - 1;
    if (item == 2)
        Combo->addItem(LangText(3330));
    Combo->setCurrentIndex(item);
}

void TFChooseCmp::ComboChange()
{
    if (Updating)
        return;
    Updating = true;
    const int item = Combo->currentIndex();
    // Index 2, the user entry, and -1 leave the boxes alone. A template overwrites all twelve
    // boxes, and the user entry is then dropped because the boxes match a template again.
    if (item == 0 || item == 1) {
        VarToData(item == 0 ? Template104() : Template105());
        if (Combo->count() == 3)
            Combo->removeItem(2);
    }
    Updating = false;
}

bool TFChooseCmp::Execute()
{
    // The copy is needed for the comparison at the end, since Rules is overwritten after an
    // accept.
    const TCompareData before = Rules;
    VarToData(Rules);
    Updating = true;
    // setChecked sends no signal for a box that already has the wanted state, so the list is
    // matched to the boxes once more here.
    showTemplate();
    Updating = false;
    if (exec() != QDialog::Accepted)
        return false;
    Rules = DataToVar();
    return !DataIsEqual(Rules, before);
}

bool EditStoredRules(QWidget *parent)
{
    TFChooseCmp rules(parent);
    // The window edits its own copy of the rules, so a cancel or an unchanged accept leaves the
    // configuration as it was.
    rules.Rules = GConfig().CompareData;
    if (!rules.Execute())
        return false;
    GConfig().CompareData = rules.Rules;
    return true;
}
