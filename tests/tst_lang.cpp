// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRunner.h"
#include "database/TableKind.h"
#include "logic/Columns.h"
#include "support/Ansi.h"
#include "support/Lang.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "PosixOnly.h"

namespace {

// Exercises the language catalogue from end to end: the built-in Spanish table, the .LNG files
// read from folders, the lookup with its fallback to Spanish, the callbacks run on a language
// change, the template command and the English file that goes with the programs. Most tests write
// small files into a temporary folder, build a TLang over it and select a language by its index,
// where 0 is the built-in one and files follow from 1. The tests of the English file share one
// catalogue read from the build folder, and builtIn() supplies the Spanish reference for
// comparisons.
QString U(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Writes the bytes exactly as given, without text mode, so the line ends under test reach the disk
// unchanged. The file is closed on return, before a TLang reads it. A failed check here marks the
// test as failed but returns only from this helper, so the calling test runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// An empty folder list leaves just the built-in table. The object is made on first use, shared by
// the tests and const, so its language stays Spanish and it can serve as the reference.
const TLang &builtIn()
{
    static const TLang lang{QStringList()};
    return lang;
}

// Stands in for a window that registers callbacks. Both methods raise the same counter, so a call
// through either one shows up; Other exists to try removing a method that was not registered.
class Win : public QObject {
public:
    int calls = 0;
    void Translate() { ++calls; }
    void Other() { ++calls; }
};

} // namespace

// Qt Test runs these slots in the order declared, and a slot ending in _data supplies rows to its
// namesake. The one test that creates the global catalogue destroys it again, so the others don't
// depend on it.
class TstLang : public QObject {
    Q_OBJECT
private slots:
    void builtInTable();
    void langTextWithoutCatalogue();
    void templateReadsBackAsTheBuiltInTable();
    void templateCommandErrors();
    void translationReplacesOnlyItsNumbers();
    void nextLanguageShowsNothingOfTheLast();
    void fileLines_data();
    void fileLines();
    void keys_data();
    void keys();
    void findsFilesInAnyCaseAndBothFolders();
    void unreadableFilesAreSkipped();
    void badFilesLoadWhatTheyCan();
    void callbacksRunOncePerChange();
    void callbacksSurviveChangesWhileRunning();
    void formatting_data();
    void formatting();
    void englishCoversTheCatalogue_data();
    void englishCoversTheCatalogue();
    void englishFileIsAProgramLanguageFile();
    void englishWords();
    void startLanguage_data();
    void startLanguage();
};

void TstLang::builtInTable()
{
    const TLang &lang = builtIn();
    // With no folders to search, the built-in language is the sole entry, is already loaded and is
    // current from the start. It carries "*" where a file language carries its path.
    QCOMPARE(lang.FLenguas().size(), 1);
    const TLengua &es = lang.FLenguas().first();
    QCOMPARE(es.Name, QStringLiteral("Castellano"));
    QCOMPARE(es.FileName, QStringLiteral("*"));
    QCOMPARE(es.Version, 100);
    QVERIFY(es.Loaded);
    QVERIFY(!es.Author.isEmpty());
    QCOMPARE(lang.FCurrent(), 0);
    // The key lines stay in Lines along with the messages, which lets the template command's
    // output be compared with this table line by line.
    QCOMPARE(es.Lines.mid(0, 2), QStringList({QStringLiteral("VER=100"), QStringLiteral("LANG=Castellano")}));

    QCOMPARE(lang.GetText(1), QStringLiteral("Cerrar"));
    QCOMPARE(lang.GetText(4), U(u"P\u00e1gina"));
    QCOMPARE(lang.GetText(220), U(u"\u00bfSeguro que desea borrar estos %d canales?"));
    QCOMPARE(lang.GetText(401), QStringLiteral("Error"));
    QCOMPARE(lang.GetText(402), U(u"Informaci\u00f3n"));
    QCOMPARE(lang.GetText(403), QStringLiteral("Confirmar"));
    // Listed twice: the later line wins.
    QCOMPARE(lang.GetText(1909), QStringLiteral("Tipo RudUdiziz"));
    // Numbers without a text and numbers outside the table, below or above, all give an empty
    // string, so a lookup needs no range check beforehand.
    QCOMPARE(lang.GetText(0), QString());
    QCOMPARE(lang.GetText(9999), QString());
    QCOMPARE(lang.GetText(-1), QString());
    QCOMPARE(lang.GetText(10000), QString());

    // 500 message lines of the original table, 28 added for the file and
    // limit messages, 3 with the port and view commands, 25 reasons of a
    // failed download, 11 for the recovery file, recent and dropped files,
    // 26 for the receiver backups, 31 for undo and redo, 6 for serial-port
    // access, 86 of the list comparison, the About window's licence line,
    // 2 of the firmware check, 47 for sorting and changing many channels,
    // 12 for lists from other products (names cut, code pages), 6 of the
    // preferences window, 6 of the About window's tagline and the version
    // history and 3 of the texts once fixed in the windows, in 42 sections;
    // every text has a Windows-1252 form.
    int messages = 0, sections = 0;
    // A line counts as a message when its first character is a digit. The bool is added as 0 or 1.
    for (const QString &line : es.Lines) {
        messages += !line.isEmpty() && line.at(0).isDigit();
        sections += line.startsWith(QStringLiteral("############## "))
            || line.startsWith(QStringLiteral("##############   "));
        QVERIFY2(IsAnsiText(line), qPrintable(line));
    }
    // These are lines, not distinct numbers: 1909 is listed twice, so the template test finds one
    // fewer, 812, when it counts the numbers present. Adding or removing a message means changing
    // both figures.
    QCOMPARE(messages, 813);
    QCOMPARE(sections, 42);
    QVERIFY(es.Lines.contains(QStringLiteral("##############   AddMod Canal")));
}

void TstLang::langTextWithoutCatalogue()
{
    // Start without a global catalogue, whatever ran before. LangText must then answer from the
    // built-in table, and with an empty string for a number out of range.
    DestroyGLang();
    QCOMPARE(LangText(2), QStringLiteral("Aceptar"));
    QCOMPARE(LangText(20000), QString());

    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("en.LNG")), "0002 OK\r\n");
    // Once the global catalogue exists, LangText follows its current language: message 2 changes
    // from "Aceptar" to "OK".
    CreateGLang({dir.path()});
    QVERIFY(GLang().SetLanguage(1));
    QCOMPARE(LangText(2), QStringLiteral("OK"));
    // Destroying the catalogue brings the built-in text back and leaves no global state to later
    // tests.
    DestroyGLang();
    QCOMPARE(LangText(2), QStringLiteral("Aceptar"));
}

