// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icons. Run scripts/make-icons after changing a picture;
// the PNG files it writes are committed next to this file.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <functional>

namespace {

using Draw = std::function<void(QPainter &)>;

// Every picture is drawn on a 32 by 32 canvas and scaled to the wanted size.
bool saveImage(const QString &file, int w, int h, const Draw &draw, qreal canvasW = 32, qreal canvasH = 32)
{
    // The painter works directly on premultiplied pixels here, and the alpha channel is what gives
    // the icons their transparent surroundings.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this fill the parts a picture leaves
    // unpainted would show noise instead of being transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // From here on a picture's coordinates, pen widths and font sizes are canvas units. A 14 pixel
    // LED on the 32 unit canvas is scaled by 14 / 32 = 0.4375, so its 1.5 unit outline comes out
    // about 0.66 pixels wide. The canvas sizes are qreal, which keeps the division from being cut
    // to an integer.
    p.scale(w / canvasW, h / canvasH);
    draw(p);
    // The painter has to let go of the image before the image is written out.
    p.end();
    // The file format follows from the suffix of the name. The result is false when the file can't
    // be written, for example because its directory does not exist.
    return img.save(file);
}

void save(const QString &dir, const QString &name, int w, int h, const Draw &draw, qreal canvasW = 32,
          qreal canvasH = 32)
{
    for (int scale : {1, 2}) {
        const QString file = dir + u'/' + name + (scale == 2 ? QStringLiteral("@2x") : QString()) +
                             QStringLiteral(".png");
        saveImage(file, w * scale, h * scale, draw, canvasW, canvasH);
    }
}

// The palette shared by the pictures. Changing one of these recolours each icon that uses it,
// while shades needed in one place are written out there.
const QColor ink(0x2b, 0x3a, 0x4a);
const QColor blue(0x2f, 0x6f, 0xc0);
const QColor lightBlue(0x9c, 0xc4, 0xf0);
const QColor green(0x2e, 0x9d, 0x4f);
const QColor orange(0xe8, 0x8a, 0x1a);
const QColor red(0xc8, 0x32, 0x2c);
const QColor grey(0x8a, 0x94, 0x9e);
const QColor paper(0xfb, 0xfb, 0xf7);

// The width is in canvas units and shrinks with the icon: the default 1.6 becomes 0.8 pixels in a
// 16 pixel menu icon. Round joins keep sharp corners, such as the points of a star, from growing
// long spikes.
QPen pen(const QColor &c, qreal w = 1.6)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Both ends lie at x 0, so the colour depends on y alone. The values belong to the coordinate
// system in force when the shape is painted, so under a rotated painter the shading turns with the
// shape. Beyond y0 and y1 the end colours simply continue.
QLinearGradient vgrad(qreal y0, qreal y1, const QColor &a, const QColor &b)
{
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// A shape in brushed steel, lit from above.
void steel(QPainter &p, const QPolygonF &shape, qreal top, qreal bottom)
{
    p.setPen(pen(ink, 1.2));
    // The gradient's range is given apart from the shape. A shape that ends before bottom never
    // gets the darkest shade, as with the socket in port(), which ends at 19 while its gradient
    // runs to 22.
    p.setBrush(vgrad(top, bottom, QColor(0xd4, 0xda, 0xe0), QColor(0x8c, 0x96, 0xa0)));
    p.drawPolygon(shape);
}

// The receiver: a flat set-top box with a red display.
void receiver(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(vgrad(10, 24, QColor(0x5a, 0x64, 0x70), QColor(0x26, 0x2c, 0x34)));
    p.drawRoundedRect(QRectF(2, 11, 28, 12), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x10, 0x10));
    p.drawRect(QRectF(6, 14.5, 11, 5));
    p.setBrush(QColor(0xff, 0x40, 0x30));
    // Three lit digits, 3.3 apart and 2.3 wide: they start at 7, 10.3 and 13.6, and the last ends
    // at 15.9, inside the display that reaches to 17.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(7 + i * 3.3, 15.5, 2.3, 3));
    p.setBrush(green);
    p.drawEllipse(QPointF(21, 17), 1.2, 1.2);
    p.setBrush(QColor(0xcc, 0xd2, 0xd8));
    p.drawEllipse(QPointF(25.5, 17), 1.8, 1.8);
    p.setBrush(ink);
    // The two feet start at y 23, the lower edge of the case (11 + 12).
    p.drawRect(QRectF(5, 23, 3, 1.5));
    p.drawRect(QRectF(24, 23, 3, 1.5));
}

// Paints an opaque sheet from (6, 2) to (27, 30), so it has to come before whatever lies on it. It
// leaves its own pen and the fold's brush set on the painter, and callers choose theirs
// afterwards.
void page(QPainter &p, const QColor &fold = QColor(0xdd, 0xe2, 0xe8))
{
    QPainterPath path;
    path.moveTo(6, 2);
    path.lineTo(20, 2);
    path.lineTo(27, 9);
    path.lineTo(27, 30);
    path.lineTo(6, 30);
    path.closeSubpath();
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    p.drawPath(path);
    // The long side of this triangle is the slope cut from the sheet's top right corner, from (20,
    // 2) to (27, 9), which makes it look like paper folded over. Moving one path means moving the
    // other.
    QPainterPath corner;
    corner.moveTo(20, 2);
    corner.lineTo(20, 9);
    corner.lineTo(27, 9);
    corner.closeSubpath();
    p.setBrush(fold);
    p.drawPath(corner);
}

// The kind's name on a coloured tag at the foot of a page.
void pageTag(QPainter &p, const QColor &colour, const QString &kind)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The tag begins at x 3, three units outside the sheet's left edge, and ends at y 30, level
    // with its foot. It is opaque, so what should stay visible on a page has to end above y 22.
    p.drawRoundedRect(QRectF(3, 22, 19, 8), 1.5, 1.5);
    // The pixel size counts in canvas units and grows with the icon, 7 here being 14 pixels in a
    // 64 pixel picture. Where this font is not installed Qt takes a substitute, so the letters
    // depend on the machine that draws them.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 22, 19, 8), Qt::AlignCenter, kind);
}

