// SPDX-License-Identifier: GPL-3.0-or-later
// The report layout without fonts: label boxes, orientation, fitting, lines
// across blocks and pages, measured by a fixed advance.
#include "DbFixture.h"
#include "ReportFixture.h"

#include "database/QIRAData.h"
#include "printing/ListTable.h"
#include "printing/QrManLst.h"
#include "support/Progress.h"

#include <QtTest>

#include <memory>

using namespace reportfixture;

namespace {

// Left edge and width of one title label in pixels. left + width is the right edge that the
// fitting tests compare with 726 or 1046.
struct TBox {
    int left, width;
};

// Copies the numbers out in column order, so a list taken before a second build() still holds the
// old layout. block counts from 0 and is not checked here, so it must name an existing column set.
QList<TBox> titleBoxes(const TFQrManLst &rep, int block)
{
    QList<TBox> out;
    for (const TQrManLst &c : rep.ColumnSets[size_t(block)])
        out << TBox{c.FTitulo.Left, c.FTitulo.Width};
    return out;
}

// The rows of every line, "1 2 3|4 5 6|7 - -" (counted from 1).
QString linesText(TFQrManLst &rep)
{
    QStringList lines;
    TReportLine line;
    // Ends the loop after 999 lines if NeedData never returns false, so a broken report fails the
    // text comparison instead of hanging the test run.
    int guard = 0;
    while (rep.NeedData(line) && ++guard < 1000) {
        QStringList rows;
        // Only the first Blocks entries are read. A negative row marks a block with nothing left
        // to print, so 7 rows in 3 blocks end with "7 - -".
        for (int i = 0; i < rep.Blocks; ++i)
            rows << (line.Rows[size_t(i)] < 0 ? QStringLiteral("-") : QString::number(line.Rows[size_t(i)] + 1));
        lines << rows.join(u' ');
    }
    return lines.join(u'|');
}

// Records what the report tells its progress object. Last and Max hold the latest call, Steps
// counts the calls, and together they show both the final position and whether a step was skipped
// or repeated.
class TCountProgress final : public TProgress {
public:
    void step(qint64 pos, qint64 max) override
    {
        Last = pos;
        Max = max;
        ++Steps;
    }
    // Never asks to stop, so the count covers a complete run.
    bool cancelled() const override { return false; }
    qint64 Last = 0, Max = 0;
    int Steps = 0;
};

} // namespace

// Qt Test calls a slot ending in _data before the slot of the same name and then runs the test
// once per row of that table. Each test builds its own model and report, so their order does not
// matter.
class TstReport : public QObject {
    Q_OBJECT

private slots:
    void heightsPerSize_data();
    void heightsPerSize();
    void getElement_data();
    void getElement();
    void widthsFollowTheFitting();
    void narrowStaysPortraitWideTurns();
    void fitEndReachesTheEdge_data();
    void fitEndReachesTheEdge();
    void blocksLeaveAGap();
    void linesAcrossBlocks_data();
    void linesAcrossBlocks();
    void pages_data();
    void pages();
    void wideReportIsScaled();
    void codesOnTheChannelModel_data();
    void codesOnTheChannelModel();
    void snapshotKeepsPicturesOnceAndBlanksControls();
    void progressPerColumnAndBlock();
    void badOptionsComeIntoRange();
    void measuresEachColumnOnce();
};

// Expected pixels per font size: text height, room kept for the picture, and picture side. Room is
// side + 2 in each row. The side equals the text height up to size 12 and stays at 16 for size 14,
// although the text grows to 19.
void TstReport::heightsPerSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("side");
    QTest::newRow("3") << 3 << 4 << 6 << 4;
    QTest::newRow("5") << 5 << 7 << 9 << 7;
    QTest::newRow("7") << 7 << 9 << 11 << 9;
    QTest::newRow("9") << 9 << 12 << 14 << 12;
    QTest::newRow("10") << 10 << 13 << 15 << 13;
    QTest::newRow("12") << 12 << 16 << 18 << 16;
    QTest::newRow("14") << 14 << 19 << 18 << 16;
}

