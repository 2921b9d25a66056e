// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven offscreen: start state, port rules, language switch,
// the modified check and every get and save road, receiver ones against the
// simulated receiver.
#include "DbFixture.h"
#include "MainTestKit.h"
#include "PortHolder.h"
#include "RawPty.h"
#include "ModalUtil.h"
#include "ReceiverSim.h"
#include "database/ListDocument.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/ReceiverBackups.h"
#include "database/formats/ImageFormat.h"
#include "database/formats/TextFormat.h"
#include "link/CommUnit.h"
#include "windows/link/ConfPuerto.h"
#include "link/QIRAComm.h"
#include "windows/link/Traspaso.h"
#include "support/Config.h"
#include "windows/common/Dialogs.h"
#include "support/Lang.h"
#include "windows/main/ChooseData.h"
#include "windows/main/Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QLibraryInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QMenuBar>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

using namespace mainfixture;
using namespace modaltest;

// Checks the main window by building it in a fresh temporary folder, calling its slots or clicking
// its child widgets, and comparing the result with files on disk, the simulated receiver's record
// and the list of boxes shown. Chooser choices, file names, answers and transfer steps are queued
// before the slot is called, because the slot opens modal dialogs and does not return until they
// are done. The port table, the dialog hook and the default backups folder are static state shared
// by the tests, so init() sets them and cleanup() puts them back around each one. Receiver tests
// declare the simulator before the window, so the window is destroyed first while its device still
// exists.
class TstMain : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void portRules_data();
    void portRules();
    void startupSearchAfterPaint();
    void optionClicks();
    void languageSwitch();
    void storedLanguage();
    void optionCaptionsFit();
    void menusByKeyboard();
    void newListThenClose_data();
    void newListThenClose();
    void yesSavesThenCloses();
    void getFromReceiver();
    void putToReceiver_data();
    void putToReceiver();
    void sendAsksFirst();
    void sendRefusesWhatDoesNotFit();
    void closeWaitsForExchange();
    void getFromFile_data();
    void getFromFile();
    void saveToFile_data();
    void saveToFile();
    void saveAsksAboutFinalName();
    void saveAsksBeforeReplacing();
    void saveAsksAboutLostFavourites_data();
    void saveAsksAboutLostFavourites();
    void loadNamesTablesOverLimits();
    void refusedReceiverImageSaysWhy();
    void saveFailureKeepsModified();
    void badFileChangesNothing_data();
    void badFileChangesNothing();
    void commandLineFile_data();
    void commandLineFile();
    void guards();
    void portSetUp_data();
    void portSetUp();
    void receiverPluggedInLater_data();
    void receiverPluggedInLater();
    void conectarSaysWhy_data();
    void conectarSaysWhy();
    void connectionText_data();
    void connectionText();

private:
    // Only builds the window. Showing it, activating it and letting the start-up search run stay
    // with the test, so a test can check the state before any of these or set link timeouts in
    // between.
    std::unique_ptr<TFMain> makeMain(const QStringList &params = {});
    // Call it before makeMain(): the tests count on the settings being in force as soon as the
    // window is built.
    void writeIni(const QByteArray &bytes);
    // Started on COM1 with the simulated receiver there, shown and activated.
    std::unique_ptr<TFMain> mainOnSim(TReceiverSim &sim);
    // A list with a few records, built from the simulator's demo image.
    static std::unique_ptr<TQIRAData> demoList();
    QString path(const QString &name) const { return FDir->filePath(name); }

    // Owns everything a test writes: settings, language files, backups and lists. Replacing or
    // resetting the pointer deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> FDir;
    // Starts empty in each test, so the language menu holds the built-in language plus just the
    // files the test itself writes there.
    QString FLangDir;
};

void TstMain::initTestCase()
{
    // A static switch, set once for the whole run and not undone in cleanup(), so every transfer
    // window a test opens works under it.
    TFTraspaso::SetManualTimers(true);
}

void TstMain::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FLangDir = path(QStringLiteral("lang"));
    QDir().mkpath(FLangDir);
    QDir().mkpath(path(QStringLiteral("user")));
    // Each test's own receiver backups: an earlier test's must not be the
    // list a write is compared with.
    TReceiverBackups::SetDefaultFolder(path(QStringLiteral("backups")));
    // Paired with noPorts(false) in cleanup(). Tests that want a port add it afterwards with
    // SetPortDevice(); startState() and receiverPluggedInLater() rely on none being there.
    noPorts();
    TDialogHook::clear();
    // A question with no queued answer does not block the run: it answers No. Several tests use
    // this to check the default, so a test that needs Yes must queue it.
    TDialogHook::setSilent(true);
}

void TstMain::cleanup()
{
    dropPollers();
    TDialogHook::setSilent(false);
    TDialogHook::clear();
    noPorts(false);
    TReceiverBackups::SetDefaultFolder(QString());
    // Last on purpose: until the line above has run, the default backups folder still points
    // inside this directory.
    FDir.reset();
}

std::unique_ptr<TFMain> TstMain::makeMain(const QStringList &params)
{
    // The settings file is looked for in the first folder, which is why writeIni() writes there
    // and not in the "user" folder.
    return newMain(FDir->path(), path(QStringLiteral("user")), FLangDir, params);
}

std::unique_ptr<TFMain> TstMain::mainOnSim(TReceiverSim &sim)
{
    // The checks here end the run with qFatal() because QVERIFY expands to a plain return, which a
    // function returning a pointer cannot use.
    if (!sim.Start())
        qFatal("the simulated receiver did not start");
    TCommUnit::SetPortDevice(1, sim.DevicePath());
    auto w = makeMain({QStringLiteral("COM1")});
    // The start-up search identifies the receiver with the timeouts in force at that moment, so
    // they are changed before startUp() and not after it.
    patientIdentify(*w);
    if (!startUp(*w))
        qFatal("the start-up search did not end");
    return w;
}

void TstMain::writeIni(const QByteArray &bytes)
{
    // A failed check here leaves only this helper. The test is marked as failed, but its caller
    // still goes on to the next statement.
    QVERIFY(writeBytes(path(QStringLiteral("qira-utils.Ini")), bytes));
}

std::unique_ptr<TQIRAData> TstMain::demoList()
{
    // The image is built with the same argument as in the tests that load it directly, so this
    // list can stand as the expected value for a file load, a command line load and a receiver
    // transfer.
    auto d = std::make_unique<TQIRAData>();
    if (ImageFormat::Read(QByteArrayView(TReceiverSim::BuiltInImage(32)), *d).Failed())
        qFatal("demo image refused");
    return d;
}

// The baseline the other tests start from: no parameter, no settings file, no port and no list.
void TstMain::startState()
{
    auto w = makeMain();
    w->show();
    w->FormActivate();
    auto *sel = w->findChild<QListWidget *>(QStringLiteral("ListSel"));
    QVERIFY(sel);
    // Without a list the selector has a single row, yet the option shown is number 5. Option
    // numbers are fixed and do not follow the row: row 0 is option 5 here, but option 1 once a
    // list is open and all five rows are present.
    QCOMPARE(sel->count(), 1);
    QCOMPARE(sel->item(0)->text(), QStringLiteral("Herramientas"));
    QCOMPARE(w->ShownOption(), 5);
    // Saving and printing need a list, so both start disabled, while making a new list must be
    // possible at once.
    QVERIFY(!w->findChild<QAction *>(QStringLiteral("Guardarlistadecanales1"))->isEnabled());
    QVERIFY(!w->findChild<QAction *>(QStringLiteral("Imprimirdatos1"))->isEnabled());
    QVERIFY(w->findChild<QAction *>(QStringLiteral("Listadecanalesnueva1"))->isEnabled());
    QVERIFY(!w->ListOpen());
    QVERIFY(!w->Modified());
    QCOMPARE(w->TitleText(), QStringLiteral("QIRA 7000 Utils"));
    QCOMPARE(w->minimumSize(), QSize(608, 474));
    // No port at all: the lamp is dark, yet the connection commands stay on
    // for a receiver plugged in later.
    QCOMPARE(w->Comm()->PortNum(), 0);
    QVERIFY(w->findChild<QToolButton *>(QStringLiteral("Conectar"))->isEnabled());
    QVERIFY(w->findChild<QAction *>(QStringLiteral("Conectar1"))->isEnabled());
    QVERIFY(w->findChild<QAction *>(QStringLiteral("ConfigurarPuerto1"))->isEnabled());
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("ImageLed"))->property("lit").toBool(), false);
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("StatusPanel2"))->text(), QStringLiteral("  No hay conexión"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("StatusPanel0"))->text(),
             QStringLiteral("  Versión de Software: Desconocida"));
    // The tools list is shown first.
    QCOMPARE(w->ListMainView()->model()->rowCount(), 9);
    QVERIFY(!w->ListMainView()->dragEnabled());
    // A start without any port is a normal state, so it must not put up a box.
    QCOMPARE(TDialogHook::shown().size(), 0);
}

