// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PrintMeasure.h"

#include "render/ReportFonts.h"

namespace {

QFont baseFont(const QString &family, double pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace

QFont ReportFont(int pointSize, bool bold, double dpi)
{
    return baseFont(ReportSansFamily(), pointSize * 96.0 / dpi, bold);
}

QFont TitleFont(double dpi)
{
    return baseFont(ReportSerifFamily(), 24 * 96.0 / dpi, true);
}

TFontMeasure::TFontMeasure()
    : FDevice(1, 1, QImage::Format_RGB32)
{
    // 96 dpi whatever the screen says.
    FDevice.setDotsPerMeterX(3780);
    FDevice.setDotsPerMeterY(3780);
}

double TFontMeasure::TextWidth(const QString &text, int pointSize, bool bold)
{
    const int key = pointSize * 2 + (bold ? 1 : 0);
    auto it = FFaces.find(key);
    if (it == FFaces.end())
        it = FFaces.emplace(key, TFace{QFontMetricsF(ReportFont(pointSize, bold), &FDevice), {}}).first;
    TFace &face = it->second;
    const auto known = face.Widths.constFind(text);
    if (known != face.Widths.constEnd())
        return *known;
    const double w = face.Metrics.horizontalAdvance(text);
    face.Widths.insert(text, w);
    return w;
}
