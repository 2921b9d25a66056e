// SPDX-License-Identifier: GPL-3.0-or-later
// cmake --install into a scratch prefix, then the installed program as the
// desktop and a user meet it: the files, the desktop and AppStream validators,
// the file type by content, and qira-cli run from the prefix.

#include "CliRunner.h"
#include "DbFixture.h"
#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"
#include "support/Version.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using clitest::readFile;
using clitest::writeFile;
using TRun = clitest::TCliRun;

// A program of the prefix, with the environment given.
TRun run(const QString &program, const QStringList &args,
         const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    // Runs the program to its end and collects exit code and both outputs. If it can't start,
    // crashes or takes over 60 seconds, the result comes back as it was constructed, without
    // output. A process still running then is killed when p goes out of scope.
    QProcess p;
    // Must come before start(); a process that is already running keeps the environment it began
    // with.
    p.setProcessEnvironment(env);
    p.start(program, args);
    TRun r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    // Read after the process has ended: QProcess buffers both channels while waiting, so a long
    // help text doesn't block the program.
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Shared by expectedFiles() and icons_data(), so a size added here is looked for in the install
// and also has its picture checked.
const int IconSizes[] = {16, 32, 48, 64, 128, 256};

QStringList sourceLanguageFiles()
{
    // Listed from the source tree at run time, so a new .LNG file is expected in the prefix
    // without a change to this test.
    return QDir(QStringLiteral(QIRA_SOURCE_DIR "/lang")).entryList({QStringLiteral("*.LNG")}, QDir::Files);
}

// Every file the install must lay out, relative to the prefix.
QStringList expectedFiles()
{
    // The lists on both sides have to match exactly in fileList, so a file newly installed must be
    // added here or the test reports it as not expected. QIRA_APP_ID is joined in by the compiler
    // as a string literal.
    QStringList files{
        QStringLiteral("bin/qira-utils"),
        QStringLiteral("bin/qira-cli"),
        QStringLiteral("bin/qira-sim"),
        QStringLiteral("share/applications/" QIRA_APP_ID ".desktop"),
        QStringLiteral("share/metainfo/" QIRA_APP_ID ".metainfo.xml"),
        QStringLiteral("share/mime/packages/qira-utils.xml"),
        QStringLiteral("share/man/man1/qira-utils.1.gz"),
        QStringLiteral("share/man/man1/qira-cli.1.gz"),
        QStringLiteral("share/man/man1/qira-sim.1.gz"),
    };
    for (int size : IconSizes) {
        // arg() replaces both places of %1, so 48 gives "48x48".
        const QString folder = QStringLiteral("share/icons/hicolor/%1x%1/").arg(size);
        files << folder + QStringLiteral("apps/qira-utils.png")
              << folder + QStringLiteral("mimetypes/application-x-qira7000-image.png");
    }
    for (const QString &lng : sourceLanguageFiles())
        files << QStringLiteral("share/qira-utils/lang/") + lng;
    return files;
}

// "Key=value" lines of a desktop entry's main group.
QMap<QString, QString> desktopKeys(const QByteArray &bytes)
{
    QMap<QString, QString> keys;
    for (const QByteArray &line : bytes.split('\n')) {
        // Splits at the first '=', so a value may hold more of them. A line without one gives -1
        // and a line with an empty key gives 0; both are skipped. A translated key keeps its
        // suffix, as in "Name[es]".
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && !line.startsWith('#') && !line.startsWith('['))
            keys.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return keys;
}

} // namespace

// initTestCase installs once into FPrefix and the other slots, run in the order declared, look at
// that one install. Two of them touch shared state: mimeByContent changes this process's XDG
// variables, which programs started later inherit, and languagesFromPrefix puts files into the
// prefix and takes them out again. Both temporary folders are deleted with the object.
class TstInstall : public QObject {
    Q_OBJECT