// Draws lines of text 3.2 apart from y 13 down. The last stops at x 18 instead of 23.5, like the
// end of a paragraph; with a count of 1 the single line is that short one.
void textLines(QPainter &p, int lines)
{
    p.setPen(pen(grey, 1.4));
    for (int i = 0; i < lines; ++i)
        p.drawLine(QPointF(9.5, 13 + i * 3.2), QPointF(i == lines - 1 ? 18 : 23.5, 13 + i * 3.2));
}

void textFile(QPainter &p)
{
    page(p);
    textLines(p, 4);
    // The tag goes on last because it overlaps the sheet's edge and the lowest text line, at y 13
    // + 3 * 3.2 = 22.6.
    pageTag(p, blue, QStringLiteral("TXT"));
}

// A Galaxis Editor list: braces around its records.
void maxFile(QPainter &p)
{
    page(p);
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(grey);
    // The box ends at y 20, which keeps the braces clear of the tag that starts at 22.
    p.drawText(QRectF(8, 8, 17, 12), Qt::AlignCenter, QStringLiteral("{ }"));
    pageTag(p, green, QStringLiteral("MAX"));
}

// A SatcoDX list: fixed columns.
void sdxFile(QPainter &p)
{
    page(p);
    p.setPen(pen(grey, 1.2));
    for (int i = 0; i < 3; ++i) {
        // Rows at y 12, 15.2 and 18.4. Each has the same three strokes with gaps of two units, so
        // they line up as columns.
        const qreal y = 12 + i * 3.2;
        p.drawLine(QPointF(9, y), QPointF(13, y));
        p.drawLine(QPointF(15, y), QPointF(19, y));
        p.drawLine(QPointF(21, y), QPointF(24, y));
    }
    pageTag(p, QColor(0x7a, 0x4c, 0xb8), QStringLiteral("SDX"));
}

