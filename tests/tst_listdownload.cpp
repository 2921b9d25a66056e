// SPDX-License-Identifier: GPL-3.0-or-later
// The list download against a real HTTP server on the loopback: one table of
// replies, the proxy, cancel, and the body streamed to a temporary file that
// never outlives the transfer.
#include "FileSizeLimit.h"
#include "HttpFixture.h"
#include "SdxFixture.h"

#include "database/QIRAText.h"
#include "import/InternetList.h"
#include "link/ListDownload.h"
#include "support/Config.h"
#include "support/Progress.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using httptest::TServe;

namespace {

// ListAddress() yields this path for list number 192, padded to four digits. replies() reaches it
// that way, while most other tests ask the server for the full address.
const QByteArray ListPath = "/_data/0192.sdx";

// One row of replies_data(): what the server answers on each path, the limits for the download,
// and whether to address a port where nobody listens.
struct TCase {
    QMap<QByteArray, TServe> Replies;
    // Stays at the program's defaults unless the row is about a limit.
    TDownloadLimits Limits;
    bool DeadPort = false;
};

// Records what the transfer reports and cancels when asked to.
class TRecorder final : public TProgress {
public:
    // Gets the last reported position; left empty, the transfer is never cancelled.
    std::function<bool(qint64 pos)> CancelAt;
    std::function<void(qint64 pos)> OnStep;
    // Holds a total only when it differs from the one before. The value -1 means that the size is
    // not known yet.
    QList<qint64> Totals;
    // -1 until the first report, so a transfer that reported nothing can be told from one that
    // reported 0.
    qint64 Last = -1;
    // Mutable because cancelled() is const. It proves that the transfer does ask, even when nobody
    // wants to cancel.
    mutable bool Asked = false;

    void step(qint64 pos, qint64 max) override
    {
        Last = pos;
        if (Totals.isEmpty() || Totals.last() != max)
            Totals << max;
        if (OnStep)
            OnStep(pos);
    }
    bool cancelled() const override
    {
        Asked = true;
        // The first half of the test is needed, as calling an empty std::function throws.
        return CancelAt && CancelAt(Last);
    }
};

} // namespace

// Lets a whole TCase travel in a table column, from replies_data() to the QFETCH in replies().
Q_DECLARE_METATYPE(TCase)

class TstListDownload : public QObject {
    Q_OBJECT

    QTemporaryDir FTemp;
    // A file that was in the temporary folder before any download. cleanup() checks that it is
    // still there unchanged and alone, so a transfer may neither leave a file of its own nor reuse
    // or delete this one.
    const QByteArray Planted = "left by somebody else\r\n";
    QByteArray FList = sdxtest::sdxList(40);
    // Made anew for every row, so its request list and its count of closed connections start empty
    // and can be compared with exact numbers.
    std::unique_ptr<httptest::THttpServer> FServer;

    QString planted() const { return FTemp.filePath(QStringLiteral("S0001.SDX")); }
    // Nothing but the planted file in the temporary folder, as it was.
    void tempFolderUntouched()
    {
        // Hidden files are listed as well; a leftover whose name starts with a dot would otherwise
        // go unnoticed.
        const QStringList left = QDir(FTemp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList{QStringLiteral("S0001.SDX")});
        QFile f(planted());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), Planted);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(FTemp.isValid());
        // On Unix QDir::tempPath() follows TMPDIR, so downloads put their files where cleanup()
        // looks. The next line makes sure that it worked.
        qputenv("TMPDIR", FTemp.path().toLocal8Bit());
        QCOMPARE(QDir::tempPath(), FTemp.path());
        // A proxy set in the environment of whoever runs the tests would catch the requests meant
        // for the loopback server. proxy() sets one for itself.
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        qunsetenv("all_proxy");
        QFile f(planted());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Planted);
    }
    void init()
    {
        FServer = std::make_unique<httptest::THttpServer>();
    }
    void cleanup()
    {
        // The server is gone before the folder is examined, so this check covers each test, the
        // failed and cancelled transfers included.
        FServer.reset();
        tempFolderUntouched();
    }

    void replies_data();
    void replies();
    void progressStreamsToDisk();
    void cancel();
    void proxy();
    void temporaryFolderFull();
};