// startPort is what the window works out from parameters and settings when it is built; linkPort
// is where the link stands after the start-up search. They differ when the wanted port cannot be
// used: COM7 gives 7 at first, then 2, the lowest of the existing ports 2, 3 and 5.
void TstMain::portRules_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("startPort");
    QTest::addColumn<int>("linkPort");

    QTest::newRow("com3, no stored port") << QStringList{QStringLiteral("com3")} << QByteArray("Language=Castellano\r\n")
                                          << 3 << 3;
    // A stored port beats the command line: com3 with a stored 2 starts on 2. The last row but one
    // shows the exception, where a stored -1 counts as no stored port and COM5 stays.
    QTest::newRow("com3, stored 2") << QStringList{QStringLiteral("com3")} << QByteArray("Comport=2\r\n") << 2 << 2;
    QTest::newRow("later parameter wins") << QStringList{QStringLiteral("COM2"), QStringLiteral("Com5")}
                                          << QByteArray() << 5 << 5;
    // A COM parameter without a number gives start port 0, meaning no wish, and the search then
    // settles on the first existing port, 2.
    QTest::newRow("not a number") << QStringList{QStringLiteral("COMx")} << QByteArray() << 0 << 2;
    QTest::newRow("stored -1 keeps the parameter") << QStringList{QStringLiteral("COM5")}
                                                   << QByteArray("COMPORT=-1\r\n") << 5 << 5;
    QTest::newRow("unusable port keeps the first usable") << QStringList{QStringLiteral("COM7")} << QByteArray()
                                                          << 7 << 2;
}

// /dev/null can be opened but never sends a reply, so each of these ports is usable while no
// receiver is ever found on it. That separates the port chosen from being connected.
void TstMain::portRules()
{
    QFETCH(QStringList, params);
    QFETCH(QByteArray, ini);
    QFETCH(int, startPort);
    QFETCH(int, linkPort);
    // Ports 2, 3 and 5 exist; nothing answers on them.
    for (int n : {2, 3, 5})
        TCommUnit::SetPortDevice(n, QStringLiteral("/dev/null"));
    if (!ini.isEmpty())
        writeIni(ini);
    auto w = makeMain(params);
    QCOMPARE(w->StartPort(), startPort);
    // Nothing was probed or sent before the window is up.
    QCOMPARE(w->Comm()->PortNum(), 0);
    QVERIFY(!w->Comm()->Connected());
    // The other timeouts keep their defaults. Only the wait for an identification is cut, since
    // here it always runs out and would otherwise slow down every row.
    TLinkTimeOuts quick;
    quick.Identify = 50;
    w->Comm()->SetTimeOuts(quick);
    QVERIFY(startUp(*w));
    QCOMPARE(w->Comm()->PortNum(), linkPort);
    QVERIFY(!w->Comm()->Connected());
}

namespace {

// Counts the paint events of the object it is installed on, which lets the test tell whether the
// list was drawn before the link became busy.
class TPaintCount : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // Returning false passes the event on. Returning true would swallow it, and the list would
        // never be painted.
        return false;
    }
};

} // namespace

// The receiver is looked for only once the window has painted, and closing
// the window during that search gives it up instead of waiting it out.
void TstMain::startupSearchAfterPaint()
{
    TReceiverSim sim;
    QVERIFY(sim.Start());
    // With a receiver that keeps silent and the huge identification timeout below, the search
    // cannot end by itself while the test runs. If the window closes, it is because close() broke
    // the search off.
    sim.SetFault(TSimFault{SimFault::Silence, 0, 0, true});
    TCommUnit::SetPortDevice(1, sim.DevicePath());
    auto w = makeMain({QStringLiteral("COM1")});
    TLinkTimeOuts slow;
    slow.Identify = 600000;
    w->Comm()->SetTimeOuts(slow);
    TPaintCount paints;
    w->ListMainView()->viewport()->installEventFilter(&paints);
    // The search waits inside the event loop: it is watched and the window
    // closed from a timer.
    int paintsBefore = -1, searchPort = -1;
    QTimer watch;
    watch.setInterval(5);
    // The first tick that finds the link busy records the paint count and the port, then closes
    // the window. Setting paintsBefore to 0 or more makes the condition false, so later ticks do
    // nothing.
    connect(&watch, &QTimer::timeout, this, [&] {
        if (paintsBefore < 0 && w->Comm()->Busy()) {
            paintsBefore = paints.Paints;
            searchPort = w->Comm()->PortNum();
            w->close();
        }
    });
    watch.start();
    w->show();
    w->FormActivate();
    // FormActivate() must return without having started the search. The search begins later from
    // the event loop, which first gets to run inside QTRY_VERIFY.
    QVERIFY(!w->Comm()->Busy());
    QCOMPARE(w->Comm()->PortNum(), 0);
    QTRY_VERIFY(!w->isVisible());
    // Still -1 would mean the timer never saw the link busy; 0 would mean the search began before
    // the list was painted. Only a positive count proves the order.
    QVERIFY(paintsBefore > 0);
    QCOMPARE(searchPort, 1);
    QVERIFY(!w->Comm()->Busy());
    QVERIFY(!w->Comm()->Connected());
    // Tells a cancelled search from one that ran out of time, as both leave the link idle and
    // unconnected.
    QCOMPARE(w->Comm()->LastError(), leCancelled);
}

void TstMain::optionClicks()
{
    auto w = makeMain();
    w->show();
    w->FormActivate();
    // A list must be open before the clicks: only then does the selector have its five rows, and
    // row n shows option n + 1.
    w->Listadecanalesnueva1Click();
    auto *sel = w->findChild<QListWidget *>(QStringLiteral("ListSel"));
    QTreeView *list = w->ListMainView();
    // Stand-in for a view's model: a click that starts a view replaces it.
    QStandardItemModel marker(3, 1);
    // Views are recognised by whether this model is still set. It lives on the stack and is
    // destroyed before the window, but by then the click on row 4 has replaced it.
    list->setModel(&marker);
    auto click = [&](int row) {
        const QRect r = sel->visualItemRect(sel->item(row));
        QTest::mouseClick(sel->viewport(), Qt::LeftButton, {}, r.center());
    };
    click(0); // channels, already shown
    // A click on the option already shown must not start its view again, since that would replace
    // the model.
    QCOMPARE(list->model(), &marker);
    QCOMPARE(w->ShownOption(), 1);
    click(4);
    QCOMPARE(w->ShownOption(), 5);
    QVERIFY(list->model() != &marker);
    QCOMPARE(list->model()->rowCount(), 9);
    QVERIFY(!list->dragEnabled());
    QVERIFY(!w->findChild<QAction *>(QStringLiteral("Imprimirdatos1"))->isEnabled());
    // Keyboard moves behave like clicks.
    QTest::keyClick(sel, Qt::Key_Up);
    // Up moves from row 4 to row 3, which is option 4. This is a record view again, so dragging
    // and printing come back after the tools list had switched them off.
    QCOMPARE(w->ShownOption(), 4);
    QVERIFY(list->dragEnabled());
    QVERIFY(w->findChild<QAction *>(QStringLiteral("Imprimirdatos1"))->isEnabled());
}

