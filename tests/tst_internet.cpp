// SPDX-License-Identifier: GPL-3.0-or-later
// The download window driven offscreen against a local HTTP server: its
// controls, the position and block it asks for, failures in one box, cancel,
// and its lines through the SDX reader, the check and the merge window.
#include "HttpFixture.h"
#include "ModalUtil.h"
#include "ScratchConfig.h"
#include "SdxFixture.h"

#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/formats/SdxFormat.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/Wait.h"
#include "windows/import/ChooseUpd.h"
#include "windows/import/Internet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

using httptest::TServe;

namespace {

// The path asked for when the list shows Astra 19.2° East: position code 192, padded to four
// digits. Tests that need a failing or slow reply register it under this path, beside the "*"
// reply that init() sets up.
const QByteArray ListPath = "/_data/0192.sdx";

} // namespace

// Each test gets a fresh scratch configuration and a fresh server, puts the server's address into
// the host slot of the block it expects, and then drives a real TFInternet through run(). What
// counts is checked from both ends: Lines() and the recorded boxes on the window's side,
// requests() and clientCloses() on the server's side. cleanup() runs after each data row too, and
// fails the row if the temporary folder has changed.
class TstInternet : public QObject {
    Q_OBJECT

    QTemporaryDir FTemp, FSettings;
    // Content of a file that is already in the temporary folder under a plausible list name.
    // cleanup() compares it byte for byte, so a download that wrote over or deleted that file
    // would fail the test.
    const QByteArray Planted = "left by somebody else\r\n";
    // A list of 12 channels, served by default and compared with the lines received;
    // throughTheMerge() counts on the number 12.
    const QByteArray FList = sdxtest::sdxList(12);
    // Made anew in init(), so requests() and clientCloses() start from nothing in each test and
    // can be compared exactly.
    std::unique_ptr<httptest::THttpServer> FServer;

    QString planted() const { return FTemp.filePath(QStringLiteral("S0001.SDX")); }
    // Blocks count from 1 and the array from 0: block 2 is Hosts[1]. A block of 0 would wrap round
    // to a huge index.
    void setHost(int block, const QString &host) { GConfig().Hosts[size_t(block - 1)] = host; }
    // The window run with `act` once it is up; `act` presses Importar or closes it.
    bool run(TFInternet &w, const std::function<void(TFInternet &)> &act)
    {
        // Queued before Execute() blocks, so it fires inside the window's own event loop. A click
        // on Importar has to return with the download finished: if the window is still visible
        // after `act`, it is rejected and run() gives false. That also keeps a test from hanging
        // when a QCOMPARE inside `act` fails, since such a failure returns from `act` alone.
        QTimer::singleShot(0, &w, [&w, act] {
            act(w);
            if (w.isVisible())
                w.reject();
        });
        return w.Execute();
    }
    // Keeps the order in which the boxes came up. The record reaches back to the clear() in
    // init(), so it covers the current test or data row.
    QList<TDialogHook::Shown> errorBoxes() const
    {
        QList<TDialogHook::Shown> boxes;
        for (const TDialogHook::Shown &s : TDialogHook::shown())
            if (s.kind == TDialogHook::Kind::Error)
                boxes << s;
        return boxes;
    }

private slots:
    void initTestCase()
    {
        // Set before any window exists, so that temporary files made through the usual folder land
        // in FTemp, where cleanup() looks for them.
        qputenv("TMPDIR", FTemp.path().toLocal8Bit());
        // A proxy taken from the environment could keep the requests from reaching the local
        // server.
        qunsetenv("http_proxy");
        QFile f(planted());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Planted);
        TDialogHook::setSilent(true);
    }
    void init()
    {
        // Where the settings go: a scratch program folder, nothing written elsewhere.
        CreateGConfig(configfixture::scratchFolders(FSettings.path(), FSettings.path() + QStringLiteral("/user")));
        GConfig().Modified = false;
        FServer = std::make_unique<httptest::THttpServer>();
        TServe s;
        s.Body = FList;
        // The same list for whatever path is asked, because typedPositions() asks for many
        // different ones and checks the path through requests().
        FServer->serve("*", s);
        TDialogHook::clear();
    }
    void cleanup()
    {
        modaltest::dropPollers();
        FServer.reset();
        DestroyGConfig();
        // Nothing left in the temporary folder but what was there.
        QCOMPARE(QDir(FTemp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("S0001.SDX")});
        QFile f(planted());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), Planted);
    }

    void prepared();
    void importsAstra();
    void typedPositions_data();
    void typedPositions();
    void failures_data();
    void failures();
    void noHostForTheBlock();
    void notAPosition();
    void cancel_data();
    void cancel();
    void throughTheMerge();
};