void TstListDownload::replies_data()
{
    // The column names must match the variable names in replies(), because QFETCH looks them up by
    // name.
    QTest::addColumn<TCase>("fault");
    QTest::addColumn<QString>("reason"); // empty: the list arrives; else a part of the reason

    const QByteArray html = "<html><head><title>Error</title></head><body>Sorry</body></html>";
    // Wraps a single reply for the list's own path, with default limits.
    const auto one = [](const TServe &s) {
        TCase c;
        c.Replies[ListPath] = s;
        return c;
    };
    TServe plain;
    plain.Body = FList;
    // A null QString marks success. replies() tests isNull(), so an empty but non-null string
    // would count as an expected failure.
    QTest::newRow("content-length") << one(plain) << QString();
    TServe chunked = plain;
    chunked.Chunked = true;
    QTest::newRow("chunked") << one(chunked) << QString();
    {
        TCase c;
        c.Replies[ListPath] = httptest::redirect("302 Found", "/lists/astra.sdx");
        c.Replies["/lists/astra.sdx"] = plain;
        QTest::newRow("302 to the list") << c << QString();
    }
    {
        // The list's path leads to /b and /b leads back, so the list is never reached and only the
        // transfer's own guard ends the chase.
        TCase c = one(httptest::redirect("302 Found", "/b"));
        c.Replies["/b"] = httptest::redirect("301 Moved Permanently", ListPath);
        QTest::newRow("redirect loop") << c << QStringLiteral("redirecci");
    }
    TServe redirectNowhere;
    redirectNowhere.Status = "302 Found";
    // Five redirects are followed and the sixth is refused. With 5, the list's path leads to /r1
    // and so on up to /r5, which holds the list.
    for (const int hops : {5, 6}) {
        TCase c;
        for (int i = 0; i < hops; ++i)
            c.Replies[i == 0 ? ListPath : "/r" + QByteArray::number(i)] =
                httptest::redirect("307 Temporary Redirect", "/r" + QByteArray::number(i + 1));
        c.Replies["/r" + QByteArray::number(hops)] = plain;
        QTest::addRow("%d redirects", hops) << c << (hops <= 5 ? QString() : QStringLiteral("redirecci"));
    }
    {
        // A redirect that never ends its body.
        TServe endless = httptest::redirect("302 Found", "/lists/astra.sdx");
        // Pieces of 16384 bytes against a cap of 20000: the second piece is already past it. The
        // cap must therefore hold for the body of a redirect too, not just for the list at its
        // target.
        endless.Body = QByteArray(64 * 1024, 'x');
        endless.Announce = -1;
        endless.DripBytes = 16 * 1024;
        endless.DripMs = 5;
        TCase c = one(endless);
        c.Replies["/lists/astra.sdx"] = plain;
        c.Limits.MaxBytes = 20000;
        QTest::newRow("redirect body past the cap") << c << QStringLiteral("mayor de lo que puede ser");
    }
    QTest::newRow("302 without Location") << one(redirectNowhere) << QStringLiteral("sin una dirección utilizable");
    // A redirect must not turn a download into the reading of a local file.
    QTest::newRow("redirect to a file") << one(httptest::redirect("302 Found", "file:///etc/hostname"))
                                        << QStringLiteral("redirecci");
    TServe missing;
    missing.Status = "404 Not Found";
    missing.Body = html;
    missing.Headers << "Content-Type: text/html";
    QTest::newRow("404 with HTML") << one(missing) << QStringLiteral("404 Not Found");
    TServe broken = missing;
    broken.Status = "500 Internal Server Error";
    QTest::newRow("500 with HTML") << one(broken) << QStringLiteral("500");
    // The body is the whole list, yet the status says part of one, and the status decides.
    TServe partial = plain;
    partial.Status = "206 Partial Content";
    QTest::newRow("206") << one(partial) << QStringLiteral("206");
    TServe refusedRange = plain;
    refusedRange.Status = "416 Range Not Satisfiable";
    refusedRange.Announce = 10;
    QTest::newRow("416 with a list") << one(refusedRange) << QStringLiteral("416");
    // Where the body ends must not be a matter of which header one reads.
    TServe twoLengths = plain;
    // With -1 the server announces no length of its own, so the two lines below are the only ones
    // sent.
    twoLengths.Announce = -1;
    twoLengths.Headers << "Content-Length: 10" << "Content-Length: 416";
    QTest::newRow("two different lengths") << one(twoLengths)
                                           << QStringLiteral("dos longitudes distintas (Content-Length 10 y 416)");
    // Repeating the same value leaves no doubt about the length, so this one is accepted.
    TServe sameTwice = plain;
    sameTwice.Announce = -1;
    sameTwice.Headers << "Content-Length: " + QByteArray::number(FList.size())
                      << "Content-Length: " + QByteArray::number(FList.size());
    QTest::newRow("the same length twice") << one(sameTwice) << QString();
    // Only plain digits that fit are a length. A lenient parser might read 12 out of "12abc" or
    // "+12", and the last value, about 1e20, is too large for 64 bits.
    for (const QByteArray &bad : {QByteArray("-5"), QByteArray("12abc"), QByteArray("+12"), QByteArray("1e3"),
                                  QByteArray("99999999999999999999")}) {
        TServe length = plain;
        length.Announce = -1;
        length.Headers << "Content-Length: " + bad;
        QTest::addRow("Content-Length %s", bad.constData())
            << one(length) << QStringLiteral("no es un número de bytes (Content-Length '%1')").arg(QLatin1String(bad));
    }
    TServe longLine = plain;
    // The value alone has 65536 bytes, and the header's name takes the line over the limit.
    longLine.Headers << "X-Padding: " + QByteArray(64 * 1024, 'a');
    QTest::newRow("header line over 64 KiB") << one(longLine) << QStringLiteral("cabecera de más de 65536 bytes");
    TServe longRedirect = httptest::redirect("302 Found", "/lists/astra.sdx");
    // The length of a redirect is checked like that of a list, although its body is of no
    // interest.
    longRedirect.Headers << "Content-Length: -1";
    QTest::newRow("redirect with a negative length") << one(longRedirect) << QStringLiteral("no es un número");
    // The status is fine here, so the page has to be recognised by its content.
    TServe page = missing;
    page.Status = "200 OK";
    QTest::newRow("200 with HTML") << one(page) << QStringLiteral("no es una lista de canales SDX");
    // 7919 is odd, so every 256 bytes in a row contain each byte value once, zero bytes and line
    // ends included.
    TServe binary;
    for (int i = 0; i < 4096; ++i)
        binary.Body += char((i * 7919) & 0xff);
    QTest::newRow("200 with binary") << one(binary) << QStringLiteral("no es una lista de canales SDX");
    QTest::newRow("200 empty") << one(TServe()) << QStringLiteral("respuesta vacía");
    TServe cut = plain;
    // Announces the whole list and sends half of it before closing.
    cut.Send = FList.size() / 2;
    QTest::newRow("shorter than announced") << one(cut) << QStringLiteral("terminó tras");
    // Inside the eighth line of the first piece: Qt itself notices a cut
    // chunked body only now and then.
    TServe cutChunked = chunked;
    cutChunked.Send = 6 + 1000;
    QTest::newRow("chunked, cut short") << one(cutChunked) << QStringLiteral("cortada");
    TServe noLength = plain;
    noLength.Announce = -1;
    QTest::newRow("no length, whole") << one(noLength) << QString();
    // Without a length, a closed connection looks like a normal end. Only the list itself can show
    // that its last 70 bytes are missing.
    noLength.Body.chop(70);
    QTest::newRow("no length, cut short") << one(noLength) << QStringLiteral("cortada");
    // Compressed bodies are never asked for: Qt would take one cut short for
    // a whole list. A server that sends one anyway is refused before any of
    // it is unpacked.
    TServe gz = plain;
    gz.Body = httptest::gzip(FList);
    gz.Headers << "Content-Encoding: gzip";
    QTest::newRow("gzip not asked for") << one(gz) << QStringLiteral("codificada como 'gzip'");
    TServe cutGz = gz;
    cutGz.Send = gz.Body.size() / 2;
    QTest::newRow("gzip, cut short") << one(cutGz) << QStringLiteral("codificada como 'gzip'");
    {
        TCase c = one(plain);
        // One byte below the size of the list, so an error of one in the comparison would let it
        // through.
        c.Limits.MaxBytes = FList.size() - 1;
        QTest::newRow("announced past the cap") << c << QStringLiteral("mayor de lo que puede ser");
    }
    {
        // Chunked replies announce no size, so here the cap can act only on the bytes as they
        // arrive.
        TCase c = one(chunked);
        c.Limits.MaxBytes = FList.size() - 1;
        QTest::newRow("delivered past the cap") << c << QStringLiteral("mayor de lo que puede ser");
    }
    {
        // Small on the wire, past the cap once unpacked.
        TServe bomb;
        bomb.Body = httptest::gzip(sdxtest::sdxList(20000));
        bomb.Headers << "Content-Encoding: gzip";
        TCase c = one(bomb);
        c.Limits.MaxBytes = 1 << 20;
        // Makes sure that the packed body fits under the cap; the refusal then comes from the
        // encoding and not from the size on the wire.
        QVERIFY(bomb.Body.size() < c.Limits.MaxBytes);
        QTest::newRow("gzip past the cap") << c << QStringLiteral("codificada como 'gzip'");
    }
    {
        TServe silent = plain;
        silent.Silent = true;
        TCase c = one(silent);
        c.Limits.IdleMs = 300;
        QTest::newRow("headers, then silence") << c << QStringLiteral("no llegan datos del servidor desde hace 300 ms");
    }
    {
        TServe drip = plain;
        drip.DripBytes = 64;
        drip.DripMs = 20; // some 2 s for the list, never long without data
        TCase c = one(drip);
        // Data comes every 20 ms, far below this, so the total time is the only limit that can end
        // the transfer.
        c.Limits.IdleMs = 5000;
        c.Limits.TotalMs = 800;
        QTest::newRow("slow drip past the total time") << c << QStringLiteral("no estaba completa después de 800 ms");
    }
    {
        TCase c;
        c.DeadPort = true;
        QTest::newRow("nobody listening") << c << QStringLiteral("refused");
    }
}