void TstMain::languageSwitch()
{
    // A language that gives every main window text a recognisable form.
    QByteArray lng = "VER=100\r\nLANG=Testish\r\nAUTHOR=Tester\r\n";
    // Each message is its own number: 101 is padded to four digits and gives the line "0101 T101".
    // Any caption read later therefore tells which message it was taken from, and a mixed-up
    // number shows as a wrong text.
    for (int n = 101; n <= 137; ++n)
        lng += QByteArray::number(n).rightJustified(4, '0') + " T" + QByteArray::number(n) + "\r\n";
    QVERIFY(writeBytes(FLangDir + QStringLiteral("/Testish.LNG"), lng));

    auto w = makeMain();
    w->show();
    w->FormActivate();
    w->Listadecanalesnueva1Click();
    // Qt's own dialogs speak Spanish with the built-in language, when Qt's
    // translations are installed, and their own English with any other.
    const auto qtSave = [] { return QCoreApplication::translate("QFileDialog", "&Save"); };
    const bool qtSpanish = QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                         + QStringLiteral("/qtbase_es.qm"));
    // Without Qt's Spanish catalogue installed its texts stay English, so the Spanish checks here
    // and at the end are skipped, while the "&Save" check after the switch holds either way.
    if (qtSpanish)
        QCOMPARE(qtSave(), QStringLiteral("&Guardar"));
    auto *idioma = w->findChild<QMenu *>(QStringLiteral("Idioma"));
    QVERIFY(idioma);
    QStringList names;
    int testish = -1;
    // The number kept in the action's data is what MenuClick() takes. It is read from the menu and
    // not assumed; 0 is the built-in Castellano, used for the way back at the end.
    for (QAction *a : idioma->actions()) {
        names << a->text();
        if (a->text() == u"Testish")
            testish = a->data().toInt();
    }
    QCOMPARE(names, (QStringList{QStringLiteral("Castellano"), QStringLiteral("Testish")}));
    QVERIFY(idioma->actions().at(0)->isChecked());

    w->MenuClick(testish);
    QCOMPARE(qtSave(), QStringLiteral("&Save"));
    auto text = [](int n) { return QStringLiteral("T%1").arg(n); };
    // Pairs each action's object name with the number of the message it must show. A new menu
    // command with a translated caption needs a row here and, if its number is above 137, a longer
    // loop where the language file is built.
    const struct {
        const char *name;
        int message;
    } actions[] = {{"Listadecanalesnueva1", 108}, {"Obtenerlistadecanales1", 106}, {"Guardarlistadecanales1", 107},
                   {"Imprimirdatos1", 110},       {"Salir1", 102},                 {"Conectar1", 125},
                   {"ConfigurarPuerto1", 105},    {"Acercade1", 109}};
    for (const auto &a : actions)
        QCOMPARE(w->findChild<QAction *>(QLatin1String(a.name))->text(), text(a.message));
    const struct {
        const char *name;
        int message;
    } menus[] = {{"Fichero1", 101}, {"Conexin1", 103}, {"Idioma", 111}, {"NumeradoPor", 137}};
    for (const auto &m : menus)
        QCOMPARE(w->findChild<QMenu *>(QLatin1String(m.name))->title(), text(m.message));
    auto *sel = w->findChild<QListWidget *>(QStringLiteral("ListSel"));
    QCOMPARE(sel->count(), 5);
    // The five options use consecutive messages: row 0 shows T112 and row 4 shows T116.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(sel->item(i)->text(), text(112 + i));
    QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("Conectar"))->toolTip(), text(125));
    // Only the label in front of the colon comes from the test language. The word after it is not
    // among messages 101 to 137, so it keeps its Spanish text.
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("StatusPanel0"))->text(),
             QStringLiteral("  T120: Desconocida"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("StatusPanel1"))->text(),
             QStringLiteral("  T121: Desconocida"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("StatusPanel2"))->text(), QStringLiteral("  T122"));
    QVERIFY(!idioma->actions().at(0)->isChecked());
    QVERIFY(idioma->actions().at(1)->isChecked());
    QCOMPARE(GConfig().Language, QStringLiteral("Testish"));
    // The choice is written to the settings file by the switch itself, not at exit, and the
    // language is its first line.
    QVERIFY(readBytes(GConfig().FileName()).startsWith("Language=Testish\r\n"));

    // Choosing the language already in force changes nothing, not even the check mark.
    idioma->actions().at(1)->trigger();
    // Triggering a checkable action outside an exclusive group flips its mark, so the window has
    // to make sure that the language in force still shows as checked.
    QVERIFY(idioma->actions().at(1)->isChecked());
    // And back to Spanish.
    w->MenuClick(0);
    // A second switch has to redo the texts of the rows and menus that already exist, not just
    // those made from then on.
    QCOMPARE(sel->item(4)->text(), QStringLiteral("Herramientas"));
    QCOMPARE(w->findChild<QMenu *>(QStringLiteral("Fichero1"))->title(), QStringLiteral("Fichero"));
    QCOMPARE(GConfig().Language, QStringLiteral("Castellano"));
    if (qtSpanish)
        QCOMPARE(qtSave(), QStringLiteral("&Guardar"));
}

// The stored name is matched with the LANG line inside the file, without regard to case: "ENGLISH"
// finds the language "English" although the file is called Other.LNG.
void TstMain::storedLanguage()
{
    QVERIFY(writeBytes(FLangDir + QStringLiteral("/Other.LNG"), "LANG=English\r\n0101 File\r\n"));
    writeIni("Language=ENGLISH\r\n");
    auto w = makeMain();
    QCOMPARE(w->findChild<QMenu *>(QStringLiteral("Fichero1"))->title(), QStringLiteral("File"));
    // Messages the file lacks stay in Spanish.
    QCOMPARE(w->findChild<QMenu *>(QStringLiteral("Conexin1"))->title(), QStringLiteral("Conexión"));
    const QList<QAction *> items = w->findChild<QMenu *>(QStringLiteral("Idioma"))->actions();
    QCOMPARE(items.size(), 2);
    QVERIFY(!items.at(0)->isChecked());
    QVERIFY(items.at(1)->isChecked());
}

void TstMain::optionCaptionsFit()
{
    // The tools caption is short here, and the only one at start: the captions
    // added later must still get room for their whole text.
    QVERIFY(writeBytes(FLangDir + QStringLiteral("/Other.LNG"),
                       "LANG=English\r\n0112 Channels\r\n0113 Satellites\r\n0114 Antennas\r\n"
                       "0115 Transponders\r\n0116 Tools\r\n"));
    writeIni("Language=English\r\n");
    QVERIFY(writeBytes(path(QStringLiteral("demo.Dat")), TReceiverSim::BuiltInImage(32)));
    // The list given on the command line makes the selector grow from the one tools row to five
    // while the window starts, which is the case where the room for captions has to be worked out
    // again.
    auto w = makeMain({path(QStringLiteral("demo.Dat"))});
    w->show();
    w->FormActivate();
    // Row rectangles and viewport size mean something only after the window has been laid out, so
    // the test waits for it to be exposed.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *sel = w->findChild<QListWidget *>(QStringLiteral("ListSel"));
    QCOMPARE(sel->count(), 5);
    // The options are visited out of order, since selecting a row may scroll the list; after each
    // one the list must still stand at its left edge and show every row whole.
    for (int option : {1, 4, 5, 2}) {
        w->SelectOption(option);
        QCOMPARE(sel->horizontalScrollBar()->value(), 0);
        for (int i = 0; i < sel->count(); ++i) {
            const QRect r = sel->visualItemRect(sel->item(i));
            QVERIFY2(sel->viewport()->rect().contains(r), qPrintable(sel->item(i)->text()));
            // Being inside the viewport is not enough, because a caption cut short with an
            // ellipsis would pass that too. The row must also be at least as wide as its full
            // text.
            QVERIFY2(r.width() >= sel->fontMetrics().horizontalAdvance(sel->item(i)->text()),
                     qPrintable(sel->item(i)->text()));
        }
    }
}

void TstMain::menusByKeyboard()
{
    // F10 opens the first menu; Right goes on to the next one.
    auto w = makeMain();
    w->show();
    w->FormActivate();
    w->activateWindow();
    // Menu keys work only in the active window, so the test cannot go on before the window has
    // become active.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QMenuBar *bar = w->menuBar();
    auto *fichero = w->findChild<QMenu *>(QStringLiteral("Fichero1"));
    QTest::keyClick(w.get(), Qt::Key_F10);
    QCOMPARE(bar->activeAction(), fichero->menuAction());
    QVERIFY(fichero->isVisible());
    // Once a menu is open it is the popup that takes the keys, so Right is sent to the open menu
    // and not to the window.
    QTest::keyClick(fichero, Qt::Key_Right);
    auto *edicion = w->findChild<QMenu *>(QStringLiteral("Edicion1"));
    QCOMPARE(bar->activeAction(), edicion->menuAction());
    QTest::keyClick(edicion, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), w->findChild<QMenu *>(QStringLiteral("Conexin1"))->menuAction());
    // An open popup would keep catching input after this test. Closing one may leave its parent
    // open, so this goes on until none is active.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// The answers are stored as int and turned back into a button in the test. Yes followed by a
