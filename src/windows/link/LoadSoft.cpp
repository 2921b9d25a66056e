// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/LoadSoft.h"

#include "link/QIRAComm.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/link/Traspaso.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A label that shows its text as plain text on one line and, where that does
// not fit, cuts it with an ellipsis and offers the whole of it as a tool tip:
// file names and version texts come from the file and may be of any length.
class TFitLabel : public QLabel {
public:
    explicit TFitLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    // Captions have to be changed through here: a plain setText would leave the tool tip of the
    // previous text in place.
    void SetCaption(const QString &text)
    {
        setText(text);
        updateTip();
    }

protected:
    // Replaces QLabel's own painting, so the frame, the alignment and the disabled look have to be
    // reproduced here.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        drawFrame(&p);
        const QRect r = textRect();
        style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideRight, r.width()), foregroundRole());
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        updateTip();
    }

private:
    // The rectangle both the painting and the tool tip measure against, so the tip appears when
    // the text is too wide for it. A framed label loses 2 more pixels on each side.
    QRect textRect() const
    {
        const int m = margin() + (frameShape() == QFrame::NoFrame ? 0 : 2);
        return contentsRect().adjusted(m, 0, -m, 0);
    }
    void updateTip()
    {
        setToolTip(fontMetrics().horizontalAdvance(text()) > textRect().width() ? text() : QString());
    }
};

// The labels made here are the ones setCaption may be given.
TFitLabel *fitLabel(QWidget *parent, const char *name)
{
    auto *l = new TFitLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Grows with its column, never with its text.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return l;
}

QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    // Keeps QDialog from making the button its default, so Enter does not start a send or close
    // the window by accident.
    b->setAutoDefault(false);
    return b;
}

// "2.097.194": digits grouped by thousands with the locale's separator.
QString groupedNumber(qint64 value)
{
    const QString digits = QString::number(value);
    const QString separator = QLocale().groupSeparator();
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: in 2097194 that is at
        // i = 1 with six left and at i = 4 with three left. The test on i keeps one from leading a
        // number such as 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

void setCaption(QLabel *label, const QString &text)
{
    // The cast is unchecked: a label that did not come from fitLabel would be undefined behaviour
    // here.
    static_cast<TFitLabel *>(label)->SetCaption(text);
}

} // namespace

