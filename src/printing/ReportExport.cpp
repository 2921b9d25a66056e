// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/ReportExport.h"

#include "printing/QrManLst.h"
#include "support/FileIO.h"
#include "support/Utils.h"

#include <QBuffer>

#include <QRegularExpression>

#include <algorithm>

namespace {

// Row texts as printed, captions first.
QList<QStringList> table(const TFQrManLst &report)
{
    // Row 0 holds the captions, so source row r is at r + 1. Every row gets exactly one text per
    // chosen column, which lets the callers index by column without a check. The list has its
    // caption row even when the report has no rows.
    QList<QStringList> out;
    QStringList captions;
    for (const TChosenColumn &c : report.Columns())
        captions << c.Caption;
    out << captions;
    for (int row = 0; row < report.RowCount(); ++row) {
        QStringList texts;
        for (const TChosenColumn &c : report.Columns())
            texts << report.GetElement(row, c.Code);
        out << texts;
    }
    return out;
}

bool isNumber(const QString &text)
{
    // Matches a plain number with an optional sign and one decimal part: "-3.5" and "+12,5" do,
    // "-3 dB" and "-" do not. Being static, the pattern is built once for all fields.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
    return number.match(text).hasMatch();
}

// The apostrophe goes in before the quoting, so it ends up inside the quotes: =A,B is written as
// "'=A,B". A number such as -12,5 gets no apostrophe but is quoted for its comma.
QString csvField(QString text)
{
    // A lone "-" (a channel without a number) is no formula either.
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.at(0)) && !isNumber(text) && text != u"-")
        text.prepend(u'\'');
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n'))
        return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text;
}

QString html(const QString &text)
{
    // The apostrophe is replaced after the other characters; the other way round, the & of its own
    // entity would be escaped again.
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

} // namespace

bool WriteCsv(QIODevice &out, const QList<TChosenColumn> &columns, int rows, const TElementText &element)
{
    const auto record = [&out](const QStringList &fields) {
        return WriteAll(out, (fields.join(u',') + QStringLiteral("\r\n")).toUtf8());
    };
    QStringList fields;
    for (const TChosenColumn &c : columns)
        fields << csvField(c.Caption);
    // The byte order mark must be the first bytes written, ahead of the captions; if it fails, the
    // header is not tried.
    if (!WriteAll(out, "\xEF\xBB\xBF") || !record(fields))
        return false;
    for (int row = 0; row < rows; ++row) {
        fields.clear();
        // Texts are asked for in row order and, within a row, in print order. Only the fields of
        // the current row are held, and a failed write stops before the next row is asked for.
        for (const TChosenColumn &c : columns)
            fields << csvField(element(row, c.Code));
        if (!record(fields))
            return false;
    }
    return true;
}

QByteArray ReportCsv(const TFQrManLst &report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Goes through the same writer as the streamed file, so both give the same bytes for the same
    // texts. GetElement works on source rows, so the page layout plays no part.
    WriteCsv(buffer, report.Columns(), report.RowCount(),
             [&report](int row, int code) { return report.GetElement(row, code); });
    return bytes;
}

QByteArray ReportHtml(const TFQrManLst &report)
{
    const QList<QStringList> rows = table(report);
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
                  html(report.Title()) + QStringLiteral("</title>\n</head>\n<body>\n<h1>") + html(report.Title()) +
                  QStringLiteral("</h1>\n");
    if (!report.FixedTitle().isEmpty())
        out += QStringLiteral("<h2>") + html(report.FixedTitle()) + QStringLiteral("</h2>\n");
    out += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // The first row is the captions and gets header cells.
        const QString cell = r == 0 ? QStringLiteral("th") : QStringLiteral("td");
        out += QStringLiteral("<tr>");
        for (const QString &t : rows.at(r))
            out += u'<' + cell + u'>' + html(t) + QStringLiteral("</") + cell + u'>';
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n</body>\n</html>\n");
    return out.toUtf8();
}

QByteArray ReportText(const TFQrManLst &report)
{
    const QList<QStringList> rows = table(report);
    const qsizetype n = report.Columns().size();
    std::vector<qsizetype> widths(size_t(n), 0);
    // The captions are in rows too, so a column is at least as wide as its caption. Widths count
    // UTF-16 units, the same measure leftJustified pads by.
    for (const QStringList &r : rows)
        for (qsizetype c = 0; c < n; ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], r.at(c).size());
    auto line = [&](const QStringList &texts) -> QString {
        QString l;
        for (qsizetype c = 0; c < n; ++c) {
            if (c > 0)
                l += QStringLiteral("  ");
            // Pads to the column width, then two blanks separate the columns: with widths 4 and 6
            // the second column starts at position 6. TrimRight then removes the padding left at
            // the end of the line.
            l += texts.at(c).leftJustified(widths[size_t(c)]);
        }
        return TrimRight(l) + QStringLiteral("\r\n");
    };
    QString out = report.Title() + QStringLiteral("\r\n");
    if (!report.FixedTitle().isEmpty())
        out += report.FixedTitle() + QStringLiteral("\r\n");
    out += QStringLiteral("\r\n");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        out += line(rows.at(r));
        if (r == 0) {
            // Dashes under the captions, as long as each column is wide: widths 4 and 6 give 4
            // dashes, two blanks and 6 dashes.
            QStringList rules;
            for (qsizetype c = 0; c < n; ++c)
                rules << QString(widths[size_t(c)], u'-');
            out += line(rules);
        }
    }
    return out.toUtf8();
}
