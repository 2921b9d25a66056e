// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/Dialogs.h"
#include "support/Lang.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using TDialogHook::Kind;

namespace {

// Runs `act` on the first visible top-level widget of type W once it shows.
template <class W> void whenShown(std::function<void(W *)> act)
{
    // A modal box blocks the test in an event loop of its own, and the timer keeps firing inside
    // that loop. This is why whenShown has to be called before the box is opened. The timer has no
    // parent and deletes itself on both ways out.
    auto *timer = new QTimer;
    // The count lives on the heap because the function has returned long before the ticks arrive.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Hidden widgets are passed over, since a box that has been closed may still be in the
            // list of top-level widgets.
            if (auto *box = qobject_cast<W *>(w); box && box->isVisible()) {
                // Stopped before the action runs, so that an action which processes events cannot
                // be started a second time by a later tick.
                timer->stop();
                timer->deleteLater();
                act(box);
                return;
            }
        }
        // Never leave a test hanging on a box that did not appear as expected.
        if (++*tries > 2000) {
            timer->stop();
            timer->deleteLater();
            // Reached after about 2000 ticks of 5 ms, some ten seconds. Closing the modal widget
            // lets the blocked call return, so the test goes on to its comparisons.
            if (QWidget *m = QApplication::activeModalWidget())
                m->close();
        }
    });
    timer->start(5);
}

QStringList buttonTexts(QMessageBox *box)
{
    QStringList out;
    // As the user reads them: without the mnemonic marks.
    for (QAbstractButton *b : box->buttons())
        out << b->text().remove(u'&');
    // The order of the buttons depends on the platform style; sorted texts compare the same
    // everywhere.
    out.sort();
    return out;
}

} // namespace

// Covers the message boxes and file dialogs in two ways. With answers queued in TDialogHook, or in
// silent mode, no window opens and the tests read the recorded calls; otherwise the real widgets
// open and whenShown operates them from a timer.
class TstDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void queuedAnswers();
    void errorAndInfoLeaveQuestionAnswers();
    void questionAnswersNoWhileEnding();
    void silentDefaults();
    void fileHook();
    void captionsFollowTheLanguage();
    void realBoxes();
    void questionDefaultsToNo();
    void realFileDialogFilters();
    void caseInsensitiveFilter_data();
    void caseInsensitiveFilter();
};

// The queue, the silent mode and the ending flag are global, so each test starts by resetting
// them; a leftover answer would be taken by the first box of the next test.
void TstDialogs::init()
{
    TDialogHook::clear();
    TDialogHook::setSilent(false);
    SetProgramEnding(false);
}

void TstDialogs::cleanup()
{
    TDialogHook::clear();
    TDialogHook::setSilent(false);
    SetProgramEnding(false);
    // Drops the catalogue a test may have loaded, since other tests expect the built-in Spanish
    // texts.
    DestroyGLang();
}

void TstDialogs::queuedAnswers()
{
    TDialogHook::answerNext(QMessageBox::Yes);
    TDialogHook::answerNext(QMessageBox::No);
    TDialogHook::answerNext(QMessageBox::Cancel);
    // Left over for q5. q3 finds Cancel at the head of the queue, answers No by default and takes
    // nothing; q4 then takes Cancel and q5 this No.
    TDialogHook::answerNext(QMessageBox::No);
    QVERIFY(TDialogHook::active());
    QVERIFY(AskQuestion(QStringLiteral("q1")));
    QVERIFY(!AskQuestion(QStringLiteral("q2")));
    // Cancel is no answer to a Yes/No question: it stays for the next box.
    QVERIFY(!AskQuestion(QStringLiteral("q3")));
    QCOMPARE(AskYesNoCancel(QStringLiteral("q4")), QMessageBox::Cancel);
    QCOMPARE(AskYesNoCancel(QStringLiteral("q5"), 136), QMessageBox::No);
    // The queue is empty again, so each of the four answers was used once, although five boxes
    // were asked for.
    QVERIFY(!TDialogHook::active());

    const auto &shown = TDialogHook::shown();
    QCOMPARE(shown.size(), 5);
    QCOMPARE(shown.at(0).kind, Kind::Question);
    QCOMPARE(shown.at(0).text, QStringLiteral("q1"));
    QCOMPARE(shown.at(0).caption, QStringLiteral("Confirmar"));
    QCOMPARE(shown.at(3).kind, Kind::YesNoCancel);
    // The second argument of AskYesNoCancel is the number of the caption text in the language
    // catalogue.
    QCOMPARE(shown.at(4).caption, LangText(136));
    TDialogHook::clear();
    QVERIFY(TDialogHook::shown().isEmpty());
}

