// SPDX-License-Identifier: GPL-3.0-or-later
// The print preview offscreen: page ticks, the states while pages are built,
// page buttons and zooms, printing through the hook (cancel, a page range in
// two copies), saving in every kind with the filter's extension, a failed
// save, reuse of the one window, a language switch, the temporary folder
// left alone; and a person's whole round from the main window.
#include "DbFixture.h"
#include "MainTestKit.h"
#include "ModalUtil.h"
#include "ReportFixture.h"

#include "printing/ListTable.h"
#include "printing/ReportFile.h"
#include "render/PrintMeasure.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/main/Main.h"
#include "windows/printing/MainList.h"
#include "windows/printing/PPreview.h"
#include "windows/printing/PreviewView.h"
#include "windows/printing/PrintSetup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <functional>

using namespace reportfixture;

namespace {

using Step = std::function<void(TFPPreview *)>;

// Runs the steps one by one whenever the preview is up with every page built,
// and closes it after the last one.
void whenReady(QList<Step> steps)
{
    // Returns at once; the caller then calls ShowPreview, which blocks, and the timer ticks inside
    // its event loop. Ticks are ignored until the window is visible and ready. After that one step
    // runs per tick, so events caused by a step can be handled before the next. The tick that
    // finds the list empty closes the preview, which lets ShowPreview return.
    auto *timer = new QTimer(qApp);
    // The list is shared through a pointer because a lambda that is not mutable cannot change what
    // it captures by value, and takeFirst has to shorten the list.
    auto left = std::make_shared<QList<Step>>(std::move(steps));
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, left] {
        TFPPreview *p = PreviewWindow();
        if (!p || !p->isVisible() || !p->Ready())
            return;
        if (left->isEmpty()) {
            // Stopped before the preview closes, so that no further tick finds the list empty
            // again. The timer is the sender of the running slot, hence deleteLater instead of
            // delete.
            timer->stop();
            timer->deleteLater();
            p->Cerrar->trigger();
            return;
        }
        // The step leaves the list before it runs, so one that spins an event loop of its own,
        // such as a dialog, cannot be started a second time.
        left->takeFirst()(p);
    });
    timer->start(2);
}

int pdfPages(const QString &file)
{
    // Reads the "Pages:" line from the output of pdfinfo. If the tool is absent, takes over 30
    // seconds or cannot read the file, nothing matches and the result is -1, which equals no
    // expected count.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+([0-9]+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QByteArray readAll(const QString &name)
{
    // A file that cannot be opened gives an empty array, so the callers' comparisons with some
    // expected content fail for a missing file too.
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The main window shown on the full list's channels; null when it failed.
std::unique_ptr<TFMain> mainWithList(const QTemporaryDir &dir)
{
    // Dialogs are silenced just for the start of the window; the hook is back to normal before the
    // image is loaded.
    TDialogHook::setSilent(true);
    auto main = mainfixture::newMain(dir.path(), dir.filePath(QStringLiteral("user")), dir.filePath(QStringLiteral("lang")));
    main->show();
    const bool exposed = QTest::qWaitForWindowExposed(main.get());
    main->FormActivate();
    TDialogHook::setSilent(false);
    // The image has to load before SetOpen and SelectOption(1), which bring up the channel list.
    // On failure the window is destroyed here, and callers must check for null.
    if (!exposed || !main->SecuredLoadBin(fixture::FullImage()))
        return nullptr;
    main->SetOpen();
    main->SelectOption(1);
    return main;
}

void fullReport(TFQrManLst &rep, int rows = 2500)
{
    // The model and the measure live only for this call, while the report's pages go on being
    // built in ShowPreview, so the report must not depend on either after BeginRep returns. The
    // default of 2500 rows makes the 43 pages that several tests expect; changing it changes those
    // numbers.
    std::unique_ptr<TRowsModel> model(gridModel(rows, 3));
    TFontMeasure m;
    rep.BeginRep(TReportData::FromModel(*model), requestFor(*model, true), m);
}

} // namespace

// Most tests fill a report, queue their checks with whenReady and call ShowPreview, which returns
// when the preview closes. The window behind PreviewWindow is kept from one test to the next, so a
// test must not count on it being new. Output goes to FOut, where pagesZoomPrintAndSave counts the
// plain files: other tests that write there should use a subfolder.
class TstPPreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void ticks_data();
    void ticks();
    void closeRefusedWhileBuilding();
    void pagesZoomPrintAndSave();
    void failedSaveShowsAnError();
    void reusedAtAutomaticPageOne();
    void languageSwitch();
    void personFromTheMainWindow();
    void inputAfterClose_data();
    void inputAfterClose();
    void keys();
    void screenshots();

private:
    // Becomes the program's temporary folder through TMPDIR. Both folders are created with the
    // test object, before TMPDIR changes, so FOut does not lie inside this one and its files do
    // not disturb the comparison in cleanup.
    QTemporaryDir FTemp;
    QTemporaryDir FOut;
    // Names found in FTemp once the planted file was there, compared after each test. The
    // QTemporaryDir objects local to some tests are created in FTemp too, and are gone again by
    // then because they die with the test function.
    QStringList FTempBefore;
};

