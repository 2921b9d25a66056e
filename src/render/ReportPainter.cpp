// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ReportPainter.h"

#include <QIODevice>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

// Draws report pages on a QPainter and writes them as a PDF. The constructor decodes the row
// pictures once, adding one bitmap for each so that the rows' picture indexes fit; one that does
// not decode stays white. PaintPage maps report pixels to the device and calls paintBands, which
// draws header, columns, lines and footer and leaves single labels to paintLabel. The report is
// kept by reference, so it must outlive the painter.
TReportPainter::TReportPainter(const TFQrManLst &report)
    : FReport(report)
    , FBlank(16, 16, QImage::Format_RGB32)
{
    FBlank.fill(Qt::white);
    for (const QByteArray &png : report.Data().Pictures) {
        QImage bitmap = FBlank;
        QImage picture;
        if (picture.loadFromData(png)) {
            QPainter p(&bitmap);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(0, 1, 16, 16), picture);
        }
        FBitmaps.push_back(bitmap);
    }
}

QSizeF TReportPainter::PaperSize() const
{
    if (FReport.Orientation() == TOrientation::Portrait)
        return {TFQrManLst::PageWidthA4, TFQrManLst::PageHeightA4};
    return {TFQrManLst::PageHeightA4, TFQrManLst::PageWidthA4};
}

// Any index without a bitmap, -1 included, gives the blank one. The reference is good for as long
// as this object lives.
const QImage &TReportPainter::RowBitmap(int picture) const
{
    return picture >= 0 && size_t(picture) < FBitmaps.size() ? FBitmaps[size_t(picture)] : FBlank;
}

