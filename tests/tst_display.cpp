// SPDX-License-Identifier: GPL-3.0-or-later
// The front-panel display controls: what each element lights and where.
#include "windows/link/L7Segment.h"
#include "windows/link/dbm.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Colours a default element shows for a lit and an unlit part. No test sets the element's colours,
// so these must match its defaults exactly.
const QColor kOn = Qt::red;
const QColor kOff = QColor(0x40, 0x40, 0x40);

// Paints the element into a white image, so a black background pixel in a test proves that the
// control painted it. The image has size * dpr physical pixels, while the painter keeps working in
// logical ones: 29x35 at 2.0 gives 58x70.
QImage render(const TL7Segment &e, QSize size, qreal dpr = 1.0)
{
    QImage img(size * dpr, QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::white);
    QPainter p(&img);
    e.paintControl(p, size);
    return img;
}

// Reads the physical pixel under a logical point, truncating the product: x = 2.5 is column 2 at
// ratio 1 and column 5 at ratio 2.
QColor at(const QImage &img, QPointF logical)
{
    const qreal dpr = img.devicePixelRatio();
    return img.pixelColor(int(logical.x() * dpr), int(logical.y() * dpr));
}

// Centre of the decimal point for an element of `size` with the default margins.
QPointF pointCentre(QSize size)
{
    // The 5 and 3 are the same margins that the tests pass to segmentBox. For 29x35, d =
    // round(2.61) = 3 and the centre is (24.5, 31.5).
    const int d = qRound(0.09 * size.width());
    return QPointF(size.width() - 5 + 2 - d / 2.0, size.height() - 3 + 1 - d / 2.0);
}

QImage render(const Tdbmeter &m, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    m.paintControl(p, size);
    return img;
}

// Makes one zone of 17 red cells with a span of 17, so that each position stands for one cell.
// Unlit cells and separators share one silver, so a lit cell is the only thing that differs.
void setUpRunningLight(Tdbmeter &m)
{
    m.SetGreens(0);
    m.SetYellows(0);
    m.SetReds(17);
    m.SetRedMax(17);
    m.SetShowJustOne(true);
    m.SetRedColor(Qt::red);
    m.SetRedBack(QColor(0xc0, 0xc0, 0xc0));
    m.SetSepColor(QColor(0xc0, 0xc0, 0xc0));
    m.SetSepWidth(1);
}

} // namespace

// Checks the two controls by painting them into images and comparing single pixels with the
// expected colour. The _data methods feed rows to the test of the same name. Pixels are taken at
// the centre of boxes that the controls themselves report through segmentBox and cellRect, so a
// test ties geometry and painting together.
class TstDisplay : public QObject {
    Q_OBJECT
private slots:
    void digitSegments_data();
    void digitSegments();
    void unknownCharacterKeepsDigit();
    void dots_data();
    void dots();
    void highDpiKeepsShapes();
    void meterLitCount_data();
    void meterLitCount();
    void runningLightCells();
    void meterDegenerateSizes();
};

// The rows imply this numbering: 1 top, 2 upper left, 3 upper right, 4 middle, 5 lower left, 6
// lower right, 7 bottom. So "1" lights 36 and the dash only 4.
void TstDisplay::digitSegments_data()
{
    QTest::addColumn<QChar>("digit");
    QTest::addColumn<bool>("punto");
    QTest::addColumn<bool>("power");
    QTest::addColumn<QString>("lit"); // segments expected lit, "p" for the point

    QTest::newRow("d with point") << QChar(u'd') << true << true << u"34567p"_qs;
    // With the power off even an 8 with its point set has nothing lit, so every part is expected
    // in the unlit colour, not missing.
    QTest::newRow("8 powered off") << QChar(u'8') << true << false << QString();
    QTest::newRow("0 (new element)") << QChar(u'0') << false << true << u"123567"_qs;
    QTest::newRow("F with point") << QChar(u'F') << true << true << u"1245p"_qs;
    QTest::newRow("G") << QChar(u'G') << false << true << u"124567"_qs;
    QTest::newRow("o") << QChar(u'o') << false << true << u"4567"_qs;
    QTest::newRow("dash") << QChar(u'-') << false << true << u"4"_qs;
    QTest::newRow("1") << QChar(u'1') << false << true << u"36"_qs;
    QTest::newRow("t") << QChar(u't') << false << true << u"2457"_qs;
}

