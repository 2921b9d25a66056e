// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScratchConfig.h"
#include "support/Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Tests the settings class TConfig against real files in scratch folders: what it reads, which of
// two folders it picks and the exact bytes it writes. A TConfig loads in its constructor and
// writes either through Save or, if Modified is still set, when it is destroyed. That is why many
// tests keep the object in an inner block and read the file only after the block has closed. The
// Folders struct supplies the paths, and must outlive the TConfig that writes into them. The
// expected bytes use CRLF line ends and a fixed key order, so a change to the written format shows
// up here first.
const QByteArray DefaultBytes = "Language=Castellano\r\nComport=-1\r\nCompareData=SSNNNSSSNNSS\r\n";
// The defaults as written while no language was picked.
const QByteArray UnnamedBytes = "Language=\r\nComport=-1\r\nCompareData=SSNNNSSSNNSS\r\n";

// Has to return void, because QVERIFY and QCOMPARE leave the function with a plain return. A
// failure here ends only this helper: it is recorded, but the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Cannot use QVERIFY, as it returns a value. A file that cannot be opened gives a marker text
// instead, which keeps it apart from an empty file; installedPrefix compares with that marker to
// prove that nothing was created.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// A program folder and a user folder (not yet created) in a scratch folder.
struct Folders {
    // Deletes the whole scratch tree when the struct goes away, so a TConfig using it has to be
    // declared later or in an inner block; its destructor may still write.
    QTemporaryDir root;
    TConfigFolders f;
    // With programWritable false the writable check is replaced by one that says no, so the
    // read-only case does not depend on file permissions, which root could bypass.
    explicit Folders(bool programWritable = true)
    {
        // Only bin is made. The user folder stays absent so that tests can see TConfig create it
        // when it saves there.
        QDir(root.path()).mkdir(QStringLiteral("bin"));
        f = configfixture::scratchFolders(root.filePath(QStringLiteral("bin")),
                                          root.filePath(QStringLiteral("home/.config/qira-utils")));
        if (programWritable)
            f.IsWritable = nullptr; // probed, as the program does
        else
            f.IsWritable = [](const QString &) { return false; };
    }
    QString program() const { return f.ProgramFolder + QStringLiteral("/qira-utils.Ini"); }
    QString user() const { return f.UserFolder + QStringLiteral("/qira-utils.Ini"); }
    void writeUser(const QByteArray &bytes) const
    {
        QDir().mkpath(f.UserFolder);
        writeFile(user(), bytes);
    }
};

// Takes a UTF-16 literal, so names with accents or other scripts can be written as escapes,
// whatever the encoding of the source.
QString U(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data is not a test
// itself: it fills the rows for the slot of the same name, which then runs once per row. Tests
// build their own folders, so none relies on files left by another.
class TstConfig : public QObject {
    Q_OBJECT
private slots:
    void compareDataLetters_data();
    void compareDataLetters();
    void compareDataSwitches();
    void noFileWritesDefaultsAtTheEnd();
    void reading_data();
    void reading();
    void loadedFileIsNotRewrittenUnlessSaved();
    void saveWritesCanonicalKeys();
    void languageNamesSurvive();
    void failedSaveKeepsModified();
    void readOnlyProgramFolder();
    void userFolderOnce();
    void realReadOnlyFolder();
    void programFolderWhenWritable();
    void installedPrefix_data();
    void installedPrefix();
    void globalSettings();
    void hosts_data();
    void hosts();
    void backupsAndVerify_data();
    void backupsAndVerify();
};

void TstConfig::compareDataLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letters");
    QTest::newRow("defaults") << QStringLiteral("SSNNNSSSNNSS") << QStringLiteral("SSNNNSSSNNSS");
    // Missing letters count as off, not as the default: letters 6 to 8, 11 and 12 are S in the
    // defaults but come out as N here.
    QTest::newRow("three letters") << QStringLiteral("SSN") << QStringLiteral("SSNNNNNNNNNN");
    QTest::newRow("lower case is off") << QStringLiteral("sSssSSSSSSSS") << QStringLiteral("NSNNSSSSSSSS");
    QTest::newRow("extra letters ignored") << QStringLiteral("NNNNNNNNNNNNSSSS") << QStringLiteral("NNNNNNNNNNNN");
    QTest::newRow("empty") << QString() << QStringLiteral("NNNNNNNNNNNN");
    // Anything but an upper-case S is off yet still takes up its position. The nine characters S ?
    // S 1 S blank S tab S give SNSNSNSNS, and three N fill up the twelve.
    QTest::newRow("junk") << QStringLiteral("S?S1S S\tS") << QStringLiteral("SNSNSNSNSNNN");
}