QImage TReportPainter::HeaderPicture()
{
    // A receiver under a dish, beside the program's name.
    QImage img(TFQrManLst::PictureWidth, TFQrManLst::PictureHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the rounded rectangle are not
    // painted over.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(0x2f, 0x6f, 0xc0));
    sky.setColorAt(1, QColor(0x1b, 0x3a, 0x6a));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(1, 1, 198, 62), 8, 8);
    p.setPen(QPen(Qt::white, 2.5));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counterclockwise from three o'clock: from 200 over 160
    // degrees to 360, the lower half, a bowl open to the top.
    p.drawArc(QRectF(10, 8, 40, 40), 200 * 16, 160 * 16);
    p.drawLine(QPointF(30, 28), QPointF(44, 14));
    p.setBrush(QColor(0xe8, 0x8a, 0x1a));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(12, 44, 36, 10), 2, 2);
    p.setBrush(QColor(0xc8, 0x32, 0x2c));
    p.drawRect(QRectF(16, 47, 10, 4));
    p.setPen(Qt::white);
    QFont font = ReportFont(16, true);
    p.setFont(font);
    p.drawText(QRectF(58, 6, 140, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QIRA 7000"));
    p.setFont(ReportFont(9, false));
    p.drawText(QRectF(58, 36, 140, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Utils"));
    return img;
}

// Draws with the font already set on `p`; `bold` only picks the font to measure, so the caller
// must keep the two in step.
void TReportPainter::paintLabel(QPainter &p, const TLabelBox &box, const QString &text, int flags, bool bold) const
{
    if (text.isEmpty() || box.Width <= 0)
        return;
    const QRectF rect(box.Left, box.Top, box.Width, box.Height);
    // Most texts fit: only those that do not pay for a clip.
    if (FMeasure.TextWidth(text, FReport.FontSize, bold) <= box.Width) {
        p.drawText(rect, flags | Qt::TextSingleLine | Qt::TextDontClip, text);
        return;
    }
    p.save();
    // Intersecting keeps a clip set by the caller in force, and restore() brings it back.
    p.setClipRect(rect, Qt::IntersectClip);
    p.drawText(rect, flags | Qt::TextSingleLine | Qt::TextDontClip, text);
    p.restore();
}

void TReportPainter::paintBands(QPainter &p, const TReportPage &page, double dpi) const
{
    const TFQrManLst &r = FReport;
    const int width = TFQrManLst::AreaWidth(r.Orientation());

    // Page header.
    static const QImage picture = HeaderPicture();
    p.drawImage(QRectF(0, 0, picture.width(), picture.height()), picture);
    p.setPen(Qt::black);
    p.save();
    // A long title wraps onto further lines; the clip keeps them from running into the columns.
    p.setClipRect(QRectF(0, 0, width, TFQrManLst::HeaderBand), Qt::IntersectClip);
    p.setFont(TitleFont(dpi));
    p.drawText(QRectF(0, 16, width, TFQrManLst::HeaderBand - 16), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               r.Title());
    p.restore();
    if (!r.FixedTitle().isEmpty()) {
        p.save();
        const QRectF sub((width - TFQrManLst::SubtitleWidth) / 2.0, TFQrManLst::SubtitleTop,
                         TFQrManLst::SubtitleWidth, TFQrManLst::FontHeight(10));
        p.setClipRect(sub, Qt::IntersectClip);
        p.setFont(ReportFont(10, false, dpi));
        p.drawText(sub, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, r.FixedTitle());
        p.restore();
    }

    // Column headers and detail lines, shrunk evenly when wider than the page.
    p.save();
    // Moved before scaling, so the columns start at the same height whatever the scale; box
    // positions and `y` below are in unscaled report pixels.
    p.translate(0, r.TituloTop());
    const double scale = r.ContentScale();
    p.scale(scale, scale);
    const QFont bold = ReportFont(r.FontSize, true, dpi);
    const QFont normal = ReportFont(r.FontSize, false, dpi);
    p.setFont(bold);
    for (int i = 0; i < r.Blocks; ++i)
        for (const TQrManLst &c : r.ColumnSets[size_t(i)]) {
            paintLabel(p, c.FTitulo, c.FTitulo.Caption, Qt::AlignHCenter | Qt::AlignTop, true);
            p.fillRect(QRectF(c.FTitulo.Left, c.FTitulo.Top + c.FTitulo.Height - 1, c.FTitulo.Width, 1), Qt::black);
        }
    p.setFont(normal);
    double y = r.TituloHeight();
    for (const TReportLine &line : page.Lines) {
        p.save();
        p.translate(0, y);
        for (int i = 0; i < r.Blocks; ++i) {
            // A negative row means that this block has nothing on this line.
            const int row = line.Rows[size_t(i)];
            if (row < 0)
                continue;
            const TIconBox &icon = r.RowIcons[size_t(i)];
            const int pic = r.Data().Picture.value(row, -1);
            if (icon.Visible && pic >= 0)
                p.drawImage(QRectF(icon.Left, icon.Top, icon.Side, icon.Side), RowBitmap(pic));
            for (const TQrManLst &c : r.ColumnSets[size_t(i)])
                paintLabel(p, c.FCampo, r.GetElement(row, c.Code), Qt::AlignLeft | Qt::AlignTop, false);
        }
        p.restore();
        y += r.CampoHeight();
    }
    p.restore();

    // Page footer.
    p.setFont(ReportFont(10, false, dpi));
    const QRectF footer(0, r.FooterTop() + 11, width, TFQrManLst::FontHeight(10));
    p.drawText(footer, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, TFQrManLst::PageLabel(page.Number));
}

// A page number outside those built draws nothing and reports nothing.
void TReportPainter::PaintPage(QPainter &painter, int page, const QRectF &paper, double maxScale) const
{
    if (page < 1 || page > FReport.Pages().size())
        return;
    const QSizeF size = PaperSize();
    // The smallest of the three wins: paper half as wide as the sheet gives at most 0.5, even
    // where the height would allow more.
    const double scale = std::min({maxScale, paper.width() / size.width(), paper.height() / size.height()});
    if (!(scale > 0))
        return;
    painter.save();
    painter.translate(paper.topLeft());
    painter.scale(scale, scale);
    // Comes after the scaling, so the margin shrinks along with the page.
    painter.translate(TFQrManLst::Margin, TFQrManLst::Margin);
    // Fonts are given for the device's resolution, then scaled with the page.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    // At 600 dpi a 10 point font is asked for as 10 * 96 / 600 = 1.6 points; the scale of 600 / 96
    // = 6.25 brings it back to 10.
    paintBands(painter, FReport.Pages().at(page - 1), dpi);
    painter.restore();
}

bool WriteReportPdf(TFQrManLst &report, QIODevice *device, QString &error)
{
    // PaintPage draws pages already built, so they are generated in steps until GeneratePages
    // reports the end.
    while (!report.GeneratePages(64)) {
    }
    QPdfWriter pdf(device);
    pdf.setCreator(QStringLiteral("QIRA 7000 Utils"));
    pdf.setTitle(report.Title());
    pdf.setResolution(600);
    const QPageLayout layout(QPageSize(QPageSize::A4),
                             report.Orientation() == TOrientation::Portrait ? QPageLayout::Portrait
                                                                             : QPageLayout::Landscape,
                             QMarginsF(0, 0, 0, 0));
    // With no margins pdf.width() and pdf.height() cover the whole sheet; PaintPage adds the
    // report's own margin. Resolution and layout must be set before those sizes are read.
    pdf.setPageLayout(layout);
    // Declared after `pdf`, so on an early return it is destroyed while its device still exists.
    QPainter painter;
    if (!painter.begin(&pdf)) {
        error = device->errorString();
        return false;
    }
    const TReportPainter pages(report);
    const QRectF paper(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
    for (int k = 1; k <= report.Pages().size(); ++k) {
        // begin() has already opened the first page, so a new one is needed from the second on.
        if (k > 1 && !pdf.newPage()) {
            error = device->errorString();
            return false;
        }
        pages.PaintPage(painter, k, paper, pdf.resolution() / 96.0);
    }
    // Ending finishes the document, so a device failure can still show up here.
    if (!painter.end()) {
        error = device->errorString();
        return false;
    }
    return true;
}