// `act` presses nothing that closes the window, so run() rejects it. That is also the case of
// leaving without a download: false, no lines and no request sent.
void TstInternet::prepared()
{
    TFInternet w;
    const bool ok = run(w, [](TFInternet &d) {
        QCOMPARE(d.windowTitle(), LangText(1601));
        QCOMPARE(d.ComboBox1->count(), 44);
        QCOMPARE(d.ComboBox1->currentIndex(), 6);
        QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("Astra 19.2\u00B0 Este"));
        QCOMPARE(d.ComboBox1->itemText(43), QStringLiteral("Thor 2,3 .8\u00B0 Oeste"));
        // Auto and the nine blocks, so the index of an item is the block number itself;
        // typedPositions() selects by that index.
        QCOMPARE(d.ComboBox2->count(), 10);
        QCOMPARE(d.ComboBox2->currentText(), LangText(1612));
        QCOMPARE(d.Orientacion->currentText(), LangText(1608));
        QCOMPARE(d.Orientacion->itemText(1), LangText(1609));
        QCOMPARE(d.BitBtn1->text(), LangText(1607));
        QCOMPARE(d.CheckBox1->text(), LangText(1606));
        QVERIFY(!d.CheckBox1->isChecked());
        QVERIFY(d.Wait() && !d.Wait()->isVisible());
        const QList<QWidget *> typed{d.Label2, d.Label3, d.Label4, d.Grados, d.Orientacion, d.ComboBox2};
        const QList<QWidget *> listed{d.Label1, d.ComboBox1};
        // The box starts unticked, so the first pass changes nothing and checks the state the
        // window opens with; the other two check the switch in both directions.
        for (const bool tick : {false, true, false}) {
            d.CheckBox1->setChecked(tick);
            for (QWidget *c : typed)
                QCOMPARE(c->isEnabled(), tick);
            for (QWidget *c : listed)
                QCOMPARE(c->isEnabled(), !tick);
        }
        // Typing goes through the whole-text check: 180.0 at most, one decimal.
        d.CheckBox1->setChecked(true);
        // The third key would make 181, above 180.0, so it is dropped and "18" stays. In "150.05"
        // below, the last key would be a second decimal and is dropped likewise.
        QTest::keyClicks(d.Grados, QStringLiteral("181"));
        QCOMPARE(d.Grados->text(), QStringLiteral("18"));
        d.Grados->clear();
        QTest::keyClicks(d.Grados, QStringLiteral("150.05"));
        QCOMPARE(d.Grados->text(), QStringLiteral("150.0"));
    });
    QVERIFY(!ok);
    QVERIFY(w.Lines().isEmpty());
    QVERIFY(FServer->requests().isEmpty());
}

void TstInternet::importsAstra()
{
    // Code 192 falls in block 2, which holds 190 to 409.
    setHost(2, FServer->host());
    TFInternet w;
    QVERIFY(run(w, [](TFInternet &d) { QTest::mouseClick(d.BitBtn1, Qt::LeftButton); }));
    QCOMPARE(w.Lines(), SplitLines(FList));
    // One request and no more: the list is fetched in a single GET, without a probe beforehand.
    QCOMPARE(FServer->requests(), QList<QByteArray>{"GET /_data/0192.sdx HTTP/1.1"});
    QVERIFY(TDialogHook::shown().isEmpty());
    QVERIFY(!w.Wait()->isVisible());
    QVERIFY(w.isEnabled());
}

