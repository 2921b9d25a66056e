// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Progress of a long core operation or receiver exchange. The window layer
// passes an adapter over the wait window or the transfer window; the core only
// reports steps and asks whether to stop. Long loops call step() every so many
// items, which also keeps the user interface alive.
class TProgress {
public:
    virtual ~TProgress();
    // Position `pos` of `max` (0: started, nothing done yet); max may change
    // while the work goes on, and is -1 while the size is not known (a
    // download without an announced length).
    virtual void step(qint64 pos, qint64 max) = 0;
    // True once the user asked to stop; the operation then fails and changes nothing.
    virtual bool cancelled() const = 0;
};

// Reports to nobody and never cancels.
class TNoProgress final : public TProgress {
public:
    void step(qint64, qint64) override {}
    bool cancelled() const override { return false; }
};
