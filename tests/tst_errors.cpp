// SPDX-License-Identifier: GPL-3.0-or-later
// The error window and the check, import-check and purge dialogues, driven
// offscreen: message boxes through the dialog hook, the window itself by its
// controls.
#include "DbFixture.h"
#include "windows/common/Errors.h"
#include "database/QIRACheck.h"
#include "database/QIRAData.h"
#include "windows/common/Dialogs.h"
#include "support/Lang.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace {

// Acts on each TFErrors that shows modally, one action per showing. The
// action must close the window (it does so with accept or reject).
class TModalDriver : public QObject {
public:
    using Action = std::function<void(TFErrors *)>;
    // The zero-interval timer fires whenever the event loop is idle, and that includes the nested
    // loop of a dialogue's exec(). So poll() gets its turn while the call under test is still
    // blocked, which is why the driver must exist before that call.
    explicit TModalDriver(QList<Action> actions)
        : FActions(std::move(actions))
    {
        connect(&FTimer, &QTimer::timeout, this, &TModalDriver::poll);
        FTimer.start(0);
    }
    // Actions are used up one per window, so a test that finds 0 here after the dialogue returned
    // knows that the expected number of windows really appeared.
    int remaining() const { return int(FActions.size()); }
    int unexpected() const { return FUnexpected; }

private:
    // Runs on the timer and does nothing until an error window is both the active modal widget and
    // visible. Windows of other classes fail the cast and are left alone.
    void poll()
    {
        auto *w = qobject_cast<TFErrors *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        // With no action left, the window is counted and closed at once. The blocked exec()
        // returns, and the test fails on the count instead of hanging.
        if (FActions.isEmpty()) {
            ++FUnexpected;
            w->reject();
            return;
        }
        // The action leaves the list before it runs. A simulated click inside it can process
        // events and bring the timer back here, and the same action must not run twice.
        FActions.takeFirst()(w);
        if (w->isVisible()) // an action that forgot to close must not hang the test
            w->reject();
    }

    QList<Action> FActions;
    QTimer FTimer;
    int FUnexpected = 0;
};

// Fills a small list in which later records point at earlier ones, so the satellite comes first,
// then the antenna and transponder, then the channels. It ends with 2 satellites, 1 antenna, 1
// transponder and 3 channels.
void build(TQIRAData &db, bool broken)
{
    db.SignatureFound = true;
    TSateliteRec *s = fixture::Add(db.Satelites, {.Angle = 192, .EastWest = 'e', .Name = "Astra"});
    // purge() depends on this record: the satellite count falls from 2 to 1 when the user agrees.
    fixture::Add(db.Satelites, {.Angle = 130}); // unused
    TAntenaRec *a = fixture::Add(db.Antenas, {.Satelite = s});
    TTransponderRec *t = fixture::Add(db.Transponders, {.Satelite = s, .Frequency = 11778, .Polar = 'v'});
    for (const char *name : {"Uno", "Dos", "Tres"})
        fixture::Add(db.Channels, {.Satelite = s, .Transponder = t, .Antena = a, .Name = name});
    // Index 1 is "Dos" (0 is "Uno", 2 is "Tres"), the name the expected messages of the check
    // carry. Renaming or reordering the channels means changing those texts too.
    if (broken)
        db.Channels.Get(1)->Antena = db.Antenas.Placeholder();
}

QStringList texts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out.append(QString::fromUtf8(t));
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and init() and cleanup() surround each row.
class TstErrors : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void window();
    void linesStayPlainText_data();
    void linesStayPlainText();
    void longLinesShownWhole();
    void buttonClosesWithOk();
    void checkWithoutProblems();
    void checkAndRepair();
    void checkWithoutRepair();
    void importCheck_data();
    void importCheck();
    void purge_data();
    void purge();
};

// The hook's state is shared by the whole program, so it is cleared before each test: the checks
// on shown() count messages from the start of the list.
void TstErrors::init()
{
    TDialogHook::clear();
    TDialogHook::setSilent(true);
}

void TstErrors::cleanup()
{
    TDialogHook::setSilent(false);
    TDialogHook::clear();
}

// The window is examined without being shown, so these checks concern the layout made by the
// constructor and by ShowOnlyList().
void TstErrors::window()
{
    QWidget owner;
    TFErrors w(&owner);
    QCOMPARE(w.BitBtn1->text(), QStringLiteral("Arreglar Errores"));
    QVERIFY(w.R->isReadOnly());
    QCOMPARE(w.R->size(), QSize(270, 180));
    QCOMPARE(w.BitBtn1->size(), QSize(148, 25));
    // QRect::bottom() is top + height - 1, so the comparison allows the button to begin on the
    // last pixel row of R but no higher.
    QVERIFY(w.BitBtn1->geometry().top() >= w.R->geometry().bottom());
    QCOMPARE(w.minimumSize(), w.maximumSize()); // fixed size
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // findChild matches the object name and not the C++ member, so these two lines hold the names
    // as well as the types.
    QVERIFY(w.findChild<QTextEdit *>(QStringLiteral("R")));
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("BitBtn1")));

    w.ShowOnlyList();
    // isHidden() is needed here: isVisible() would be false for a button in an unshown window even
    // if nobody had hidden it.
    QVERIFY(w.BitBtn1->isHidden());
    QCOMPARE(w.R->geometry(), w.rect());
}