void TstReport::heightsPerSize()
{
    QFETCH(int, size);
    QFETCH(int, h);
    QFETCH(int, room);
    QFETCH(int, side);
    QCOMPARE(TFQrManLst::FontHeight(size), h);
    QCOMPARE(TFQrManLst::IconRoom(size), room);
    std::unique_ptr<TRowsModel> model(gridModel(3, 2));
    TReportRequest req = requestFor(*model);
    req.FontSize = size;
    TFQrManLst rep;
    build(rep, *model, req);
    // Title rows add 7 px to the text height and value rows add 2. At size 10, with h = 13, that
    // gives 20 and 15.
    QCOMPARE(rep.TituloHeight(), h + 7);
    QCOMPARE(rep.CampoHeight(), h + 2);
    QCOMPARE(rep.ColumnSets[0][0].FTitulo.Height, h);
    QCOMPARE(rep.ColumnSets[0][1].FCampo.Height, h);
    // RowIcons has one entry per block, not per row. This report has one block, so entry 0 is
    // shown and entry 1 stays hidden.
    QCOMPARE(rep.RowIcons[0].Side, side);
    QVERIFY(rep.RowIcons[0].Visible);
    QVERIFY(!rep.RowIcons[1].Visible);
    // The first value label moves right of the picture; its width stays.
    QCOMPARE(rep.ColumnSets[0][0].FCampo.Left, side + 2);
    QCOMPARE(rep.ColumnSets[0][0].FCampo.Width, rep.ColumnSets[0][0].FTitulo.Width);
}

// NumCode answers from the row number alone: row 4 gives "5" although the data has two rows. Other
// codes index the cells, and a row or code outside them gives an empty text. Code 0 keeps its
// blanks, while code 1 loses the trailing ones and keeps the leading one.
void TstReport::getElement_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("num") << 4 << NumCode << "5";
    QTest::newRow("caption untrimmed") << 0 << 0 << " Name  ";
    QTest::newRow("sub-item trimmed") << 0 << 1 << " sat";
    QTest::newRow("short row") << 1 << 2 << "";
    QTest::newRow("past the columns") << 0 << 9 << "";
    QTest::newRow("past the rows") << 7 << 0 << "";
    QTest::newRow("negative row") << -1 << 0 << "";
}

void TstReport::getElement()
{
    QFETCH(int, row);
    QFETCH(int, code);
    QFETCH(QString, text);
    TReportData data;
    // The second row has two cells where the first has three, so code 2 on row 1 asks for a cell
    // that does not exist.
    data.Cells << QStringList{QStringLiteral(" Name  "), QStringLiteral(" sat  "), QStringLiteral("x")}
               << QStringList{QStringLiteral("B"), QStringLiteral("s")};
    TReportRequest req;
    req.Columns << TChosenColumn{QStringLiteral("N"), 0};
    TFixedMeasure m;
    TFQrManLst rep;
    rep.BeginRep(data, req, m);
    QCOMPARE(rep.GetElement(row, code), text);
}

// Works out column widths by hand with FitEnd off, since fitting would stretch the last column.
// The fixed measure gives 6 px per character and 7 px when bold, and 4 px separate two columns.
void TstReport::widthsFollowTheFitting()
{
    std::unique_ptr<TRowsModel> model(gridModel(10, 3));
    TReportRequest req = requestFor(*model);
    req.FitEnd = false;
    TFQrManLst rep;
    build(rep, *model, req);
    // "r9c0" 24 px, caption "H0" 14 px bold, picture room 15.
    QCOMPARE(titleBoxes(rep, 0).at(0).width, 15 + 24);
    QCOMPARE(titleBoxes(rep, 0).at(1).left, 39 + 4);
    QCOMPARE(titleBoxes(rep, 0).at(1).width, 24);
    // Column 1 starts at 39 + 4 = 43 and is 24 wide, so column 2 starts at 43 + 24 + 4 = 71.
    QCOMPARE(titleBoxes(rep, 0).at(2).left, 43 + 28);

    req.FitContents = false;
    // The same report object is built again with changed options, so widths from the previous
    // build must not leak into this one.
    build(rep, *model, req);
    QCOMPARE(titleBoxes(rep, 0).at(0).width, 15); // at least the picture
    QCOMPARE(titleBoxes(rep, 0).at(1).width, 14); // the bold caption
    QCOMPARE(titleBoxes(rep, 0).at(2).width, 14);

    // A caption wider than picture and values wins for the first column too.
    req.Columns[0].Caption = QStringLiteral("Nombre del canal");
    req.FitContents = true;
    build(rep, *model, req);
    // 16 bold characters take 112 px, more than the 39 px of picture and value. The caption does
    // not get the picture room added to it.
    QCOMPARE(titleBoxes(rep, 0).at(0).width, 16 * 7);
}