void binaryFile(QPainter &p)
{
    page(p);
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(6);
    f.setBold(true);
    p.setFont(f);
    p.setPen(grey);
    // The two boxes overlap by one unit, but the text is centred in each, at y 13.5 and 19.5. That
    // puts the rows six units apart, the same as the font's pixel size.
    p.drawText(QRectF(8, 10, 17, 7), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0110"));
    p.drawText(QRectF(8, 16, 17, 7), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1001"));
    pageTag(p, orange, QStringLiteral("DAT"));
}

// Declared ahead because imageFile() draws it, while its body stands further down with the
// program's own pictures.
void appIcon(QPainter &p);

// The receiver image as the desktop shows it: the program's picture on a page
// tagged like the image source.
void imageFile(QPainter &p)
{
    page(p);
    // The tag below is placed in page coordinates, so the shift and scale must be undone before
    // it. Moving before scaling keeps the offset in page units: the picture is 32 * 0.45 = 14.4
    // wide and covers 8.5 to 22.9 across and 6 to 20.4 down, inside the sheet and above the tag.
    // In the other order the offset would shrink to about 3.8.
    p.save();
    p.translate(8.5, 6);
    p.scale(0.45, 0.45);
    appIcon(p);
    p.restore();
    pageTag(p, orange, QStringLiteral("DAT"));
}

// Channels: a television screen.
void channels(QPainter &p)
{
    p.setPen(pen(ink, 1.3));
    p.setBrush(vgrad(5, 25, QColor(0x4b, 0x55, 0x60), QColor(0x22, 0x28, 0x30)));
    p.drawRoundedRect(QRectF(2, 5, 28, 20), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(vgrad(7, 23, QColor(0x6c, 0xb4, 0xf4), QColor(0x1c, 0x5c, 0xb0)));
    p.drawRoundedRect(QRectF(4.5, 7.5, 23, 15), 1, 1);
    // A little landscape on the screen.
    QPainterPath hill;
    // The hill starts and ends in the lower corners of the screen, (4.5, 22.5) and (27.5, 22.5).
    // These follow from the screen's rectangle above and have to change with it.
    hill.moveTo(4.5, 22.5);
    hill.lineTo(4.5, 18);
    hill.quadTo(11, 13, 17, 18);
    hill.quadTo(22, 15, 27.5, 17.5);
    hill.lineTo(27.5, 22.5);
    hill.closeSubpath();
    p.setBrush(QColor(0x3f, 0xa3, 0x5b));
    p.drawPath(hill);
    p.setBrush(QColor(0xff, 0xd8, 0x4a));
    p.drawEllipse(QPointF(22, 11.5), 2, 2);
    // The legs start at y 25, the lower edge of the case (5 + 20).
    p.setPen(pen(ink, 1.6));
    p.drawLine(QPointF(12, 25), QPointF(10, 29));
    p.drawLine(QPointF(20, 25), QPointF(22, 29));
    p.drawLine(QPointF(8, 29), QPointF(24, 29));
}

// Satellites: body with two solar panels.
void satellites(QPainter &p)
{
    // Until the restore, coordinates count from the middle of the canvas and are tilted 35 degrees
    // counter-clockwise, since y grows downwards and positive angles turn clockwise. This lets the
    // satellite be described upright and symmetric about 0.
    p.save();
    p.translate(16, 16);
    p.rotate(-35);
    p.setPen(pen(ink, 1.0));
    p.setBrush(vgrad(-4, 4, QColor(0x5f, 0x9c, 0xe6), QColor(0x1d, 0x4f, 0x99)));
    // The panels mirror each other, from -15 to -6 and from 6 to 15. The beam drawn next spans the
    // gap between them, and the body then hides its middle.
    for (int side : {-1, 1}) {
        const QRectF panel = side < 0 ? QRectF(-15, -4, 9, 8) : QRectF(6, -4, 9, 8);
        p.drawRect(panel);
        p.drawLine(QPointF(panel.center().x(), -4), QPointF(panel.center().x(), 4));
        p.drawLine(QPointF(panel.left(), 0), QPointF(panel.right(), 0));
    }
    p.setPen(pen(ink, 1.3));
    p.drawLine(QPointF(-6, 0), QPointF(6, 0));
    p.setBrush(vgrad(-5, 5, QColor(0xf4, 0xd0, 0x6a), QColor(0xc8, 0x92, 0x20)));
    p.drawRoundedRect(QRectF(-4, -5, 8, 10), 1.2, 1.2);
    p.setBrush(QColor(0xe0, 0xe4, 0xea));
    // Arc and chord angles are in sixteenths of a degree, counted counter-clockwise from three
    // o'clock. A span of -180 * 16 is therefore the lower half of the ellipse.
    p.drawChord(QRectF(-3, 4, 6, 5), 0, -180 * 16);
    p.restore();
    p.setPen(pen(orange, 1.3));
    p.setBrush(Qt::NoBrush);
    // These waves are drawn after the restore, in plain canvas coordinates, so they do not tilt
    // with the satellite. They run from 200 to 270 degrees, the lower left part of each circle.
    p.drawArc(QRectF(15, 17, 14, 14), 200 * 16, 70 * 16);
    p.drawArc(QRectF(19, 21, 8, 8), 200 * 16, 70 * 16);
}

// Antennas: a dish on a foot with its LNB arm.
void antennas(QPainter &p)
{
    p.setPen(pen(ink, 1.6));
    p.drawLine(QPointF(13, 21), QPointF(11, 29));
    p.drawLine(QPointF(13, 21), QPointF(17, 29));
    p.drawLine(QPointF(8, 29.5), QPointF(20, 29.5));
    p.save();
    p.translate(14, 15);
    p.rotate(-30);
    QPainterPath dish;
    dish.moveTo(-11, -3);
    // The control point at y 14 is not on the curve. Halfway along, the curve is at 0.25 * -3 +
    // 0.5 * 14 + 0.25 * -3 = 5.5, the deepest point of the bowl, so the arm that starts at y 5
    // begins just inside it.
    dish.quadTo(0, 14, 11, -3);
    dish.closeSubpath();
    p.setPen(pen(ink, 1.2));
    p.setBrush(vgrad(-3, 8, QColor(0xf2, 0xf4, 0xf7), QColor(0xa8, 0xb2, 0xbe)));
    p.drawPath(dish);
    p.setPen(pen(ink, 1.3));
    p.drawLine(QPointF(0, 5), QPointF(0, -9));
    p.setBrush(red);
    p.drawRoundedRect(QRectF(-2, -12, 4, 4), 1, 1);
    p.restore();
    p.setPen(pen(orange, 1.3));
    p.setBrush(Qt::NoBrush);
    // Both arcs have their centre at (23, 7), with radii 7 and 4, and cover 10 to 80 degrees, the
    // upper right quarter. Changing one rectangle alone would make the waves run together.
    p.drawArc(QRectF(16, 0, 14, 14), 10 * 16, 70 * 16);
    p.drawArc(QRectF(19, 3, 8, 8), 10 * 16, 70 * 16);
}

// Transponders: a mast sending waves.
void transponders(QPainter &p)
{
    p.setPen(pen(ink, 1.5));
    p.drawLine(QPointF(16, 12), QPointF(10, 30));
    p.drawLine(QPointF(16, 12), QPointF(22, 30));
    // The bars end close to the legs, which move one unit sideways for three down. At y 26.5 that
    // is 14.5 / 3, about 4.8 to either side of 16, hence 11.2 and 20.8.
    p.drawLine(QPointF(12.5, 22), QPointF(19.5, 22));
    p.drawLine(QPointF(11.2, 26.5), QPointF(20.8, 26.5));
    p.drawLine(QPointF(13.8, 17), QPointF(18.2, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QPointF(16, 10), 2.6, 2.6);
    p.setBrush(Qt::NoBrush);
    // The radii are 6.2, 9.4 and 12.6 around the lamp at (16, 10). Each ring is two arcs, from -40
    // to 40 and from 140 to 220 degrees, open above and below: the mast stays free, and the
    // largest ring, whose top would be at y -2.6, does not run off the canvas.
    for (int i = 1; i <= 3; ++i) {
        const qreal r = 3 + i * 3.2;
        p.setPen(pen(i == 3 ? lightBlue : blue, 1.5));
        p.drawArc(QRectF(16 - r, 10 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
        p.drawArc(QRectF(16 - r, 10 - r, 2 * r, 2 * r), 140 * 16, 80 * 16);
    }
}

// Tools: wrench over screwdriver.
void tools(QPainter &p)
{
    // Each tool is drawn upright around the canvas centre and turned 45 degrees its own way, so
    // the two cross. Each needs its own save and restore, or the second turn would add to the
    // first.
    p.save();
    p.translate(16, 16);
    p.rotate(45);
    p.setPen(pen(ink, 1.0));
    p.setBrush(vgrad(-3, 3, QColor(0xf0, 0x9a, 0x2e), QColor(0xc0, 0x62, 0x10)));
    p.drawRoundedRect(QRectF(-2.5, 2, 5, 12), 1.5, 1.5);
    p.setBrush(QColor(0xc8, 0xcf, 0xd6));
    p.drawRect(QRectF(-0.9, -13, 1.8, 15));
    p.restore();
    p.save();
    p.translate(16, 16);
    p.rotate(-45);
    QPainterPath wrench;
    wrench.addRoundedRect(QRectF(-2.2, -6, 4.4, 19), 2, 2);
    QPainterPath head;
    head.addEllipse(QPointF(0, -9), 6, 6);
    QPainterPath jaw;
    jaw.addRect(QRectF(-2.2, -17, 4.4, 8));
    // Joining handle and head into one path before painting leaves no outline where they meet. The
    // jaw reaches from y -17, beyond the top of the head at -15, down to its centre at -9, so
    // cutting it out leaves an open mouth.
    QPainterPath shape = wrench.united(head).subtracted(jaw);
    p.setPen(pen(ink, 1.0));
    p.setBrush(vgrad(-15, 13, QColor(0xe6, 0xea, 0xee), QColor(0x8a, 0x96, 0xa2)));
    p.drawPath(shape);
    p.restore();
}

// ---- The tools list -------------------------------------------------------------

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, qreal width = 2.6)
{
    p.setPen(pen(colour, width));
    p.drawLine(from, to);
    // The line is reversed so that it starts at the tip. Setting length and angle keeps the
    // starting point, so both barbs grow from there. For an arrow pointing straight down, back has
    // an angle of 90 degrees and the barbs get 50 and 130.
    const QLineF back(to, from);
    for (int side : {-1, 1}) {
        QLineF head = back;
        head.setLength(4.2);
        head.setAngle(back.angle() + side * 40);
        p.drawLine(head);
    }
}

// Firmware into the receiver: a chip with an arrow coming down onto it.
void toolFirmware(QPainter &p)
{
    p.setPen(pen(ink, 1.0));
    // The pins are full lines right across the chip, four each way. The body painted over them
    // hides the middles and leaves a stub at either end, so this loop has to run first.
    for (int i = 0; i < 4; ++i) {
        const qreal x = 9.5 + i * 4.3;
        p.drawLine(QPointF(x, 13), QPointF(x, 30));
        p.drawLine(QPointF(5, 15.5 + i * 4), QPointF(27, 15.5 + i * 4));
    }
    p.setBrush(vgrad(14, 29, QColor(0x4a, 0x52, 0x5c), QColor(0x1e, 0x22, 0x28)));
    p.drawRoundedRect(QRectF(8, 14, 16, 15), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe0, 0xb0, 0x30));
    p.drawEllipse(QPointF(11, 17), 1.1, 1.1);
    arrow(p, QPointF(16, 1.5), QPointF(16, 11), green);
}

// Factory data from the receiver: its box above, an arrow down to a disk.
void toolFactory(QPainter &p)
{
    // Lifts the whole receiver by 8 units, so its feet end at 24.5 - 8 = 16.5, where the arrow
    // begins. The arrow and disk below use unshifted coordinates and need the restore.
    p.save();
    p.translate(0, -8);
    receiver(p);
    p.restore();
    arrow(p, QPointF(16, 16.5), QPointF(16, 23.5), green, 2.4);
    p.setPen(pen(ink, 1.0));
    p.setBrush(vgrad(24, 31, QColor(0x4a, 0x7e, 0xcc), QColor(0x1c, 0x46, 0x8c)));
    p.drawRoundedRect(QRectF(9, 24.5, 14, 7), 1, 1);
    p.setBrush(paper);
    p.drawRect(QRectF(12, 27, 8, 4.5));
}

// A foreign list merged into ours: a page, an arrow, our channel list.
void toolImport(QPainter &p)
{
    // Here the scale comes first, so the shift counts in page units. The sheet then covers (6 - 2)
    // * 0.62 = 2.5 to (27 - 2) * 0.62 = 15.5 across, clear of the list that starts at 17. The
    // outline gets thinner by the same factor.
    p.save();
    p.scale(0.62, 0.62);
    p.translate(-2, 2);
    page(p, QColor(0xdd, 0xe2, 0xe8));
    p.restore();
    p.setPen(pen(grey, 1.1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(5, 9 + i * 2.6), QPointF(12, 9 + i * 2.6));
    p.setPen(pen(ink, 1.1));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(17, 10, 13, 20), 1.5, 1.5);
    // Pen and brush are set anew in each round, as a row needs a filled mark without an outline
    // and then a grey stroke. The last of the four marks is green like the arrow that leads to the
    // list.
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == 3 ? green : blue);
        p.drawRect(QRectF(19, 13 + i * 4, 3, 2.4));
        p.setPen(pen(grey, 1.1));
        p.drawLine(QPointF(23.5, 14.2 + i * 4), QPointF(28, 14.2 + i * 4));
    }
    arrow(p, QPointF(6, 26), QPointF(15, 26), green, 2.4);
}

// The check: a list with a green tick.
void toolCheck(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(5, 4, 19, 25), 1.5, 1.5);
    p.setBrush(QColor(0xb8, 0xc0, 0xca));
    p.drawRoundedRect(QRectF(10, 2, 9, 4), 1, 1);
    p.setPen(pen(grey, 1.3));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(8.5, 10 + i * 4), QPointF(20.5, 10 + i * 4));
    // The tick is drawn twice along the same path. The wide white stroke goes first and leaves a
    // border of (5.5 - 3) / 2 = 1.25 units around the green one, which separates it from the lines
    // underneath.
    p.setPen(QPen(Qt::white, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(15, 21);
    tick.lineTo(19.5, 26);
    tick.lineTo(29, 13);
    p.drawPath(tick);
    p.setPen(QPen(green, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

// Builds a five-pointed star from ten corners, 36 degrees apart, that take the outer and inner
// radius in turn. It starts at -90 degrees, which points straight up since y grows downwards, so
// corner 0 is centre + (0, -outer). The caller's pen and brush are used as they are.
void star(QPainter &p, QPointF centre, qreal outer, qreal inner)
{
    QPolygonF shape;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = (-90 + i * 36) * std::numbers::pi / 180;
        shape << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.drawPolygon(shape);
}

// The channel wizard: a wand and its sparks.
void toolWizard(QPainter &p)
{
    // Within this block the x axis points to the upper right, so the wand is a plain horizontal
    // bar. The white end is painted over its left part.
    p.save();
    p.translate(13, 19);
    p.rotate(-45);
    p.setPen(pen(ink, 1.0));
    p.setBrush(QColor(0x30, 0x30, 0x38));
    p.drawRoundedRect(QRectF(-2, -2, 19, 4), 1.2, 1.2);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-2, -2, 4.5, 4), 1.2, 1.2);
    p.restore();
    p.setPen(pen(QColor(0xb0, 0x78, 0x10), 0.9));
    p.setBrush(QColor(0xff, 0xd0, 0x40));
    // The stars come after the restore, or they would be turned along with the wand.
    star(p, QPointF(11, 11), 8, 3.4);
    p.setBrush(lightBlue);
    p.setPen(pen(blue, 0.8));
    star(p, QPointF(24.5, 6), 3.6, 1.5);
    star(p, QPointF(5, 25), 3, 1.3);
}

// The keypad helper: the remote control's keys.
void toolKeypad(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(vgrad(1, 31, QColor(0x5a, 0x64, 0x70), QColor(0x26, 0x2c, 0x34)));
    p.drawRoundedRect(QRectF(7, 1, 18, 30), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QPointF(20.5, 5), 1.6, 1.6);
    // The key being pressed lights up.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            // The middle key of the second row is the bright one. The grid runs from 9.5 to 22.5
            // across and from 9 to 27.6 down, inside the case of 7 to 25 and 1 to 31.
            p.setBrush(r == 1 && c == 1 ? QColor(0x6c, 0xb4, 0xf4) : QColor(0xe8, 0xec, 0xf0));
            p.drawRoundedRect(QRectF(9.5 + c * 4.7, 9 + r * 5, 3.6, 3.6), 0.8, 0.8);
        }
}

// The favourites organiser: a star.
void toolFavourites(QPainter &p)
{
    // The third argument is the focal point, where colour 0 sits. Placing it up and to the left of
    // the centre makes the light seem to come from there. It has to lie within the radius, here
    // about 5.8 from the centre against 15.
    QRadialGradient g(QPointF(16, 16), 15, QPointF(13, 11));
    g.setColorAt(0, QColor(0xff, 0xf0, 0x90));
    g.setColorAt(1, QColor(0xf0, 0xa8, 0x10));
    p.setPen(pen(QColor(0xa8, 0x68, 0x08), 1.3));
    p.setBrush(g);
    // The star is centred at y 17, not 16, because its lower points reach less far than its top:
    // it spans 2.5 to about 28.7.
    star(p, QPointF(16, 17), 14.5, 6.2);
}

// The summary: one bar per table.
void toolSummary(QPainter &p)
{
    p.setPen(pen(ink, 1.4));
    p.drawLine(QPointF(3, 3), QPointF(3, 29));
    p.drawLine(QPointF(3, 29), QPointF(30, 29));
    // Heights and colours are matched by index, and the loop below relies on there being four of
    // each.
    const qreal heights[] = {22, 9, 12, 17};
    const QColor colours[] = {blue, orange, green, red};
    p.setPen(pen(ink, 0.9));
    for (int i = 0; i < 4; ++i) {
        // The gradient is fitted to the bar's own height, so a short bar shows the full range from
        // light to dark just as a tall one does.
        p.setBrush(vgrad(29 - heights[i], 29, colours[i].lighter(135), colours[i]));
        p.drawRect(QRectF(6 + i * 6, 28.5 - heights[i], 4.6, heights[i]));
    }
}

// The purge: a bin.
void toolPurge(QPainter &p)
{
    steel(p, QPolygonF({QPointF(7, 9), QPointF(25, 9), QPointF(23, 30), QPointF(9, 30)}), 8, 30);
    p.setPen(pen(ink, 1.1));
    // The ribs lean with the tapering sides: their tops are at x 12, 16 and 20, their feet at
    // 12.4, 16 and 19.6.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(12 + i * 4, 12.5), QPointF(12.4 + i * 3.6, 27));
    p.setPen(pen(ink, 1.2));
    p.setBrush(QColor(0xb8, 0xc0, 0xca));
    p.drawRoundedRect(QRectF(4.5, 5, 23, 4), 1, 1);
    p.drawRoundedRect(QRectF(12.5, 2, 7, 3), 1, 1);
}

// Both states share the same shapes and differ in colours and in the strength of the highlight, so
// the lamp does not seem to move when one icon replaces the other.
void led(QPainter &p, bool on)
{
    QRadialGradient g(QPointF(12, 12), 14, QPointF(11, 10));
    if (on) {
        g.setColorAt(0, QColor(0xd8, 0xff, 0xc8));
        g.setColorAt(0.45, QColor(0x3c, 0xe0, 0x3c));
        g.setColorAt(1, QColor(0x0c, 0x70, 0x16));
    } else {
        g.setColorAt(0, QColor(0xd0, 0xa8, 0xa8));
        g.setColorAt(0.45, QColor(0x8a, 0x2a, 0x26));
        g.setColorAt(1, QColor(0x40, 0x10, 0x0e));
    }
    p.setPen(pen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, on ? 170 : 90));
    p.drawEllipse(QPointF(12, 11), 4.5, 3.2);
}

// A plug about to meet its socket.
void plug(QPainter &p)
{
    // After the turn the y axis runs from the upper left to the lower right. The socket takes
    // negative y and the plug positive y, with the cables leaving along the same axis at the far
    // ends.
    p.save();
    p.translate(16, 16);
    p.rotate(-45);
    // Socket (upper half).
    p.setPen(pen(ink, 1.2));
    p.setBrush(vgrad(-15, -3, QColor(0xd4, 0xda, 0xe0), QColor(0x8c, 0x96, 0xa0)));
    p.drawRoundedRect(QRectF(-6, -12, 12, 9), 2, 2);
    p.setPen(pen(ink, 2.0));
    p.drawLine(QPointF(0, -12), QPointF(0, -16));
    // Plug (lower half) with two prongs.
    p.setPen(pen(ink, 1.2));
    p.setBrush(QColor(0xe0, 0xb0, 0x30));
    // The prongs reach up to y -1 and the socket's face is at -3, which leaves a visible gap of
    // two units. The plug's body is painted after them, from y 3 on, where they end.
    p.drawRect(QRectF(-3.6, -1, 2, 4));
    p.drawRect(QRectF(1.6, -1, 2, 4));
    p.setBrush(vgrad(2, 12, QColor(0x5a, 0x8c, 0xd8), QColor(0x1f, 0x4c, 0x94)));
    p.drawRoundedRect(QRectF(-6, 3, 12, 9), 2, 2);
    p.setPen(pen(ink, 2.0));
    p.drawLine(QPointF(0, 12), QPointF(0, 16));
    p.restore();
    // Spark between the halves.
    p.setPen(pen(orange, 1.4));
    p.drawLine(QPointF(21, 21), QPointF(24, 24));
    p.drawLine(QPointF(8, 8), QPointF(11, 11));
}

void newList(QPainter &p)
{
    page(p);
    p.setPen(pen(orange, 1.6));
    const QPointF c(20, 22);
    for (int i = 0; i < 4; ++i) {
        // The four rays go right, down, left and up: i 0 gives (6, 0), 1 gives (0, 6), 2 gives
        // (-6, 0) and 3 gives (0, -6). The shorter diagonals follow below with a thinner pen.
        p.drawLine(c, c + QPointF(i % 2 ? 0 : (i ? -6 : 6), i % 2 ? (i == 1 ? 6 : -6) : 0));
    }
    p.setPen(pen(orange, 1.2));
    p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
    p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
}

void folder(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(QColor(0xe8, 0xb8, 0x4a));
    QPainterPath back;
    back.moveTo(2, 8);
    back.lineTo(11, 8);
    back.lineTo(13, 11);
    back.lineTo(28, 11);
    back.lineTo(28, 27);
    back.lineTo(2, 27);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(vgrad(14, 27, QColor(0xff, 0xda, 0x7a), QColor(0xf0, 0xb0, 0x30)));
    QPolygonF front;
    // The front shares its two lower corners, (28, 27) and (2, 27), with the back, while its upper
    // edge is moved three units to the right. That makes the folder look open.
    front << QPointF(5, 14) << QPointF(31, 14) << QPointF(28, 27) << QPointF(2, 27);
    p.drawPolygon(front);
}

void getList(QPainter &p)
{
    folder(p);
    p.setPen(pen(green, 2.6));
    // The three strokes meet at the tip (17, 12), just above the folder's front at y 14. The
    // folder has to be painted first, as the arrow crosses its back.
    p.drawLine(QPointF(17, 2), QPointF(17, 12));
    p.drawLine(QPointF(13, 8), QPointF(17, 12));
    p.drawLine(QPointF(21, 8), QPointF(17, 12));
}

void saveList(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(vgrad(3, 29, QColor(0x4a, 0x7e, 0xcc), QColor(0x1c, 0x46, 0x8c)));
    QPainterPath disk;
    disk.moveTo(3, 3);
    disk.lineTo(25, 3);
    disk.lineTo(29, 7);
    disk.lineTo(29, 29);
    disk.lineTo(3, 29);
    disk.closeSubpath();
    p.drawPath(disk);
    // The parts are stacked from here: the light shutter on the disk, the dark slot on the
    // shutter, then the label and its lines.
    p.setBrush(QColor(0xe6, 0xea, 0xee));
    p.drawRect(QRectF(8, 3, 15, 9));
    p.setBrush(ink);
    p.drawRect(QRectF(18, 4.5, 3, 6));
    p.setBrush(paper);
    p.drawRect(QRectF(7, 17, 18, 12));
    p.setPen(pen(grey, 1.1));
    p.drawLine(QPointF(10, 21), QPointF(22, 21));
    p.drawLine(QPointF(10, 25), QPointF(22, 25));
}

void printer(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    // The printer is built in layers from back to front. The case starting at y 11 covers the foot
    // of this sheet, and the second sheet is laid over the case from y 20 to show paper coming
    // out.
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(vgrad(11, 24, QColor(0xb8, 0xc0, 0xca), QColor(0x6c, 0x76, 0x82)));
    p.drawRoundedRect(QRectF(3, 11, 26, 13), 2, 2);
    p.setBrush(paper);
    p.drawRect(QRectF(9, 20, 14, 10));
    p.setPen(pen(grey, 1.0));
    p.drawLine(QPointF(11, 24), QPointF(21, 24));
    p.drawLine(QPointF(11, 27), QPointF(19, 27));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(QPointF(25, 15), 1.3, 1.3);
}

void exitIcon(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(vgrad(3, 29, QColor(0xb0, 0x74, 0x3c), QColor(0x7a, 0x48, 0x1c)));
    p.drawRect(QRectF(4, 3, 15, 26));
    p.setBrush(QColor(0xf4, 0xd0, 0x6a));
    p.drawEllipse(QPointF(16, 17), 1.2, 1.2);
    p.setPen(pen(red, 2.6));
    // The arrow starts at x 14 on the door and ends at 28, well past the door's edge at 19, so it
    // has to be painted after the door.
    p.drawLine(QPointF(14, 16), QPointF(28, 16));
    p.drawLine(QPointF(23, 11), QPointF(28, 16));
    p.drawLine(QPointF(23, 21), QPointF(28, 16));
}

void port(QPainter &p)
{
    // A DB-9 socket seen from the front, with a small gear.
    steel(p, QPolygonF({QPointF(2, 7), QPointF(26, 7), QPointF(22, 19), QPointF(6, 19)}), 8, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Five holes above and four below. The lower row starts 1.75 further right, half the spacing
    // of 3.5, so its holes sit between the upper ones.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(7 + i * 3.5, 11), 1, 1);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(8.75 + i * 3.5, 15), 1, 1);
    p.save();
    p.translate(24, 24);
    p.setBrush(orange);
    p.setPen(pen(ink, 0.8));
    QPainterPath gear;
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.rotate(i * 45);
        gear.addRect(QRectF(-1.3, -7, 2.6, 3));
        p.restore();
    }
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.rotate(i * 45);
        QPainterPath tooth;
        tooth.addRect(QRectF(-1.4, -7, 2.8, 3));
        // The turn is applied to the points of the tooth itself, 90 degrees for i 2, so the result
        // can be joined to the others. A tooth covers the radii from 7 down to 4 and overlaps the
        // body of radius 5, which leaves no gap between them.
        teeth = teeth.united(t.map(tooth));
    }
    QPainterPath body;
    body.addEllipse(QPointF(0, 0), 5, 5);
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 1.8, 1.8);
    p.drawPath(body.united(teeth).subtracted(hole));
    p.restore();
}

