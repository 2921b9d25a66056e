// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/L7Segment.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Lit segments per character, bit i-1 for segment i.
constexpr int seg(int a) { return 1 << (a - 1); }

struct TCharPattern {
    char16_t c;
    int bits;
};

// Case matters: 'B' and 'b' are separate rows, and 'B' shares its mask with '8'. As an example '1'
// is seg(3) | seg(6) = 4 + 32 = 36. No mask is negative, which leaves -1 free to mark a character
// that is not listed.
constexpr TCharPattern kPatterns[] = {
    {u'0', seg(1) | seg(2) | seg(3) | seg(5) | seg(6) | seg(7)},
    {u'1', seg(3) | seg(6)},
    {u'2', seg(1) | seg(3) | seg(4) | seg(5) | seg(7)},
    {u'3', seg(1) | seg(3) | seg(4) | seg(6) | seg(7)},
    {u'4', seg(2) | seg(3) | seg(4) | seg(6)},
    {u'5', seg(1) | seg(2) | seg(4) | seg(6) | seg(7)},
    {u'6', seg(1) | seg(2) | seg(4) | seg(5) | seg(6) | seg(7)},
    {u'7', seg(1) | seg(3) | seg(6)},
    {u'8', seg(1) | seg(2) | seg(3) | seg(4) | seg(5) | seg(6) | seg(7)},
    {u'9', seg(1) | seg(2) | seg(3) | seg(4) | seg(6) | seg(7)},
    {u'-', seg(4)},
    {u'_', seg(7)},
    {u'B', seg(1) | seg(2) | seg(3) | seg(4) | seg(5) | seg(6) | seg(7)},
    {u'E', seg(1) | seg(2) | seg(4) | seg(5) | seg(7)},
    {u'F', seg(1) | seg(2) | seg(4) | seg(5)},
    {u'G', seg(1) | seg(2) | seg(4) | seg(5) | seg(6) | seg(7)},
    {u'L', seg(2) | seg(5) | seg(7)},
    {u'b', seg(2) | seg(4) | seg(5) | seg(6) | seg(7)},
    {u'd', seg(3) | seg(4) | seg(5) | seg(6) | seg(7)},
    {u'e', seg(1) | seg(2) | seg(3) | seg(4) | seg(5) | seg(7)},
    {u'l', seg(2) | seg(5)},
    {u'o', seg(4) | seg(5) | seg(6) | seg(7)},
    {u'r', seg(4) | seg(5)},
    {u't', seg(2) | seg(4) | seg(5) | seg(7)},
};

bool isVertical(int segment)
{
    return segment == 2 || segment == 3 || segment == 5 || segment == 6;
}

// A bar across the middle of the box closed by a triangle at each end.
QPainterPath segmentShape(const QRectF &box, bool vertical)
{
    QPainterPath path;
    // The tips lie at 15% and 85% of the length and the full width runs from 25% to 75%. A box 20
    // high has its tips 3 and 17 below the top and its shoulders at 5 and 15.
    if (vertical) {
        const qreal len = box.height();
        const qreal cx = box.center().x();
        path.moveTo(cx, box.top() + 0.15 * len);
        path.lineTo(box.right(), box.top() + 0.25 * len);
        path.lineTo(box.right(), box.top() + 0.75 * len);
        path.lineTo(cx, box.top() + 0.85 * len);
        path.lineTo(box.left(), box.top() + 0.75 * len);
        path.lineTo(box.left(), box.top() + 0.25 * len);
    } else {
        const qreal len = box.width();
        const qreal cy = box.center().y();
        // The shoulders stand 22.5% of the length in from each end: for a box 40 wide they are at
        // 9 and 31, the tips at 6 and 34.
        const qreal bar = 0.45 * (len / 2);
        path.moveTo(box.left() + 0.15 * len, cy);
        path.lineTo(box.left() + bar, box.top());
        path.lineTo(box.right() - bar, box.top());
        path.lineTo(box.right() - 0.15 * len, cy);
        path.lineTo(box.right() - bar, box.bottom());
        path.lineTo(box.left() + bar, box.bottom());
    }
    path.closeSubpath();
    return path;
}

} // namespace

