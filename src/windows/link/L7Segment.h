// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/link/DrawnControl.h"

#include <QColor>

class QPainter;

// One element of the receiver's red front display: a digit with its decimal
// point, a colon, or a single dot.
class TL7Segment : public TDrawnControl {
    Q_OBJECT
public:
    enum TTipoSegmento { ts7Segment, ts2Puntos, ts1Punto };
    Q_ENUM(TTipoSegmento)

    explicit TL7Segment(QWidget *parent = nullptr);

    QChar DigitValue() const { return FDigitValue; }
    // A character outside the display's table is ignored.
    void SetDigitValue(QChar value);
    TTipoSegmento TipoDeSegmento() const { return FTipo; }
    void SetTipoDeSegmento(TTipoSegmento tipo);
    QColor ColorBackGround() const { return FColorBackGround; }
    void SetColorBackGround(const QColor &color);
    QColor ColorDigitOff() const { return FColorDigitOff; }
    void SetColorDigitOff(const QColor &color);
    QColor ColorDigitOn() const { return FColorDigitOn; }
    void SetColorDigitOn(const QColor &color);
    int SideMargin() const { return FSideMargin; }
    void SetSideMargin(int pixels);
    int TopMargin() const { return FTopMargin; }
    void SetTopMargin(int pixels);
    bool Punto() const { return FPunto; }
    void SetPunto(bool lit);
    bool PowerOn() const { return FPowerOn; }
    void SetPowerOn(bool on);

    // Segments 1 top, 2 upper left, 3 upper right, 4 middle, 5 lower left,
    // 6 lower right, 7 bottom.
    bool SegmentLit(int segment) const;
    // Bit i-1 set when segment i is lit for `c`; -1 when the table lacks it.
    static int patternOf(QChar c);
    // The box a digit's segment is drawn in, for an element of `size`.
    static QRectF segmentBox(int segment, QSize size, int sideMargin, int topMargin);

    void paintControl(QPainter &p, QSize size) const override;

    QSize sizeHint() const override;

private:
    QColor colorFor(bool lit) const;

    QChar FDigitValue = u'0';
    int FPattern;
    TTipoSegmento FTipo = ts7Segment;
    QColor FColorBackGround = Qt::black;
    QColor FColorDigitOff = QColor(0x40, 0x40, 0x40);
    QColor FColorDigitOn = Qt::red;
    int FSideMargin = 5;
    int FTopMargin = 3;
    bool FPunto = false;
    bool FPowerOn = true;
};
