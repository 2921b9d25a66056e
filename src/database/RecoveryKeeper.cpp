// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/RecoveryKeeper.h"

#include "database/ListDocument.h"
#include "database/ListPack.h"
#include "database/QIRAData.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

TRecoveryKeeper::TRecoveryKeeper(TListDocument &document, TRecoveryStore &store, QObject *parent)
    : QObject(parent), FDocument(document), FStore(store)
{
    FSoon.setSingleShot(true);
    FPeriod.setInterval(PeriodMs);
    connect(&FSoon, &QTimer::timeout, this, &TRecoveryKeeper::Flush);
    connect(&FPeriod, &QTimer::timeout, this, &TRecoveryKeeper::Flush);
    connect(&FDocument, &TListDocument::Changed, this, &TRecoveryKeeper::documentChanged);
    connect(&FDocument, &TListDocument::Replaced, this, &TRecoveryKeeper::documentChanged);
}

TRecoveryKeeper::~TRecoveryKeeper()
{
    // A normal end: whatever the user chose about the changes, they were asked.
    FStore.Remove();
}

qint64 TRecoveryKeeper::now() const
{
    if (FClock)
        return FClock();
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

void TRecoveryKeeper::documentChanged()
{
    if (!FDocument.Modified()) {
        Flush();
        return;
    }
    if (!FPeriod.isActive())
        FPeriod.start();
    // Not written from inside the change itself: the command that made it
    // may still be running, and a failure box must not open under it.
    if (!FSoon.isActive())
        FSoon.start(gapLeft());
}

int TRecoveryKeeper::NextWriteIn() const
{
    return FDocument.Modified() ? gapLeft() : -1;
}

int TRecoveryKeeper::gapLeft() const
{
    if (!FHaveWritten)
        return 0;
    const qint64 due = FLastWrite + MinGapMs - now();
    return int(qBound<qint64>(0, due, qint64(MinGapMs)));
}

void TRecoveryKeeper::Flush()
{
    FSoon.stop();
    if (!FDocument.Modified()) {
        FPeriod.stop();
        FStore.Remove();
        FWritten.clear();
        return;
    }
    TRecoveryInfo info;
    info.FileName = FDocument.FileName();
    info.Kind = FDocument.FileKind();
    info.Port = FPort;
    // Only what changed is written again; the time alone is no change.
    // The list is packed once: for the comparison and for the file.
    const QByteArray pack = PackList(FDocument.Data());
    QByteArray state = pack + info.FileName.toUtf8() + '\0' + QByteArray::number(int(info.Kind)) + '\0'
        + QByteArray::number(info.Port);
    if (state == FWritten && FStore.Exists())
        return;
    info.Written = QDateTime::currentDateTimeUtc();
    info.Pid = QCoreApplication::applicationPid();
    TFileReason reason;
    FHaveWritten = true;
    FLastWrite = now();
    if (FStore.Write(QByteArrayView(pack), info, &reason) != TFileError::None) {
        FWritten.clear();
        if (!FToldFailure) {
            FToldFailure = true;
            if (FOnFailure)
                FOnFailure(FStore.FileName(), reason);
        }
        return;
    }
    FWritten = std::move(state);
    ++FWrites;
}