void globe(QPainter &p)
{
    QRadialGradient g(QPointF(16, 16), 14, QPointF(12, 11));
    g.setColorAt(0, QColor(0xa8, 0xd4, 0xff));
    g.setColorAt(1, QColor(0x1e, 0x5a, 0xb4));
    p.setPen(pen(ink, 1.2));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(pen(QColor(255, 255, 255, 200), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 5.5, 13);
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    // At 6.5 units from the centre the globe is about 11.3 wide to either side. These lines go out
    // 10.5 and so stay inside the outline.
    p.drawLine(QPointF(5.5, 9.5), QPointF(26.5, 9.5));
    p.drawLine(QPointF(5.5, 22.5), QPointF(26.5, 22.5));
}

void about(QPainter &p)
{
    QRadialGradient g(QPointF(16, 16), 14, QPointF(12, 10));
    g.setColorAt(0, QColor(0x8c, 0xc0, 0xff));
    // The rim is derived from the palette's blue, so this icon follows when that colour is
    // changed.
    g.setColorAt(1, blue.darker(130));
    p.setPen(pen(ink, 1.2));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dot and the bar beneath it form the letter i as shapes, so no font is needed and it
    // stays clear at 16 pixels.
    p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
    p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1, 1);
}

void history(QPainter &p)
{
    page(p);
    p.setPen(pen(ink, 1.2));
    p.setBrush(QColor(0xff, 0xf4, 0xd0));
    p.drawEllipse(QPointF(20, 21), 8, 8);
    p.setPen(pen(red, 1.6));
    // Both hands start at (20, 21), the centre of the clock face. The face is opaque and covers
    // the sheet beneath it.
    p.drawLine(QPointF(20, 21), QPointF(20, 16));
    p.drawLine(QPointF(20, 21), QPointF(23.5, 22.5));
}

