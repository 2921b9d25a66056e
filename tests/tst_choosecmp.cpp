// SPDX-License-Identifier: GPL-3.0-or-later
// The matching rules window: what it opens with, how the template box
// follows the boxes and what Execute reports.
#include "import/FindQIRAData.h"
#include "windows/import/ChooseCmp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// Drives the rules window as a user would and checks the letters its boxes turn into. The
// interactive tests go through run, which stores the starting rules in the window, queues a
// callback and blocks in Execute until that callback presses a button. State seen inside the
// callback goes into locals captured by reference, which stay alive because run returns only after
// the window has closed. Rules are compared as twelve letters, S for a ticked box and N for an
// empty one, in box order.
class TstChooseCmp : public QObject {
    Q_OBJECT

private slots:
    void texts();
    void opensWithTemplate_data();
    void opensWithTemplate();
    void okUnchangedIsFalse();
    void cancelKeepsRules();
    void templateThenBox();
    void userItemChangesNothing();

private:
    // Runs Execute with `rules` and, once the window is up, `act`, which closes it.
    static bool run(TFChooseCmp &d, const TCompareData &rules, const std::function<void()> &act)
    {
        d.Rules = rules;
        // Queued before Execute because Execute blocks; the zero timer fires once the window's own
        // event loop runs. A callback that closed nothing would leave the test hanging here.
        QTimer::singleShot(0, &d, act);
        return d.Execute();
    }
    static QStringList items(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

void TstChooseCmp::texts()
{
    TFChooseCmp d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Método"));
    QCOMPARE(d.Label1->text(), QStringLiteral("Considerar 2 canales iguales\nsi los siguientes campos lo son"));
    QCOMPARE(d.GroupBox1->title(), QStringLiteral("Para canales de televisión"));
    QCOMPARE(d.GroupBox2->title(), QStringLiteral("Para canales de radio"));
    QCOMPARE(d.GroupBox3->title(), QStringLiteral("Plantillas"));
    QCOMPARE(d.GroupBox4->title(), QStringLiteral("Otras Opciones"));
    const QStringList kind{QStringLiteral("Service ID"), QStringLiteral("PID Video"), QStringLiteral("PID Audio"),
                           QStringLiteral("PID PCR"), QStringLiteral("PID Txt")};
    // Object names count from 1 and the array from 0. For i = 7 the box is CheckBox8, its text is
    // entry 7 % 5 = 2, PID Audio, and it must sit in the radio group.
    for (int i = 0; i < 10; ++i) {
        auto *box = d.findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(i + 1));
        QVERIFY(box);
        QCOMPARE(box->text(), kind.at(i % 5));
        QCOMPARE(box->parentWidget(), i < 5 ? d.GroupBox1 : d.GroupBox2);
    }
    QCOMPARE(d.CheckBox[10]->text(), QStringLiteral("Al modificar, deducir los canales a actualizar"));
    QCOMPARE(d.CheckBox[11]->text(), QStringLiteral("Al añadir, reunir los repetidos"));
    QCOMPARE(d.BitBtn1->text(), QStringLiteral("Aceptar"));
    QCOMPARE(d.BitBtn2->text(), QStringLiteral("Cancelar"));
    QVERIFY(d.BitBtn1->isDefault());
}

void TstChooseCmp::opensWithTemplate_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("count");
    // The letters come from a default TCompareData, so this row follows the defaults. The count is
    // 2 when a template matches and 3 when the user item is added.
    QTest::newRow("default") << CompareDataToStr(TCompareData()) << QStringLiteral("Método versión 1.05") << 2;
    QTest::newRow("1.04") << QStringLiteral("SSSNNSSSNNNN") << QStringLiteral("Método versión 1.04") << 2;
    QTest::newRow("own rules") << QStringLiteral("NNNNSNNNNSNN") << QStringLiteral("Método usuario") << 3;
}

void TstChooseCmp::opensWithTemplate()
{
    QFETCH(QString, letters);
    QFETCH(QString, shown);
    QFETCH(int, count);
    TFChooseCmp d;
    QString text, boxes;
    int n = 0;
    QVERIFY(!run(d, StrToCompareData(letters), [&] {
        text = d.Combo->currentText();
        n = d.Combo->count();
        boxes = CompareDataToStr(d.DataToVar());
        d.BitBtn2->click();
    }));
    QCOMPARE(text, shown);
    QCOMPARE(n, count);
    // A full round trip: letters to rules, rules to boxes, boxes back to the same letters.
    QCOMPARE(boxes, letters);
}

