// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A buffer that accepts `limit` bytes and then fails every write, as a full
// disk does: for the writers' failure paths.

#include <QBuffer>

class FailDevice : public QBuffer {
public:
    explicit FailDevice(qint64 limit, QObject *parent = nullptr) : QBuffer(parent), FLimit(limit) {}

    qint64 written() const { return FWritten; }

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 room = FLimit - FWritten;
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 n = QBuffer::writeData(data, qMin(len, room));
        if (n > 0)
            FWritten += n;
        return n;
    }

private:
    qint64 FLimit;
    qint64 FWritten = 0;
};
