// SPDX-License-Identifier: GPL-3.0-or-later
// The About window's translations list and the version history window.
#include "windows/common/About.h"
#include "windows/common/Dialogs.h"
#include "windows/common/Historial.h"
#include "support/Lang.h"
#include "support/Version.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Checks the texts, rows and details boxes of both windows against two small language files. They
// are written into FDir before CreateGLang reads that directory, and the resulting global language
// table serves all the tests until the end. Details are opened by emitting the list's double-click
// signal, and the text of the box is then read from TDialogHook, which init empties so that a test
// can count its boxes from zero. The chosen language is global too: the tests expect the built-in
// one at index 0, and the one test that changes it puts it back.
bool writeBytes(const QString &name, const QByteArray &bytes)
{
    // QSaveFile puts the file in place only on commit, so a short write or a failed commit gives
    // false and leaves no half-written language file.
    QSaveFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// Exact match on the first column; -1 when no row has the name, which callers check before using
// the row.
int rowOf(QTreeWidget *list, const QString &name)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == name)
            return i;
    return -1;
}

} // namespace

class TstAbout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void aboutTexts();
    void translationDetails_data();
    void translationDetails();
    void historyRows();
    void historyDetails();
    void historyFromAbout();
    void textsInTheChosenLanguage_data();
    void textsInTheChosenLanguage();

private:
    QTemporaryDir FDir;
};

void TstAbout::initTestCase()
{
    QVERIFY(FDir.isValid());
    // Covers the reader's variants: VER=105 has to show as 1.05, the comment key comes in two
    // spellings with and without spaces around the equals sign, and one comment follows a text
    // entry. Entry 6055 is the tagline, and 6053 holds the changes of one version separated by a
    // bar.
    QVERIFY(writeBytes(FDir.filePath(QStringLiteral("English.LNG")),
                       "VER=105\r\nLANG=English\r\nAUTHOR=A. Translator\r\nComment = First line  \r\n"
                       "0001 Close\r\ncomment=second\r\n6055 Utilities for the receiver\r\n"
                       "6053 First change.|Second change.\r\n"));
    // Has neither LANG nor VER nor comments: the name then comes from the file name, Bare, and the
    // version shows as 0.00.
    QVERIFY(writeBytes(FDir.filePath(QStringLiteral("Bare.LNG")), "AUTHOR=Nobody\r\n0001 Zu\r\n"));
    // Comes after both files are written, since the tests need them in the table.
    CreateGLang({FDir.path()});
}

void TstAbout::cleanupTestCase()
{
    DestroyGLang();
}

void TstAbout::init()
{
    // Boxes recorded by an earlier test would upset the checks that exactly one was shown.
    TDialogHook::clear();
    TDialogHook::setSilent(true);
}

void TstAbout::aboutTexts()
{
    TFAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Acerca de..."));
    QCOMPARE(about.Label3->text(), QStringLiteral("1.05.001"));
    QCOMPARE(about.Label1->text(), QStringLiteral("QIRA UTILS"));
    QCOMPARE(about.Version->text(), QStringLiteral("Versión"));
    QCOMPARE(about.BitBtn2->text(), QStringLiteral("Historial"));
    QCOMPARE(about.BitBtn1->text(), QStringLiteral("Cerrar"));
    QCOMPARE(about.ListAutores->headerItem()->text(0), QStringLiteral("Idioma"));
    QCOMPARE(about.ListAutores->headerItem()->text(1), QStringLiteral("Autor"));
    QCOMPARE(about.size(), QSize(318, 435));
    QCOMPARE(about.Label2->text(), QStringLiteral("Utilidades para el receptor Calvetra QIRA 7000"));
    // The licence in one line, fully shown.
    QCOMPARE(about.Label7->text(), QStringLiteral("Software libre: licencia GPL-3.0-or-later"));
    QVERIFY(!about.Label7->wordWrap());
    // Without word wrap a longer text would be cut off, so its width in the label's font must fit
    // the window's.
    QVERIFY(about.Label7->fontMetrics().horizontalAdvance(about.Label7->text()) <= about.width());
    QVERIFY(!about.Image1->pixmap().isNull());
    // One row per language that was read, the built-in one first.
    int loaded = 0;
    // Loaded adds 0 or 1, so entries of the table that were not read expect no row.
    for (const TLengua &l : GLang().FLenguas())
        loaded += l.Loaded;
    QCOMPARE(about.ListAutores->topLevelItemCount(), loaded);
    QCOMPARE(about.ListAutores->topLevelItem(0)->text(0), QStringLiteral("Castellano"));
    const int en = rowOf(about.ListAutores, QStringLiteral("English"));
    // Greater than 0, not just found: row 0 belongs to the built-in language.
    QVERIFY(en > 0);
    QCOMPARE(about.ListAutores->topLevelItem(en)->text(1), QStringLiteral("A. Translator"));
}

