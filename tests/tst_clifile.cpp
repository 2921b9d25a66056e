// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli info and convert, run as the user runs them.

#include "CliRunner.h"
#include "DbFixture.h"
#include "PosixOnly.h"
#include "database/QIRAData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using clitest::readFile;
using clitest::runCli;
using clitest::writeFile;
using Run = clitest::TCliRun;

// Starts the command line tool as a separate process and checks what a user or script would
// notice: exit code, stdout, stderr and the files left in the folder. Each test gets a fresh
// temporary folder, puts its input there and runs the tool through runCli, or through a shell
// where a name cannot be passed as a QString. Code 0 stands for success, 1 for a file or device
// that fails, 2 for wrong usage or an unknown kind of file. The tests for "--" share one table of
// rows, which is also checked against the commands that the help lists.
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
    void convertSameFileAndSpecialTargets();
    void usageErrors_data();
    void usageErrors();
    void help();
    void commandHelp_data();
    void commandHelp();
    void namesNotInTheSystemsEncoding();
    void endOfOptions_data();
    void endOfOptions();
    void endOfOptionsForEveryCommand();
    void noRuntimeFolderNoWarning();

private:
    std::unique_ptr<QTemporaryDir> FDir;
    // Takes plain Latin-1 names; the tests that have a QString at hand call FDir->filePath()
    // directly.
    QString path(const char *name) const { return FDir->filePath(QString::fromLatin1(name)); }
};

void TestCliFile::init()
{
    // Replacing the pointer removes the folder of the previous test or data row with all it holds,
    // so the file counts below start from nothing.
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void TestCliFile::infoGoodFile()
{
    // The odd spelling of the extension is deliberate: the kind has to be recognised whatever the
    // case of its letters.
    QVERIFY(writeFile(path("list.dAT"), fixture::FullImage()));
    const Run r = runCli({QStringLiteral("info"), path("list.dAT")});
    QCOMPARE(r.code, 0);
    // The whole output is compared, so a new line or a changed order in info has to be entered
    // here too.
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
    // Makes the image claim 128 satellites, one more than the 127 of the full fixture, while the
    // rest of it stays good.
    tooMany[12] = char(128);
    QTest::newRow("missing file") << "gone.Dat" << QByteArray("<none>") << 1;
    QTest::newRow("empty file") << "empty.Dat" << QByteArray() << 1;
    QTest::newRow("not an image") << "text.Dat" << QByteArray("hello world, this is not a list") << 1;
    QTest::newRow("header cut") << "cut.Dat" << fixture::FullImage().left(20) << 1;
    // Long enough to get past the header, unlike the 20 bytes above, so it is the records that run
    // out.
    QTest::newRow("records cut") << "cut.Dat" << fixture::FullImage().left(40000) << 1;
    QTest::newRow("128 satellites") << "many.Dat" << tooMany << 1;
    // The content is a good image in this row and the next; the name alone leads to code 2.
    QTest::newRow("unknown kind") << "list.xyz" << fixture::FullImage() << 2;
    QTest::newRow("no extension") << "list" << fixture::FullImage() << 2;
    // Special files: refused at once, never opened (a FIFO would block).
    QTest::newRow("a folder") << "sub.Dat" << QByteArray("<dir>") << 1;
    QTest::newRow("a FIFO") << "pipe.Dat" << QByteArray("<fifo>") << 1;
    QTest::newRow("a device") << "zero.Dat" << QByteArray("<zero>") << 1;
    QTest::newRow("over 64 MiB") << "huge.Txt" << QByteArray("<huge>") << 1;
    // No list of their kind without a record (they read as 24 satellites or
    // as an empty list).
    QTest::newRow("MAX of garbage") << "g.Max" << QByteArray("garbage\r\n") << 1;
    QTest::newRow("SDX of garbage") << "g.Sdx" << QByteArray("garbage") << 1;
}

void TestCliFile::infoBadFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, exitCode);
    const QString file = FDir->filePath(name);
    // Asked only for the rows that need a FIFO or a device, so the others are not held back on
    // other systems. It has to come before the branches below, which create those files.
    if (content == "<fifo>" || content == "<zero>")
        QIRA_POSIX_ONLY();
    if (content == "<dir>")
        QVERIFY(QDir(FDir->path()).mkdir(name));
    else if (content == "<fifo>")
        QVERIFY(posixtest::makeFifo(file));
    else if (content == "<zero>")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    else if (content == "<huge>") // sparse: costs no disk
        QVERIFY(writeFile(file, QByteArray()) && QFile::resize(file, 64 * 1024 * 1024 + 1));
    else if (content != "<none>")
        QVERIFY(writeFile(file, content));
    const Run r = runCli({QStringLiteral("info"), file});
    QCOMPARE(r.code, exitCode);
    // A script reading stdout must not take part of a failed info for a result, so the message
    // goes to stderr alone.
    QVERIFY(r.out.isEmpty());
    QVERIFY(r.err.startsWith("qira-cli: "));
    QCOMPARE(r.err.count('\n'), 1); // one line
}