void TstPPreview::initTestCase()
{
    QVERIFY(FTemp.isValid() && FOut.isValid());
    // The shared temporary folder holds a file of another program's kind.
    qputenv("TMPDIR", FTemp.path().toLocal8Bit());
    QFile planted(FTemp.filePath(QStringLiteral("QRP0001.TMP")));
    // The name looks like one a print preview might use for its own temporary files, so code that
    // cleaned up by pattern would delete it.
    QVERIFY(planted.open(QIODevice::WriteOnly) && planted.write("someone else's") > 0);
    planted.close();
    FTempBefore = QDir(FTemp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

void TstPPreview::cleanup()
{
    TDialogHook::clear();
    TPrintHook::clear();
    // A poller left by a test that failed halfway would otherwise act on the windows of the next
    // one.
    modaltest::dropPollers();
    // Nothing written into or deleted from the temporary folder.
    QCOMPARE(QDir(FTemp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), FTempBefore);
}

void TstPPreview::cleanupTestCase()
{
    // The shared window outlives the tests and has to go while the application object still
    // exists.
    DestroyPreviewWindow();
    // The comparison in cleanup covers names alone; reading the file shows that its contents were
    // not replaced either.
    QCOMPARE(readAll(FTemp.filePath(QStringLiteral("QRP0001.TMP"))), QByteArray("someone else's"));
}

void TstPPreview::ticks_data()
{
    // The interval is a tenth of the page count, with halves rounded to the even number: 11 gives
    // 1.1 and so 1, 25 gives 2.5 and so 2, 35 gives 3.5 and so 4. With one page the panel is
    // hidden and the interval is not looked at.
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("every");
    QTest::newRow("1") << 1 << false << 0;
    QTest::newRow("11") << 11 << true << 1;
    QTest::newRow("25") << 25 << true << 2; // 2.5 to even
    QTest::newRow("35") << 35 << true << 4; // 3.5 to even
}

void TstPPreview::ticks()
{
    QFETCH(int, pages);
    QFETCH(bool, panel);
    QFETCH(int, every);
    // A window of its own, not the shared one. It must be shown, since isVisible on the panel is
    // false as long as its parent is hidden.
    TFPPreview w;
    w.show();
    w.SetNumPages(pages);
    QCOMPARE(w.Panel1->isVisible(), panel);
    if (panel) {
        QCOMPARE(w.T1->tickInterval(), every);
        QCOMPARE(w.T1->maximum(), pages);
        QCOMPARE(w.Label1->text(), QString::number(pages));
    }
}

void TstPPreview::closeRefusedWhileBuilding()
{
    TFQrManLst rep;
    fullReport(rep);
    QWidget chooser;
    chooser.show();
    bool refused = false;
    bool chooserDisabled = false;
    // Runs before the first pages are built.
    QTimer::singleShot(0, qApp, [&] {
        TFPPreview *p = PreviewWindow();
        QVERIFY(p && !p->Ready() && p->PageCount() < 43);
        QVERIFY(!p->Print->isEnabled() && !p->Save->isEnabled() && !p->Zoom->isEnabled());
        p->close();
        // A refused close leaves the window visible. The result is kept in a variable and checked
        // after ShowPreview, because a failed QVERIFY in here would leave just this lambda.
        refused = p->isVisible();
        chooserDisabled = !chooser.isEnabled();
    });
    // Also shows that the refused close did not stop the building: all 43 pages arrive, and the
    // normal close afterwards works.
    whenReady({[](TFPPreview *p) { QCOMPARE(p->PageCount(), 43); }});
    ShowPreview(rep, &chooser);
    // Both flags start as false, so the test fails too if the queued lambda never ran.
    QVERIFY(refused);
    QVERIFY(chooserDisabled);
    QVERIFY(chooser.isEnabled());
    QVERIFY(!PreviewWindow()->isVisible());
}

void TstPPreview::pagesZoomPrintAndSave()
{
    TFQrManLst rep;
    fullReport(rep);
    QWidget chooser;
    const QString dir = FOut.path();
    QList<Step> steps;
    steps << [](TFPPreview *p) {
        // The zoom list goes down from 200% at index 0 to 20% at index 6; 7 is the automatic whole
        // page and 8 the page width.
        QCOMPARE(p->Zoom->currentIndex(), 7);
        QCOMPARE(p->Zoom->currentText(), QStringLiteral("Automático"));
        QCOMPARE(p->T1->value(), 1);
        QCOMPARE(p->StatusText->text(), QStringLiteral("Página 1"));
        QVERIFY(p->Panel1->isVisible());
        QCOMPARE(p->T1->tickInterval(), 4); // 43 / 10 = 4.3
        // The four buttons do not mean what up and down suggest: SpinButton1Up is next,
        // SpinButton1Down last, SpinButton2Down previous and SpinButton2Up first. The pages here
        // go 1, 2, 43, 43, 42, 1, and then 20 through the slider.
        QTest::mouseClick(p->SpinButton1Up, Qt::LeftButton);
        QCOMPARE(p->Preview->Page(), 2);
        QTest::mouseClick(p->SpinButton1Down, Qt::LeftButton);
        QCOMPARE(p->Preview->Page(), 43);
        QTest::mouseClick(p->SpinButton1Up, Qt::LeftButton); // past the last: stays
        QCOMPARE(p->Preview->Page(), 43);
        QTest::mouseClick(p->SpinButton2Down, Qt::LeftButton);
        QCOMPARE(p->Preview->Page(), 42);
        QCOMPARE(p->StatusText->text(), QStringLiteral("Página 42"));
        QTest::mouseClick(p->SpinButton2Up, Qt::LeftButton);
        QCOMPARE(p->Preview->Page(), 1);
        p->T1->setValue(20);
        QCOMPARE(p->Preview->Page(), 20);
        QCOMPARE(p->Panel1->toolTip(), QStringLiteral("Pág. 20"));
    };
    steps << [](TFPPreview *p) {
        // Setting the index from code does not emit the combo box's activated signal, which
        // reports a user's choice, so ZoomChange is called by hand here and in the other tests.
        p->Zoom->setCurrentIndex(8);
        p->ZoomChange();
        QCOMPARE(p->Preview->Fit(), TPreviewView::TFit::Width);
        p->Zoom->setCurrentIndex(0);
        p->ZoomChange();
        QCOMPARE(p->Preview->Scale(), 2.0);
        p->Zoom->setCurrentIndex(6);
        p->ZoomChange();
        QCOMPARE(p->Preview->Scale(), 0.2);
    };
    steps << [](TFPPreview *p) {
        // A default answer stands for a cancelled print dialog: it was shown once, and the window
        // must be enabled again afterwards.
        TPrintHook::answerNext(TPrintHook::Answer());
        p->Print->trigger();
        QCOMPARE(TPrintHook::shown(), 1);
        QVERIFY(p->isEnabled());
    };
    steps << [dir](TFPPreview *p) {
        // Accepted, pages 2 to 3, two copies, printed to a file: two pages twice make the 4
        // counted below.
        TPrintHook::answerNext({true, 2, 3, 2, dir + QStringLiteral("/printed.pdf")});
        p->Print->trigger();
        QVERIFY(p->isEnabled());
        QCOMPARE(pdfPages(dir + QStringLiteral("/printed.pdf")), 4);
    };
    // Every kind takes its filter's extension when none is typed.
    steps << [dir](TFPPreview *p) {
        // The order is that of the save dialog's filters, because k serves both as the filter
        // index given to the hook and as the index into this table.
        const char *const exts[] = {".QRP", ".pdf", ".txt", ".csv", ".html"};
        for (int k = 0; k < 5; ++k) {
            TDialogHook::fileNext(dir + QStringLiteral("/saved%1").arg(k), k);
            p->Save->trigger();
            const QString name = dir + QStringLiteral("/saved%1").arg(k) + QLatin1String(exts[k]);
            QVERIFY2(QFileInfo::exists(name), qPrintable(name));
        }
        // A typed extension stays.
        TDialogHook::fileNext(dir + QStringLiteral("/typed.lst"), 3);
        p->Save->trigger();
        QVERIFY(readAll(dir + QStringLiteral("/typed.lst")).startsWith("\xEF\xBB\xBF"));
        // Cancelling the dialog writes nothing.
        TDialogHook::fileNext(QString());
        p->Save->trigger();
    };
    whenReady(steps);
    ShowPreview(rep, &chooser);
    // The files are examined after the preview has closed. The PDF must hold the whole report, not
    // just the page that was on view.
    QCOMPARE(pdfPages(dir + QStringLiteral("/saved1.pdf")), 43);
    QVERIFY(readAll(dir + QStringLiteral("/saved3.csv")).startsWith("\xEF\xBB\xBF"));
    QVERIFY(readAll(dir + QStringLiteral("/saved4.html")).contains("<table"));
    QVERIFY(readAll(dir + QStringLiteral("/saved2.txt")).startsWith("Listado de Canales\r\n"));
    TFQrManLst back;
    QString error;
    // Reading the saved report into a fresh object shows that the file is complete enough to give
    // back the same 43 pages.
    QVERIFY2(ReadReportFile(dir + QStringLiteral("/saved0.QRP"), back, error), qPrintable(error));
    QCOMPARE(back.PageCount(), 43);
    // Other kinds of dialog are tolerated; just an error would mean that one of the saves went
    // wrong.
    for (const TDialogHook::Shown &s : TDialogHook::shown())
        QVERIFY(s.kind != TDialogHook::Kind::Error);
    // Five saved kinds, typed.lst and printed.pdf make 7. Subfolders are not counted, so what
    // other tests create as folders does not matter.
    QCOMPARE(QDir(dir).entryList(QDir::Files).size(), 7);
}

void TstPPreview::failedSaveShowsAnError()
{
    TFQrManLst rep;
    fullReport(rep, 10);
    QWidget chooser;
    const QString dir = FOut.path();
    // A folder that bears the name of the file to save, so that the save fails even though the
    // place exists.
    QVERIFY(QDir(dir).mkpath(QStringLiteral("busy.csv")));
    whenReady({[dir](TFPPreview *p) {
        // The two errors are expected, so the hook records them quietly; it is set back before the
        // step ends.
        TDialogHook::setSilent(true);
        TDialogHook::fileNext(dir + QStringLiteral("/no/such/folder/x"), 3);
        p->Save->trigger();
        TDialogHook::fileNext(dir + QStringLiteral("/busy.csv"), 3);
        p->Save->trigger();
        TDialogHook::setSilent(false);
    }});
    ShowPreview(rep, &chooser);
    QStringList errors;
    for (const TDialogHook::Shown &s : TDialogHook::shown())
        if (s.kind == TDialogHook::Kind::Error)
            errors << s.text;
    // One error per save, in the order of the saves: the missing folder first, the folder in the
    // way last.
    QCOMPARE(errors.size(), 2);
    // A save, not an open; the cause in the catalogue's words where it is the program's own.
    for (const QString &text : std::as_const(errors))
        QVERIFY2(text.startsWith(QStringLiteral("Error al guardar el fichero ")), qPrintable(text));
    QVERIFY2(errors.last().endsWith(QStringLiteral("busy.csv\nEs una carpeta, no un fichero")),
             qPrintable(errors.last()));
    // A failed save must not create the missing folders of its path either.
    QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/no")));
    QVERIFY(QFileInfo(dir + QStringLiteral("/busy.csv")).isDir()); // what was there stays
}

void TstPPreview::reusedAtAutomaticPageOne()
{
    QWidget chooser;
    TFPPreview *first = nullptr;
    {
        TFQrManLst rep;
        fullReport(rep);
        // The first round leaves the window at another zoom and on the last page, so that the
        // second has something to reset. Its address is kept to recognise the same window later.
        whenReady({[&first](TFPPreview *p) {
            first = p;
            p->Zoom->setCurrentIndex(1);
            p->ZoomChange();
            p->SpinButton1DownClick();
            QCOMPARE(p->Preview->Page(), 43);
        }});
        ShowPreview(rep, &chooser);
    }
    // The first report was destroyed at the end of the block while the window lives on, so the
    // window must not reach back to it when it is shown again.
    TFQrManLst small;
    fullReport(small, 5);
    whenReady({[first](TFPPreview *p) {
        // The same window comes back, but with the automatic zoom and page 1 instead of what the
        // first round left.
        QCOMPARE(p, first);
        QCOMPARE(p->Zoom->currentIndex(), 7);
        QCOMPARE(p->Preview->Fit(), TPreviewView::TFit::Page);
        QCOMPARE(p->Preview->Page(), 1);
        QVERIFY(!p->Panel1->isVisible()); // one page
    }});
    ShowPreview(small, &chooser);
}

void TstPPreview::languageSwitch()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("English.LNG")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A small catalogue: a line with the language's name, then a number and its text on each line.
    // The text of the save command is left out on purpose, to check the fallback below.
    f.write("LANG=English\r\n2101 Print preview\r\n2104 Print\r\n2103 Pg.\r\n2102 Zoom\r\n2113 Whole page\r\n");
    f.close();
    CreateGLang({dir.path()});
    // Created before the switch, so the new texts must reach a window that already exists, not
    // just ones built later.
    TFPPreview w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Impresión previa"));
    QCOMPARE(w.Print->text(), QStringLiteral("Imprimir"));
    // Index 0 is the built-in Spanish and 1 the single catalogue found in the folder.
    QVERIFY(GLang().SetLanguage(1));
    QCOMPARE(w.windowTitle(), QStringLiteral("Print preview"));
    QCOMPARE(w.Print->text(), QStringLiteral("Print"));
    QCOMPARE(w.Print->toolTip(), QStringLiteral("Print"));
    QCOMPARE(w.Label22->text(), QStringLiteral("Pg."));
    QCOMPARE(w.Save->text(), QStringLiteral("Guardar como...")); // no text in the file: built-in
    QVERIFY(GLang().SetLanguage(0));
    QCOMPARE(w.windowTitle(), QStringLiteral("Impresión previa"));
    // Drops the catalogue read from dir, so that later tests do not find an extra language.
    DestroyGLang();
}

void TstPPreview::personFromTheMainWindow()
{
    QTemporaryDir dir;
    // Declared after dir, so that on an early return the window is destroyed before the folder it
    // was set up in.
    auto main = mainWithList(dir);
    QVERIFY(main);
    const QString out = FOut.filePath(QStringLiteral("person"));
    QVERIFY(QDir().mkpath(out));
    bool sawPreview = false;
    // Queued here and run once the chooser is open, because the menu action triggered further down
    // does not return until the chooser closes.
    modaltest::onModal<TFMainList>([&](TFMainList *c) {
        QCOMPARE(c->Edit1->text(), QStringLiteral("Listado de Canales"));
        QCOMPARE(c->ListBox1->count(), 10); // "Núm" and the nine columns
        // Leave out the two last PIDs, smaller type, two blocks.
        for (int i = 0; i < 2; ++i) {
            // Takes the last item but one each time: row 8 of 10, then row 7 of the 9 left. The
            // final item stays, and 8 columns reach the report.
            c->ListBox1->setCurrentRow(c->ListBox1->count() - 2);
            c->ListBox1->currentItem()->setSelected(true);
            QTest::mouseClick(c->BitBtn1, Qt::LeftButton);
        }
        c->ComboBox1->setCurrentText(QStringLiteral("7"));
        c->ComboBox2->setCurrentText(QStringLiteral("2"));
        c->Edit1->setText(QStringLiteral("Mis canales"));
        // Has to be queued before the click on BitBtn5, which returns only when the preview has
        // closed.
        whenReady({[&](TFPPreview *p) {
                       sawPreview = true;
                       QVERIFY(!c->isEnabled());
                       QCOMPARE(p->Report()->Title(), QStringLiteral("Mis canales"));
                       QCOMPARE(p->Report()->Blocks, 2);
                       QCOMPARE(p->Report()->Columns().size(), 8);
                       QCOMPARE(p->Report()->RowCount(), 2500);
                       // Channel rows carry their pictures: television and radio.
                       QCOMPARE(p->Report()->Data().Pictures.size(), 2);
                       p->SpinButton1UpClick();
                       p->Zoom->setCurrentIndex(2);
                       p->ZoomChange();
                       // A change of zoom must not move the preview away from the page it is on.
                       QCOMPARE(p->Preview->Page(), 2);
                   },
                   [&](TFPPreview *p) {
                       // Pages 1 to 2 in one copy, so the printed file has 2 pages.
                       TPrintHook::answerNext({true, 1, 2, 1, out + QStringLiteral("/print.pdf")});
                       p->Print->trigger();
                       TDialogHook::fileNext(out + QStringLiteral("/list"), 3);
                       p->Save->trigger();
                   }});
        QTest::mouseClick(c->BitBtn5, Qt::LeftButton);
        // Back in the chooser, which stays open for another print.
        QVERIFY(c->isEnabled());
        QVERIFY(c->isVisible());
        QTest::mouseClick(c->BitBtn3, Qt::LeftButton);
    });
    main->findChild<QAction *>(QStringLiteral("Imprimirdatos1"))->trigger();
    // Without this the test would pass even if the chooser or the preview had never opened, since
    // the checks inside would not have run.
    QVERIFY(sawPreview);
    QCOMPARE(pdfPages(out + QStringLiteral("/print.pdf")), 2);
    const QByteArray csv = readAll(out + QStringLiteral("/list.csv"));
    // One heading line and 2500 rows, each ended by CR LF, make 2501.
    QCOMPARE(csv.count("\r\n"), 2501);
    QVERIFY(csv.startsWith("\xEF\xBB\xBF" "N\xC3\xBAm,Nombre canal,"));
    main.reset();
}

// However the preview is closed, the chooser and then the main window take
// clicks again. Clicks go in through the window system, as a person's do: a
// window that never left the modal stack when it hid blocks every other one.
void TstPPreview::inputAfterClose_data()
{
    // The number selects the branch of the switch in inputAfterClose.
    QTest::addColumn<int>("way");
    // Its title-bar button and Alt+F4 both reach the program as the window
    // manager's request to close the window.
    QTest::newRow("the window manager's close (button, Alt+F4)") << 0;
    QTest::newRow("Menú Impresión, Cerrar") << 1;
    QTest::newRow("Esc") << 2;
    QTest::newRow("Ctrl+W") << 3;
}

void TstPPreview::inputAfterClose()
{
    QFETCH(int, way);
    QTemporaryDir dir;
    auto main = mainWithList(dir);
    QVERIFY(main);
    // Sends the click to the top-level QWindow at the target's centre, given in that window's
    // coordinates. Delivered this way it is subject to modal blocking, which a click handed
    // straight to the widget would bypass.
    const auto click = [](QWidget *target) {
        QWidget *top = target->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, target->rect().center()));
    };
    bool closed = false;
    bool chooserTakesClicks = false;
    // whenReady does not serve here, as it closes the preview itself and the way of closing is
    // what is being tested. Being listed in the pollers, this timer is dropped by cleanup if the
    // test fails early.
    auto *poll = new QTimer(qApp);
    modaltest::pollers() << poll;
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, way, &closed] {
        TFPPreview *p = PreviewWindow();
        if (!p || !p->isVisible() || !p->Ready())
            return;
        // Stopped first, because the waits below run the event loop and another tick would start a
        // second close.
        poll->stop();
        QWindow *w = p->windowHandle();
        switch (way) {
        case 0: w->close(); break;
        case 1: {
            // The first click opens the menu from the menu bar. An open menu is a window of its
            // own, so the second click goes to that window, once it is visible.
            QTest::mouseClick(w, Qt::LeftButton, {},
                              p->menuBar()->mapTo(p, p->menuBar()->actionGeometry(p->PrepararPagina1->menuAction()).center()));
            QTRY_VERIFY(p->PrepararPagina1->isVisible());
            QMenu *m = p->PrepararPagina1;
            QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {}, m->actionGeometry(p->Cerrar).center());
            break;
        }
        case 2:
        case 3:
            // Keys go to the window a person sees in front.
            QVERIFY(QTest::qWaitForWindowActive(p));
            if (way == 2)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier);
            break;
        }
        // Noted before the fallback below closes the window in any case, so the flag tells whether
        // the way under test worked.
        closed = !p->isVisible();
        if (!closed)
            p->Cerrar->trigger(); // the test goes on to tell, not hang
    });
    poll->start(5);
    modaltest::onModalClosing<TFMainList>([&](TFMainList *c) {
        // Does not return until the preview has been closed by the poll above, so the next lines
        // see the state right after it.
        QTest::mouseClick(c->BitBtn5, Qt::LeftButton);
        // Back from the preview: the chooser is the top modal window again.
        QCOMPARE(QGuiApplication::modalWindow(), c->windowHandle());
        QVERIFY(c->isEnabled());
        click(c->BitBtn3); // Cancelar
        // A chooser still blocked would ignore the click and stay visible.
        chooserTakesClicks = !c->isVisible();
    });
    main->findChild<QAction *>(QStringLiteral("Imprimirdatos1"))->trigger();
    QVERIFY(closed);
    QVERIFY(chooserTakesClicks);
    // Checked on the application as well: a hidden window left among the modal ones would show up
    // here even if no click had gone astray.
    QCOMPARE(QGuiApplication::modalWindow(), nullptr);
    // The main window: a click on "Satélites" in its option list shows them.
    auto *options = main->findChild<QListWidget *>(QStringLiteral("ListSel"));
    QVERIFY(options);
    QWidget *viewport = options->viewport();
    // A list's items are drawn in its viewport, so the item's rectangle is mapped from there to
    // the main window. Item 1 is the second row and corresponds to option 2, because options count
    // from 1.
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {},
                      viewport->mapTo(main.get(), options->visualItemRect(options->item(1)).center()));
    QCOMPARE(main->ShownOption(), 2);
    main.reset();
}