void TstConfig::compareDataLetters()
{
    QFETCH(QString, text);
    // QTEST compares with the column of that name in the current row, so the expected letters need
    // no QFETCH.
    QTEST(CompareDataToStr(StrToCompareData(text)), "letters");
}

void TstConfig::compareDataSwitches()
{
    const TCompareData def;
    QCOMPARE(CompareDataToStr(def), QStringLiteral("SSNNNSSSNNSS"));
    // Switch order is the letter order.
    for (int n = 1; n <= TCompareData::Count; ++n) {
        // Starts from an empty text, which means all switches off, and not from a default object,
        // where seven of them are already on.
        TCompareData d = StrToCompareData(QString());
        d.SetSwitch(n, true);
        QString expected(TCompareData::Count, u'N');
        // Switches count from 1 and letters from 0: switch 8 is the letter at index 7.
        expected[n - 1] = u'S';
        QCOMPARE(CompareDataToStr(d), expected);
        QVERIFY(d.Switch(n));
        QVERIFY(!(d == StrToCompareData(QString())));
    }
    TCompareData d;
    // Numbers outside 1 to 12 are ignored. Switches 1 and 12 are on by default, so an index
    // wrongly pulled to the nearest end would turn one off and fail the comparison below.
    d.SetSwitch(0, false);
    d.SetSwitch(13, false);
    QVERIFY(d == def);
    QVERIFY(!d.Switch(0) && !d.Switch(13));
    // Ties three named fields to their letters: the 11th, the 12th and the 8th. Moving a field in
    // the switch order would give existing files another meaning.
    QVERIFY(StrToCompareData(QStringLiteral("NNNNNNNNNNSN")).DeduceUpdates);
    QVERIFY(StrToCompareData(QStringLiteral("NNNNNNNNNNNS")).JoinRepeated);
    QVERIFY(StrToCompareData(QStringLiteral("NNNNNNNSNNNN")).RadioAudioPid);
}

void TstConfig::noFileWritesDefaultsAtTheEnd()
{
    Folders dirs;
    {
        TConfig c(dirs.f);
        QCOMPARE(c.Language, QStringLiteral("Castellano"));
        QCOMPARE(c.ComPort, -1);
        QVERIFY(c.CompareData == TCompareData());
        // With no file to load the object starts as modified, and this alone makes the destructor
        // write the defaults.
        QVERIFY(c.Modified);
        QVERIFY(c.ReadFileName().isEmpty());
        // Starting up must not create the file; it appears only when the block ends.
        QVERIFY(!QFileInfo::exists(dirs.program()));
        c.ComPort = 3; // changed during the run, written at the end
    }
    // No language was picked: the file names none, and the next start
    // follows the system's language again.
    QCOMPARE(readFile(dirs.program()), QByteArray("Language=\r\nComport=3\r\nCompareData=SSNNNSSSNNSS\r\n"));
    QVERIFY(!QFileInfo::exists(dirs.user()));
}