void TestCliFile::convertRoundTrip()
{
    const QByteArray image = fixture::FullImage();
    QVERIFY(writeFile(path("in.DAT"), image));
    // The target exists already and has other content, so this also shows that convert replaces a
    // file instead of adding to it.
    QVERIFY(writeFile(path("out.dat"), QByteArray("old content")));
    const Run r = runCli({QStringLiteral("convert"), path("in.DAT"), path("out.dat")});
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.isEmpty());
    // Reading and writing the fixture must give back the same bytes; a field lost in either
    // direction would show up here.
    QCOMPARE(readFile(path("out.dat")), image);

    // An image from elsewhere (bits the writer never sets) comes out canonical.
    QByteArray foreign = image;
    // Sets all eight bits of one byte in the records; the low four are data, the high four are
    // left clear by the writer, so FF has to come out as 0F.
    foreign[3840 + 4] = char(0xFF);
    QVERIFY(writeFile(path("foreign.Dat"), foreign));
    QCOMPARE(runCli({QStringLiteral("convert"), path("foreign.Dat"), path("clean.Dat")}).code, 0);
    QCOMPARE(uchar(readFile(path("clean.Dat")).at(3840 + 4)), uchar(0x0F));
    // The four are in.DAT, out.dat, foreign.Dat and clean.Dat. A test step that adds a file has to
    // raise this number.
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
    // The image starts well and ends in the middle, so the failure comes after reading has begun,
    // and OUT must still be untouched.
    QTest::newRow("cut image") << good.left(31000) << "in.Dat" << "out.Dat" << 1;
    QTest::newRow("missing input") << QByteArray("<none>") << "in.Dat" << "out.Dat" << 1;
    QTest::newRow("input is a folder") << QByteArray("<none>") << "sub.Dat" << "out.Dat" << 1;
    QTest::newRow("unknown input kind") << good << "in.bin" << "out.Dat" << 2;
    // Both unknown kinds give 2 although the input is good, which keeps a mistyped extension apart
    // from a file that cannot be read or written.
    QTest::newRow("unknown output kind") << good << "in.Dat" << "out.img" << 2;
    QTest::newRow("output folder missing") << good << "in.Dat" << "nowhere/out.Dat" << 1;
    // Not even root may create files in /proc.
    QTest::newRow("output folder read-only") << good << "in.Dat" << "/proc/out.Dat" << 1;
}