void TstLang::templateReadsBackAsTheBuiltInTable()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("Plantilla.LNG"));
    // The real command writes the file, so this covers the whole round trip: table to file, file
    // to catalogue, and a comparison with the table.
    QCOMPARE(clitest::runCli({QStringLiteral("lang-template"), out}).code, 0);

    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Windows-1252 with CR LF, no lone line ends.
    QVERIFY(bytes.startsWith("VER=100\r\nLANG=Castellano\r\n"));
    QVERIFY(bytes.contains("0004 P\xe1gina\r\n"));
    QVERIFY(bytes.endsWith("\r\n"));
    // If the pairs are as many as the CRs and as many as the LFs, each CR and each LF belongs to a
    // pair. The last count ties one line end to each line of the table.
    QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QCOMPARE(bytes.count("\r\n"), builtIn().FLenguas().first().Lines.size());

    // The folder holds nothing but the template, which therefore becomes entry 1 beside the
    // built-in entry 0.
    TLang lang({dir.path()});
    QCOMPARE(lang.FLenguas().size(), 2);
    const TLengua &t = lang.FLenguas().at(1);
    QVERIFY(t.Loaded);
    // Offered beside the built-in language, not under the same name.
    QCOMPARE(t.Name, QStringLiteral("Castellano (Plantilla)"));
    QCOMPARE(t.Version, 100);
    QCOMPARE(t.Lines, builtIn().FLenguas().first().Lines);

    // Compare the file's own texts, not the lookup (which would fall back to Spanish).
    TLangTexts fromFile, fromTable;
    // Present is compared as well as Text, because a number with an empty text and a missing
    // number look alike in Text alone.
    TLang::BuildIndex(t.Lines, fromFile);
    TLang::BuildIndex(TLang::LoadBuiltIn(), fromTable);
    int present = 0;
    for (int n = 0; n <= TLang::MaxMessage; ++n) {
        QCOMPARE(fromFile.Present.at(n), fromTable.Present.at(n));
        QCOMPARE(fromFile.Text.at(n), fromTable.Text.at(n));
        QCOMPARE(fromFile.Text.at(n), builtIn().GetText(n));
        present += fromFile.Present.at(n);
    }
    // Counts distinct numbers, so the message listed twice counts once here.
    QCOMPARE(present, 812);
    // Selecting the template must leave each lookup as it was in Spanish.
    QVERIFY(lang.SetLanguage(1));
    for (int n = 0; n <= TLang::MaxMessage; ++n)
        QCOMPARE(lang.GetText(n), builtIn().GetText(n));
}

void TstLang::templateCommandErrors()
{
    QTemporaryDir dir;
    // Runs the command and returns its exit code; the error output is copied out only when the
    // caller asks for it.
    const auto run = [](const QStringList &args, QByteArray *err = nullptr) {
        const clitest::TCliRun r = clitest::runCli(args);
        if (err)
            *err = r.err;
        return r.code;
    };
    // Exit code 2 stands for a wrong number of arguments, here none and two. A target that can't
    // be written gives 1 instead.
    QCOMPARE(run({QStringLiteral("lang-template")}), 2);
    QCOMPARE(run({QStringLiteral("lang-template"), QStringLiteral("a"), QStringLiteral("b")}), 2);
    QByteArray err;
    QCOMPARE(run({QStringLiteral("lang-template"), dir.filePath(QStringLiteral("no/such/x.LNG"))}, &err), 1);
    // Exactly one line end: the failure is reported as a single line.
    QCOMPARE(err.count('\n'), 1);
    // A folder in the way: failure, and the folder is left alone.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("busy.LNG")));
    QCOMPARE(run({QStringLiteral("lang-template"), dir.filePath(QStringLiteral("busy.LNG"))}), 1);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("busy.LNG"))).isDir());
}