// cancelled chooser must count as Cancel: nothing was saved, so the window has to stay open.
void TstMain::newListThenClose_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("viaSalir");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no closes without saving") << int(QMessageBox::No) << false << true;
    QTest::newRow("cancel stays open") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("yes, save dialog cancelled, stays open") << int(QMessageBox::Yes) << false << false;
    QTest::newRow("Salir asks too: cancel") << int(QMessageBox::Cancel) << true << false;
    QTest::newRow("Salir asks too: no") << int(QMessageBox::No) << true << true;
}

void TstMain::newListThenClose()
{
    QFETCH(int, answer);
    QFETCH(bool, viaSalir);
    QFETCH(bool, closes);
    auto w = makeMain();
    w->show();
    w->FormActivate();
    newTouchedList(*w);
    auto *sel = w->findChild<QListWidget *>(QStringLiteral("ListSel"));
    QCOMPARE(sel->count(), 5);
    QCOMPARE(sel->item(0)->text(), QStringLiteral("Canales"));
    QCOMPARE(sel->item(3)->text(), QStringLiteral("Transponders"));
    QCOMPARE(w->ShownOption(), 1);
    QVERIFY(w->ListOpen());
    QVERIFY(w->findChild<QAction *>(QStringLiteral("Imprimirdatos1"))->isEnabled());
    QVERIFY(w->ListMainView()->dragEnabled());
    // A new list has to carry the signature mark just like one read from an image.
    QVERIFY(w->Data().SignatureFound);
    QVERIFY(w->Modified());

    // Drops what building the list may have left behind, so the count of one box below belongs to
    // the closing alone.
    TDialogHook::clear();
    TDialogHook::answerNext(QMessageBox::StandardButton(answer));
    // Queued before closing, because close() runs the question and then the chooser itself and
    // returns only when both are over.
    if (answer == QMessageBox::Yes)
        cancelChooser();
    if (viaSalir)
        w->Salir1Click();
    else
        w->close();
    QCOMPARE(TDialogHook::shown().size(), 1);
    const TDialogHook::Shown &asked = TDialogHook::shown().first();
    QCOMPARE(asked.kind, TDialogHook::Kind::YesNoCancel);
    QCOMPARE(asked.text, QStringLiteral("Los datos actuales han sido modificados, ¿Desea grabarlos antes?"));
    QCOMPARE(asked.caption, QStringLiteral("Confirmar"));
    QCOMPARE(w->isVisible(), !closes);
    // Holds in every row, also when the window did close: No lets the window go but does not turn
    // the edited list into a saved one.
    QVERIFY(w->Modified());
}

void TstMain::yesSavesThenCloses()
{
    auto w = makeMain();
    w->show();
    w->FormActivate();
    newTouchedList(*w);
    // Three steps are prepared in the order the program asks for them: save first, as a binary
    // file, under this name. With any of them missing the close would stop half way.
    TDialogHook::answerNext(QMessageBox::Yes);
    chooseNext(3);
    TDialogHook::fileNext(path(QStringLiteral("nueva.Dat")));
    // QWidget::close() returns true only when the close event was accepted, so this also proves
    // that the save let the window go.
    QVERIFY(w->close());
    QVERIFY(!w->Modified());
    const QByteArray saved = readBytes(path(QStringLiteral("nueva.Dat")));
    // An image has a fixed size however few records the list holds, so even a nearly empty new
    // list must fill it.
    QCOMPARE(saved.size(), TQIRAData::ImageSize);
    QVERIFY(saved.startsWith("dudazave"));
}

void TstMain::getFromReceiver()
{
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    QVERIFY(w->Comm()->Connected());
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("ImageLed"))->property("lit").toBool(), true);
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("StatusPanel0"))->text(),
             QStringLiteral("  Versión de Software: 1.23.004"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("StatusPanel2"))->text(), QStringLiteral("  Conexión: COM 1"));
    QCOMPARE(w->findChild<QToolButton *>(QStringLiteral("Conectar"))->toolTip(), QStringLiteral("Refrescar Conexión"));
    QVERIFY(CheckReceiver(w->Comm()));

    // The chooser offers the receiver first once one is connected.
    bool receiverPreselected = false;
    // The handler is set up before the slot is called, since the chooser is modal. It accepts the
    // dialog as it stands, so the transfer that follows also proves the preselected source is the
    // one used.
    onModal<TFChooseData>([&](TFChooseData *d) {
        receiverPreselected = d->RadioButton1->isEnabled() && d->RadioButton1->isChecked();
        d->accept();
    });
    runTransfer();
    w->Obtenerlistadecanales1Click();
    QVERIFY(receiverPreselected);
    QCOMPARE(countShown(TDialogHook::Kind::Error), 0);
    QVERIFY(w->ListOpen());
    QCOMPARE(w->ShownOption(), 1);
    // The simulator was given no image of its own, so it serves its built-in one, and the window
    // must end up with the same records as a direct read of that image.
    QVERIFY(w->Data().IsEqual(*demoList()));
    QVERIFY(!w->Modified());
    // Right data is not enough: the simulator must also have had no complaint about the exchange
    // itself.
    QVERIFY(sim.Problems().isEmpty());
}

void TstMain::putToReceiver_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("sent") << false;
    QTest::newRow("receiver falls silent") << true;
}

void TstMain::putToReceiver()
{
    QFETCH(bool, fail);
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    TLinkTimeOuts quick;
    // Keeps the row where the receiver falls silent short; the other row gets its replies and is
    // not held up by the wait.
    quick.Write = 200;
    w->Comm()->SetTimeOuts(quick);
    QVERIFY(w->Comm()->Connected());
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(32)));
    // The list counts as modified when it differs from the copy kept at load time, so one changed
    // field is enough.
    w->Data().LNumber = 7;
    QVERIFY(w->Modified());
    QByteArray expected;
    {
        // The expected bytes are made from a copy because writing an image also sets Favorite
        // marks in the list it is given. Writing straight from the window's data would change the
        // very list under test.
        TQIRAData copy;
        copy.Assign(w->Data());
        QVERIFY(!ImageFormat::Write(copy, expected).Failed());
    }
    // Set only now, after the start-up search has found the receiver. Set earlier, the window
    // would not be connected and the write would never begin.
    if (fail)
        sim.SetFault(TSimFault{SimFault::Silence, 3, 0, false});
    chooseNext(1);
    runTransfer();
    // Without this answer the silent hook would say No and nothing would be sent.
    TDialogHook::answerNext(QMessageBox::Yes); // the receiver's list is replaced
    w->Guardarlistadecanales1Click();
    if (fail) {
        // A broken write must leave the list marked as modified, so that closing the window still
        // offers to save it.
        QVERIFY(w->Modified());
        QCOMPARE(countShown(TDialogHook::Kind::Error), 1);
    } else {
        QVERIFY(!w->Modified());
        QCOMPARE(sim.WriteCount(), 1);
        QCOMPARE(sim.Written(), expected);
        QVERIFY(sim.Problems().isEmpty());
    }
}

// Writing replaces the receiver's own list: asked first, No by default, and
// No sends nothing.
void TstMain::sendAsksFirst()
{
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    QVERIFY(w->Comm()->Connected());
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(32)));
    w->Data().LNumber = 7;
    TQIRAData before;
    before.Assign(w->Data());
    // Identifying the receiver has already cost some commands, so the test compares with the count
    // at this point. An unchanged count shows that nothing at all was sent, not merely that no
    // write was finished.
    const int commands = sim.Commands();
    TDialogHook::clear();
    chooseNext(1);
    w->Guardarlistadecanales1Click(); // silent: the question answers No
    QCOMPARE(countShown(TDialogHook::Kind::Question), 1);
    const TDialogHook::Shown &asked = TDialogHook::shown().last();
    QCOMPARE(asked.text, QStringLiteral("La lista de canales del QIRA 7000 será sustituida por la lista actual. "
                                        "¿Desea continuar?"));
    QCOMPARE(asked.defaultButton, QMessageBox::No);
    QCOMPARE(sim.Commands(), commands);
    QCOMPARE(sim.WriteCount(), 0);
    QVERIFY(w->Modified());
    // The favourite marks are set while the image is being built, so an unchanged list shows that
    // the question comes before the build touches the window's data.
    QVERIFY(w->Data().IsEqual(before)); // not even the Favorite marks an image save sets
}