TL7Segment::TL7Segment(QWidget *parent)
    : TDrawnControl(parent)
    , FPattern(patternOf(u'0'))
{
    resize(30, 40);
    // Qt does not erase the background before painting, so paintControl has to cover the whole
    // area; its opening fillRect does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TL7Segment::patternOf(QChar c)
{
    for (const TCharPattern &p : kPatterns)
        if (p.c == c.unicode())
            return p.bits;
    return -1;
}

void TL7Segment::SetDigitValue(QChar value)
{
    // The lookup comes before any change, so FDigitValue and FPattern always move together and an
    // unknown character leaves the old digit standing.
    const int bits = patternOf(value);
    if (bits < 0 || value == FDigitValue)
        return;
    FDigitValue = value;
    FPattern = bits;
    changed();
}

void TL7Segment::SetTipoDeSegmento(TTipoSegmento tipo)
{
    if (tipo == FTipo)
        return;
    FTipo = tipo;
    changed();
}

void TL7Segment::SetColorBackGround(const QColor &color)
{
    if (color == FColorBackGround)
        return;
    FColorBackGround = color;
    changed();
}

void TL7Segment::SetColorDigitOff(const QColor &color)
{
    if (color == FColorDigitOff)
        return;
    FColorDigitOff = color;
    changed();
}

void TL7Segment::SetColorDigitOn(const QColor &color)
{
    if (color == FColorDigitOn)
        return;
    FColorDigitOn = color;
    changed();
}

void TL7Segment::SetSideMargin(int pixels)
{
    if (pixels == FSideMargin)
        return;
    FSideMargin = pixels;
    changed();
}

void TL7Segment::SetTopMargin(int pixels)
{
    if (pixels == FTopMargin)
        return;
    FTopMargin = pixels;
    changed();
}

// One flag serves all three kinds: the decimal point of a digit, both dots of the colon, or the
// single dot.
void TL7Segment::SetPunto(bool lit)
{
    if (lit == FPunto)
        return;
    FPunto = lit;
    changed();
}

void TL7Segment::SetPowerOn(bool on)
{
    if (on == FPowerOn)
        return;
    FPowerOn = on;
    changed();
}

bool TL7Segment::SegmentLit(int segment) const
{
    // The range check also keeps seg() from shifting by a negative count. The power state is not
    // considered here; colorFor applies it.
    if (segment < 1 || segment > 7)
        return false;
    return (FPattern & seg(segment)) != 0;
}

QSize TL7Segment::sizeHint() const
{
    return {30, 40};
}

QColor TL7Segment::colorFor(bool lit) const
{
    // With the power off everything lit falls back to the off colour, while the digit and dot are
    // kept for when it returns.
    return FPowerOn && lit ? FColorDigitOn : FColorDigitOff;
}

QRectF TL7Segment::segmentBox(int segment, QSize size, int s, int t)
{
    const int w = size.width();
    const int h = size.height();
    // Integer arithmetic throughout. For 29 x 37 with margins 5 and 3: h6 = 2, vw = 5, vlen = 15 +
    // 2 = 17, lowY = 15 + 3 - 2 + 1 = 17. The upper bars span 3 to 20 and the lower ones 17 to 34;
    // the tapered ends of segmentShape fall in that overlap.
    const int h6 = qRound(0.06 * h);
    const int vw = w / 5;
    const int vlen = (h - 2 * t) / 2 + h6;
    const int lowY = (h - 2 * t) / 2 + t - h6 + 1;
    const int hlen = w - 2 * s;
    const int hth = w / 6;
    switch (segment) {
    case 1: return QRectF(s, t, hlen, hth);
    case 2: return QRectF(s, t, vw, vlen);
    case 3: return QRectF(w - s - vw, t, vw, vlen);
    case 4: return QRectF(s, h / 2 - hth / 2, hlen, hth);
    case 5: return QRectF(s, lowY, vw, vlen);
    case 6: return QRectF(w - s - vw, lowY, vw, vlen);
    case 7: return QRectF(s, h - t - hth, hlen, hth);
    default: return QRectF();
    }
}

void TL7Segment::paintControl(QPainter &p, QSize size) const
{
    const int w = size.width();
    const int h = size.height();
    p.fillRect(QRect(QPoint(0, 0), size), FColorBackGround);
    if (w <= 0 || h <= 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    switch (FTipo) {
    case ts7Segment: {
        for (int i = 1; i <= 7; ++i) {
            // Margins too large for the element leave empty or negative boxes: 30 wide with a side
            // margin of 15 gives hlen 0, so segments 1, 4 and 7 are left out.
            const QRectF box = segmentBox(i, size, FSideMargin, FTopMargin);
            if (box.width() <= 0 || box.height() <= 0)
                continue;
            p.setBrush(colorFor(SegmentLit(i)));
            p.drawPath(segmentShape(box, isVertical(i)));
        }
        const int d = qRound(0.09 * w);
        // The point's box ends here, reaching slightly into both margins. For 29 x 37 with margins
        // 5 and 3, d is 3 and the box runs from (23, 32) to (26, 35).
        const QPointF corner(w - FSideMargin + 2, h - FTopMargin + 1);
        p.setBrush(colorFor(FPunto));
        p.drawEllipse(QRectF(corner.x() - d, corner.y() - d, d, d));
        break;
    }
    case ts2Puntos: {
        const qreal r = qRound(0.06 * h);
        const qreal cx = w / 2.0;
        // The second dot sits at twice this rounded height: 37 high gives centres at 12 and 24.
        const int cy = qRound(h / 3.0);
        p.setBrush(colorFor(FPunto));
        p.drawEllipse(QPointF(cx, cy), r, r);
        p.drawEllipse(QPointF(cx, 2 * cy), r, r);
        break;
    }
    case ts1Punto: {
        const qreal r = qRound(0.09 * h);
        p.setBrush(colorFor(FPunto));
        p.drawEllipse(QPointF(w / 2.0, h / 2.0), r, r);
        break;
    }
    }
}
