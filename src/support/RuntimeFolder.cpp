// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

// Sets XDG_RUNTIME_DIR for this process, but only once the folder has passed the type, owner and
// mode checks.
void ProvideRuntimeFolder()
{
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QString::number(::getuid());
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + user;
    const QByteArray name = QFile::encodeName(folder);
    ::mkdir(name.constData(), 0700);
    // Only a folder of our own, for nobody else: Qt refuses any other.
    struct stat st {};
    // lstat does not follow a symbolic link, so a link at this path fails the directory test.
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return;
    // mkdir leaves an existing folder's mode alone, so it is narrowed here.
    if ((st.st_mode & 0777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", name);
#endif
}