void TstLang::translationReplacesOnlyItsNumbers()
{
    QTemporaryDir dir;
    // Three messages, one of them, 0403, with nothing after its separator. The key lines and the
    // remark must not turn up as messages.
    writeFile(dir.filePath(QStringLiteral("English.LNG")),
              "VER=105\r\nLANG=English\r\nAUTHOR=Someone\r\nCOMMENT=first\r\n# remark\r\n"
              "0001 Close\r\n0220 Delete these %d channels?\r\n0403 \r\n");
    TLang lang({dir.path()});
    QCOMPARE(lang.FLenguas().size(), 2);
    QVERIFY(lang.SetLanguage(1));
    QCOMPARE(lang.FCurrent(), 1);
    QCOMPARE(lang.GetText(1), QStringLiteral("Close"));
    QCOMPARE(lang.GetText(220), QStringLiteral("Delete these %d channels?"));
    // Present but empty: shown empty, not in Spanish.
    QCOMPARE(lang.GetText(403), QString());
    // Each number the file doesn't list must read as in the built-in table, including those that
    // have no text there either.
    for (int n = 0; n <= TLang::MaxMessage; ++n)
        if (n != 1 && n != 220 && n != 403)
            QCOMPARE(lang.GetText(n), builtIn().GetText(n));

    // Going back to entry 0 must drop the translated texts, and the empty 403 with them.
    QVERIFY(lang.SetLanguage(0));
    QCOMPARE(lang.GetText(1), QStringLiteral("Cerrar"));
    QCOMPARE(lang.GetText(403), QStringLiteral("Confirmar"));
    // Unknown or unloaded languages are refused.
    QVERIFY(!lang.SetLanguage(2));
    // The list has entries 0 and 1, so 2 is just past the end and -1 just before it. A refused
    // call leaves the current language as it was.
    QVERIFY(!lang.SetLanguage(-1));
    QCOMPARE(lang.FCurrent(), 0);
}

void TstLang::nextLanguageShowsNothingOfTheLast()
{
    // The index is refilled in place from one language to the next.
    TLangTexts texts, fresh;
    // First fill: 1, 220 and 9999. The second fill must clear 1 and 9999, replace 220 and add 2,
    // leaving the same result as an index that was empty before.
    TLang::BuildIndex({QStringLiteral("0001 Close"), QStringLiteral("0220 Delete"), QStringLiteral("9999 Last")},
                      texts);
    const QStringList second{QStringLiteral("0002 Zwei"), QStringLiteral("0220 L\u00f6schen")};
    TLang::BuildIndex(second, texts);
    TLang::BuildIndex(second, fresh);
    QCOMPARE(texts.Text, fresh.Text);
    QCOMPARE(texts.Present, fresh.Present);
    QCOMPARE(texts.Numbers, (QList<int>{2, 220}));

    // A lists 403 with an empty text and B doesn't list it at all. Under B it must therefore read
    // "Confirmar", and after the return to A it must be empty again. Message 2 goes the other way:
    // translated under B, Spanish under A.
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("A.LNG")), "LANG=A\r\n0001 Close\r\n0403 \r\n");
    writeFile(dir.filePath(QStringLiteral("B.LNG")), "LANG=B\r\n0002 Zwei\r\n");
    TLang lang({dir.path()});
    QCOMPARE(lang.FLenguas().size(), 3);
    QVERIFY(lang.SetLanguage(1));
    QCOMPARE(lang.GetText(1), QStringLiteral("Close"));
    QVERIFY(lang.SetLanguage(2));
    QCOMPARE(lang.GetText(1), QStringLiteral("Cerrar"));
    QCOMPARE(lang.GetText(2), QStringLiteral("Zwei"));
    QCOMPARE(lang.GetText(403), QStringLiteral("Confirmar"));
    QVERIFY(lang.SetLanguage(1));
    QCOMPARE(lang.GetText(2), builtIn().GetText(2));
    QCOMPARE(lang.GetText(403), QString());
}

