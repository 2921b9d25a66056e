// SPDX-License-Identifier: GPL-3.0-or-later
// The report's pages drawn: pixels of a page in a QImage where the layout
// shows (underlines, row pictures, the fitted last column, the blank gap
// beside a clipped name), the PDF file read back by poppler, the HTML export
// read back as a document, and the measurer.
#include "ReportFixture.h"

#include "printing/ReportExport.h"
#include "render/PrintMeasure.h"
#include "render/ReportPainter.h"
#include "support/Ansi.h"

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using namespace reportfixture;

namespace {

// Encoded to PNG through an in-memory buffer, so rowPictures can hand it to the model as bytes,
// next to an empty QByteArray for the row without a picture.
QByteArray redSquare()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}

// Page `page` at one image pixel per report pixel.
QImage pageImage(TFQrManLst &rep, int page = 1)
{
    // GeneratePages works in steps and is called until it returns true; the painter is made after
    // that, so any page asked for is already laid out.
    while (!rep.GeneratePages(8)) {
    }
    const TReportPainter painter(rep);
    const QSizeF size = painter.PaperSize();
    // Rounded up, so that a fractional paper size keeps its last partial row and column of pixels.
    QImage img(int(std::ceil(size.width())), int(std::ceil(size.height())), QImage::Format_RGB32);
    // 3780 dots per metre is 96 dpi (3780 x 0.0254 = 96.01), the same as reportDevice, so text is
    // painted at the resolution it is compared at.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    QPainter p(&img);
    painter.PaintPage(p, page, QRectF(QPointF(0, 0), size), 1.0);
    return img;
}

// Ink at x in row y or the row below: a line at a fractional place covers two
// rows in part.
bool dark(const QImage &img, int x, int y)
{
    // A black one-pixel line split over two rows leaves at least half its ink in one of them, a
    // grey of about 128 at most, well under 200. The row y + 1 is read too, so y must stop one
    // short of the image's last row.
    return qGray(img.pixel(x, y)) < 200 || qGray(img.pixel(x, y + 1)) < 200;
}

// The limits leave room for colours blended by scaling. White fails on green and blue, black on
// red, so neither paper nor text passes for the picture.
bool reddish(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
}

// Image coordinates of a report x / y.
int ix(double x)
{
    // Report coordinates start inside the margin, image ones at the paper's edge. The floor is
    // taken after the sum, so a fraction in Margin is dropped once.
    return int(std::floor(TFQrManLst::Margin + x));
}

// Lays the report out with real font widths. The measurer dies when this returns, before pageImage
// generates any pages, so the report must not hold on to it.
void buildReal(TFQrManLst &rep, const QAbstractItemModel &model, const TReportRequest &req)
{
    TFontMeasure measure;
    rep.BeginRep(TReportData::FromModel(model), req, measure);
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // Also false when the program cannot be started. The placeholder text then fails the caller's
    // own check, which can show it in its message.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every line with its blanks squeezed, empty lines left out.
QStringList squeezed(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(u'\n')) {
        // A form feed counts as white space here, so the page break pdftotext puts after a page
        // leaves no line of its own.
        const QString s = line.simplified();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

// The first four names carry a comma, quotes, markup and code-page bytes; later rows get plain
// names, so row index 4 is "ch5" with SID 50. The caller owns the model.
TRowsModel *namesModel(int rows)
{
    const QStringList names{QStringLiteral("a,b"), QStringLiteral("\"q\""), QStringLiteral("<script>"),
                            AnsiToString(QByteArray("\x80\x93\xF1\x81\x01"))};
    QList<QStringList> cells;
    for (int r = 0; r < rows; ++r)
        cells << QStringList{r < names.size() ? names.at(r) : QStringLiteral("ch%1").arg(r + 1),
                             QString::number((r + 1) * 10)};
    return new TRowsModel({QStringLiteral("Nombre"), QStringLiteral("SID")}, cells);
}

// A 96-dpi device for the report's fonts.
QImage reportDevice()
{
    // One pixel is enough: nothing is drawn, the image just carries the resolution.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    return device;
}

// What the font itself gives for `text`, the way the painter lays it out.
double fontWidth(const QString &text, int size, bool bold)
{
    const QImage device = reportDevice();
    // The metrics are made for the device, so the width follows its 96 dpi and not the screen of
    // the machine running the test.
    return QFontMetricsF(ReportFont(size, bold), &device).horizontalAdvance(text);
}

} // namespace

// QtTest runs initTestCase first and then each slot as a test of its own. The tests build their
// own models and reports and share just the temporary directory, where each PDF test writes its
// own file name.
class TstRender : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void headerUnderlinesAndGaps();
    void rowPictures();
    void fitEndReachesIntoTheMargin();
    void clippedNameLeavesTheGapBlank();
    void pdfPagesAndOrientation();
    void pdfTextGolden();
    void pdfPageLabelOnEveryPage();
    void htmlReadsBackAsText();
    void measurerScalesAndCaches();
    void measurerMatchesTheFont_data();
    void measurerMatchesTheFont();
    void measurerAddsEveryPairExactly();

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir FDir;
};

