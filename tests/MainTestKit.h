// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window in a test: settings and language files in a folder of
// the test's own, no serial ports unless a test maps one, files written and
// read in one call, the transfer window run by hand.

#include "ModalUtil.h"
#include "ScratchConfig.h"

#include "database/ListDocument.h"
#include "database/QIRAData.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "support/Config.h"
#include "windows/common/Dialogs.h"
#include "windows/common/UiState.h"
#include "windows/link/Traspaso.h"
#include "windows/main/Main.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>

namespace mainfixture {

inline const QString NoDevice = QStringLiteral("/nonexistent/qira-test-port");

// Every port absent (or, with `absent` false, back to the system's device).
inline void noPorts(bool absent = true)
{
    for (int n = 1; n <= TCommUnit::MaxPort; ++n)
        TCommUnit::SetPortDevice(n, absent ? NoDevice : QString());
}

// Shows and activates the window, then waits for the start-up search, which
// runs only once the window has painted.
inline bool startUp(TFMain &w)
{
    w.show();
    w.FormActivate();
    QDeadlineTimer deadline(30000);
    while (!w.StartupSearchDone() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return w.StartupSearchDone();
}

// Before the first activation: the start-up search finds the simulated
// receiver even when a loaded machine keeps its thread waiting.
// A new list with one satellite in it: modified, so the commands that would
// lose it ask first.
inline void newTouchedList(TFMain &w)
{
    w.Listadecanalesnueva1Click();
    w.Document().BeginStep(0);
    w.Data().Satelites.Add();
    w.Document().NotifyChanged();
}

inline void patientIdentify(TFMain &w)
{
    TLinkTimeOuts t = w.Comm()->TimeOuts();
    t.Identify = 5000;
    w.Comm()->SetTimeOuts(t);
}

// Around each case of a main-window test: the window's remembered state in
// `dir`, no ports, message boxes answered unseen; then all of it undone.
inline void startCase(const QTemporaryDir &dir)
{
    TUiState::SetDefaultFileName(dir.filePath(QStringLiteral("data/qira-utils/qira-utils-ui.ini")));
    noPorts();
    TDialogHook::clear();
    TDialogHook::setSilent(true);
}

inline void endCase()
{
    modaltest::dropPollers();
    TDialogHook::setSilent(false);
    TDialogHook::clear();
    noPorts(false);
    TUiState::SetDefaultFileName(QString());
}

inline bool writeBytes(const QString &name, const QByteArray &bytes)
{
    QSaveFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

inline QByteArray readBytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline int countShown(TDialogHook::Kind kind)
{
    int n = 0;
    for (const TDialogHook::Shown &s : TDialogHook::shown())
        n += s.kind == kind;
    return n;
}

// The boxes of one kind shown since the hook was last cleared.
inline QList<TDialogHook::Shown> shownOf(TDialogHook::Kind kind)
{
    QList<TDialogHook::Shown> out;
    for (const TDialogHook::Shown &s : TDialogHook::shown())
        if (s.kind == kind)
            out << s;
    return out;
}

// The cells of one row of a list.
inline QStringList rowTexts(const QAbstractItemModel *m, int row)
{
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->index(row, c).data().toString();
    return out;
}

// Runs the next transfer window's timers by hand until it has finished;
// `during` acts on it before the exchange starts.
inline void runTransfer(std::function<void(TFTraspaso *)> during = {})
{
    modaltest::onModal<TFTraspaso>([during](TFTraspaso *t) {
        if (during)
            during(t);
        t->FireTimer(TFTraspaso::tiDelayer);
        for (int i = 0; i < 200 && t->FireTimer(TFTraspaso::tiReloj); ++i) {
        }
    });
}

// The main window with its settings file in `folder` (or `userFolder` when
// that is not writable) and its language files in `languageFolder`.
inline std::unique_ptr<TFMain> newMain(const QString &folder, const QString &userFolder, const QString &languageFolder,
                                       const QStringList &params = {})
{
    return std::make_unique<TFMain>(QStringList{QStringLiteral("qira-utils")} + params,
                                    configfixture::scratchFolders(folder, userFolder),
                                    QStringList{languageFolder});
}

// For the shot tools: a main window on `dir` (settings, state, the language
// files next to the program), started with `params`, shown and active.
inline std::unique_ptr<TFMain> shownMain(const QTemporaryDir &dir, const QStringList &params = {})
{
    auto w = newMain(dir.path(), dir.path(), QCoreApplication::applicationDirPath(), params);
    w->show();
    w->FormActivate();
    QDeadlineTimer deadline(5000);
    while (!(w->windowHandle() && w->windowHandle()->isExposed()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (deadline.hasExpired())
        std::fprintf(stderr, "the main window did not show\n");
    return w;
}

// The same with everything in a temporary folder of the test's: settings in
// `dir` (the program's folder) and dir/user, language files in dir/lang.
inline std::unique_ptr<TFMain> mainIn(const QTemporaryDir &dir, const QStringList &params = {})
{
    QDir().mkpath(dir.filePath(QStringLiteral("lang")));
    QDir().mkpath(dir.filePath(QStringLiteral("user")));
    return newMain(dir.path(), dir.filePath(QStringLiteral("user")), dir.filePath(QStringLiteral("lang")), params);
}

} // namespace mainfixture
