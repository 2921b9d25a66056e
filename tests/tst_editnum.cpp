// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/editors/EditNum.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QVBoxLayout>
#include <QtTest>

// Drives the number field as a user would, with key clicks, the clipboard and the mouse, and then
// compares the text or the value read back. Each test builds its own field and sets its limits
// first. Except in the dialog test the field is never shown, since key clicks are delivered
// straight to the widget.
class TstEditNum : public QObject {
    Q_OBJECT
private slots:
    void typingStopsAtMaximum();
    void typingCutsSixthDigit();
    void refusedKeys();
    void minusWithNegativeRange();
    void pasteIsValidated();
    void valueAboveMaximumKeepsText();
    void loweringMaximumClampsText();
    void minimumFallsBack();
    void propertyExclusions();
    void autoPointsKeepsCaretAtEnd();
    void realValues();
    void firstFieldOfDialogIsSelected();
};

// Sends one key at a time, so the field judges each character against the text accepted so far,
// unlike a paste, which arrives whole. Characters outside Latin-1 would be lost in toLatin1().
static void typeText(QWidget *w, const QString &s)
{
    for (QChar c : s)
        QTest::keyClick(w, c.toLatin1());
}

void TstEditNum::typingStopsAtMaximum()
{
    TEditNum e;
    e.SetMaxLength(0);
    e.SetMaxValue(63000);
    e.clear();
    typeText(&e, u"6300"_qs);
    // 63007 would exceed 63000, so the key is dropped and the earlier digits stay.
    QTest::keyClick(&e, '7');
    QCOMPARE(e.text(), u"6300"_qs);
    // 16-bit fields take the whole width and nothing above it.
    e.SetMaxValue(65535);
    e.clear();
    typeText(&e, u"65535"_qs);
    QCOMPARE(e.GetValueAsInteger(), 65535);
    e.clear();
    typeText(&e, u"65536"_qs);
    QCOMPARE(e.text(), u"6553"_qs);
}

void TstEditNum::typingCutsSixthDigit()
{
    TEditNum e;
    // Setting a length resets the maximum value to 0, which sets no limit, so only the digit count
    // stops the typing here.
    e.SetMaxLength(5);
    e.clear();
    typeText(&e, u"123456"_qs);
    QCOMPARE(e.text(), u"12345"_qs);
}

void TstEditNum::refusedKeys()
{
    TEditNum e;
    e.SetMaxLength(0);
    e.SetMaxValue(1000);
    e.SetValueAsInteger(12);
    e.end(false);
    typeText(&e, u"a.,-+ "_qs);
    QCOMPARE(e.text(), u"12"_qs);
    // The minus is refused at the start of the text too, because the minimum is 0 and no negative
    // number could follow.
    e.home(false);
    QTest::keyClick(&e, '-');
    QCOMPARE(e.text(), u"12"_qs);
    e.end(false);
    QTest::keyClick(&e, Qt::Key_Backspace);
    QCOMPARE(e.text(), u"1"_qs);
}

void TstEditNum::minusWithNegativeRange()
{
    TEditNum e;
    e.SetMaxLength(0);
    e.SetMaxValue(90);
    e.SetMinValue(-90);
    e.clear();
    // A lone minus is not a number yet, but it must be accepted as a step towards -45.
    QTest::keyClick(&e, '-');
    typeText(&e, u"45"_qs);
    QCOMPARE(e.GetValueAsInteger(), -45);
    e.end(false);
    QTest::keyClick(&e, '-'); // not at the start
    QCOMPARE(e.text(), u"-45"_qs);
}

void TstEditNum::pasteIsValidated()
{
    TEditNum e;
    e.SetMaxLength(0);
    e.SetMaxValue(65535);
    e.SetValueAsInteger(42);
    e.selectAll();
    // The paste would replace the selected 42. As the new text is refused as a whole, the 42 comes
    // back, and no leading "12" is kept.
    QGuiApplication::clipboard()->setText(u"12ab"_qs);
    e.paste();
    QCOMPARE(e.text(), u"42"_qs);
    e.selectAll();
    // Twenty digits do not fit even a 64-bit integer, so this covers overflow as well as the
    // maximum.
    QGuiApplication::clipboard()->setText(u"99999999999999999999"_qs);
    e.paste();
    QCOMPARE(e.text(), u"42"_qs);
    QCOMPARE(e.GetValueAsInteger(), 42);
    e.selectAll();
    QGuiApplication::clipboard()->setText(u"60000"_qs);
    e.paste();
    QCOMPARE(e.GetValueAsInteger(), 60000);
    // A program's setText goes through the same rules.
    e.setText(u"x"_qs);
    QCOMPARE(e.text(), u"60000"_qs);
}

