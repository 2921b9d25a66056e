// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render/PrintMeasure.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QIODevice;
class QPainter;

// Draws the pages of a report on any painter (a QImage, a QPdfWriter, a
// QPrinter, the preview's view): page header with picture, title and
// subtitle, column headers, the detail lines with their row pictures and the
// footer "Página n". Labels are clipped to their boxes.
class TReportPainter {
public:
    explicit TReportPainter(const TFQrManLst &report);

    // The A4 sheet of the report's orientation in report pixels.
    QSizeF PaperSize() const;
    // Page `page` (from 1, among the pages built so far) on `paper`, a sheet
    // in the painter's coordinates. The page keeps its proportions and is
    // drawn at most `maxScale` device units per report pixel: a smaller
    // sheet shrinks it evenly, a larger one does not blow it up.
    void PaintPage(QPainter &painter, int page, const QRectF &paper, double maxScale) const;

    // The row picture as the report prints it: 16 by 16 on white, one pixel down.
    const QImage &RowBitmap(int picture) const;
    // The header picture (200 by 64).
    static QImage HeaderPicture();

private:
    void paintBands(QPainter &p, const TReportPage &page, double dpi) const;
    void paintLabel(QPainter &p, const TLabelBox &box, const QString &text, int flags, bool bold) const;

    const TFQrManLst &FReport;
    std::vector<QImage> FBitmaps;
    QImage FBlank;
    mutable TFontMeasure FMeasure;
};

// Every page of `report` as PDF into `device` (A4, the report's orientation).
// False with a reason when the device fails.
bool WriteReportPdf(TFQrManLst &report, QIODevice *device, QString &error);
