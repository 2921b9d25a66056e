// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences window: every change in the settings file at once and in
// force without a restart (a download host changed here is the one the next
// download asks), bad values refused with their reason and nothing changed,
// and the window opened from the main window's "Edición" with Ctrl+,.
#include "HttpFixture.h"
#include "MainTestKit.h"
#include "ModalUtil.h"
#include "ScratchConfig.h"
#include "SdxFixture.h"

#include "database/ReceiverBackups.h"
#include "import/FindQIRAData.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "database/QIRAText.h"
#include "windows/backups/VerifiedWrite.h"
#include "windows/common/Dialogs.h"
#include "windows/import/ChooseCmp.h"
#include "windows/import/Internet.h"
#include "windows/main/Main.h"
#include "windows/settings/Preferencias.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using TAct = std::function<void(TFPreferencias &)>;
using TCheck = std::function<bool()>;

namespace {

// Typed into a field and taken as Enter takes it.
void type(QLineEdit *field, const QString &text)
{
    // QTest::keyClicks types at the cursor and keeps the text already there, so the field is
    // emptied first. An empty text sends no keys at all, and Return alone then takes the emptied
    // field, which is how the "host cleared" and "empty count" rows work.
    field->clear();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

// The tests share the global configuration and language, which init() builds over a fresh
// temporary folder and cleanup() destroys. The table-driven ones carry functions in their rows:
// one acts on an open window, another tells whether the change is in force. What the user would
// have been told is read back from TDialogHook.
class TstPreferencias : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    // FDir is null outside the span from init() to cleanup(), so this path can be asked for only
    // while a test runs.
    QString settingsFile() const { return FDir->filePath(QStringLiteral("qira-utils.Ini")); }
    QByteArray settings() const { return mainfixture::readBytes(settingsFile()); }
    // The language actions of the main window, without one.
    TPreferenciasActions languageOnly()
    {
        TPreferenciasActions a;
        // The index counts in FLenguas, but the name found there is what the configuration stores.
        // The save belongs to the action, so the "language" row finds its line in the file as soon
        // as the combo box changes.
        a.ChooseLanguage = [](int index) {
            GLang().SetLanguage(index);
            GConfig().ChooseLanguage(GLang().FLenguas().at(index).Name);
            GConfig().Save();
        };
        return a;
    }

private slots:
    void initTestCase()
    {
        // A proxy set in the environment could draw away the requests meant for the local test
        // servers.
        qunsetenv("http_proxy");
        TDialogHook::setSilent(true);
    }
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        // The language files must be in place before CreateGLang is given their folder. Without
        // English.LNG the tests could not pick "English" from the combo box. The Spanish texts
        // they expect need no file here.
        QVERIFY(QDir().mkpath(FDir->filePath(QStringLiteral("lang"))));
        QVERIFY(QFile::copy(QStringLiteral(QIRA_BINARY_DIR "/bin/English.LNG"),
                            FDir->filePath(QStringLiteral("lang/English.LNG"))));
        CreateGLang({FDir->filePath(QStringLiteral("lang"))});
        CreateGConfig(configfixture::scratchFolders(FDir->path()));
        // Hosts counts from 0 while Host() and the keys in the file count from 1, so this entry is
        // Host(3). It is saved too, so that the file starts with a host that a test can clear or
        // find unchanged.
        GConfig().Hosts[2] = QStringLiteral("lists3.example");
        QVERIFY(GConfig().Save());
        // Cleared last, so that the tests' counts of errors start from zero whatever the setup has
        // said.
        TDialogHook::clear();
    }
    void cleanup()
    {
        modaltest::dropPollers();
        DestroyGConfig();
        DestroyGLang();
        // The kept count is static and outlives the configuration. It is put back here so that the
        // 25 set by the "backups kept" row does not reach badValuesRefused, which expects 100.
        TReceiverBackups::SetKeptCount(TConfig::DefaultBackupsKept);
        FDir.reset();
    }

    void savedAtOnce_data();
    void savedAtOnce();
    void badValuesRefused_data();
    void unwritableSettingsSaid_data();
    void unwritableSettingsSaid();
    void badValuesRefused();
    void hostUsedByTheNextDownload();
    void fromTheMainWindow();
};