void TestCliFile::convertFailureLeavesOutUntouched()
{
    QFETCH(QByteArray, in);
    QFETCH(QString, inName);
    QFETCH(QString, outName);
    QFETCH(int, exitCode);
    QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("sub.Dat")));
    const QString inFile = FDir->filePath(inName);
    // QDir::filePath returns an absolute name unchanged, so the /proc row really points there,
    // while the others land in the temporary folder.
    const QString outFile = QDir(FDir->path()).filePath(outName); // may be absolute
    if (in != "<none>")
        QVERIFY(writeFile(inFile, in));
    // A slash marks the two rows whose folder is missing or takes no files; there no old content
    // can be put in place, and the test checks instead that nothing appeared.
    const bool outExists = !outName.contains(u'/');
    if (outExists)
        QVERIFY(writeFile(outFile, QByteArray("keep me")));
    // Taken after the setup and before the command, so that a temporary file left behind by a
    // failed convert makes the lists differ.
    const QStringList before = QDir(FDir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);

    const Run r = runCli({QStringLiteral("convert"), inFile, outFile});
    QCOMPARE(r.code, exitCode);
    QVERIFY(r.err.startsWith("qira-cli: "));
    if (outExists)
        QCOMPARE(readFile(outFile), QByteArray("keep me"));
    else
        QVERIFY(!QFile::exists(outFile));
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), before);

    // Leaving OUT off is a usage error, whatever state the input of the row is in.
    QCOMPARE(runCli({QStringLiteral("convert"), inFile}).code, 2);
}

void TestCliFile::convertSameFileAndSpecialTargets()
{
    const QByteArray image = fixture::FullImage();
    QVERIFY(writeFile(path("list.Dat"), image));
    // With one file as IN and OUT, the input has to be read completely before the output takes its
    // place; otherwise the list would be cut or lost.
    QCOMPARE(runCli({QStringLiteral("convert"), path("list.Dat"), path("list.Dat")}).code, 0);
    QCOMPARE(readFile(path("list.Dat")), image);

    // A FIFO or a folder as the target is refused, not replaced by a file.
    QIRA_POSIX_ONLY();
    QVERIFY(posixtest::makeFifo(path("pipe.Dat")));
    QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("sub.Dat")));
    // Both names have a known extension, so it is the type of the existing target that leads to
    // the refusal, with code 1.
    for (const char *target : {"pipe.Dat", "sub.Dat"}) {
        const Run r = runCli({QStringLiteral("convert"), path("list.Dat"), path(target)});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err.count('\n'), 1);
    }
    struct stat st {};
    // Asks the system itself for the file type: a regular file put in the place of the FIFO would
    // still exist under the same name.
    QCOMPARE(::stat(QFile::encodeName(path("pipe.Dat")).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QVERIFY(QFileInfo(path("sub.Dat")).isDir());
    // The three are list.Dat, pipe.Dat and sub.Dat. QDir lists a FIFO only with the System filter;
    // without it the count would be 2.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 3);
}

void TestCliFile::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList();
    // --version is good on its own; the extra argument makes it an error instead of being ignored.
    QTest::newRow("version with more") << QStringList{u"--version"_qs, u"x"_qs};
    QTest::newRow("unknown command") << QStringList{u"frobnicate"_qs};
    QTest::newRow("info without file") << QStringList{u"info"_qs};
    QTest::newRow("info with two") << QStringList{u"info"_qs, u"a.Dat"_qs, u"b.Dat"_qs};
    // An empty argument counts as given but names no file, as when a script passes a variable that
    // was never set.
    QTest::newRow("info empty name") << QStringList{u"info"_qs, QString()};
    QTest::newRow("convert one name") << QStringList{u"convert"_qs, u"a.Dat"_qs};
    QTest::newRow("convert three names") << QStringList{u"convert"_qs, u"a.Dat"_qs, u"b.Dat"_qs, u"c.Dat"_qs};
    QTest::newRow("convert unknown option") << QStringList{u"convert"_qs, u"--fast"_qs, u"a.Dat"_qs, u"b.Dat"_qs};
    // The option is valid here but both names are missing; the row with one name below covers the
    // step between.
    QTest::newRow("check option only") << QStringList{u"check"_qs, u"--fix"_qs};
    QTest::newRow("check unknown option") << QStringList{u"check"_qs, u"--all"_qs};
    QTest::newRow("check --fix one name") << QStringList{u"check"_qs, u"--fix"_qs, u"a.Dat"_qs};
    QTest::newRow("purge one name") << QStringList{u"purge"_qs, u"a.Dat"_qs};
    QTest::newRow("lang-template empty") << QStringList{u"lang-template"_qs, QString()};
    // Never a file name: an argument that starts with '-' and is no option.
    QTest::newRow("lang-template option as a name") << QStringList{u"lang-template"_qs, u"-o.LNG"_qs};
    QTest::newRow("lang-template dash") << QStringList{u"lang-template"_qs, u"-"_qs};
    QTest::newRow("info option as a name") << QStringList{u"info"_qs, u"-a.Dat"_qs};
    QTest::newRow("convert option as input") << QStringList{u"convert"_qs, u"-a.Dat"_qs, u"b.Dat"_qs};
    QTest::newRow("convert option as output") << QStringList{u"convert"_qs, u"a.Dat"_qs, u"-b.Dat"_qs};
    QTest::newRow("check --fix option as output")
        << QStringList{u"check"_qs, u"--fix"_qs, u"a.Dat"_qs, u"-b.Dat"_qs};
    QTest::newRow("purge option as output") << QStringList{u"purge"_qs, u"a.Dat"_qs, u"--b.Dat"_qs};
    QTest::newRow("print option as output") << QStringList{u"print"_qs, u"a.Dat"_qs, u"--pdf"_qs, u"-o.pdf"_qs};
    QTest::newRow("print option as input") << QStringList{u"print"_qs, u"-a.Dat"_qs, u"--pdf"_qs, u"o.pdf"_qs};
    QTest::newRow("help for no command") << QStringList{u"help"_qs, u"frobnicate"_qs};
    QTest::newRow("languages with an argument") << QStringList{u"languages"_qs, u"a.Dat"_qs};
}