void TstDialogs::errorAndInfoLeaveQuestionAnswers()
{
    TDialogHook::answerNext(QMessageBox::Yes);
    ShowError(QStringLiteral("bad"));
    ShowInfo(QStringLiteral("note"));
    // Still active: neither the error nor the note has used up the Yes meant for the question.
    QVERIFY(TDialogHook::active());
    QVERIFY(AskQuestion(QStringLiteral("sure?")));

    // A queued OK is taken by the box it belongs to.
    TDialogHook::answerNext(QMessageBox::Ok);
    TDialogHook::answerNext(QMessageBox::No);
    ShowError(QStringLiteral("again"));
    QVERIFY(TDialogHook::active());
    QVERIFY(!AskQuestion(QStringLiteral("sure?")));
    QVERIFY(!TDialogHook::active());

    const auto &shown = TDialogHook::shown();
    QCOMPARE(shown.size(), 5);
    QCOMPARE(shown.at(0).kind, Kind::Error);
    QCOMPARE(shown.at(0).caption, QStringLiteral("Error"));
    QCOMPARE(shown.at(1).kind, Kind::Info);
    QCOMPARE(shown.at(1).text, QStringLiteral("note"));
    // The bytes C3 B3 are "ó" in UTF-8; the "n" after them is not a hex digit, so the escape ends
    // where it should.
    QCOMPARE(shown.at(1).caption, QString::fromUtf8("Informaci\xc3\xb3n"));
}

void TstDialogs::questionAnswersNoWhileEnding()
{
    // A Yes is waiting, so the No below can come just from the ending flag.
    TDialogHook::answerNext(QMessageBox::Yes);
    SetProgramEnding(true);
    QVERIFY(ProgramEnding());
    QVERIFY(!AskQuestion(QStringLiteral("save?")));
    // Nothing shown, nothing taken from the queue.
    QVERIFY(TDialogHook::shown().isEmpty());
    QVERIFY(TDialogHook::active());
    SetProgramEnding(false);
    // The same queued Yes is served once the flag is cleared.
    QVERIFY(AskQuestion(QStringLiteral("save?")));
}

void TstDialogs::silentDefaults()
{
    TDialogHook::setSilent(true);
    // active() tells of queued answers; silent mode alone does not count.
    QVERIFY(!TDialogHook::active());
    ShowError(QStringLiteral("e"));
    QVERIFY(!AskQuestion(QStringLiteral("q")));
    // Without an answer the boxes fall back to the choice that changes nothing: No, Cancel, or an
    // empty file name.
    QCOMPARE(AskYesNoCancel(QStringLiteral("y")), QMessageBox::Cancel);
    QCOMPARE(OpenFileName(nullptr, QStringLiteral("Abrir"), {QStringLiteral("Texto"), QStringLiteral("*.txt")}),
             QString());
    QCOMPARE(TDialogHook::shown().size(), 4);
    QCOMPARE(TDialogHook::shown().at(3).kind, Kind::OpenFile);
    QCOMPARE(TDialogHook::shown().at(3).text, QStringLiteral("Abrir"));

    // A long session keeps only the latest boxes.
    for (int i = 0; i < 1500; ++i)
        ShowInfo(QString::number(i));
    // 4 + 1500 = 1504 boxes were shown, and the record is cut to 1000. The last text is the newest
    // one, so the oldest entries were dropped.
    QCOMPARE(TDialogHook::shown().size(), 1000);
    QCOMPARE(TDialogHook::shown().last().text, QStringLiteral("1499"));
}

