// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/import/ShowDiff.h"
#include "windows/common/Dialogs.h"

#include "import/MergeLogic.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Icons.h"
#include "windows/editors/EditorCommon.h"
#include "windows/editors/Fillers.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Names come from foreign lists: shown as they are, never as markup.
QLabel *plainLabel(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Both pictures start hidden and share one cell of the grid; showPicture later makes one of them
// visible.
QLabel *picture(const QString &name, bool radio, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(ChannelPicture(radio, 32));
    l->setFixedSize(32, 32);
    l->hide();
    return l;
}

// The value lines' designer names, in the order of ValueLines.
constexpr int LeftNames[9] = {3, 1, 2, 4, 5, 6, 7, 8, 9};

} // namespace

TFShowDiff::TFShowDiff(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FShowDiff"));
    SetFixedDialogFrame(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Label20 = plainLabel(QStringLiteral("Label20"), Panel1);
    Label10 = plainLabel(QStringLiteral("Label10"), Panel1);
    for (QLabel *heading : {Label20, Label10}) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
    }
    Image1 = picture(QStringLiteral("Image1"), false, Panel1);
    Image2 = picture(QStringLiteral("Image2"), true, Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // This connection exists before the list is filled, which is why fillAlternatives has to block
    // the signals.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });

    auto *grid = new QGridLayout(Panel1);
    grid->setHorizontalSpacing(12);
    grid->addWidget(Label20, 0, 0);
    grid->addWidget(Label10, 0, 2);
    auto *pictures = new QHBoxLayout;
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures->addWidget(Image1);
    pictures->addWidget(Image2);
    pictures->addStretch(1);
    grid->addLayout(pictures, 1, 0);
    grid->addWidget(ComboBox1, 1, 2);
    grid->setRowMinimumHeight(1, 34);
    // The same index i serves the value, the grid row and both labels. For i = 0 LeftNames gives
    // 3, so Label3 and Label13 go to row 2; for i = 1 Label1 and Label11 go to row 3.
    for (int i = 0; i < 9; ++i) {
        Left[i] = plainLabel(QStringLiteral("Label%1").arg(LeftNames[i]), Panel1);
        Right[i] = plainLabel(QStringLiteral("Label%1").arg(LeftNames[i] + 10), Panel1);
        grid->addWidget(Left[i], i + 2, 0);
        grid->addWidget(Right[i], i + 2, 2);
    }
    auto *line = new QFrame(Panel1);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    // Spans 11 rows: the headings, the pictures and the nine value lines.
    grid->addWidget(line, 0, 1, 11, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(0, 140);
    grid->setColumnMinimumWidth(2, 140);

    QWidget *buttons = MakeOkCancel(this, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    auto *main = new QVBoxLayout(this);
    main->addWidget(Panel1, 1);
    main->addWidget(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumSize(317, 326);

    FormCreate();
}

void TFShowDiff::FormCreate()
{
    setWindowTitle(LangText(2613));
    Label20->setText(LangText(2611));
    Label10->setText(LangText(2612));
}

// Fills the window, runs it and returns FChosen, which only BitBtn1Click sets; closing in another
// way gives null. `import` is kept by address and its records are referred to from the combo box,
// so it must not change while the window is open.
TChannelRec *TFShowDiff::Execute(const TMergeRow &row, const TQIRAData &import)
{
    FImport = &import;
    FChosen = nullptr;
    FAddRow = row.Action == TMergeAction::Add;
    if (FAddRow)
        setWindowTitle(LangText(2610));
    Target = row.Target;
    Source = row.Source;
    // Without an imported channel there is nothing to compare, and the window is not shown at all.
    if (!Source)
        return nullptr;
    if (!FAddRow && Target) {
        BuildAllChannels();
        showPicture(Target->Radio);
        const QStringList lines = ValueLines(*Target);
        for (int i = 0; i < 9; ++i)
            Left[i]->setText(lines.at(i));
    } else {
        // No existing channel to show: the left side is greyed and the source goes straight to the
        // right side. The combo box stays hidden unless BuildRepeatChannels finds at least two
        // channels.
        for (QLabel *l : Left)
            l->setEnabled(false);
        Label20->setEnabled(false);
        ComboBox1->hide();
        FShown = Source;
        GetChannelShow();
        BuildRepeatChannels();
    }
    exec();
    return FChosen;
}

void TFShowDiff::BuildAllChannels()
{
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no arguments.
    const TAlternatives alt = ::BuildAllChannels(*FImport, *Target, Source, GConfig().CompareData);
    fillAlternatives(alt);
    // The source is always one of them; should it not be, it is still what is shown.
    if (alt.Selected >= 0)
        ComboBox1Change();
    else {
        FShown = Source;
        GetChannelShow();
    }
    // A single candidate is no choice. With the box hidden BitBtn1Click picks nothing, so the row
    // stays as it is.
    ComboBox1->setVisible(alt.Channels.size() > 1);
}

void TFShowDiff::BuildRepeatChannels()
{
    const TAlternatives alt = ::BuildRepeatChannels(*FImport, *Source, GConfig().CompareData);
    // With fewer than two candidates the source that Execute has already shown simply remains.
    if (alt.Channels.size() < 2)
        return;
    ComboBox1->show();
    fillAlternatives(alt);
    ComboBox1Change();
}

void TFShowDiff::fillAlternatives(const TAlternatives &alt)
{
    // Clearing and adding would each move the current index and run ComboBox1Change on a
    // half-filled list. The callers run it once themselves when the list is complete.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    // Each entry carries the address of its channel as a number, which ChosenRecord turns back
    // into a pointer. The numbers shown count from 1, so index 0 is passed as 1.
    for (qsizetype i = 0; i < alt.Channels.size(); ++i)
        ComboBox1->addItem(AlternativeText(*alt.Channels.at(i), int(i) + 1),
                           QVariant::fromValue(reinterpret_cast<quintptr>(alt.Channels.at(i))));
    ComboBox1->setCurrentIndex(alt.Selected);
}

void TFShowDiff::GetChannelShow()
{
    if (!FShown)
        return;
    const QStringList lines = ValueLines(*FShown);
    for (int i = 0; i < 9; ++i)
        Right[i]->setText(lines.at(i));
    // In an Add row the picture follows the channel on the right. In an update row it belongs to
    // the existing channel and was set once by Execute.
    if (FAddRow)
        showPicture(FShown->Radio);
}

void TFShowDiff::ComboBox1Change()
{
    // When no entry is selected the channel shown before stays.
    if (const auto *ch = ChosenRecord<TChannelRec>(ComboBox1))
        FShown = ch;
    GetChannelShow();
}

void TFShowDiff::BitBtn1Click()
{
    auto *chosen = ChosenRecord<TChannelRec>(ComboBox1);
    // isVisibleTo asks whether the box itself was hidden, whether or not the window is on screen.
    // With alternatives shown, accepting the preselected entry returns that channel, not null.
    if (ComboBox1->isVisibleTo(this) && chosen)
        FChosen = chosen;
    accept();
}

void TFShowDiff::showPicture(bool radio)
{
    Image1->setVisible(!radio);
    Image2->setVisible(radio);
}
