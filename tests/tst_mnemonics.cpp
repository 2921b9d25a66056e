// SPDX-License-Identifier: GPL-3.0-or-later
// Alt+letter keys assigned from the texts at run time: the rule on its own,
// then every menu of the main window and the program's dialogs, in Spanish
// and in English, each with one key per item and no key twice.
#include "MainTestKit.h"
#include "logic/Mnemonics.h"
#include "support/Lang.h"
#include "windows/backups/Backups.h"
#include "windows/common/About.h"
#include "windows/common/Buscar.h"
#include "windows/common/MnemonicKeys.h"
#include "windows/compare/Compare.h"
#include "windows/editors/ModAntena.h"
#include "windows/editors/ModChannel.h"
#include "windows/editors/ModSatelite.h"
#include "windows/editors/ModTransponder.h"
#include "windows/import/ChooseCmp.h"
#include "windows/import/ChooseSrc.h"
#include "windows/import/Internet.h"
#include "windows/link/ConfPuerto.h"
#include "windows/main/ChooseData.h"
#include "windows/main/Main.h"
#include "windows/printing/MainList.h"
#include "windows/settings/Preferencias.h"
#include "windows/views/Mover.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <functional>
#include <memory>

// Checks the key assignment rule on fixed lists of texts, then runs the real main window and looks
// for clashes in what it shows. QTest fills each _data table first and then runs the slot of the
// same name once per row. The window test never assigns a key itself: it opens menus and dialogs,
// collects their texts after events have run, and hands each set to one shared check. Keys have to
// differ only within a set, so two menus may share a letter.
class TstMnemonics : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rule_data();
    void rule();
    void everyMenuAndDialog_data();
    void everyMenuAndDialog();
};

namespace {

// No key twice (letter case aside), and each text has one unless every
// letter of it went to the others; `where` names the set.
void checkUnique(const QStringList &texts, const QString &where)
{
    // Keys are compared as MnemonicOf returns them, and the lookup with toLower() below relies on
    // that being lower case. A failing QVERIFY2 leaves only this helper; the test is marked
    // failed, but the caller goes on to its next set.
    QSet<QChar> seen;
    for (const QString &text : texts) {
        const QChar key = MnemonicOf(text);
        if (key.isNull())
            continue;
        QVERIFY2(!seen.contains(key), qPrintable(where + QStringLiteral(": key twice at \"") + text + u'"'));
        seen.insert(key);
    }
    // Needs the full set of keys, hence a second loop. A text may lack a key only when its ASCII
    // letters and digits are all taken: with "É&l" in the set, a plain "l" passes, while "la"
    // would fail on the free a.
    for (const QString &text : texts) {
        if (!MnemonicOf(text).isNull())
            continue;
        // Whatever follows the tab is the shortcut shown beside the item, so its letters don't
        // count as candidates.
        for (QChar c : text.left(text.indexOf(u'\t') < 0 ? text.size() : text.indexOf(u'\t')))
            if (c.unicode() < 128 && c.isLetterOrNumber())
                QVERIFY2(seen.contains(c.toLower()), qPrintable(where + QStringLiteral(": no key in \"") + text + u'"'));
    }
}

QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *a : actions)
        if (!a->isSeparator() && a->isVisible() && !a->text().isEmpty())
            texts << a->text();
    return texts;
}

QStringList controlTexts(QWidget *window)
{
    QStringList texts;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // findChildren also returns widgets inside child windows, whose keys belong to another
        // set.
        if (w->window() != window || w->isHidden())
            continue;
        // A label counts only with a buddy, since Qt needs one to have a widget to focus. Tool
        // buttons and their subclasses are left out.
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty() && !b->inherits("QToolButton"))
            texts << b->text();
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            texts << l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w); g && g->isCheckable())
            texts << g->title();
    }
    return texts;
}

using TMake = std::function<QWidget *()>;

} // namespace

void TstMnemonics::initTestCase()
{
    // QTest calls this slot once, before the first row of any test, so both settings hold for
    // every window built later.
    mainfixture::noPorts();
    WatchMnemonics(this);
}

void TstMnemonics::rule_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("keyed");
    QTest::newRow("first letters") << QStringList{QStringLiteral("Fichero"), QStringLiteral("Edición")}
                                   << QStringList{QStringLiteral("&Fichero"), QStringLiteral("&Edición")};
    // "Guardar lista" takes g, so "Guardar como..." moves on to the start of its next word, c.
    // "Ga" has no further word and falls to its second letter, a.
    QTest::newRow("next word, then any letter")
        << QStringList{QStringLiteral("Guardar lista"), QStringLiteral("Guardar como..."), QStringLiteral("Ga")}
        << QStringList{QStringLiteral("&Guardar lista"), QStringLiteral("Guardar &como..."), QStringLiteral("G&a")};
    // The p of the second text is reserved although "Salir" comes earlier in the list; "Sin" then
    // finds s taken and gets i.
    QTest::newRow("an own key is kept, whatever its place")
        << QStringList{QStringLiteral("Salir"), QStringLiteral("Ace&ptar"), QStringLiteral("Sin")}
        << QStringList{QStringLiteral("&Salir"), QStringLiteral("Ace&ptar"), QStringLiteral("S&in")};
    // The first text keeps a. In the second, A is taken, ñ is not ASCII and the next a is taken
    // too, which leaves d.
    QTest::newRow("own key clash: the second loses it")
        << QStringList{QStringLiteral("&Abrir"), QStringLiteral("&Añadir")}
        << QStringList{QStringLiteral("&Abrir"), QStringLiteral("Aña&dir")};
    QTest::newRow("&& and the shortcut part are text")
        << QStringList{QStringLiteral("R&&D\tCtrl+R"), QStringLiteral("x\tCtrl+X")}
        << QStringList{QStringLiteral("&R&&D\tCtrl+R"), QStringLiteral("&x\tCtrl+X")};
    QTest::newRow("accented letters are not keys, nothing free: none")
        << QStringList{QStringLiteral("Él"), QStringLiteral("l"), QStringLiteral("é")}
        << QStringList{QStringLiteral("É&l"), QStringLiteral("l"), QStringLiteral("é")};
}