// Each row gives a file's bytes, a message number and the text that number must show once the file
// is selected. Where the file has no line for the number, the expected text is the Spanish one.
void TstLang::fileLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QByteArray("0001 Close\r\n") << 1 << QStringLiteral("Close");
    QTest::newRow("text kept as is") << QByteArray("0001   two  \r\n") << 1 << QStringLiteral("  two  ");
    // The first four characters are the number and the fifth is skipped whatever it is, so the
    // text starts at the sixth: "0001Close" gives "lose".
    QTest::newRow("no separator loses a character") << QByteArray("0001Close") << 1 << QStringLiteral("lose");
    // A bare number counts as present with an empty text, so the Spanish "Cerrar" doesn't show
    // through.
    QTest::newRow("number only") << QByteArray("0001") << 1 << QString();
    QTest::newRow("later wins") << QByteArray("0001 A\n0001 B\n") << 1 << QStringLiteral("B");
    QTest::newRow("lone CR") << QByteArray("0001 A\r0002 B\r") << 2 << QStringLiteral("B");
    QTest::newRow("lone LF") << QByteArray("0001 A\n0002 B") << 2 << QStringLiteral("B");
    QTest::newRow("mixed ends") << QByteArray("0001 A\r\n\r\n0002 B\n\r0003 C") << 3 << QStringLiteral("C");
    // The first four characters, "12 H", are no number, so the line is filed under 0; its text
    // still starts at the sixth character, which leaves "la".
    QTest::newRow("two digits are message 0") << QByteArray("12 Hola\r\n") << 0 << QStringLiteral("la");
    // The same file seen from number 12: the line did not land there, so the built-in text stays.
    QTest::newRow("two digits keep the old text") << QByteArray("12 Hola\r\n") << 12 << builtIn().GetText(12);
    // Four digits are read as 1234, the 5 is skipped as the separator, and the blank after it
    // belongs to the text.
    QTest::newRow("five digits") << QByteArray("12345 x") << 1234 << QStringLiteral(" x");
    QTest::newRow("remark ignored") << QByteArray("#001 x\r\n") << 1 << QStringLiteral("Cerrar");
    // A line must begin with a digit to be a message, so a signed number is passed over, although
    // it could be converted.
    QTest::newRow("sign ignored") << QByteArray("-001 x\r\n+001 y\r\n") << 1 << QStringLiteral("Cerrar");
    QTest::newRow("windows-1252") << QByteArray("0001 Ca\xf1\xf3n \x80") << 1 << U(u"Ca\u00f1\u00f3n \u20ac");
    // No BOM is needed for UTF-8: these bytes give the same text as the Windows-1252 row above.
    QTest::newRow("utf-8") << QByteArray("0001 Ca\xc3\xb1\xc3\xb3n \xe2\x82\xac") << 1
                           << U(u"Ca\u00f1\u00f3n \u20ac");
    // The literal is split after the BOM because a hex escape takes in as many hex digits as
    // follow; unsplit, it would swallow the 0001.
    QTest::newRow("utf-8 with BOM") << QByteArray("\xef\xbb\xbf" "0001 \xce\x9a\xce\xbb") << 1
                                    << U(u"\u039a\u03bb");
    // After a BOM the file stays UTF-8 even with a bad byte, which becomes U+FFFD rather than
    // being read as Windows-1252.
    QTest::newRow("BOM then bad bytes") << QByteArray("\xef\xbb\xbf" "0001 a\xff") << 1
                                        << U(u"a\ufffd");
    QTest::newRow("catalogue texts are not formats") << QByteArray("0001 %s%n%d%%") << 1
                                                     << QStringLiteral("%s%n%d%%");
    // The length is given because the bytes hold a NUL, at which the constructor would otherwise
    // stop: 4 digits, a blank, a, NUL, b, CR and LF make 10.
    QTest::newRow("NUL bytes") << QByteArray("0001 a\0b\r\n", 10) << 1 << (QStringLiteral("a") + QChar(0) + u'b');
}

void TstLang::fileLines()
{
    QFETCH(QByteArray, file);
    QFETCH(int, number);
    QFETCH(QString, text);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("t.LNG")), file);
    // The single file is entry 1. It has no LANG key, and that must not keep it from being
    // selected.
    TLang lang({dir.path()});
    QVERIFY(lang.SetLanguage(1));
    QCOMPARE(lang.GetText(number), text);
}

// Rows for the lines that describe a language rather than translate a message. The file is saved
// as my.lang.LNG, so a name that falls back to the file's own is "my.lang": just the last suffix
// goes.
void TstLang::keys_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QStringList>("comments");

    QTest::newRow("no keys") << QByteArray("0001 x") << QStringLiteral("my.lang") << 0 << QString()
                             << QStringList();
    QTest::newRow("keys") << QByteArray("ver=102\r\nLang=Deutsch\r\nAuthor=Hans\r\n")
                          << QStringLiteral("Deutsch") << 102 << QStringLiteral("Hans") << QStringList();
    // Without "=" the whole line serves as the value, so the language is called "LANG".
    QTest::newRow("LANG without =") << QByteArray("LANG\r\n") << QStringLiteral("LANG") << 0 << QString()
                                    << QStringList();
    QTest::newRow("empty LANG keeps the file name") << QByteArray("LANG=   \r\n")
                                                    << QStringLiteral("my.lang") << 0 << QString()
                                                    << QStringList();
    QTest::newRow("last wins") << QByteArray("LANG=A\nLANG=B\nVER=1\nVER=2\n") << QStringLiteral("B") << 2
                               << QString() << QStringList();
    // The value runs from the first "=" to the end with its outer blanks cut, so a later "=" stays
    // in it: "x = y". LANGUAGE is accepted for LANG because the key is matched by its beginning.
    QTest::newRow("trimmed value") << QByteArray("AUTHOR=\t  Ana Mar\xe9" "a  \r\nLANGUAGE = x = y \r\n")
                                   << QStringLiteral("x = y") << 0 << U(u"Ana Mar\u00e9a")
                                   << QStringList();
    QTest::newRow("longer words count") << QByteArray("VERSION=7\r\n") << QStringLiteral("my.lang") << 7
                                        << QString() << QStringList();
    // The value must be a whole number; "1.05" is not one and gives version 0, the same as no VER
    // line.
    QTest::newRow("bad version") << QByteArray("VER=1.05\r\n") << QStringLiteral("my.lang") << 0 << QString()
                                 << QStringList();
    // COMMENT lines add up in file order, unlike the other keys, where the last one wins. "COMMEN"
    // is too short to match and is ignored.
    QTest::newRow("comments") << QByteArray("COMMENT= one \r\ncomments=two\r\nCOMMEN=no\r\n")
                              << QStringLiteral("my.lang") << 0 << QString()
                              << QStringList({QStringLiteral("one"), QStringLiteral("two")});
}

