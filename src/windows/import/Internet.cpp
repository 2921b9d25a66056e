// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/import/Internet.h"

#include "import/InternetList.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/Icons.h"
#include "windows/common/Wait.h"
#include "windows/editors/EditorCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Builds the widgets without captions and lets FormCreate fill in the texts last, when all of them
// exist. The satellite list stays empty until Execute, which also resets the fields.
TFInternet::TFInternet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FInternet"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // The picture of the Internet source in the import's source window.
    Image5 = MakePicture(QStringLiteral("Image5"), "src-internet", this);
    Label1 = MakeLabel(QStringLiteral("Label1"), QString(), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMaxVisibleItems(16);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // `toggled` also fires when code changes the box, so the enabled fields follow setChecked as
    // well as the user's click.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label2 = MakeLabel(QStringLiteral("Label2"), QString(), Panel1);
    Grados = new QLineEdit(Panel1);
    Grados->setObjectName(QStringLiteral("Grados"));
    // 0.0 to 180.0, as the satellite editor takes an angle.
    Grados->setValidator(MakeAngleValidator(Grados));
    // Five characters are just enough for the longest angle, "180.0".
    Grados->setMaxLength(5);
    Grados->setAlignment(Qt::AlignRight);
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPixelSize(16);
    Grados->setFont(courier);
    // Measured after setFont, since the width has to come from the font the field really uses.
    Grados->setFixedWidth(Grados->fontMetrics().horizontalAdvance(QStringLiteral("180.0")) + 14);
    auto *degreeSign = new QLabel(QStringLiteral("\u00B0"), Panel1);
    degreeSign->setFont(courier);
    Label2->setBuddy(Grados);
    Label3 = MakeLabel(QStringLiteral("Label3"), QString(), Panel1);
    Orientacion = new QComboBox(Panel1);
    Orientacion->setObjectName(QStringLiteral("Orientacion"));
    Label3->setBuddy(Orientacion);
    Label4 = MakeLabel(QStringLiteral("Label4"), QString(), Panel1);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Label4->setBuddy(ComboBox2);

    auto *panel = new QGridLayout(Panel1);
    panel->setContentsMargins(8, 6, 8, 8);
    panel->setVerticalSpacing(3);
    panel->addWidget(Label2, 0, 0);
    auto *degrees = new QHBoxLayout;
    degrees->setSpacing(2);
    degrees->addWidget(Grados);
    degrees->addWidget(degreeSign);
    degrees->addStretch();
    panel->addLayout(degrees, 1, 0);
    panel->addWidget(Label3, 0, 1);
    panel->addWidget(Orientacion, 1, 1);
    panel->addWidget(Label4, 0, 2);
    panel->addWidget(ComboBox2, 1, 2);
    panel->setColumnStretch(1, 1);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    auto *top = new QGridLayout;
    top->setHorizontalSpacing(10);
    top->addWidget(Image5, 0, 0, 2, 1, Qt::AlignTop);
    top->addWidget(Label1, 0, 1);
    top->addWidget(ComboBox1, 1, 1);
    top->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addStretch();

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addSpacing(4);
    main->addWidget(CheckBox1);
    main->addWidget(Panel1);
    main->addStretch();
    main->addLayout(buttons);
    setMinimumSize(250, 228);
    FormCreate();
}

TFInternet::~TFInternet()
{
    // FWait is also a child of this window. Deleting it here takes it off the parent's list, so it
    // is not deleted twice; it is null when no wait window was made.
    delete FWait;
}

void TFInternet::FormCreate()
{
    setWindowTitle(LangText(1601));
    Label1->setText(LangText(1602));
    Label2->setText(LangText(1603));
    Label3->setText(LangText(1604));
    Label4->setText(LangText(1605));
    CheckBox1->setText(LangText(1606));
    BitBtn1->setText(LangText(1607));
    // The order matters: Chosen hands "index 1 selected" to TypedCode as a flag.
    Orientacion->addItems({LangText(1608), LangText(1609)});
    // Entry 0 leaves the block to AutoBlock. The entries after it are numbered from 1, so the
    // index of an entry is its block number, which Chosen relies on.
    ComboBox2->addItem(LangText(1612));
    for (int block = 1; block <= TConfig::HostCount; ++block)
        ComboBox2->addItem(QString::number(block));
}