void TstConfig::reading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("letters");

    QTest::newRow("as written") << DefaultBytes << QStringLiteral("Castellano") << -1 << QStringLiteral("SSNNNSSSNNSS");
    QTest::newRow("lower-case keys") << QByteArray("language=English\ncomport=4\ncomparedata=NNNNNNNNNNNS\n")
                                     << QStringLiteral("English") << 4 << QStringLiteral("NNNNNNNNNNNS");
    // A repeated key overwrites the earlier value, so the last line counts.
    QTest::newRow("second language wins") << QByteArray("Language=A\r\nLanguage=B\r\n") << QStringLiteral("B") << -1
                                          << QStringLiteral("SSNNNSSSNNSS");
    QTest::newRow("no comport line") << QByteArray("Language=X\r\n") << QStringLiteral("X") << -1
                                     << QStringLiteral("SSNNNSSSNNSS");
    // A Comport line that is there but unreadable gives 0, while a missing line keeps the default
    // -1. The next row shows the same for a number too large for an int.
    QTest::newRow("port not a number") << QByteArray("Comport=COM3\r\n") << QStringLiteral("Castellano") << 0
                                       << QStringLiteral("SSNNNSSSNNSS");
    QTest::newRow("port too big") << QByteArray("Comport=99999999999\r\n") << QStringLiteral("Castellano") << 0
                                  << QStringLiteral("SSNNNSSSNNSS");
    // Blanks before the equals sign and on both sides of the value are dropped, and a lone CR is
    // enough to end a line.
    QTest::newRow("blanks around values") << QByteArray("Language =  \t Deutsch  \rComport=  7  \rCompareData= SSN\r")
                                          << QStringLiteral("Deutsch") << 7 << QStringLiteral("SSNNNNNNNNNN");
    // Without an equals sign the whole line becomes the value: the language is then LANGUAGE, and
    // COMPORT is not a number, so the port is 0.
    QTest::newRow("key without =") << QByteArray("LANGUAGE\r\nCOMPORT\r\n") << QStringLiteral("LANGUAGE") << 0
                                   << QStringLiteral("SSNNNSSSNNSS");
    // Keys must match in full: Lang and Port are not taken as short forms of Language and Comport.
    // Section headings, a bare equals sign and empty lines are skipped.
    QTest::newRow("unknown lines") << QByteArray("[Main]\r\nLang=Y\r\n=\r\n\r\nPort=5\r\n")
                                   << QStringLiteral("Castellano") << -1 << QStringLiteral("SSNNNSSSNNSS");
    // The byte F1 followed by a plain o is not valid UTF-8, so the name is read as Windows-1252.
    // The next row holds valid UTF-8 and is read as such.
    QTest::newRow("windows-1252 name") << QByteArray("Language=Espa\xf1ol\r\n") << U(u"Espa\u00f1ol") << -1
                                       << QStringLiteral("SSNNNSSSNNSS");
    QTest::newRow("utf-8 name") << QByteArray("Language=\xd0\xa0\xd1\x83\xd1\x81\r\n") << U(u"\u0420\u0443\u0441") << -1
                                << QStringLiteral("SSNNNSSSNNSS");
    // The length is given explicitly because the data contains NUL bytes, at which a plain C
    // string would end.
    QTest::newRow("binary") << QByteArray("\0\xff\xfe\x01Comport=9\0\n\x80\x81", 17) << QStringLiteral("Castellano") << -1
                            << QStringLiteral("SSNNNSSSNNSS");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("Castellano") << -1 << QStringLiteral("SSNNNSSSNNSS");
}

void TstConfig::reading()
{
    QFETCH(QByteArray, file);
    Folders dirs;
    writeFile(dirs.program(), file);
    TConfig c(dirs.f);
    // Holds for the empty file too: a file that exists counts as loaded even if it sets nothing,
    // so the destructor leaves it alone.
    QVERIFY(!c.Modified);
    QCOMPARE(c.ReadFileName(), dirs.program());
    QTEST(c.Language, "language");
    QTEST(c.ComPort, "port");
    QTEST(CompareDataToStr(c.CompareData), "letters");
}

void TstConfig::loadedFileIsNotRewrittenUnlessSaved()
{
    Folders dirs;
    const QByteArray odd = "comport=2\nLanguage=English\nextra line\n";
    writeFile(dirs.program(), odd);
    {
        TConfig c(dirs.f);
        // Assigning to a field does not set Modified. Code that changes a field of a loaded object
        // has to call Save or set Modified itself.
        c.Language = QStringLiteral("Changed"); // not saved: lost, as designed
    }
    QCOMPARE(readFile(dirs.program()), odd);
}

void TstConfig::saveWritesCanonicalKeys()
{
    Folders dirs;
    // Covers what a save normalises: the case and order of keys, the line ends, and the unknown
    // key Other, which is dropped.
    writeFile(dirs.program(), "LANGUAGE=English\ncomport=2\ncomparedata=ssn\nOther=1\n");
    TConfig c(dirs.f);
    // Lower-case ssn was read as all off, so this switch gives the only S in the saved text, at
    // the fifth letter.
    c.CompareData.TvTxtPid = true;
    QVERIFY(c.Save());
    QVERIFY(!c.Modified);
    QCOMPARE(readFile(dirs.program()), QByteArray("Language=English\r\nComport=2\r\nCompareData=NNNNSNNNNNNN\r\n"));
    QCOMPARE(c.ToBytes(), readFile(dirs.program()));
}

