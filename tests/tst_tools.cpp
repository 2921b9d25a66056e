// SPDX-License-Identifier: GPL-3.0-or-later
// The tools list in the real main window, offscreen: its rows and texts, the
// rows of the later windows (firmware, wizard, keypad, favourites), every tool's precondition, the import of each file kind from
// the source window to the merged list, the imports that must merge nothing,
// the factory data against the simulated receiver, check, purge and summary.
#include "HttpFixture.h"
#include "ImportFixture.h"
#include "MainTestKit.h"
#include "MergeFixture.h"
#include "ModalUtil.h"
#include "ReceiverSim.h"

#include "database/ListDocument.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/formats/ImageFormat.h"
#include "database/formats/TextFormat.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/Errors.h"
#include "windows/common/Wait.h"
#include "windows/import/ChooseSrc.h"
#include "windows/import/ChooseUpd.h"
#include "windows/import/CodePage.h"
#include "windows/import/Internet.h"
#include "windows/tools/Tools.h"
#include "windows/link/Traspaso.h"
#include "windows/main/Main.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace mainfixture;
using namespace modaltest;
using namespace mergetest;

// Lets the enum be a column type in QTest::addColumn and be read back by QFETCH. It has to stand
// outside the namespaces and before the first use.
Q_DECLARE_METATYPE(TImportSource)

namespace {

// Counts every modal window that comes up (and closes it): a tool that must
// open nothing leaves it at zero.
struct TModalWatch {
    // Shared with the handler, which takes its own reference and does not capture `this`, so the
    // list of names outlives the watch if the handler does.
    std::shared_ptr<QStringList> Seen = std::make_shared<QStringList>();
    TModalWatch()
    {
        auto seen = Seen;
        onModal<QDialog>([seen](QDialog *d) {
            *seen << d->objectName();
            // Rejecting ends the window's own event loop; without it the tool under test would not
            // return and the test would hang.
            d->reject();
        });
    }
};

// The list the imports are merged into: CNN and BBC on Astra, TVE on
// Hispasat. Identifiers a MAX file cannot carry are 0 throughout.
const QStringList Current{QStringLiteral("CNN 192E 12663V v=0 a=0 fav"), QStringLiteral("BBC 192E 12663V sid=2 v=0 a=0"),
                          QStringLiteral("TVE 300W 11000H sid=3 v=0 a=0")};
// CNN on another frequency (an Update row), ZDF new (an Add row), TVE as it is.
const QStringList Imported{QStringLiteral("CNN 192E 11778H sid=9 v=0 a=0"), QStringLiteral("ZDF 192E 11954H sid=4 v=0 a=0"),
                           QStringLiteral("TVE 300W 11000H sid=3 v=0 a=0")};

// Writes one and the same list in the format a source expects, so the import tests can ask for
// equal results from different files. None yields an empty array.
QByteArray fileOf(TImportSource source, const TQIRAData &list)
{
    switch (source) {
    case TImportSource::Text: {
        QList<QByteArray> lines;
        TextFormat::Write(list, false, lines);
        return JoinLines(lines);
    }
    case TImportSource::Binary: {
        // The image is written from a copy, as `list` is const here and must stay as the caller
        // has it.
        TQIRAData copy;
        copy.Assign(list);
        QByteArray image;
        ImageFormat::Write(copy, image);
        return image;
    }
    case TImportSource::Max:
        return JoinLines(fixture::MaxLines(list));
    case TImportSource::Sdx:
    case TImportSource::Internet: // the service hands out SDX lists
        return JoinLines(fixture::SdxLines(list));
    case TImportSource::None:
        break;
    }
    return {};
}

// An SDX list on one satellite more than a list holds: its reader refuses it.
QByteArray tooManySatellites()
{
    QList<QByteArray> lines;
    for (int p = 1; p <= TQIRAData::MaxSatelites + 1; ++p) {
        fixture::TSdx r;
        r.Sat = "Sat " + QByteArray::number(p);
        // Each record gets a position of its own, padded to four digits (7 becomes "0007"), so
        // that no two of them can share a satellite and the count really passes the limit.
        r.Pos = QByteArray::number(p).rightJustified(4, '0');
        lines << r.line();
    }
    return JoinLines(lines);
}

// Presses the wait window's Cancelar as soon as one is shown, for as long as
// it lives.
struct TCancelWait {
    QTimer Press;
    TCancelWait()
    {
        // An interval of 0 fires whenever the event loop is idle, so the button is pressed soon
        // after the window shows. The timer stops after the first press. The lambda holds `this`,
        // so the object has to stay where it was built.
        Press.setInterval(0);
        QObject::connect(&Press, &QTimer::timeout, [this] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *wait = qobject_cast<TFWait *>(top); wait && wait->isVisible()) {
                    wait->Cancelar->click();
                    Press.stop();
                }
        });
        Press.start();
    }
};

// The source window answers with `source`, by a double click on its picture
// when asked, or is cancelled (None).
void chooseSource(TImportSource source, bool byPicture = false)
{
    // Has to be called before the tool runs: the tool blocks inside the window's event loop, and
    // the handler set here acts from within that loop.
    onModal<TFChooseSrc>([source, byPicture](TFChooseSrc *d) {
        if (source == TImportSource::None) {
            d->BitBtn2->click();
        } else if (byPicture) {
            QLabel *p = d->Picture(source);
            QTest::mouseDClick(p, Qt::LeftButton, {}, p->rect().center());
        } else {
            d->Button(source)->setChecked(true);
            d->BitBtn1->click();
        }
    });
}

// The merge window, when it comes, takes the new channels too and is
// accepted; `rows` gets each row's name and action.
void acceptMergeWithNew(QStringList &rows, bool &shown)
{
    // `rows` and `shown` are captured by reference, so they must live until the tool has returned.
    // The box is ticked before the rows are read, so what is recorded is what gets accepted.
    // `shown` stays false when the window does not come, which the failing imports check.
    onModal<TFChooseUpd>([&rows, &shown](TFChooseUpd *d) {
        shown = true;
        d->CheckBox2->click();
        for (int r = 0; r < d->List->model()->rowCount(); ++r)
            rows << d->List->model()->index(r, 0).data().toString().trimmed() + u' '
                    + d->List->model()->index(r, 2).data().toString();
        d->BitBtn1->click();
    });
}

} // namespace