// The rows cover no lines, one line, text that a rich-text view would interpret as tags or
// entities, and an empty line in the middle that must not be dropped.
void TstErrors::linesStayPlainText_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("none") << QStringList();
    QTest::newRow("one") << texts({"No se ha encontrado la firma del fichero"});
    QTest::newRow("markup in a name") << texts({"Canal <b>Uno</b> Borrado", "Canal &amp; Borrado"});
    QTest::newRow("empty line kept") << texts({"a", "", "b"});
}

// Each line is one paragraph, shown as it is.
void TstErrors::linesStayPlainText()
{
    QFETCH(QStringList, lines);
    TFErrors w;
    w.SetLines(lines);
    QCOMPARE(w.Lines(), lines);
    // An empty text document still has one block, so the comparison with a list of 0 lines would
    // fail. For "a", "", "b" the count must be 3.
    if (!lines.isEmpty()) {
        QCOMPARE(w.R->document()->blockCount(), lines.size());
        QCOMPARE(w.R->document()->firstBlock().text(), lines.first());
    }
}

// Long lines (a channel's name in a sentence, another language's words) are
// shown whole: the window widens to the longest, never below its own size.
void TstErrors::longLinesShownWhole()
{
    TFErrors w;
    const QString wide = QStringLiteral("El canal WWWWWWWWWWWWWWWW usa un transponder que no es de su satélite");
    w.SetLines({QStringLiteral("corta"), wide});
    w.show();
    // Checked after show(), when the layout has given the viewport its real width. The text is
    // measured in R's own font, so the check does not depend on the fonts of the machine.
    QVERIFY(w.R->viewport()->width() >= w.R->fontMetrics().horizontalAdvance(wide));
    QVERIFY(w.width() > 286);
    QCOMPARE(w.minimumSize(), w.maximumSize());
    // Integer rounding explains the tolerance. A 148 pixel button at x = 126 in a 400 pixel window
    // spans 126 to 273, so its centre is 199 while half the width is 200.
    QVERIFY(qAbs(w.BitBtn1->geometry().center().x() - w.width() / 2) <= 1);
    w.ShowOnlyList();
    QCOMPARE(w.R->geometry(), w.rect());
    // New lines set after ShowOnlyList() must keep R over the whole window and not bring back the
    // layout with the button.
    w.SetLines({QStringLiteral("corta")});
    QCOMPARE(w.R->geometry(), w.rect());
    TFErrors small;
    small.SetLines({QStringLiteral("corta")});
    QCOMPARE(small.R->size(), QSize(270, 180));
}

void TstErrors::buttonClosesWithOk()
{
    TFErrors w;
    // Queued before exec(), which blocks: the click is delivered by the dialogue's own event loop.
    // The second run uses the same window and must give its own result, not the Accepted left by
    // the first.
    QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(w.BitBtn1, Qt::LeftButton); });
    QCOMPARE(w.exec(), int(QDialog::Accepted));
    QTimer::singleShot(0, &w, [&w] { w.reject(); });
    QCOMPARE(w.exec(), int(QDialog::Rejected));
}

void TstErrors::checkWithoutProblems()
{
    TQIRAData db;
    build(db, false);
    // A driver without actions turns any error window into a counted, closed one.
    TModalDriver driver({});
    QVERIFY(!CheckDataDialog(db));
    QCOMPARE(driver.unexpected(), 0); // no error window
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::Info);
    QCOMPARE(TDialogHook::shown().first().text, QStringLiteral("No hay errores en los datos"));
}