// The path carries the position in tenths of a degree, counted eastwards from 0 to 3600. West is
// taken from the full circle: 30.0 W is 3600 - 300 = 3300, and 0.8 W is 3600 - 8 = 3592.
void TstInternet::typedPositions_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<bool>("west");
    QTest::addColumn<int>("blockItem"); // 0 Auto, else the block
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("block");
    QTest::newRow("19.0 E") << QStringLiteral("19.0") << false << 0 << QByteArray("/_data/0190.sdx") << 2;
    QTest::newRow("18.9 E") << QStringLiteral("18.9") << false << 0 << QByteArray("/_data/0189.sdx") << 1;
    QTest::newRow("30.0 W") << QStringLiteral("30.0") << true << 0 << QByteArray("/_data/3300.sdx") << 9;
    QTest::newRow("0.8 W") << QStringLiteral("0.8") << true << 0 << QByteArray("/_data/3592.sdx") << 9;
    QTest::newRow("first place blank") << QStringLiteral(" 5.0") << false << 0 << QByteArray("/_data/0050.sdx") << 1;
    // Auto would give block 3 for code 420; the chosen block decides the host and leaves the path
    // as it was.
    QTest::newRow("42.0 E, block 5") << QStringLiteral("42.0") << false << 5 << QByteArray("/_data/0420.sdx") << 5;
    QTest::newRow("100.0 E") << QStringLiteral("100.0") << false << 0 << QByteArray("/_data/1000.sdx") << 4;
    QTest::newRow("150.0 W") << QStringLiteral("150.0") << true << 0 << QByteArray("/_data/2100.sdx") << 6;
    QTest::newRow("180.0 E") << QStringLiteral("180.0") << false << 0 << QByteArray("/_data/1800.sdx") << 5;
}