void TstLang::keys()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("my.lang.LNG")), file);
    TLang lang({dir.path()});
    QCOMPARE(lang.FLenguas().size(), 2);
    const TLengua &l = lang.FLenguas().at(1);
    QVERIFY(l.Loaded);
    // QTEST compares with the named column of the current row, so these columns need no QFETCH.
    QTEST(l.Name, "name");
    QTEST(l.Version, "version");
    QTEST(l.Author, "author");
    QTEST(l.Comments(), "comments");
    QCOMPARE(l.FileName, dir.filePath(QStringLiteral("my.lang.LNG")));
}

void TstLang::findsFilesInAnyCaseAndBothFolders()
{
    // Folder a is searched before b. The .txt file and the folder called e.LNG must not be
    // offered, and a file name already seen in a is skipped in b even when its letter case
    // differs.
    QTemporaryDir a, b;
    writeFile(a.filePath(QStringLiteral("b.lng")), "LANG=B\n");
    writeFile(a.filePath(QStringLiteral("a.Lng")), "LANG=A\n");
    writeFile(a.filePath(QStringLiteral("c.LNG")), "LANG=C\n");
    writeFile(a.filePath(QStringLiteral("d.txt")), "LANG=D\n");
    QVERIFY(QDir(a.path()).mkdir(QStringLiteral("e.LNG")));
    writeFile(b.filePath(QStringLiteral("C.lng")), "LANG=C2\n"); // the program's folder wins
    writeFile(b.filePath(QStringLiteral("f.LNG")), "LANG=F\n");
    // A name already offered, in any letter case, is told apart by the file's name.
    writeFile(a.filePath(QStringLiteral("g.LNG")), "LANG=castellano\n");
    writeFile(b.filePath(QStringLiteral("h.LNG")), "LANG=a\n");
    // One path ends in a slash on purpose, which must not hinder the search.
    TLang lang({a.path() + u'/', b.path(), QString()});
    QStringList names;
    for (const TLengua &l : lang.FLenguas())
        names << l.Name;
    // The first folder's languages come before the second's, so F follows castellano (g). The
    // language called C2 is absent because its file name, C.lng, repeats c.LNG.
    QCOMPARE(names, QStringList({QStringLiteral("Castellano"), QStringLiteral("A"), QStringLiteral("B"),
                                 QStringLiteral("C"), QStringLiteral("castellano (g)"), QStringLiteral("F"),
                                 QStringLiteral("a (h)")}));

    // A folder without language files offers only the built-in one.
    QTemporaryDir empty;
    QCOMPARE(TLang({empty.path()}).FLenguas().size(), 1);
    // A folder that doesn't exist is no error either; the built-in language remains.
    QCOMPARE(TLang({QStringLiteral("/no/such/folder")}).FLenguas().size(), 1);
}

void TstLang::unreadableFilesAreSkipped()
{
    QIRA_POSIX_ONLY();
    QTemporaryDir dir;
    // The link's target is not created, so the name is listed in the folder but can't be opened.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("broken.LNG"))));
    // A FIFO must neither block the start nor be offered.
    QVERIFY(posixtest::makeFifo(dir.filePath(QStringLiteral("pipe.LNG"))));
    writeFile(dir.filePath(QStringLiteral("ok.LNG")), "0001 fine\n");
    TLang lang({dir.path()});
    QStringList loaded;
    // Only loaded entries are compared, so the catalogue may either leave the bad files out or
    // keep them marked as not loaded.
    for (const TLengua &l : lang.FLenguas())
        if (l.Loaded)
            loaded << l.Name;
    QCOMPARE(loaded, QStringList({QStringLiteral("Castellano"), QStringLiteral("ok")}));
    // If a bad file does have an entry, selecting it must be refused.
    for (int i = 0; i < lang.FLenguas().size(); ++i)
        if (!lang.FLenguas().at(i).Loaded)
            QVERIFY(!lang.SetLanguage(i));
}

