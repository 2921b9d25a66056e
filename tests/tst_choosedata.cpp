// SPDX-License-Identifier: GPL-3.0-or-later
// The source and destination chooser: what is offered, preselected and how
// double clicks close it.
#include "support/Lang.h"
#include "windows/main/ChooseData.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// Opens the chooser modally and acts on it from a zero timer queued before SetPrompt blocks.
// Widget state is copied into locals while the dialog is up, and the choice is read from the
// dialog object after it has closed. SetPrompt returns true on acceptance and false on cancel,
// while Choice gives 1 for the receiver, 2 for the text file and 3 for the binary file. Whether a
// receiver is connected decides both the preselected button and whether choice 1 can be taken.
class TstChooseData : public QObject {
    Q_OBJECT

private slots:
    void offered_data();
    void offered();
    void extendedOnlyForText();
    void doubleClick_data();
    void doubleClick();
    void cancel();

private:
    // Runs SetPrompt and, once the dialog is up, `act` on it.
    static bool run(TFChooseData &d, bool connected, const std::function<void()> &act)
    {
        QTimer::singleShot(0, &d, act);
        return d.SetPrompt(connected, QStringLiteral("Leer datos de"));
    }
};

void TstChooseData::offered_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("receiver connected") << true;
    QTest::newRow("no receiver") << false;
}

void TstChooseData::offered()
{
    QFETCH(bool, connected);
    TFChooseData d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Datos"));
    // Visibility starts as true although false is expected, so a callback that never ran cannot
    // pass for a hidden box.
    bool checked1 = false, checked3 = false, enabled1 = false, extVisible = true;
    QString title;
    QVERIFY(run(d, connected, [&] {
        checked1 = d.RadioButton1->isChecked();
        checked3 = d.RadioButton3->isChecked();
        enabled1 = d.RadioButton1->isEnabled();
        extVisible = d.CheckBox1->isVisible();
        title = d.GroupBox1->title();
        d.BitBtn1->click();
    }));
    QCOMPARE(enabled1, connected);
    QCOMPARE(checked1, connected);
    QCOMPARE(checked3, !connected);
    QVERIFY(!d.RadioButton2->isChecked()); // the text file is never preselected
    QVERIFY(!extVisible);
    // SetPrompt puts one space on both sides of the prompt it is given.
    QCOMPARE(title, QStringLiteral(" Leer datos de "));
    // Accepted without touching a button, so this is the preselection: 1 with a receiver,
    // otherwise 3.
    QCOMPARE(d.Choice(), connected ? 1 : 3);
    QCOMPARE(d.RadioButton1->text(), QStringLiteral("Calvetra QIRA 7000"));
    QCOMPARE(d.RadioButton2->text(), QStringLiteral("Fichero TXT tipo Rududiziz"));
    QCOMPARE(d.RadioButton3->text(), QStringLiteral("Fichero Binario"));
    QCOMPARE(d.CheckBox1->text(), QStringLiteral("Versión Extendida"));
}

void TstChooseData::extendedOnlyForText()
{
    TFChooseData d;
    // Set before the dialog runs; without this call the box stays hidden, as the offered test
    // checks.
    d.ShowExtended(true);
    // All four start at the opposite of the expected value, so the checks fail if the callback
    // never runs.
    bool visible = false, enabledAtStart = true, enabledOnText = false, enabledAgain = true;
    QVERIFY(run(d, false, [&] {
        visible = d.CheckBox1->isVisible();
        enabledAtStart = d.CheckBox1->isEnabled();
        d.RadioButton2->click();
        enabledOnText = d.CheckBox1->isEnabled();
        // The tick is set while the text file is chosen, then the choice goes to binary and back.
        // Extended must still be true at the end, so disabling the box must not clear it.
        d.CheckBox1->setChecked(true);
        d.RadioButton3->click();
        enabledAgain = d.CheckBox1->isEnabled();
        d.RadioButton2->click();
        d.BitBtn1->click();
    }));
    QVERIFY(visible);
    QVERIFY(!enabledAtStart);
    QVERIFY(enabledOnText);
    QVERIFY(!enabledAgain);
    QCOMPARE(d.Choice(), 2);
    QVERIFY(d.Extended());
}

void TstChooseData::doubleClick_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("choice");
    QTest::newRow("receiver picture, connected") << QStringLiteral("Image1") << true << true << 1;
    // With no receiver the double click is ignored: the dialog stays open and the choice remains
    // the preselected 3. The disabled receiver button behaves the same way.
    QTest::newRow("receiver picture, no receiver") << QStringLiteral("Image1") << false << false << 3;
    QTest::newRow("text picture") << QStringLiteral("Image2") << false << true << 2;
    QTest::newRow("binary picture") << QStringLiteral("Image3") << true << true << 3;
    QTest::newRow("text radio button") << QStringLiteral("RadioButton2") << false << true << 2;
    QTest::newRow("disabled receiver button") << QStringLiteral("RadioButton1") << false << false << 3;
}

void TstChooseData::doubleClick()
{
    QFETCH(QString, target);
    QFETCH(bool, connected);
    QFETCH(bool, closes);
    QFETCH(int, choice);
    TFChooseData d;
    bool stillOpen = false;
    const bool ok = run(d, connected, [&] {
        auto *w = d.findChild<QWidget *>(target);
        QVERIFY(w);
        // A quarter of the width from the left keeps the click on a radio button's own indicator
        // or text, where it reacts, even if the widget is wider.
        QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(w->width() / 4, w->height() / 2));
        stillOpen = d.isVisible();
        // An ignored double click leaves the dialog open, so it has to be cancelled here or
        // SetPrompt would never return. One that accepted has already hidden it.
        if (stillOpen)
            d.BitBtn2->click();
    });
    QCOMPARE(ok, closes);
    QCOMPARE(stillOpen, !closes);
    QCOMPARE(d.Choice(), choice);
}

void TstChooseData::cancel()
{
    TFChooseData d;
    QVERIFY(!run(d, true, [&] { d.BitBtn2->click(); }));
    QCOMPARE(d.BitBtn1->text(), QStringLiteral("Aceptar"));
    QCOMPARE(d.BitBtn2->text(), QStringLiteral("Cancelar"));
}

QTEST_MAIN(TstChooseData)
#include "tst_choosedata.moc"