// Tests set up what the user would do first (handlers for modal windows, queued file names and
// answers), then run the tool, which blocks until the last window closes, and afterwards read what
// was shown and what became of the list. Most tests call RunTool with a row counted from 0; some
// go through mouse or keyboard to cover that path too.
class TstTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsAndTexts();
    void laterRowsOpenTheirWindows_data();
    void laterRowsOpenTheirWindows();
    void preconditions_data();
    void preconditions();
    void importEachKind_data();
    void importEachKind();
    void importAsksCodePage_data();
    void importAsksCodePage();
    void importFromInternet_data();
    void importFromInternet();
    void importCancelled_data();
    void importCancelled();
    void importFailingCheck();
    void refusedReadMergesNothing_data();
    void refusedReadMergesNothing();
    void unreadableImport_data();
    void unreadableImport();
    void factoryData_data();
    void factoryData();
    void factoryDataAsksAboutDat_data();
    void factoryDataAsksAboutDat();
    void factoryDataFailures_data();
    void factoryDataFailures();
    void factoryDataWhileClosing();
    void checkRepairs();
    void purgeReports_data();
    void purgeReports();
    void summary_data();
    void summary();

private:
    std::unique_ptr<TFMain> makeMain(const QStringList &params = {});
    // Started on COM1 with the simulated receiver there.
    std::unique_ptr<TFMain> mainOnSim(TReceiverSim &sim);
    // The window with `lines` (MergeFixture) as its open, unmodified list.
    std::unique_ptr<TFMain> mainWithList(const QStringList &lines);
    // Finds the tools object inside the window by its object name, so the tests can run a row
    // directly without going through the view.
    static TFTools *tools(TFMain *w) { return w->findChild<TFTools *>(QStringLiteral("FTools")); }
    // A double click on row r of ListMain, as a person runs a tool.
    static void doubleClickRow(TFMain *w, int row);
    // The image the simulator hands out: 64 blocks, with bytes that a list
    // written anew would not have.
    static QByteArray receiverImage();
    QString path(const QString &name) const { return FDir->filePath(name); }

    std::unique_ptr<QTemporaryDir> FDir;
    QString FLangDir;
};

void TstTools::initTestCase()
{
    // A static setting, made once for all transfer windows of the run; cleanup() does not put it
    // back.
    TFTraspaso::SetManualTimers(true);
}

// Runs before each test function and each of its data rows, so every row starts with an empty
// folder and no dialogs queued or recorded from the one before.
void TstTools::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FLangDir = path(QStringLiteral("lang"));
    QDir().mkpath(FLangDir);
    noPorts();
    TDialogHook::clear();
    TDialogHook::setSilent(true);
}

void TstTools::cleanup()
{
    // Handlers for windows that did not come would otherwise stay and fire in a later test,
    // writing into locals that are gone.
    dropPollers();
    TDialogHook::setSilent(false);
    TDialogHook::clear();
    noPorts(false);
    // Deletes the folder last. The test's window is a local of the test function and is destroyed
    // before this slot runs, so nothing has files open there any more.
    FDir.reset();
}

// Starts without a list and, unless params name one, without a port. FormActivate is called
// directly because the offscreen run is not relied on to activate the window.
std::unique_ptr<TFMain> TstTools::makeMain(const QStringList &params)
{
    auto w = newMain(FDir->path(), FDir->path(), FLangDir, params);
    w->show();
    w->FormActivate();
    return w;
}

// The order is fixed: the simulator has to run before it has a device path, and COM1 has to point
// at that path before the window starts its search. Tests declare the simulator before the window,
// so the window is destroyed first and does not lose its receiver while it lives.
std::unique_ptr<TFMain> TstTools::mainOnSim(TReceiverSim &sim)
{
    if (!sim.Start())
        qFatal("the simulated receiver did not start");
    TCommUnit::SetPortDevice(1, sim.DevicePath());
    auto w = newMain(FDir->path(), FDir->path(), FLangDir, {QStringLiteral("COM1")});
    patientIdentify(*w);
    if (!startUp(*w))
        qFatal("the start-up search did not end");
    return w;
}

std::unique_ptr<TFMain> TstTools::mainWithList(const QStringList &lines)
{
    auto w = makeMain();
    TQIRAData list;
    build(list, lines);
    w->Document().Adopt(list);
    w->SetOpen();
    return w;
}

void TstTools::doubleClickRow(TFMain *w, int row)
{
    QTreeView *list = w->ListMainView();
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    // QTest needs the single click before the double one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QByteArray TstTools::receiverImage()
{
    QByteArray image = TReceiverSim::BuiltInImage(64);
    // Byte 10 says 64 blocks and the gap after the last satellite holds
    // something: the image writer would write 1 and zeros there.
    image[3000] = char(0x5A);
    // The last byte is not zero, so a file that is cut short or filled up with zeros differs from
    // this image.
    image[TQIRAData::ImageSize - 1] = char(0xA5);
    return image;
}

void TstTools::rowsAndTexts()
{
    QByteArray lng = "VER=100\r\nLANG=Testish\r\nAUTHOR=Tester\r\n0116 T116\r\n1901 T1901\r\n";
    // Text number 1951 + r belongs to row r, and each text is its number with a T in front, so a
    // swapped pair of rows would show. The file has to be written before the window is made for
    // the language to appear in its menu.
    for (int n = 1951; n <= 1959; ++n)
        lng += QByteArray::number(n) + " T" + QByteArray::number(n) + "\r\n";
    QVERIFY(writeBytes(FLangDir + QStringLiteral("/Testish.LNG"), lng));

    auto w = makeMain();
    QTreeView *list = w->ListMainView();
    QAbstractItemModel *m = list->model();
    QCOMPARE(w->ShownOption(), 5);
    QCOMPARE(m->rowCount(), 9);
    QCOMPARE(m->columnCount(), 1);
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Herramienta"));
    const char *const spanish[] = {
        "Cargar nuevo firmware al QIRA",
        "Descargar Factory data del QIRA",
        "Importar datos de un fichero Externo o desde Internet manteniendo nuestra configuración",
        "Comprobar los datos de los canales actualmente cargados",
        "Asistente para Crear o Modificar los datos de un canal",
        "Ayuda para introducir datos alfanuméricos",
        "Organizar Favoritos",
        "Resumen Datos",
        "Eliminar Transponders, Antenas y Satélites que no usamos",
    };
    // One flag for each of the nine rows, in row order, so a tool that is to be shown greyed out
    // can be expected here.
    const bool enabled[] = {true, true, true, true, true, true, true, true, true};
    QList<QImage> icons;
    for (int r = 0; r < 9; ++r) {
        const QModelIndex i = m->index(r, 0);
        QCOMPARE(i.data().toString(), QString::fromUtf8(spanish[r]));
        QCOMPARE(i.data(Qt::ToolTipRole).toString(), QString::fromUtf8(spanish[r]));
        QCOMPARE(bool(i.flags() & Qt::ItemIsEnabled), enabled[r]);
        const QIcon icon = i.data(Qt::DecorationRole).value<QIcon>();
        QVERIFY(!icon.isNull());
        icons << icon.pixmap(32, 32).toImage();
    }
    // Each tool its own picture.
    for (int r = 0; r < 9; ++r)
        for (int s = r + 1; s < 9; ++s)
            QVERIFY(icons[r] != icons[s]);
    QCOMPARE(list->iconSize(), QSize(32, 32));
    // The single column has to fill the view; the allowance covers the frame on both sides and 4
    // pixels.
    QVERIFY(list->header()->sectionSize(0) >= list->width() - 4 - 2 * list->frameWidth());

    // Another language, and the list is retitled as it stands.
    int testish = -1;
    for (QAction *a : w->findChild<QMenu *>(QStringLiteral("Idioma"))->actions())
        if (a->text() == u"Testish")
            testish = a->data().toInt();
    QVERIFY(testish >= 0);
    w->MenuClick(testish);
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("T1901"));
    for (int r = 0; r < 9; ++r)
        QCOMPARE(m->index(r, 0).data().toString(), QStringLiteral("T%1").arg(1951 + r));

    // The tools take the list back from a table view.
    w->Listadecanalesnueva1Click();
    // A new list switches the same view to the channel table with another model. Coming back must
    // restore the tools' own model, still in the chosen language, and undo what the table view may
    // have set on the view, such as icon size and dragging.
    QCOMPARE(w->ShownOption(), 1);
    QVERIFY(list->model() != m);
    w->SelectOption(5);
    QCOMPARE(list->model(), m);
    QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("T1953"));
    QCOMPARE(list->iconSize(), QSize(32, 32));
    QVERIFY(!list->dragEnabled());
}

