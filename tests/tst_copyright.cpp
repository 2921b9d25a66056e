// SPDX-License-Identifier: GPL-3.0-or-later
// The machine-readable copyright file (debian/copyright) against the tree:
// every file is covered by a stanza, every licence a stanza names is stated,
// every pattern stands for files that are there, and no font sits under the
// program's own licence. The tree is walked, not listed here: a folder added
// later without its stanza fails.

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QString ProgramLicence = QStringLiteral("GPL-3.0-or-later");

struct TField {
    QString first;      // the value on the field's own line
    bool text = false;  // continuation lines follow
};

struct TParagraph {
    int line = 0;
    QMap<QString, TField> fields;
};

// Splits on blank lines, counting lines from 1. A line of nothing but spaces also ends a
// paragraph, and several blank lines in a row add no empty ones, because only a paragraph with
// fields is kept.
QList<TParagraph> paragraphsOf(const QByteArray &bytes)
{
    QList<TParagraph> out;
    TParagraph current;
    QString last;
    int number = 0;
    for (const QByteArray &raw : bytes.split('\n')) {
        ++number;
        const QString line = QString::fromUtf8(raw);
        if (line.trimmed().isEmpty()) {
            if (!current.fields.isEmpty())
                out.append(current);
            current = TParagraph();
            continue;
        }
        if (current.fields.isEmpty())
            current.line = number;
        if (line.startsWith(u' ') || line.startsWith(u'\t')) {
            // A continuation: more patterns of Files, or the licence's text.
            if (last == u"Files")
                current.fields[last].first += u' ' + line.trimmed();
            else if (!last.isEmpty())
                current.fields[last].text = true;
            continue;
        }
        // A comment leaves the last field name as it was, so continuation lines after it still
        // belong to the same field.
        if (line.startsWith(u'#'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        // A line with no colon, or with one in first place, clears the field name, and the
        // continuation lines below it are then dropped.
        last = colon > 0 ? line.left(colon) : QString();
        if (!last.isEmpty())
            current.fields.insert(last, TField{line.mid(colon + 1).trimmed(), false});
    }
    // The last paragraph may end with the file instead of a blank line.
    if (!current.fields.isEmpty())
        out.append(current);
    return out;
}

// A Files pattern as a regular expression: '*' is any text, slashes included,
// '?' one character, a backslash takes the next character as it is.
QRegularExpression patternOf(const QString &glob)
{
    QString re;
    for (qsizetype i = 0; i < glob.size(); ++i) {
        const QChar c = glob.at(i);
        if (c == u'\\' && i + 1 < glob.size())
            re += QRegularExpression::escape(QString(glob.at(++i)));
        else if (c == u'*')
            re += QStringLiteral(".*");
        else if (c == u'?')
            re += u'.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re));
}

QStringList licencesIn(const QString &expression)
{
    // The spaces around the words are required, which keeps GPL-3.0-or-later in one piece, while
    // "A or B, and C" gives A, B and C.
    static const QRegularExpression joins(QStringLiteral(",? +(?:or|and) +"));
    return expression.split(joins, Qt::SkipEmptyParts);
}

// Licence texts themselves need no stanza (lintian says as much when one is
// listed).
bool isLicenceText(const QString &path)
{
    // The name has to be the whole last part of the path, in capitals, with at most one lower-case
    // extension: LICENSE.txt and src/third/COPYING pass, MY-LICENSE does not.
    static const QRegularExpression texts(QStringLiteral("(^|/)(LICEN[CS]E|COPYING)(\\.[a-z]+)?$"));
    return texts.match(path).hasMatch();
}

bool isFont(const QString &path)
{
    static const QRegularExpression fonts(QStringLiteral("\\.(ttf|otf|ttc|woff2?|pfb|pcf)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return fonts.match(path).hasMatch();
}

// What is wrong with `copyright` for the files of `tree`, one line each.
QStringList copyrightProblems(const QByteArray &copyright, const QStringList &tree)
{
    QStringList problems;
    const QList<TParagraph> paragraphs = paragraphsOf(copyright);
    // Without the header nothing else is checked, and this message is the only one returned. The
    // loop below relies on it when it skips the first paragraph.
    if (paragraphs.isEmpty() || paragraphs.first().fields.value(QStringLiteral("Format")).first !=
                                    u"https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        return {QStringLiteral("no Format line of the copyright format 1.0 first")};

    // The two lists run in step: the pattern at an index is compiled from the glob at the same
    // index, and the glob's text is kept for the messages.
    struct TStanza {
        QList<QRegularExpression> patterns;
        QStringList globs;
        QStringList licences;
    };
    QList<TStanza> stanzas;
    QSet<QString> stated, needed;
    for (const TParagraph &p : paragraphs.mid(1)) {
        const TField licence = p.fields.value(QStringLiteral("License"));
        if (!p.fields.contains(QStringLiteral("Files"))) {
            // A rejected paragraph does not count as stated, so a stanza that relies on its
            // licence is reported as well.
            if (licence.first.isEmpty() || !licence.text)
                problems << QStringLiteral("line %1: a License paragraph without its name and text").arg(p.line);
            else
                stated.insert(licence.first);
            continue;
        }
        if (p.fields.value(QStringLiteral("Copyright")).first.isEmpty())
            problems << QStringLiteral("line %1: a Files stanza without Copyright").arg(p.line);
        if (licence.first.isEmpty())
            problems << QStringLiteral("line %1: a Files stanza without License").arg(p.line);
        TStanza s;
        s.globs = p.fields.value(QStringLiteral("Files")).first.split(u' ', Qt::SkipEmptyParts);
        for (const QString &glob : s.globs)
            s.patterns << patternOf(glob);
        s.licences = licencesIn(licence.first);
        // A stanza with the text of its one licence needs no paragraph for it.
        if (!(licence.text && s.licences.size() == 1))
            for (const QString &l : s.licences)
                needed.insert(l);
        stanzas << s;
    }
    for (const QString &l : needed)
        if (!stated.contains(l))
            problems << QStringLiteral("licence %1 is named but its text is not given").arg(l);
    for (const QString &l : stated)
        if (!needed.contains(l))
            problems << QStringLiteral("licence %1 is given but no stanza names it").arg(l);

    QSet<QString> usedGlobs;
    for (const QString &path : tree) {
        // The last stanza that matches decides.
        const TStanza *owner = nullptr;
        for (const TStanza &s : stanzas)
            for (qsizetype i = 0; i < s.patterns.size(); ++i)
                if (s.patterns.at(i).match(path).hasMatch()) {
                    owner = &s;
                    usedGlobs.insert(s.globs.at(i));
                }
        if (!owner && !isLicenceText(path))
            problems << QStringLiteral("not covered: ") + path;
        else if (isFont(path) && owner->licences.contains(ProgramLicence))
            problems << QStringLiteral("a font under the program's licence: ") + path;
    }
    for (const TStanza &s : stanzas)
        for (const QString &glob : s.globs)
            if (!usedGlobs.contains(glob))
                problems << QStringLiteral("the pattern %1 matches no file").arg(glob);
    return problems;
}

// A file that cannot be opened gives the same empty result as an empty one; the callers test for
// that.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char *Fixture = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
                      "Upstream-Name: demo\n"
                      "\n"
                      "Files: src/*\n"
                      "       README.md\n"
                      "Copyright: 2027 demo\n"
                      "License: GPL-3.0-or-later\n"
                      "\n"
                      "Files: src/third/*\n"
                      "Copyright: 2020 others\n"
                      "License: MIT\n"
                      " Permission is hereby granted...\n"
                      "\n"
                      "License: GPL-3.0-or-later\n"
                      " This program is free software...\n";

} // namespace

class TstCopyright : public QObject {
    Q_OBJECT

private slots:
    void problems_data();
    void problems();
    void tree();
    void licenceFile();
};

void TstCopyright::problems_data()
{
    QTest::addColumn<QByteArray>("copyright");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("expected");

    const QByteArray fixture(Fixture);
    const QStringList files{u"README.md"_qs, u"src/main.cpp"_qs, u"src/third/lib.c"_qs};
    QTest::newRow("every file covered") << fixture << files << QStringList();
    QTest::newRow("the licence text needs no stanza")
        << fixture << files + QStringList{u"LICENSE"_qs, u"src/third/COPYING"_qs} << QStringList();
    QTest::newRow("a new font folder without a stanza")
        << fixture << files + QStringList{u"resources/fonts/LiberationSans-Regular.ttf"_qs}
        << QStringList{u"not covered: resources/fonts/LiberationSans-Regular.ttf"_qs};
    QTest::newRow("a font taken in by the program's stanza")
        << fixture << files + QStringList{u"src/fonts/Sans.TTF"_qs}
        << QStringList{u"a font under the program's licence: src/fonts/Sans.TTF"_qs};
    QTest::newRow("the last matching stanza decides")
        << fixture << files + QStringList{u"src/third/Sans.ttf"_qs} << QStringList();
    QTest::newRow("a pattern for files that are gone")
        << fixture << QStringList{u"src/main.cpp"_qs, u"src/third/lib.c"_qs}
        << QStringList{u"the pattern README.md matches no file"_qs};
    // The replaced text includes the start of the next line, so only the standalone paragraph
    // changes and the stanza keeps its licence name. That yields a problem on each side.
    QTest::newRow("a licence named and not given")
        << QByteArray(fixture).replace("License: GPL-3.0-or-later\n This", "License: GPL-2.0-only\n This") << files
        << QStringList{u"licence GPL-3.0-or-later is named but its text is not given"_qs,
                       u"licence GPL-2.0-only is given but no stanza names it"_qs};
    QTest::newRow("a stanza without copyright")
        << QByteArray(fixture).replace("Copyright: 2020 others\n", "") << files
        << QStringList{u"line 9: a Files stanza without Copyright"_qs};
    // The README line now holds two patterns, which also shows that one continuation line can
    // carry several.
    QTest::newRow("wildcards: '?' is one character, a backslash quotes")
        << QByteArray(fixture).replace("README.md", "READM?.md s\\*c/x") << files + QStringList{u"s*c/x"_qs}
        << QStringList();
    QTest::newRow("not the copyright format")
        << QByteArray("Files: *\nCopyright: me\nLicense: GPL-3.0-or-later\n") << files
        << QStringList{u"no Format line of the copyright format 1.0 first"_qs};
}

void TstCopyright::problems()
{
    QFETCH(QByteArray, copyright);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, expected);
    QStringList found = copyrightProblems(copyright, tree);
    // Licence problems come out of a QSet, whose order is not fixed, so both lists are sorted
    // before comparing.
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
}

// debian/copyright against every file of this tree.
void TstCopyright::tree()
{
    QProcess list;
    list.start(QStringLiteral(QIRA_SOURCE_DIR "/scripts/tree-files"), QStringList());
    QVERIFY(list.waitForFinished(60000));
    // Finishing in time says nothing about success, so the exit code is checked separately.
    QCOMPARE(list.exitCode(), 0);
    const QStringList files = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Two paths known to exist show that the script's list is relative to the root of the tree,
    // the form the patterns expect.
    QVERIFY(files.contains(u"debian/copyright"_qs) && files.contains(u"src/main.cpp"_qs));
    const QByteArray copyright = readAll(QStringLiteral(QIRA_SOURCE_DIR "/debian/copyright"));
    QVERIFY(!copyright.isEmpty());
    const QStringList problems = copyrightProblems(copyright, files);
    // A new folder of the program's own joins the first stanza's list; files
    // under another licence get a stanza of their own, with that licence.
    QVERIFY2(problems.isEmpty(), qPrintable(u"debian/copyright: "_qs + problems.join(u"\n  "_qs)));
    // The program's licence text points at Debian's copy of it.
    QVERIFY(copyright.contains("/usr/share/common-licenses/GPL-3"));
}

// LICENSE is the GPL version 3 as Debian ships it.
void TstCopyright::licenceFile()
{
    const QByteArray licence = readAll(QStringLiteral(QIRA_SOURCE_DIR "/LICENSE"));
    QVERIFY(licence.startsWith("                    GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007\n"));
    const QByteArray debian = readAll(QStringLiteral("/usr/share/common-licenses/GPL-3"));
    // Where the system has no such file the byte-for-byte comparison is skipped, and only the
    // check of the opening lines applies.
    if (!debian.isEmpty())
        QCOMPARE(licence, debian);
}

QTEST_GUILESS_MAIN(TstCopyright)
#include "tst_copyright.moc"