void TstConfig::languageNamesSurvive()
{
    Folders dirs;
    {
        TConfig c(dirs.f);
        // ChooseLanguage records a picked language, so the name is written. In
        // noFileWritesDefaultsAtTheEnd nothing was picked and the key stays empty, although
        // Language reads Castellano.
        c.ChooseLanguage(U(u"Espa\u00f1ol"));
        QVERIFY(c.Save());
    }
    // Checks the raw byte F1: a name that fits Windows-1252 is stored in that encoding and not in
    // UTF-8.
    QVERIFY(readFile(dirs.program()).startsWith("Language=Espa\xf1ol\r\n"));
    QCOMPARE(TConfig(dirs.f).Language, U(u"Espa\u00f1ol"));

    // No Windows-1252 form (a name from a UTF-8 language file): kept in UTF-8.
    const QString greek = U(u"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac");
    {
        TConfig c(dirs.f);
        c.ChooseLanguage(greek);
        QVERIFY(c.Save());
    }
    QCOMPARE(TConfig(dirs.f).Language, greek);
    // Only the lines after the name are compared byte by byte; the name itself is covered by
    // reading it back.
    QVERIFY(readFile(dirs.program()).endsWith("\r\nComport=-1\r\nCompareData=SSNNNSSSNNSS\r\n"));

    // Windows-1252 bytes that would read as UTF-8 ("\xc3\xb1" is also "ñ").
    const QString lookalike = U(u"\u00c3\u00b1");
    {
        TConfig c(dirs.f);
        c.ChooseLanguage(lookalike);
        QVERIFY(c.Save());
    }
    QCOMPARE(TConfig(dirs.f).Language, lookalike);
}

void TstConfig::failedSaveKeepsModified()
{
    Folders dirs;
    // Something that is not a file stands where the settings go.
    QVERIFY(QDir(dirs.f.ProgramFolder).mkdir(QStringLiteral("qira-utils.Ini")));
    // The folder standing at the file's path cannot be loaded, so the object starts as modified,
    // just as with no file.
    TConfig c(dirs.f);
    QVERIFY(c.Modified);
    QVERIFY(!c.Save());
    QVERIFY(c.Modified);
    // Cleared so that the destructor does not try the impossible write once more.
    c.Modified = false;
    QVERIFY(QFileInfo(dirs.program()).isDir());

    // Settings that cannot be loaded change nothing.
    TConfig d(dirs.f);
    // A value that differs from the default, so a Load that reset the fields before failing would
    // be noticed.
    d.Language = QStringLiteral("Keep");
    QVERIFY(!d.Load());
    QCOMPARE(d.Language, QStringLiteral("Keep"));
    d.Modified = false;
}

void TstConfig::readOnlyProgramFolder()
{
    // No file anywhere: created in the user's folder, never next to the program.
    {
        Folders dirs(false);
        { TConfig c(dirs.f); }
        // The object lived only inside the braces above, so its destructor has already written the
        // defaults by now.
        QVERIFY(!QFileInfo::exists(dirs.program()));
        QCOMPARE(readFile(dirs.user()), UnnamedBytes);
    }
    // A file shipped next to the program gives the first settings; changes go
    // to the user's folder and are read from there from then on.
    {
        Folders dirs(false);
        const QByteArray shipped = "Language=English\r\nComport=5\r\nCompareData=SSSSSSSSSSSS\r\n";
        writeFile(dirs.program(), shipped);
        {
            TConfig c(dirs.f);
            QVERIFY(!c.Modified);
            // ReadFileName is where the settings came from and FileName is where they will go.
            // They differ here because the shipped file can be read but not replaced.
            QCOMPARE(c.ReadFileName(), dirs.program());
            QCOMPARE(c.FileName(), dirs.user());
            QCOMPARE(c.ComPort, 5);
            c.ComPort = 7;
            QVERIFY(c.Save());
        }
        QCOMPARE(readFile(dirs.program()), shipped);
        // Both files exist now. With a program folder that cannot be written the user's file wins;
        // programFolderWhenWritable checks the opposite choice for a writable one.
        TConfig again(dirs.f);
        QCOMPARE(again.ReadFileName(), dirs.user());
        QCOMPARE(again.ComPort, 7);
        // Save writes the full settings, not just the changed port, so the language from the
        // shipped file carries over to the user's file.
        QCOMPARE(again.Language, QStringLiteral("English"));
    }
}