void TstPreferencias::savedAtOnce_data()
{
    QTest::addColumn<TAct>("act");
    QTest::addColumn<QByteArray>("line"); // in the settings file afterwards
    QTest::addColumn<TCheck>("inForce");

    // The spaces around the typed host must be gone in the file and in Host(2) alike. The line
    // ends on both sides of the expected text make it match a whole line, not a part of a longer
    // one.
    QTest::newRow("host") << TAct([](TFPreferencias &w) { type(w.Servidor[1], QStringLiteral(" 127.0.0.1:8080 ")); })
                          << QByteArray("\r\nHost2=127.0.0.1:8080\r\n")
                          << TCheck([] { return GConfig().Host(2) == u"127.0.0.1:8080"; });
    // A cleared host leaves no key behind, so there is no Host3 line to look for. The expected
    // line is another setting that must still be there, and the check reads the file again to see
    // that "Host3" has gone.
    QTest::newRow("host cleared") << TAct([](TFPreferencias &w) { type(w.Servidor[2], QString()); })
                                  << QByteArray("CompareData=SSNNNSSSNNSS\r\n")
                                  << TCheck([] {
                                         return GConfig().Host(3).isEmpty()
                                             && !mainfixture::readBytes(GConfig().FileName()).contains("Host3");
                                     });
    QTest::newRow("backups kept") << TAct([](TFPreferencias &w) { type(w.Copias, QStringLiteral("25")); })
                                  << QByteArray("\r\nBackups=25\r\n")
                                  << TCheck([] { return TReceiverBackups::KeptCount() == 25; });
    // The check passes false in and must get true back, with the recorded dialog ticked. That
    // shows the question takes its start from the stored setting and not from the caller's
    // variable.
    QTest::newRow("verify") << TAct([](TFPreferencias &w) { w.Comprobar->click(); }) << QByteArray("\r\nVerify=S\r\n")
                            << TCheck([] {
                                   // The next write's question starts ticked.
                                   bool verify = false;
                                   AskSendToReceiver(nullptr, verify);
                                   return verify && TDialogHook::shown().last().checked;
                               });
    QTest::newRow("language") << TAct([](TFPreferencias &w) { w.Idioma->setCurrentIndex(w.Idioma->findText(QStringLiteral("English"))); })
                              << QByteArray("Language=English\r\n") << TCheck([] { return LangText(1) == u"Close"; });
    QTest::newRow("matching rules")
        << TAct([](TFPreferencias &w) {
               // The handler has to be set before the click, because the click opens a modal
               // dialog and does not return until that is closed.
               modaltest::onModal<TFChooseCmp>([](TFChooseCmp *rules) {
                   rules->Combo->setCurrentIndex(0); // "Método versión 1.04"
                   rules->BitBtn1->click();
               });
               w.BitBtnMetodo->click();
           })
        << ("CompareData=" + CompareDataToStr(Template104()).toLatin1() + "\r\n")
        << TCheck([] { return GConfig().CompareData == Template104(); });
}

// The window stays open through the checks, so a setting that was written only on closing would
// fail here.
void TstPreferencias::savedAtOnce()
{
    QFETCH(TAct, act);
    QFETCH(QByteArray, line);
    QFETCH(TCheck, inForce);
    TFPreferencias w(nullptr, languageOnly());
    w.show();
    act(w);
    QVERIFY2(settings().contains(line), settings().constData());
    QVERIFY(!GConfig().Modified);
    // Called before the errors are counted, because the check of the "verify" row opens a dialog
    // of its own and must raise no error either.
    QVERIFY(inForce());
    QVERIFY(mainfixture::shownOf(TDialogHook::Kind::Error).isEmpty());
    // The window shows what is stored, in the language in force.
    QCOMPARE(w.windowTitle(), LangText(6001));
    QCOMPARE(w.Copias->text(), QString::number(GConfig().BackupsKept));
    QCOMPARE(w.Servidor[1]->text(), GConfig().Host(2));
    // Text 3321 names the rules of Template104, and 3322 stands for whatever else is stored.
    QCOMPARE(w.Metodo->text(), LangText(GConfig().CompareData == Template104() ? 3321 : 3322));
}