void TstTools::laterRowsOpenTheirWindows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("window");
    QTest::newRow("firmware") << 0 << QStringLiteral("FLoadSoft");
    QTest::newRow("channel wizard") << 4 << QStringLiteral("FAddModCanal");
    QTest::newRow("keypad helper") << 5 << QStringLiteral("FIntKeys");
    QTest::newRow("favourites") << 6 << QStringLiteral("FFavoritos");
}

void TstTools::laterRowsOpenTheirWindows()
{
    QFETCH(int, row);
    QFETCH(QString, window);
    // With a list and a receiver every precondition holds: the row opens its
    // window (closed unused here) and leaves the list as it was.
    TReceiverSim sim;
    // The start-up on the simulator comes before the watch is set and the dialog record cleared,
    // so neither counts anything shown while connecting.
    auto w = mainOnSim(sim);
    QVERIFY(w->Comm()->Connected());
    w->Document().New();
    w->SetOpen();
    TQIRAData before;
    before.Assign(w->Data());
    TModalWatch watch;
    TDialogHook::clear();
    tools(w.get())->RunTool(row);
    // Comparing the whole list of names checks two things at once: the right window came up, and
    // no second one did.
    QCOMPARE(*watch.Seen, QStringList{window});
    QCOMPARE(TDialogHook::shown().size(), 0);
    QVERIFY(w->Data().IsEqual(before));
    // The firmware window used the main window's link and gave it back.
    QVERIFY(!w->Comm()->Busy());
}

// Rows are counted from 0 and messages are numbers of language texts. Row 1 asks for a receiver,
// the others listed here for an open list; the window in this test has neither.
void TstTools::preconditions_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("message");
    QTest::newRow("factory data, no receiver") << 1 << 1102;
    QTest::newRow("import, no list") << 2 << 1103;
    QTest::newRow("check, no list") << 3 << 1103;
    QTest::newRow("channel wizard, no list") << 4 << 1103;
    QTest::newRow("favourites, no list") << 6 << 1103;
    QTest::newRow("summary, no list") << 7 << 1103;
    QTest::newRow("purge, no list") << 8 << 1103;
}

void TstTools::preconditions()
{
    QFETCH(int, row);
    QFETCH(int, message);
    auto w = makeMain();
    TModalWatch watch;
    // The double click leaves the row selected, and the Enter further down acts on that selection
    // without another click.
    doubleClickRow(w.get(), row);
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::Error);
    QCOMPARE(TDialogHook::shown().first().text, LangText(message));
    // Enter does the same.
    TDialogHook::clear();
    QTreeView *list = w->ListMainView();
    QVERIFY(list->selectionModel()->isRowSelected(row, {}));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().text, LangText(message));
    // Checked once for both ways of running the tool: the refusal is a message alone, with no
    // window behind it, and it does not open a list.
    QCOMPARE(*watch.Seen, QStringList());
    QVERIFY(!w->ListOpen());
}

void TstTools::importEachKind_data()
{
    QTest::addColumn<TImportSource>("source");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("text") << TImportSource::Text << QStringLiteral("lista.Txt");
    QTest::newRow("binary") << TImportSource::Binary << QStringLiteral("lista.Dat");
    QTest::newRow("max") << TImportSource::Max << QStringLiteral("lista.MAX");
    QTest::newRow("sdx") << TImportSource::Sdx << QStringLiteral("lista.sdx");
}

