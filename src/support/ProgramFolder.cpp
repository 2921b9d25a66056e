// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

// Derives the installed layout from the program's own folder: outside Windows both functions step
// up one level to share/qira-utils, and only the first checks that it exists on disk.
bool RunsInstalled(const QString &programFolder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(programFolder);
    return true;
#else
    return !programFolder.isEmpty() && QFileInfo(programFolder + QStringLiteral("/../share/qira-utils")).isDir();
#endif
}

QString InstalledLanguageFolder(const QString &programFolder)
{
#ifdef Q_OS_WIN
    return QDir::cleanPath(programFolder + QStringLiteral("/lang"));
#else
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/qira-utils/lang"));
#endif
}