void TstRender::initTestCase()
{
    QVERIFY(FDir.isValid());
    // A failure here keeps the other tests from running, so a missing tool is named once. pdfinfo
    // comes in the same package as pdftotext.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "poppler-utils (scripts/setup)");
}

void TstRender::headerUnderlinesAndGaps()
{
    std::unique_ptr<TRowsModel> model(gridModel(3, 3));
    TReportRequest req = requestFor(*model);
    // The last column keeps its own width, so the gap after it can be checked like the others.
    req.FitEnd = false;
    TFQrManLst rep;
    buildReal(rep, *model, req);
    const QImage img = pageImage(rep);
    // The +1 and -1 cancel out: this is the same row fitEndReachesIntoTheMargin samples. Rounding
    // down is harmless, as dark() also looks one row lower.
    const int y = int(std::floor(TFQrManLst::Margin + rep.TituloTop() + 1 + TFQrManLst::FontHeight(10) - 1));
    for (const TQrManLst &c : rep.ColumnSets[0]) {
        // l and r are the column's first and last pixels. The loop leaves both out, since a
        // fractional end covers them in part; r + 2 is then the second pixel of the gap.
        const int l = ix(c.FTitulo.Left), r = ix(c.FTitulo.Left + c.FTitulo.Width) - 1;
        for (int x = l + 1; x < r; ++x)
            QVERIFY2(dark(img, x, y), qPrintable(QStringLiteral("underline at %1").arg(x)));
        // The 4-pixel gap after the column stays white.
        QVERIFY(!dark(img, r + 2, y));
    }
    // Nothing under the underline before the first line of text.
    QVERIFY(!dark(img, ix(rep.ColumnSets[0][1].FTitulo.Left + 3), y + 3));
}

void TstRender::rowPictures()
{
    TRowsModel model({QStringLiteral("Nombre")}, {{QStringLiteral("tv")}, {QStringLiteral("none")}},
                     {redSquare(), QByteArray()});
    TFQrManLst rep;
    buildReal(rep, model, requestFor(model));
    const QImage img = pageImage(rep);
    const TIconBox &icon = rep.RowIcons[0];
    QCOMPARE(icon.Side, 13);
    // The icon's Top counts from its line, so the line's own top is added; the next line lies
    // CampoHeight lower.
    const int top = int(std::floor(TFQrManLst::Margin)) + rep.FirstLineTop() + icon.Top;
    // Stretched into its square, one pixel down in its bitmap: red inside.
    QVERIFY(reddish(img.pixel(ix(icon.Left + icon.Side / 2), top + icon.Side / 2)));
    // Near the lower left corner: with a side of 13 this is row 11 of 0 to 12, which a picture
    // drawn too small or too high would miss.
    QVERIFY(reddish(img.pixel(ix(icon.Left + 1), top + icon.Side - 2)));
    // Nothing right of it where the name starts, nothing on the next line.
    QVERIFY(!reddish(img.pixel(ix(icon.Left + icon.Side + 1), top + icon.Side / 2)));
    // The second row was given empty picture bytes and must draw nothing.
    QVERIFY(!reddish(img.pixel(ix(icon.Left + icon.Side / 2), top + rep.CampoHeight() + icon.Side / 2)));
}