// Runs the whole way for one format: write the file, choose it, merge, show, save, load again. The
// four formats must give the same merged list apart from the padding of SDX names.
void TstTools::importEachKind()
{
    QFETCH(TImportSource, source);
    QFETCH(QString, fileName);
    TQIRAData imported;
    build(imported, Imported);
    QVERIFY(writeBytes(path(fileName), fileOf(source, imported)));
    auto w = mainWithList(Current);

    // The source by a double click on its picture, the file, then the merge
    // window: new channels too, and Aceptar.
    chooseSource(source, true);
    TDialogHook::fileNext(path(fileName));
    QStringList rows;
    bool mergeShown = false;
    acceptMergeWithNew(rows, mergeShown);
    doubleClickRow(w.get(), 2);

    QCOMPARE(shownOf(TDialogHook::Kind::Error).size(), 0);
    // Prints an unexpected question's text before the count below fails, since the count alone
    // would not say what was asked.
    for (const TDialogHook::Shown &q : shownOf(TDialogHook::Kind::Question))
        qWarning("question: %s", qPrintable(q.text));
    QCOMPARE(shownOf(TDialogHook::Kind::Question).size(), 0);
    const QList<TDialogHook::Shown> files = shownOf(TDialogHook::Kind::OpenFile);
    QCOMPARE(files.size(), 1);
    // SDX names keep the blanks of their two columns.
    const QString zdf = source == TImportSource::Sdx ? QStringLiteral("ZDF").leftJustified(16) : QStringLiteral("ZDF");
    // TVE is equal in both lists and gives no row. CNN is known on another frequency, hence
    // "Actualizar"; ZDF is new, hence "Añadir".
    QCOMPARE(rows, (QStringList{QStringLiteral("CNN Actualizar"), QStringLiteral("ZDF Añadir")}));
    // CNN takes the new frequency and service id 9 but keeps its place, its antenna and its
    // favourite mark. BBC is not in the import and stays, and ZDF goes to the end, on the antenna
    // the list already has for that satellite.
    QCOMPARE(dump(w->Data()),
             (QStringList{QStringLiteral("CNN S192E ant=S192E:a 11778H@S192E 9/0/0/0/0 fav"),
                          QStringLiteral("BBC S192E ant=S192E:a 12663V@S192E 2/0/0/0/0"),
                          QStringLiteral("TVE S300W ant=S300W:b 11000H@S300W 3/0/0/0/0"),
                          zdf + QStringLiteral(" S192E ant=S192E:a 11954H@S192E 4/0/0/0/0")}));
    QVERIFY(w->Modified());
    // The channel view shows the merged list when chosen.
    w->SelectOption(1);
    QCOMPARE(w->ListMainView()->model()->rowCount(), 4);
    QVERIFY(rowTexts(w->ListMainView()->model(), 3).contains(zdf));

    // Saved and read back, the merged list is what was merged.
    chooseNext(3);
    TDialogHook::fileNext(path(QStringLiteral("merged.Dat")));
    w->Guardarlistadecanales1Click();
    QVERIFY(!w->Modified());
    TQIRAData reread;
    TListFileError error;
    // The merged list may look right in memory and still point at records outside its tables;
    // writing it as an image and reading it back would bring that out.
    QVERIFY(LoadListFile(path(QStringLiteral("merged.Dat")), TListFileKind::Image, reread, error));
    QCOMPARE(dump(reread), dump(w->Data()));
}

// An SDX file whose records leave their code page open is asked about, and
// the reader takes the page chosen.
void TstTools::importAsksCodePage_data()
{
    QTest::addColumn<int>("page"); // -1: the window's own choice
    QTest::addColumn<QString>("zdf");
    // The same byte 0xA4 is the currency sign in Windows-1252 and the euro sign in ISO-8859-15, so
    // the name in the merge window tells which page the reader used.
    QTest::newRow("Windows-1252") << -1 << QStringLiteral("ZDF \u00a4");
    QTest::newRow("ISO-8859-15") << int(TCodePage::Iso885915) << QStringLiteral("ZDF \u20ac");
}

void TstTools::importAsksCodePage()
{
    QFETCH(int, page);
    QFETCH(QString, zdf);
    TQIRAData imported;
    build(imported, Imported);
    QList<QByteArray> lines = fixture::SdxLines(imported);
    for (QByteArray &l : lines)
        if (l.mid(43, 8).startsWith("ZDF"))
            l.replace(43, 5, "ZDF \xa4");
    QVERIFY(AsksCodePage(lines));
    QVERIFY(writeBytes(path(QStringLiteral("seite.Sdx")), JoinLines(lines)));
    auto w = mainWithList(Current);
    // With page -1 no answer is queued, and the window's own preselection has to give the
    // Windows-1252 result.
    if (page >= 0)
        TFCodePage::AnswerNext(TCodePage(page));
    chooseSource(TImportSource::Sdx);
    TDialogHook::fileNext(path(QStringLiteral("seite.Sdx")));
    QStringList rows;
    bool mergeShown = false;
    acceptMergeWithNew(rows, mergeShown);
    tools(w.get())->RunTool(2);
    QVERIFY(mergeShown);
    QCOMPARE(shownOf(TDialogHook::Kind::Error).size(), 0);
    QCOMPARE(rows, (QStringList{QStringLiteral("CNN Actualizar"), zdf + QStringLiteral(" Añadir")}));
}

void TstTools::importFromInternet_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<QString>("error"); // how the one error box begins
    TQIRAData imported;
    build(imported, Imported);
    const QByteArray list = fileOf(TImportSource::Internet, imported);
    const QByteArray page("<html><body>Hola</body></html>\r\n");
    const QString failed = QStringLiteral("Error al importar datos\n");
    QTest::newRow("the list") << QByteArray("200 OK") << list << true << QString();
    // The body is the good list on purpose: the 404 status alone has to stop the import, even
    // though the text could be read.
    QTest::newRow("not found") << QByteArray("404 Not Found") << list << false << failed;
    QTest::newRow("a web page") << QByteArray("200 OK") << page << false << failed;
    // Downloaded, but more than the tables hold: the reader's refusal is told.
    QTest::newRow("too big for the tables")
        << QByteArray("200 OK") << tooManySatellites() << false
        << QStringLiteral("Error en el formato del fichero Sdx\n"
                          "La lista necesita más satélites, antenas o transponders de los que caben");
}