bool TFInternet::Execute()
{
    if (!FWait)
        FWait = new TFWait(this);
    // On a box that is already clear setChecked emits nothing, so the handler is called directly
    // to set the enabled fields.
    CheckBox1->setChecked(false);
    CheckBox1Click();
    ComboBox2->setCurrentIndex(0);
    Orientacion->setCurrentIndex(0);
    ComboBox1->clear();
    // Filled in the order of InternetSats without sorting or skipping, because Chosen uses the row
    // as an index into that array.
    for (const TInternetSat &sat : InternetSats)
        ComboBox1->addItem(InternetItemText(sat));
    ComboBox1->setCurrentIndex(DefaultInternetSat);
    // Lines of an earlier run must not be taken for the result of this one.
    FLines.clear();
    // A download that succeeds but brings no lines counts as false too.
    return exec() == QDialog::Accepted && !FLines.isEmpty();
}

// Just one of the two ways to choose is enabled: the satellite list or the typed position. The
// disabled fields keep their contents.
void TFInternet::CheckBox1Click()
{
    const bool typed = CheckBox1->isChecked();
    const QList<QWidget *> typing{Label2, Label3, Label4, Grados, Orientacion, ComboBox2};
    for (QWidget *w : typing)
        w->setEnabled(typed);
    Label1->setEnabled(!typed);
    ComboBox1->setEnabled(!typed);
}

// Reads only the half of the window that CheckBox1 enables. The caller may use `code` and `block`
// only after true; after false `error` holds the text to show.
bool TFInternet::Chosen(int &code, int &block, QString &error) const
{
    if (!CheckBox1->isChecked()) {
        const int row = ComboBox1->currentIndex();
        // Also catches -1, the index of a combo box with nothing selected.
        if (row < 0 || row >= InternetSatCount) {
            error = LangText(1635);
            return false;
        }
        code = InternetSats[row].Code;
        block = InternetSats[row].Block;
        return true;
    }
    if (!TypedCode(Grados->text(), Orientacion->currentIndex() == 1, code)) {
        error = LangFormat(1636, {Grados->text()});
        return false;
    }
    const int chosen = ComboBox2->currentIndex();
    // With entry 3 selected the block is 3, whatever the position. Entry 0, or -1 for no
    // selection, falls outside 1..HostCount and the block is worked out from the code.
    block = chosen >= 1 && chosen <= TConfig::HostCount ? chosen : AutoBlock(code);
    return true;
}

// Goes from the chosen position to the host, then to the address, and only then downloads. A
// failure in the first three steps returns with the window open; once the download has started,
// each outcome closes it.
void TFInternet::BitBtn1Click()
{
    // A click delivered while DownloadList is still running ends here, so it cannot clear FLines
    // or start a second transfer on the same wait window.
    if (FBusy)
        return;
    FLines.clear();
    int code = 0, block = 0;
    QString why;
    QUrl url;
    // Nothing is sent until the address is known; the window stays open so
    // that the position can be corrected or another satellite chosen.
    if (!Chosen(code, block, why)) {
        ShowError(LangText(1611) + u'\n' + why, this);
        return;
    }
    const QString host = GConfig().Host(block);
    if (host.isEmpty()) {
        // The message names the block, its settings key and the settings file, so that the user
        // can find the entry that is empty.
        ShowError(LangText(1611) + u'\n'
                      + LangFormat(1637, {QString::number(block), TConfig::HostKey(block),
                                        QDir::toNativeSeparators(GConfig().FileName())}),
                  this);
        return;
    }
    if (!ListAddress(host, code, url, why)) {
        // `why` comes from ListAddress here; the key in front of it tells which host setting it is
        // about.
        ShowError(LangText(1611) + u'\n' + TConfig::HostKey(block) + QStringLiteral(": ") + why, this);
        return;
    }

    // BitBtn1Click is public and can run without Execute, so the wait window may not exist yet.
    if (!FWait)
        FWait = new TFWait(this);
    FBusy = true;
    FWait->ShowLabel(LangText(1610));
    FWait->Start();
    TWaitProgress progress(FWait);
    TDownloadResult result = DownloadList(url, &progress, Limits);
    // FWait is used again by a later download, so the object has to survive. It is ended before
    // the switch, which may open an error box.
    FWait->FinSinDestruir();
    FBusy = false;

    switch (result.Status) {
    case TDownloadStatus::Done:
        // `result` is local and its lines are not needed again, so they are moved. They must be in
        // place before accept, as Execute checks FLines once exec returns.
        FLines = std::move(result.Lines);
        accept();
        break;
    case TDownloadStatus::Failed:
        ShowError(LangText(1611) + u'\n' + result.Reason, this);
        // Execute returns false after this: the dialog is rejected and FLines is still empty from
        // the clear at the start.
        reject();
        break;
    case TDownloadStatus::Cancelled:
        reject();
        break;
    }
}
