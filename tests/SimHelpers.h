// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers for the tests that run the simulated receiver.

#include "ReceiverSim.h"

#include <QByteArray>
#include <QString>

// Window tests that start their own link: COM `port` is the simulated
// receiver, every other number leads nowhere, so the port scan at the link's
// creation never touches a real device.
inline void mapPortsToSim(const QString &device, int port = 1)
{
    QByteArray map = QByteArray::number(port) + '=' + device.toLocal8Bit();
    for (int n = 1; n <= 20; ++n)
        if (n != port)
            map += ',' + QByteArray::number(n) + "=/nonexistent/qira-test-" + QByteArray::number(n);
    qputenv("QIRA_PORT_MAP", map);
}

// The end of a case on a shared simulator: no fault left for the next case,
// the simulator idle, and what the program sent that a receiver would not
// accept (empty when all was well), forgotten for the next case.
inline QString takeSimProblems(TReceiverSim &sim)
{
    sim.SetFault({});
    QString problems = sim.WaitIdle() ? QString() : QStringLiteral("the simulator did not become idle; ");
    problems += sim.Problems().join(QLatin1String("; "));
    sim.ClearProblems();
    return problems;
}