void TstTools::importFromInternet()
{
    // Tool 3, the Internet source, Importar for the first satellite (Astra
    // 19.2 E, block 2): the downloaded list reaches the merge window as an
    // SDX file would; a failed download is told once and merges nothing.
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, merged);
    QFETCH(QString, error);
    httptest::THttpServer server;
    httptest::TServe reply;
    reply.Status = status;
    reply.Body = body;
    // The only path the server is given. An import that asked for another satellite would not get
    // the list, so the request itself is tested too.
    server.serve("/_data/0192.sdx", reply);
    auto w = mainWithList(Current);
    // Index 1 is the second block's host, now pointed at the local test server, so the test needs
    // no network.
    GConfig().Hosts[1] = server.host();
    TQIRAData before;
    before.Assign(w->Data());

    chooseSource(TImportSource::Internet, true);
    onModal<TFInternet>([](TFInternet *d) { QTest::mouseClick(d->BitBtn1, Qt::LeftButton); });
    QStringList rows;
    bool mergeShown = false;
    acceptMergeWithNew(rows, mergeShown);
    doubleClickRow(w.get(), 2);

    QCOMPARE(mergeShown, merged);
    QCOMPARE(shownOf(TDialogHook::Kind::OpenFile).size(), 0);
    QCOMPARE(shownOf(TDialogHook::Kind::Question).size(), 0);
    const QList<TDialogHook::Shown> errors = shownOf(TDialogHook::Kind::Error);
    if (merged) {
        QCOMPARE(errors.size(), 0);
        QCOMPARE(rows, (QStringList{QStringLiteral("CNN Actualizar"), QStringLiteral("ZDF Añadir")}));
        // The import holds three channels, but CNN is updated and TVE is unchanged, so the count
        // grows by ZDF alone.
        QCOMPARE(w->Data().Channels.Count(), before.Channels.Count() + 1);
        QVERIFY(w->Modified());
    } else {
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].text.startsWith(error), qPrintable(errors[0].text));
        QVERIFY(w->Data().IsEqual(before));
        QVERIFY(!w->Modified());
    }
}

void TstTools::importCancelled_data()
{
    QTest::addColumn<int>("at"); // 0 source window, 1 file dialog, 2 merge window
    QTest::newRow("source window") << 0;
    QTest::newRow("file dialog") << 1;
    QTest::newRow("merge window") << 2;
}

// Stops the import at one of three places and checks that the open list and its saved snapshot are
// both as they were.
void TstTools::importCancelled()
{
    QFETCH(int, at);
    TQIRAData imported;
    build(imported, Imported);
    QVERIFY(writeBytes(path(QStringLiteral("i.Sdx")), fileOf(TImportSource::Sdx, imported)));
    auto w = mainWithList(Current);
    w->Data().LNumber = 5; // modified before: the snapshot must stay apart too
    TQIRAData data, snapshot;
    data.Assign(w->Data());
    snapshot.Assign(w->Snapshot());

    chooseSource(at == 0 ? TImportSource::None : TImportSource::Sdx);
    // An empty name stands for a cancelled file dialog. When the source window is cancelled a name
    // is still queued, and the OpenFile count of 0 shows that it was not asked for.
    TDialogHook::fileNext(at == 1 ? QString() : path(QStringLiteral("i.Sdx")));
    bool mergeShown = false;
    onModal<TFChooseUpd>([&mergeShown](TFChooseUpd *d) {
        mergeShown = true;
        // Takes the new channels before cancelling, so the test also covers choices made in the
        // window that must not reach the list.
        d->CheckBox2->click();
        d->BitBtn2->click();
    });
    tools(w.get())->RunTool(2);
    QCOMPARE(mergeShown, at == 2);
    QCOMPARE(shownOf(TDialogHook::Kind::OpenFile).size(), at >= 1 ? 1 : 0);
    QCOMPARE(shownOf(TDialogHook::Kind::Error).size(), 0);
    QVERIFY(w->Data().IsEqual(data));
    QVERIFY(w->Snapshot().IsEqual(snapshot));
}

// The file can be read, but its data fails the check after reading. The first round answers No to
// seeing the errors, the second Yes; in both the import ends there and the list is untouched.
void TstTools::importFailingCheck()
{
    // An image whose channel names a satellite the image does not hold.
    TQIRAData imported;
    build(imported, Imported + QStringList{QStringLiteral("Huerfano 192E 12000V sid=7 nosat")});
    QVERIFY(writeBytes(path(QStringLiteral("roto.Dat")), fileOf(TImportSource::Binary, imported)));
    auto w = mainWithList(Current);
    TQIRAData before;
    before.Assign(w->Data());

    for (bool look : {false, true}) {
        TDialogHook::clear();
        chooseSource(TImportSource::Binary);
        TDialogHook::fileNext(path(QStringLiteral("roto.Dat")));
        TDialogHook::answerNext(look ? QMessageBox::Yes : QMessageBox::No);
        QStringList lines;
        QString title;
        // Starts as true so that the later check can only pass if the errors window really came up
        // and had its repair button disabled: an import shows its errors but does not repair them.
        bool repairOn = true;
        onModal<TFErrors>([&](TFErrors *e) {
            lines = e->Lines();
            title = e->windowTitle();
            repairOn = e->BitBtn1->isEnabled();
            e->reject();
        });
        bool merged = false;
        onModal<TFChooseUpd>([&merged](TFChooseUpd *d) {
            merged = true;
            d->reject();
        });
        tools(w.get())->RunTool(2);
        const QList<TDialogHook::Shown> asked = shownOf(TDialogHook::Kind::Question);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QStringLiteral("Se han encontrado errores en los datos, ¿Desea verlos?"));
        if (look) {
            QCOMPARE(lines, QStringList{QStringLiteral("No hay satélite definido en Canal Huerfano")});
            QCOMPARE(title, QStringLiteral("Errores encontrados"));
            QVERIFY(!repairOn);
        } else {
            QVERIFY(lines.isEmpty());
        }
        QVERIFY(!merged);
        QVERIFY(w->Data().IsEqual(before));
        QVERIFY(!w->Modified());
        // In the first round neither window comes, so both handlers are still waiting. They refer
        // to locals of this round and have to go before the next round makes new ones.
        dropPollers();
    }
}

