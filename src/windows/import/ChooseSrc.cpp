// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/import/ChooseSrc.h"

#include "database/ListFiles.h"
#include "support/Lang.h"
#include "windows/common/Icons.h"
#include "windows/editors/EditorCommon.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lets the user pick where an import reads from and reports that choice. The rows come from the
// list file types that have an import source, ordered by its number, with the download added last.
// The constructor fills four parallel lists with one entry per row, so an index found in one is
// valid in the others. Any toggled radio button updates the OK button, and a double click on a
// button or picture checks its row and accepts. SetPrompt runs the window, and Source then reads
// the choice back from the buttons.
struct TSourceDef {
    TImportSource Source;
    int Message;
    const char *Icon;
};

// The file kinds that are import sources, in their places, then the download.
QList<TSourceDef> sources()
{
    QList<TSourceDef> out;
    for (const TListFileType &type : ListFileTypes())
        if (type.ImportSource != 0)
            out.append({TImportSource(type.ImportSource), type.ImportCaption, type.ImportIcon});
    // The download is appended after the sort, so it stays last even when a file kind has a number
    // above 5.
    std::sort(out.begin(), out.end(), [](const TSourceDef &a, const TSourceDef &b) { return a.Source < b.Source; });
    out.append({TImportSource::Internet, 805, "src-internet"});
    return out;
}

// The designer's numbers of the first sources' controls (RadioButton2 is the
// text file); a later source's controls take the source's own number.
int designerNumber(TImportSource source)
{
    switch (source) {
    case TImportSource::Text: return 2;
    case TImportSource::Binary: return 3;
    case TImportSource::Max: return 1;
    case TImportSource::Sdx: return 4;
    case TImportSource::Internet: return 5;
    case TImportSource::None: break;
    }
    // A source numbered 6, for example, gets RadioButton6 and Image6 as object names. The
    // constructor has no member for it, so it is reached through Button and Picture.
    return int(source);
}

} // namespace

TFChooseSrc::TFChooseSrc(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FChooseSrc"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(GroupBox1);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    // These tables hold the addresses of the members, so that number n fills RadioButton n and
    // Image n through entry n - 1. For Max the number is 1, so its controls land in RadioButton1
    // and Image1 although its row is the third by source value.
    QRadioButton **designerButtons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5};
    QLabel **designerPictures[] = {&Image1, &Image2, &Image3, &Image4, &Image5};
    const QList<TSourceDef> defs = sources();
    for (int row = 0; row < int(defs.size()); ++row) {
        const TSourceDef &def = defs[row];
        const int number = designerNumber(def.Source);
        auto *button = new QRadioButton(GroupBox1);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(number));
        QLabel *picture = MakePicture(QStringLiteral("Image%1").arg(number), def.Icon, GroupBox1);
        if (number >= 1 && number <= 5) {
            *designerButtons[number - 1] = button;
            *designerPictures[number - 1] = picture;
        }
        // The four lists must grow together, because the row index is what links a source to its
        // text, button and picture.
        FSources.append(def.Source);
        FMessages.append(def.Message);
        FButtons.append(button);
        FPictures.append(picture);
        grid->addWidget(button, row, 0);
        grid->addWidget(picture, row, 1);
        // A change of choice toggles two buttons, the old and the new. The handler just reads the
        // current state, so running it twice does no harm.
        connect(button, &QRadioButton::toggled, this, [this] { RadioButtonClick(); });
        // Neither a radio button nor a label has a double-click signal, so both are watched
        // through eventFilter.
        button->installEventFilter(this);
        picture->installEventFilter(this);
    }
    grid->setColumnStretch(0, 1);

    QWidget *buttons = MakeOkCancel(this, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *main = new QVBoxLayout(this);
    main->addWidget(GroupBox1, 1);
    main->addWidget(buttons);

    // The texts must be in place before the size is fixed, because sizeHint measures them.
    FormCreate();
    // 397 by 293, or what the texts of another language need.
    setFixedSize(sizeHint().expandedTo(QSize(397, 293)));
}

void TFChooseSrc::FormCreate()
{
    setWindowTitle(LangText(807));
    GroupBox1->setTitle(LangText(806));
    for (int row = 0; row < int(FButtons.size()); ++row)
        FButtons[row]->setText(LangText(FMessages[row]));
    // No button is checked yet, so this call disables OK until a source is chosen.
    RadioButtonClick();
}

bool TFChooseSrc::SetPrompt(const TQIRAComm *link, const QString &prompt)
{
    Q_UNUSED(link);
    GroupBox1->setTitle(u' ' + prompt + u' ');
    return exec() == QDialog::Accepted;
}

TImportSource TFChooseSrc::Source() const
{
    // Radio buttons with the same parent exclude each other, so the first checked row found is the
    // one choice.
    for (int row = 0; row < int(FButtons.size()); ++row)
        if (FButtons[row]->isChecked())
            return FSources[row];
    return TImportSource::None;
}

QRadioButton *TFChooseSrc::Button(TImportSource source) const
{
    // indexOf gives -1 for a source without a row, None included, and the caller then gets a null
    // pointer.
    const qsizetype row = FSources.indexOf(source);
    if (row >= 0)
        return FButtons[row];
    return nullptr;
}

QLabel *TFChooseSrc::Picture(TImportSource source) const
{
    const qsizetype row = FSources.indexOf(source);
    if (row >= 0)
        return FPictures[row];
    return nullptr;
}

void TFChooseSrc::RadioButtonClick()
{
    BitBtn1->setEnabled(Source() != TImportSource::None);
}

void TFChooseSrc::SourceDblClick(int row)
{
    // The picture is a separate widget and can still take a double click while its button is
    // disabled, so the button's state is tested here.
    if (!FButtons[row]->isEnabled())
        return;
    // The button is checked before the window closes, because the caller asks Source for the
    // result afterwards.
    FButtons[row]->setChecked(true);
    accept();
}

bool TFChooseSrc::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int row = 0; row < int(FButtons.size()); ++row)
            if (watched == FButtons[row] || watched == FPictures[row]) {
                SourceDblClick(row);
                // The event counts as handled once the row has been accepted, so the button or
                // label does not process the double click as well.
                return true;
            }
    return QDialog::eventFilter(watched, event);
}
