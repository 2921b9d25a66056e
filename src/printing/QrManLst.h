// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/ReportData.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

class TProgress;

// The report of a column choice: the layout of its bands and labels in screen
// pixels (96 per inch) and the lines it prints, page by page. It draws
// nothing; the painter (render/) places these boxes on any paint device.

// Measures texts for the layout; the painter's fonts in production, a fixed
// advance in the tests.
class TTextMeasure {
public:
    virtual ~TTextMeasure();
    // Width in pixels of `text` in the report font at `pointSize`.
    virtual double TextWidth(const QString &text, int pointSize, bool bold) = 0;
};

// One column of the print order: its caption and its code (NumCode, or the
// source column counted from 0).
struct TChosenColumn {
    QString Caption;
    int Code = 0;
    bool operator==(const TChosenColumn &) const = default;
};

// What the column chooser hands over.
struct TReportRequest {
    QString Title;
    QString FixedTitle;
    QList<TChosenColumn> Columns;
    int FontSize = 10;
    int Blocks = 1;
    bool FitContents = true;
    bool FitEnd = true;
};

// The font sizes offered (no 8, 11 or 13).
inline constexpr std::array<int, 9> ReportFontSizes{3, 4, 5, 6, 7, 9, 10, 12, 14};
bool IsReportFontSize(int size);
inline constexpr int MaxBlocks = 5;
inline constexpr int MaxTitleLength = 50;

enum class TOrientation { Portrait, Landscape };

// A label on a band: box and caption.
struct TLabelBox {
    int Left = 0;
    int Top = 1;
    int Width = 0;
    int Height = 0;
    QString Caption;
};

// One printed column of one block: its header label and its value label.
struct TQrManLst {
    TLabelBox FTitulo;
    TLabelBox FCampo;
    int Code = 0;
};

// The row picture of one block on the detail band.
struct TIconBox {
    bool Visible = false;
    int Left = 0;
    int Top = 1;
    int Side = 0;
};

// One detail line: the source row of each block, -1 where the block is empty.
struct TReportLine {
    std::array<int, MaxBlocks> Rows{-1, -1, -1, -1, -1};
};

// The pages kept in memory for the preview and for printing.
struct TReportPage {
    int Number = 0; // counted from 1
    QList<TReportLine> Lines;
};

class TFQrManLst {
public:
    // Bands and page, in pixels: A4 with 10 mm margins.
    static constexpr int HeaderBand = 95;
    static constexpr int FooterBand = 35;
    static constexpr double PageWidthA4 = 210.0 * 96 / 25.4;  // 793.7
    static constexpr double PageHeightA4 = 297.0 * 96 / 25.4; // 1122.5
    static constexpr double Margin = 10.0 * 96 / 25.4;        // 37.8
    static constexpr int SubtitleTop = 71;
    static constexpr int SubtitleWidth = 522;
    static constexpr int PictureWidth = 200;
    static constexpr int PictureHeight = 64;

    // Usable width the layout compares with: 730 portrait, 1050 landscape
    // (wider than the band: the last column may end in the margin).
    static int WidthPap(TOrientation orientation);
    // The band area: 718 x 1047 portrait, 1047 x 718 landscape.
    static int AreaWidth(TOrientation orientation);
    static int AreaHeight(TOrientation orientation);
    // Height in pixels of the report font at `size` points.
    static int FontHeight(int size);
    // Room for the row picture in front of the first column.
    static int IconRoom(int size);

    TFQrManLst() = default;

    // Copies the source rows and lays out the chosen columns. Bad values (an
    // unknown font size, a block count outside 1..5) are brought into range.
    void BeginRep(TReportData data, const TReportRequest &request, TTextMeasure &measure,
                  TProgress *progress = nullptr);
    // A layout read back from a report file: the same labels without measuring.
    // `lefts` and `widths` hold each block's columns as laid out.
    void RestoreRep(TReportData data, const TReportRequest &request, TOrientation orientation,
                    const std::vector<std::vector<std::pair<int, int>>> &boxes);
    // Drops the labels and the rows.
    void EndRep();

    // Text of one cell of the source rows ("" outside them).
    QString GetElement(int row, int code) const;
    // Width of chosen column `j` (from 0); needs the request and the rows.
    int CalculateWidth(int j, TTextMeasure &measure) const;

    // The report generator's need-data event: the next detail line into
    // `line`; false (and the counter back to 0) once every row is out.
    bool NeedData(TReportLine &line);

    // Pages: header, column headers, detail lines while they fit, footer.
    int LinesPerPage() const;
    int LineCount() const;
    int PageCount() const;
    // Builds the pages through NeedData, `count` more at a time; true once
    // the last page is there. Pages() grows as it goes.
    bool GeneratePages(int count);
    const QList<TReportPage> &Pages() const { return FPages; }
    // "Página n".
    static QString PageLabel(int page);

    // The widest right edge of a column, and the even scale that brings it
    // back within WidthPap (1 when it fits).
    int ContentRight() const;
    double ContentScale() const;

    // Fields of the report form.
    int RowCounter = 0;
    std::array<std::vector<TQrManLst>, MaxBlocks> ColumnSets;
    std::array<TIconBox, MaxBlocks> RowIcons;
    int FontSize = 10;
    int Blocks = 1;
    bool FitContents = true;
    bool FitEnd = true;

    TOrientation Orientation() const { return FOrientation; }
    const QString &Title() const { return FTitle; }
    const QString &FixedTitle() const { return FFixedTitle; }
    const QList<TChosenColumn> &Columns() const { return FColumns; }
    const TReportData &Data() const { return FData; }
    int RowCount() const { return FData.RowCount(); }
    int TituloHeight() const { return FTituloHeight; }
    int CampoHeight() const { return FCampoHeight; }
    // Top of the column header band and of the first detail line on a page.
    int TituloTop() const { return HeaderBand; }
    int FirstLineTop() const { return HeaderBand + FTituloHeight; }
    int FooterTop() const { return AreaHeight(FOrientation) - FooterBand; }

private:
    void start(TReportData data, const TReportRequest &request);
    // Places column `j` of block `i` (both from 0) at `left` with width `w`.
    void place(int i, int j, int left, int w);

    TReportData FData;
    QList<TChosenColumn> FColumns;
    QString FTitle;
    QString FFixedTitle;
    TOrientation FOrientation = TOrientation::Portrait;
    int FTituloHeight = 29;
    int FCampoHeight = 18;
    QList<TReportPage> FPages;
    bool FPagesDone = false;
};