void TstTools::refusedReadMergesNothing_data()
{
    QTest::addColumn<TImportSource>("source");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cancel");    // Cancelar in the wait window as soon as it shows
    QTest::addColumn<QString>("heading"); // the error box's first line; none when empty
    QTest::addColumn<QString>("cause");   // its line after the file name
    // A signed text list of 600 channels whose 500th channel line lacks its
    // columns: not one of the 499 channels before it may reach the list.
    TQIRAData big;
    fixture::FillSmallList(big, 2, 300);
    QList<QByteArray> lines;
    TextFormat::Write(big, false, lines);
    // Joined before a line is damaged below, so the "cancelled" row gets a list without faults and
    // its empty result is due to the cancelling alone.
    const QByteArray whole = JoinLines(lines);
    int channelLines = 0, badLine = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray &l = lines[i];
        // The counter goes up only on lines that start like a channel line, because && stops
        // before it on the others. Line numbers in messages count from 1, hence i + 1.
        if ((l.startsWith("  v ") || l.startsWith("  r ")) && ++channelLines == 500) {
            // Leaves four fields: v, the name and two numbers. The expected message names that
            // count.
            l = "  v       \"Roto\" 1 1";
            badLine = i + 1;
        }
    }
    Q_ASSERT(channelLines == 600);
    const QString text = QStringLiteral("Error en el formato del fichero RudUdiziz");
    const QString image = QStringLiteral("Error en el formato del fichero Binario");
    QTest::newRow("text, 500th channel line bad")
        << TImportSource::Text << QStringLiteral("roto.Txt") << JoinLines(lines) << false << text
        << QStringLiteral("Línea %1 mal formada (una línea 'v' lleva 13 o 14 campos y esta tiene 4):   v       \"Roto\" 1 1")
               .arg(badLine);
    // An image cut inside its second channel record: its signature, records
    // and first channel were read before the reader gave up.
    TQIRAData imported;
    build(imported, Imported);
    QTest::newRow("image cut short") << TImportSource::Binary << QStringLiteral("corto.Dat")
                                     << fileOf(TImportSource::Binary, imported).left(30464 + 36 + 20) << false
                                     << image << QStringLiteral("La imagen termina dentro de la tabla de Canales");
    QTest::newRow("image, no signature") << TImportSource::Binary << QStringLiteral("nada.Dat")
                                         << QByteArray(TQIRAData::ImageSize, 'x') << false << image
                                         << QStringLiteral("No es una imagen del QIRA 7000 (falta la firma \"dudazave\")");
    QTest::newRow("sdx, too big for the tables")
        << TImportSource::Sdx << QStringLiteral("grande.Sdx") << tooManySatellites() << false
        << QStringLiteral("Error en el formato del fichero Sdx")
        << QStringLiteral("La lista necesita más satélites, antenas o transponders de los que caben");
    // Stopped by the user: nothing to tell.
    QTest::newRow("text, cancelled") << TImportSource::Text << QStringLiteral("largo.Txt") << whole << true
                                     << QString() << QString();
}

// Common to the rows: one exact error box or none at all, no question, no further window, and a
// list equal to the copy made before.
void TstTools::refusedReadMergesNothing()
{
    QFETCH(TImportSource, source);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cancel);
    QFETCH(QString, heading);
    QFETCH(QString, cause);
    QVERIFY(writeBytes(path(fileName), bytes));
    auto w = mainWithList(Current);
    TQIRAData before;
    before.Assign(w->Data());
    chooseSource(source);
    TDialogHook::fileNext(path(fileName));
    // Optional so that the timer exists just in the row that cancels. emplace builds it in place,
    // which its captured `this` needs.
    std::optional<TCancelWait> user;
    if (cancel)
        user.emplace();
    // Neither the errors window of the import check nor the merge window.
    TModalWatch afterSource;
    tools(w.get())->RunTool(2);
    QCOMPARE(*afterSource.Seen, QStringList());
    // The reader's refusal, not that the empty import is no list.
    QCOMPARE(shownOf(TDialogHook::Kind::Question).size(), 0);
    const QList<TDialogHook::Shown> errors = shownOf(TDialogHook::Kind::Error);
    if (heading.isEmpty()) {
        QCOMPARE(errors.size(), 0);
    } else {
        QCOMPARE(errors.size(), 1);
        // The full text is compared, so the box has to give the heading, the file's path in the
        // system's notation and the cause, on three lines.
        QCOMPARE(errors.first().text, heading + u'\n' + QDir::toNativeSeparators(path(fileName)) + u'\n' + cause);
    }
    QVERIFY(w->Data().IsEqual(before));
}

void TstTools::unreadableImport_data()
{
    QTest::addColumn<TImportSource>("source");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("make"); // "", "folder", "lines", "size"
    QTest::newRow("missing") << TImportSource::Sdx << QStringLiteral("nada.Sdx") << QString();
    QTest::newRow("a folder") << TImportSource::Binary << QStringLiteral("carpeta.Dat") << QStringLiteral("folder");
    QTest::newRow("too many lines") << TImportSource::Text << QStringLiteral("largo.Txt") << QStringLiteral("lines");
    QTest::newRow("too large") << TImportSource::Max << QStringLiteral("grande.Max") << QStringLiteral("size");
}

// Here the file is not even read: it does not exist, is a folder, or passes a limit by one line or
// one byte. The error is then about opening and names the file, in contrast to the format errors
// of the test before.
void TstTools::unreadableImport()
{
    QFETCH(TImportSource, source);
    QFETCH(QString, fileName);
    QFETCH(QString, make);
    const QString name = path(fileName);
    if (make == u"folder") {
        QVERIFY(QDir().mkpath(name));
    } else if (make == u"lines") {
        // One line more than the limit, each of them empty, so the file is small and the line
        // count alone refuses it.
        QVERIFY(writeBytes(name, QByteArray(int(MaxListFileLines) + 1, '\n')));
    } else if (make == u"size") {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(MaxListFileSize + 1)); // sparse: nothing is written
    }
    auto w = mainWithList(Current);
    TQIRAData before;
    before.Assign(w->Data());
    chooseSource(source);
    TDialogHook::fileNext(name);
    TModalWatch afterSource; // nothing opens once the source is chosen
    tools(w.get())->RunTool(2);
    const QList<TDialogHook::Shown> errors = shownOf(TDialogHook::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().text.startsWith(QStringLiteral("Error al abrir el fichero ") + QDir::toNativeSeparators(name)
                                            + u'\n'),
             qPrintable(errors.first().text));
    QCOMPARE(shownOf(TDialogHook::Kind::Question).size(), 0);
    QCOMPARE(*afterSource.Seen, QStringList());
    QVERIFY(w->Data().IsEqual(before));
}

void TstTools::factoryData_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::newRow("lista.bin with *.Bin") << QStringLiteral("lista.bin") << 1 << QStringLiteral("lista.Dat");
    QTest::newRow("lista.Dat") << QStringLiteral("lista.Dat") << 0 << QStringLiteral("lista.Dat");
    QTest::newRow("upper case kept") << QStringLiteral("LISTA.DAT") << 0 << QStringLiteral("LISTA.DAT");
    QTest::newRow("no extension") << QStringLiteral("lista") << 0 << QStringLiteral("lista.Dat");
}