void TstChooseCmp::okUnchangedIsFalse()
{
    TFChooseCmp d;
    QVERIFY(!run(d, TCompareData(), [&] { d.BitBtn1->click(); }));
    // The window did accept, so the false from Execute comes from the rules being unchanged, not
    // from a cancel.
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(DataIsEqual(d.Rules, TCompareData()));

    // Changed and changed back is unchanged too.
    TFChooseCmp again;
    QVERIFY(!run(again, TCompareData(), [&] {
        again.CheckBox[3]->click();
        again.CheckBox[3]->click();
        again.BitBtn1->click();
    }));
}

void TstChooseCmp::cancelKeepsRules()
{
    TFChooseCmp d;
    QVERIFY(!run(d, TCompareData(), [&] {
        // Both edits alter the boxes while the window is open; Rules must still hold the starting
        // values after Cancelar.
        d.CheckBox[0]->click();
        d.Combo->setCurrentIndex(0);
        d.BitBtn2->click();
    }));
    QVERIFY(DataIsEqual(d.Rules, TCompareData()));
}

// Choosing a template sets the boxes; a box clicked away from it makes the
// template box show "Método usuario", and back again drops that item.
void TstChooseCmp::templateThenBox()
{
    TFChooseCmp d;
    QStringList afterTemplate, afterBox, afterBack;
    QString boxes104;
    QVERIFY(run(d, TCompareData(), [&] {
        d.Combo->setCurrentIndex(0);
        boxes104 = CompareDataToStr(d.DataToVar());
        // The current text is appended after the items, so the last entry of each list is the
        // selection, not another item.
        afterTemplate = items(d.Combo) << d.Combo->currentText();
        // A check box reacts only over its indicator and text, so the click lands 8 pixels from
        // the left edge instead of at the centre of a possibly wider widget.
        QTest::mouseClick(d.CheckBox[4], Qt::LeftButton, {}, QPoint(8, d.CheckBox[4]->height() / 2));
        afterBox = items(d.Combo) << d.Combo->currentText();
        d.CheckBox[4]->click();
        afterBack = items(d.Combo) << d.Combo->currentText();
        d.CheckBox[9]->click();
        d.BitBtn1->click();
    }));
    QCOMPARE(boxes104, QStringLiteral("SSSNNSSSNNNN"));
    const QString t104 = QStringLiteral("Método versión 1.04"), t105 = QStringLiteral("Método versión 1.05");
    QCOMPARE(afterTemplate, (QStringList{t104, t105, t104}));
    QCOMPARE(afterBox, (QStringList{t104, t105, QStringLiteral("Método usuario"), QStringLiteral("Método usuario")}));
    QCOMPARE(afterBack, (QStringList{t104, t105, t104}));
    // Template 1.04 gives SSSNNSSSNNNN; box 4 is toggled twice and cancels out, then box 9 turns
    // the tenth letter into S.
    QCOMPARE(CompareDataToStr(d.Rules), QStringLiteral("SSSNNSSSNSNN"));
}

void TstChooseCmp::userItemChangesNothing()
{
    TFChooseCmp d;
    QString boxes;
    int count = 0;
    run(d, StrToCompareData(QStringLiteral("NNNNSNNNNSNN")), [&] {
        d.Combo->setCurrentIndex(1);
        d.Combo->setCurrentIndex(0);
        d.CheckBox[0]->click(); // away from 1.04 again
        // Index 2 is the user item, present again because box 0 left the template. Choosing it
        // must keep NSSNNSSSNNNN, which is 1.04 with its first letter cleared.
        d.Combo->setCurrentIndex(2);
        boxes = CompareDataToStr(d.DataToVar());
        count = d.Combo->count();
        d.BitBtn2->click();
    });
    QCOMPARE(boxes, QStringLiteral("NSSNNSSSNNNN"));
    QCOMPARE(count, 3);
}

QTEST_MAIN(TstChooseCmp)
#include "tst_choosecmp.moc"
