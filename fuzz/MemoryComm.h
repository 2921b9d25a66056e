// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A transport without a device: the receiver's replies come from memory, handed
// out as the protocol asks for them, and what is sent is only counted. For the
// protocol's fuzzing and for showing the transfer window where no receiver can
// be reached (the Windows build under Wine).

#include "link/CommUnit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdlib>
#include <cstring>

class TMemoryComm final : public TCommUnit {
public:
    TMemoryComm() : TCommUnit(QStringList{QStringLiteral("1")}, nullptr) {}

    void setReplies(const char *data, qsizetype size)
    {
        FData = data;
        FSize = size;
        FPos = 0;
        FSent = 0;
    }
    qint64 sent() const { return FSent; }
    // Each receive then takes `ms` with events processed, as a line's would,
    // so that a window shows the exchange going on.
    void setPace(int ms) { FPaceMs = ms; }

    bool SetBaudRate(qint32) override { return true; }
    void Settle(int, int) override {}
    bool SendData(const char *buffer, int count) override
    {
        SetFailure(cfNone);
        if (count < 0 || (count > 0 && !buffer))
            std::abort();
        FSent += count;
        return true;
    }
    bool ReceiveData(char *buffer, int count) override
    {
        SetFailure(cfNone);
        if (Cancelling()) {
            SetFailure(cfCancelled);
            return false;
        }
        if (count < 0 || count > BufferSize - 1) {
            SetFailure(cfTooLarge);
            return false;
        }
        if (FSize - FPos < count) {
            FPos = FSize;
            SetFailure(cfTimeOut);
            return false;
        }
        if (FPaceMs > 0) {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < FPaceMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, FPaceMs);
        }
        std::memcpy(buffer, FData + FPos, size_t(count));
        FPos += count;
        return true;
    }

private:
    const char *FData = nullptr;
    qsizetype FSize = 0;
    qsizetype FPos = 0;
    qint64 FSent = 0;
    int FPaceMs = 0;
};