// The receiver's bytes must reach the file as they came. receiverImage holds bytes the list writer
// would not produce, so a download that went through a list and was written anew would fail the
// comparison.
void TstTools::factoryData()
{
    QFETCH(QString, chosen);
    QFETCH(int, filter);
    QFETCH(QString, written);
    TReceiverSim sim;
    // The image is given to the simulator before the window connects to it.
    sim.SetImage(receiverImage());
    auto w = mainOnSim(sim);
    QVERIFY(w->Comm()->Connected());
    TDialogHook::clear();
    TDialogHook::fileNext(path(chosen), filter);
    // Arranged before the double click, since the transfer window opens inside that call.
    runTransfer();
    doubleClickRow(w.get(), 1);
    const QList<TDialogHook::Shown> dialogs = shownOf(TDialogHook::Kind::SaveFile);
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs.first().text, QStringLiteral("Descargar Factory data del QIRA"));
    // The save dialog is the only thing shown, so there was neither a question nor an error.
    QCOMPARE(TDialogHook::shown().size(), 1); // no question, no error
    QCOMPARE(readBytes(path(written)), receiverImage());
    // "lista.bin" must have become "lista.Dat"; a file under the name as typed would mean that
    // both were written.
    if (chosen != written)
        QVERIFY(!QFile::exists(path(chosen)));
    QVERIFY(sim.Problems().isEmpty());
    // Tool 2 needs no list and opens none.
    QVERIFY(!w->ListOpen());
}

void TstTools::factoryDataAsksAboutDat_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("no keeps the file") << false;
    QTest::newRow("yes replaces it") << true;
}

// The name that counts for the question is the one that will be written, lista.Dat, and not the
// chosen lista.bin, although both exist.
void TstTools::factoryDataAsksAboutDat()
{
    QFETCH(bool, replace);
    TReceiverSim sim;
    sim.SetImage(receiverImage());
    auto w = mainOnSim(sim);
    QVERIFY(writeBytes(path(QStringLiteral("lista.Dat")), "old"));
    // The chosen name exists too; it is not the one written, so not asked about.
    QVERIFY(writeBytes(path(QStringLiteral("lista.bin")), "other"));
    // Taken after the start-up, which exchanges data with the receiver itself, so the difference
    // at the end belongs to the tool.
    const int exchanges = sim.Exchanges();
    TDialogHook::clear();
    TDialogHook::fileNext(path(QStringLiteral("lista.bin")), 1);
    TDialogHook::answerNext(replace ? QMessageBox::Yes : QMessageBox::No);
    if (replace)
        runTransfer();
    tools(w.get())->RunTool(1);
    const QList<TDialogHook::Shown> asked = shownOf(TDialogHook::Kind::Question);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().text.contains(QDir::toNativeSeparators(path(QStringLiteral("lista.Dat")))));
    QVERIFY(!asked.first().text.contains(QStringLiteral("lista.bin")));
    QCOMPARE(readBytes(path(QStringLiteral("lista.Dat"))), replace ? receiverImage() : QByteArray("old"));
    QCOMPARE(readBytes(path(QStringLiteral("lista.bin"))), QByteArray("other"));
    // No means no transfer either.
    QCOMPARE(sim.Exchanges(), exchanges + (replace ? 1 : 0));
}

void TstTools::factoryDataFailures_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("transferFails");
    QTest::addColumn<QString>("message");
    QTest::newRow("receiver falls silent") << QStringLiteral("lista.Dat") << true
                                           << QStringLiteral("Error de comunicaciones, verifique conexiones");
    // A failed save is titled as one (140), not "Error al abrir".
    QTest::newRow("folder missing") << QStringLiteral("no-such-folder/lista.bin") << false
                                    << QStringLiteral("Error al guardar el fichero ");
    QTest::newRow("the name is a folder") << QStringLiteral("carpeta.Dat") << false
                                          << QStringLiteral("Error al guardar el fichero ");
}

void TstTools::factoryDataFailures()
{
    QFETCH(QString, chosen);
    QFETCH(bool, transferFails);
    QFETCH(QString, message);
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    TLinkTimeOuts quick;
    // A short read limit keeps the row with the silent receiver from waiting for the usual one. It
    // is set after the start-up, which therefore still ran with its own limits.
    quick.Read = 200;
    w->Comm()->SetTimeOuts(quick);
    if (chosen == u"carpeta.Dat")
        QVERIFY(QDir().mkpath(path(chosen)));
    if (transferFails)
        sim.SetFault(TSimFault{SimFault::Silence, 3, 0, false});
    // The name the tool is expected to write, with the extension already settled; the error text
    // has to show this name and not the chosen one.
    const QString written = TFMain::SaveName(path(chosen), false);
    TDialogHook::clear();
    TDialogHook::fileNext(path(chosen), 1);
    TDialogHook::answerNext(QMessageBox::Yes); // replace the folder: still refused
    runTransfer();
    tools(w.get())->RunTool(1);
    const QList<TDialogHook::Shown> errors = shownOf(TDialogHook::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().text.startsWith(message), qPrintable(errors.first().text));
    if (!transferFails) {
        // The name written and the system's reason, on its own line.
        QVERIFY(errors.first().text.startsWith(message + QDir::toNativeSeparators(written) + u'\n'));
        // Heading, path and line break make up message + written + 1 characters, so this asks for
        // at least two more: the system's reason must not be empty.
        QVERIFY(errors.first().text.size() > message.size() + written.size() + 2);
    }
    QVERIFY(!QFileInfo(written).isFile());
    QVERIFY(!QFileInfo::exists(path(chosen)) || QFileInfo(path(chosen)).isDir());
    // No half-written file may remain after a failure. QDir::Files leaves the folder carpeta.Dat
    // out of the count.
    QCOMPARE(QDir(FDir->path()).entryList({QStringLiteral("*.Dat"), QStringLiteral("*.bin")}, QDir::Files),
             QStringList());
}

void TstTools::factoryDataWhileClosing()
{
    TReceiverSim sim;
    sim.SetImage(receiverImage());
    auto w = mainOnSim(sim);
    TDialogHook::fileNext(path(QStringLiteral("lista.Dat")));
    // Both start with the value that fails, so the test cannot pass if the callback during the
    // transfer is not called.
    bool closedDuring = true;
    bool shownDuring = false;
    runTransfer([&](TFTraspaso *) {
        closedDuring = w->close();
        shownDuring = w->isVisible();
    });
    tools(w.get())->RunTool(1);
    QVERIFY(!closedDuring);
    QVERIFY(shownDuring);
    // The transfer finished on its link and the file is complete; the close
    // asked for meanwhile happens once it is over.
    QCOMPARE(readBytes(path(QStringLiteral("lista.Dat"))), receiverImage());
    // The window closes through the event loop after the tool has returned, so the check keeps
    // processing events for a while before it gives up.
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(sim.Problems().isEmpty());
}