    QTemporaryDir FPrefix;
    // Homes, output files and the file type database go here and not into the prefix, where
    // fileList would report them as extra.
    QTemporaryDir FScratch;
    QString bin(const QString &name) const { return FPrefix.filePath(QStringLiteral("bin/") + name); }
    QString file(const QString &relative) const { return FPrefix.filePath(relative); }
    QProcessEnvironment userEnv() const;

private slots:
    void initTestCase();
    void fileList();
    void versionSpellings();
    void executables();
    void icons_data();
    void icons();
    void desktopEntry();
    void appStream();
    void manPages();
    void mimeByContent_data();
    void mimeByContent();
    void installedCli();
    void languagesFromPrefix();
    void settingsInUserFolder();
};

// A home of its own: the settings the installed program looks for are the test's.
QProcessEnvironment TstInstall::userEnv() const
{
    // Starts from the caller's environment, so PATH and the like still work, and replaces just
    // what decides where the settings are.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), FScratch.filePath(QStringLiteral("home")));
    // Set as well as HOME, because a value the caller already has for it would take precedence
    // over the one derived from HOME.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), FScratch.filePath(QStringLiteral("home/.config")));
    return env;
}

void TstInstall::initTestCase()
{
    // Checked first: an invalid temporary folder has no path, and the install below must not go
    // anywhere else. A failure in initTestCase keeps Qt Test from running the other slots.
    QVERIFY(FPrefix.isValid() && FScratch.isValid());
    // Installs the finished build from QIRA_BINARY_DIR, so the program has to be built before this
    // test; --prefix overrides the prefix set when the build was configured.
    const TRun r = run(QStringLiteral(QIRA_CMAKE), {QStringLiteral("--install"), QStringLiteral(QIRA_BINARY_DIR),
                                                    QStringLiteral("--prefix"), FPrefix.path()});
    QVERIFY2(r.code == 0, QByteArray(r.out + r.err).constData());
}

void TstInstall::fileList()
{
    QSet<QString> found;
    // Goes through all subfolders and takes hidden files too, so a stray dot file also counts as
    // not expected. Folders themselves aren't listed.
    QDirIterator it(FPrefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.insert(QDir(FPrefix.path()).relativeFilePath(it.next()));
    // Kept in a variable because the set below takes both iterators from it; two calls would give
    // iterators of two different lists.
    const QStringList wanted = expectedFiles();
    const QSet<QString> expected(wanted.begin(), wanted.end());
    // The difference is taken both ways: what should be there and isn't, and what is there and
    // shouldn't be. Sorting afterwards gives a steady message, since a QSet has no fixed order.
    QStringList missing = (expected - found).values(), extra = (found - expected).values();
    missing.sort();
    extra.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(u' ')));
    QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("not expected: ") + extra.join(u' ')));
    // The language folder is there with no language file too: it marks the prefix.
    QVERIFY(QFileInfo(file(QStringLiteral("share/qira-utils/lang"))).isDir());
}

// The build's 1.5.1 and the program's 1.05.001 are one version, released on
// the history's date.
void TstInstall::versionSpellings()
{
    QCOMPARE(QStringLiteral(QIRA_VERSION_TEXT), VersionText());
    const Linea &newest = History().first();
    // The numbers are joined without padding: 1, 5 and 1 give "1.5.1", while VersionText() gives
    // the padded 1.05.001.
    QCOMPARE(QStringLiteral(QIRA_VERSION), QStringLiteral("%1.%2.%3").arg(newest.major).arg(newest.minor).arg(newest.revision));
    const QStringList dmy = newest.date.split(u'/');
    QCOMPARE(dmy.size(), 3);
    // The history writes day/month/year and the build year-month-day, so the three parts are
    // turned round. The size check above makes sure there are three.
    QCOMPARE(QStringLiteral(QIRA_RELEASE_DATE), dmy.value(2) + u'-' + dmy.value(1) + u'-' + dmy.value(0));
    // qira-cli's page tells the two spellings apart.
    const TRun page = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), file(QStringLiteral("share/man/man1/qira-cli.1.gz"))});
    // The line breaks on both sides make it match a whole heading line and not the words inside a
    // paragraph.
    QVERIFY(page.out.contains("\n.SH VERSION\n"));
    QVERIFY(page.out.contains("prints " QIRA_VERSION_TEXT " and the licence"));
    QVERIFY(page.out.contains("spell the same version " QIRA_VERSION ","));
}