void TestCliFile::usageErrors()
{
    QFETCH(QStringList, args);
    QVERIFY(writeFile(path("a.Dat"), fixture::FullImage()));
    // The rows use relative names and the child process inherits this folder, so a.Dat is found
    // and a file written by mistake would land where the last check looks.
    QDir::setCurrent(FDir->path());
    const Run r = runCli(args);
    QCOMPARE(r.code, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY(!r.err.isEmpty());
    // Exactly the input is left: no b.Dat or o.pdf, and no file named after an option.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::Files), QStringList{u"a.Dat"_qs});
}

// One line per command, each with what it does.
void TestCliFile::help()
{
    // In alphabetical order and compared as a whole, so a new command has to be entered at its
    // place. The hyphen sorts before letters, which puts lang-template ahead of languages.
    const QStringList commands{u"check"_qs, u"convert"_qs,       u"diff"_qs,      u"download"_qs, u"firmware"_qs,
                               u"identify"_qs, u"info"_qs, u"lang-template"_qs, u"languages"_qs, u"merge"_qs,
                               u"print"_qs, u"purge"_qs, u"read"_qs, u"set"_qs, u"sort"_qs, u"write"_qs};
    for (const QString &ask : {u"--help"_qs, u"-h"_qs, u"help"_qs}) {
        const Run r = runCli({ask});
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.isEmpty());
        const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
        // indexOf gives -1 when the heading is missing, which becomes 0 after the addition; the
        // check below catches that before the loop would read from the top of the text.
        const qsizetype first = lines.indexOf(u"commands:"_qs) + 1;
        QVERIFY(first > 0);
        QStringList names;
        // The table ends at the first empty line, so the hint that follows it is not taken for a
        // command.
        for (qsizetype i = first; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
            const QStringList words = lines.at(i).split(u' ', Qt::SkipEmptyParts);
            // A command's name and at least two more words: a line without a description fails and
            // is printed.
            QVERIFY2(words.size() > 2, qPrintable(lines.at(i)));
            names << words.first();
        }
        QCOMPARE(names, commands);
        QVERIFY(r.out.contains("qira-cli COMMAND --help"));
    }
    // Without a command it is a usage error, with the same table.
    const Run none = runCli({});
    QCOMPARE(none.code, 2);
    // The table goes to stderr here, since nobody asked for it; with --help it is on stdout and
    // stderr stays empty.
    QVERIFY(none.err.contains("\ncommands:\n"));
}