void TstInternet::typedPositions()
{
    QFETCH(QString, degrees);
    QFETCH(bool, west);
    QFETCH(int, blockItem);
    QFETCH(QByteArray, path);
    QFETCH(int, block);
    // Only the expected block has a host: any other one would end in a box.
    setHost(block, FServer->host());
    TFInternet w;
    const bool ok = run(w, [&](TFInternet &d) {
        // Has to come first: the degrees, the side and the block stay disabled until the box is
        // ticked.
        QTest::mouseClick(d.CheckBox1, Qt::LeftButton);
        QTest::keyClicks(d.Grados, degrees);
        // Makes sure that the field took every key, the leading blank of " 5.0" included, before
        // the download is judged.
        QCOMPARE(d.Grados->text(), degrees);
        d.Orientacion->setCurrentIndex(west ? 1 : 0);
        d.ComboBox2->setCurrentIndex(blockItem);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    // value(0) gives an empty record when no box came up, where at(0) would assert.
    QVERIFY2(ok, qPrintable(errorBoxes().value(0).text));
    QCOMPARE(FServer->requests(), QList<QByteArray>{"GET " + path + " HTTP/1.1"});
}

void TstInternet::failures_data()
{
    QTest::addColumn<TServe>("reply");
    QTest::addColumn<QString>("reason");
    TServe missing;
    missing.Status = "404 Not Found";
    missing.Body = "<html><body>Not here</body></html>";
    QTest::newRow("404") << missing << QStringLiteral("404 Not Found");
    // Keeps the HTML body and changes the status alone, so the refusal has to come from the
    // content.
    TServe page = missing;
    page.Status = "200 OK";
    QTest::newRow("200 with HTML") << page << QStringLiteral("no es una lista de canales SDX");
    TServe cut;
    cut.Body = FList;
    // The server stops 100 bytes before the end. The part that did arrive must not be passed on as
    // a list.
    cut.Send = FList.size() - 100;
    QTest::newRow("cut short") << cut << QStringLiteral("terminó tras");
    TServe silent;
    silent.Body = FList;
    silent.Silent = true;
    // The 300 ms in the text is the IdleMs that failures() sets; the two have to change together.
    QTest::newRow("silence") << silent << QStringLiteral("no llegan datos del servidor desde hace 300 ms");
}

void TstInternet::failures()
{
    QFETCH(TServe, reply);
    QFETCH(QString, reason);
    FServer->serve(ListPath, reply);
    setHost(2, FServer->host());
    TFInternet w;
    // Shortens the wait for the silent server, and must be set before the click that starts the
    // download.
    w.Limits.IdleMs = 300;
    QVERIFY(!run(w, [](TFInternet &d) { QTest::mouseClick(d.BitBtn1, Qt::LeftButton); }));
    QVERIFY(w.Lines().isEmpty());
    const QList<TDialogHook::Shown> boxes = errorBoxes();
    QCOMPARE(boxes.size(), 1);
    // Together with the line above: one error box, and no box of another kind beside it.
    QCOMPARE(TDialogHook::shown().size(), 1);
    const QStringList lines = boxes.at(0).text.split(u'\n');
    // The first line is the general message, the second the full address followed by the reason.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), LangText(1611));
    QVERIFY2(lines.at(1).startsWith(QString::fromLatin1(FServer->url(ListPath))), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(1).contains(reason), qPrintable(lines.at(1)));
    QVERIFY(!w.Wait()->isVisible());
}

void TstInternet::noHostForTheBlock()
{
    setHost(1, FServer->host()); // not the one Astra needs
    TFInternet w;
    bool openAfter = false;
    QVERIFY(!run(w, [&](TFInternet &d) {
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        // Read while still inside `act`, because run() rejects a window that is left open and it
        // would look closed afterwards.
        openAfter = d.isVisible();
    }));
    QVERIFY(openAfter); // another satellite may be chosen
    const QList<TDialogHook::Shown> boxes = errorBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.at(0).text.startsWith(LangText(1611) + QStringLiteral("\nNo hay ningún servidor para el bloque 2: Host2= en ")),
             qPrintable(boxes.at(0).text));
    QVERIFY(boxes.at(0).text.contains(QDir::toNativeSeparators(GConfig().FileName())));
    QVERIFY(FServer->requests().isEmpty());
    QVERIFY(!w.Wait()->isVisible());
}

// Two failures in one window: the second click can work because the first leaves the window open.
// Each gives its own box, in order, and neither gets as far as a request.
void TstInternet::notAPosition()
{
    setHost(2, FServer->host());
    setHost(9, QStringLiteral("ftp://list.example"));
    TFInternet w;
    QVERIFY(!run(w, [](TFInternet &d) {
        d.CheckBox1->setChecked(true);
        // setText() does not consult a validator, whereas typed keys stop at "18". The value
        // therefore has to be checked again on Importar.
        d.Grados->setText(QStringLiteral("181")); // past the field's check, as a program could
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        // A host that is no address: named with its setting.
        d.Grados->setText(QStringLiteral("30"));
        // 30 W is code 3300, which Auto puts in block 9, the one with the ftp host.
        d.Orientacion->setCurrentIndex(1);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    }));
    const QList<TDialogHook::Shown> boxes = errorBoxes();
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.at(0).text.contains(QStringLiteral("'181' no es una posición")), qPrintable(boxes.at(0).text));
    QVERIFY2(boxes.at(1).text.contains(QStringLiteral("Host9: 'ftp://list.example'")), qPrintable(boxes.at(1).text));
    QVERIFY(FServer->requests().isEmpty());
}

void TstInternet::cancel_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Esc") << true;
}