void TstRender::fitEndReachesIntoTheMargin()
{
    std::unique_ptr<TRowsModel> model(gridModel(3, 2));
    TFQrManLst rep;
    buildReal(rep, *model, requestFor(*model));
    const TQrManLst &last = rep.ColumnSets[0].back();
    QCOMPARE(last.FTitulo.Left + last.FTitulo.Width, 726);
    const QImage img = pageImage(rep);
    const int y = int(std::floor(TFQrManLst::Margin + rep.TituloTop() + TFQrManLst::FontHeight(10)));
    QVERIFY(dark(img, ix(720), y)); // past the band's 718
    // The right edge is 726, so 725 is the column's last pixel. The white sample at 728 leaves
    // room for a fractional margin.
    QVERIFY(dark(img, ix(725), y));
    QVERIFY(!dark(img, ix(728), y));
}

void TstRender::clippedNameLeavesTheGapBlank()
{
    TRowsModel model({QStringLiteral("N"), QStringLiteral("Sat"), QStringLiteral("X")},
                     {{QStringLiteral("a"), QString(40, u'W'), QString()}});
    TReportRequest req = requestFor(model);
    // Fitting to contents could widen the column for its 40 letters, and then nothing would be
    // clipped.
    req.FitContents = false;
    req.FitEnd = false;
    TFQrManLst rep;
    buildReal(rep, model, req);
    const QImage img = pageImage(rep);
    const TLabelBox &sat = rep.ColumnSets[0][1].FCampo;
    const TLabelBox &next = rep.ColumnSets[0][2].FCampo;
    QCOMPARE(next.Left - (sat.Left + sat.Width), 4);
    const int top = int(std::floor(TFQrManLst::Margin)) + rep.FirstLineTop() + 1;
    int ink = 0;
    // Stops a row early because dark() reads y + 1: the last row looked at is still inside the
    // box.
    for (int y = top; y < top + sat.Height - 1; ++y) {
        for (int x = ix(sat.Left); x < ix(sat.Left + sat.Width); ++x)
            ink += dark(img, x, y);
        // The gap and the next column's cell stay blank: the name is cut at its box.
        for (int x = ix(sat.Left + sat.Width) + 2; x < ix(next.Left) + 6; ++x)
            QVERIFY2(!dark(img, x, y), qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    }
    QVERIFY(ink > 20); // the name itself is drawn
}

void TstRender::pdfPagesAndOrientation()
{
    // At the 59 lines a page that pdfPageLabelOnEveryPage counts, 130 rows make 59 + 59 + 12,
    // three pages.
    std::unique_ptr<TRowsModel> narrow(namesModel(130));
    // Six columns of 30 letters are too wide for portrait, so the report has to turn the page.
    TRowsModel wide(QStringList(6, QStringLiteral("H")), {QStringList(6, QString(30, u'x'))});
    struct {
        QAbstractItemModel *model;
        QString pages, orientation;
    } cases[] = {{narrow.get(), QStringLiteral("3"), QStringLiteral("portrait")},
                 {&wide, QStringLiteral("1"), QStringLiteral("landscape")}};
    for (const auto &c : cases) {
        TFQrManLst rep;
        buildReal(rep, *c.model, requestFor(*c.model, true));
        const QString file = FDir.filePath(QStringLiteral("o.pdf"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QString error;
        QVERIFY(WriteReportPdf(rep, &out, error));
        // Closed before pdfinfo runs, so that no bytes are still waiting in the file's buffer.
        out.close();
        const QString info = run(QStringLiteral("pdfinfo"), {file});
        // The newline after the count keeps "3" from matching 30 or more pages.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+") + c.pages + u'\n')), qPrintable(info));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
        QVERIFY(m.hasMatch());
        const bool landscape = m.captured(1).toDouble() > m.captured(2).toDouble();
        QCOMPARE(landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"), c.orientation);
        // The long side of A4 in points: 297 mm / 25.4 x 72 = 841.9. Taking the larger of the two
        // sides makes the check hold for both orientations.
        QVERIFY(qAbs(qMax(m.captured(1).toDouble(), m.captured(2).toDouble()) - 841.9) < 1);
    }
}

void TstRender::pdfTextGolden()
{
    std::unique_ptr<TRowsModel> model(namesModel(7));
    // Three column sets side by side: seven rows fill two lines of three and leave one on the
    // third, numbered across and not down.
    TReportRequest req = requestFor(*model, true, 3);
    req.FixedTitle = QStringLiteral("Astra 19.2E");
    TFQrManLst rep;
    buildReal(rep, *model, req);
    // Written to memory first, which shows the export needs no file, only a device; the bytes are
    // then saved for pdftotext.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    QVERIFY(WriteReportPdf(rep, &buffer, error));
    const QString file = FDir.filePath(QStringLiteral("g.pdf"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(pdf) == pdf.size());
    out.close();
    // -layout keeps text at the same height on one line, so the three sets read across as printed;
    // "-" sends the text to standard output.
    const QStringList lines = squeezed(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")}));
    const QStringList expected{
        QStringLiteral("Listado de Canales"),
        QStringLiteral("Astra 19.2E"),
        QStringLiteral("Núm Nombre SID Núm Nombre SID Núm Nombre SID"),
        QStringLiteral("1 a,b 10 2 \"q\" 20 3 <script> 30"),
        QString::fromUtf8("4 \xE2\x82\xAC\xE2\x80\x9C\xC3\xB1 40 5 ch5 50 6 ch6 60"),
        QStringLiteral("7 ch7 70"),
        QStringLiteral("Página 1"),
    };
    QCOMPARE(lines, expected);
}

void TstRender::pdfPageLabelOnEveryPage()
{
    std::unique_ptr<TRowsModel> model(gridModel(2500, 2));
    TFQrManLst rep;
    TReportRequest req = requestFor(*model, true);
    buildReal(rep, *model, req);
    // Known right after the layout, before any page is generated: 2500 / 59 is 42.4, rounded up to
    // 43.
    QCOMPARE(rep.PageCount(), 43);
    const QString file = FDir.filePath(QStringLiteral("p.pdf"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QString error;
    QVERIFY(WriteReportPdf(rep, &out, error));
    out.close();
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // one, which is skipped.
    const QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                                  .split(u'\f', Qt::SkipEmptyParts);
    // Returns on a mismatch, so the loop below cannot index past the list.
    QCOMPARE(pages.size(), 43);
    for (int k = 0; k < 43; ++k) {
        const QStringList lines = squeezed(pages.at(k));
        QCOMPARE(lines.first(), QStringLiteral("Listado de Canales"));
        QCOMPARE(lines.last(), QStringLiteral("Página %1").arg(k + 1));
        // Title and column heads, the rows, then the page label: 2 + 59 + 1 = 62 lines on a full
        // page, and 2 + 22 + 1 = 25 on the last, as 42 x 59 = 2478 rows come before it.
        QCOMPARE(lines.size(), 2 + (k < 42 ? 59 : 2500 - 42 * 59) + 1);
    }
}

void TstRender::htmlReadsBackAsText()
{
    std::unique_ptr<TRowsModel> model(namesModel(4));
    TFQrManLst rep;
    build(rep, *model, requestFor(*model, true));
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(ReportHtml(rep)));
    const QString text = doc.toPlainText();
    // A name written without escaping would be parsed as a tag and be gone from the plain text, so
    // finding "<script>" here shows it was escaped.
    for (const char *s : {"<script>", "\"q\"", "a,b", "Listado de Canales"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    QVERIFY(text.contains(QString::fromUtf8("\xE2\x82\xAC\xE2\x80\x9C\xC3\xB1")));
    // One table of 5 rows by 3 cells; no element made from a name.
    QCOMPARE(doc.toHtml().count(QStringLiteral("<table")), 1);
    QVERIFY(!doc.toHtml().contains(QStringLiteral("<script")));
}

void TstRender::measurerScalesAndCaches()
{
    TFontMeasure m;
    const QString name = QStringLiteral("Canal Plus Televisión");
    const double small = m.TextWidth(name, 6, false);
    const double large = m.TextWidth(name, 12, false);
    QVERIFY(small > 50);
    // Twice the size must give twice the width; advances rounded to whole pixels would drift from
    // that ratio.
    QVERIFY2(qAbs(large / small - 2.0) < 0.01, qPrintable(QString::number(large / small)));
    QVERIFY(m.TextWidth(name, 12, true) > large);
    // Asked again after the bold width of the same text and size, so a kept width that ignored the
    // weight would show.
    QCOMPARE(m.TextWidth(name, 12, false), large);
    QCOMPARE(m.TextWidth(QString(), 10, false), 0.0);
}

// QtTest pairs this with measurerMatchesTheFont by its name and runs that test once for each row.
// The rows are texts where adding up single characters could go wrong: kerned or joined pairs,
// tabs, soft hyphens, combining marks, right-to-left letters.
void TstRender::measurerMatchesTheFont_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("accents") << QStringLiteral("Canal Plus Televisi\u00F3n \u00C1\u00E7\u00F1\u00FC");
    QTest::newRow("code page") << AnsiToString(QByteArray("\x80\x84\x85\x8A\x8C\x93\x94\x99\x9C\x9F"));
    QTest::newRow("pairs fonts join") << QStringLiteral("office fluffy AVATAR Wave To LTV");
    QTest::newRow("soft hyphen") << QStringLiteral("Tele\u00ADvision");
    QTest::newRow("tab") << QStringLiteral("a\tb\tc");
    // The literal is split because a hex escape takes in every hex digit that follows, and B is
    // one.
    QTest::newRow("undefined byte") << AnsiToString(QByteArray("A\x81" "B"));
    QTest::newRow("outside the code page") << QStringLiteral("\u03A9 e\u0301 \u05D0\u05D1");
    QTest::newRow("empty") << QString();
}

void TstRender::measurerMatchesTheFont()
{
    QFETCH(QString, text);
    // One measurer serves all sizes and weights of a text, so widths kept under the wrong key
    // would be returned here.
    TFontMeasure m;
    for (int size : ReportFontSizes)
        for (bool bold : {false, true}) {
            // Twice: measured, then from what was kept.
            QCOMPARE(m.TextWidth(text, size, bold), fontWidth(text, size, bold));
            QCOMPARE(m.TextWidth(text, size, bold), fontWidth(text, size, bold));
        }
}

void TstRender::measurerAddsEveryPairExactly()
{
    // Any two printable code-page characters: the advances added up are the
    // width the font lays out, so no text of a report is measured short.
    QByteArray bytes;
    // An int counter, since a char could not go past 0xFF and the loop would not end. The range is
    // 224 bytes, which at one character each gives 224 x 224 = 50176 pairs for each weight.
    for (int b = 0x20; b <= 0xFF; ++b)
        bytes += char(b);
    const QString chars = AnsiToString(bytes);
    for (bool bold : {false, true}) {
        TFontMeasure m;
        const QImage device = reportDevice();
        const QFontMetricsF font(ReportFont(10, bold), &device);
        // A font that shapes pairs is measured text by text, and then this
        // would compare the font with itself.
        if (!TFontMeasure::AddsUp(font))
            QSKIP("the report font shapes pairs: only whole texts are measured");
        for (QChar a : chars)
            for (QChar b : chars) {
                const QString pair = QString(a) + b;
                // Compared with != because QCOMPARE allows doubles a small difference, and the
                // sums must be exact. The message gives code points, as some of these characters
                // have no visible shape.
                if (m.TextWidth(pair, 10, bold) != font.horizontalAdvance(pair))
                    QFAIL(qPrintable(QStringLiteral("%1 (U+%2 U+%3)").arg(pair).arg(int(a.unicode()), 4, 16, QChar(u'0'))
                                         .arg(int(b.unicode()), 4, 16, QChar(u'0'))));
            }
    }
}

// Creates the application object before the tests run, which Qt needs for fonts and for painting
// text.
QTEST_MAIN(TstRender)
#include "tst_render.moc"