// A settings file that cannot be written is said, naming it, wherever the
// user changed a setting; the change stays in force and is kept to be
// written at the end of the run.
void TstPreferencias::unwritableSettingsSaid_data()
{
    QTest::addColumn<TAct>("act");
    QTest::addColumn<TCheck>("inForce");
    QTest::newRow("preferences") << TAct([](TFPreferencias &w) { type(w.Copias, QStringLiteral("25")); })
                                 << TCheck([] { return GConfig().BackupsKept == 25; });
    // The window is not used here. The question is answered No with its box ticked, so the row
    // also shows that the tick is stored when the write itself is refused.
    QTest::newRow("the write question's tick") << TAct([](TFPreferencias &) {
        bool verify = false;
        TDialogHook::answerNext(QMessageBox::No);
        TDialogHook::checkNext(true);
        AskSendToReceiver(nullptr, verify);
    }) << TCheck([] { return GConfig().VerifyWrites; });
}

void TstPreferencias::unwritableSettingsSaid()
{
    QFETCH(TAct, act);
    QFETCH(TCheck, inForce);
    // A folder where the file should be: no write can replace it.
    QVERIFY(QFile::remove(settingsFile()));
    // The folder takes the very name of the settings file. It goes away with the rest of FDir in
    // cleanup().
    QVERIFY(QDir().mkpath(settingsFile()));
    TFPreferencias w(nullptr, languageOnly());
    w.show();
    act(w);
    QVERIFY(inForce());
    // Modified staying true is what marks the change as still to be written. After a save that
    // worked, savedAtOnce expects it false.
    QVERIFY(GConfig().Modified);
    const auto errors = mainfixture::shownOf(TDialogHook::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().text.startsWith(LangText(140)), qPrintable(errors.first().text));
    QVERIFY(errors.first().text.contains(QDir::toNativeSeparators(settingsFile())));
}

// Fields are given by object name and looked up with findChild. The counts 0 and 1001 lie just
// outside the range of 1 to 1000, and an empty count is refused with the same reason.
void TstPreferencias::badValuesRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    const QString count = QStringLiteral("El número de copias del receptor que se guardan debe estar entre 1 y 1000");
    QTest::newRow("host of another scheme") << QStringLiteral("Servidor3") << QStringLiteral("ftp://lists.example")
                                            << QStringLiteral("Bloque 3: 'ftp://lists.example': solo se sirven "
                                                              "servidores http:// y https://");
    QTest::newRow("host with a path") << QStringLiteral("Servidor3") << QStringLiteral("lists.example/sdx")
                                      << QStringLiteral("Bloque 3: 'lists.example/sdx' no es un nombre de servidor con "
                                                        "un puerto opcional");
    QTest::newRow("no backups") << QStringLiteral("Copias") << QStringLiteral("0") << count;
    QTest::newRow("too many backups") << QStringLiteral("Copias") << QStringLiteral("1001") << count;
    QTest::newRow("empty count") << QStringLiteral("Copias") << QString() << count;
}

void TstPreferencias::badValuesRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    // The file is kept byte for byte, so that a rewrite with even one setting different would be
    // seen.
    const QByteArray before = settings();
    TFPreferencias w;
    w.show();
    auto *edit = w.findChild<QLineEdit *>(field);
    QVERIFY(edit);
    // What the field showed before typing is what it must go back to once the value is refused.
    const QString shown = edit->text();
    type(edit, text);
    const QList<TDialogHook::Shown> errors = mainfixture::shownOf(TDialogHook::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().text, reason);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(settings(), before);
    QCOMPARE(GConfig().Host(3), QStringLiteral("lists3.example"));
    QCOMPARE(GConfig().BackupsKept, 100);
    QCOMPARE(TReceiverBackups::KeptCount(), 100);
    // Closing does not take the refused value either, nor tell it twice.
    w.BitBtn1->click();
    QCOMPARE(mainfixture::shownOf(TDialogHook::Kind::Error).size(), 1);
    QCOMPARE(settings(), before);
}

