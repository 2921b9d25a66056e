// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logic/IntKeysLogic.h"

#include <QDialog>
#include <QFont>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPainter;

// The picture area of the keypad helper: the key sequence in centred lines,
// as wide as the window's area; a sequence too wide for one line wraps between
// symbols and the area grows by a line.
class TKeyArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int AreaWidth = 379;
    static constexpr int AreaHeight = 34; // one line

    explicit TKeyArea(QWidget *parent = nullptr);

    // Lays the keys out anew, resizes the area and repaints all of it.
    void SetSequence(const QString &keys);
    QString Sequence() const { return FKeys; }
    int LineCount() const { return int(FLines.size()); }
    // Draws keys from x on the line whose top is `top`: the red key at top + 11,
    // any other key's character at top + 10. Returns x after the last symbol.
    int OutFmt(int x, int top, QStringView keys, QPainter &canvas) const;
    // The whole area: background, then every line.
    void Paint(QPainter &canvas) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int heightFor(int lines) const;

    QFont FFont;
    QPixmap ImageList1; // the red key, 16 by 16
    int FPitch;         // distance between the tops of two lines
    QString FKeys;
    QList<TKeyLine> FLines;
};

// "Introducir Datos Alfanuméricos": the remote-control keys that type a
// hexadecimal text. Reads and changes no data.
class TFIntKeys : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxText = 128;

    explicit TFIntKeys(QWidget *parent = nullptr);

    void Edit1Change();
    TKeyArea *Area() const { return I; }

private:
    QLabel *Label1;
    QLineEdit *Edit1;
    QLabel *Label2;
    TKeyArea *I;
};

// The tools list's keypad row: opens the helper modally, with or without a list.
void RunIntKeys(QWidget *parent);
