// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/ReportData.h"

#include "support/Progress.h"
#include "support/Utils.h"

#include <QHash>

// Copies a model's texts and row pictures into data the report owns, and gives the text printed
// for a cell. FromModel reads the headers, then row after row, cleaning texts with PrintableText
// and leaving each row an index into the shared pictures. ElementText works later, when a cell is
// read, so the stored sub-items still have their trailing blanks.
QString ElementText(int row, int code, const QString &cell)
{
    if (code == NumCode)
        return QString::number(qint64(row) + 1);
    // The caption prints as it is; sub-items lose their trailing blanks.
    return code == 0 ? cell : TrimRight(cell);
}

QString PrintableText(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // One blank for each character, so the length stays the same: a CR LF pair becomes two
        // blanks.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            c = u' ';
    }
    return out;
}

int TReportData::AddPicture(const QByteArray &png)
{
    if (png.isEmpty())
        return -1;
    // Compares whole byte arrays one after another; FromModel's hash limits this search to once
    // per distinct picture.
    const qsizetype i = Pictures.indexOf(png);
    if (i >= 0)
        return int(i);
    Pictures << png;
    return int(Pictures.size() - 1);
}

QString ReportCellText(const QAbstractItemModel &model, int row, int column)
{
    return PrintableText(model.data(model.index(row, column), Qt::DisplayRole).toString());
}

TReportData TReportData::FromModel(const QAbstractItemModel &model, TProgress *progress)
{
    TReportData data;
    const int columns = model.columnCount();
    const int rows = model.rowCount();
    for (int c = 0; c < columns; ++c)
        data.Headers << PrintableText(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    data.Cells.reserve(rows);
    data.Picture.reserve(rows);
    // Rows share a handful of pictures: look each one up once by its bytes.
    QHash<QByteArray, int> known;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            cells << ReportCellText(model, r, c);
        data.Cells << cells;
        int picture = -1;
        if (columns > 0) {
            const QByteArray png = model.data(model.index(r, 0), RowPictureRole).toByteArray();
            if (!png.isEmpty()) {
                const auto it = known.constFind(png);
                // Rows with pictures A, B, A get the indexes 0, 1, 0.
                picture = it != known.constEnd() ? *it : data.AddPicture(png);
                known.insert(png, picture);
            }
        }
        // Added for every row, also as -1, so that Picture and Cells stay in step.
        data.Picture << picture;
        // Reports at rows 0, 256, 512 and so on, to keep the cost per row low.
        if (progress && (r & 255) == 0)
            progress->step(r, rows);
    }
    return data;
}
