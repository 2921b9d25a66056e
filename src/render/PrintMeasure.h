// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/QrManLst.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <map>

// Fonts of the report. Sizes are in points on a 96-dpi page; `dpi` is the
// vertical resolution of the device drawn on, so that a text keeps its size
// under the painter's scale from report pixels to device pixels. No hinting:
// advances then scale exactly and a column measured here fits everywhere.
QFont ReportFont(int pointSize, bool bold, double dpi = 96);
// The page title: Times New Roman 24 point bold.
QFont TitleFont(double dpi = 96);

// Widths in report pixels through QFontMetricsF on a 96-dpi device, each text
// measured once per font.
class TFontMeasure final : public TTextMeasure {
public:
    TFontMeasure();
    double TextWidth(const QString &text, int pointSize, bool bold) override;

private:
    struct TFace {
        QFontMetricsF Metrics;
        QHash<QString, double> Widths;
    };
    QImage FDevice;
    std::map<int, TFace> FFaces;
};