// The Internet window asks the host in force when Importar is pressed: the
// one typed in the preferences a moment before, not the one of the start.
void TstPreferencias::hostUsedByTheNextDownload()
{
    QTemporaryDir temp;
    // On Unix, Qt takes its temporary folder from TMPDIR. The guard is declared after the folder
    // and so runs first, which unsets the variable before the folder it names is removed.
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const auto tmp = qScopeGuard([] { qunsetenv("TMPDIR"); });
    httptest::THttpServer before, after;
    httptest::TServe list;
    list.Body = sdxtest::sdxList(8);
    // Both servers give the same list, so the downloaded lines cannot tell which one answered. The
    // recorded requests decide that: one at the new host and none at the old.
    before.serve("*", list);
    after.serve("*", list);
    GConfig().Hosts[1] = before.host();
    QVERIFY(GConfig().Save());
    {
        // The block ends the preferences window before the Internet window is made, so the new
        // host can reach the download only through the configuration.
        TFPreferencias w;
        w.show();
        type(w.Servidor[1], after.host());
        w.BitBtn1->click();
    }
    TFInternet internet;
    // Execute() blocks in its own event loop, so the click is queued beforehand and arrives once
    // that loop runs.
    QTimer::singleShot(0, &internet, [&internet] { QTest::mouseClick(internet.BitBtn1, Qt::LeftButton); });
    QVERIFY(internet.Execute());
    QCOMPARE(internet.Lines(), SplitLines(QByteArrayView(list.Body)));
    QCOMPARE(after.requests(), QList<QByteArray>{"GET /_data/0192.sdx HTTP/1.1"});
    QVERIFY(before.requests().isEmpty());
    QVERIFY(mainfixture::shownOf(TDialogHook::Kind::Error).isEmpty());
}

// "Preferencias..." at the end of "Edición", Ctrl+, where the platform has
// no key of its own; the language chosen there is the main window's at once.
void TstPreferencias::fromTheMainWindow()
{
    // init() has already made both globals. They are dropped so that startCase sets up the main
    // window's case on the same folder without them.
    DestroyGConfig();
    DestroyGLang();
    mainfixture::startCase(*FDir);
    // Declared before the main window, so the window is destroyed first and endCase runs after it.
    const auto end = qScopeGuard([] { mainfixture::endCase(); });
    auto w = mainfixture::mainIn(*FDir);
    w->show();
    w->FormActivate();
    auto *item = w->findChild<QAction *>(QStringLiteral("Preferencias1"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Preferencias..."));
    QCOMPARE(w->findChild<QMenu *>(QStringLiteral("Edicion1"))->actions().last(), item);
    const QList<QKeySequence> platform = QKeySequence::keyBindings(QKeySequence::Preferences);
    QCOMPARE(item->shortcuts(), platform.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Comma)} : platform);

    // A QCOMPARE that fails inside the lambda leaves only the lambda, and a window that did not
    // open would run none of them. The flag, checked after trigger() returns, catches the second
    // case.
    bool shown = false;
    modaltest::onModalClosing<TFPreferencias>([&](TFPreferencias *p) {
        shown = true;
        QCOMPARE(p->Puerto->text(), QStringLiteral("No hay conexión"));
        QCOMPARE(p->BitBtnPuerto->isEnabled(), w->findChild<QAction *>(QStringLiteral("ConfigurarPuerto1"))->isEnabled());
        QCOMPARE(p->Idioma->currentText(), QStringLiteral("Castellano"));
        p->Idioma->setCurrentIndex(p->Idioma->findText(QStringLiteral("English")));
        // Read while the preferences are still open, which shows that the main window does not
        // wait for them to close.
        QCOMPARE(w->findChild<QMenu *>(QStringLiteral("Fichero1"))->title(), QStringLiteral("File"));
        QCOMPARE(p->windowTitle(), QStringLiteral("Preferences"));
        // Keyed again for the new texts.
        QCOMPARE(p->Label2->text(), QStringLiteral("&Language"));
        p->BitBtn1->click();
    });
    item->trigger();
    QVERIFY(shown);
    QVERIFY(settings().startsWith("Language=English\r\n"));
    QCOMPARE(item->text(), QStringLiteral("Preferences..."));
}

// The windows under test are widgets, so the tests need the full QApplication that this macro
// makes.
QTEST_MAIN(TstPreferencias)
#include "tst_preferencias.moc"
