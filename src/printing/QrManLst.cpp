// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/QrManLst.h"

#include "support/Lang.h"
#include "support/Progress.h"
#include "support/Utils.h"

#include <algorithm>
#include <cmath>

// Lays out report columns in pixels and deals the source rows out to pages. BeginRep measures the
// columns and RestoreRep takes finished boxes; both first go through start, which clears the old
// report, and then through place, which adds the labels and sets the band heights. Those heights
// and the orientation decide how many lines fit, so a layout must come before GeneratePages.
// NeedData and GeneratePages share RowCounter: a call to NeedData between two batches of pages
// would take rows away from the next page.
TTextMeasure::~TTextMeasure() = default;

bool IsReportFontSize(int size)
{
    return std::find(ReportFontSizes.begin(), ReportFontSizes.end(), size) != ReportFontSizes.end();
}

int TFQrManLst::WidthPap(TOrientation orientation)
{
    return orientation == TOrientation::Portrait ? 730 : 1050;
}

int TFQrManLst::AreaWidth(TOrientation orientation)
{
    return orientation == TOrientation::Portrait ? 718 : 1047;
}

int TFQrManLst::AreaHeight(TOrientation orientation)
{
    return orientation == TOrientation::Portrait ? 1047 : 718;
}

int TFQrManLst::FontHeight(int size)
{
    // Points are 1/72 inch and pixels 1/96 inch: 10 points give 13.33, rounded to 13.
    return int(std::lround(size * 96.0 / 72.0));
}

int TFQrManLst::IconRoom(int size)
{
    const int h = FontHeight(size);
    // Must agree with the shift of the first value label in place(): picture side plus 2, the side
    // capped at 16. At 10 points that is 13 + 2 = 15, from 12 points up 18.
    return h < 16 ? h + 2 : 18;
}

void TFQrManLst::start(TReportData data, const TReportRequest &request)
{
    // Has to come first: place() appends to ColumnSets, so an old layout left there would stay in
    // front of the new one.
    EndRep();
    FData = std::move(data);
    FColumns.clear();
    for (const TChosenColumn &c : request.Columns)
        FColumns << TChosenColumn{PrintableText(c.Caption), c.Code};
    FTitle = PrintableText(request.Title);
    FFixedTitle = PrintableText(request.FixedTitle);
    // A size that is not offered becomes 10, not its nearest neighbour: 13 gives 10 as well.
    FontSize = IsReportFontSize(request.FontSize) ? request.FontSize : 10;
    // ColumnSets and RowIcons have MaxBlocks entries and are indexed by block, so a larger count
    // would run past them.
    Blocks = std::clamp(request.Blocks, 1, MaxBlocks);
    FitContents = request.FitContents;
    FitEnd = request.FitEnd;
    FOrientation = TOrientation::Portrait;
    RowCounter = 0;
}

void TFQrManLst::BeginRep(TReportData data, const TReportRequest &request, TTextMeasure &measure,
                          TProgress *progress)
{
    start(std::move(data), request);
    const int n = int(FColumns.size());
    // A column is as wide in every block: measure it once.
    std::vector<int> widths(size_t(n), 0);
    for (int j = 0; j < n; ++j)
        widths[size_t(j)] = CalculateWidth(j, measure);
    int x = 0;
    for (int i = 0; i < Blocks; ++i) {
        for (int j = 0; j < n; ++j) {
            // Counts placed labels over all blocks: with 3 columns and 2 blocks, the first column
            // of the second block is step 4 of 6.
            if (progress)
                progress->step(qint64(n) * i + j + 1, qint64(n) * Blocks);
            int w = widths[size_t(j)];
            const int left = x;
            x += w + 4;
            // The page turns as soon as one column ends beyond 730 and does not turn back; columns
            // already placed keep their positions, since both orientations count from the same
            // left edge.
            if (FOrientation == TOrientation::Portrait && x > WidthPap(TOrientation::Portrait))
                FOrientation = TOrientation::Landscape;
            const bool lastBlock = i == Blocks - 1;
            // Only the very last column is stretched, and only when more than 8 pixels are left
            // over. A single column 100 wide in portrait has x = 104, so it grows to 730 - 0 - 4 =
            // 726.
            if (j == n - 1 && lastBlock && FitEnd && x + 8 < WidthPap(FOrientation))
                w = WidthPap(FOrientation) - left - 4;
            // Blocks stand 8 pixels apart, twice the gap between columns.
            if (j == n - 1 && !lastBlock)
                x += 4;
            place(i, j, left, w);
        }
    }
}

void TFQrManLst::RestoreRep(TReportData data, const TReportRequest &request, TOrientation orientation,
                            const std::vector<std::vector<std::pair<int, int>>> &boxes)
{
    start(std::move(data), request);
    // The number of stored blocks replaces the one in the request. Columns without a stored box
    // get no label.
    Blocks = std::clamp(int(boxes.size()), 1, MaxBlocks);
    FOrientation = orientation;
    for (int i = 0; i < Blocks && size_t(i) < boxes.size(); ++i) {
        const auto &block = boxes[size_t(i)];
        for (int j = 0; j < int(FColumns.size()) && size_t(j) < block.size(); ++j)
            place(i, j, block[size_t(j)].first, block[size_t(j)].second);
    }
}

