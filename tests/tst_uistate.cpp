// SPDX-License-Identifier: GPL-3.0-or-later
// The UI state file: where it lives, what it keeps across runs, what it
// refuses from a hand-edited file, and the folders the file dialogs open in.
#include "windows/common/Dialogs.h"
#include "windows/common/UiState.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <memory>

class TstUiState : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaultFileNotDoubled();
    void keptAcrossRuns();
    void badWidthsRefused_data();
    void badWidthsRefused();
    void dialogsOpenWhereTheLastFileWas();
    void nothingRememberedWithoutState();
    void writtenWhileRunning();

private:
    // The state subfolder is not created by init(): a test that saves through TUiState also needs
    // it to make the folder. Usable only between init() and cleanup(), while FDir is set.
    QString file() const { return FDir->filePath(QStringLiteral("state/ui.ini")); }
    std::unique_ptr<QTemporaryDir> FDir;
};

void TstUiState::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    TDialogHook::clear();
}

void TstUiState::cleanup()
{
    // A failed QCOMPARE returns from the test at once, so a test may end with its local TUiState
    // still installed. Clearing the pointer here keeps the next case from using a destroyed
    // object.
    SetUiState(nullptr);
    TDialogHook::clear();
    FDir.reset();
}

void TstUiState::defaultFileNotDoubled()
{
    // GenericDataLocation adds no organisation or application name of its own, so the program's
    // folder has to appear exactly once in the result.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString name = TUiState::DefaultFileName();
    QCOMPARE(name, data + QStringLiteral("/qira-utils/qira-utils-ui.ini"));
    QVERIFY(!name.contains(QStringLiteral("qira-utils/qira-utils/")));
    TUiState::SetDefaultFileName(file());
    QCOMPARE(TUiState::DefaultFileName(), file());
    // An empty name drops the override and brings the computed default back. The override is
    // static, so left in place it would outlast this test.
    TUiState::SetDefaultFileName(QString());
    QCOMPARE(TUiState::DefaultFileName(), name);
}

void TstUiState::keptAcrossRuns()
{
    {
        // The inner scope is the first run. Nothing calls Sync() here, so the values must be in
        // the file by the time the object is destroyed.
        TUiState state(file());
        // The length is given because the text holds a zero byte: 8 + 1 + 5 = 14. Without it the
        // array would end after "geometry", and a store that cuts at zero would go unnoticed.
        state.SetWindow(QStringLiteral("FMain"), QByteArray("geometry\0bytes", 14), QByteArray("state"));
        state.SetColumnWidths(QStringLiteral("FChannels.9"), {150, 160, 80});
        state.SetLastFolder(QStringLiteral("FMain/open.txt"), QStringLiteral("/data/lists"));
    }
    // A new run reads what the last one wrote; the folder is created for it.
    QVERIFY(QFileInfo::exists(file()));
    TUiState state(file());
    QCOMPARE(state.WindowGeometry(QStringLiteral("FMain")), QByteArray("geometry\0bytes", 14));
    QCOMPARE(state.WindowState(QStringLiteral("FMain")), QByteArray("state"));
    QCOMPARE(state.ColumnWidths(QStringLiteral("FChannels.9")), (QList<int>{150, 160, 80}));
    // Keys match whole: neither the widths of "FChannels.9" nor the folder of "open.txt" serves a
    // similar name, and an unknown key gives an empty value.
    QCOMPARE(state.ColumnWidths(QStringLiteral("FChannels.10")), QList<int>());
    QCOMPARE(state.LastFolder(QStringLiteral("FMain/open.txt")), QStringLiteral("/data/lists"));
    QCOMPARE(state.LastFolder(QStringLiteral("FMain/save.txt")), QString());
    QCOMPARE(state.WindowGeometry(QStringLiteral("FOther")), QByteArray());
}

void TstUiState::badWidthsRefused_data()
{
    // In each row the bad width stands between two good ones, so the empty result shows that one
    // bad entry discards the whole list.
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("not a number") << QByteArray("120,abc,80");
    QTest::newRow("zero") << QByteArray("120,0,80");
    QTest::newRow("negative") << QByteArray("120,-5,80");
    QTest::newRow("huge") << QByteArray("120,99999,80");
}

void TstUiState::badWidthsRefused()
{
    QFETCH(QByteArray, value);
    // QFile creates no missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(file()).path());
    QFile f(file());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // In Qt's INI format the quotes keep the commas inside one string; without them the value
    // would be read as a list.
    f.write("[Columns]\nFChannels.3=\"" + value + "\"\n");
    f.close();
    TUiState state(file());
    // A width the list could not show is no width: the view fits its columns.
    QCOMPARE(state.ColumnWidths(QStringLiteral("FChannels.3")), QList<int>());
}