// The contents choose the orientation. Ten short columns plus the number column still fit upright,
// while five columns of 180 px need 15 + 5 * 180 + 4 * 4 = 931 px and turn the page.
void TstReport::narrowStaysPortraitWideTurns()
{
    std::unique_ptr<TRowsModel> narrow(gridModel(5, 10));
    TFQrManLst rep;
    build(rep, *narrow, requestFor(*narrow, true));
    QCOMPARE(rep.Orientation(), TOrientation::Portrait);
    QCOMPARE(rep.ColumnSets[0].size(), size_t(11));

    // 5 columns of 30 characters (180 px): past 730 with the gaps.
    QList<QStringList> rows{QStringList(5, QString(30, u'x'))};
    TRowsModel wide(QStringList(5, QStringLiteral("H")), rows);
    build(rep, wide, requestFor(wide));
    QCOMPARE(rep.Orientation(), TOrientation::Landscape);
    QCOMPARE(rep.LinesPerPage(), 37);
}

// A fitted last column ends at 726 upright and 1046 sideways, 4 px short of the 730 and 1050 px
// widths. Unfitted, it ends where its contents do: 15 + 24 + 4 + 28 + 24 = 95 for four characters,
// 923 for fifty.
void TstReport::fitEndReachesTheEdge_data()
{
    QTest::addColumn<int>("chars");
    QTest::addColumn<bool>("fitEnd");
    QTest::addColumn<int>("right");
    // 3 columns of `chars` characters; right edge of the last one.
    QTest::newRow("portrait fitted") << 4 << true << 726;
    QTest::newRow("portrait own width") << 4 << false << 15 + 24 + 4 + 28 + 24;
    QTest::newRow("landscape fitted") << 50 << true << 1046;
    QTest::newRow("landscape own width") << 50 << false << 15 + 300 + 4 + 304 + 300;
}

void TstReport::fitEndReachesTheEdge()
{
    QFETCH(int, chars);
    QFETCH(bool, fitEnd);
    QFETCH(int, right);
    TRowsModel model(QStringList(3, QStringLiteral("H")), {QStringList(3, QString(chars, u'x'))});
    TReportRequest req = requestFor(model);
    req.FitEnd = fitEnd;
    TFQrManLst rep;
    build(rep, model, req);
    const TBox last = titleBoxes(rep, 0).last();
    QCOMPARE(last.left + last.width, right);
}

// A block takes 39 + 4 + 24 + 4 = 71 px and the gap makes the step 75, so blocks start at 0, 75
// and 150. Title, picture and value label must move by the same step, or values would print under
// the wrong captions.
void TstReport::blocksLeaveAGap()
{
    std::unique_ptr<TRowsModel> model(gridModel(4, 2));
    TReportRequest req = requestFor(*model, false, 3);
    req.FitEnd = false;
    TFQrManLst rep;
    build(rep, *model, req);
    // Block widths 39 + 4 + 24 + 4, then 4 more between blocks.
    for (int i = 0; i < 3; ++i) {
        const QList<TBox> boxes = titleBoxes(rep, i);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).left, i * 75);
        QCOMPARE(boxes.at(1).left, i * 75 + 43);
        QCOMPARE(rep.RowIcons[size_t(i)].Left, i * 75);
        QCOMPARE(rep.ColumnSets[size_t(i)][0].FCampo.Left, i * 75 + 15);
    }
    // Only the last block's last column reaches the edge.
    req.FitEnd = true;
    build(rep, *model, req);
    QCOMPARE(titleBoxes(rep, 1).at(1).width, 24);
    // The last column starts at 150 + 43 = 193, so it is widened from 24 to 533 px to end at 726.
    QCOMPARE(titleBoxes(rep, 2).at(1).left + titleBoxes(rep, 2).at(1).width, 726);
}

// Rows run across the blocks first and then down. The last line is filled up with "-", and a
// report without rows gives no line at all.
void TstReport::linesAcrossBlocks_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("lines");
    QTest::newRow("7 in 3") << 7 << 3 << "1 2 3|4 5 6|7 - -";
    QTest::newRow("6 in 3") << 6 << 3 << "1 2 3|4 5 6";
    QTest::newRow("1 in 5") << 1 << 5 << "1 - - - -";
    QTest::newRow("3 in 1") << 3 << 1 << "1|2|3";
    QTest::newRow("empty") << 0 << 2 << "";
}