void TFQrManLst::place(int i, int j, int left, int w)
{
    const int h = FontHeight(FontSize);
    TQrManLst c;
    c.Code = FColumns.at(j).Code;
    c.FTitulo = TLabelBox{left, 1, w, h, FColumns.at(j).Caption};
    c.FCampo = TLabelBox{left, 1, w, h, QString()};
    // The first column carries the row picture and sets the band heights for the whole report. At
    // 10 points h is 13: header band 20, detail band 15, picture side 13, and the value label
    // starts 15 to the right of its header.
    if (j == 0) {
        FTituloHeight = h + 7;
        FCampoHeight = h + 2;
        const int side = std::min(FCampoHeight - 2, 16);
        RowIcons[size_t(i)] = TIconBox{true, left, 1, side};
        c.FCampo.Left = left + side + 2;
    }
    ColumnSets[size_t(i)].push_back(c);
}

void TFQrManLst::EndRep()
{
    for (auto &set : ColumnSets)
        set.clear();
    RowIcons.fill(TIconBox{});
    FData = TReportData();
    FColumns.clear();
    FPages.clear();
    FPagesDone = false;
    RowCounter = 0;
    // Heights for a report where no column gets placed; FCampoHeight must not be 0, because
    // LinesPerPage divides by it.
    FTituloHeight = 29;
    FCampoHeight = 18;
}

QString TFQrManLst::GetElement(int row, int code) const
{
    // The numbering column has no stored cell, so it is answered before the lookup.
    if (code == NumCode)
        return ElementText(row, code, QString());
    if (row < 0 || row >= FData.RowCount() || code < 0)
        return QString();
    const QStringList &cells = FData.Cells.at(row);
    const int cell = FData.CellIndex(code);
    // A report read back may not hold this source column, and a row may be shorter than the code
    // asks for; both print as empty.
    if (cell < 0 || cell >= cells.size())
        return QString();
    return ElementText(row, code, cells.at(cell));
}

int TFQrManLst::CalculateWidth(int j, TTextMeasure &measure) const
{
    if (j < 0 || j >= int(FColumns.size()))
        return 0;
    const TChosenColumn &column = FColumns.at(j);
    // Widths are rounded up so that a fraction of a pixel is not cut off the text. Without
    // FitContents the values count as 0 and the caption decides.
    const int header = int(std::ceil(measure.TextWidth(column.Caption, FontSize, true)));
    double widest = 0;
    // The measurer keeps what it measured: a text met again costs no more
    // than looking it up here would.
    if (FitContents)
        for (int row = 0; row < FData.RowCount(); ++row)
            widest = std::max(widest, measure.TextWidth(GetElement(row, column.Code), FontSize, false));
    const int value = int(std::ceil(widest));
    // The picture takes room from the values but not from the header. At 10 points a value of 50
    // needs 15 + 50 = 65, which wins over a caption of 60.
    if (j == 0) {
        const int withIcon = IconRoom(FontSize) + value;
        return withIcon >= header ? withIcon : header;
    }
    return std::max(header, value);
}

bool TFQrManLst::NeedData(TReportLine &line)
{
    const int rows = FData.RowCount();
    line = TReportLine();
    // The reset lets the next call start a new pass from the first row.
    if (RowCounter >= rows) {
        RowCounter = 0;
        return false;
    }
    // Rows run left to right across the blocks; a partial last line leaves
    // the counter at `rows`, never past it.
    for (int i = 0; i < Blocks && RowCounter < rows; ++i)
        line.Rows[size_t(i)] = RowCounter++;
    return true;
}

int TFQrManLst::LinesPerPage() const
{
    // Portrait at 10 points leaves 1047 - 35 - 95 - 20 = 897 pixels, so 59 lines of 15. The
    // minimum of 1 keeps PageCount from dividing by zero.
    const int room = AreaHeight(FOrientation) - FooterBand - HeaderBand - FTituloHeight;
    return std::max(1, room / FCampoHeight);
}

int TFQrManLst::LineCount() const
{
    // Rounded up for a partial last line: 5 rows in 2 blocks give 6 / 2 = 3 lines.
    return (FData.RowCount() + Blocks - 1) / Blocks;
}

int TFQrManLst::PageCount() const
{
    const int per = LinesPerPage();
    // A report without rows counts one page, as GeneratePages also builds one, with no lines on
    // it.
    return std::max(1, (LineCount() + per - 1) / per);
}

bool TFQrManLst::GeneratePages(int count)
{
    // Only the first batch starts at row 0; later ones go on from where RowCounter stopped.
    if (FPages.isEmpty())
        RowCounter = 0;
    const int per = LinesPerPage();
    for (; count > 0 && !FPagesDone; --count) {
        TReportPage page;
        page.Number = int(FPages.size()) + 1;
        TReportLine line;
        bool more = true;
        while (page.Lines.size() < per) {
            if (!NeedData(line)) {
                more = false;
                break;
            }
            page.Lines << line;
        }
        FPages << page;
        // A page filled by the last row ends the report: no empty page after it.
        if (!more || RowCounter >= FData.RowCount()) {
            FPagesDone = true;
            RowCounter = 0;
        }
    }
    return FPagesDone;
}

QString TFQrManLst::PageLabel(int page)
{
    return LangText(4) + u' ' + QString::number(page);
}

int TFQrManLst::ContentRight() const
{
    // The header labels span the columns; the first value label, moved right
    // of the picture, may overhang by the picture's room and still stays on
    // the paper.
    int right = 0;
    for (int i = 0; i < Blocks; ++i)
        for (const TQrManLst &c : ColumnSets[size_t(i)])
            right = std::max(right, c.FTitulo.Left + c.FTitulo.Width);
    return right;
}

double TFQrManLst::ContentScale() const
{
    const int right = ContentRight();
    const int limit = WidthPap(FOrientation);
    // Shrinks only, never enlarges: a right edge of 1500 in landscape gives 1050 / 1500 = 0.7.
    return right > limit ? double(limit) / right : 1.0;
}
