// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the built qira-cli for the command line tests, and the small file
// helpers those tests share.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace clitest {

struct TCliRun {
    int code = -1; // -1: did not finish, or crashed
    QByteArray out;
    QByteArray err;
};

inline QString cliPath()
{
    return QStringLiteral(QIRA_BINARY_DIR "/bin/qira-cli");
}

// `program` in environment `env` (the test's own when empty).
inline TCliRun runProgram(const QString &program, const QStringList &args,
                          const QProcessEnvironment &env = QProcessEnvironment(), int timeoutMs = 30000)
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    TCliRun r;
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

inline TCliRun runCli(const QStringList &args, int timeoutMs = 30000,
                      const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    return runProgram(cliPath(), args, env, timeoutMs);
}

inline bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A marker no test expects, so a missing file never compares equal to empty content.
inline QByteArray readFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace clitest