void TstListDownload::replies()
{
    QFETCH(TCase, fault);
    QFETCH(QString, reason);
    for (auto it = fault.Replies.cbegin(); it != fault.Replies.cend(); ++it)
        FServer->serve(it.key(), it.value());
    // The dead port replaces the server's address only here; the path and the rest of the test
    // stay the same.
    const QString host =
        fault.DeadPort ? QStringLiteral("127.0.0.1:%1").arg(httptest::deadPort()) : FServer->host();
    QUrl url;
    QString error;
    QVERIFY(ListAddress(host, 192, url, error));

    TRecorder progress;
    const TDownloadResult r = DownloadList(url, &progress, fault.Limits);
    QVERIFY(progress.Asked);
    if (reason.isNull()) {
        QVERIFY2(r.Ok(), qPrintable(r.Reason));
        QVERIFY(r.Reason.isEmpty());
        QCOMPARE(r.Lines, SplitLines(FList));
        QVERIFY(r.Body.isEmpty()); // not asked for
        // The first request goes to the list's own path, in the redirect rows too. value(0) gives
        // an empty array instead of failing when there was no request.
        QCOMPARE(FServer->requests().value(0), QByteArray("GET /_data/0192.sdx HTTP/1.1"));
        QVERIFY(FServer->heads().value(0).contains("\r\nAccept-Encoding: identity\r\n"));
        QVERIFY(progress.Last >= 0 && progress.Last <= FList.size());
        return;
    }
    QCOMPARE(r.Status, TDownloadStatus::Failed);
    // A failed transfer hands out nothing, not even the lines that did arrive.
    QVERIFY(r.Lines.isEmpty());
    QVERIFY(r.Body.isEmpty());
    // Compared without regard to case, because some reasons include wording from Qt or the system.
    QVERIFY2(r.Reason.contains(reason, Qt::CaseInsensitive), qPrintable(r.Reason));
    // The reason names the address that was asked for, also when a redirect led elsewhere.
    QVERIFY(r.Reason.startsWith(url.toDisplayString() + QStringLiteral(": ")));
    QVERIFY(!r.Reason.contains(u'\n'));
}