void TstTools::checkRepairs()
{
    auto w = mainWithList(Current + QStringList{QStringLiteral("Huerfano 192E 12000V sid=7 nosat")});
    QStringList found, removed;
    QString firstTitle, secondTitle;
    bool buttonHidden = false;
    onModal<TFErrors>([&](TFErrors *e) {
        found = e->Lines();
        firstTitle = e->windowTitle();
        // Set inside the first handler and before the click, because the click opens the second
        // window and returns only after that one is closed. Setting both handlers up front would
        // not tell which window each of them gets.
        onModal<TFErrors>([&](TFErrors *again) {
            removed = again->Lines();
            secondTitle = again->windowTitle();
            buttonHidden = again->BitBtn1->isHidden();
            again->reject();
        });
        e->BitBtn1->click();
    });
    tools(w.get())->RunTool(3);
    QCOMPARE(found, QStringList{QStringLiteral("No hay satélite definido en Canal Huerfano")});
    QCOMPARE(firstTitle, QStringLiteral("Errores encontrados"));
    QCOMPARE(removed, QStringList{QStringLiteral("Canal Huerfano Borrado")});
    QCOMPARE(secondTitle, QStringLiteral("Errores arreglados"));
    QVERIFY(buttonHidden);
    // Repairing takes out the orphan channel and nothing more, so the list must equal one built
    // without it.
    TQIRAData expected;
    build(expected, Current);
    QCOMPARE(dump(w->Data()), dump(expected));
    QVERIFY(w->Modified());
    w->SelectOption(1);
    QCOMPARE(w->ListMainView()->model()->rowCount(), 3);

    // Now the list is sound.
    TDialogHook::clear();
    // Clears the dialogs and goes back to the tools. A second check on the repaired list has to
    // end in a plain message and open no window.
    w->SelectOption(5);
    TModalWatch watch;
    tools(w.get())->RunTool(3);
    QCOMPARE(shownOf(TDialogHook::Kind::Info).size(), 1);
    QCOMPARE(shownOf(TDialogHook::Kind::Info).first().text, QStringLiteral("No hay errores en los datos"));
    QCOMPARE(*watch.Seen, QStringList());
}

void TstTools::purgeReports_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes purges") << true;
    QTest::newRow("no keeps everything") << false;
}

void TstTools::purgeReports()
{
    QFETCH(bool, yes);
    auto w = mainWithList(Current + QStringList{QStringLiteral("Suelto 130E 11000V")});
    // The channel on Hotbird goes, its satellite, antenna and transponder stay unused.
    w->Data().Channels.Delete(3);
    w->Data().Transponders.Add()->Satelite = w->Data().Satelites.Get(0); // unused on Astra
    // The direct edits above are declared saved, so Modified() at the end speaks for the purge
    // alone.
    w->Document().MarkSaved();
    TQIRAData before;
    before.Assign(w->Data());
    QCOMPARE(before.Satelites.Count(), 3);
    TDialogHook::answerNext(yes ? QMessageBox::Yes : QMessageBox::No);
    tools(w.get())->RunTool(8);
    const QList<TDialogHook::Shown> asked = shownOf(TDialogHook::Kind::Question);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text, LangText(1908));
    if (!yes) {
        QCOMPARE(shownOf(TDialogHook::Kind::Info).size(), 0);
        QVERIFY(w->Data().IsEqual(before));
        QVERIFY(!w->Modified());
        return;
    }
    QCOMPARE(shownOf(TDialogHook::Kind::Info).size(), 1);
    // Of three satellites and antennas two are left. Of four transponders two go: the one on
    // Hotbird and the empty one added on Astra, although Astra itself is still in use.
    QCOMPARE(shownOf(TDialogHook::Kind::Info).first().text,
             QStringLiteral("Se han borrado los Datos no utilizados, ahora quedan: \n\n3 Canales\n2 Satélites\n"
                            "2 Antenas\n2 Transponders"));
    QCOMPARE(w->Data().Satelites.Count(), 2);
    // The dumps list the channels with what they refer to; they must read as before, so nothing
    // still in use was removed.
    QCOMPARE(dump(w->Data()), dump(before));
    QVERIFY(w->Modified());
    w->SelectOption(2);
    QCOMPARE(w->ListMainView()->model()->rowCount(), 2);
}

void TstTools::summary_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty list") << true
                                << QStringLiteral("Hay definidos:\n\n0 Canales, quedan libres 2500\n"
                                                  "0 Satélites, quedan libres 127\n0 Antenas, quedan libres 127\n"
                                                  "0 Transponders, quedan libres 2048\n\n"
                                                  "Canales de TV: 0\nCanales de radio: 0");
    // The free places are the limits less what is used: 2500 - 3, 127 - 2 and 2048 - 2. CNN and
    // BBC are on S192E and TVE on S300W. The part by satellite is left out for an empty list.
    QTest::newRow("three channels") << false
                                    << QStringLiteral("Hay definidos:\n\n3 Canales, quedan libres 2497\n"
                                                      "2 Satélites, quedan libres 125\n2 Antenas, quedan libres 125\n"
                                                      "2 Transponders, quedan libres 2046\n\n"
                                                      "Canales de TV: 3\nCanales de radio: 0\n\n"
                                                      "Canales por satélite:\n    S192E: 2\n    S300W: 1");
}

void TstTools::summary()
{
    QFETCH(bool, empty);
    QFETCH(QString, text);
    auto w = empty ? makeMain() : mainWithList(Current);
    if (empty) {
        // A new list makes an empty one open, which differs from no list, the case the tool
        // refuses. It also switches to the channel table, so the tools have to be selected again.
        w->Listadecanalesnueva1Click();
        w->SelectOption(5);
    }
    TDialogHook::clear();
    // By keyboard: the row, then Enter.
    QTreeView *list = w->ListMainView();
    list->setCurrentIndex(list->model()->index(7, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::Info);
    QCOMPARE(TDialogHook::shown().first().caption, QStringLiteral("Información"));
    QCOMPARE(TDialogHook::shown().first().text, text);
    QVERIFY(!text.contains(u'\r'));
}

// Runs on a QApplication, which the windows in these tests need.
QTEST_MAIN(TstTools)
#include "tst_tools.moc"