// A list over the receiver's tables is never sent; the error names them.
void TstMain::sendRefusesWhatDoesNotFit()
{
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(32)));
    // Runs while the count is 127 or less and so stops at 128, one over the limit. Each new
    // antenna points to an existing satellite, leaving the number of antennas as the only reason
    // for a refusal.
    while (w->Data().Antenas.Count() <= TQIRAData::MaxAntenas)
        w->Data().Antenas.Add()->Satelite = w->Data().Satelites.Get(0);
    const int commands = sim.Commands();
    TDialogHook::clear();
    chooseNext(1);
    w->Guardarlistadecanales1Click();
    // The size is checked before the question: the user is not asked to agree to something that
    // cannot be done.
    QCOMPARE(countShown(TDialogHook::Kind::Question), 0);
    QCOMPARE(countShown(TDialogHook::Kind::Error), 1);
    QCOMPARE(TDialogHook::shown().last().text,
             QStringLiteral("No se pueden enviar los datos al QIRA 7000\nLa lista no cabe en el QIRA 7000:\n"
                            "Antenas: 128 (el QIRA 7000 admite 127)"));
    QCOMPARE(sim.Commands(), commands);
    QVERIFY(w->Modified());
}

void TstMain::closeWaitsForExchange()
{
    TReceiverSim sim;
    auto w = mainOnSim(sim);
    QVERIFY(w->Comm()->Connected());
    // Starts as true so that the test fails if the transfer handler is never called.
    bool closedDuring = true;
    chooseNext(1);
    // close() is called while the exchange is running and must be turned down then, as the
    // transfer window is still at work. The list must nevertheless arrive, and only after that
    // does the window close by itself.
    runTransfer([&](TFTraspaso *) { closedDuring = w->close(); });
    w->Obtenerlistadecanales1Click();
    QVERIFY(!closedDuring);
    QVERIFY(w->ListOpen());
    // The close asked for during the transfer happens once it is over.
    QTRY_VERIFY(!w->isVisible());
}

// The file names also cover the .Bin ending and an upper-case .TXT, both of which must open like
// the usual ones.
void TstMain::getFromFile_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("binary") << false << QStringLiteral("lista.Dat");
    QTest::newRow("binary, .Bin") << false << QStringLiteral("lista.Bin");
    QTest::newRow("text") << true << QStringLiteral("lista.Txt");
    QTest::newRow("text, upper case") << true << QStringLiteral("LISTA.TXT");
}

void TstMain::getFromFile()
{
    QFETCH(bool, text);
    QFETCH(QString, name);
    std::unique_ptr<TQIRAData> expected = demoList();
    QByteArray bytes;
    if (text) {
        QList<QByteArray> lines;
        TextFormat::Write(*expected, true, lines);
        bytes = JoinLines(lines);
        // What a text file gives back is what a load of it gives.
        TQIRAData reread;
        // The text form need not carry every field of an image, so the expected list is what comes
        // back from reading the text, not the list that was written.
        QVERIFY(!TextFormat::Read(lines, reread).Failed());
        expected->Assign(reread);
    } else {
        bytes = TReceiverSim::BuiltInImage(32);
    }
    QVERIFY(writeBytes(path(name), bytes));

    auto w = makeMain();
    w->show();
    w->FormActivate();
    // The chooser's numbers here are 2 for a text file and 3 for a binary one; 1 is the receiver.
    chooseNext(text ? 2 : 3);
    TDialogHook::fileNext(path(name));
    w->Obtenerlistadecanales1Click();
    QCOMPARE(countShown(TDialogHook::Kind::Error), 0);
    QCOMPARE(countShown(TDialogHook::Kind::OpenFile), 1);
    QVERIFY(w->ListOpen());
    QCOMPARE(w->ShownOption(), 1);
    QVERIFY(w->Data().IsEqual(*expected));
    // A successful load also renews the copy used for comparison, so a list just read does not
    // count as modified.
    QVERIFY(!w->Modified());
}

// The written column holds the name after the ending has been settled: list.Bin becomes list.Dat,
// out becomes out.Txt, while OUT.DAT and out.txt already have the right ending in another case and
// stay as typed.
void TstMain::saveToFile_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("binary") << false << false << QStringLiteral("out.Dat") << QStringLiteral("out.Dat");
    QTest::newRow("binary chosen as .Bin") << false << false << QStringLiteral("list.Bin") << QStringLiteral("list.Dat");
    QTest::newRow("binary keeps .DAT") << false << false << QStringLiteral("OUT.DAT") << QStringLiteral("OUT.DAT");
    QTest::newRow("text plain") << true << false << QStringLiteral("out") << QStringLiteral("out.Txt");
    QTest::newRow("text extended") << true << true << QStringLiteral("out.txt") << QStringLiteral("out.txt");
}

void TstMain::saveToFile()
{
    QFETCH(bool, text);
    QFETCH(bool, extended);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    auto w = makeMain();
    w->show();
    w->FormActivate();
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(32)));
    w->SetOpen();
    w->Data().LNumber = 12;
    QVERIFY(w->Modified());

    // Worked out before the save, from the list as the user left it, so whatever the save does to
    // the data cannot leak into the expected bytes.
    QByteArray expected;
    if (text) {
        QList<QByteArray> lines;
        TextFormat::Write(w->Data(), extended, lines);
        expected = JoinLines(lines);
    } else {
        TQIRAData copy;
        copy.Assign(w->Data());
        QVERIFY(!ImageFormat::Write(copy, expected).Failed());
    }
    chooseNext(text ? 2 : 3, extended);
    TDialogHook::fileNext(path(chosen));
    w->Guardarlistadecanales1Click();
    QCOMPARE(countShown(TDialogHook::Kind::Error), 0);
    QCOMPARE(readBytes(path(written)), expected);
    // When the ending was changed, the name as typed must not be left behind as a second file.
    if (chosen != written)
        QVERIFY(!QFile::exists(path(chosen)));
    QVERIFY(!w->Modified());
    // Guards the test itself: if plain and extended text were the same for this list, the
    // comparison above would pass even with the option ignored.
    if (text && extended)
        QVERIFY(expected != [&] {
            QList<QByteArray> plain;
            TextFormat::Write(w->Data(), false, plain);
            return JoinLines(plain);
        }());
}

void TstMain::saveAsksAboutFinalName()
{
    // list.Dat exists; the user types list.Bin: the question names list.Dat.
    QVERIFY(writeBytes(path(QStringLiteral("list.Dat")), "old"));
    auto w = makeMain();
    w->show();
    w->FormActivate();
    newTouchedList(*w);

    chooseNext(3);
    TDialogHook::fileNext(path(QStringLiteral("list.Bin")));
    TDialogHook::answerNext(QMessageBox::No);
    w->Guardarlistadecanales1Click();
    // The question is about the name after .Bin has been turned into .Dat. Checking only the typed
    // name would find no such file and overwrite list.Dat without a word.
    QCOMPARE(countShown(TDialogHook::Kind::Question), 1);
    QVERIFY(TDialogHook::shown().last().text.contains(QStringLiteral("list.Dat")));
    QCOMPARE(readBytes(path(QStringLiteral("list.Dat"))), QByteArray("old"));
    QVERIFY(w->Modified());

    TDialogHook::clear();
    chooseNext(3);
    TDialogHook::fileNext(path(QStringLiteral("list.Bin")));
    TDialogHook::answerNext(QMessageBox::Yes);
    w->Guardarlistadecanales1Click();
    // The old three bytes are gone and a whole image stands in their place.
    QCOMPARE(readBytes(path(QStringLiteral("list.Dat"))).size(), TQIRAData::ImageSize);
    QVERIFY(!w->Modified());
}

