// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What only a POSIX system gives the tests: FIFOs, /dev/zero, symbolic links
// and file-size limits. On Windows the cases that need them are skipped.

#include <QFile>
#include <QString>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#define QIRA_POSIX_ONLY() \
    do {                  \
    } while (false)
#else
#define QIRA_POSIX_ONLY() QSKIP("needs a POSIX system (FIFOs, /dev/zero, links, file-size limits)")
#endif

namespace posixtest {

inline bool makeFifo(const QString &path)
{
#ifdef Q_OS_UNIX
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace posixtest