// The application icon: a dish looking at a satellite.
void appIcon(QPainter &p)
{
    // This picture is also drawn inside imageFile() and banner(), so it must stay within 32 by 32
    // units and work under any transform the caller has set. It undoes its own shift and turn, but
    // leaves its last pen and brush behind.
    p.setPen(Qt::NoPen);
    p.setBrush(vgrad(0, 32, QColor(0x1c, 0x3c, 0x70), QColor(0x3a, 0x7c, 0xd0)));
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    p.save();
    p.translate(12, 21);
    p.rotate(-35);
    QPainterPath dish;
    dish.moveTo(-9, -2);
    dish.quadTo(0, 11, 9, -2);
    dish.closeSubpath();
    p.setPen(pen(ink, 1.0));
    p.setBrush(vgrad(-2, 7, Qt::white, QColor(0xb4, 0xbe, 0xca)));
    p.drawPath(dish);
    p.setPen(pen(Qt::white, 1.2));
    p.drawLine(QPointF(0, 4), QPointF(0, -8));
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QPointF(0, -8.5), 1.8, 1.8);
    p.restore();
    p.setPen(pen(QColor(0xff, 0xd8, 0x4a), 1.3));
    p.setBrush(Qt::NoBrush);
    // Both arcs are centred at (21, 9) and run from 170 to 240 degrees, opening towards the dish
    // at the lower left.
    p.drawArc(QRectF(14, 2, 14, 14), 170 * 16, 70 * 16);
    p.drawArc(QRectF(18, 6, 6, 6), 170 * 16, 70 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd8, 0x4a));
    // The body covers x 22.5 to 27.5. The panels below end at 22 and start again at 28, which
    // leaves half a unit of background on each side.
    p.drawRect(QRectF(22.5, 5.5, 5, 4));
    p.setBrush(lightBlue);
    p.drawRect(QRectF(18, 6.5, 4, 2));
    p.drawRect(QRectF(28, 6.5, 3, 2));
}

