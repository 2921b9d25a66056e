// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ListDownload.h"

#include "database/formats/SdxFormat.h"
#include "support/FileIO.h"
#include "support/Lang.h"
#include "support/Progress.h"
#include "support/Version.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The system's proxy for each request (on Windows the current user's Internet
// settings; elsewhere http_proxy and friends, or the desktop's setting). A
// manager with a factory of its own skips Qt's rule that the loopback is
// never proxied, so it is kept here.
class TSystemProxy final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString host = query.peerHostName();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// Unbuffered, so that a failed write names the system's reason (a failed
// flush of Qt's buffer does not). The body is written in large pieces anyway.
class TScratchFile final : public QTemporaryFile {
public:
    bool openUnbuffered() { return open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
};

// How often progress is reported and cancel, idle and total time are looked
// at; also the most a progress bar is repainted.
constexpr int TickMs = 20;
// What Qt may hold of the body before we take it: the list is never whole in
// memory while it arrives.
constexpr qint64 ReadBuffer = 64 * 1024;

QString duration(int ms)
{
    if (ms % 60000 == 0)
        return QStringLiteral("%1 min").arg(ms / 60000);
    if (ms % 1000 == 0)
        return QStringLiteral("%1 s").arg(ms / 1000);
    return QStringLiteral("%1 ms").arg(ms);
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The longest header line taken; a longer one is no list server's.
constexpr qsizetype MaxHeaderBytes = 64 * 1024;

// A hostile value shown in a reason: printable ASCII, cut short.
QString shown(const QByteArray &value)
{
    QByteArray out;
    for (const char c : value.left(40))
        out += c >= ' ' && c <= '~' ? c : '?';
    return QString::fromLatin1(out) + (value.size() > 40 ? QStringLiteral("...") : QString());
}

// The body's length from the Content-Length header (Qt joins repeated ones
// with ", "): -1 when there is none. Two that differ, or one that is not a
// plain decimal number (a sign, a fraction, garbage), leave the end of the
// body open to choice: false with the reason.
bool announcedLength(const QNetworkReply &reply, qint64 &length, QString &why)
{
    length = -1;
    if (!reply.hasRawHeader("Content-Length"))
        return true;
    const QList<QByteArray> values = reply.rawHeader("Content-Length").split(',');
    for (const QByteArray &raw : values) {
        const QByteArray value = raw.trimmed();
        // 18 digits stay below qint64's limit.
        const bool digits = !value.isEmpty() && value.size() <= 18
            && std::all_of(value.cbegin(), value.cend(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits) {
            why = LangFormat(1661, {shown(value)});
            return false;
        }
        const qint64 n = value.toLongLong();
        if (length >= 0 && n != length) {
            why = LangFormat(1660, {QString::number(length), QString::number(n)});
            return false;
        }
        length = n;
    }
    return true;
}

// Redirects are followed here, not by Qt: one reply per hop keeps each
// reply's headers its own (Qt 6.4, following by itself, may end a transfer
// with the headers of a redirect on the final reply).
class TTransfer {
public:
    TTransfer(const TDownloadLimits &limits, TProgress *progress)
        : FLimits(limits)
        , FProgress(progress)
    {
    }

    TDownloadResult run(const QUrl &url, bool keepBody);

private:
    enum class THop { Done, Redirect, Stop };
    THop hop(QNetworkAccessManager &manager, const QUrl &url);
    bool nextAddress(QUrl &url, int hops);

    QString writeError() const
    {
        return LangFormat(1630, {QDir::toNativeSeparators(FFile.fileName()), FFile.errorString()});
    }
    // The transfer ends here; the reply is dropped once its loop has
    // returned. (An abort from inside the reply's signals, or racing Qt's own
    // end of it, makes Qt 6.4 end the reply twice.)
    void fail(const QString &reason)
    {
        if (FReason.isEmpty())
            FReason = reason;
        if (FLoop)
            FLoop->quit();
    }
    int status() const { return FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    QString statusText() const
    {
        const QString phrase = FReply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return LangFormat(1613, {QString::number(status()) + (phrase.isEmpty() ? QString() : u' ' + phrase)});
    }
    QString tooLarge(qint64 size) const
    {
        return LangFormat(1617, {QString::number(size), QString::number(FLimits.MaxBytes)});
    }
    void headers();
    void take();
    void tick();
    bool check(TDownloadResult &r, bool keepBody);

    TDownloadLimits FLimits;
    TProgress *FProgress;
    TScratchFile FFile;
    std::unique_ptr<QNetworkReply> FReply;
    QEventLoop *FLoop = nullptr;
    QElapsedTimer FSince, FLastData, FLastStep;
    qint64 FReceived = 0;
    qint64 FDropped = 0; // bodies of redirects
    qint64 FAnnounced = -1; // Content-Length of the 200 reply, when it gave one
    QString FReason;
    bool FCancelled = false;
};

// The headers of a reply: anything but 200 (or a redirect, followed once the
// reply has ended) fails at once, as does an encoding or a size we do not take.
void TTransfer::headers()
{
    FLastData.restart();
    const int code = status();
    if (code == 0)
        return;
    for (const QNetworkReply::RawHeaderPair &header : FReply->rawHeaderPairs())
        if (header.first.size() + header.second.size() > MaxHeaderBytes)
            return fail(LangFormat(1662, {QString::number(MaxHeaderBytes)}));
    // A redirect's too: its body is read to its end as well.
    qint64 announced = -1;
    QString why;
    if (!announcedLength(*FReply, announced, why))
        return fail(why);
    if (isRedirect(code))
        return;
    if (code != 200)
        return fail(statusText());
    const QByteArray encoding = FReply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return fail(LangFormat(1618, {QString::fromLatin1(encoding)}));
    FAnnounced = announced;
    if (FAnnounced > FLimits.MaxBytes)
        fail(tooLarge(FAnnounced));
}

void TTransfer::take()
{
    FLastData.restart();
    if (!FReason.isEmpty())
        return; // failed: the transfer ends with its loop
    const bool list = status() == 200;
    char buffer[16 * 1024];
    while (FReply->isOpen() && FReply->bytesAvailable() > 0) {
        const qint64 n = FReply->read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        if (!list) {
            // A redirect's body is read and dropped, within the same bounds.
            FDropped += n;
            if (FDropped > FLimits.MaxBytes)
                return fail(tooLarge(FDropped));
            continue;
        }
        FReceived += n;
        if (FReceived > FLimits.MaxBytes)
            return fail(tooLarge(FReceived));
        if (!WriteAll(FFile, QByteArrayView(buffer, qsizetype(n))))
            return fail(writeError());
    }
}

void TTransfer::tick()
{
    if (FReply->isFinished())
        return;
    if (FProgress) {
        // A timer may fire a little early; the bar is never repainted sooner.
        if (FLastStep.elapsed() >= TickMs) {
            FProgress->step(FReceived, FAnnounced > 0 ? FAnnounced : -1);
            FLastStep.start();
        }
        if (FProgress->cancelled()) {
            FCancelled = true;
            FLoop->quit();
            return;
        }
    }
    if (FLastData.elapsed() >= FLimits.IdleMs)
        fail(LangFormat(1619, {duration(FLimits.IdleMs)}));
    else if (FSince.elapsed() >= FLimits.TotalMs)
        fail(LangFormat(1620, {duration(FLimits.TotalMs)}));
}

// One GET until its reply ends.
TTransfer::THop TTransfer::hop(QNetworkAccessManager &manager, const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The list as it is: Qt unpacks a compressed body only after dropping its
    // Content-Length, and then takes a stream cut short for a whole one.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setHeader(QNetworkRequest::UserAgentHeader, QString(QStringLiteral("qira-utils/") + VersionText()));

    FReply.reset(manager.get(request));
    FReply->setReadBufferSize(ReadBuffer);
    QEventLoop loop;
    QTimer ticks;
    ticks.setInterval(TickMs);
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(FReply.get(), &QNetworkReply::metaDataChanged, &loop, [this] { headers(); });
    QObject::connect(FReply.get(), &QNetworkReply::readyRead, &loop, [this] { take(); });
    QObject::connect(FReply.get(), &QNetworkReply::downloadProgress, &loop, [this] { FLastData.restart(); });
    QObject::connect(FReply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&ticks, &QTimer::timeout, &loop, [this] { tick(); });
    ticks.start();
    FLoop = &loop;
    if (!FReply->isFinished() && FReason.isEmpty())
        loop.exec();
    FLoop = nullptr;
    ticks.stop();
    if (FCancelled || !FReason.isEmpty()) {
        // Deleting an unfinished reply closes its connection: the server
        // sees the transfer end.
        FReply.reset();
        return THop::Stop;
    }
    if (FReply->error() == QNetworkReply::NoError)
        take(); // what came with the end
    if (FReply->error() == QNetworkReply::NoError && FReason.isEmpty() && isRedirect(status()))
        return THop::Redirect;
    return FReason.isEmpty() ? THop::Done : THop::Stop;
}

// Where a redirect leads: at most MaxRedirects of them, to http or https,
// and never from https back to http.
bool TTransfer::nextAddress(QUrl &url, int hops)
{
    const QByteArray location = FReply->rawHeader("Location").trimmed();
    const QUrl next = url.resolved(QUrl::fromEncoded(location));
    const QString scheme = next.scheme().toLower();
    if (hops >= FLimits.MaxRedirects)
        FReason = LangFormat(1614, {QString::number(FLimits.MaxRedirects)});
    else if (location.isEmpty() || !next.isValid())
        FReason = LangFormat(1615, {statusText()});
    else if ((scheme != u"http" && scheme != u"https") || (url.scheme() == u"https" && scheme != u"https"))
        FReason = LangFormat(1616, {next.toDisplayString()});
    else if (next.host().isEmpty())
        FReason = LangFormat(1615, {statusText()});
    if (!FReason.isEmpty())
        return false;
    url = next;
    return true;
}

// Whether what arrived is a whole list; its lines into `r`.
bool TTransfer::check(TDownloadResult &r, bool keepBody)
{
    if (!FReason.isEmpty()) {
        r.Reason = FReason;
        return false;
    }
    const int code = status();
    // Qt tells a body cut short only as a closed connection.
    if (code == 200 && FAnnounced >= 0 && FReceived < FAnnounced) {
        r.Reason = LangFormat(1621, {QString::number(FReceived), QString::number(FAnnounced)});
        return false;
    }
    if (FReply->error() == QNetworkReply::RemoteHostClosedError && code == 200) {
        r.Reason = LangFormat(1622, {QString::number(FReceived)});
        return false;
    }
    if (FReply->error() != QNetworkReply::NoError) {
        r.Reason = code != 0 && code != 200 ? statusText() : FReply->errorString();
        return false;
    }
    if (code != 200) {
        r.Reason = statusText();
        return false;
    }
    if (FAnnounced >= 0 && FReceived != FAnnounced) {
        r.Reason = LangFormat(1623, {QString::number(FReceived), QString::number(FAnnounced)});
        return false;
    }
    if (FReceived == 0) {
        r.Reason = LangText(1624);
        return false;
    }
    QByteArray bytes;
    if (!FFile.seek(0) || (bytes = FFile.readAll()).size() != FReceived) {
        r.Reason = LangFormat(1625, {QDir::toNativeSeparators(FFile.fileName()), FFile.errorString()});
        return false;
    }
    // Without a length only the transfer's own framing tells the end, and Qt
    // 6.4 may take a chunked body cut short for a whole one. A list ends with
    // a line end; one that stops inside a line was cut.
    if (FAnnounced < 0 && !bytes.endsWith('\n') && !bytes.endsWith('\r')) {
        r.Reason = LangFormat(1626, {QString::number(FReceived)});
        return false;
    }
    QList<QByteArray> lines;
    if (!SplitListFile(bytes, lines) || JoinedSize(lines) > MaxListFileSize) {
        r.Reason = LangText(1627);
        return false;
    }
    if (std::none_of(lines.cbegin(), lines.cend(), [](const QByteArray &line) { return IsSdxRecord(line); })) {
        r.Reason = LangFormat(1628, {QString::number(FReceived)});
        return false;
    }
    r.Lines = std::move(lines);
    if (keepBody)
        r.Body = std::move(bytes);
    return true;
}

TDownloadResult TTransfer::run(const QUrl &start, bool keepBody)
{
    TDownloadResult r;
    FFile.setFileTemplate(QDir::tempPath() + QStringLiteral("/qira-list-XXXXXX.sdx"));
    if (!FFile.openUnbuffered()) {
        r.Reason = LangFormat(1629, {QDir::toNativeSeparators(QDir::tempPath()), FFile.errorString()});
        return r;
    }
    if (FProgress) {
        FProgress->step(0, -1);
        FLastStep.start();
        if (FProgress->cancelled()) {
            r.Status = TDownloadStatus::Cancelled;
            return r;
        }
    }

    QNetworkAccessManager manager;
    manager.setProxyFactory(new TSystemProxy);
    FSince.start();
    FLastData.start();
    QUrl url = start;
    THop result = THop::Stop;
    for (int hops = 0;; ++hops) {
        result = hop(manager, url);
        if (result != THop::Redirect || !nextAddress(url, hops))
            break;
    }
    if (FCancelled) {
        r.Status = TDownloadStatus::Cancelled;
    } else if (result != THop::Redirect && check(r, keepBody)) {
        r.Status = TDownloadStatus::Done;
        if (FProgress && FLastStep.elapsed() >= TickMs)
            FProgress->step(FReceived, FReceived);
    } else if (r.Reason.isEmpty()) {
        r.Reason = FReason;
    }
    FReply.reset();
    return r;
}

} // namespace

TDownloadResult DownloadList(const QUrl &url, TProgress *progress, const TDownloadLimits &limits, bool keepBody)
{
    TTransfer transfer(limits, progress);
    TDownloadResult r = transfer.run(url, keepBody);
    if (!r.Reason.isEmpty())
        r.Reason = url.toDisplayString() + QStringLiteral(": ") + r.Reason;
    return r;
}