// Checks permissions in both directions: the three programs can be run, and no other installed
// file has the execute bit.
void TstInstall::executables()
{
    for (const char *name : {"qira-utils", "qira-cli", "qira-sim"}) {
        const QFileInfo info(bin(QString::fromLatin1(name)));
        QVERIFY2(info.isExecutable(), name);
    }
    for (const QString &relative : expectedFiles()) {
        if (!relative.startsWith(u"bin/"))
            QVERIFY2(!QFileInfo(file(relative)).isExecutable(), qPrintable(relative));
    }
}

// Two rows per size, one for the program's icon and one for the file type's, both found in the
// folder named after the size.
void TstInstall::icons_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    for (int size : IconSizes) {
        const QString folder = QStringLiteral("share/icons/hicolor/%1x%1/").arg(size);
        QTest::addRow("app %d", size) << folder + QStringLiteral("apps/qira-utils.png") << size;
        QTest::addRow("file type %d", size)
            << folder + QStringLiteral("mimetypes/application-x-qira7000-image.png") << size;
    }
}

void TstInstall::icons()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    QImageReader reader(file(path));
    QCOMPARE(reader.format(), QByteArray("png"));
    // The picture's real size has to match its folder, since an icon theme chooses the file by the
    // folder's name.
    QCOMPARE(reader.size(), QSize(size, size));
    // Drawn, not blank: some pixels are opaque, the corners are see-through.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    // Checked after the conversion, which leaves a null image null, so a file that can't be
    // decoded is caught here before its pixels are read.
    QVERIFY(!image.isNull());
    // Counts fully opaque pixels; the comparison adds 1 or 0 for each. More than a quarter must be
    // opaque: over 64 of the 256 pixels at size 16, over 576 of 2304 at size 48.
    int opaque = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            opaque += qAlpha(image.pixel(x, y)) == 255;
    QVERIFY2(opaque > size * size / 4, qPrintable(QString::number(opaque)));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TstInstall::desktopEntry()
{
    const QString entry = file(QStringLiteral("share/applications/" QIRA_APP_ID ".desktop"));
    const TRun r = run(QStringLiteral("desktop-file-validate"), {entry});
    // Any output counts as a failure along with the exit code, so a warning or hint printed with
    // code 0 doesn't go unnoticed.
    QVERIFY2(r.code == 0 && r.out.isEmpty() && r.err.isEmpty(), QByteArray(r.out + r.err).constData());
    const QMap<QString, QString> keys = desktopKeys(readFile(entry));
    // A file given by the file manager reaches the program as its one argument.
    QCOMPARE(keys.value(QStringLiteral("Exec")), QStringLiteral("qira-utils %f"));
    // TryExec holds a bare program name, which is looked up in the prefix's bin/ here. A desktop
    // hides an entry whose TryExec can't be found.
    QVERIFY(QFileInfo(file(QStringLiteral("bin/") + keys.value(QStringLiteral("TryExec")))).isExecutable());
    // The closing semicolon belongs to the value: it is a list, here with one type, the same one
    // mimeByContent looks for.
    QCOMPARE(keys.value(QStringLiteral("MimeType")), QStringLiteral("application/x-qira7000-image;"));
    // Icon is a theme name without folder or ending, so the test adds .png and checks one size;
    // the rest are covered by fileList.
    QVERIFY(QFileInfo::exists(
        file(QStringLiteral("share/icons/hicolor/48x48/apps/") + keys.value(QStringLiteral("Icon")) + u".png")));
    for (const char *key : {"Name", "GenericName", "Comment"}) {
        const QString english = keys.value(QString::fromLatin1(key));
        QVERIFY2(!english.isEmpty(), key);
        QVERIFY2(keys.contains(QString::fromLatin1(key) + QStringLiteral("[es]")), key);
    }
    // A Spanish key that merely repeats the English text would pass the loop above, so this one
    // has to differ.
    QVERIFY(keys.value(QStringLiteral("GenericName[es]")) != keys.value(QStringLiteral("GenericName")));
}