void TestCliFile::commandHelp_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QStringList>("options"); // each option's line starts so
    QTest::newRow("convert") << QStringList{u"convert"_qs, u"--help"_qs} << u"convert IN OUT [--extended] [--encoding NAME]"_qs
                             << QStringList{u"--extended "_qs, u"--encoding NAME "_qs};
    QTest::newRow("help convert") << QStringList{u"help"_qs, u"convert"_qs} << u"convert IN OUT [--extended] [--encoding NAME]"_qs
                                  << QStringList{u"--extended "_qs, u"--encoding NAME "_qs};
    // The help is asked for after two names, and neither file exists: it has to win before the
    // files are looked at.
    QTest::newRow("after the files") << QStringList{u"convert"_qs, u"a.Dat"_qs, u"b.Txt"_qs, u"-h"_qs}
                                     << u"convert IN OUT [--extended] [--encoding NAME]"_qs
                                     << QStringList{u"--extended "_qs, u"--encoding NAME "_qs};
    QTest::newRow("info") << QStringList{u"info"_qs, u"--help"_qs} << u"info FILE"_qs << QStringList();
    QTest::newRow("diff") << QStringList{u"diff"_qs, u"--help"_qs} << u"diff A B [--json]"_qs
                          << QStringList{u"--json "_qs};
    QTest::newRow("lang-template") << QStringList{u"lang-template"_qs, u"--help"_qs} << u"lang-template OUT"_qs
                                   << QStringList();
    QTest::newRow("check") << QStringList{u"check"_qs, u"--help"_qs} << u"check FILE | --fix IN OUT"_qs
                           << QStringList{u"--fix "_qs};
    QTest::newRow("read") << QStringList{u"read"_qs, u"--help"_qs}
                          << u"read OUT [--extended] [--port COMn | --device PATH]"_qs
                          << QStringList{u"--extended "_qs, u"--port COMn "_qs, u"--device PATH "_qs};
    QTest::newRow("download") << QStringList{u"download"_qs, u"--help"_qs}
                              << u"download POSITION OUT [--block N] [--host URL]"_qs
                              << QStringList{u"--block N "_qs, u"--host URL "_qs};
    QTest::newRow("write") << QStringList{u"write"_qs, u"--help"_qs}
                           << u"write IN [--verify] [--port COMn | --device PATH]"_qs
                           << QStringList{u"--verify "_qs, u"--port COMn "_qs, u"--device PATH "_qs};
    // The empty usage leaves only the beginning "usage: qira-cli " to be checked for print; its
    // options are still compared one by one and in order.
    QTest::newRow("print") << QStringList{u"print"_qs, u"--help"_qs} << QString()
                           << QStringList{u"--pdf OUT "_qs,      u"--csv OUT "_qs,        u"--html OUT "_qs,
                                          u"--txt OUT "_qs,      u"--qrp OUT "_qs,        u"--table NAME "_qs,
                                          u"--columns LIST "_qs, u"--size N "_qs,         u"--blocks N "_qs,
                                          u"--title TEXT "_qs,   u"--no-fit-contents "_qs, u"--no-fit-end "_qs};
}

// The command's usage, what it does, and one line per option; nothing runs
// (lang-template --help once wrote a file called --help).
void TestCliFile::commandHelp()
{
    QFETCH(QStringList, args);
    QFETCH(QString, usage);
    QFETCH(QStringList, options);
    QDir::setCurrent(FDir->path());
    const Run r = runCli(args);
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.isEmpty());
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
    QVERIFY2(lines.first().startsWith(u"usage: qira-cli "_qs + usage), qPrintable(lines.first()));
    // The line right after the usage says what the command does, so it must not be blank.
    QVERIFY(!lines.at(1).isEmpty());
    QStringList optionLines;
    const qsizetype first = lines.indexOf(u"options:"_qs) + 1;
    // A command without options has no such heading: first is then 0, the loop does not run and
    // the list stays empty, as the row for info expects.
    for (qsizetype i = first; first > 0 && i < lines.size() && !lines.at(i).isEmpty(); ++i)
        optionLines << lines.at(i).trimmed();
    // Comes before the loop so that both lists can be read with the same index; it also reports an
    // option that the row does not know.
    QCOMPARE(optionLines.size(), options.size());
    // The expected texts end with a space, so a longer option that merely begins the same does not
    // pass: "--json " would not match "--json-lines".
    for (qsizetype i = 0; i < options.size(); ++i)
        QVERIFY2(optionLines.at(i).startsWith(options.at(i)), qPrintable(optionLines.at(i)));
    QVERIFY(QDir(FDir->path()).entryList(QDir::Files).isEmpty());
}