void TstLang::badFilesLoadWhatTheyCan()
{
    QTemporaryDir dir;
    // Binary noise with a valid line in the middle.
    QByteArray noise;
    // 7919 is 239 modulo 256, so each byte is 17 less than the one before and each value turns up
    // once in 256 bytes, CR and LF included. After LF (10) comes 249 and after CR (13) comes 252,
    // so no line inside the noise begins with a digit.
    for (int i = 0; i < 70000; ++i)
        noise += char((i * 7919) & 0xFF);
    // The line ends around the message set it apart from the noise on both sides.
    writeFile(dir.filePath(QStringLiteral("a.LNG")), noise + "\n0001 found\n" + noise);
    // One huge line below the size limit is kept whole.
    const QByteArray big(TLang::MaxFileBytes / 2, 'x');
    writeFile(dir.filePath(QStringLiteral("b.LNG")), "0001 " + big);
    // Past the limit only whole lines before it count.
    writeFile(dir.filePath(QStringLiteral("c.LNG")),
              "0001 first\r\n0002 " + QByteArray(TLang::MaxFileBytes, 'y') + "\r\n0003 after\r\n");
    // More than 65535 lines: no index wraps.
    QByteArray many;
    // The numbers run from 1000 to 5999 and start again every 5000 lines, 14 rounds in all. The
    // last round is i = 65000 to 69999, so 1000 must end as t65000 and 5999 as t69999. Lookups
    // stuck in an earlier round would show a smaller t.
    for (int i = 0; i < 70000; ++i)
        many += QByteArray::number(1000 + i % 5000) + " t" + QByteArray::number(i) + "\n";
    // The very last line, beyond the 70000 others, has a number used nowhere else in the file, so
    // finding it shows that reading went to the end.
    many += "0007 last\n";
    writeFile(dir.filePath(QStringLiteral("d.LNG")), many);
    // No "=" anywhere, no message lines.
    writeFile(dir.filePath(QStringLiteral("e.LNG")), "LANG\nVER\nAUTHOR\nhello\n\n\n");

    TLang lang({dir.path()});
    // Five files and the built-in table; damaged content is no reason to leave a file out.
    QCOMPARE(lang.FLenguas().size(), 6);
    for (const TLengua &l : lang.FLenguas())
        QVERIFY(l.Loaded);

    // The entries follow the file names, a to e, as 1 to 5.
    QVERIFY(lang.SetLanguage(1));
    QCOMPARE(lang.GetText(1), QStringLiteral("found"));
    QVERIFY(lang.SetLanguage(2));
    QCOMPARE(lang.GetText(1), QString::fromLatin1(big));
    QVERIFY(lang.SetLanguage(3));
    QCOMPARE(lang.GetText(1), QStringLiteral("first"));
    // The line of message 2 crosses the size limit, so it is dropped whole rather than cut, and
    // message 3 lies beyond it. Both read in Spanish.
    QCOMPARE(lang.GetText(2), QStringLiteral("Aceptar"));
    QCOMPARE(lang.GetText(3), QStringLiteral("Cancelar"));
    QVERIFY(lang.SetLanguage(4));
    QCOMPARE(lang.GetText(7), QStringLiteral("last"));
    QCOMPARE(lang.GetText(1000), QStringLiteral("t65000"));
    QCOMPARE(lang.GetText(5999), QStringLiteral("t69999"));
    QCOMPARE(lang.GetText(1), QStringLiteral("Cerrar"));
    QVERIFY(lang.SetLanguage(5));
    QCOMPARE(lang.FLenguas().at(5).Name, QStringLiteral("LANG"));
    QCOMPARE(lang.GetText(1), QStringLiteral("Cerrar"));
}

void TstLang::callbacksRunOncePerChange()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("en.LNG")), "0001 Close\n");
    TLang lang({dir.path()});
    Win a, b;
    QObject plainOwner;
    int plain = 0;
    QString seen;

    // An owner and a method together identify a callback, so the same method on two objects makes
    // two of them, while a repeat on one object adds nothing.
    lang.AddTranslator(&a, &Win::Translate);
    lang.AddTranslator(&a, &Win::Translate); // same method: one callback
    lang.AddTranslator(&b, &Win::Translate); // another window keeps its own
    // A callable belongs to its owner object. It looks up a text while it runs, which shows the
    // language in force at that moment.
    lang.AddTranslator(&plainOwner, [&] {
        ++plain;
        seen = lang.GetText(1);
    });
    lang.AddTranslator(&plainOwner, [&] { plain += 100; }); // same owner: ignored
    // The three are a, b and plainOwner. Had the second callable been accepted, plain would read
    // 101 instead of 1.
    QCOMPARE(lang.TranslatorCount(), 3);
    // Each ran once at registration.
    QCOMPARE(a.calls, 1);
    QCOMPARE(b.calls, 1);
    QCOMPARE(plain, 1);
    QCOMPARE(seen, QStringLiteral("Cerrar"));

    QVERIFY(lang.SetLanguage(1));
    // One more call for each callback, the registration call being the first. The repeated
    // registration of a must not make it two.
    QCOMPARE(a.calls, 2);
    QCOMPARE(b.calls, 2);
    QCOMPARE(plain, 2);
    QCOMPARE(seen, QStringLiteral("Close")); // the new language is in force

    // The current language again: nothing runs.
    QVERIFY(!lang.SetLanguage(1));
    QCOMPARE(a.calls, 2);
    QCOMPARE(plain, 2);

    lang.RemoveTranslator(&a, &Win::Other); // not registered: no effect
    QCOMPARE(lang.TranslatorCount(), 3);
    // Down to two with a removed, up to three with gone, and back to two when gone is destroyed. A
    // callback left behind would be run on a dead object at the next change.
    lang.RemoveTranslator(&a, &Win::Translate);
    {
        Win gone;
        lang.AddTranslator(&gone, &Win::Translate);
        QCOMPARE(lang.TranslatorCount(), 3);
    } // destroyed without unregistering
    QCOMPARE(lang.TranslatorCount(), 2);
    // Only b and the callable still run, so a stays at 2.
    QVERIFY(lang.SetLanguage(0));
    QCOMPARE(a.calls, 2);
    QCOMPARE(b.calls, 3);
    QCOMPARE(plain, 3);
    // A callable is removed by its owner alone, as there is no method to name.
    lang.RemoveTranslator(&plainOwner);
    // Runs the remaining callbacks without a change of language, so b goes from 3 to 4.
    lang.TranslateAll();
    QCOMPARE(plain, 3);
    QCOMPARE(b.calls, 4);
}