void TstInstall::appStream()
{
    const QString metainfo = file(QStringLiteral("share/metainfo/" QIRA_APP_ID ".metainfo.xml"));
    // --no-net keeps the check from fetching the links in the file, so the test doesn't depend on
    // a network; --pedantic reports the smallest remarks as well.
    TRun r = run(QStringLiteral("appstreamcli"),
                 {QStringLiteral("validate"), QStringLiteral("--pedantic"), QStringLiteral("--no-net"), metainfo});
    QVERIFY2(r.code == 0, QByteArray(r.out + r.err).constData());
    // The whole prefix: the entry's launchable names the installed desktop entry.
    r = run(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), FPrefix.path()});
    QVERIFY2(r.code == 0, QByteArray(r.out + r.err).constData());
    const QByteArray xml = readFile(metainfo);
    // The id is lower case and names the desktop entry, which keeps the file type.
    QCOMPARE(QString::fromLatin1(QIRA_APP_ID), QString::fromLatin1(QIRA_APP_ID).toLower());
    // These are plain searches in the bytes, not XML parsing, so spacing, quotes and attribute
    // order in the file have to match the text here.
    QVERIFY(xml.contains("<id>" QIRA_APP_ID "</id>"));
    QVERIFY(xml.contains("<launchable type=\"desktop-id\">" QIRA_APP_ID ".desktop</launchable>"));
    QVERIFY(xml.contains("<mediatype>application/x-qira7000-image</mediatype>"));
    QVERIFY(xml.contains("<project_license>GPL-3.0-or-later</project_license>"));
    QVERIFY(xml.contains("<content_rating type=\"oars-1.1\""));
    // The newest release listed is the version being installed, on its date.
    const qsizetype release = xml.indexOf("<release ");
    // The blank after "release" matters: without it the search would stop at the enclosing
    // <releases> tag.
    QVERIFY(release > 0);
    // Being first in the file is what makes a release the newest here. The version is in the short
    // spelling, 1.5.1, where the man pages use the long one.
    QVERIFY2(xml.mid(release).startsWith("<release version=\"" QIRA_VERSION "\" date=\"" QIRA_RELEASE_DATE "\""),
             xml.mid(release, 60).constData());
}

