// qira-cli info and convert, run as the user runs them.

#include "DbFixture.h"
#include "database/QIRAData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QIRA_BINARY_DIR "/bin/qira-cli"), args);
    Run r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestCliFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void infoGoodFile();
    void infoBadFiles_data();
    void infoBadFiles();
    void convertRoundTrip();
    void convertFailureLeavesOutUntouched_data();
    void convertFailureLeavesOutUntouched();

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString path(const char *name) const { return FDir->filePath(QString::fromLatin1(name)); }
};

void TestCliFile::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void TestCliFile::infoGoodFile()
{
    QVERIFY(writeFile(path("list.dAT"), fixture::FullImage()));
    const Run r = runCli({QStringLiteral("info"), path("list.dAT")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QByteArray("signature: yes\nlnumber: 4711\nsatellites: 127\ntransponders: 2048\n"
                               "antennas: 127\nchannels: 2500\n"));
    QVERIFY(r.err.isEmpty());
}

void TestCliFile::infoBadFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // "<none>": do not create
    QTest::addColumn<int>("exitCode");
    QByteArray tooMany = fixture::FullImage();
    tooMany[12] = char(128);
    QTest::newRow("missing file") << "gone.Dat" << QByteArray("<none>") << 1;
    QTest::newRow("empty file") << "empty.Dat" << QByteArray() << 1;
    QTest::newRow("not an image") << "text.Dat" << QByteArray("hello world, this is not a list") << 1;
    QTest::newRow("header cut") << "cut.Dat" << fixture::FullImage().left(20) << 1;
    QTest::newRow("records cut") << "cut.Dat" << fixture::FullImage().left(40000) << 1;
    QTest::newRow("128 satellites") << "many.Dat" << tooMany << 1;
    QTest::newRow("unknown kind") << "list.xyz" << fixture::FullImage() << 2;
    QTest::newRow("no extension") << "list" << fixture::FullImage() << 2;
}

void TestCliFile::infoBadFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, exitCode);
    const QString file = FDir->filePath(name);
    if (content != "<none>")
        QVERIFY(writeFile(file, content));
    const Run r = runCli({QStringLiteral("info"), file});
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(r.out.isEmpty());
    QVERIFY(r.err.startsWith("qira-cli: "));
    if (exitCode == 1)
        QCOMPARE(r.err.count('\n'), 1); // one line
}

void TestCliFile::convertRoundTrip()
{
    const QByteArray image = fixture::FullImage();
    QVERIFY(writeFile(path("in.DAT"), image));
    QVERIFY(writeFile(path("out.dat"), QByteArray("old content")));
    const Run r = runCli({QStringLiteral("convert"), path("in.DAT"), path("out.dat")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.isEmpty());
    QCOMPARE(readFile(path("out.dat")), image);

    // An image from elsewhere (bits the writer never sets) comes out canonical.
    QByteArray foreign = image;
    foreign[3840 + 4] = char(0xFF);
    QVERIFY(writeFile(path("foreign.Dat"), foreign));
    QCOMPARE(runCli({QStringLiteral("convert"), path("foreign.Dat"), path("clean.Dat")}).exitCode, 0);
    QCOMPARE(uchar(readFile(path("clean.Dat")).at(3840 + 4)), uchar(0x0F));
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files).size(), 4); // no temporary left
}

void TestCliFile::convertFailureLeavesOutUntouched_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QString>("inName");
    QTest::addColumn<QString>("outName");
    QTest::addColumn<int>("exitCode");
    const QByteArray good = fixture::FullImage();
    QTest::newRow("bad magic") << QByteArray("not a receiver image at all") << "in.Dat" << "out.Dat" << 1;
    QTest::newRow("cut image") << good.left(31000) << "in.Dat" << "out.Dat" << 1;
    QTest::newRow("missing input") << QByteArray("<none>") << "in.Dat" << "out.Dat" << 1;
    QTest::newRow("input is a folder") << QByteArray("<none>") << "sub.Dat" << "out.Dat" << 1;
    QTest::newRow("unknown input kind") << good << "in.bin" << "out.Dat" << 2;
    QTest::newRow("unknown output kind") << good << "in.Dat" << "out.img" << 2;
    QTest::newRow("output folder missing") << good << "in.Dat" << "nowhere/out.Dat" << 1;
}

void TestCliFile::convertFailureLeavesOutUntouched()
{
    QFETCH(QByteArray, in);
    QFETCH(QString, inName);
    QFETCH(QString, outName);
    QFETCH(int, exitCode);
    QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("sub.Dat")));
    const QString inFile = FDir->filePath(inName);
    const QString outFile = FDir->filePath(outName);
    if (in != "<none>")
        QVERIFY(writeFile(inFile, in));
    const bool outExists = !outName.contains(u'/');
    if (outExists)
        QVERIFY(writeFile(outFile, QByteArray("keep me")));
    const QStringList before = QDir(FDir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);

    const Run r = runCli({QStringLiteral("convert"), inFile, outFile});
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(r.err.startsWith("qira-cli: "));
    if (outExists)
        QCOMPARE(readFile(outFile), QByteArray("keep me"));
    else
        QVERIFY(!QFile::exists(outFile));
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), before);

    QCOMPARE(runCli({QStringLiteral("convert"), inFile}).exitCode, 2);
}

QTEST_GUILESS_MAIN(TestCliFile)
#include "tst_clifile.moc"
