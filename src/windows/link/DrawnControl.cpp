// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/DrawnControl.h"

#include <QPainter>

// Property changes and resizes only drop the cached pixmap; the next paint redraws it through
// paintControl and copies it out.
void TDrawnControl::changed()
{
    FBuffer = QPixmap();
    update();
}

void TDrawnControl::resizeEvent(QResizeEvent *event)
{
    FBuffer = QPixmap();
    QWidget::resizeEvent(event);
}

void TDrawnControl::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    const qreal dpr = devicePixelRatioF();
    // Moving to a screen with another pixel ratio also makes the buffer stale.
    if (FBuffer.isNull() || FBuffer.devicePixelRatio() != dpr) {
        FBuffer = QPixmap(size() * dpr);
        FBuffer.setDevicePixelRatio(dpr);
        QPainter bp(&FBuffer);
        paintControl(bp, size());
    }
    QPainter p(this);
    p.drawPixmap(0, 0, FBuffer);
}