namespace {
// One row serves two tests: endOfOptions() runs it, and endOfOptionsForEveryCommand() takes the
// first entry of Args as the command it covers. Args must therefore begin with the command, not
// with an option.
struct TEndRow {
    const char *Name;
    QStringList Args;
    int Code;
    QString Made; // a file the command writes, or empty
    QString Said; // a part of what it wrote on stdout or stderr, or empty
};

// Every command with "--" before names that start with '-': the name is
// taken as a file, never as an option. The receiver commands get a device
// that does not exist, so they fail on it, after the names were taken.
QList<TEndRow> endRows()
{
    // Used twice in the rows for the receiver: as the device to open and as the text that the
    // error has to contain, which shows that the command got as far as the device.
    const QString noDevice = u"/nonexistent/tty"_qs;
    return {
        {"info", {u"info"_qs, u"--"_qs, u"-list.Dat"_qs}, 0, QString(), QString()},
        {"info without --", {u"info"_qs, u"-list.Dat"_qs}, 2, QString(), u"unknown option '-list.Dat'"_qs},
        {"convert", {u"convert"_qs, u"--"_qs, u"-list.Dat"_qs, u"-out.Txt"_qs}, 0, u"-out.Txt"_qs, QString()},
        {"convert, an option before",
         {u"convert"_qs, u"--extended"_qs, u"--"_qs, u"-list.Dat"_qs, u"--extended.Txt"_qs}, 0, u"--extended.Txt"_qs,
         QString()},
        {"check", {u"check"_qs, u"--"_qs, u"-list.Dat"_qs}, 0, QString(), QString()},
        {"check --fix", {u"check"_qs, u"--fix"_qs, u"--"_qs, u"-list.Dat"_qs, u"-fixed.Dat"_qs}, 0, u"-fixed.Dat"_qs,
         QString()},
        {"purge", {u"purge"_qs, u"--"_qs, u"-list.Dat"_qs, u"-purged.Dat"_qs}, 0, u"-purged.Dat"_qs, QString()},
        {"diff", {u"diff"_qs, u"--"_qs, u"-list.Dat"_qs, u"-list.Dat"_qs}, 0, QString(), QString()},
        {"merge", {u"merge"_qs, u"--"_qs, u"-list.Dat"_qs, u"-list.Dat"_qs, u"-merged.Dat"_qs}, 0, u"-merged.Dat"_qs,
         QString()},
        {"print", {u"print"_qs, u"--csv"_qs, u"out.csv"_qs, u"--"_qs, u"-list.Dat"_qs}, 0, u"out.csv"_qs, QString()},
        {"sort", {u"sort"_qs, u"--by"_qs, u"name"_qs, u"--"_qs, u"-list.Dat"_qs, u"-sorted.Dat"_qs}, 0, u"-sorted.Dat"_qs,
         QString()},
        {"set", {u"set"_qs, u"--lock"_qs, u"--"_qs, u"-list.Dat"_qs, u"-set.Dat"_qs}, 0, u"-set.Dat"_qs, QString()},
        {"lang-template", {u"lang-template"_qs, u"--"_qs, u"-English.LNG"_qs}, 0, u"-English.LNG"_qs, QString()},
        {"languages", {u"languages"_qs, u"--"_qs}, 0, QString(), QString()},
        {"download", {u"download"_qs, u"--host"_qs, u"http://127.0.0.1:1"_qs, u"--"_qs, u"19.2E"_qs, u"-out.Sdx"_qs},
         1, QString(), u"127.0.0.1:1"_qs},
        {"firmware --check", {u"firmware"_qs, u"--check"_qs, u"--"_qs, u"-list.Dat"_qs}, 1, QString(),
         u"-list.Dat"_qs},
        {"identify", {u"identify"_qs, u"--device"_qs, noDevice, u"--"_qs}, 1, QString(), noDevice},
        {"read", {u"read"_qs, u"--device"_qs, noDevice, u"--"_qs, u"-read.Dat"_qs}, 1, QString(), noDevice},
        {"write", {u"write"_qs, u"--device"_qs, noDevice, u"--"_qs, u"-list.Dat"_qs}, 1, QString(), noDevice},
    };
}
} // namespace

