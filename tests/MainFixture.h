#pragma once
// A main window for tests: settings, language files and UI state in a
// temporary folder of the test's, every serial port leading nowhere.

#include "link/CommUnit.h"
#include "support/Config.h"
#include "windows/main/Main.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace mainfixture {

inline void NoPorts()
{
    for (int n = 1; n <= TCommUnit::MaxPort; ++n)
        TCommUnit::SetPortDevice(n, QStringLiteral("/nonexistent/qira-test-port"));
}

inline void TablePorts()
{
    for (int n = 1; n <= TCommUnit::MaxPort; ++n)
        TCommUnit::SetPortDevice(n, QString());
}

// Settings in `dir` (the program's folder) and dir/user, language files in
// dir/lang; `params` follow the program's name on the command line.
inline std::unique_ptr<TFMain> MakeMain(const QTemporaryDir &dir, const QStringList &params = {})
{
    QDir().mkpath(dir.filePath(QStringLiteral("lang")));
    QDir().mkpath(dir.filePath(QStringLiteral("user")));
    TConfigFolders folders;
    folders.ProgramFolder = dir.path();
    folders.UserFolder = dir.filePath(QStringLiteral("user"));
    folders.BaseName = QStringLiteral("qira-utils");
    folders.IsWritable = [](const QString &) { return true; };
    return std::make_unique<TFMain>(QStringList{QStringLiteral("qira-utils")} + params, folders,
                                    QStringList{dir.filePath(QStringLiteral("lang"))});
}

} // namespace mainfixture