void TstAbout::translationDetails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QString builtIn = QStringLiteral("Idioma: Castellano\nAutor: ");
    // The test checks this row piece by piece and returns before it compares the expected text.
    QTest::newRow("built-in") << QStringLiteral("Castellano") << QString();
    // %1 is replaced by the file's path in the test, because the temporary directory has a new
    // name in each run. The spaces after "First line" in the file are gone here.
    QTest::newRow("file with comments")
        << QStringLiteral("English")
        << QStringLiteral("Idioma: English\nAutor: A. Translator\nVersión: 1.05\nFichero: %1\nComentarios: \n"
                          "      - First line\n      - second\n");
    QTest::newRow("file without comments")
        << QStringLiteral("Bare")
        << QStringLiteral("Idioma: Bare\nAutor: Nobody\nVersión: 0.00\nFichero: %1\nComentarios: \n");
}

void TstAbout::translationDetails()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TFAbout about;
    const int row = rowOf(about.ListAutores, name);
    QVERIFY(row >= 0);
    QTreeWidgetItem *item = about.ListAutores->topLevelItem(row);
    about.ListAutores->setCurrentItem(item);
    // The window is not shown, so the signal is emitted directly. The connected code runs within
    // the emit, and the box is already recorded on the next line.
    emit about.ListAutores->itemDoubleClicked(item, 0);
    QCOMPARE(TDialogHook::shown().size(), 1);
    const QString shown = TDialogHook::shown().first().text;
    if (name == u"Castellano") {
        QVERIFY(shown.startsWith(QStringLiteral("Idioma: Castellano\n")));
        QVERIFY(shown.contains(QStringLiteral("\nVersión: 1.00\n")));
        QVERIFY(shown.contains(QStringLiteral("\nFichero: N/A\n")));
        return;
    }
    QString file;
    // Takes the path from the language table, so it is compared in the form in which the table
    // holds it.
    for (const TLengua &l : GLang().FLenguas())
        if (l.Name == name)
            file = l.FileName;
    QCOMPARE(shown, expected.arg(file));
}

