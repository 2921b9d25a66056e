// SPDX-License-Identifier: GPL-3.0-or-later
// The import source window driven offscreen: its texts, Aceptar only once a
// source is chosen, and a double click on a source's button or picture
// accepting at once.
#include "windows/import/ChooseSrc.h"

#include "ModalUtil.h"
#include "support/Lang.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using modaltest::onModal;

// Drives the import source window as a user would and checks what it hands back. SetPrompt blocks
// while the window is open, so a test gives its clicks to onModal first; the callback acts on the
// open window, and the outcome is read afterwards from SetPrompt's result and Source(). The layout
// test shows the window without SetPrompt. Registering the enum as a metatype lets the data-driven
// test carry it in a column.
Q_DECLARE_METATYPE(TImportSource)

class TstChooseSrc : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void layoutAndTexts();
    void acceptNeedsAChoice();
    void doubleClickAccepts_data();
    void doubleClickAccepts();
};

void TstChooseSrc::cleanup()
{
    modaltest::dropPollers();
}

void TstChooseSrc::layoutAndTexts()
{
    TFChooseSrc w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Datos"));
    QCOMPARE(w.GroupBox1->title(), QStringLiteral("Leer datos de"));
    QVERIFY(w.width() >= 397 && w.height() >= 293);
    const struct {
        QRadioButton *button;
        QLabel *picture;
        const char *text;
    } rows[] = {{w.RadioButton2, w.Image2, "Fichero TXT tipo Rududiziz"},
                {w.RadioButton3, w.Image3, "Fichero Binario"},
                {w.RadioButton1, w.Image1, "Fichero MAX tipo Galaxis Editor"},
                {w.RadioButton4, w.Image4, "Fichero SDX (SatcoDX)"},
                {w.RadioButton5, w.Image5, "Internet"}};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Lies above the first row, so that row passes too; each later row must start lower than the
    // one before it.
    int lastTop = -1;
    for (const auto &r : rows) {
        QCOMPARE(r.button->text(), QString::fromUtf8(r.text));
        QVERIFY(!r.button->isChecked());
        // One row each, top to bottom, the picture to the right of its button.
        const QRect b = r.button->geometry();
        const QRect p = r.picture->geometry();
        QVERIFY(b.top() > lastTop);
        // QRect::right() is left + width - 1: a button at 10 and 100 wide ends at 109, and its
        // picture may start from 108 on.
        QVERIFY(p.left() >= b.right() - 1);
        QVERIFY(qAbs(p.center().y() - b.center().y()) <= 4);
        // Pixmap sizes count device pixels, so 64x64 at a ratio of 2 gives the 32x32 wanted here.
        QCOMPARE(r.picture->pixmap().size() / r.picture->pixmap().devicePixelRatio(), QSize(32, 32));
        lastTop = b.top();
    }
    QCOMPARE(w.BitBtn1->text(), QStringLiteral("Aceptar"));
    QCOMPARE(w.BitBtn2->text(), QStringLiteral("Cancelar"));
    QVERIFY(w.BitBtn1->isDefault());
}

void TstChooseSrc::acceptNeedsAChoice()
{
    TFChooseSrc w;
    bool offAtStart = false, onAfterChoice = false;
    QString title;
    // The callback only stores what it sees. A failing QCOMPARE returns from the function it
    // stands in, which would be the lambda and not the test.
    onModal<TFChooseSrc>([&](TFChooseSrc *d) {
        title = d->GroupBox1->title();
        offAtStart = !d->BitBtn1->isEnabled();
        // Enter with nothing chosen does not accept.
        QTest::keyClick(d, Qt::Key_Return);
        QTest::mouseClick(d->RadioButton4, Qt::LeftButton);
        onAfterChoice = d->BitBtn1->isEnabled();
        d->BitBtn1->click();
    });
    QVERIFY(w.SetPrompt(nullptr, QStringLiteral("Leer datos de")));
    // SetPrompt pads the prompt with a space on both sides.
    QCOMPARE(title, QStringLiteral(" Leer datos de "));
    QVERIFY(offAtStart);
    QVERIFY(onAfterChoice);
    QCOMPARE(w.Source(), TImportSource::Sdx);

    TFChooseSrc cancelled;
    onModal<TFChooseSrc>([](TFChooseSrc *d) {
        d->RadioButton2->setChecked(true);
        d->BitBtn2->click();
    });
    // A chosen source does not count once the window is cancelled.
    QVERIFY(!cancelled.SetPrompt(nullptr, QStringLiteral("x")));
}

void TstChooseSrc::doubleClickAccepts_data()
{
    QTest::addColumn<TImportSource>("source");
    QTest::addColumn<bool>("onPicture");
    const TImportSource sources[] = {TImportSource::Text, TImportSource::Binary, TImportSource::Max,
                                     TImportSource::Sdx, TImportSource::Internet};
    for (TImportSource s : sources) {
        QTest::addRow("button %d", int(s)) << s << false;
        QTest::addRow("picture %d", int(s)) << s << true;
    }
}

void TstChooseSrc::doubleClickAccepts()
{
    QFETCH(TImportSource, source);
    QFETCH(bool, onPicture);
    TFChooseSrc w;
    onModal<TFChooseSrc>([&](TFChooseSrc *d) {
        // The cast gives both arms of the conditional one pointer type.
        QWidget *target = onPicture ? static_cast<QWidget *>(d->Picture(source)) : d->Button(source);
        QTest::mouseDClick(target, Qt::LeftButton, {}, target->rect().center());
    });
    // The callback never touches Aceptar, so a true result can only come from the double click.
    QVERIFY(w.SetPrompt(nullptr, QStringLiteral("Leer datos de")));
    QCOMPARE(w.Source(), source);
}

QTEST_MAIN(TstChooseSrc)
#include "tst_choosesrc.moc"