void TstInstall::manPages()
{
    // Keeps the unpacked pages, so that the second half can search qira-cli's page without
    // unpacking it for each command.
    QMap<QString, QByteArray> pages;
    for (const char *name : {"qira-utils", "qira-cli", "qira-sim"}) {
        const QString page = file(QStringLiteral("share/man/man1/%1.1.gz").arg(QLatin1String(name)));
        const TRun r = run(QStringLiteral("gzip"), {QStringLiteral("-dc"), page});
        QVERIFY2(r.code == 0, r.err.constData());
        // Dated and versioned as the release, in the spelling the program prints.
        const QByteArray title = ".TH " + QByteArray(name).toUpper() + " 1 \"" QIRA_RELEASE_DATE
                                 "\" \"QIRA 7000 Utils " QIRA_VERSION_TEXT "\" \"User Commands\"\n";
        // The title has to be the very first line of the page, so its name, date and version are
        // checked in one comparison.
        QVERIFY2(r.out.startsWith(title), r.out.left(80).constData());
        QVERIFY2(r.out.contains("\n.SH NAME\n") && r.out.contains("\n.SH DESCRIPTION\n"), name);
        pages.insert(QString::fromLatin1(name), r.out);
    }
    // qira-cli's page is made from its help: every command and each of its
    // options is there.
    const TRun help = run(bin(QStringLiteral("qira-cli")), {QStringLiteral("--help")});
    QCOMPARE(help.code, 0);
    const QString text = QString::fromUtf8(help.out);
    // The search for commands starts at this heading, so that indented lines earlier in the help
    // aren't taken for commands.
    const qsizetype list = text.indexOf(QStringLiteral("\ncommands:\n"));
    QVERIFY(list > 0);
    // A command line is two blanks, the name, then at least two more blanks before its
    // description. Multiline mode lets ^ match at each line and not just at the start of the text.
    static const QRegularExpression commandLine(QStringLiteral("^  ([a-z0-9-]+)  "),
                                                QRegularExpression::MultilineOption);
    static const QRegularExpression optionLine(QStringLiteral("^  (-[^ ]+)"), QRegularExpression::MultilineOption);
    int commands = 0;
    for (const QRegularExpressionMatch &m : commandLine.globalMatch(text.mid(list))) {
        const QString command = m.captured(1);
        // In roff a hyphen is written "\-", so lang-template is looked for as ".B lang\-template"
        // on a line of its own.
        const QByteArray roff = ".B " + command.toUtf8().replace("-", "\\-") + '\n';
        QVERIFY2(pages.value(QStringLiteral("qira-cli")).contains(roff), qPrintable(command));
        // Asks the installed program for the options of this command, so the page is compared with
        // what the program really prints.
        const TRun options = run(bin(QStringLiteral("qira-cli")), {QStringLiteral("help"), command});
        QCOMPARE(options.code, 0);
        for (const QRegularExpressionMatch &o : optionLine.globalMatch(QString::fromUtf8(options.out))) {
            const QByteArray name = o.captured(1).toUtf8().replace("-", "\\-");
            // No line end is asked for here, unlike for the command, so an option may be followed
            // by its argument on the same line.
            QVERIFY2(pages.value(QStringLiteral("qira-cli")).contains(QByteArray(".B " + name)),
                     qPrintable(command + u' ' + o.captured(1)));
        }
        ++commands;
    }
    // If the help's layout changed and the pattern found nothing, the loop would pass without
    // checking anything; this count makes that a failure.
    QVERIFY(commands >= 10);
}

void TstInstall::mimeByContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");

    // The images come from the real writer, one with records and one without, so the file type
    // rule is tested against what the program saves.
    TQIRAData db;
    fixture::FillSmallList(db);
    QByteArray image;
    QVERIFY(!ImageFormat::Write(db, image).Failed());
    QByteArray empty;
    TQIRAData none;
    QVERIFY(!ImageFormat::Write(none, empty).Failed());
    const QString ours = QStringLiteral("application/x-qira7000-image");

    QTest::newRow("image .Dat") << "list.Dat" << image << ours;
    QTest::newRow("empty list .DAT") << "EMPTY.DAT" << empty << ours;
    // With an ending that isn't .Dat the content alone has to decide.
    QTest::newRow("image under another name") << "backup.bin" << image << ours;
    QTest::newRow("text .dat") << "notes.dat" << QByteArray("line one\nline two\n") << "text/plain";
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end.
    QTest::newRow("binary .dat") << "game.dat" << QByteArray("\x00\x01\xfe\xff\x10\x80 data\x00\x02", 14)
                                 << "application/octet-stream";
    // Seven of the signature's eight bytes: not enough for the file type, and since they are all
    // letters the file counts as text.
    QTest::newRow("signature cut short") << "cut.Dat" << QByteArray("dudazav") << "text/plain";
    // The signature is there but one byte late, so the rule has to be tied to offset 0. The
    // control bytes keep the file from being taken for text.
    QTest::newRow("signature not at the start")
        << "late.Dat" << QByteArray(1, '\0') + QByteArray("dudazave\x01") << "application/octet-stream";
}

