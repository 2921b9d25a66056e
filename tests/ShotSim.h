// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Screenshot tools with the simulated receiver and the transfer window.

#include "ReceiverSim.h"
#include "ShotTransfer.h"
#include "link/QIRAComm.h"

#include <cstdio>
#include <memory>

namespace shots {

// `sim` started and a link identified on it as COM1; null after saying why not.
inline std::unique_ptr<TQIRAComm> simLink(TReceiverSim &sim)
{
    QString error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return nullptr;
    }
    qputenv("QIRA_PORT_MAP", "1=" + sim.DevicePath().toLocal8Bit());
    auto link = std::make_unique<TQIRAComm>(1, true);
    if (!link->Connected()) {
        std::fprintf(stderr, "no receiver on %s\n", qPrintable(sim.DevicePath()));
        return nullptr;
    }
    return link;
}

} // namespace shots