void TstDisplay::digitSegments()
{
    QFETCH(QChar, digit);
    QFETCH(bool, punto);
    QFETCH(bool, power);
    QFETCH(QString, lit);

    TL7Segment e;
    e.SetDigitValue(digit);
    e.SetPunto(punto);
    e.SetPowerOn(power);
    // Several sizes, because the segment boxes and the point's diameter are derived from the size.
    for (const QSize size : {QSize(29, 35), QSize(30, 40), QSize(60, 80)}) {
        const QImage img = render(e, size);
        QCOMPARE(img.pixelColor(0, 0), QColor(Qt::black));
        for (int s = 1; s <= 7; ++s) {
            // The segment number is turned into its character and looked up in the row: for "1"
            // with lit "36", only s = 3 and s = 6 want the lit colour.
            const QColor want = lit.contains(QChar(u'0' + s)) ? kOn : kOff;
            const QPointF c = TL7Segment::segmentBox(s, size, 5, 3).center();
            QVERIFY2(at(img, c) == want,
                     qPrintable(QStringLiteral("segment %1 at %2x%3").arg(s).arg(size.width()).arg(size.height())));
        }
        QCOMPARE(at(img, pointCentre(size)), lit.contains(u'p') ? kOn : kOff);
    }
}

void TstDisplay::unknownCharacterKeepsDigit()
{
    TL7Segment e;
    e.SetDigitValue(u'7');
    const QImage before = render(e, QSize(29, 35));
    // Characters without a shape, among them the null character and one beyond Latin-1. Each must
    // leave both the stored digit and the picture of the 7 unchanged.
    for (const QChar c : {QChar(u'A'), QChar(u'z'), QChar(u' '), QChar(u'\0'), QChar(0x20ac)}) {
        e.SetDigitValue(c);
        QCOMPARE(e.DigitValue(), QChar(u'7'));
        QCOMPARE(render(e, QSize(29, 35)), before);
    }
}

// The enum travels through the table as an int, and dots() casts it back.
void TstDisplay::dots_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("punto");
    QTest::newRow("colon dark") << int(TL7Segment::ts2Puntos) << false;
    QTest::newRow("colon lit") << int(TL7Segment::ts2Puntos) << true;
    QTest::newRow("dot dark") << int(TL7Segment::ts1Punto) << false;
    QTest::newRow("dot lit") << int(TL7Segment::ts1Punto) << true;
}

void TstDisplay::dots()
{
    QFETCH(int, tipo);
    QFETCH(bool, punto);
    TL7Segment e;
    e.SetTipoDeSegmento(TL7Segment::TTipoSegmento(tipo));
    e.SetPunto(punto);
    const QColor want = punto ? kOn : kOff;
    if (tipo == TL7Segment::ts2Puntos) {
        const QSize size(5, 35);
        const QImage img = render(e, size);
        // The dots sit at one and two thirds of the height: round(11.67) = 12, so rows 12 and 24,
        // with row 17 between them left black.
        const int cy = qRound(35 / 3.0);
        QCOMPARE(at(img, QPointF(2.5, cy)), want);
        QCOMPARE(at(img, QPointF(2.5, 2 * cy)), want);
        QCOMPARE(at(img, QPointF(2.5, 35 / 2.0)), QColor(Qt::black)); // between the dots
    } else {
        // A wide element with one dot in its middle. The probe at x = 5 shows that the dot does
        // not stretch across the width.
        const QSize size(51, 35);
        const QImage img = render(e, size);
        QCOMPARE(at(img, QPointF(25.5, 17.5)), want);
        QCOMPARE(at(img, QPointF(5, 17.5)), QColor(Qt::black));
    }
}

void TstDisplay::highDpiKeepsShapes()
{
    // At twice the pixel density the same logical points carry the same colours
    // and the edges are finer, not blockier.
    TL7Segment e;
    e.SetDigitValue(u'd');
    e.SetPunto(true);
    const QSize size(29, 35);
    const QImage img = render(e, size, 2.0);
    QCOMPARE(img.size(), QSize(58, 70));
    // A "d" lights segments 3 to 7, so only 1 and 2 are dark.
    for (int s = 1; s <= 7; ++s)
        QCOMPARE(at(img, TL7Segment::segmentBox(s, size, 5, 3).center()), s <= 2 ? kOff : kOn);
    QCOMPARE(at(img, pointCentre(size)), kOn);
}

