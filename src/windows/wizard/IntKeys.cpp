// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/wizard/IntKeys.h"

#include "support/Lang.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace {

// Offsets are in pixels from a line's top, so the key picture covers rows 11 to 26.
constexpr int KeySize = 16;
constexpr int KeyTop = 11;
constexpr int CharTop = 10;

// The remote's red key, seen from above: a round red button with a shine.
QPixmap redKey()
{
    QPixmap pm(KeySize, KeySize);
    // A new pixmap's contents are undefined, so the corners outside the circle have to be cleared
    // first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred up and left of the button's middle (8, 8), which puts the shine off-centre.
    QRadialGradient shade(QPointF(6, 5), 9);
    shade.setColorAt(0, QColor(255, 150, 140));
    shade.setColorAt(0.45, QColor(225, 25, 20));
    shade.setColorAt(1, QColor(140, 0, 0));
    p.setPen(QPen(QColor(90, 0, 0), 1));
    p.setBrush(shade);
    p.drawEllipse(QRectF(1, 1, KeySize - 2, KeySize - 2));
    return pm;
}

// Layout and drawing both take their widths from here, so wrapping and centring match what is
// painted. A character gets 2 extra pixels, the red key none.
int symbolWidth(const QFontMetrics &fm, QChar c)
{
    return c == RedKey ? KeySize : fm.horizontalAdvance(c) + 2;
}

} // namespace

TKeyArea::TKeyArea(QWidget *parent)
    : QWidget(parent)
    , ImageList1(redKey())
{
    setObjectName(QStringLiteral("I"));
    FFont = font();
    FFont.setBold(true);
    FFont.setPointSize(12);
    const QFontMetrics fm(FFont);
    // Neighbouring lines overlap by 6 pixels, which only eats into the blank strip above the
    // symbols. With a font 20 high the pitch is max(30, 27) - 6 = 24.
    FPitch = qMax(fm.height() + CharTop, KeySize + KeyTop) - 6;
    setFixedSize(AreaWidth, AreaHeight);
}

int TKeyArea::heightFor(int lines) const
{
    // No lines and one line both give AreaHeight; at a pitch of 24, three lines give 34 + 48 = 82.
    return AreaHeight + qMax(0, lines - 1) * FPitch;
}

void TKeyArea::SetSequence(const QString &keys)
{
    FKeys = keys;
    const QFontMetrics fm(FFont);
    QList<int> widths;
    widths.reserve(keys.size());
    for (QChar c : keys)
        widths.append(symbolWidth(fm, c));
    // The lines index into FKeys, so both must be replaced together.
    FLines = KeyLines(widths, AreaWidth);
    setFixedSize(AreaWidth, heightFor(LineCount()));
    update();
}

QSize TKeyArea::sizeHint() const
{
    return {AreaWidth, heightFor(LineCount())};
}

int TKeyArea::OutFmt(int x, int top, QStringView keys, QPainter &canvas) const
{
    const QFontMetrics fm(FFont);
    canvas.setFont(FFont);
    for (QChar c : keys) {
        if (c == RedKey)
            canvas.drawPixmap(x, top + KeyTop, ImageList1);
        else
            canvas.drawText(x, top + CharTop + fm.ascent(), QString(c));
        x += symbolWidth(fm, c);
    }
    return x;
}

void TKeyArea::Paint(QPainter &canvas) const
{
    canvas.fillRect(QRect(0, 0, width(), height()), palette().color(QPalette::Button));
    canvas.setPen(palette().color(QPalette::ButtonText));
    for (int i = 0; i < FLines.size(); ++i) {
        const TKeyLine &line = FLines.at(i);
        // Centres by the width KeyLines computed for the line.
        const int x = (AreaWidth - line.Width) / 2;
        OutFmt(x, i * FPitch, QStringView(FKeys).mid(line.First, line.Count), canvas);
    }
}

void TKeyArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}

TFIntKeys::TFIntKeys(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FIntKeys"));
    setWindowTitle(LangText(1301));
    auto *main = new QVBoxLayout(this);
    // Keeps the dialog at its size hint, so it follows the key area when SetSequence changes that
    // area's fixed height.
    main->setSizeConstraint(QLayout::SetFixedSize);
    Label1 = new QLabel(LangText(1302), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    main->addWidget(Label1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(MaxText);
    main->addWidget(Edit1);
    main->addSpacing(4);
    Label2 = new QLabel(LangText(1303), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    main->addWidget(Label2);
    I = new TKeyArea(this);
    main->addWidget(I);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
}

void TFIntKeys::Edit1Change()
{
    // Runs on every edit, and the whole sequence is rebuilt from the full text rather than
    // patched.
    I->SetSequence(CnvCol(Acorta(Edit1->text())));
}

void RunIntKeys(QWidget *parent)
{
    // exec blocks until the dialog closes, so the helper can live on the stack.
    TFIntKeys helper(parent);
    helper.exec();
}