// The file dialog asks nothing itself: the program's question, No by
// default, about the very file that would be replaced.
void TstMain::saveAsksBeforeReplacing()
{
    const QString name = path(QStringLiteral("list.Dat"));
    QVERIFY(writeBytes(name, "old"));
    auto w = makeMain();
    w->show();
    w->FormActivate();
    newTouchedList(*w);

    chooseNext(3);
    TDialogHook::fileNext(name);
    // No answer is queued, so the hook says No, and the file and the modified state must both stay
    // as they were.
    w->Guardarlistadecanales1Click();
    QCOMPARE(countShown(TDialogHook::Kind::Question), 1);
    QCOMPARE(TDialogHook::shown().last().defaultButton, QMessageBox::No);
    QVERIFY(TDialogHook::shown().last().text.contains(name));
    QCOMPARE(readBytes(name), QByteArray("old"));
    QVERIFY(w->Modified());

    TDialogHook::clear();
    chooseNext(3);
    TDialogHook::fileNext(name);
    TDialogHook::answerNext(QMessageBox::Yes);
    w->Guardarlistadecanales1Click();
    QCOMPARE(readBytes(name).size(), TQIRAData::ImageSize);
    QVERIFY(!w->Modified());

    // A new name is no question.
    TDialogHook::clear();
    // The save just before left the list unmodified. Changing a field makes it modified again, so
    // the last check shows that the new file was really saved.
    w->Data().LNumber = 3;
    chooseNext(3);
    TDialogHook::fileNext(path(QStringLiteral("new.Dat")));
    w->Guardarlistadecanales1Click();
    QCOMPARE(countShown(TDialogHook::Kind::Question), 0);
    QVERIFY(!w->Modified());
}

// Plain text keeps favourite list 1 only and extended text lists 1 to 7, while the binary image
// has all eight. The question names just the lists that would be lost: 1, 3 and 8 in plain text
// gives 3 and 8.
void TstMain::saveAsksAboutLostFavourites_data()
{
    QTest::addColumn<int>("choice"); // 2 text, 3 binary
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QList<int>>("lists"); // the favourite lists a channel is in
    QTest::addColumn<QString>("lost");     // named in the question; empty: no question
    QTest::newRow("plain, list 1 only") << 2 << false << QList<int>{1} << QString();
    QTest::newRow("plain, lists 1, 3 and 8") << 2 << false << QList<int>{1, 3, 8}
                                             << QStringLiteral("Favoritos 3, Favoritos 8");
    QTest::newRow("extended, lists 2 to 7") << 2 << true << QList<int>{2, 5, 7} << QString();
    QTest::newRow("extended, list 8") << 2 << true << QList<int>{4, 8} << QStringLiteral("Favoritos 8");
    QTest::newRow("binary keeps all eight") << 3 << false << QList<int>{2, 8} << QString();
}

// A text file that cannot hold a channel's favourite lists is saved only
// when the user says so; the question names the lists.
void TstMain::saveAsksAboutLostFavourites()
{
    QFETCH(int, choice);
    QFETCH(bool, extended);
    QFETCH(QList<int>, lists);
    QFETCH(QString, lost);
    auto w = makeMain();
    w->show();
    w->FormActivate();
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(32)));
    w->SetOpen();
    // The demo channels may carry marks of their own. Clearing them leaves one channel in exactly
    // the lists of this row, so no other channel can bring about the question.
    for (TChannelRec *ch : w->Data().Channels)
        ch->Favorites.Clear();
    for (int k : lists)
        w->Data().Channels.Get(1)->Favorites.Set(k, true);
    QVERIFY(w->Modified());
    const QString name = path(choice == 2 ? QStringLiteral("out.Txt") : QStringLiteral("out.Dat"));

    TDialogHook::clear();
    chooseNext(choice, extended);
    // Queued in every row, though the rows that ask never get as far as the file dialog in this
    // first round.
    TDialogHook::fileNext(name);
    w->Guardarlistadecanales1Click(); // silent: a question answers No
    if (lost.isEmpty()) {
        QCOMPARE(countShown(TDialogHook::Kind::Question), 0);
        QVERIFY(QFile::exists(name));
        QVERIFY(!w->Modified());
        return;
    }
    QCOMPARE(countShown(TDialogHook::Kind::Question), 1);
    const TDialogHook::Shown asked = TDialogHook::shown().last();
    QCOMPARE(asked.text, QStringLiteral("Este fichero TXT tipo RudUdiziz no guarda %1: los canales dejarán de estar "
                                        "en esas listas. ¿Desea guardarlo de todos modos?")
                             .arg(lost));
    QCOMPARE(asked.defaultButton, QMessageBox::No);
    // Asked before the file dialog: No chooses no file and writes none.
    QCOMPARE(countShown(TDialogHook::Kind::SaveFile), 0);
    QVERIFY(!QFile::exists(name));
    QVERIFY(w->Modified());

    TDialogHook::clear();
    chooseNext(choice, extended);
    TDialogHook::answerNext(QMessageBox::Yes);
    TDialogHook::fileNext(name);
    w->Guardarlistadecanales1Click();
    QVERIFY(QFile::exists(name));
    QVERIFY(!w->Modified());
}

// A text list can hold more than the receiver: it opens, with a box that
// names each table over its limit.
void TstMain::loadNamesTablesOverLimits()
{
    TQIRAData big;
    // Fills the list with 600 satellites and 200 antennas, both above the limit of 127. The
    // messages below name these two tables and no other, so tables that fit are left out.
    fixture::FillOverLimits(big);
    QList<QByteArray> lines;
    TextFormat::Write(big, false, lines);
    const QString name = path(QStringLiteral("big.Txt"));
    QVERIFY(writeBytes(name, JoinLines(lines)));

    auto w = makeMain();
    w->show();
    w->FormActivate();
    chooseNext(2);
    TDialogHook::fileNext(name);
    w->Obtenerlistadecanales1Click();
    QVERIFY(w->ListOpen());
    QCOMPARE(w->Data().Satelites.Count(), 600);
    // A list that is too big for the receiver is still a good list: it opens, and the box is
    // information and not an error.
    QCOMPARE(countShown(TDialogHook::Kind::Error), 0);
    QCOMPARE(countShown(TDialogHook::Kind::Info), 1);
    QCOMPARE(TDialogHook::shown().last().text,
             QStringLiteral("La lista cargada no cabe en el QIRA 7000:\nSatélites: 600 (el QIRA 7000 admite 127)\n"
                            "Antenas: 200 (el QIRA 7000 admite 127)\nNo podrá enviarse al QIRA ni guardarse como "
                            "fichero binario hasta que quepa."));

    // And a save as an image says the same instead of a format error.
    TDialogHook::clear();
    chooseNext(3);
    const QString image = path(QStringLiteral("big.Dat"));
    TDialogHook::fileNext(image);
    w->Guardarcomo1Click();
    QCOMPARE(countShown(TDialogHook::Kind::Error), 1);
    QCOMPARE(TDialogHook::shown().last().text,
             QStringLiteral("Error al guardar el fichero %1\nLa lista no cabe en el QIRA 7000:\n"
                            "Satélites: 600 (el QIRA 7000 admite 127)\nAntenas: 200 (el QIRA 7000 admite 127)")
                 .arg(image));
    // The refusal comes without leaving an empty or partial file under the chosen name.
    QVERIFY(!QFile::exists(image));
}

void TstMain::refusedReceiverImageSaysWhy()
{
    auto w = makeMain();
    w->show();
    w->FormActivate();
    // Eight bytes of signature and ten zero bytes: the signature is accepted, but the image ends
    // at byte 18, inside its header, so the message is about the length and not the signature.
    QVERIFY(!w->SecuredLoadBin(QByteArray("dudazave") + QByteArray(10, '\0')));
    QCOMPARE(TDialogHook::shown().last().text,
             QStringLiteral("Error en el formato del fichero Binario\nLa imagen termina dentro de su cabecera"));
    QVERIFY(!w->ListOpen());
}

void TstMain::saveFailureKeepsModified()
{
    auto w = makeMain();
    w->show();
    w->FormActivate();
    newTouchedList(*w);
    // The folder does not exist, so the file cannot be created. This brings about a write error
    // without depending on access rights, which do not bind root.
    const QString name = path(QStringLiteral("missing-folder/out.Dat"));
    chooseNext(3);
    TDialogHook::fileNext(name);
    w->Guardarlistadecanales1Click();
    QCOMPARE(countShown(TDialogHook::Kind::Error), 1);
    QVERIFY(TDialogHook::shown().last().text.contains(QStringLiteral("out.Dat")));
    QVERIFY(!QFile::exists(name));
    // If a failed save cleared this, the next close would throw the list away without asking.
    QVERIFY(w->Modified());
}