void TstDisplay::meterLitCount_data()
{
    QTest::addColumn<int>("greens");
    QTest::addColumn<int>("yellows");
    QTest::addColumn<int>("reds");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("lit");

    // The transfer window's bar: position p lights p, 0 and below stay dark.
    for (int p : {-3, 0, 1, 2, 9, 16, 17, 18, 1000})
        QTest::addRow("running light %d", p) << 0 << 0 << 17 << p << std::clamp(p, 0, 17);
    // Three zones with spans 70, 20, 10 (defaults): 10 + 3 + 2 segments.
    QTest::newRow("green low") << 10 << 3 << 2 << 1 << 1;          // round(0.14) = 0 -> 1
    // 35 is half of the green span of 70, so half of the 10 green segments light.
    QTest::newRow("green mid") << 10 << 3 << 2 << 35 << 5;
    QTest::newRow("green top") << 10 << 3 << 2 << 70 << 10;
    QTest::newRow("yellow entry") << 10 << 3 << 2 << 71 << 11;     // 10 + round(0.15) + 1
    QTest::newRow("yellow top") << 10 << 3 << 2 << 90 << 13;
    // Past 90 the red zone starts with 13 segments already lit. One step into it gives 2/10 * 1 =
    // 0.2, which rounds to 0, yet one red segment still lights: 14.
    QTest::newRow("red entry") << 10 << 3 << 2 << 91 << 14;
    QTest::newRow("red full") << 10 << 3 << 2 << 100 << 15;
    // A zone with no segments has no span: yellow follows green directly.
    QTest::newRow("no greens") << 0 << 3 << 2 << 10 << 2;          // round(3/20*10) = 2 (1.5 up)
}

void TstDisplay::meterLitCount()
{
    QFETCH(int, greens);
    QFETCH(int, yellows);
    QFETCH(int, reds);
    QFETCH(int, position);
    QFETCH(int, lit);
    Tdbmeter m;
    m.SetGreens(greens);
    m.SetYellows(yellows);
    m.SetReds(reds);
    // Only the running-light rows need the wider span. With the default of 10, position 1 would
    // give round(17/10) = 2 instead of 1. The "no greens" row has yellows and so keeps its
    // defaults.
    if (greens == 0 && yellows == 0)
        m.SetRedMax(17);
    m.SetPosition(position);
    QCOMPARE(m.LitCount(), lit);
}

void TstDisplay::runningLightCells()
{
    Tdbmeter m;
    setUpRunningLight(m);
    // 17 cells of 6 pixels make exactly 102, leaving no remainder to spread.
    const QSize size(102, 4);
    const QColor silver(0xc0, 0xc0, 0xc0);
    // Position 0 is included: no i equals it, so every cell must be silver.
    for (int p = 0; p <= 17; ++p) {
        m.SetPosition(p);
        const QImage img = render(m, size);
        for (int i = 1; i <= 17; ++i) {
            const QRect cell = m.cellRect(i, size);
            QCOMPARE(cell.width(), 5); // 6-pixel cells less the separator
            QCOMPARE(img.pixelColor(cell.center()), i == p ? QColor(Qt::red) : silver);
            // For cell 17 this is column 101, the last one of the image, so the rightmost cell has
            // its separator too.
            QCOMPARE(img.pixelColor(cell.right() + 1, 1), silver); // separator
        }
    }
    // Position 17 is the rightmost cell.
    m.SetPosition(17);
    QCOMPARE(m.cellRect(17, size).right(), 16 * 6 + 4);
    // Reversing the direction mirrors the cells: 17 moves from the right end to column 0.
    m.SetDirection(Tdbmeter::ddLeftUp);
    QCOMPARE(m.cellRect(17, size).left(), 0);
}

void TstDisplay::meterDegenerateSizes()
{
    Tdbmeter m;
    setUpRunningLight(m);
    m.SetPosition(5);
    // Cells no wider than the separator: only the background is painted.
    const QImage img = render(m, QSize(17, 4));
    QCOMPARE(img.pixelColor(8, 2), QColor(0xc0, 0xc0, 0xc0));
    QVERIFY(m.cellRect(5, QSize(17, 4)).isEmpty());
    QVERIFY(m.cellRect(5, QSize(0, 0)).isEmpty());
    m.SetReds(0);
    QCOMPARE(m.LitCount(), 0);
    render(m, QSize(102, 4)); // no segments at all: nothing to divide by
}

QTEST_MAIN(TstDisplay)
#include "tst_display.moc"