void TstInternet::cancel()
{
    QFETCH(bool, escape);
    // Some 10 s for the whole list: only a cancel ends it early.
    TServe drip;
    // 20 bytes every 15 ms is about 1,300 bytes a second, slow enough for the poller to catch the
    // wait window with the bar part of the way.
    drip.Body = FList;
    drip.DripBytes = 20;
    drip.DripMs = 15;
    FServer->serve(ListPath, drip);
    setHost(2, FServer->host());
    TFInternet w;
    bool barMoved = false;
    QTimer press;
    press.setInterval(10);
    // Importar blocks inside its click, so the cancel has to come from a timer that runs in the
    // nested event loop. It holds back until the bar reaches 100, so that the cancel hits a
    // transfer under way and not one still connecting.
    connect(&press, &QTimer::timeout, &w, [&] {
        TFWait *wait = w.Wait();
        if (!wait || !wait->isVisible() || wait->Progress->value() < 100)
            return;
        // Stopped before pressing, so that a later tick cannot press a second time.
        press.stop();
        barMoved = true;
        QVERIFY(wait->Cancelar->isVisible() && wait->Cancelar->isEnabled());
        QVERIFY(!w.isEnabled()); // the window waits under the wait window
        if (escape)
            QTest::keyClick(wait, Qt::Key_Escape);
        else
            QTest::mouseClick(wait->Cancelar, Qt::LeftButton);
    });
    press.start();
    QVERIFY(!run(w, [](TFInternet &d) { QTest::mouseClick(d.BitBtn1, Qt::LeftButton); }));
    QVERIFY(barMoved);
    QVERIFY(w.Lines().isEmpty());
    // A cancel is no failure: the window gives no lines but shows no box either.
    QVERIFY(TDialogHook::shown().isEmpty());
    QVERIFY(!w.Wait()->isVisible());
    // Retried, because the server learns of the closed connection only when its events are next
    // processed.
    QTRY_COMPARE(FServer->clientCloses(), 1);
}

void TstInternet::throughTheMerge()
{
    // What the import does with the window: its lines through the SDX
    // reader, the import check and the merge window.
    setHost(2, FServer->host());
    TQIRAData current;
    current.SignatureFound = true;
    {
        TFInternet w;
        QVERIFY(run(w, [](TFInternet &d) { QTest::mouseClick(d.BitBtn1, Qt::LeftButton); }));
        TQIRAData import;
        QVERIFY(!SdxFormat::Read(w.Lines(), import).Failed());
        QVERIFY(!import.CheckErrors());
        QCOMPARE(import.Channels.Count(), 12);
        TFChooseUpd merge;
        // Stays -1 if the lambda never runs, so the comparison with 12 fails instead of passing
        // unnoticed.
        int rows = -1;
        // Queued before Execute() for the same reason as in run(): the merge window blocks until
        // its button is pressed.
        QTimer::singleShot(0, &merge, [&] {
            merge.CheckBox2->click(); // add the new channels
            rows = merge.List->model()->rowCount();
            QTest::mouseClick(merge.BitBtn1, Qt::LeftButton);
        });
        merge.Execute(current, import);
        // The current list starts empty, so all 12 imported channels count as new and each has a
        // row.
        QCOMPARE(rows, 12);
    }
    QCOMPARE(current.Channels.Count(), 12);
    // Trimmed, so that padding in the stored name does not matter to the comparison.
    QCOMPARE(current.Channels.Get(0)->Name.toByteArray().trimmed(), QByteArray("Chan 00000"));

    // A 404: no lines, so nothing reaches the reader and the list stays.
    TServe missing;
    missing.Status = "404 Not Found";
    FServer->serve(ListPath, missing);
    TQIRAData before;
    // Taken after the merge, so the comparison at the end is against the 12 channels and not an
    // empty list.
    before.Assign(current);
    TFInternet w;
    QVERIFY(!run(w, [](TFInternet &d) { QTest::mouseClick(d.BitBtn1, Qt::LeftButton); }));
    QVERIFY(w.Lines().isEmpty());
    QVERIFY(current.IsEqual(before));
}

// The windows need a QApplication, which this macro creates.
QTEST_MAIN(TstInternet)
#include "tst_internet.moc"