void TstMain::badFileChangesNothing_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("modifiedBefore");
    QTest::addColumn<QString>("message");
    // The reader's reason, below the file name; none: the system's, in the
    // language of Qt's texts.
    QTest::addColumn<QString>("detail");
    const QString m131 = QStringLiteral("Error en el formato del fichero Binario");
    const QString m133 = QStringLiteral("Error en el formato del fichero RudUdiziz");
    QByteArray badCounts = TReceiverSim::BuiltInImage(32);
    // Where char is signed this byte reads as -56, yet the message must say 200, so the reader has
    // to take it as unsigned. The other three counts are those of the demo image.
    badCounts[12] = char(200); // more satellites than the image holds
    // In the catalogue's words, as the box is.
    QTest::newRow("binary, wrong magic") << false << QByteArray(131072, 'x') << false << m131
                                         << QStringLiteral("No es una imagen del QIRA 7000 (falta la firma \"dudazave\")");
    QTest::newRow("binary, short") << false << QByteArray("dudazave") << true << m131
                                   << QStringLiteral("La imagen termina dentro de su cabecera");
    QTest::newRow("binary, counts too big")
        << false << badCounts << true << m131
        << QStringLiteral("La cabecera indica más registros de los que caben en la imagen: 200 satélites, 2 "
                          "transponders, 2 antenas, 3 canales");
    QTest::newRow("text, no signature") << true << QByteArray("# nothing\r\nS 1 2 3\r\n") << false << m133
                                        << QStringLiteral("Línea 2 mal formada (una línea 's' lleva 9 campos y "
                                                          "esta tiene 4): S 1 2 3");
    QTest::newRow("text, garbage") << true << QByteArray("\x01\x02\xff\r\n\r\n", 6) << true << m133
                                   << QStringLiteral("No es un fichero tipo RudUdiziz (falta la línea REZA5000)");
    // Empty bytes mean that the file is not created at all, and the empty detail makes the test
    // fetch the reason from the system.
    QTest::newRow("binary, missing file") << false << QByteArray() << true
                                          << QStringLiteral("Error al abrir el fichero ") << QString();
}

void TstMain::badFileChangesNothing()
{
    QFETCH(bool, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, modifiedBefore);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    const QString name = path(text ? QStringLiteral("bad.Txt") : QStringLiteral("bad.Dat"));
    if (!bytes.isEmpty())
        QVERIFY(writeBytes(name, bytes));

    auto w = makeMain();
    w->show();
    w->FormActivate();
    QVERIFY(w->SecuredLoadBin(TReceiverSim::BuiltInImage(32)));
    w->SetOpen();
    if (modifiedBefore)
        w->Data().LNumber = 99;
    // Modified() follows from comparing the data with the snapshot, so both are copied: a failed
    // load that replaced only one of them would show up here.
    TQIRAData data, snapshot;
    data.Assign(w->Data());
    snapshot.Assign(w->Snapshot());
    // Opens the same missing name to get the system's own wording, so the expected text fits
    // whatever language and platform the test runs on.
    if (detail.isEmpty()) {
        QFile missing(name);
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        detail = missing.errorString();
    }

    if (modifiedBefore)
        TDialogHook::answerNext(QMessageBox::No); // drop the changes
    chooseNext(text ? 2 : 3);
    TDialogHook::fileNext(name);
    w->Obtenerlistadecanales1Click();
    QCOMPARE(countShown(TDialogHook::Kind::YesNoCancel), modifiedBefore ? 1 : 0);
    QCOMPARE(countShown(TDialogHook::Kind::Error), 1);
    const QString shown = TDialogHook::shown().last().text;
    // A file that cannot be opened is named on the message's own line; one that was read but
    // refused has its name on the next line. The reason comes last in both.
    if (bytes.isEmpty())
        QCOMPARE(shown, message + name + u'\n' + detail);
    else
        QCOMPARE(shown, message + u'\n' + name + u'\n' + detail);
    // Answering No gives leave to replace the changes, but they go only when a new list has really
    // been read. After a failed load the edited list is still there and still modified.
    QVERIFY(w->Data().IsEqual(data));
    QVERIFY(w->Snapshot().IsEqual(snapshot));
    QCOMPARE(w->Modified(), modifiedBefore);
}

void TstMain::commandLineFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("good");
    QTest::newRow("image") << QStringLiteral("demo.Dat") << true;
    QTest::newRow("text in upper case") << QStringLiteral("DEMO.TXT") << true;
    QTest::newRow("a name that starts with com") << QStringLiteral("commands.dat") << true;
    QTest::newRow("corrupt image") << QStringLiteral("bad.dat") << false;
}

void TstMain::commandLineFile()
{
    QFETCH(QString, name);
    QFETCH(bool, good);
    QByteArray bytes = TReceiverSim::BuiltInImage(32);
    // The ending decides what the file holds: text for .TXT, the image otherwise. In the bad row
    // the content is then replaced by bytes that are neither.
    if (name.endsWith(QStringLiteral(".TXT"))) {
        QList<QByteArray> lines;
        TextFormat::Write(*demoList(), false, lines);
        bytes = JoinLines(lines);
    }
    if (!good)
        bytes = "not an image";
    QVERIFY(writeBytes(path(name), bytes));
    auto w = makeMain({path(name)});
    // A file argument must not be taken for a port, whatever its name.
    QCOMPARE(w->StartPort(), 0);
    w->show();
    w->FormActivate();
    QCOMPARE(w->ListOpen(), good);
    // A refused file leaves the window as after a plain start, on the tools option, with one error
    // box to say why.
    QCOMPARE(w->ShownOption(), good ? 1 : 5);
    QCOMPARE(countShown(TDialogHook::Kind::Error), good ? 0 : 1);
    QVERIFY(!w->Modified());
    if (good)
        QCOMPARE(w->Data().Channels.Count(), demoList()->Channels.Count());
}

// Both checks do two things: they return whether the condition holds and, when it does not, put up
// their own box. Callers need not add a message, and a check that passes shows nothing.
void TstMain::guards()
{
    auto w = makeMain();
    w->show();
    w->FormActivate();
    QVERIFY(!CheckReceiver(w->Comm()));
    QVERIFY(!CheckListLoaded(w->Document()));
    QCOMPARE(TDialogHook::shown().size(), 2);
    QCOMPARE(TDialogHook::shown().at(0).text,
             QStringLiteral("No se ha encontrado ningún QIRA 7000 conectado, por favor conecte primero el QIRA"));
    QCOMPARE(TDialogHook::shown().at(1).text,
             QStringLiteral("No hay ninguna lista de canales cargada, hágalo con la opción obtener lista de "
                            "canales del menú"));
    w->Listadecanalesnueva1Click();
    TDialogHook::clear();
    QVERIFY(CheckListLoaded(w->Document()));
    QCOMPARE(TDialogHook::shown().size(), 0);
}

// The port dialog from the menu: the window stores the port it settled on and
// connects on a manual change. The receiver is on COM 1 (when there is one),
// the program starts on COM 2.
void TstMain::portSetUp_data()
{
    // The last two number columns are what must be in force and what must be in the settings
    // afterwards; -1 means that no port was stored.
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("stored");
    QTest::newRow("manual choice of the receiver's port") << true << false << true << 1 << true << 1;
    QTest::newRow("search finds the receiver") << true << true << true << 1 << true << 1;
    // Error 904; the port in force stays and is stored.
    QTest::newRow("search finds nothing") << false << true << true << 2 << false << 2;
    QTest::newRow("cancel stores nothing") << true << false << false << 2 << false << -1;
}