// The About window's banner, 145 by 32.
void banner(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(vgrad(0, 32, QColor(0x1c, 0x3c, 0x70), QColor(0x3a, 0x7c, 0xd0)));
    p.drawRoundedRect(QRectF(0.5, 0.5, 144, 31), 5, 5);
    p.save();
    p.translate(2, 0);
    // The clip is set after the shift and therefore covers 2 to 34 on the banner. The restore
    // lifts it again, without which the text from x 37 on would not appear.
    p.setClipRect(QRectF(0, 0, 32, 32));
    appIcon(p);
    p.restore();
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(37, 1, 106, 21), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("QIRA 7000"));
    p.setPen(QColor(0xff, 0x50, 0x40));
    // The painter keeps its own copy of the font, so the new size has no effect until the font is
    // set again.
    f.setPixelSize(9);
    p.setFont(f);
    p.drawText(QRectF(37, 20, 100, 11), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("UTILS"));
}

} // namespace

// The desktop's icon theme: the program and its file type at every size the
// hicolor theme lists for them.
bool saveHicolor(const QString &dir)
{
    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // Both markers are %1, and a single arg() replaces them together: 48 gives "/48x48/".
        const QString base = dir + QStringLiteral("/%1x%1/").arg(size);
        // The earlier result stands at the end of the expression, so a failure is remembered while
        // the work for this and the later sizes still goes on. mkpath() also succeeds for a
        // directory that already exists.
        ok = QDir().mkpath(base + QStringLiteral("apps")) && QDir().mkpath(base + QStringLiteral("mimetypes")) && ok;
        ok = saveImage(base + QStringLiteral("apps/qira-utils.png"), size, size, appIcon) && ok;
        ok =
            saveImage(base + QStringLiteral("mimetypes/application-x-qira7000-image.png"), size, size, imageFile) && ok;
    }
    return ok;
}

