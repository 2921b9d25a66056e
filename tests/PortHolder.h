// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Another program holding a serial device until it goes: port_holder, built
// beside the tests, opens the device and prints "held".

#include <QProcess>
#include <QString>

struct THolder {
    QProcess process;
    explicit THolder(const QString &device)
    {
        process.start(QStringLiteral(QIRA_BINARY_DIR "/tests/port_holder"), {device});
        if (process.waitForReadyRead(10000))
            held = process.readAllStandardOutput().startsWith("held");
    }
    ~THolder()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(1000);
    }
    THolder(const THolder &) = delete;
    THolder &operator=(const THolder &) = delete;
    bool held = false;
};