void TstAbout::historyRows()
{
    TFHistorial h;
    QCOMPARE(h.windowTitle(), QStringLiteral("Detalles"));
    QCOMPARE(h.Label1->text(), QStringLiteral("Historial"));
    QCOMPARE(h.Button1->text(), QStringLiteral("Cerrar"));
    // Five versions, newest first: 1.05 in row 0 down to 1.00 in row 4.
    QCOMPARE(h.L->topLevelItemCount(), 5);
    const QStringList headers{QStringLiteral("Versión"), QStringLiteral("Rev."), QStringLiteral("Fecha"),
                              QStringLiteral("Comentario")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(h.L->headerItem()->text(i), headers.at(i));
    QTreeWidgetItem *first = h.L->topLevelItem(0);
    QCOMPARE(first->text(0), QStringLiteral("1.05"));
    QCOMPARE(first->text(1), QStringLiteral("1"));
    QCOMPARE(first->text(2), QStringLiteral("02/10/2005"));
    QCOMPARE(h.L->topLevelItem(4)->text(0), QStringLiteral("1.00"));
    QCOMPARE(h.L->topLevelItem(4)->text(3), QStringLiteral("Primera entrega."));
    // The list shows each change list on one line.
    QVERIFY(!h.L->topLevelItem(3)->text(3).contains(u'|'));
}

void TstAbout::historyDetails()
{
    TFHistorial h;
    QTreeWidgetItem *item = h.L->topLevelItem(3);
    QCOMPARE(item->text(0), QStringLiteral("1.02"));
    h.L->setCurrentItem(item);
    emit h.L->itemDoubleClicked(item, 0);
    QCOMPARE(TDialogHook::shown().size(), 1);
    // The first four lines are version, revision, date and the comment heading, so the changes
    // start at index 4.
    const QStringList lines = TDialogHook::shown().first().text.split(u'\n');
    QCOMPARE(lines.at(0), QStringLiteral("Versión: 1.02"));
    QCOMPARE(lines.at(1), QStringLiteral("Rev.: 1"));
    QCOMPARE(lines.at(2), QStringLiteral("Fecha: 08/09/2004"));
    QCOMPARE(lines.at(3), QStringLiteral("Comentario: "));
    const QStringList changes = lines.mid(4);
    // What the row shows on one line is split up again here: eight changes, one to a line, each
    // with its own dash.
    QCOMPARE(changes.size(), 8);
    for (const QString &c : changes)
        QVERIFY2(c.startsWith(QStringLiteral("- ")), qPrintable(c));
    QCOMPARE(changes.last(), QStringLiteral("- Mejorado el funcionamiento de añadir Canales."));
}

// Two modal loops run one inside the other. The single shot clicks the button once about.exec() is
// running, and that click does not return while the history window is open. The poll timer still
// fires in the inner loop, reads the row count, closes the history window and queues the closing
// of the About window, which ends exec().
void TstAbout::historyFromAbout()
{
    TFAbout about;
    // Stays -1 if the history window was never reached, so the comparison at the end fails.
    int rows = -1;
    QTimer::singleShot(0, &about, [&] {
        about.BitBtn2->click(); // runs the history window modally
    });
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, &about, [&] {
        // Until the history window opens, the active modal widget is the About window or none; the
        // cast then gives null and the timer tries again.
        if (auto *h = qobject_cast<TFHistorial *>(QApplication::activeModalWidget())) {
            poll.stop();
            rows = h->L->topLevelItemCount();
            h->Button1->click();
            // Queued instead of called here, because this code still runs inside the history
            // window's loop.
            QTimer::singleShot(0, &about, &QDialog::accept);
        }
    });
    poll.start();
    about.exec();
    QCOMPARE(rows, 5);
}

// The tagline and the history's changes follow the language, the history
// rows as well as the details of one.
void TstAbout::textsInTheChosenLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("tagline");
    // Holds only the first and the last change of the version in row 3, whose text the English
    // file replaces with entry 6053.
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("built-in") << QStringLiteral("Castellano")
                              << QStringLiteral("Utilidades para el receptor Calvetra QIRA 7000")
                              << QStringList{QStringLiteral("Añadida comprobacion de que los datos han sido grabados antes de salir."),
                                             QStringLiteral("Mejorado el funcionamiento de añadir Canales.")};
    QTest::newRow("file") << QStringLiteral("English") << QStringLiteral("Utilities for the receiver")
                          << QStringList{QStringLiteral("First change."), QStringLiteral("Second change.")};
}

void TstAbout::textsInTheChosenLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, tagline);
    QFETCH(QStringList, changes);
    const QList<TLengua> &lenguas = GLang().FLenguas();
    int index = -1;
    for (int i = 0; i < lenguas.size(); ++i)
        if (lenguas.at(i).Name == language)
            index = i;
    QVERIFY(index >= 0);
    // Set before the windows are made, since their texts are checked as constructed.
    GLang().SetLanguage(index);
    // A failed QCOMPARE returns from the test at once; the guard still restores the built-in
    // language, whose texts other tests expect.
    const auto back = qScopeGuard([] { GLang().SetLanguage(0); });

    TFAbout about;
    QCOMPARE(about.Label2->text(), tagline);
    TFHistorial h;
    QTreeWidgetItem *item = h.L->topLevelItem(3);
    // The changes are joined by a space: "First change.|Second change." becomes "First change.
    // Second change.", which starts with the first plus a space and ends with a space plus the
    // last.
    QVERIFY(item->text(3).startsWith(changes.first() + u' '));
    QVERIFY(item->text(3).endsWith(u' ' + changes.last()));
    h.L->setCurrentItem(item);
    emit h.L->itemDoubleClicked(item, 0);
    QCOMPARE(TDialogHook::shown().size(), 1);
    const QStringList lines = TDialogHook::shown().first().text.split(u'\n');
    // Index 4 is the first line after the four heading lines.
    QCOMPARE(lines.at(4), QStringLiteral("- ") + changes.first());
    QCOMPARE(lines.last(), QStringLiteral("- ") + changes.last());
}

QTEST_MAIN(TstAbout)
#include "tst_about.moc"