void TstConfig::userFolderOnce()
{
    // The program and qira-cli name both the application and the organisation.
    const QString app = QCoreApplication::applicationName(), org = QCoreApplication::organizationName();
    QCoreApplication::setApplicationName(QStringLiteral("qira-utils"));
    QCoreApplication::setOrganizationName(QStringLiteral("qira-utils"));
    // Must be called while both names are set. A path built from organisation and application
    // would contain qira-utils twice; the test wants it once.
    const QString folder = TConfigFolders::Default().UserFolder;
    // The old names are put back before the comparison, because a failing QCOMPARE returns at once
    // and would leave them changed for the later tests.
    QCoreApplication::setApplicationName(app);
    QCoreApplication::setOrganizationName(org);
    QCOMPARE(folder, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                         + QStringLiteral("/qira-utils"));
}

void TstConfig::realReadOnlyFolder()
{
#ifdef Q_OS_LINUX
    // Nobody, not even root, can create files in /proc.
    QTemporaryDir home;
    TConfigFolders f;
    f.ProgramFolder = QStringLiteral("/proc");
    // This folder does not exist yet, so the write at the end of the block also has to create it.
    f.UserFolder = home.filePath(QStringLiteral("cfg"));
    f.BaseName = QStringLiteral("qira-utils");
    {
        TConfig c(f);
        QCOMPARE(c.FileName(), f.UserFolder + QStringLiteral("/qira-utils.Ini"));
    }
    QCOMPARE(readFile(f.UserFolder + QStringLiteral("/qira-utils.Ini")), UnnamedBytes);
#else
    QSKIP("needs a folder nobody can write");
#endif
}

void TstConfig::programFolderWhenWritable()
{
    // The user's file is used while none exists next to the program.
    {
        Folders dirs;
        dirs.writeUser("Comport=9\r\n");
        TConfig c(dirs.f);
        QCOMPARE(c.ComPort, 9);
        QCOMPARE(c.FileName(), dirs.user());
        // Saving goes back to the file that was read, even though the program folder is writable.
        // Otherwise a second file would appear there and take precedence from then on.
        QVERIFY(c.Save());
        QVERIFY(!QFileInfo::exists(dirs.program()));
    }
    // Both: the one next to the program (portable use) wins.
    {
        Folders dirs;
        dirs.writeUser("Comport=9\r\n");
        writeFile(dirs.program(), "Comport=2\r\n");
        TConfig c(dirs.f);
        QCOMPARE(c.ComPort, 2);
        // The user's file is still there, but neither reading nor writing uses it.
        QCOMPARE(c.FileName(), dirs.program());
    }
}

void TstConfig::installedPrefix_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<bool>("savedNextToProgram");
    // The scratch bin/ is writable (root may write /usr/bin too): only the
    // share/qira-utils beside it tells an installed program from a portable one.
#ifdef Q_OS_WIN
    // On Windows the settings go to the user's AppData wherever the program is.
    const bool portableSaves = false;
#else
    const bool portableSaves = true;
#endif
    QTest::newRow("portable folder") << false << false << portableSaves;
    QTest::newRow("portable folder with its file") << false << true << portableSaves;
    QTest::newRow("installed prefix") << true << false << false;
    QTest::newRow("installed prefix with a shipped file") << true << true << false;
}

