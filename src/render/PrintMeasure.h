// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/QrManLst.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <array>
#include <map>

// Fonts of the report. Sizes are in points on a 96-dpi page; `dpi` is the
// vertical resolution of the device drawn on, so that a text keeps its size
// under the painter's scale from report pixels to device pixels. No hinting:
// advances then scale exactly and a column measured here fits everywhere.
QFont ReportFont(int pointSize, bool bold, double dpi = 96);
// The page title: Times New Roman 24 point bold.
QFont TitleFont(double dpi = 96);

// Widths in report pixels through QFontMetricsF on a 96-dpi device. Without
// kerning and ligatures a text is as wide as its characters' advances added
// up, so each printable Windows-1252 character is measured once per font and
// the texts of a report, nearly all distinct, cost one look-up per character.
// Other texts, and every text of a font that shapes its pairs, are measured
// whole, once each.
class TFontMeasure final : public TTextMeasure {
public:
    TFontMeasure();
    double TextWidth(const QString &text, int pointSize, bool bold) override;
    // Whether a font's widths add up character by character (no kerning or
    // joined letters in the pairs that commonly have them): only then are
    // texts measured from their characters' advances.
    static bool AddsUp(const QFontMetricsF &metrics);

private:
    struct TFace {
        explicit TFace(const QFontMetricsF &metrics);
        QFontMetricsF Metrics;
        bool Additive = false;
        // By Windows-1252 byte; negative until measured.
        std::array<double, 256> Advances;
        QHash<QString, double> Widths;
    };
    static double wholeWidth(TFace &face, const QString &text);
    QImage FDevice;
    std::map<int, TFace> FFaces;
};