int main(int argc, char **argv)
{
    // The platform is chosen while the application object is created, so this must come first.
    // With "offscreen" the tool runs without a display, and the application object is still needed
    // for drawing text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The theme form needs exactly two arguments and turns the result into the exit status.
    // Otherwise the first argument is the output directory, or the current directory when there is
    // none.
    if (argc == 3 && qstrcmp(argv[1], "--hicolor") == 0)
        return saveHicolor(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(dir);
    // The size is the width and height in pixels of the plain file; save() adds the doubled one.
    struct Item {
        const char *name;
        int size;
        Draw draw;
    };
    // A picture may appear under several names and sizes: plug() is "connect" at 24 and
    // "menu-connect" at 16. The LEDs are wrapped in lambdas because led() takes a second argument
    // that Draw has no room for.
    const Item items[] = {
        {"opt-channels", 32, channels},     {"opt-satellites", 32, satellites},
        {"opt-antennas", 32, antennas},     {"opt-transponders", 32, transponders},
        {"opt-tools", 32, tools},           {"led-off", 14, [](QPainter &p) { led(p, false); }},
        {"led-on", 14, [](QPainter &p) { led(p, true); }},
        {"connect", 24, plug},              {"menu-new", 16, newList},
        {"menu-get", 16, getList},          {"menu-save", 16, saveList},
        {"menu-print", 16, printer},        {"menu-exit", 16, exitIcon},
        {"menu-connect", 16, plug},         {"menu-port", 16, port},
        {"menu-language", 16, globe},       {"menu-about", 16, about},
        {"menu-history", 16, history},      {"src-receiver", 32, receiver},
        {"src-text", 32, textFile},         {"src-binary", 32, binaryFile},
        {"src-max", 32, maxFile},           {"src-sdx", 32, sdxFile},
        {"src-internet", 32, globe},        {"tool-firmware", 32, toolFirmware},
        {"tool-factory", 32, toolFactory},  {"tool-import", 32, toolImport},
        {"tool-check", 32, toolCheck},      {"tool-wizard", 32, toolWizard},
        {"tool-keypad", 32, toolKeypad},    {"tool-favourites", 32, toolFavourites},
        {"tool-summary", 32, toolSummary},  {"tool-purge", 32, toolPurge},
        {"app", 32, appIcon},               {"app-64", 64, appIcon},
    };
    for (const Item &it : items)
        save(dir, QString::fromLatin1(it.name), it.size, it.size, it.draw);
    // The banner is not square and so stays out of the table. It passes its own canvas of 145 by
    // 32, which gives a scale of 1 for the plain file and 2 for the doubled one of 290 by 64.
    save(dir, QStringLiteral("about-banner"), 145, 32, banner, 145, 32);
    return 0;
}
