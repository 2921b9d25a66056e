/*
 * Asks which source an import reads from, with one radio button and picture per entry of the
 * Sources table. The row number ties everything together: Sources, FButtons and FPictures use the
 * same index, so lookups, texts and double clicks all work by row. Source() derives the answer
 * from the checked button instead of storing it, and RadioButtonClick uses it to enable OK. A
 * double click reaches SourceDblClick through the event filter, which checks the button and closes
 * the window in one go.
 */
#include "windows/import/ChooseSrc.h"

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

namespace {

// One table row. The pointers to members let a single loop fill the named public fields of the
// window; Message is the language text number of the button.
struct TSourceDef {
    TImportSource Source;
    QRadioButton *TFChooseSrc::*Button;
    QLabel *TFChooseSrc::*Picture;
    const char *ButtonName;
    const char *PictureName;
    int Message;
    const char *Icon;
};

// The sources in the order shown.
constexpr TSourceDef Sources[] = {
    {TImportSource::Text, &TFChooseSrc::RadioButton2, &TFChooseSrc::Image2, "RadioButton2", "Image2", 801,
     "src-text"},
    {TImportSource::Binary, &TFChooseSrc::RadioButton3, &TFChooseSrc::Image3, "RadioButton3", "Image3", 802,
     "src-binary"},
    {TImportSource::Max, &TFChooseSrc::RadioButton1, &TFChooseSrc::Image1, "RadioButton1", "Image1", 803,
     "src-max"},
    {TImportSource::Sdx, &TFChooseSrc::RadioButton4, &TFChooseSrc::Image4, "RadioButton4", "Image4", 804,
     "src-sdx"},
    {TImportSource::Internet, &TFChooseSrc::RadioButton5, &TFChooseSrc::Image5, "RadioButton5", "Image5", 805,
     "src-internet"},
};
// FButtons and FPictures are declared with five entries, so a further table row needs larger
// arrays as well.
constexpr int SourceCount = int(std::size(Sources));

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
    for (int row = 0; row < SourceCount; ++row) {
        const TSourceDef &def = Sources[row];
        auto *button = new QRadioButton(GroupBox1);
        button->setObjectName(QLatin1String(def.ButtonName));
        QLabel *picture = MakePicture(QLatin1String(def.PictureName), def.Icon, GroupBox1);
        // Each widget is stored twice: row 0, for example, is both RadioButton2 and FButtons[0].
        this->*def.Button = button;
        this->*def.Picture = picture;
        FButtons[row] = button;
        FPictures[row] = picture;
        grid->addWidget(button, row, 0);
        grid->addWidget(picture, row, 1);
        // toggled fires for the button that loses the check as well as for the one that gains it,
        // so the handler reads the state afresh.
        connect(button, &QRadioButton::toggled, this, [this] { RadioButtonClick(); });
        button->installEventFilter(this);
        picture->installEventFilter(this);
    }
    grid->setColumnStretch(0, 1);

    QWidget *buttons = MakeOkCancel(this, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *main = new QVBoxLayout(this);
    main->addWidget(GroupBox1, 1);
    main->addWidget(buttons);

    FormCreate();
    // 397 by 293, or what the texts of another language need.
    setFixedSize(sizeHint().expandedTo(QSize(397, 293)));
}

void TFChooseSrc::FormCreate()
{
    setWindowTitle(LangText(807));
    GroupBox1->setTitle(LangText(806));
    for (int row = 0; row < SourceCount; ++row)
        FButtons[row]->setText(LangText(Sources[row].Message));
    // No button is checked yet, so this leaves OK disabled. It needs BitBtn1, which is why
    // FormCreate runs after MakeOkCancel.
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
    // Radio buttons with the same parent exclude each other, so at most one row can match.
    for (int row = 0; row < SourceCount; ++row)
        if (FButtons[row]->isChecked())
            return Sources[row].Source;
    return TImportSource::None;
}

QRadioButton *TFChooseSrc::Button(TImportSource source) const
{
    for (int row = 0; row < SourceCount; ++row)
        if (Sources[row].Source == source)
            return FButtons[row];
    // None has no table row and therefore ends here.
    return nullptr;
}

QLabel *TFChooseSrc::Picture(TImportSource source) const
{
    for (int row = 0; row < SourceCount; ++row)
        if (Sources[row].Source == source)
            return FPictures[row];
    return nullptr;
}

void TFChooseSrc::RadioButtonClick()
{
    BitBtn1->setEnabled(Source() != TImportSource::None);
}

void TFChooseSrc::SourceDblClick(int row)
{
    // The picture has its own event filter and is not tied to the button's enabled state, so a
    // disabled source must be refused here.
    if (!FButtons[row]->isEnabled())
        return;
    // The check comes before accept so that Source() returns this row once the window has closed.
    FButtons[row]->setChecked(true);
    accept();
}

bool TFChooseSrc::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int row = 0; row < SourceCount; ++row)
            if (watched == FButtons[row] || watched == FPictures[row]) {
                SourceDblClick(row);
                // The double click is consumed; other events go on to the base class.
                return true;
            }
    return QDialog::eventFilter(watched, event);
}