void TstMnemonics::rule()
{
    QFETCH(QStringList, texts);
    // QTEST compares with the named column of the current row and leaves the slot on a mismatch.
    QTEST(AssignMnemonics(texts), "keyed");
    // Once keyed, the texts stay as they are.
    QTEST(AssignMnemonics(AssignMnemonics(texts)), "keyed");
}

void TstMnemonics::everyMenuAndDialog_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Castellano") << QStringLiteral("Castellano");
    QTest::newRow("English") << QStringLiteral("English");
}

void TstMnemonics::everyMenuAndDialog()
{
    QFETCH(QString, language);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("lang"))));
    // QFile::copy does not create folders, so lang has to exist first. Only the English texts are
    // copied; the Castellano row has to do without a language file.
    QVERIFY(QFile::copy(QStringLiteral(QIRA_BINARY_DIR "/bin/English.LNG"), dir.filePath(QStringLiteral("lang/English.LNG"))));
    QVERIFY(mainfixture::writeBytes(dir.filePath(QStringLiteral("qira-utils.Ini")),
                                    "Language=" + language.toLatin1() + "\r\n"));
    auto w = mainfixture::mainIn(dir);
    w->show();
    w->FormActivate();
    w->Listadecanalesnueva1Click();
    QApplication::processEvents();
    // Guards the rest of the test: if the language setting were ignored, the English row would
    // quietly check the Spanish texts again.
    QCOMPARE(LangText(101), language == u"English" ? QStringLiteral("File") : QStringLiteral("Fichero"));

    checkUnique(actionTexts(w->menuBar()->actions()), QStringLiteral("menu bar"));
    for (QMenu *menu : w->findChildren<QMenu *>()) {
        // findChildren returns nested submenus and context menus as well; only the menus hanging
        // from the bar, plus Recientes1, go further.
        if (!w->menuBar()->actions().contains(menu->menuAction()) && menu->objectName() != u"Recientes1")
            continue;
        if (!menu->menuAction()->isVisible())
            continue;
        // popup() emits aboutToShow and returns at once, unlike exec(), so the texts can be read
        // while the menu is open.
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        checkUnique(actionTexts(menu->actions()), menu->objectName());
        menu->close();
    }

    // Each entry only stores how to build its window, so a dialog comes into being on its own
    // turn. The lambdas hold w and dir by reference and must not outlive this slot.
    const QList<std::pair<const char *, TMake>> windows = {
        {"ChooseData", [&] { return new TFChooseData(w.get()); }},
        {"About", [&] { return new TFAbout(w.get()); }},
        {"ConfPuerto", [&] { return new TFConfPuerto(w.get()); }},
        {"Buscar", [&] { return new TFBuscar(w.get()); }},
        {"ModChannel", [&] { return new TFModChannel(w.get()); }},
        {"ModSatelite", [&] { return new TFModSatelite(w.get()); }},
        {"ModAntena", [&] { return new TFModAntena(w.get()); }},
        {"ModTransponder", [&] { return new TFModTransponder(w.get()); }},
        {"ChooseCmp", [&] { return new TFChooseCmp(w.get()); }},
        {"ChooseSrc", [&] { return new TFChooseSrc(w.get()); }},
        {"Internet", [&] { return new TFInternet(w.get()); }},
        {"MainList", [&] { return new TFMainList(w.get()); }},
        {"Mover", [&] { return new TFMover(w.get()); }},
        {"Backups", [&] { return new TFBackups(w.get(), dir.filePath(QStringLiteral("backups"))); }},
        {"Preferencias", [&] { return new TFPreferencias(w.get()); }},
    };
    for (const auto &[name, make] : windows) {
        // The main window is the parent, yet the pointer deletes the dialog at the end of each
        // turn. That is sound in Qt because a deleted child removes itself from its parent, and w
        // lives longer than the loop.
        std::unique_ptr<QWidget> window(make());
        window->show();
        QApplication::processEvents();
        checkUnique(controlTexts(window.get()), QLatin1String(name));
        window->hide();
    }
}

int main(int argc, char **argv)
{
    // Widgets need a QApplication before the first one is built. The value of qExec becomes the
    // exit code, nonzero when a test fails.
    QApplication app(argc, argv);
    TstMnemonics test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mnemonics.moc"