void TstLang::callbacksSurviveChangesWhileRunning()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("en.LNG")), "0001 Close\n");
    TLang lang({dir.path()});
    QObject first, second, third;
    int secondCalls = 0, thirdCalls = 0;
    // Registration runs a callback at once, so the first one must do nothing until all is set up;
    // otherwise it would act before the round under test.
    bool armed = false;
    lang.AddTranslator(&first, [&] {
        if (!armed)
            return;
        // This happens in the middle of a round: second is removed before its turn and must not
        // run, and third is added and must run just once. A round therefore can't simply walk a
        // list that its callbacks change.
        lang.RemoveTranslator(&second);
        lang.AddTranslator(&third, [&] { ++thirdCalls; });
    });
    lang.AddTranslator(&second, [&] { ++secondCalls; });
    armed = true;
    QVERIFY(lang.SetLanguage(1));
    QCOMPARE(secondCalls, 1); // only its registration call
    QCOMPARE(thirdCalls, 1);  // its registration call, not again in the same round
}

// Arguments come as ready-made strings, so %d and %s are filled in the same way, in order of
// appearance.
void TstLang::formatting_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("result");
    QTest::newRow("in order") << QStringLiteral("%d de %s") << QStringList({QStringLiteral("3"), QStringLiteral("7")})
                              << QStringLiteral("3 de 7");
    // A placeholder with no argument left becomes nothing and the blanks around it stay: "a y "
    // and one more blank. %x counts as a placeholder too.
    QTest::newRow("missing args") << QStringLiteral("%s y %s %x") << QStringList({QStringLiteral("a")})
                                  << QStringLiteral("a y  ");
    // Although an argument is at hand, none of these takes it, and "%%" is not reduced to a single
    // sign.
    QTest::newRow("other percents stay") << QStringLiteral("%n %% 100% %") << QStringList({QStringLiteral("a")})
                                         << QStringLiteral("%n %% 100% %");
    // Inserted text is not searched again: the first argument is itself "%s" and must come out
    // unchanged, leaving b for the second placeholder.
    QTest::newRow("args are not patterns") << QStringLiteral("%s %s")
                                           << QStringList({QStringLiteral("%s"), QStringLiteral("b")})
                                           << QStringLiteral("%s b");
}

void TstLang::formatting()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, args);
    QTEST(FormatText(pattern, args), "result");
}

namespace {

// The English file as the build lays it next to the programs.
const TLang &english()
{
    // Made on first use and kept, so the file is read once for the many rows that need it.
    static const TLang lang{{QStringLiteral(QIRA_BINARY_DIR "/bin")}};
    return lang;
}

// The search starts at 1, past the built-in language. It returns -1 when no file gives the name
// English, so callers check for a positive index before using it.
int englishIndex()
{
    for (int i = 1; i < english().FLenguas().size(); ++i)
        if (english().FLenguas().at(i).Name == u"English")
            return i;
    return -1;
}

// What a translation must keep of a text: its placeholders in order, its line
// breaks, and blanks at either end (texts are joined to others).
QStringList shape(const QString &text)
{
    // For " %d of %s" the result is the leading blank's mark, %d and %s. A final line break gives
    // two marks, one as a break and one as a trailing blank, and CR LF counts as two breaks.
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The increment inside mid() steps over the character after the sign, so "%%" is one entry
        // and its second sign doesn't start another.
        if (text.at(i) == u'%' && i + 1 < text.size())
            out << text.mid(i++, 2);
        else if (text.at(i) == u'\n' || text.at(i) == u'\r')
            out << QStringLiteral("<break>");
    }
    if (!text.isEmpty() && text.front().isSpace())
        out.prepend(QStringLiteral("<leading blank>"));
    if (!text.isEmpty() && text.back().isSpace())
        out << QStringLiteral("<trailing blank>");
    return out;
}

} // namespace

