// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the transfer benchmarks share: the wire time an exchange is measured
// against, the line each reports, and the switch for the long firmware send.

#include "link/QIRAComm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace transferbench {

inline constexpr double Packet = 12;

// Seconds of pure wire time: bytes x 10 bits / rate.
inline double wire(double bytes, double baud)
{
    return bytes * 10.0 / baud;
}

// A firmware send of a prepared stream (header and ROM) at 115200 baud: the
// opening packets, every block with its packet and acknowledgement, the end.
inline double firmwareLimit(qsizetype stream)
{
    double bytes = 4 * Packet + 2 * Packet;
    for (qsizetype off = 0; off < stream; off += FirmwareBlockSize)
        bytes += Packet + double(std::min<qsizetype>(FirmwareBlockSize, stream - off) + 4) + Packet;
    return wire(bytes, 115200);
}

// One timed transfer: its time, the limit and their ratio, the figure that matters.
inline void report(benchmark::State &state, const char *name, double seconds, double limit)
{
    state.SetIterationTime(seconds);
    state.counters["limit_s"] = limit;
    state.counters["ratio"] = seconds / limit;
    std::fprintf(stderr, "%s: %.2f s, wire-time limit %.2f s, ratio %.3f\n", name, seconds, limit,
                 seconds / limit);
}

// `argv` without "--firmware" into `rest`; true when the firmware send (about
// three minutes) is to run: that flag or QIRA_BENCH_FIRMWARE=1.
inline bool firmwareWanted(int argc, char **argv, std::vector<char *> &rest)
{
    bool firmware = qEnvironmentVariableIntValue("QIRA_BENCH_FIRMWARE") == 1;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--firmware") == 0)
            firmware = true;
        else
            rest.push_back(argv[i]);
    }
    return firmware;
}

} // namespace transferbench
