// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

class TProgress;

// One channel list from the download service: a single GET, the body streamed
// into a temporary file (removed again whatever happens) and handed back as
// lines. No retries.

struct TDownloadLimits {
    qint64 MaxBytes = MaxListFileSize;  // announced or delivered (after decompression)
    int IdleMs = 30 * 1000;             // without a byte from the server
    int TotalMs = 5 * 60 * 1000;        // for the whole transfer
    int MaxRedirects = 5;
};

enum class TDownloadStatus { Done, Failed, Cancelled };

struct TDownloadResult {
    TDownloadStatus Status = TDownloadStatus::Failed;
    QString Reason;          // the address and why it failed, one line; empty otherwise
    QList<QByteArray> Lines; // the list's lines; empty unless Done
    QByteArray Body;         // the body as received, when asked for and Done

    bool Ok() const { return Status == TDownloadStatus::Done; }
};

// GET `url` through the system's proxy for it, following at most
// limits.MaxRedirects redirects and never to a less safe scheme; certificate
// errors fail. Done only with status 200, the whole announced body and at
// least one SDX record line. Runs a nested event loop until the transfer
// ends: `progress` gets (bytes so far, total or -1 when the size is unknown)
// at once and then at most every 20 ms, and its cancelled() aborts at once
// (it is asked before anything is sent, too).
TDownloadResult DownloadList(const QUrl &url, TProgress *progress = nullptr, const TDownloadLimits &limits = {},
                             bool keepBody = false);