void TstConfig::installedPrefix()
{
    QFETCH(bool, installed);
    QFETCH(bool, shipped);
    QFETCH(bool, savedNextToProgram);
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    // Created before the folders are worked out, as its presence beside bin is what marks the
    // program as installed.
    if (installed)
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/qira-utils/lang")));
    TConfigFolders f = TConfigFolders::ForProgram(prefix.filePath(QStringLiteral("bin")));
    // Replaces the real user folder, so the test never touches the settings of whoever runs it.
    f.UserFolder = prefix.filePath(QStringLiteral("home/.config/qira-utils"));
    f.BaseName = QStringLiteral("qira-utils");
    const QString program = f.ProgramFolder + QStringLiteral("/qira-utils.Ini");
    const QString user = f.UserFolder + QStringLiteral("/qira-utils.Ini");
    const QByteArray first = "Comport=4\r\n";
    if (shipped)
        writeFile(program, first);
    {
        TConfig c(f);
        // A shipped file is read in either layout; only the place for saving depends on it.
        QCOMPARE(c.ComPort, shipped ? 4 : -1);
        c.ComPort = 6;
        // Needed for the rows with a shipped file: a loaded object starts unmodified, and the
        // destructor would drop the new port.
        c.Modified = true;
    }
    const QString saved = savedNextToProgram ? program : user;
    const QString other = savedNextToProgram ? user : program;
    QVERIFY(readFile(saved).contains("Comport=6\r\n"));
    // A shipped file is left as it was; nothing else is created.
    QCOMPARE(readFile(other), shipped && !savedNextToProgram ? first : QByteArray("<missing>"));
    TConfig again(f);
    // The next start has to find the saved file, even when an older shipped one still lies next to
    // the program.
    QCOMPARE(again.ReadFileName(), saved);
    QCOMPARE(again.ComPort, 6);
}

void TstConfig::globalSettings()
{
    Folders dirs;
    writeFile(dirs.program(), "Comport=4\r\n");
    // The global object exists only between CreateGConfig and DestroyGConfig, so GConfig is called
    // only between these two. The test goes through the cycle twice to show that it can be created
    // again.
    CreateGConfig(dirs.f);
    QCOMPARE(GConfig().ComPort, 4);
    GConfig().ComPort = 6;
    QVERIFY(GConfig().Save());
    DestroyGConfig();
    // The loaded file named no language, so the saved one leaves it empty instead of fixing the
    // default name.
    QCOMPARE(readFile(dirs.program()), QByteArray("Language=\r\nComport=6\r\nCompareData=SSNNNSSSNNSS\r\n"));

    // Missing at start: written when destroyed.
    Folders fresh;
    CreateGConfig(fresh.f);
    GConfig().ChooseLanguage(QStringLiteral("English"));
    DestroyGConfig();
    QVERIFY(readFile(fresh.program()).startsWith("Language=English\r\n"));
}

void TstConfig::hosts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("hosts"); // "n=value" for every host that is set
    QTest::addColumn<QByteArray>("saved");  // what Save writes after reading the file

    QTest::newRow("none: three lines as ever") << DefaultBytes << QStringList() << DefaultBytes;
    // Hosts are written after the three basic lines and by block number, whatever their order in
    // the file. Blanks around the value go, while its colons and slashes stay.
    QTest::newRow("two hosts, written in block order")
        << QByteArray("Host9= https://list9.example:8443 \r\nLanguage=English\r\nhost2=list2.example\n")
        << QStringList{QStringLiteral("2=list2.example"), QStringLiteral("9=https://list9.example:8443")}
        << QByteArray("Language=English\r\nComport=-1\r\nCompareData=SSNNNSSSNNSS\r\nHost2=list2.example\r\n"
                      "Host9=https://list9.example:8443\r\n");
    // An empty value removes an earlier one: Host5 is set to x, then cleared, and so is not
    // written at all.
    QTest::newRow("last one wins, empty is unset")
        << QByteArray("HOST3=a\r\nHost3=b:81\r\nHost5=x\r\nHost5=\r\n") << QStringList{QStringLiteral("3=b:81")}
        << UnnamedBytes + "Host3=b:81\r\n";
    // A host key is Host plus exactly one digit from 1 to 9. Host10 must not be read as block 1
    // with something left over.
    QTest::newRow("not host keys") << QByteArray("Host0=a\r\nHostX=b\r\nHost=c\r\nHos1=d\r\n ost1=e\r\nHost10=f\r\nHost1x=g\r\n")
                                   << QStringList() << UnnamedBytes;
    QTest::newRow("every block") << QByteArray("Host1=h1\nHost2=h2\nHost3=h3\nHost4=h4\nHost5=h5\nHost6=h6\nHost7=h7\n"
                                               "Host8=h8\nHost9=h9\n")
                                 << QStringList{QStringLiteral("1=h1"), QStringLiteral("2=h2"), QStringLiteral("3=h3"),
                                                QStringLiteral("4=h4"), QStringLiteral("5=h5"), QStringLiteral("6=h6"),
                                                QStringLiteral("7=h7"), QStringLiteral("8=h8"), QStringLiteral("9=h9")}
                                 << UnnamedBytes
            + "Host1=h1\r\nHost2=h2\r\nHost3=h3\r\nHost4=h4\r\nHost5=h5\r\nHost6=h6\r\nHost7=h7\r\nHost8=h8\r\n"
              "Host9=h9\r\n";
}