void TstDialogs::fileHook()
{
    // The list alternates description and mask. Both filters use *.txt, so the file name cannot
    // tell which one was chosen; the index has to.
    const QStringList filters{QStringLiteral("Plano"), QStringLiteral("*.txt"), QStringLiteral("Extendido"),
                              QStringLiteral("*.txt")};
    TDialogHook::fileNext(QStringLiteral("/tmp/a.txt"));
    // The index counts filters from 0, so 1 selects "Extendido".
    TDialogHook::fileNext(QStringLiteral("/tmp/b.txt"), 1);
    // An empty name stands for a cancelled dialog.
    TDialogHook::fileNext(QString());
    QCOMPARE(OpenFileName(nullptr, QStringLiteral("Abrir"), filters), QStringLiteral("/tmp/a.txt"));
    QString chosen;
    QCOMPARE(SaveFileName(nullptr, QStringLiteral("Guardar"), filters, QString(), &chosen),
             QStringLiteral("/tmp/b.txt"));
    QCOMPARE(chosen, QStringLiteral("Extendido"));
    chosen = QStringLiteral("unchanged");
    QCOMPARE(SaveFileName(nullptr, QStringLiteral("Guardar"), filters, QString(), &chosen), QString());
    // A cancelled dialog leaves the caller's variable as it was, so an earlier choice is not lost.
    QCOMPARE(chosen, QStringLiteral("unchanged"));
    QVERIFY(!TDialogHook::active());
    const auto &shown = TDialogHook::shown();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0).kind, Kind::OpenFile);
    QCOMPARE(shown.at(1).kind, Kind::SaveFile);
    QCOMPARE(shown.at(1).text, QStringLiteral("Guardar"));
}

void TstDialogs::captionsFollowTheLanguage()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("en.LNG")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Each line is a text number followed by the text. Number 402, the caption of the information
    // box, is missing here so that the fallback can be seen.
    f.write("0401 Fault\r\n0403 Confirm\r\n");
    f.close();
    CreateGLang({dir.path()});
    QVERIFY(GLang().SetLanguage(1));
    // Keeps real windows from opening; captions are recorded in silent mode too.
    TDialogHook::setSilent(true);
    ShowError(QStringLiteral("x"));
    ShowInfo(QStringLiteral("x"));
    AskQuestion(QStringLiteral("x"));
    QCOMPARE(TDialogHook::shown().at(0).caption, QStringLiteral("Fault"));
    QCOMPARE(TDialogHook::shown().at(1).caption, LangText(402)); // not translated: Spanish
    QCOMPARE(TDialogHook::shown().at(2).caption, QStringLiteral("Confirm"));
}

void TstDialogs::realBoxes()
{
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        icon = box->icon();
        buttons = buttonTexts(box);
        box->button(QMessageBox::No)->click();
    });
    QVERIFY(!AskQuestion(QStringLiteral("real?")));
    QCOMPARE(title, QStringLiteral("Confirmar"));
    QCOMPARE(icon, QMessageBox::Question);
    // The texts are compared in sorted order, not as they stand on the screen.
    QCOMPARE(buttons, QStringList({QStringLiteral("No"), QStringLiteral("Si")}));

    whenShown<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        box->button(QMessageBox::Yes)->click();
    });
    QVERIFY(AskQuestion(QStringLiteral("real?")));

    whenShown<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        icon = box->icon();
        buttons = buttonTexts(box);
        // With three buttons Escape means Cancel, not No.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(AskYesNoCancel(QStringLiteral("save?"), 136), QMessageBox::Cancel);
    QCOMPARE(title, LangText(136));
    // Text 3 is the label of the Cancel button.
    QCOMPARE(buttons, QStringList({LangText(3), QStringLiteral("No"), QStringLiteral("Si")}));

    whenShown<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        icon = box->icon();
        buttons = buttonTexts(box);
        box->accept();
    });
    ShowInfo(QStringLiteral("info"));
    QCOMPARE(title, LangText(402));
    // ShowInfo carries the Warning icon; the error box is the one with Critical.
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons, QStringList({QStringLiteral("Aceptar")}));

    whenShown<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        icon = box->icon();
        box->accept();
    });
    ShowError(QStringLiteral("error"));
    QCOMPARE(title, QStringLiteral("Error"));
    QCOMPARE(icon, QMessageBox::Critical);
    // Real boxes are recorded like the hooked ones: two questions, one with Cancel, one note and
    // one error.
    QCOMPARE(TDialogHook::shown().size(), 5);

    // A short text: the box is still wide enough for its caption beside the
    // frame's buttons (the summary's "Información" was cut).
    int width = 0;
    // Both widths start at 0, so a box that did not appear fails the test: 0 is less than 0 + 140.
    int captionWidth = 0;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        QFont bold = box->font();
        bold.setBold(true);
        captionWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        box->accept();
    });
    ShowInfo(QStringLiteral("1"));
    QVERIFY2(width >= captionWidth + 140, qPrintable(QStringLiteral("%1 %2").arg(width).arg(captionWidth)));
}