void TstErrors::checkAndRepair()
{
    TQIRAData db;
    build(db, true);
    // The lambdas store what they see and the comparisons follow after the dialogue has returned,
    // where a failed check ends the test itself.
    QStringList firstLines, secondLines;
    QString firstCaption, secondCaption;
    bool buttonHidden = false;
    bool memoFills = false;
    TModalDriver driver({
        [&](TFErrors *w) {
            firstCaption = w->windowTitle();
            firstLines = w->Lines();
            // A failure here leaves just the lambda. The window then stays open and poll() rejects
            // it, so the second window does not come and remaining() shows it.
            QVERIFY(w->BitBtn1->isVisible());
            QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        },
        [&](TFErrors *w) {
            secondCaption = w->windowTitle();
            secondLines = w->Lines();
            buttonHidden = w->BitBtn1->isHidden();
            memoFills = w->R->geometry() == w->rect();
            w->reject();
        },
    });
    QVERIFY(CheckDataDialog(db));
    QCOMPARE(driver.remaining(), 0);
    QCOMPARE(driver.unexpected(), 0);
    QCOMPARE(firstCaption, QStringLiteral("Errores encontrados"));
    QCOMPARE(firstLines, texts({"No hay antena definida en Canal Dos"}));
    QCOMPARE(secondCaption, QStringLiteral("Errores arreglados"));
    QCOMPARE(secondLines, texts({"Canal Dos Borrado"}));
    QVERIFY(buttonHidden);
    QVERIFY(memoFills);
    // The repair deletes the channel without an antenna, so 3 channels become 2, and a second
    // check on the same data must find nothing.
    QCOMPARE(db.Channels.Count(), 2);
    QVERIFY(!db.CheckErrors());
    QVERIFY(TDialogHook::shown().isEmpty()); // no message box on this road
}

void TstErrors::checkWithoutRepair()
{
    TQIRAData db;
    build(db, true);
    // A copy taken beforehand, since the check works on db itself: closing the first window
    // without the button must leave the data equal to it.
    TQIRAData before;
    before.Assign(db);
    TModalDriver driver({[](TFErrors *w) { w->reject(); }});
    QVERIFY(!CheckDataDialog(db));
    QCOMPARE(driver.remaining(), 0);
    QCOMPARE(driver.unexpected(), 0);
    QVERIFY(db.IsEqual(before));
}

void TstErrors::importCheck_data()
{
    QTest::addColumn<bool>("broken");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("windowShown");
    // The answer is true here but no question may come up, so the test does not queue it.
    QTest::newRow("sound import: no question") << false << true << false;
    QTest::newRow("broken, user looks") << true << true << true;
    QTest::newRow("broken, user declines") << true << false << false;
}

void TstErrors::importCheck()
{
    QFETCH(bool, broken);
    QFETCH(bool, answerYes);
    QFETCH(bool, windowShown);
    TQIRAData import;
    build(import, broken);
    TQIRAData before;
    before.Assign(import);
    if (broken)
        TDialogHook::answerNext(answerYes ? QMessageBox::Yes : QMessageBox::No);

    bool seen = false;
    // Starts as the opposite of what is expected, so the final check can pass only if the action
    // ran and read the button.
    bool buttonEnabled = true;
    QString caption;
    QStringList lines;
    TModalDriver driver({[&](TFErrors *w) {
        seen = true;
        buttonEnabled = w->BitBtn1->isEnabled();
        caption = w->windowTitle();
        lines = w->Lines();
        w->reject();
    }});
    // The result tells whether errors were found, not whether the user looked: it is true for both
    // answers on broken data.
    QCOMPARE(ImportCheckDialog(import), broken);
    QCOMPARE(seen, windowShown);
    QCOMPARE(driver.unexpected(), 0);
    QVERIFY(import.IsEqual(before)); // the import is only looked at
    if (broken) {
        QCOMPARE(TDialogHook::shown().size(), 1);
        QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::Question);
        QCOMPARE(TDialogHook::shown().first().text,
                 QStringLiteral("Se han encontrado errores en los datos, ¿Desea verlos?"));
    } else {
        QVERIFY(TDialogHook::shown().isEmpty());
    }
    if (windowShown) {
        QVERIFY(!buttonEnabled);
        QCOMPARE(caption, QStringLiteral("Errores encontrados"));
        QCOMPARE(lines, texts({"No hay antena definida en Canal Dos"}));
    }
}

void TstErrors::purge_data()
{
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TstErrors::purge()
{
    QFETCH(bool, answerYes);
    TQIRAData db;
    build(db, false);
    // The answer is queued before the call, because the question is asked and answered inside
    // PurgeDialog().
    TDialogHook::answerNext(answerYes ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(PurgeDialog(db), answerYes);
    const QList<TDialogHook::Shown> &shown = TDialogHook::shown();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first().kind, TDialogHook::Kind::Question);
    QCOMPARE(shown.first().text, LangText(1908));
    // Agreeing gives a second message with the remaining counts: the unused satellite goes, while
    // the 3 channels and the records they point at stay.
    if (answerYes) {
        QCOMPARE(db.Satelites.Count(), 1);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(1).kind, TDialogHook::Kind::Info);
        QCOMPARE(shown.at(1).text, QStringLiteral("Se han borrado los Datos no utilizados, ahora quedan: \n\n"
                                                  "3 Canales\n1 Satélites\n1 Antenas\n1 Transponders"));
    } else {
        QCOMPARE(db.Satelites.Count(), 2);
        QCOMPARE(shown.size(), 1);
    }
}

// Supplies main() with a QApplication. The moc output is included below because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstErrors)
#include "tst_errors.moc"