// Keys of other viewers: pages with PageDown and PageUp, zoom with Ctrl+plus
// and Ctrl+minus, from whatever the preview shows.
void TstPPreview::keys()
{
    TFQrManLst rep;
    fullReport(rep);
    QWidget chooser;
    whenReady({[](TFPPreview *p) {
        QWindow *w = p->windowHandle();
        // Key presses need an active window, and activation arrives some time after the window is
        // shown.
        QVERIFY(QTest::qWaitForWindowActive(p));
        // Two steps forward from page 1 give 3, and one back gives 2; the slider and the status
        // text must follow the keys.
        QTest::keyClick(w, Qt::Key_PageDown);
        QTest::keyClick(w, Qt::Key_PageDown);
        QCOMPARE(p->Preview->Page(), 3);
        QCOMPARE(p->T1->value(), 3);
        QTest::keyClick(w, Qt::Key_PageUp);
        QCOMPARE(p->Preview->Page(), 2);
        QCOMPARE(p->StatusText->text(), QStringLiteral("Página 2"));
        // From the whole page, whatever its scale: the next percentage above.
        const double fit = p->Preview->Scale();
        // The automatic zoom is entry 7 of the list, not a percentage. Zooming in from it must
        // choose one of the entries 0 to 6 with a larger scale than the fitted page had.
        QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(p->Preview->Scale() > fit);
        QVERIFY(p->Zoom->currentIndex() < 7);
        p->Zoom->setCurrentIndex(2);
        p->ZoomChange();
        QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(p->Zoom->currentText(), QStringLiteral("150%"));
        QCOMPARE(p->Preview->Scale(), 1.5);
        // On many keyboards plus is the shifted equals key, so Ctrl with the unshifted key has to
        // zoom in as well.
        QTest::keyClick(w, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(p->Zoom->currentText(), QStringLiteral("200%"));
        QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier); // the largest stays
        QCOMPARE(p->Zoom->currentText(), QStringLiteral("200%"));
        // Six steps lead from 200% at index 0 to 20% at index 6; one more must stay there instead
        // of passing on to the automatic entry at 7.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(p->Zoom->currentText(), QStringLiteral("20%"));
        QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(p->Preview->Scale(), 0.2);
        // The last page stays the last.
        p->SpinButton1DownClick();
        QTest::keyClick(w, Qt::Key_PageDown);
        QCOMPARE(p->Preview->Page(), 43);
    }});
    ShowPreview(rep, &chooser);
    QVERIFY(!PreviewWindow()->isVisible());
}

