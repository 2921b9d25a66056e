// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/link/DrawnControl.h"

#include <QColor>

class QPainter;

// A bar of coloured segments in up to three zones (green, yellow, red), lit up
// to a level. The transfer window uses it as a running light.
class Tdbmeter : public TDrawnControl {
    Q_OBJECT
public:
    enum TdbStyle { dsHorizontal, dsVertical };
    Q_ENUM(TdbStyle)
    // ddRightDown: segment 1 at the left (or top); ddLeftUp: reversed.
    enum TdbDirection { ddRightDown, ddLeftUp };
    Q_ENUM(TdbDirection)
    enum TBevelStyle { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelStyle)

    explicit Tdbmeter(QWidget *parent = nullptr);

    int Greens() const { return FGreens; }
    void SetGreens(int n);
    int Yellows() const { return FYellows; }
    void SetYellows(int n);
    int Reds() const { return FReds; }
    void SetReds(int n);
    int GreenMax() const { return FGreenMax; }
    void SetGreenMax(int v);
    int YellowMax() const { return FYellowMax; }
    void SetYellowMax(int v);
    int RedMax() const { return FRedMax; }
    void SetRedMax(int v);
    QColor GreenColor() const { return FGreenColor; }
    void SetGreenColor(const QColor &c);
    QColor YellowColor() const { return FYellowColor; }
    void SetYellowColor(const QColor &c);
    QColor RedColor() const { return FRedColor; }
    void SetRedColor(const QColor &c);
    QColor GreenBack() const { return FGreenBack; }
    void SetGreenBack(const QColor &c);
    QColor YellowBack() const { return FYellowBack; }
    void SetYellowBack(const QColor &c);
    QColor RedBack() const { return FRedBack; }
    void SetRedBack(const QColor &c);
    bool ShowJustOne() const { return FShowJustOne; }
    void SetShowJustOne(bool on);
    int SepWidth() const { return FSepWidth; }
    void SetSepWidth(int pixels);
    QColor SepColor() const { return FSepColor; }
    void SetSepColor(const QColor &c);
    TdbStyle Style() const { return FStyle; }
    void SetStyle(TdbStyle s);
    TdbDirection Direction() const { return FDirection; }
    void SetDirection(TdbDirection d);
    TBevelStyle BevelStyle() const { return FBevelStyle; }
    void SetBevelStyle(TBevelStyle b);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int pixels);
    int Position() const { return FPosition; }
    void SetPosition(int level);

    int SegmentCount() const { return FGreens + FYellows + FReds; }
    // How many segments the current position lights (0 .. SegmentCount()).
    int LitCount() const;
    // Whether segment i (1-based, counted from the start of the bar) is drawn lit.
    bool SegmentLit(int i) const;
    // The cell of segment i inside an area of `size`; empty when the cells
    // are too small to draw.
    QRect cellRect(int i, QSize size) const;

    void paintControl(QPainter &p, QSize size) const override;

private:
    void zoneColors(int i, QColor *lit, QColor *unlit) const;

    int FGreens = 10, FYellows = 3, FReds = 2;
    int FGreenMax = 70, FYellowMax = 20, FRedMax = 10;
    QColor FGreenColor = QColor(0x00, 0xff, 0x00), FYellowColor = QColor(0xff, 0xff, 0x00),
           FRedColor = QColor(0xff, 0x00, 0x00);
    QColor FGreenBack = QColor(0x00, 0x40, 0x00), FYellowBack = QColor(0x40, 0x40, 0x00),
           FRedBack = QColor(0x40, 0x00, 0x00);
    bool FShowJustOne = false;
    int FSepWidth = 1;
    QColor FSepColor = Qt::black;
    TdbStyle FStyle = dsHorizontal;
    TdbDirection FDirection = ddRightDown;
    TBevelStyle FBevelStyle = bvNone;
    int FBevelWidth = 1;
    int FPosition = 0;
};
