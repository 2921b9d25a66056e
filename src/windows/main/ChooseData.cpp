// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/ChooseData.h"
#include "windows/common/Dialogs.h"

#include "link/QIRAComm.h"
#include "support/Lang.h"
#include "windows/common/Icons.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

// Asks the user to pick one of three data sources, the second of which can carry an extra check
// box. The constructor builds the widgets and routes radio toggles to RadioButtonClick() and
// double clicks through eventFilter(). A caller sets ShowExtended() and SetDefault() first, then
// calls SetPrompt(), which preselects a choice and runs the dialog modally. Choice() and
// Extended() read the answer straight from the widgets, so they are meaningful after SetPrompt()
// has returned true.
TFChooseData::TFChooseData(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FChooseData"));
    SetFixedDialogFrame(this);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RadioButton1 = new QRadioButton(GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(GroupBox1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    CheckBox1 = new QCheckBox(GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Image1 = MakePicture(QStringLiteral("Image1"), "src-receiver", GroupBox1);
    Image2 = MakePicture(QStringLiteral("Image2"), "src-text", GroupBox1);
    Image3 = MakePicture(QStringLiteral("Image3"), "src-binary", GroupBox1);

    auto *grid = new QGridLayout(GroupBox1);
    grid->setHorizontalSpacing(10);
    grid->addWidget(Image1, 0, 0);
    grid->addWidget(RadioButton1, 0, 1);
    grid->addWidget(Image2, 1, 0);
    grid->addWidget(RadioButton2, 1, 1);
    auto *ext = new QHBoxLayout;
    ext->setContentsMargins(22, 0, 0, 4);
    ext->addWidget(CheckBox1);
    grid->addLayout(ext, 2, 1);
    grid->addWidget(Image3, 3, 0);
    grid->addWidget(RadioButton3, 3, 1);
    grid->setColumnStretch(1, 1);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);

    auto *main = new QVBoxLayout(this);
    main->addWidget(GroupBox1);
    main->addLayout(buttons);
    // The dialog is held to its layout's size hint, so it resizes itself when ShowExtended() shows
    // or hides the check box.
    main->setSizeConstraint(QLayout::SetFixedSize);

    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3}) {
        // toggled also fires when the code changes the selection, which clicked would not. One
        // change reaches the handler twice, from the button going off and the one going on; that
        // is harmless because it recomputes the state from scratch.
        connect(r, &QRadioButton::toggled, this, [this] { RadioButtonClick(); });
        r->installEventFilter(this);
    }
    for (QLabel *l : {Image1, Image2, Image3})
        l->installEventFilter(this);

    // The check box stays out of sight until ShowExtended(true) is called.
    CheckBox1->setVisible(false);
    CheckBox1->setEnabled(false);
    FormCreate();
}

// Fills in the texts only, so the widgets must exist before it runs.
void TFChooseData::FormCreate()
{
    setWindowTitle(LangText(807));
    RadioButton1->setText(LangText(701));
    RadioButton2->setText(LangText(702));
    CheckBox1->setText(LangText(703));
    RadioButton3->setText(LangText(704));
    BitBtn1->setText(LangText(2));
    BitBtn2->setText(LangText(3));
}

void TFChooseData::ShowExtended(bool show)
{
    FShowExtended = show;
    CheckBox1->setVisible(show);
    RadioButtonClick();
}

// Recomputes the selection for every prompt, so a dialog used again does not keep the previous
// answer as its preselection.
void TFChooseData::prepare(bool connected, const QString &prompt)
{
    RadioButton1->setEnabled(connected);
    Image1->setEnabled(connected); // greyed with its choice
    // The text file is preselected only for a list that came from one: it
    // is the slower, lossy choice.
    QRadioButton *first = connected ? RadioButton1 : RadioButton3;
    // A stored default of 2 or 3 wins even when connected. Any other value leaves the choice to
    // the connection: the first button with one, the third without.
    if (FDefault == 2)
        first = RadioButton2;
    else if (FDefault == 3)
        first = RadioButton3;
    first->setChecked(true);
    // For other defaults the tick keeps whatever state it had.
    if (FDefault == 2 && CheckBox1)
        CheckBox1->setChecked(FDefaultExtended);
    GroupBox1->setTitle(u' ' + prompt + u' ');
    // Needed because setChecked() on a button that is already checked emits no toggled signal.
    RadioButtonClick();
}

// Only stores the values; they take effect at the next SetPrompt().
void TFChooseData::SetDefault(int choice, bool extended)
{
    FDefault = choice;
    FDefaultExtended = extended;
}

bool TFChooseData::SetPrompt(const TQIRAComm *link, const QString &prompt)
{
    // A null link counts as not connected. The state is read once, before the dialog opens, and is
    // not followed while it is open.
    return SetPrompt(link && link->Connected(), prompt);
}

bool TFChooseData::SetPrompt(bool connected, const QString &prompt)
{
    prepare(connected, prompt);
    return exec() == QDialog::Accepted;
}

int TFChooseData::Choice() const
{
    if (RadioButton1->isChecked())
        return 1;
    if (RadioButton2->isChecked())
        return 2;
    return 3;
}

// The box keeps its tick while disabled, so the tick alone is not enough. Tick it under the second
// choice, then switch to the third: this returns false, and true again after switching back.
bool TFChooseData::Extended() const
{
    return FShowExtended && CheckBox1->isEnabled() && CheckBox1->isChecked();
}

void TFChooseData::RadioButtonClick()
{
    CheckBox1->setEnabled(FShowExtended && RadioButton2->isChecked());
}

void TFChooseData::RadioButtonDblClick()
{
    accept();
}

void TFChooseData::Image1DblClick()
{
    // The picture must not accept a source that prepare() disabled, since setChecked() works on a
    // disabled button too.
    if (!RadioButton1->isEnabled())
        return;
    RadioButton1->setChecked(true);
    accept();
}

void TFChooseData::Image2DblClick()
{
    RadioButton2->setChecked(true);
    accept();
}

void TFChooseData::Image3DblClick()
{
    RadioButton3->setChecked(true);
    accept();
}

// Turns a double click on a picture or an enabled radio button into choosing that source and
// accepting at once. Other events, and a double click on a disabled radio button, go on to the
// base class.
bool TFChooseData::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Image1)
            Image1DblClick();
        else if (watched == Image2)
            Image2DblClick();
        else if (watched == Image3)
            Image3DblClick();
        else if (auto *r = qobject_cast<QRadioButton *>(watched); r && r->isEnabled()) {
            // Selected before accepting, so that Choice() reports the button that was
            // double-clicked.
            r->setChecked(true);
            RadioButtonDblClick();
        } else
            return QDialog::eventFilter(watched, event);
        // The double click is used up here and does not reach the widget itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