void TestCliFile::endOfOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("said");
    // Name becomes the row's tag in the test output and should be unique, so commands with several
    // rows add what sets them apart, such as "check --fix".
    for (const TEndRow &row : endRows())
        QTest::newRow(row.Name) << row.Args << row.Code << row.Made << row.Said;
}

void TestCliFile::endOfOptions()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, made);
    QFETCH(QString, said);
    // The names must reach the tool with their leading '-'. With the folder in front of them they
    // would start otherwise and could not be mistaken for options.
    QDir::setCurrent(FDir->path());
    QVERIFY(writeFile(path("-list.Dat"), fixture::FullImage()));
    const Run r = runCli(args);
    // Prints stderr on a mismatch, because the number alone would not tell why one of so many
    // commands failed.
    QVERIFY2(r.code == code, r.err.constData());
    // The size of a missing file is 0 as well, so this one check covers both a file that was not
    // made and an empty one.
    if (!made.isEmpty())
        QVERIFY2(QFileInfo(FDir->filePath(made)).size() > 0, qPrintable(made));
    // The rows do not say which stream the text belongs to, so both are searched together.
    const QByteArray output = r.out + r.err;
    if (!said.isEmpty())
        QVERIFY2(QString::fromUtf8(output).contains(said), output.constData());
    // The row without "--" is the one that expects 2, and its message speaks of an unknown option.
    // In the others that word would mean that a name was taken for an option, even where the
    // command fails for another reason.
    if (code != 2)
        QVERIFY2(!r.err.contains("option"), r.err.constData());
    // The list is read, never written over.
    QCOMPARE(readFile(path("-list.Dat")), fixture::FullImage());
}

// The table above leaves no command out.
void TestCliFile::endOfOptionsForEveryCommand()
{
    const Run r = runCli({u"--help"_qs});
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
    QSet<QString> covered;
    // The set merges the rows of one command: info, convert and check have two each and count
    // once.
    for (const TEndRow &row : endRows())
        covered << row.Args.first();
    // Goes from the help to the rows, so a command added to the tool fails here until endRows()
    // has a row for it.
    for (qsizetype i = lines.indexOf(u"commands:"_qs) + 1; i > 0 && i < lines.size() && !lines.at(i).isEmpty(); ++i) {
        const QString name = lines.at(i).split(u' ', Qt::SkipEmptyParts).value(0);
        QVERIFY2(covered.contains(name), qPrintable(name));
    }
    QVERIFY(covered.size() >= 14);
}

// Where the session names no runtime folder, Qt's GUI start used to warn on
// stderr; a command that lays out text says nothing but its own.
void TestCliFile::noRuntimeFolderNoWarning()
{
#ifdef Q_OS_WIN
    QSKIP("the runtime folder (XDG_RUNTIME_DIR) is a Linux notion");
#endif
    QVERIFY(writeFile(path("list.Dat"), fixture::FullImage()));
    // A copy of the real environment with three changes, so the tool still finds its libraries and
    // fonts the usual way.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"XDG_RUNTIME_DIR"_qs);
    // The replacement folder is made below the temporary folder and named after the user. Fixing
    // both keeps it inside FDir, where it is removed with the rest, and makes its name known to
    // the check below.
    env.insert(u"TMPDIR"_qs, FDir->path());
    env.insert(u"USER"_qs, u"tester"_qs);
    // The time limit is spelled out only because the environment comes after it in the argument
    // list.
    const Run r = runCli({u"print"_qs, path("list.Dat"), u"--pdf"_qs, path("list.pdf")}, 30000, env);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QByteArray());
    const QFileInfo runtime(FDir->filePath(u"runtime-tester"_qs));
    QVERIFY(runtime.isDir());
    // No one but the owner may read or write the folder: the mask keeps the four bits for group
    // and others, and none of them may be set.
    QCOMPARE(runtime.permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther | QFile::WriteGroup),
             QFile::Permissions());
}

