#pragma once

// Window tests that start their own link: COM `port` is the simulated
// receiver, every other number leads nowhere, so the port scan at the link's
// creation never touches a real device.

#include <QByteArray>
#include <QString>

inline void mapPortsToSim(const QString &device, int port = 1)
{
    QByteArray map = QByteArray::number(port) + '=' + device.toLocal8Bit();
    for (int n = 1; n <= 20; ++n)
        if (n != port)
            map += ',' + QByteArray::number(n) + "=/nonexistent/qira-test-" + QByteArray::number(n);
    qputenv("QIRA_PORT_MAP", map);
}
