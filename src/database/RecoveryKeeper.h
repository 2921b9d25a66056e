// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/RecoveryFile.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

class TListDocument;

// Keeps this program's recovery file in step with the list document: while
// the list is modified it is written on every change (at most every
// MinGapMs) and every PeriodMs; once the list is not modified (saved, or
// changed back) and when the keeper goes (a normal end of the program) the
// file is removed. A crash leaves it for the next start.
class TRecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int PeriodMs = 60000;
    static constexpr int MinGapMs = 5000;

    TRecoveryKeeper(TListDocument &document, TRecoveryStore &store, QObject *parent = nullptr);
    ~TRecoveryKeeper() override;

    // Told the first time a write fails in this run (a full or unwritable
    // folder); later failures are silent. Editing goes on either way.
    using TFailure = std::function<void(const QString &fileName, const TFileReason &reason)>;
    void SetOnFailure(TFailure failure) { FOnFailure = std::move(failure); }
    // Where the list came from besides a file: the receiver's port (0: none).
    void SetPort(int port) { FPort = port; }
    int Port() const { return FPort; }

    // Writes now when the list is modified and differs from what was last
    // written; removes the file when the list is not modified.
    void Flush();
    // Milliseconds until the next write after a change; -1 when none is due.
    int NextWriteIn() const;
    // Files written so far.
    int Writes() const { return FWrites; }
    // A monotonic clock in ms (tests); the default is the process's.
    void SetClock(std::function<qint64()> clock) { FClock = std::move(clock); }

private:
    void documentChanged();
    // Milliseconds until a write is allowed again (0..MinGapMs).
    int gapLeft() const;
    qint64 now() const;

    TListDocument &FDocument;
    TRecoveryStore &FStore;
    TFailure FOnFailure;
    std::function<qint64()> FClock;
    QTimer FSoon;
    QTimer FPeriod;
    QByteArray FWritten;   // the packed list last written
    qint64 FLastWrite = 0;
    bool FHaveWritten = false;
    bool FToldFailure = false;
    int FWrites = 0;
    int FPort = 0;
};
