// SPDX-License-Identifier: GPL-3.0-or-later
// The language the program starts in on an English system: LANG is set here,
// before Qt first reads the system's locale (it reads it once).

#include "MainTestKit.h"
#include "support/Config.h"
#include "support/Lang.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QtTest>

class TstStartLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void followsTheSystem_data();
    void followsTheSystem();
};

// If this slot fails, QtTest skips the tests. A machine where the locale did not take effect is
// thus reported here and not as wrong menu texts later.
void TstStartLanguage::initTestCase()
{
    mainfixture::noPorts();
    QCOMPARE(QLocale::system().language(), QLocale::English);
}

void TstStartLanguage::followsTheSystem_data()
{
    QTest::addColumn<QByteArray>("ini"); // "-": no settings file
    QTest::addColumn<bool>("englishFile");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("fileMenu");
    QTest::newRow("no settings") << QByteArray("-") << true << QStringLiteral("English") << QStringLiteral("File");
    QTest::newRow("settings without a language")
        << QByteArray("Comport=3\r\n") << true << QStringLiteral("English") << QStringLiteral("File");
    QTest::newRow("empty language") << QByteArray("Language=\r\nComport=3\r\n") << true << QStringLiteral("English")
                                    << QStringLiteral("File");
    QTest::newRow("Spanish chosen") << QByteArray("Language=castellano\r\n") << true << QStringLiteral("Castellano")
                                    << QStringLiteral("Fichero");
    QTest::newRow("no file for the system's language")
        << QByteArray("-") << false << QStringLiteral("Castellano") << QStringLiteral("Fichero");
}

// Starts the main window on a prepared folder, reads the language off its menus, then picks that
// language by hand and looks at what the settings would store.
void TstStartLanguage::followsTheSystem()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, englishFile);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("lang"))));
    if (englishFile)
        QVERIFY(QFile::copy(QStringLiteral(QIRA_BINARY_DIR "/bin/English.LNG"),
                            dir.filePath(QStringLiteral("lang/English.LNG"))));
    if (ini != "-")
        QVERIFY(mainfixture::writeBytes(dir.filePath(QStringLiteral("qira-utils.Ini")), ini));

    auto w = mainfixture::mainIn(dir);
    // QTEST fetches the "fileMenu" column itself, so that column has no QFETCH.
    QTEST(w->findChild<QMenu *>(QStringLiteral("Fichero1"))->title(), "fileMenu");
    QStringList ticked;
    for (QAction *a : w->findChild<QMenu *>(QStringLiteral("Idioma"))->actions())
        if (a->isChecked())
            ticked << a->text();
    QFETCH(QString, checked);
    QCOMPARE(ticked, QStringList{checked});
    // Settings written later name a language only when they named one or
    // the user picks one in "Idioma"; the system's is followed, not stored.
    const bool named = ini.toLower().contains("language=c");
    QCOMPARE(GConfig().LanguageStored, named);
    QVERIFY(GConfig().ToBytes().toLower().startsWith(
        named ? QByteArray("language=" + checked.toLower().toLatin1() + "\r\n") : QByteArray("language=\r\n")));
    QAction *pick = nullptr;
    for (QAction *a : w->findChild<QMenu *>(QStringLiteral("Idioma"))->actions())
        if (a->text() == checked)
            pick = a;
    QVERIFY(pick);
    // Picking the language that is already ticked must still store it: from then on the settings
    // name it and no longer follow the system.
    pick->trigger();
    QVERIFY(GConfig().LanguageStored);
    QVERIFY(GConfig().ToBytes().toLower().startsWith(QByteArray("language=" + checked.toLower().toLatin1() + "\r\n")));
}

int main(int argc, char **argv)
{
    // LC_ALL outranks LANG, and LANGUAGE can outrank both in Qt's choice of languages, so the
    // first two are set alike and the third removed. QTEST_MAIN would leave no room for this
    // before the application object is made.
    qputenv("LANG", "en_GB.UTF-8");
    qputenv("LC_ALL", "en_GB.UTF-8");
    qunsetenv("LANGUAGE");
    QApplication app(argc, argv);
    TstStartLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startlanguage.moc"
