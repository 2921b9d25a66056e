// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A pseudo-terminal in raw mode, both ends open while it lives: the unit
// under test opens `path` (the slave side) or writes to `slave`; the test
// reads or writes `master`. Nobody on the master makes a port that never
// answers.

#include <QString>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

struct TRawPty {
    int master = -1;
    int slave = -1;
    QString path; // empty when no pseudo-terminal could be had
    TRawPty()
    {
        char name[256] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
            return;
        termios t{};
        ::tcgetattr(slave, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave, TCSANOW, &t);
        path = QString::fromLocal8Bit(name);
    }
    ~TRawPty()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    TRawPty(const TRawPty &) = delete;
    TRawPty &operator=(const TRawPty &) = delete;
};