void TstListDownload::progressStreamsToDisk()
{
    // A big list: progress reports the announced total, the temporary file
    // grows as the bytes come, and the body is kept when asked for.
    // Some 4 MB in 300 ms, for many steps.
    const QByteArray big = sdxtest::sdxList(30000);
    TServe s;
    s.Body = big;
    s.DripBytes = 64 * 1024;
    s.DripMs = 5;
    FServer->serve(ListPath, s);
    TRecorder progress;
    qint64 behind = 0;
    progress.OnStep = [&](qint64 pos) {
        const QStringList files = QDir(FTemp.path()).entryList({QStringLiteral("qira-list-*")}, QDir::Files);
        // Compares the position just reported with what the temporary file holds at that moment,
        // and keeps the largest gap seen.
        if (files.size() == 1)
            behind = qMax(behind, pos - QFileInfo(FTemp.filePath(files.at(0))).size());
    };
    // The last argument asks for the raw body, which replies() checks is empty by default.
    const TDownloadResult r = DownloadList(QUrl(QString::fromLatin1(FServer->url(ListPath))), &progress, {}, true);
    QVERIFY2(r.Ok(), qPrintable(r.Reason));
    QCOMPARE(r.Body, big);
    QCOMPARE(r.Lines.size(), 30001);
    QCOMPARE(progress.Totals, (QList<qint64>{-1, big.size()})); // unknown until the headers came
    QVERIFY(progress.Last > big.size() / 2);
    // The file may lag by one 64 KiB piece at most. A transfer that gathered the list in memory
    // would fall behind by far more.
    QVERIFY2(behind <= 64 * 1024, qPrintable(QString::number(behind)));

    // Chunked: the size is not known until the end.
    s.Chunked = true;
    FServer->serve(ListPath, s);
    TRecorder unknown;
    QVERIFY(DownloadList(QUrl(QString::fromLatin1(FServer->url(ListPath))), &unknown).Ok());
    QCOMPARE(unknown.Totals.first(), qint64(-1));
}