void TstMain::portSetUp()
{
    QFETCH(bool, receiver);
    QFETCH(bool, automatic);
    QFETCH(bool, accept);
    QFETCH(int, port);
    QFETCH(bool, connected);
    QFETCH(int, stored);
    TReceiverSim sim;
    QVERIFY(sim.Start());
    if (receiver)
        TCommUnit::SetPortDevice(1, sim.DevicePath());
    // The program starts on this mute port, so each row begins unconnected on COM 2 and any change
    // must come from the port window.
    TCommUnit::SetPortDevice(2, QStringLiteral("/dev/null"));
    auto w = makeMain({QStringLiteral("COM2")});
    TLinkTimeOuts quick;
    quick.Identify = 100;
    w->Comm()->SetTimeOuts(quick);
    QVERIFY(startUp(*w));
    QCOMPARE(w->Comm()->PortNum(), 2);
    QVERIFY(!w->Comm()->Connected());
    onModal<TFConfPuerto>([automatic, accept](TFConfPuerto *d) {
        d->findChild<QCheckBox *>(QStringLiteral("Automatico"))->setChecked(automatic);
        auto *combo = d->findChild<QComboBox *>(QStringLiteral("ComboBox"));
        // The ports here are at most 1 and 2, so the prefix cannot hit COM 10 or above. Without a
        // receiver there is no COM 1 entry and the selection stays as it was.
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(QStringLiteral("COM 1")))
                combo->setCurrentIndex(i);
        d->findChild<QPushButton *>(QLatin1String(accept ? "BitBtn1" : "BitBtn2"))->click();
    });
    w->ConfigurarPuerto1Click();
    QCOMPARE(w->Comm()->PortNum(), port);
    QCOMPARE(w->Comm()->Connected(), connected);
    QCOMPARE(GConfig().ComPort, stored);
    const QByteArray ini = readBytes(GConfig().FileName());
    // Cancel must leave the key out of the file altogether; a written default would count as a
    // stored value in the next session.
    if (stored == -1)
        QVERIFY(!ini.contains("Comport="));
    else
        QVERIFY(ini.contains(QByteArray("Comport=" + QByteArray::number(stored) + "\r\n")));
    // Only the search that finds nothing puts up a box. Choosing the port by hand and cancelling
    // are both silent.
    QCOMPARE(countShown(TDialogHook::Kind::Error), receiver ? 0 : 1);
    // The port is the connection only while the receiver answers on it.
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("StatusPanel2"))->text(),
             connected ? QStringLiteral("  Conexión: COM %1").arg(port)
                       : QStringLiteral("  COM %1 no responde").arg(port));
}

// No port at start: a receiver plugged in later is found by "Conectar", on
// the stored port when it has come back, else on the first port there is.
void TstMain::receiverPluggedInLater_data()
{
    // silentPort is a second port that never answers, 0 for none. With 3 silent and the receiver
    // on the stored 9, going by order alone would stop at 3, so this row shows that the stored
    // port comes first.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("silentPort");
    QTest::addColumn<int>("receiverPort");
    QTest::newRow("the only port") << QByteArray() << 0 << 4;
    QTest::newRow("the first port") << QByteArray() << 7 << 2;
    QTest::newRow("the stored port") << QByteArray("Comport=9\r\n") << 3 << 9;
}

void TstMain::receiverPluggedInLater()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, silentPort);
    QFETCH(int, receiverPort);
    if (!ini.isEmpty())
        writeIni(ini);
    auto w = makeMain();
    QVERIFY(startUp(*w));
    QCOMPARE(w->Comm()->PortNum(), 0);
    auto *panel = w->findChild<QLabel *>(QStringLiteral("StatusPanel2"));
    QCOMPARE(panel->text(), QStringLiteral("  No hay conexión"));

    TReceiverSim sim;
    QVERIFY(sim.Start());
    // Registered only after the start-up search has ended with no port, which stands for plugging
    // the receiver in while the program is running.
    TCommUnit::SetPortDevice(receiverPort, sim.DevicePath());
    if (silentPort)
        TCommUnit::SetPortDevice(silentPort, QStringLiteral("/dev/null"));
    TLinkTimeOuts quick;
    quick.Identify = 100;
    w->Comm()->SetTimeOuts(quick);
    w->findChild<QToolButton *>(QStringLiteral("Conectar"))->click();
    QCOMPARE(w->Comm()->PortNum(), receiverPort);
    QVERIFY(w->Comm()->Connected());
    QCOMPARE(panel->text(), QStringLiteral("  Conexión: COM %1").arg(receiverPort));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("ImageLed"))->property("lit").toBool(), true);
    // A connection made is shown by the lamp and the panel alone.
    QCOMPARE(TDialogHook::shown().size(), 0);
}

// "Conectar" that reaches no receiver says why, by button and by menu, in
// the port window's words; the look at start-up says nothing.
void TstMain::conectarSaysWhy_data()
{
    QTest::addColumn<int>("ports"); // 0 none, 1 two that never answer, 2 one held by another program, 3 one refused
    QTest::newRow("no serial port") << 0;
    QTest::newRow("no receiver on any port") << 1;
    QTest::newRow("in use") << 2;
    QTest::newRow("refused") << 3;
}

void TstMain::conectarSaysWhy()
{
    QFETCH(int, ports);
    // Taking away the access rights does not stop root, so the refusal cannot be brought about for
    // that user.
    if (ports == 3 && ::geteuid() == 0)
        QSKIP("root opens any device");
    TRawPty pty;
    QVERIFY(!pty.path.isEmpty());
    // Declared outside the switch so that the other process keeps the device held during both
    // attempts; leaving the case must not let it go.
    std::unique_ptr<THolder> holder;
    // Every case begins with message 904. All but the one with mute ports add a blank line and the
    // reason, naming the port and its device where a port is to blame.
    QString expected = LangText(904);
    switch (ports) {
    case 0: expected += QStringLiteral("\n\n") + LangText(5406); break;
    case 1:
        TCommUnit::SetPortDevice(2, QStringLiteral("/dev/null"));
        TCommUnit::SetPortDevice(6, pty.path);
        break;
    case 2:
        holder = std::make_unique<THolder>(pty.path);
        QVERIFY2(holder->held, holder->process.readAllStandardError().constData());
        TCommUnit::SetPortDevice(2, pty.path);
        expected += QStringLiteral("\n\n") + LangFormat(5405, {QStringLiteral("COM2 (") + pty.path + u')'});
        break;
    case 3:
        // The descriptor already open in this test keeps working, but a new attempt to open the
        // device by its path is refused.
        QCOMPARE(::fchmod(pty.slave, 0), 0);
        TCommUnit::SetPortDevice(2, pty.path);
        expected += QStringLiteral("\n\n") + LangFormat(5401, {QStringLiteral("COM2 (") + pty.path + u')'});
        break;
    }
    // The case with two mute ports starts on COM2, so there is a port in force whose number must
    // survive the search through the others.
    auto w = makeMain(ports == 1 ? QStringList{QStringLiteral("COM2")} : QStringList());
    TLinkTimeOuts quick;
    quick.Identify = 100;
    w->Comm()->SetTimeOuts(quick);
    QVERIFY(startUp(*w));
    // The search at start-up meets the same obstacles but must keep quiet, since the user has not
    // asked for a connection yet.
    QCOMPARE(TDialogHook::shown().size(), 0);
    const int port = w->Comm()->PortNum();

    w->findChild<QToolButton *>(QStringLiteral("Conectar"))->click();
    w->findChild<QAction *>(QStringLiteral("Conectar1"))->trigger();
    const QList<TDialogHook::Shown> shown = TDialogHook::shown();
    // One box for the button and one for the menu command, with the same wording.
    QCOMPARE(shown.size(), 2);
    for (const TDialogHook::Shown &box : shown) {
        QCOMPARE(box.kind, TDialogHook::Kind::Error);
        QVERIFY2(box.text.startsWith(expected), qPrintable(box.text));
    }
    QVERIFY(!w->Comm()->Connected());
    // Every port was tried; the one in force before stays.
    QCOMPARE(w->Comm()->PortNum(), port);
}

// The text without the two leading blanks that the status panel puts in front. Port 0 means that
// there is no port; with a port, the flag decides between a connection and a port that does not
// answer.
void TstMain::connectionText_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("text");
    QTest::newRow("no port") << 0 << false << QStringLiteral("No hay conexión");
    QTest::newRow("port, nobody answers") << 3 << false << QStringLiteral("COM 3 no responde");
    QTest::newRow("receiver answered") << 3 << true << QStringLiteral("Conexión: COM 3");
    QTest::newRow("two digits") << 12 << true << QStringLiteral("Conexión: COM 12");
}

void TstMain::connectionText()
{
    QFETCH(int, port);
    QFETCH(bool, connected);
    QFETCH(QString, text);
    // A static function of its two arguments, so it can be checked without building a window or a
    // link.
    QCOMPARE(TFMain::ConnectionText(port, connected), text);
}

// The test class is declared in a source file and not in a header, so the generated moc code has
// to be included at the end, after the class is known.
QTEST_MAIN(TstMain)
#include "tst_main.moc"