void TstReport::linesAcrossBlocks()
{
    QFETCH(int, rows);
    QFETCH(int, blocks);
    QFETCH(QString, lines);
    std::unique_ptr<TRowsModel> model(gridModel(rows, 2));
    TFQrManLst rep;
    build(rep, *model, requestFor(*model, false, blocks));
    QCOMPARE(linesText(rep), lines);
    // The counter must not run past the rows, even when the last line has empty blocks.
    QVERIFY(rep.RowCounter <= rows);
    // Rounds up: 7 rows in 3 blocks give (7 + 2) / 3 = 3 lines, and 0 rows in 2 blocks give 1 / 2
    // = 0.
    QCOMPARE(rep.LineCount(), (rows + blocks - 1) / blocks);
    // The report can be run again (printing after the preview).
    QCOMPARE(linesText(rep), lines);
}

// An upright page holds 59 lines. 2500 rows fill 42 pages (2478 lines) and leave 22 for page 43.
// In 5 blocks they make 500 lines: 8 full pages and 28 lines on the ninth. An empty report still
// has one page, with no lines.
void TstReport::pages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastLines");
    QTest::newRow("2500") << 2500 << 1 << 43 << 2500 - 42 * 59;
    QTest::newRow("one full page") << 59 << 1 << 1 << 59;
    QTest::newRow("one more") << 60 << 1 << 2 << 1;
    QTest::newRow("2500 in 5 blocks") << 2500 << 5 << 9 << 500 - 8 * 59;
    QTest::newRow("empty") << 0 << 1 << 1 << 0;
}

void TstReport::pages()
{
    QFETCH(int, rows);
    QFETCH(int, blocks);
    QFETCH(int, pages);
    QFETCH(int, lastLines);
    std::unique_ptr<TRowsModel> model(gridModel(rows, 1));
    TFQrManLst rep;
    build(rep, *model, requestFor(*model, true, blocks));
    QCOMPARE(rep.Orientation(), TOrientation::Portrait);
    QCOMPARE(rep.LinesPerPage(), 59);
    QCOMPARE(rep.PageCount(), pages);
    int guard = 0;
    // Pages are made in portions, and GeneratePages returns true once none are left. The guard
    // ends the loop if that never happens.
    while (!rep.GeneratePages(4) && ++guard < 1000) {
    }
    QCOMPARE(rep.Pages().size(), pages);
    QCOMPARE(rep.Pages().last().Lines.size(), lastLines);
    QCOMPARE(rep.Pages().last().Number, pages);
    int printed = 0;
    for (const TReportPage &p : rep.Pages())
        for (const TReportLine &l : p.Lines)
            for (int r : l.Rows)
                printed += r >= 0;
    QCOMPARE(printed, rows);
    QCOMPARE(TFQrManLst::PageLabel(3), QStringLiteral("Página 3"));
    // Everything fits between the header and the footer.
    QVERIFY(rep.FirstLineTop() + rep.LinesPerPage() * rep.CampoHeight() <= rep.FooterTop());
}

// The eight columns alone need 15 + 8 * 180 + 7 * 4 = 1483 px, too wide even for a landscape page,
// so the contents are shrunk to fit 1050.
void TstReport::wideReportIsScaled()
{
    TRowsModel model(QStringList(8, QStringLiteral("H")), {QStringList(8, QString(30, u'x'))});
    TFQrManLst rep;
    build(rep, model, requestFor(model));
    QCOMPARE(rep.Orientation(), TOrientation::Landscape);
    QVERIFY(rep.ContentRight() > 1050);
    QVERIFY(rep.ContentScale() < 1.0);
    // The small tolerance absorbs the rounding of the floating-point product.
    QVERIFY(rep.ContentRight() * rep.ContentScale() <= 1050.0 + 1e-9);

    std::unique_ptr<TRowsModel> narrow(gridModel(3, 3));
    build(rep, *narrow, requestFor(*narrow));
    // The report was scaled a moment ago, so this also shows that the factor is worked out anew on
    // each build.
    QCOMPARE(rep.ContentScale(), 1.0);
}

// With a numbering class the model puts a number column at code 1 and the satellite moves from
// code 1 to code 2. The same code therefore means a different column in each mode.
void TstReport::codesOnTheChannelModel_data()
{
    QTest::addColumn<int>("numClass");
    QTest::addColumn<QStringList>("row4"); // codes Núm, 0, 1, 2 of the fifth channel
    QTest::newRow("plain") << int(ncNone) << QString::fromUtf8("5|Chn 1.1|Sat 1|12001V").split(u'|');
    QTest::newRow("numbered") << int(ncSatelite) << QString::fromUtf8("5|Chn 1.1|2|Sat 1").split(u'|');
}

