// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A disk that fills up, without root: RLIMIT_FSIZE makes every write past
// `bytes` fail with EFBIG (SIGXFSZ ignored, so the process lives on and sees
// the error as it would see ENOSPC).

#include <QProcess>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#else
// No file-size limit on Windows: the tests that need one skip (PosixOnly.h).
using rlim_t = quint64;
#define RLIM_INFINITY (~rlim_t(0))
#endif

namespace fsizetest {

#ifdef Q_OS_UNIX
// Limits this process while it lives.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        FOk = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;
    bool ok() const { return FOk; }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
    bool FOk = false;
};

// Limits a child process (e.g. qira-cli) from its start.
inline void limitChild(QProcess &process, rlim_t bytes)
{
    process.setChildProcessModifier([bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}
#else
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) : FOk(bytes == RLIM_INFINITY) {}
    bool ok() const { return FOk; }

private:
    bool FOk;
};
#endif

} // namespace fsizetest
