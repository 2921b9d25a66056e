// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/dbm.h"

#include <QPainter>

#include <algorithm>

namespace {

// round(count / span * offset), halves away from zero, in integers.
int scaled(int count, int span, int offset)
{
    // A zero span reaches this from LitCount() when the green zone is empty and the position is at
    // or below zero, so the guard prevents a division by zero.
    if (span <= 0)
        return 0;
    // Adding span before dividing by twice the span rounds to the nearest integer, which holds
    // only for an offset of zero or more; the callers ensure that. With 10 segments over a span of
    // 70, offset 3 gives 130 / 140 = 0 and offset 4 gives 150 / 140 = 1.
    const qint64 num = qint64(count) * offset * 2 + span;
    return int(num / (qint64(span) * 2));
}

} // namespace

// The size set here is just a starting size, since cellRect() works from whatever size it is
// handed.
Tdbmeter::Tdbmeter(QWidget *parent)
    : TDrawnControl(parent)
{
    resize(100, 10);
    // Qt does not erase the background of an opaque widget, so paintControl() has to cover the
    // whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Setting the value already held returns early, so changed() runs only on a real difference.
// Position goes through this macro unclamped: negative or oversized levels are stored as given and
// LitCount() copes with them.
#define DBM_SETTER(Name, Field, Type)                                                           \
    void Tdbmeter::Set##Name(Type v)                                                            \
    {                                                                                           \
        if (Field == v)                                                                         \
            return;                                                                             \
        Field = v;                                                                              \
        changed();                                                                              \
    }

DBM_SETTER(GreenColor, FGreenColor, const QColor &)
DBM_SETTER(YellowColor, FYellowColor, const QColor &)
DBM_SETTER(RedColor, FRedColor, const QColor &)
DBM_SETTER(GreenBack, FGreenBack, const QColor &)
DBM_SETTER(YellowBack, FYellowBack, const QColor &)
DBM_SETTER(RedBack, FRedBack, const QColor &)
DBM_SETTER(ShowJustOne, FShowJustOne, bool)
DBM_SETTER(SepColor, FSepColor, const QColor &)
DBM_SETTER(Style, FStyle, TdbStyle)
DBM_SETTER(Direction, FDirection, TdbDirection)
DBM_SETTER(BevelStyle, FBevelStyle, TBevelStyle)
DBM_SETTER(Position, FPosition, int)
#undef DBM_SETTER

// Counts, spans and widths are never negative.
#define DBM_COUNT_SETTER(Name, Field)                                                           \
    void Tdbmeter::Set##Name(int v)                                                             \
    {                                                                                           \
        v = std::max(v, 0);                                                                     \
        if (Field == v)                                                                         \
            return;                                                                             \
        Field = v;                                                                              \
        changed();                                                                              \
    }

DBM_COUNT_SETTER(Greens, FGreens)
DBM_COUNT_SETTER(Yellows, FYellows)
DBM_COUNT_SETTER(Reds, FReds)
DBM_COUNT_SETTER(GreenMax, FGreenMax)
DBM_COUNT_SETTER(YellowMax, FYellowMax)
DBM_COUNT_SETTER(RedMax, FRedMax)
DBM_COUNT_SETTER(SepWidth, FSepWidth)
DBM_COUNT_SETTER(BevelWidth, FBevelWidth)
#undef DBM_COUNT_SETTER

int Tdbmeter::LitCount() const
{
    // Each zone has its own scale, and the spans are laid end to end. With the default 10, 3 and 2
    // segments over 70, 20 and 10, position 75 lies 5 into yellow: 10 + scaled(3, 20, 5) = 11 lit.
    const int n = SegmentCount();
    // A zone without segments covers no span.
    const int gs = FGreens > 0 ? FGreenMax : 0;
    const int ys = FYellows > 0 ? FYellowMax : 0;
    const int rs = FReds > 0 ? FRedMax : 0;
    const int p = FPosition;
    int lit;
    // The sum is taken in 64 bits because three large spans could overflow an int. Reaching the
    // end also ends the search, so the branches below never see a position beyond the last zone.
    if (qint64(p) >= qint64(gs) + ys + rs) {
        lit = n;
    } else if (p <= gs) {
        // Also takes every position at or below zero: an empty green zone
        // leaves the bar dark there.
        lit = scaled(FGreens, gs, std::max(p, 0));
    } else if (p <= gs + ys) {
        lit = FGreens + scaled(FYellows, ys, p - gs);
        // A position past the green span shows at least one yellow segment even when rounding
        // gives none: 71 yields scaled(3, 20, 1) = 0, raised from 10 to 11. Red does the same
        // below.
        if (lit == FGreens)
            ++lit;
    } else {
        lit = FGreens + FYellows + scaled(FReds, rs, p - gs - ys);
        if (lit == FGreens + FYellows)
            ++lit;
    }
    // Any positive position lights something, so 3 of 70 still shows one segment.
    if (p > 0 && lit == 0)
        lit = 1;
    // The minimum of one above would be wrong for a bar without segments; the clamp brings it back
    // to 0.
    return std::clamp(lit, 0, n);
}

bool Tdbmeter::SegmentLit(int i) const
{
    const int lit = LitCount();
    if (i < 1 || i > SegmentCount())
        return false;
    // In single mode only the last lit segment shows. A count of 0 matches no segment, because i
    // starts at 1.
    return FShowJustOne ? i == lit : i <= lit;
}

// Expects i from 1 to SegmentCount() and does not check it; anything past yellow gets the red
// pair.
void Tdbmeter::zoneColors(int i, QColor *lit, QColor *unlit) const
{
    if (i <= FGreens) {
        *lit = FGreenColor;
        *unlit = FGreenBack;
    } else if (i <= FGreens + FYellows) {
        *lit = FYellowColor;
        *unlit = FYellowBack;
    } else {
        *lit = FRedColor;
        *unlit = FRedBack;
    }
}

QRect Tdbmeter::cellRect(int i, QSize size) const
{
    const int n = SegmentCount();
    // The stored bevel width takes no room while the style is bvNone.
    const int bevel = FBevelStyle == bvNone ? 0 : FBevelWidth;
    const QRect area = QRect(QPoint(0, 0), size).adjusted(bevel, bevel, -bevel, -bevel);
    if (n <= 0 || i < 1 || i > n || area.isEmpty())
        return QRect();
    const bool horizontal = FStyle == dsHorizontal;
    // Integer division keeps the cells equal and leaves the remainder at the right or bottom. 100
    // pixels for 15 segments give cells of 6, so 10 pixels stay in the separator colour.
    const int cell = (horizontal ? area.width() : area.height()) / n;
    if (FSepWidth >= cell)
        return QRect();
    // Reversing changes only the slot: with 15 segments, segment 1 moves from slot 0 to slot 14.
    const int k = FDirection == ddRightDown ? i - 1 : n - i;
    const int len = cell - FSepWidth;
    if (horizontal)
        return QRect(area.left() + k * cell, area.top(), len, area.height());
    return QRect(area.left(), area.top() + k * cell, area.width(), len);
}

void Tdbmeter::paintControl(QPainter &p, QSize size) const
{
    const QRect all(QPoint(0, 0), size);
    // This fill also supplies the separators and the leftover strip, as the segments are painted
    // over it.
    p.fillRect(all, FSepColor);
    const int n = SegmentCount();
    for (int i = 1; i <= n; ++i) {
        const QRect r = cellRect(i, size);
        // Cells share one size, so if one is empty the rest are too.
        if (r.isEmpty())
            break;
        QColor lit, unlit;
        zoneColors(i, &lit, &unlit);
        p.fillRect(r, SegmentLit(i) ? lit : unlit);
    }
    if (FBevelStyle != bvNone && FBevelWidth > 0) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor topLeft = FBevelStyle == bvRaised ? light : dark;
        const QColor bottomRight = FBevelStyle == bvRaised ? dark : light;
        // The bevel is built from one-pixel rings, each a step further in, and stops early when
        // the control is too small for the next one.
        for (int k = 0; k < FBevelWidth; ++k) {
            const QRect r = all.adjusted(k, k, -k - 1, -k - 1);
            if (r.width() <= 0 || r.height() <= 0)
                break;
            p.setPen(topLeft);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            // Drawn second, this colour takes the two corners that both pairs of lines share.
            p.setPen(bottomRight);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
    }
}