void TstInstall::mimeByContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    // The installed type in a database of its own, next to the standard types.
    static bool built = false;
    const QString data = FScratch.filePath(QStringLiteral("data"));
    // Done in the first row and used by the others. The order inside matters: the standard types
    // have to be found before XDG_DATA_DIRS is changed, and the variable has to be changed before
    // the first lookup.
    if (!built) {
        const QString packages = data + QStringLiteral("/mime/packages");
        QVERIFY(QDir().mkpath(packages));
        const QString standard = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                        QStringLiteral("mime/packages/freedesktop.org.xml"));
        QVERIFY2(!standard.isEmpty(), "shared-mime-info's freedesktop.org.xml");
        // The standard types are needed beside ours, as the rows expecting text/plain and
        // application/octet-stream show. QFile::copy doesn't overwrite, so a setup that stops
        // halfway makes the following rows fail as well.
        QVERIFY(QFile::copy(standard, packages + QStringLiteral("/freedesktop.org.xml")));
        QVERIFY(QFile::copy(file(QStringLiteral("share/mime/packages/qira-utils.xml")),
                            packages + QStringLiteral("/qira-utils.xml")));
        // Compiles the two package files into the database that the lookups below read.
        const TRun r = run(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
        QVERIFY2(r.code == 0, QByteArray(r.out + r.err).constData());
        // Read once, on the first lookup: only this database from here on.
        qputenv("XDG_DATA_DIRS", data.toLocal8Bit());
        // A folder that isn't there, so types installed for the user running the test can't change
        // the result.
        qputenv("XDG_DATA_HOME", FScratch.filePath(QStringLiteral("no-user-data")).toLocal8Bit());
        built = true;
    }
    const QString path = FScratch.filePath(QStringLiteral("files/") + name);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(writeFile(path, bytes));
    QMimeDatabase db;
    // Shows first that the type is known at all; otherwise a broken setup would look like a wrong
    // match in the next line.
    QVERIFY(db.mimeTypeForName(QStringLiteral("application/x-qira7000-image")).isValid());
    QCOMPARE(db.mimeTypeForFile(path).name(), type);
    // The name alone never makes a file ours.
    QVERIFY(db.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name() != u"application/x-qira7000-image");
}

void TstInstall::installedCli()
{
    // Both programs tell the version and the licence; the window program
    // without a display.
    QProcessEnvironment noDisplay = userEnv();
    // With these gone the window program has to answer --version before it tries to open a window.
    // QT_QPA_PLATFORM goes too, as a value such as offscreen would let it start without a display
    // and hide the problem.
    noDisplay.remove(QStringLiteral("DISPLAY"));
    noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
    noDisplay.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const char *program : {"qira-cli", "qira-utils"}) {
        const TRun v = run(bin(QString::fromLatin1(program)), {QStringLiteral("--version")}, noDisplay);
        QVERIFY2(v.code == 0, program);
        const QStringList lines = QString::fromUtf8(v.out).split(u'\n');
        QCOMPARE(lines.value(0), VersionText());
        QVERIFY2(lines.value(1).startsWith(u"Licence GPL-3.0-or-later: GNU GPL version 3 or later"), program);
        // trimmed() drops the line end the program prints after the text; apart from that the
        // whole output must match, not just the two first lines.
        QCOMPARE(QString::fromUtf8(v.out).trimmed(), VersionAndLicence());
    }
    TRun r;

    const QString out = FScratch.filePath(QStringLiteral("Template.LNG"));
    r = run(bin(QStringLiteral("qira-cli")), {QStringLiteral("lang-template"), out}, userEnv());
    QVERIFY2(r.code == 0, r.err.constData());
    // The same command run from the build folder, into a second file named with a 2 at the end.
    // The installed copy must write the same bytes, so it doesn't depend on anything left behind
    // in the build.
    const TRun built =
        run(QStringLiteral(QIRA_BINARY_DIR "/bin/qira-cli"), {QStringLiteral("lang-template"), out + u'2'});
    QCOMPARE(built.code, 0);
    QCOMPARE(readFile(out), readFile(out + u'2'));
    // Equal files could both be empty, so the start of a language file is asked for as well.
    QVERIFY(readFile(out).startsWith("VER="));
}