void TstListDownload::cancel()
{
    TServe drip;
    drip.Body = FList;
    drip.DripBytes = 100;
    drip.DripMs = 20;
    FServer->serve(ListPath, drip);
    TRecorder progress;
    // At 100 bytes every 20 ms this is true after about three pieces, long before the list is
    // complete.
    progress.CancelAt = [](qint64 pos) { return pos >= 300; };
    const TDownloadResult r = DownloadList(QUrl(QString::fromLatin1(FServer->url(ListPath))), &progress);
    QCOMPARE(r.Status, TDownloadStatus::Cancelled);
    QVERIFY(r.Lines.isEmpty());
    // Cancelling is a status of its own and not a failure, so there is no reason to show.
    QVERIFY(r.Reason.isEmpty());
    QVERIFY(progress.Last < FList.size());
    // The server learns of the closed connection a little later, so the check is repeated with the
    // event loop running until it holds or time runs out.
    QTRY_COMPARE(FServer->clientCloses(), 1);
}

void TstListDownload::proxy()
{
    TServe s;
    s.Body = FList;
    FServer->serve(ListPath, s);
    TConfig settings{TConfigFolders()};
    settings.Modified = false;
    // Host() counts from 1 and the array from 0, so entry 1 is Host(2). Names under .invalid are
    // reserved and never resolve.
    settings.Hosts[1] = QStringLiteral("list2.invalid");
    QUrl url;
    QString error;
    QVERIFY(ListAddress(settings.Host(2), 192, url, error));

    // The test server plays the proxy, and the name in the address is left for it to deal with.
    qputenv("http_proxy", FServer->url("/"));
    const TDownloadResult proxied = DownloadList(url);
    // Taken out before the checks: a failing one would leave the function with the proxy still
    // set, and later downloads would go through it.
    qunsetenv("http_proxy");
    QVERIFY2(proxied.Ok(), qPrintable(proxied.Reason));
    // The full address in the request line is what a client sends to a proxy; a direct request
    // carries the path alone.
    QCOMPARE(FServer->requests(), QList<QByteArray>{"GET http://list2.invalid/_data/0192.sdx HTTP/1.1"});

    // Without it the name is looked up, and there is no such name.
    const TDownloadResult direct = DownloadList(url);
    QCOMPARE(direct.Status, TDownloadStatus::Failed);
    QVERIFY(!direct.Reason.isEmpty());
    // Still the one request from before, so the direct attempt did not reach the server.
    QCOMPARE(FServer->requests().size(), 1);
}

void TstListDownload::temporaryFolderFull()
{
    TServe s;
    s.Body = sdxtest::sdxList(400);
    FServer->serve(ListPath, s);
    // Declared outside the block so that the size limit is lifted again before the result is
    // examined.
    TDownloadResult r;
    {
        // No file may grow past 4096 bytes while this object lives, which makes writing the
        // temporary file fail part way as on a full disk. cleanup() then checks that the partial
        // file is gone.
        fsizetest::TFileSizeLimit full(4096);
        QVERIFY(full.ok());
        r = DownloadList(QUrl(QString::fromLatin1(FServer->url(ListPath))));
    }
    QCOMPARE(r.Status, TDownloadStatus::Failed);
    QVERIFY(r.Lines.isEmpty());
    QVERIFY2(r.Reason.contains(QStringLiteral("no se puede escribir el fichero temporal")), qPrintable(r.Reason));
}

// DownloadList() and the test server share this process and need Qt's event loop, but no GUI.
QTEST_GUILESS_MAIN(TstListDownload)
#include "tst_listdownload.moc"