// Names with a byte that is not UTF-8, as a shell passes them: the file that
// exists under that name is not reported missing, the output is not written
// under another name (over a file of that other name).
void TestCliFile::namesNotInTheSystemsEncoding()
{
    // Windows names are UTF-16: there is no byte that is not a letter.
    QIRA_POSIX_ONLY();
    const QByteArray dir = QFile::encodeName(FDir->path());
    // A lone E9 byte is é in Latin-1 but no complete character in UTF-8, so the name has to stay a
    // byte array; as a QString it would lose the byte.
    const QByteArray listName = dir + "/list-\xe9.Dat";
    {
        QFile f;
        // The file is opened by the system call, which takes the bytes as they are, and QFile is
        // given the descriptor only for writing.
        const int fd = ::open(listName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(fd >= 0);
        // AutoCloseHandle hands the descriptor over to QFile, which flushes and closes it at the
        // end of this block, before the tool reads the file.
        QVERIFY(f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        const QByteArray image = fixture::FullImage();
        QCOMPARE(f.write(image), image.size());
    }
    // What the byte would wrongly have become.
    const QString replaced = FDir->filePath(QStringLiteral("out-\uFFFD.Txt"));
    // U+FFFD is what decoding puts in place of a bad byte. If the tool wrote to the decoded name,
    // it would hit this file, and the content check at the end would fail.
    QVERIFY(writeFile(replaced, "unrelated"));
    // The shell makes the byte itself, since QProcess takes its arguments as QString: octal 351 is
    // 3 * 64 + 5 * 8 + 1 = 233, or E9. The exec replaces the shell with the tool, so the exit code
    // is the tool's own.
    const struct {
        const char *script;
        const char *error;
    } cases[] = {
        {"exec \"$0\" info \"$1/list-$(printf '\\351').Dat\"", "cannot open: the file name is not valid"},
        {"exec \"$0\" convert \"$1/list-$(printf '\\351').Dat\" \"$1/x.Txt\"", "cannot open: the file name is not valid"},
        {"exec \"$0\" convert \"$2\" \"$1/out-$(printf '\\351').Txt\"", "cannot write: the file name is not valid"},
    };
    // A good input for the third case, so that the bad output name is the only thing left to fail
    // on.
    QVERIFY(writeFile(path("good.Dat"), fixture::FullImage()));
    for (const auto &c : cases) {
        QProcess p;
        // After the script, sh fills $0 with the tool, $1 with the folder and $2 with good.Dat;
        // the scripts depend on this order.
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QLatin1String(c.script), clitest::cliPath(),
                                      FDir->path(), path("good.Dat")});
        QVERIFY(p.waitForFinished(30000));
        const QByteArray err = p.readAllStandardError();
        QCOMPARE(p.exitCode(), 1);
        // The wording is checked as well as the code, because a file reported as missing would
        // also give 1.
        QVERIFY2(err.contains(c.error), err.constData());
    }
    QCOMPARE(readFile(replaced), QByteArray("unrelated"));
    // The second case names a valid output, but its input fails, so no output may be created.
    QVERIFY(!QFile::exists(path("x.Txt")));
    // The temporary folder cannot remove what it cannot name either.
    QCOMPARE(::unlink(listName.constData()), 0);
}

QTEST_GUILESS_MAIN(TestCliFile)
#include "tst_clifile.moc"