void TstConfig::hosts()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, hosts);
    QFETCH(QByteArray, saved);
    Folders dirs;
    writeFile(dirs.program(), file);
    {
        TConfig c(dirs.f);
        QStringList set;
        for (int block = 1; block <= TConfig::HostCount; ++block)
            if (!c.Host(block).isEmpty())
                set << QString::number(block) + u'=' + c.Host(block);
        QCOMPARE(set, hosts);
        // Block numbers outside the range give an empty text, so callers can ask without checking
        // first.
        QVERIFY(c.Host(0).isEmpty() && c.Host(10).isEmpty());
        // Save writes even though nothing was changed, which turns the row's odd input into the
        // canonical form.
        QVERIFY(c.Save());
    }
    QCOMPARE(readFile(dirs.program()), saved);
    // What was saved reads back to the same bytes.
    TConfig again(dirs.f);
    // Reading the canonical form and producing it again must change nothing, or the file would
    // drift with each save.
    QCOMPARE(again.ToBytes(), saved);
}

// The backup count and the verify choice: written only when they are not
// the defaults (a file of defaults keeps its three lines), a count outside
// 1..1000 or not a number leaves the one in force.
void TstConfig::backupsAndVerify_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("defaults") << DefaultBytes << 100 << false << DefaultBytes;
    QTest::newRow("both set, any case")
        << QByteArray("backups= 7 \r\nVERIFY=S\r\nLanguage=English\r\n") << 7 << true
        << QByteArray("Language=English\r\nComport=-1\r\nCompareData=SSNNNSSSNNSS\r\nBackups=7\r\nVerify=S\r\n");
    QTest::newRow("the limits") << QByteArray("Backups=1000\r\n") << 1000 << false << UnnamedBytes + "Backups=1000\r\n";
    // Verify ends as N, which is the default, so no Verify line is written; the count 1 is the
    // lower limit and is kept.
    QTest::newRow("last one wins") << QByteArray("Backups=5\r\nBackups=1\r\nVerify=S\r\nVerify=N\r\n") << 1 << false
                                   << UnnamedBytes + "Backups=1\r\n";
    // The first line sets 12, and the five after it are refused one by one: 0 and 1001 lie just
    // outside the limits, then come a negative number, trailing text and an empty value. None of
    // them resets the count to 100.
    QTest::newRow("out of range or not a count")
        << QByteArray("Backups=12\r\nBackups=0\r\nBackups=1001\r\nBackups=-3\r\nBackups=5x\r\nBackups=\r\n")
        << 12 << false << UnnamedBytes + "Backups=12\r\n";
    // The key may be in any case, but the value may not: a lower-case s leaves verifying off, as
    // with the CompareData letters.
    QTest::newRow("verify is an upper-case S") << QByteArray("Verify=s\r\n") << 100 << false << UnnamedBytes;
}

void TstConfig::backupsAndVerify()
{
    QFETCH(QByteArray, file);
    QFETCH(int, kept);
    QFETCH(bool, verify);
    QFETCH(QByteArray, saved);
    Folders dirs;
    writeFile(dirs.program(), file);
    {
        TConfig c(dirs.f);
        QCOMPARE(c.BackupsKept, kept);
        QCOMPARE(c.VerifyWrites, verify);
        QVERIFY(c.Save());
    }
    QCOMPARE(readFile(dirs.program()), saved);
    TConfig again(dirs.f);
    QCOMPARE(again.ToBytes(), saved);
}

// Starts a QCoreApplication without a GUI, so the tests run without a display. The moc file below
// is included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstConfig)
#include "tst_config.moc"