void TstPPreview::screenshots()
{
    // Makes pictures for a person to look at and runs only when the variable names a folder to put
    // them in.
    const QString dir = qEnvironmentVariable("QIRA_SHOT_DIR");
    if (dir.isEmpty())
        QSKIP("QIRA_SHOT_DIR not set");
    TQIRAData db;
    fixture::FillFullList(db);
    TListTableModel model(db, TListTableModel::Channels);
    auto shot = [&](QWidget *w, const QString &name) {
        // Gives the window time to lay out and paint before it is grabbed.
        QTest::qWait(200);
        QVERIFY(w->grab().save(dir + u'/' + name + QStringLiteral(".png")));
    };
    TFMainList chooser;
    // The chooser is handed the model's address; the model is declared before it and so outlives
    // it.
    chooser.Fill(&model, QStringLiteral("Listado de Canales"), QString());
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    shot(&chooser, QStringLiteral("chooser"));
    chooser.ListBox1->setCurrentRow(3);
    chooser.BitBtn1Click();
    chooser.ListBox1->setCurrentRow(5);
    chooser.BitBtn1Click();
    chooser.BitBtn2Click();
    shot(&chooser, QStringLiteral("chooser-panel"));
    chooser.BitBtn4Click();
    chooser.BitBtn7->setEnabled(true);

    // Queues the steps and then blocks until the preview has closed, so the steps may capture
    // local variables by reference.
    const auto preview = [&](TFQrManLst &rep, QList<Step> steps) {
        whenReady(steps);
        ShowPreview(rep, &chooser);
    };
    TFQrManLst rep;
    TFontMeasure m;
    TListTableModel full(db, TListTableModel::Channels);
    rep.BeginRep(TReportData::FromModel(full), requestFor(full, true), m);
    preview(rep, {[&](TFPPreview *p) {
                      // A fixed size keeps the pictures comparable from one run to the next.
                      p->resize(640, 860);
                      shot(p, QStringLiteral("preview-auto"));
                      p->Zoom->setCurrentIndex(8);
                      p->ZoomChange();
                      shot(p, QStringLiteral("preview-width"));
                      p->Zoom->setCurrentIndex(0);
                      p->ZoomChange();
                      shot(p, QStringLiteral("preview-200"));
                      QPrinter printer;
                      QPrintDialog dialog(&printer, p);
                      dialog.setMinMax(1, p->PageCount());
                      // Shown with show rather than exec, which would block here; this way the
                      // step can take the picture and hide the dialog itself.
                      dialog.show();
                      shot(&dialog, QStringLiteral("print-window"));
                      dialog.hide();
                  }});
    TFQrManLst wide;
    // A second report from the same data, built after the first preview has closed. It goes
    // through the same shared window, and its second page is the one pictured.
    TReportRequest req = requestFor(full, true, 2);
    req.FontSize = 9;
    wide.BeginRep(TReportData::FromModel(full), req, m);
    preview(wide, {[&](TFPPreview *p) {
                       p->SpinButton1UpClick();
                       shot(p, QStringLiteral("preview-landscape"));
                   }});
}

QTEST_MAIN(TstPPreview)
#include "tst_ppreview.moc"
