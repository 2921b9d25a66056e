// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory of qira-cli on large inputs: text lists (the kind that holds
// more than the receiver) of 1, 10 and 100 times a full list's 2500
// channels, through "print --csv", "info" and "check", and the same channels
// as a MAX file through "info", each its own process.
// Reported per run (the median of three): the input's size, the peak RSS and
// what it takes above the program's base (qira-cli --version); target: at
// most twice the input.
//   bench_cli [scale...]   (default 1 10 100)
#include "DbFixture.h"
#include "database/ListFiles.h"
#include "database/QIRAText.h"
#include "support/FileIO.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

extern char **environ;

namespace {

// Peak RSS in KiB of `argv` (null-terminated) run as a child; -1 when it
// could not run or failed.
long spawnPeakKiB(char **argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return -1;
    return usage.ru_maxrss;
}

// The same through a fresh copy of this program (--peak): a child's peak
// starts from the peak of the process that spawns it (the kernel carries
// the spawner's high-water mark over the exec), and this one has held the
// large lists it wrote.
long helperPeakKiB(const QString &program, const QStringList &args)
{
    QProcess helper;
    helper.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--peak"), program} + args);
    if (!helper.waitForFinished(-1) || helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
        return -1;
    bool ok = false;
    const long peak = helper.readAllStandardOutput().trimmed().toLong(&ok);
    return ok ? peak : -1;
}

// The median of three runs: the same run varies by a MiB or so (where the
// heap and the libraries land).
long peakKiB(const QString &program, const QStringList &args)
{
    std::vector<long> peaks;
    for (int run = 0; run < 3; ++run) {
        const long peak = helperPeakKiB(program, args);
        if (peak < 0)
            return -1;
        peaks.push_back(peak);
    }
    std::sort(peaks.begin(), peaks.end());
    return peaks[1];
}

// The list as a MAX file: its transponders on the 24 satellites such a file
// knows, then its channels (a MAX list keeps at most 65536 of them; the rest
// is still read).
QList<QByteArray> maxLines(const TQIRAData &db)
{
    QList<QByteArray> lines{"/* transponders */", "{"};
    for (const TTransponderRec *tp : db.Transponders)
        lines << "  {" + QByteArray::number(db.Transponders.IndexOf(tp) % 24 + 1) + ",,,,,,,xx"
                     + QByteArray::number(tp->Frequency) + "xx,xx" + QByteArray::number(tp->Symbol) + "x,,"
                     + (tp->Polar == 'v' ? "0x200" : "0x0") + "},";
    lines << "}" << "/* channels */" << "{";
    for (const TChannelRec *ch : db.Channels)
        lines << "  {1, " + QByteArray(ch->Radio ? "2" : "0") + ", \"" + ch->Name.toByteArray() + "\", 0x"
                     + QByteArray::number(db.Transponders.IndexOf(ch->Transponder), 16) + ", 0x"
                     + QByteArray::number(ch->ServiceID, 16) + ", 0, " + (ch->Scramble ? "1" : "0") + "},";
    lines << "}";
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--peak") == 0) {
        const long peak = spawnPeakKiB(argv + 2);
        std::printf("%ld\n", peak);
        return peak < 0 ? 1 : 0;
    }
    QCoreApplication app(argc, argv);
    std::vector<int> scales;
    for (int i = 1; i < argc; ++i)
        scales.push_back(std::max(1, atoi(argv[i])));
    if (scales.empty())
        scales = {1, 10, 100};
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/qira-cli");
    QTemporaryDir dir;
    const long base = peakKiB(cli, {QStringLiteral("--version")});
    if (base < 0) {
        std::fprintf(stderr, "cannot run %s\n", qPrintable(cli));
        return 1;
    }
    std::printf("qira-cli peak RSS on large lists (base: --version, %.1f MiB)\n", double(base) / 1024);
    std::printf("  %-6s %10s  %-12s %10s %12s %8s\n", "scale", "input MiB", "command", "peak MiB", "above base",
                "x input");
    int code = 0;
    for (int scale : scales) {
        TQIRAData db;
        fixture::FillChannels(db, TQIRAData::MaxChannels * scale);
        const QString text = dir.filePath(QStringLiteral("list%1.Txt").arg(scale));
        const QString max = dir.filePath(QStringLiteral("list%1.Max").arg(scale));
        TListFileError error;
        if (!SaveListFile(text, TListFileKind::Text, db, true, error)
            || WriteRegularFile(max, JoinLines(maxLines(db))) != TFileError::None)
            return 1;
        db.Clear();
        const QString csv = dir.filePath(QStringLiteral("out.csv"));
        const std::vector<std::pair<const char *, QStringList>> runs{
            {"print --csv", {QStringLiteral("print"), text, QStringLiteral("--csv"), csv}},
            {"info", {QStringLiteral("info"), text}},
            {"check", {QStringLiteral("check"), text}},
            {"info .Max", {QStringLiteral("info"), max}},
        };
        for (const auto &[name, args] : runs) {
            const double input = double(QFileInfo(args.at(1)).size()) / (1024 * 1024);
            const long peak = peakKiB(cli, args);
            if (peak < 0) {
                std::printf("  %-6d %10.1f  %-12s failed\n", scale, input, name);
                code = 1;
                continue;
            }
            const double above = double(peak - base) / 1024;
            std::printf("  %-6d %10.1f  %-12s %10.1f %12.1f %8.2f\n", scale, input, name, double(peak) / 1024, above,
                        above / input);
        }
    }
    return code;
}