void TstEditNum::valueAboveMaximumKeepsText()
{
    TEditNum e;
    e.SetMaxLength(0);
    e.SetMaxValue(63000);
    QCOMPARE(e.text(), u"0"_qs);
    // A value set above the maximum is ignored, not cut down to it: 63001 leaves 0 and 70000
    // leaves 500. Lowering the maximum below the present value does cut it, as the next test
    // shows.
    e.SetValueAsInteger(63001);
    QCOMPARE(e.text(), u"0"_qs);
    e.SetValueAsInteger(500);
    e.SetValueAsInteger(70000);
    QCOMPARE(e.text(), u"500"_qs);
}

void TstEditNum::loweringMaximumClampsText()
{
    TEditNum e;
    e.SetMaxLength(0);
    e.SetMaxValue(63000);
    e.SetValueAsInteger(5000);
    e.SetMaxValue(100);
    QCOMPARE(e.text(), u"100"_qs);
}

void TstEditNum::minimumFallsBack()
{
    TEditNum e;
    e.SetMaxLength(0);
    e.SetMaxValue(500);
    // Must follow SetMaxValue, since a minimum above the current maximum is refused, and the
    // maximum starts at 0.
    e.SetMinValue(1);
    e.SetValueAsInteger(12);
    e.selectAll();
    // Deleting the selection would leave the field empty. With a minimum of 1 it returns to its
    // last number, 12, and not to the minimum.
    QTest::keyClick(&e, Qt::Key_Backspace);
    QCOMPARE(e.text(), u"12"_qs);
}

void TstEditNum::propertyExclusions()
{
    TEditNum e;
    QCOMPARE(e.MaxLength(), 11);
    e.SetMinValue(1); // refused: above the maximum 0
    QCOMPARE(e.MinValue(), 0.0);
    QCOMPARE(e.MaxLength(), 11);
    // The length and the value range exclude each other: setting a maximum value clears the
    // length, and setting a length clears both bounds.
    e.SetMaxValue(100);
    QCOMPARE(e.MaxLength(), 0);
    e.SetMaxLength(5);
    QCOMPARE(e.MaxValue(), 0.0);
    QCOMPARE(e.MinValue(), 0.0);
    e.SetMaxLength(12); // ignored
    QCOMPARE(e.MaxLength(), 5);
    // Grouping points and the decimal separator also exclude each other, and the one set last
    // wins.
    e.SetAutoPoints(true);
    e.SetDecSeparator(true);
    QVERIFY(!e.AutoPoints());
    e.SetAutoPoints(true);
    QVERIFY(!e.DecSeparator());
}

void TstEditNum::autoPointsKeepsCaretAtEnd()
{
    // The field takes its separators when it is built, so the German default is needed only around
    // the constructor. It is put back at once, because the default is global and would reach the
    // later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TEditNum e;
    QLocale::setDefault(QLocale::c());
    QCOMPARE(e.ThousandSeparator(), QChar(u'.'));
    e.SetAutoPoints(true);
    e.clear();
    typeText(&e, u"1234"_qs);
    QCOMPARE(e.text(), u"1.234"_qs);
    // Adding the point makes the text longer than what was typed. The caret must end up after the
    // 4, at 5, or the next digit would land inside the number.
    QCOMPARE(e.cursorPosition(), 5);
    QTest::keyClick(&e, '5');
    QCOMPARE(e.text(), u"12.345"_qs);
    QCOMPARE(e.GetValueAsInteger(), 12345);
    e.SetAutoPoints(false);
    QCOMPARE(e.text(), u"12345"_qs);
}

void TstEditNum::realValues()
{
    TEditNum e;
    e.SetDecSeparator(true);
    e.SetValueAsReal(2.5);
    QCOMPARE(e.text(), u"2.5"_qs);
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    QCOMPARE(e.GetValueAsInteger(), 2);
    e.SetValueAsReal(3.5);
    QCOMPARE(e.GetValueAsInteger(), 4);
    // Without a separator the text cannot show 3.5, so it is rewritten with the rounded value.
    e.SetDecSeparator(false);
    QCOMPARE(e.text(), u"4"_qs);
}

void TstEditNum::firstFieldOfDialogIsSelected()
{
    // The first field of a dialog gets the focus when the dialog shows: typing
    // there replaces the shown number. A click keeps the caret where it lands.
    QDialog dialog;
    auto *first = new TEditNum(&dialog);
    first->SetMaxValue(65535);
    first->SetValueAsInteger(0);
    auto *second = new TEditNum(&dialog);
    second->SetValueAsInteger(27500);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(first);
    layout->addWidget(second);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(first->hasFocus());
    typeText(first, u"11954"_qs);
    QCOMPARE(first->text(), u"11954"_qs);
    QCOMPARE(first->GetValueAsInteger(), 11954);
    // Clicks near the left edge at mid height. Focus gained by the mouse must not select the text,
    // in contrast to the focus given when the dialog opens.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(2, second->height() / 2));
    QVERIFY(second->hasFocus());
    QVERIFY(!second->hasSelectedText());
}

QTEST_MAIN(TstEditNum)
#include "tst_editnum.moc"