void TstUiState::dialogsOpenWhereTheLastFileWas()
{
    TUiState state(file());
    SetUiState(&state);
    QWidget main;
    main.setObjectName(QStringLiteral("FMain"));
    const QStringList text{QStringLiteral("Texto"), QStringLiteral("*.Txt")};
    const QStringList binary{QStringLiteral("Binario"), QStringLiteral("*.dat")};
    // Probes the folder a dialog would start in: it queues a cancelled answer, opens the dialog
    // and reads the folder from the hook's last record. Cancelling leaves the memory as it was, so
    // probes can be repeated.
    const auto folderOfNext = [&](bool save, const QStringList &filters, const QString &given = QString()) {
        TDialogHook::fileNext(QString()); // cancelled: nothing new remembered
        save ? SaveFileName(&main, QStringLiteral("c"), filters, given)
             : OpenFileName(&main, QStringLiteral("c"), filters, given);
        return TDialogHook::shown().last().folder;
    };

    QCOMPARE(folderOfNext(false, text), QString());
    // No such file is created; the path alone decides the folder remembered.
    TDialogHook::fileNext(FDir->filePath(QStringLiteral("lists/a.Txt")));
    QCOMPARE(OpenFileName(&main, QStringLiteral("c"), text), FDir->filePath(QStringLiteral("lists/a.Txt")));
    // That dialog opens there again, from now on and in the next run; the
    // others keep their own folders.
    QCOMPARE(folderOfNext(false, text), FDir->filePath(QStringLiteral("lists")));
    QCOMPARE(folderOfNext(false, binary), QString());
    QCOMPARE(folderOfNext(true, text), QString());
    TDialogHook::fileNext(FDir->filePath(QStringLiteral("out/b.Dat")));
    SaveFileName(&main, QStringLiteral("c"), binary);
    QCOMPARE(folderOfNext(true, binary), FDir->filePath(QStringLiteral("out")));
    QCOMPARE(folderOfNext(false, text), FDir->filePath(QStringLiteral("lists")));
    // A folder of the caller's wins.
    QCOMPARE(folderOfNext(false, text, QStringLiteral("/elsewhere")), QStringLiteral("/elsewhere"));
    // Another window's dialog is another dialog.
    QWidget preview;
    // The window's object name is part of the key, so the same filters under another name start
    // with no folder.
    preview.setObjectName(QStringLiteral("FPPreview"));
    TDialogHook::fileNext(QString());
    OpenFileName(&preview, QStringLiteral("c"), text);
    QCOMPARE(TDialogHook::shown().last().folder, QString());

    SetUiState(nullptr);
    // The first object is still alive here, so its values are written out explicitly before a
    // second one reads the same file.
    state.Sync();
    TUiState next(file());
    // The key joins window name, open or save, and the mask's extension in lower case: "*.Txt"
    // opened from FMain gives "FMain/open.txt".
    QCOMPARE(next.LastFolder(QStringLiteral("FMain/open.txt")), FDir->filePath(QStringLiteral("lists")));
}

void TstUiState::nothingRememberedWithoutState()
{
    QVERIFY(!UiState());
    TDialogHook::fileNext(FDir->filePath(QStringLiteral("lists/a.Txt")));
    OpenFileName(nullptr, QStringLiteral("c"), {QStringLiteral("Texto"), QStringLiteral("*.Txt")});
    // The first dialog returned a file in "lists"; this second one must still start with no
    // folder, since no state was there to keep it.
    TDialogHook::fileNext(QString());
    OpenFileName(nullptr, QStringLiteral("c"), {QStringLiteral("Texto"), QStringLiteral("*.Txt")});
    QCOMPARE(TDialogHook::shown().last().folder, QString());
}

void TstUiState::writtenWhileRunning()
{
    // Changes reach the file without a sync or an end of the run, and a value
    // stored again unchanged leaves the file alone.
    TUiState state(file());
    state.SetLastFolder(QStringLiteral("FMain/open.txt"), QStringLiteral("/data/lists"));
    state.SetFlag(QStringLiteral("VerifyAfterWrite"), true);
    const auto written = [this] {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(written().contains("VerifyAfterWrite=true"), 10000);
    QVERIFY(written().contains("/data/lists"));
    QVERIFY(QFile::remove(file()));
    state.SetLastFolder(QStringLiteral("FMain/open.txt"), QStringLiteral("/data/lists"));
    state.SetFlag(QStringLiteral("VerifyAfterWrite"), true);
    state.Sync();
    QVERIFY(!QFileInfo::exists(file()));
}

QTEST_MAIN(TstUiState)
#include "tst_uistate.moc"