void TstDialogs::questionDefaultsToNo()
{
    // Enter takes the default No, Escape says No; the first letters answer.
    const struct {
        Qt::Key key;
        bool answer;
    } keys[] = {{Qt::Key_Return, false}, {Qt::Key_Escape, false}, {Qt::Key_S, true}, {Qt::Key_N, false}};
    // A new box is opened for each key, because any of these keys closes it.
    for (const auto &k : keys) {
        QString defaultButton;
        whenShown<QMessageBox>([&](QMessageBox *box) {
            // Without a default button the text stays empty and the comparison below fails.
            if (box->defaultButton())
                defaultButton = box->defaultButton()->text().remove(u'&');
            QTest::keyClick(box, k.key);
        });
        QCOMPARE(AskQuestion(QStringLiteral("delete?")), k.answer);
        QCOMPARE(defaultButton, QStringLiteral("No"));
    }
    TDialogHook::answerNext(QMessageBox::Yes);
    QVERIFY(AskQuestion(QStringLiteral("hooked")));
    // The hook also records which button would have been the default, so the rule can be tested
    // without opening a window.
    QCOMPARE(TDialogHook::shown().last().defaultButton, QMessageBox::No);
    // The save-changes box keeps Yes (nothing is lost by saving).
    TDialogHook::answerNext(QMessageBox::No);
    AskYesNoCancel(QStringLiteral("save?"), 136);
    QCOMPARE(TDialogHook::shown().last().defaultButton, QMessageBox::Yes);
}

void TstDialogs::realFileDialogFilters()
{
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        // A rejected dialog gives an empty name, and the filter variable keeps its value as in the
        // hooked case.
        dialog->reject();
    });
    QString chosen = QStringLiteral("keep");
    QCOMPARE(SaveFileName(nullptr, QStringLiteral("Guardar"),
                          {QStringLiteral("Datos (Dat)"), QStringLiteral("*.dat"), QStringLiteral("Firmware (Bin)"),
                           QStringLiteral("*.Bin")},
                          QString(), &chosen),
             QString());
    QCOMPARE(chosen, QStringLiteral("keep"));
    // A description that has parentheses of its own stays as it is; the mask follows in a second
    // pair, widened to other letter cases.
    QCOMPARE(filters, QStringList({QStringLiteral("Datos (Dat) (*.dat *.DAT *.Dat)"),
                                   QStringLiteral("Firmware (Bin) (*.Bin *.BIN *.bin)")}));
}

void TstDialogs::caseInsensitiveFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("widened");
    // The given mask comes first, followed by whichever of the upper, capitalised and lower forms
    // differ from it: *.txt adds *.TXT and *.Txt, while *.Bin adds *.BIN and *.bin.
    QTest::newRow("lower") << QStringLiteral("Texto (*.txt)") << QStringLiteral("Texto (*.txt *.TXT *.Txt)");
    QTest::newRow("mixed") << QStringLiteral("Bin (*.Bin)") << QStringLiteral("Bin (*.Bin *.BIN *.bin)");
    QTest::newRow("upper") << QStringLiteral("L (*.LNG)") << QStringLiteral("L (*.LNG *.Lng *.lng)");
    // The semicolon between the masks becomes a blank, and each mask is followed by its own
    // variants.
    QTest::newRow("several") << QStringLiteral("Listas (*.txt;*.Sdx)")
                             << QStringLiteral("Listas (*.txt *.TXT *.Txt *.Sdx *.SDX *.sdx)");
    // There are no letters to vary, so the mask is not repeated.
    QTest::newRow("all files") << QStringLiteral("Todos (*.*)") << QStringLiteral("Todos (*.*)");
    QTest::newRow("bare masks") << QStringLiteral("*.max") << QStringLiteral("*.max *.MAX *.Max");
    QTest::newRow("parenthesis in text") << QStringLiteral("Datos (Dat) (*.dat)")
                                         << QStringLiteral("Datos (Dat) (*.dat *.DAT *.Dat)");
}

void TstDialogs::caseInsensitiveFilter()
{
    QFETCH(QString, filter);
    // QTEST compares the result with the named column of the current row, so "widened" needs no
    // QFETCH.
    QTEST(CaseInsensitiveFilter(filter), "widened");
}

// These tests open widgets and need the QApplication that this macro creates.
QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
