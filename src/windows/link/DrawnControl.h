// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;

// Base of the display controls: the picture is drawn off-screen at the
// screen's pixel density and copied in one piece, so a control that changes
// ten times a second never flickers and stays sharp on high-DPI screens.
class TDrawnControl : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Draws the control into a painter whose area is `size` logical pixels.
    virtual void paintControl(QPainter &p, QSize size) const = 0;

protected:
    // A property changed: draw again at the next paint.
    void changed();
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap FBuffer; // empty when it must be drawn again
};