void TstReport::codesOnTheChannelModel()
{
    QFETCH(int, numClass);
    QFETCH(QStringList, row4);
    TQIRAData db;
    fixture::FillSmallList(db, 2, 3);
    TListTableModel model(db, TListTableModel::Channels, numClass);
    TReportRequest req = requestFor(model, true);
    // Position 2 is code 1, because the number column comes first and code 0 second. The condition
    // relies on ncNone being zero.
    QCOMPARE(req.Columns.at(2).Caption, numClass ? QStringLiteral("Núm.") : QStringLiteral("Satélite"));
    TFQrManLst rep;
    build(rep, model, req);
    QStringList got;
    for (int code : {NumCode, 0, 1, 2})
        got << rep.GetElement(4, code);
    QCOMPARE(got, row4);
    // "Núm" counts the printed rows, whatever the list's own numbers say.
    QCOMPARE(rep.GetElement(3, NumCode), QStringLiteral("4"));
    QCOMPARE(rep.RowCount(), 6);
}

// Equal pictures are stored once and rows refer to them by index: tv, radio, tv become 0, 1, 0.
// Control characters, including tab and U+0085, each turn into one space in both captions and
// cells.
void TstReport::snapshotKeepsPicturesOnceAndBlanksControls()
{
    TRowsModel model({QStringLiteral("N\tame")},
                     {{QString::fromUtf8("a\x01" "b\tc\xc2\x85" "d")}, {QStringLiteral("x")}, {QStringLiteral("y")}},
                     {QByteArray("tv"), QByteArray("radio"), QByteArray("tv")});
    const TReportData data = TReportData::FromModel(model);
    QCOMPARE(data.Pictures.size(), 2);
    QCOMPARE(data.Picture, (QList<int>{0, 1, 0}));
    QCOMPARE(data.Headers.at(0), QStringLiteral("N ame"));
    QCOMPARE(data.Cells.at(0).at(0), QStringLiteral("a b c d"));
}

// One step per column and block: 4 columns in 3 blocks make 12. Last equal to Max shows that the
// bar ends full.
void TstReport::progressPerColumnAndBlock()
{
    std::unique_ptr<TRowsModel> model(gridModel(3, 4));
    TCountProgress progress;
    TFixedMeasure m;
    TFQrManLst rep;
    rep.BeginRep(TReportData::FromModel(*model), requestFor(*model, false, 3), m, &progress);
    QCOMPARE(progress.Steps, 12);
    QCOMPARE(progress.Last, 12);
    QCOMPARE(progress.Max, 12);
}

// Options out of range are corrected, not refused: 9 blocks become 5, 0 become 1, and size 8
// becomes 10. The report file loader, by contrast, refuses such values.
void TstReport::badOptionsComeIntoRange()
{
    std::unique_ptr<TRowsModel> model(gridModel(3, 2));
    TReportRequest req = requestFor(*model, false, 9);
    req.FontSize = 8;
    TFQrManLst rep;
    build(rep, *model, req);
    QCOMPARE(rep.Blocks, 5);
    QCOMPARE(rep.FontSize, 10);
    req.Blocks = 0;
    build(rep, *model, req);
    QCOMPARE(rep.Blocks, 1);
    rep.EndRep();
    // After EndRep the set for block 0 can still be indexed, but it has no columns.
    QCOMPARE(rep.ColumnSets[0].size(), size_t(0));
    QCOMPARE(rep.RowCount(), 0);
}

void TstReport::measuresEachColumnOnce()
{
    // Five blocks measure as much as one: widths do not depend on the block.
    std::unique_ptr<TRowsModel> model(gridModel(50, 4));
    TFixedMeasure one, five;
    TFQrManLst rep;
    rep.BeginRep(TReportData::FromModel(*model), requestFor(*model, false, 1), one);
    rep.BeginRep(TReportData::FromModel(*model), requestFor(*model, false, 5), five);
    QCOMPARE(five.Calls, one.Calls);
    // Each of the 4 columns measures its 50 values and its caption once: 4 * 51 = 204 calls.
    QCOMPARE(one.Calls, 4 * 51);
}

// Starts without a GUI application, which is enough because text widths come from TFixedMeasure
// and not from fonts. The moc include after it is needed because the Q_OBJECT class is defined in
// a .cpp file.
QTEST_GUILESS_MAIN(TstReport)
#include "tst_report.moc"
