// SPDX-License-Identifier: GPL-3.0-or-later
// The keypad helper's window offscreen: its texts, the input limit, and the
// key sequence as drawn: nothing on an empty area, one centred line, and a
// wrapped sequence wholly inside a grown area, redrawn whole on every change.
#include "ModalUtil.h"
#include "WidgetTestUtil.h"

#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/wizard/IntKeys.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace modaltest;

namespace {

// The rows of a picture that hold ink, in runs (one run a drawn line), and
// for each run the leftmost and rightmost ink column.
struct TInkRun {
    int Top = 0, Bottom = 0, Left = 0, Right = 0;
    bool Red = false; // holds the red key
};

QList<TInkRun> inkRuns(const QImage &image, QRgb background)
{
    QList<TInkRun> runs;
    bool open = false;
    for (int y = 0; y < image.height(); ++y) {
        int left = -1, right = -1;
        bool red = false;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == background)
                continue;
            if (left < 0)
                left = x;
            right = x;
            red = red || (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90);
        }
        if (left < 0) {
            open = false;
            continue;
        }
        if (!open)
            runs.append({y, y, left, right, red});
        open = true;
        TInkRun &r = runs.last();
        r.Bottom = y;
        r.Left = qMin(r.Left, left);
        r.Right = qMax(r.Right, right);
        r.Red = r.Red || red;
    }
    return runs;
}

QImage picture(TFIntKeys &w)
{
    return w.Area()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb background(const TFIntKeys &w)
{
    return w.Area()->palette().color(QPalette::Button).rgb();
}

} // namespace

class TstIntKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TDialogHook::setSilent(true); }
    void cleanup() { dropPollers(); }

    void texts();
    void keystrokes();
    void emptyArea();
    void oneCentredLine_data();
    void oneCentredLine();
    void wrappedInside_data();
    void wrappedInside();
    void opensWithoutList();
};

void TstIntKeys::texts()
{
    TFIntKeys w;
    QCOMPARE(w.windowTitle(), LangText(1301));
    auto *heading = child<QLabel>(&w, "Label1");
    QCOMPARE(heading->text(), LangText(1302));
    QVERIFY(heading->font().bold());
    QCOMPARE(child<QLabel>(&w, "Label2")->text(), LangText(1303));
    QCOMPARE(w.Area()->objectName(), u"I"_qs);
    QCOMPARE(w.Area()->size(), QSize(379, 34));
    auto *edit = child<QLineEdit>(&w, "Edit1");
    QTest::keyClicks(edit, QString(130, u'7'));
    QCOMPARE(edit->text().size(), 128);
    QCOMPARE(w.Area()->Sequence(), QString(128, u'7'));
}

void TstIntKeys::keystrokes()
{
    TFIntKeys w;
    auto *edit = child<QLineEdit>(&w, "Edit1");
    QTest::keyClicks(edit, u"1a"_qs);
    QCOMPARE(w.Area()->Sequence(), u"1R1"_qs);
    QTest::keyClicks(edit, u"2F"_qs);
    QCOMPARE(w.Area()->Sequence(), u"1R1R2R6"_qs);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(w.Area()->Sequence(), u"1R1R2"_qs);
    edit->selectAll();
    QTest::keyClicks(edit, u"zz"_qs);
    QCOMPARE(w.Area()->Sequence(), QString());
}

void TstIntKeys::emptyArea()
{
    TFIntKeys w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(inkRuns(picture(w), background(w)).isEmpty());
    // A drawn sequence that the next change filters away leaves nothing behind.
    auto *edit = child<QLineEdit>(&w, "Edit1");
    edit->setText(u"1a2F"_qs);
    QCOMPARE(inkRuns(picture(w), background(w)).size(), 1);
    edit->setText(u"G !"_qs);
    QVERIFY(inkRuns(picture(w), background(w)).isEmpty());
    QCOMPARE(w.Area()->size(), QSize(379, 34));
}

void TstIntKeys::oneCentredLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    QTest::newRow("one digit key") << u"5"_qs << false;
    QTest::newRow("A: red key and 1") << u"A"_qs << true;
    QTest::newRow("1a2F") << u"1a2F"_qs << true;
    QTest::newRow("eight letters") << u"abcdefab"_qs << true;
}

void TstIntKeys::oneCentredLine()
{
    QFETCH(QString, text);
    QFETCH(bool, red);
    TFIntKeys w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QLineEdit>(&w, "Edit1")->setText(text);
    const QImage image = picture(w);
    QCOMPARE(image.size(), QSize(379, 34));
    const QList<TInkRun> runs = inkRuns(image, background(w));
    QCOMPARE(runs.size(), 1);
    const TInkRun &r = runs.first();
    QCOMPARE(r.Red, red);
    QVERIFY2(r.Top >= 10 && r.Bottom < 34, qPrintable(QString::number(r.Top) + u' ' + QString::number(r.Bottom)));
    // Centred: the margins differ by the spacing after the last character
    // and the glyphs' own bearings, a few pixels at most.
    const int leftMargin = r.Left, rightMargin = image.width() - 1 - r.Right;
    QVERIFY2(qAbs(leftMargin - rightMargin) <= 5,
             qPrintable(QString::number(leftMargin) + u' ' + QString::number(rightMargin)));
}

void TstIntKeys::wrappedInside_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("16-character key of digits and letters") << u"1a2b3c4d5e6f7A8B"_qs;
    QTest::newRow("128 alternating characters") << u"1A"_qs.repeated(64);
    QTest::newRow("128 digits") << QString(128, u'8');
}

void TstIntKeys::wrappedInside()
{
    QFETCH(QString, text);
    TFIntKeys w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QSize dialog = w.size();
    auto *edit = child<QLineEdit>(&w, "Edit1");
    edit->setText(text);
    QCoreApplication::processEvents(); // the layout follows the area
    const int lines = w.Area()->LineCount();
    QVERIFY(lines >= 2);
    const QImage image = picture(w);
    QVERIFY(image.height() > 34);
    QCOMPARE(image.width(), 379);
    QVERIFY(w.height() > dialog.height());
    const QList<TInkRun> runs = inkRuns(image, background(w));
    QCOMPARE(int(runs.size()), lines);
    for (int i = 0; i < runs.size(); ++i) {
        const TInkRun &r = runs.at(i);
        // Wholly inside: nothing touches an edge of the area.
        QVERIFY(r.Left > 0 && r.Right < image.width() - 1);
        QVERIFY(r.Top > 0 && r.Bottom < image.height() - 1);
        const int leftMargin = r.Left, rightMargin = image.width() - 1 - r.Right;
        if (i + 1 < runs.size()) // full lines nearly fill the width
            QVERIFY2(leftMargin < 30 && rightMargin < 30, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(leftMargin - rightMargin) <= 5, qPrintable(QString::number(i)));
    }
    // Back to a short text: one line in the first size again.
    edit->setText(u"12"_qs);
    QCoreApplication::processEvents();
    QCOMPARE(w.Area()->size(), QSize(379, 34));
    QCOMPARE(inkRuns(picture(w), background(w)).size(), 1);
}

void TstIntKeys::opensWithoutList()
{
    auto opened = std::make_shared<bool>(false);
    onModalClosing<TFIntKeys>([opened](TFIntKeys *w) {
        *opened = true;
        w->reject();
    });
    RunIntKeys(nullptr);
    QVERIFY(*opened);
    QCOMPARE(TDialogHook::shown().size(), 0);
}

QTEST_MAIN(TstIntKeys)
#include "tst_intkeys.moc"