void TstInstall::languagesFromPrefix()
{
    const QString shared = file(QStringLiteral("share/qira-utils/lang"));
    // Runs the installed program afresh at each call, so files added in between are seen. If it
    // fails, its error text takes the place of the list and shows up in the comparison that
    // follows.
    const auto languages = [&] {
        const TRun r = run(bin(QStringLiteral("qira-cli")), {QStringLiteral("languages")}, userEnv());
        return r.code == 0 ? QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts)
                           : QStringList{QString::fromUtf8(r.err)};
    };
    // The built-in language and every installed file, found from the prefix.
    QStringList lines = languages();
    // Each line is name, version and origin with tabs between; the built-in language comes first
    // and has no path.
    QCOMPARE(lines.value(0), QStringLiteral("Castellano\t1.00\tbuilt-in"));
    const QStringList installed = sourceLanguageFiles();
    QCOMPARE(lines.size(), 1 + installed.size());
    // The tab in front ties the match to the start of the path column, and exactly one line may
    // name each file.
    for (const QString &lng : installed)
        QVERIFY2(lines.filter(u'\t' + shared + u'/' + lng).size() == 1, qPrintable(lng));

    // A file added to the prefix's folder is offered; the same file next to
    // the program wins over it.
    const QByteArray test = "VER=105\r\nLANG=Prueba\r\nAUTHOR=tst_install\r\n0001 Uno\r\n";
    // VER=105 is shown as 1.05. The lines end in CR LF, and neither character may turn up in the
    // name or version printed.
    QVERIFY(writeFile(shared + QStringLiteral("/Prueba.LNG"), test));
    lines = languages();
    QVERIFY2(lines.contains(QStringLiteral("Prueba\t1.05\t") + shared + QStringLiteral("/Prueba.LNG")),
             qPrintable(lines.join(u'|')));
    QVERIFY(writeFile(bin(QStringLiteral("Prueba.LNG")), test));
    lines = languages();
    // The whole filtered list is compared: there must be one line for Prueba, with the path in
    // bin/, and not a second one for the shared folder.
    QCOMPARE(lines.filter(QStringLiteral("Prueba\t")),
             QStringList{QStringLiteral("Prueba\t1.05\t") + bin(QStringLiteral("Prueba.LNG"))});
    // Puts the prefix back as it was installed, for the tests that follow.
    QVERIFY(QFile::remove(bin(QStringLiteral("Prueba.LNG"))));
    QVERIFY(QFile::remove(shared + QStringLiteral("/Prueba.LNG")));
}

void TstInstall::settingsInUserFolder()
{
    // The prefix's bin/ is writable here, as /usr/bin is for root: the
    // settings still belong in the user's folder.
    QVERIFY(QFileInfo(FPrefix.filePath(QStringLiteral("bin"))).isWritable());
    // The scratch home has no settings file, so the download has to fail with code 1, and the path
    // its error names shows where the program looks for its settings.
    const TRun r =
        run(bin(QStringLiteral("qira-cli")),
            {QStringLiteral("download"), QStringLiteral("19.2E"), FScratch.filePath(QStringLiteral("astra.Sdx"))},
            userEnv());
    QCOMPARE(r.code, 1);
    const QString settings = FScratch.filePath(QStringLiteral("home/.config/qira-utils/qira-utils.Ini"));
    QVERIFY2(r.err.contains(settings.toUtf8()), r.err.constData());
    // Failing must not leave a settings file beside the program either, though the folder could be
    // written to.
    QVERIFY(!QFileInfo::exists(bin(QStringLiteral("qira-utils.Ini"))));
}

// Unlike a GUI-less main this sets up the GUI application when the test is linked with Qt Gui, the
// module the image checks use.
QTEST_MAIN(TstInstall)
#include "tst_install.moc"