// One row for each number of the built-in table, named after it, so a failure tells which message
// is at fault and the others are still checked.
void TstLang::englishCoversTheCatalogue_data()
{
    QTest::addColumn<int>("number");
    TLangTexts table;
    TLang::BuildIndex(TLang::LoadBuiltIn(), table);
    for (const int n : std::as_const(table.Numbers))
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

void TstLang::englishCoversTheCatalogue()
{
    QFETCH(int, number);
    const int en = englishIndex();
    QVERIFY2(en > 0, "English.LNG is not next to the built programs");
    // The file's own index is used, since GetText would fall back to Spanish and hide a missing
    // message.
    TLangTexts texts;
    TLang::BuildIndex(english().FLenguas().at(en).Lines, texts);
    QVERIFY2(texts.Present.at(number), "no English text");
    const QString spanish = builtIn().GetText(number);
    const QString text = texts.Text.at(number);
    // An English text may be blank only where the Spanish one is blank too.
    QVERIFY(!text.trimmed().isEmpty() || spanish.trimmed().isEmpty());
    QCOMPARE(shape(text), shape(spanish));
}

void TstLang::englishFileIsAProgramLanguageFile()
{
    // The raw bytes come from the source tree, because decoding would hide the encoding and the
    // line ends. The checks further down use the copy in the build folder.
    QFile f(QStringLiteral(QIRA_TEST_DATA "/../../lang/English.LNG"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Windows-1252 (plain ASCII here would do too), CR LF, no lone line ends.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    // The bytes are decoded as Windows-1252 and the result must consist of characters that code
    // page can hold.
    QVERIFY(IsAnsiText(AnsiToString(bytes)));

    const int en = englishIndex();
    QVERIFY(en > 0);
    const TLengua &l = english().FLenguas().at(en);
    QVERIFY(l.Loaded);
    QVERIFY(l.Version > 0);
    QVERIFY(!l.Author.isEmpty());
    // Only the catalogue's numbers: another one is a typing error.
    TLangTexts texts, table;
    TLang::BuildIndex(l.Lines, texts);
    TLang::BuildIndex(TLang::LoadBuiltIn(), table);
    // Sorted copies are compared, so the two may list their messages in a different order, but a
    // number missing from either one fails.
    QList<int> numbers = texts.Numbers, catalogue = table.Numbers;
    std::sort(numbers.begin(), numbers.end());
    std::sort(catalogue.begin(), catalogue.end());
    QCOMPARE(numbers, catalogue);
    // A message line that does not start with four digits and a blank is lost.
    for (const QString &line : l.Lines)
        if (!line.isEmpty() && line.at(0).isDigit())
            QVERIFY2(line.size() > 5 && line.at(4) == u' ' && line.left(4).toInt() > 0, qPrintable(line));
}

// A satellite-TV user's words: LNB (never LBN), kHz and V written so, the
// British spelling the file uses, DiSEqC whole; and no caption of a table's
// columns that another one starts with ("Freq" beside "Frequency").
void TstLang::englishWords()
{
    const int en = englishIndex();
    QVERIFY(en > 0);
    TLangTexts texts;
    TLang::BuildIndex(english().FLenguas().at(en).Lines, texts);
    // Each alternative is a spelling to reject. The digit followed directly by V catches "13V" but
    // lets "13 V" pass, and the lookahead catches "Diseq" without its final C.
    const QRegularExpression wrong(QStringLiteral("LBN|[Kk]hz|KHz|[Pp]olarization|Diseq(?!C)|\\d[vV]\\b"));
    for (const int n : std::as_const(texts.Numbers))
        QVERIFY2(!wrong.match(texts.Text.at(n)).hasMatch(), qPrintable(QString::number(n) + u' ' + texts.Text.at(n)));
    for (const TTableKind kind : AllTables) {
        // Captions are compared in lower case, so a difference in capitals doesn't hide a shared
        // beginning.
        QStringList captions;
        for (const TColumnDef &c : TableColumns(kind))
            captions << texts.Text.at(c.Message).toLower();
        // Each caption is tried against each of the others as a beginning. A final full stop is
        // cut first, so "freq." becomes "freq" and clashes with "frequency". Comparing addresses
        // skips a caption against itself, while equal captions in two columns still fail.
        for (const QString &a : std::as_const(captions))
            for (const QString &b : std::as_const(captions))
                QVERIFY2(&a == &b || !b.startsWith(a.endsWith(u'.') ? a.chopped(1) : a), qPrintable(a + u'/' + b));
    }
}

void TstLang::startLanguage_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("name");
    const QString es = QStringLiteral("Castellano");
    const QString en = QStringLiteral("English");
    const QString de = QStringLiteral("deutsch");
    const QString fr = QStringLiteral("fr");
    // Splits a comma-separated list and drops empty parts, so "xx-YY,,-" gives two tags, "xx-YY"
    // and "-".
    const auto tags = [](const char *list) { return QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts); };
    QTest::newRow("British English") << tags("en-GB,en-Latn-GB") << en;
    QTest::newRow("American English") << tags("en-US") << en;
    // The file is called Aleman.LNG, so the match has to come from the name inside it, "deutsch",
    // in any letter case.
    QTest::newRow("by its own name, any case") << tags("de-DE,de-Latn-DE,de") << de;
    // This file has no LANG line, so its name in the list is that of the file, "fr".
    QTest::newRow("by ISO code (the file's name)") << tags("fr,fr-FR") << fr;
    QTest::newRow("Spanish first") << tags("es-ES,en-GB") << es;
    // The tags are tried in order of preference: there is no Italian file, so the search goes on
    // to American English.
    QTest::newRow("next preferred") << tags("it-IT,it,en-US") << en;
    // With no match for any tag the result is the built-in Spanish, not the first file found.
    QTest::newRow("no file for it") << tags("pt-BR,pt") << es;
    QTest::newRow("C locale") << tags("C") << es;
    QTest::newRow("nothing") << QStringList() << es;
    QTest::newRow("unknown tags") << tags("xx-YY,,-") << es;
}

void TstLang::startLanguage()
{
    QFETCH(QStringList, uiLanguages);
    QTemporaryDir dir;
    // The same four files serve each row; just the preferred languages differ.
    writeFile(dir.filePath(QStringLiteral("English.LNG")), "LANG=English\r\n0001 Close\r\n");
    writeFile(dir.filePath(QStringLiteral("Aleman.LNG")), "LANG=deutsch\r\n0001 Schliessen\r\n");
    writeFile(dir.filePath(QStringLiteral("fr.LNG")), "0001 Fermer\r\n");
    // Named after a language it is not: never taken for it.
    writeFile(dir.filePath(QStringLiteral("Portugues.LNG")), "LANG=Brasileiro\r\n");
    TLang lang({dir.path()});
    const int index = lang.StartLanguage(uiLanguages);
    // The index must be in range before it is used to fetch the name, even when nothing matched.
    QVERIFY(index >= 0 && index < lang.FLenguas().size());
    QTEST(lang.FLenguas().at(index).Name, "name");
}

// A core application without a GUI is enough, since the callbacks are tried on plain QObjects
// instead of real windows.
QTEST_GUILESS_MAIN(TstLang)
#include "tst_lang.moc"