TFLoadSoft::TFLoadSoft(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FLoadSoft"));
    setModal(true);

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioItem0 = new QRadioButton(RadioGroup1);
    RadioItem0->setObjectName(QStringLiteral("RadioGroup1Item0"));
    RadioItem1 = new QRadioButton(RadioGroup1);
    RadioItem1->setObjectName(QStringLiteral("RadioGroup1Item1"));
    RadioItem0->setChecked(true);
    auto *items = new QVBoxLayout(RadioGroup1);
    items->addWidget(RadioItem0);
    items->addWidget(RadioItem1);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Panel1 = fitLabel(GroupBox1, "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setMinimumHeight(Panel1->fontMetrics().height() + 6);
    BitBtn3 = button(GroupBox1, "BitBtn3");
    BitBtn3->setMinimumWidth(75);
    connect(BitBtn3, &QPushButton::clicked, this, &TFLoadSoft::BitBtn3Click);
    Label1 = fitLabel(GroupBox1, "Label1");
    Label2 = fitLabel(GroupBox1, "Label2");
    Label3 = fitLabel(GroupBox1, "Label3");
    Label4 = fitLabel(GroupBox1, "Label4");
    // Version and signature left, checksum and size right, each column wide
    // enough for what a valid file shows; anything longer is cut.
    const QFontMetrics fm(font());
    auto widest = [&fm](std::initializer_list<QString> texts) {
        int w = 0;
        for (const QString &t : texts)
            w = std::max(w, fm.horizontalAdvance(t));
        return w + 4;
    };
    const QString sep = QStringLiteral(": ");
    // A version takes up to 40 characters: room for as many digits from the
    // start, so the dialog need not grow once it is on the screen.
    const int left = widest({LangText(1506), LangText(1507), LangText(1513), LangText(1519),
                             LangText(1515) + sep + QString(FirmwareVersionMax, u'0')});
    const int right = widest({LangText(1508), LangText(1509), LangText(1516) + sep + QStringLiteral("DDDDDDDD"),
                              LangText(1514) + sep + groupedNumber(FirmwareFileSize) + QStringLiteral(" Bytes")});
    // The left column stands in from the panel, as the stated layout has it.
    constexpr int indent = 14;
    for (QLabel *l : {Label1, Label2})
        l->setContentsMargins(indent, 0, 0, 0);
    Label1->setMinimumWidth(indent + left);
    Label3->setMinimumWidth(right);
    auto *grid = new QGridLayout(GroupBox1);
    grid->setContentsMargins(7, grid->contentsMargins().top(), 7, 8);
    grid->setHorizontalSpacing(8);
    grid->addWidget(Panel1, 0, 0, 1, 2);
    grid->addWidget(BitBtn3, 1, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(Label4, 3, 1);
    grid->setColumnStretch(0, indent + left);
    grid->setColumnStretch(1, right);
    grid->setRowMinimumHeight(1, 30);

    BitBtn1 = button(this, "BitBtn1");
    BitBtn1->setEnabled(false);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(BitBtn1, &QPushButton::clicked, this, &TFLoadSoft::BitBtn1Click);
    BitBtn2 = button(this, "BitBtn2");
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 0);
    buttons->setSpacing(22);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(18, 11, 18, 9);
    main->setSpacing(10);
    main->addWidget(RadioGroup1);
    main->addWidget(GroupBox1);
    main->addStretch();
    main->addLayout(buttons);

    // FormCreate
    setWindowTitle(LangText(1501));
    RadioGroup1->setTitle(LangText(1502));
    RadioItem0->setText(LangText(1503));
    RadioItem1->setText(LangText(1504));
    GroupBox1->setTitle(LangText(1505));
    BitBtn3->setText(LangText(5));
    BitBtn1->setText(LangText(1510));
    BitBtn2->setText(LangText(3));
    resetLabels();
    for (QPushButton *b : {BitBtn1, BitBtn2})
        b->setMinimumSize(std::max(129, b->sizeHint().width()), 25);
    // The stated size, or more where the texts and the font need it.
    const QSize need = main->sizeHint();
    setFixedSize(std::max(328, need.width()), std::max(267, need.height()));
}

void TFLoadSoft::resetLabels()
{
    setCaption(Panel1, LangText(1511));
    setCaption(Label1, LangText(1506));
    setCaption(Label2, LangText(1507));
    setCaption(Label3, LangText(1508));
    setCaption(Label4, LangText(1509));
}

int TFLoadSoft::Execute(TQIRAComm *link)
{
    // Stored before the question, and possibly null: after a Yes the dialog opens all the same, so
    // a file can be looked at without a receiver, and BitBtn1Click deals with the missing link.
    FComm = link;
    // The question belongs to the parent because this dialog is not on screen yet.
    if ((!link || !link->Connected()) && !AskQuestion(LangText(1518), parentWidget()))
        return QDialog::Rejected;
    return exec();
}

void TFLoadSoft::BitBtn3Click()
{
    if (FSent)
        return;
    const QString name = OpenFileName(this, LangText(1505), {LangText(6062), QStringLiteral("*.Bin")});
    if (name.isEmpty())
        return;
    BitBtn1->setEnabled(false);
    resetLabels();
    FValid = false;
    FStream.clear();
    if (!FFile.Load(name)) {
        ShowError(LangText(1512) + u' ' + QFileInfo(name).absoluteFilePath(), this);
        return;
    }
    FStream = FFile.Data();
    setCaption(Panel1, QFileInfo(name).fileName());
    DetectVersion();
}

void TFLoadSoft::DetectVersion()
{
    setCaption(Label4, LangText(1514) + QStringLiteral(": ") + groupedNumber(FFile.Size()) + QStringLiteral(" Bytes"));
    DetectSignaure();
    if (FValid) {
        setCaption(Label1, LangText(1515) + QStringLiteral(": ") + GetVersion());
        setCaption(Label3, LangText(1516) + QStringLiteral(": ") + FFile.CrcText());
    } else if (FFile.Size() != FirmwareFileSize) {
        // Only a file of the one firmware size is read: its signature was
        // never looked at, and the size is what is wrong.
        setCaption(Label2, LangText(1519));
    }
    fitTexts();
    BitBtn1->setEnabled(FValid && !FSent);
}

void TFLoadSoft::fitTexts()
{
    // A version may take its 40 characters: the dialog grows to show it whole.
    const int need = Label1->contentsMargins().left() + Label1->fontMetrics().horizontalAdvance(Label1->text()) + 4;
    if (need > Label1->minimumWidth()) {
        Label1->setMinimumWidth(need);
        // The labels ignore their hints: the least size is what counts.
        const QSize least = layout()->totalMinimumSize().expandedTo(layout()->totalSizeHint());
        setFixedSize(std::max(width(), least.width()), std::max(height(), least.height()));
    }
}

void TFLoadSoft::DetectSignaure()
{
    FValid = FFile.Valid();
    if (FValid)
        setCaption(Label2, LangText(1513));
}

QString TFLoadSoft::GetVersion() const
{
    // A valid file may carry no version; text 1517 stands in for it.
    return FFile.HasVersion() ? FFile.VersionText() : LangText(1517);
}

void TFLoadSoft::BitBtn1Click()
{
    if (!FValid || FSent)
        return;
    // Writing the receiver's flash is not undone by a second click: ask, No
    // by default.
    if (!AskQuestion(LangFormat(1520, {Panel1->text()}), this))
        return;
    // Whatever the transfer's result: a dialog sends once.
    FSent = true;
    BitBtn1->setEnabled(false);
    BitBtn3->setEnabled(false);
    RadioGroup1->setEnabled(false);
    const TFTraspaso::TMode mode = RadioItem1->isChecked() ? TFTraspaso::tmBootLoader : TFTraspaso::tmSoftware;
    if (FComm) {
        TFTraspaso transfer(this);
        transfer.TrespassData(FComm, mode, FStream);
    } else {
        ShowError(LangText(2202), this);
    }
    BitBtn2->setText(LangText(1));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
}
