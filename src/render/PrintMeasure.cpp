// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PrintMeasure.h"

#include "render/ReportFonts.h"
#include "support/Ansi.h"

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

TFontMeasure::TFace::TFace(const QFontMetricsF &metrics)
    : Metrics(metrics)
{
    Advances.fill(-1);
    Additive = AddsUp(Metrics);
}

bool TFontMeasure::AddsUp(const QFontMetricsF &metrics)
{
    // Pairs a font commonly kerns or joins: when the whole differs from its
    // characters, the font is measured text by text.
    const QString probe = QStringLiteral("ffi fl AV To Wa Yo LT r. \u00C0V");
    double sum = 0;
    for (QChar c : probe)
        sum += metrics.horizontalAdvance(QString(c));
    return sum == metrics.horizontalAdvance(probe);
}

double TFontMeasure::wholeWidth(TFace &face, const QString &text)
{
    const auto known = face.Widths.constFind(text);
    if (known != face.Widths.constEnd())
        return *known;
    const double w = face.Metrics.horizontalAdvance(text);
    face.Widths.insert(text, w);
    return w;
}

double TFontMeasure::TextWidth(const QString &text, int pointSize, bool bold)
{
    const int key = pointSize * 2 + (bold ? 1 : 0);
    auto it = FFaces.find(key);
    if (it == FFaces.end())
        it = FFaces.emplace(key, TFace(QFontMetricsF(ReportFont(pointSize, bold), &FDevice))).first;
    TFace &face = it->second;
    if (!face.Additive)
        return wholeWidth(face, text);
    // Advances are whole 64ths of a pixel: the sum is exact in any order.
    double w = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Controls (a tab's width depends on where it stands) and characters
        // outside the code page go the long way.
        const int b = u < 0x20 || (u >= 0x7F && u <= 0x9F) ? -1 : AnsiByte(c);
        if (b < 0)
            return wholeWidth(face, text);
        double &advance = face.Advances[size_t(b)];
        if (advance < 0)
            advance = face.Metrics.horizontalAdvance(QString(c));
        w += advance;
    }
    return w;
}
