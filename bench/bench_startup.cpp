// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-process start-up to the first paint: the program opening a full list
// (127/2048/127/2500) given on its command line, against a bare Qt window
// with a 2500-row table view, started in turn (A B A B ...) so that drift of
// the machine's speed hits both alike. Each program prints the monotonic
// clock and its peak RSS at its first paint (startup/FirstPaintProbe.cpp);
// the time counts from just before the process is started. Reported: the
// medians, and the median of the pairs' ratios (target: at most 1.2).
//   bench_startup [pairs [FILE]]   (default 15 pairs; FILE: the full list
//                  is also written there, to start the program by hand; the
//                  platform is the environment's, offscreen without a display)
#include "DbFixture.h"
#include "database/ListFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct TRun {
    double Ms = 0;
    double PeakMiB = 0;
};

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool runOnce(const QString &program, const QStringList &args, const QProcessEnvironment &env, TRun &run)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setArguments(args);
    const qint64 start = monotonicNs();
    p.start();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2)
        return false;
    run.Ms = double(fields[0].toLongLong() - start) / 1e6;
    run.PeakMiB = double(fields[1].toLongLong()) / 1024.0;
    return run.Ms > 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QTemporaryDir dir;
    TQIRAData full;
    fixture::FillFullList(full);
    const QString list = dir.filePath(QStringLiteral("full.Dat"));
    TListFileError error;
    if (!SaveListFile(list, TListFileKind::Image, full, false, error)
        || (argc > 2 && !SaveListFile(QString::fromLocal8Bit(argv[2]), TListFileKind::Image, full, false, error)))
        return 1;

    // A home of its own: no settings, recent files or recovery files of the
    // user's are read or left behind.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY"))
        && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QString apps = QCoreApplication::applicationDirPath() + QStringLiteral("/startup/");
    const QString program = apps + QStringLiteral("startup_qira"), bare = apps + QStringLiteral("startup_bare");
    std::vector<double> a, b, ratio, aPeak, bPeak;
    TRun warm;
    runOnce(program, {list}, env, warm);
    runOnce(bare, {}, env, warm);
    for (int i = 0; i < pairs; ++i) {
        TRun ra, rb;
        if (!runOnce(program, {list}, env, ra) || !runOnce(bare, {}, env, rb)) {
            std::fprintf(stderr, "a start-up run failed\n");
            return 1;
        }
        a.push_back(ra.Ms);
        b.push_back(rb.Ms);
        ratio.push_back(ra.Ms / rb.Ms);
        aPeak.push_back(ra.PeakMiB);
        bPeak.push_back(rb.PeakMiB);
    }
    const QString platform = env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("(display)"));
    std::printf("start-up to first paint, %d pairs alternated, platform %s (medians)\n", pairs,
                qPrintable(platform));
    std::printf("  %-40s %8.1f ms  peak %6.1f MiB\n", "qira-utils with a full list", median(a), median(aPeak));
    std::printf("  %-40s %8.1f ms  peak %6.1f MiB\n", "bare Qt window, 2500-row table view", median(b),
                median(bPeak));
    std::printf("  %-40s %8.2f x   (target <= 1.2)   peak +%.1f MiB\n", "ratio (median of the pairs)",
                median(ratio), median(aPeak) - median(bPeak));
    return 0;
}
