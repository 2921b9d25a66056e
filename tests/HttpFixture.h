// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the download tests and the
// benchmark. It runs on its own thread, so the program's nested event loop is
// never what makes it answer; every reply is shaped by a TServe (whole,
// chunked, cut short, silent after the headers, dripped), and the server
// records the request lines it was sent and how many connections the client
// closed before the reply was complete.

#include "support/CRC32.h"

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>

namespace httptest {

struct TServe {
    QByteArray Status = "200 OK";
    QList<QByteArray> Headers; // extra header lines, without their line end
    QByteArray Body;
    bool Chunked = false;   // Transfer-Encoding: chunked, in pieces of 4096 bytes
    qint64 Announce = -2;   // Content-Length: -2 the body's size (none when chunked), -1 none
    qint64 Send = -1;       // bytes of the (encoded) body sent before the server closes; -1 all
    bool Silent = false;    // the headers, then nothing while the connection stays open
    int DripBytes = 0;      // with DripMs: the body in pieces of this size...
    int DripMs = 0;         // ...one every so many milliseconds
};

inline TServe redirect(const QByteArray &status, const QByteArray &location)
{
    TServe s;
    s.Status = status;
    s.Headers << "Location: " + location;
    return s;
}

// gzip of `data` (RFC 1952) from zlib's stream in qCompress's output.
inline QByteArray gzip(const QByteArray &data)
{
    const QByteArray z = qCompress(data, 9); // 4 bytes of length, 2 of header, deflate, 4 of Adler-32
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff", 10);
    out += z.mid(6, z.size() - 10);
    const quint32 crc = CalcCRC32(data), size = quint32(data.size());
    for (int i = 0; i < 4; ++i)
        out += char((crc >> (8 * i)) & 0xff);
    for (int i = 0; i < 4; ++i)
        out += char((size >> (8 * i)) & 0xff);
    return out;
}

class THttpServer {
public:
    THttpServer()
    {
        FThread.start();
        FServer = new QTcpServer;
        FServer->moveToThread(&FThread);
        QMetaObject::invokeMethod(
            FServer,
            [this] {
                FServer->listen(QHostAddress::LocalHost, 0);
                QObject::connect(FServer, &QTcpServer::newConnection, FServer, [this] {
                    while (QTcpSocket *s = FServer->nextPendingConnection())
                        accept(s);
                });
            },
            Qt::BlockingQueuedConnection);
        FPort = FServer->serverPort();
    }
    ~THttpServer()
    {
        QMetaObject::invokeMethod(FServer, [this] { delete FServer; }, Qt::BlockingQueuedConnection);
        FThread.quit();
        FThread.wait();
    }
    THttpServer(const THttpServer &) = delete;
    THttpServer &operator=(const THttpServer &) = delete;

    quint16 port() const { return FPort; }
    // "127.0.0.1:port", as a host setting names it.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(FPort); }
    QByteArray url(const QByteArray &path) const { return "http://127.0.0.1:" + QByteArray::number(FPort) + path; }

    // The reply for a path ("*": any other path; without one a 404).
    void serve(const QByteArray &path, const TServe &reply)
    {
        QMutexLocker lock(&FMutex);
        FReplies[path] = reply;
    }
    void clear()
    {
        QMutexLocker lock(&FMutex);
        FReplies.clear();
        FRequests.clear();
        FHeads.clear();
        FClientCloses = 0;
    }
    // The request lines seen ("GET /_data/0192.sdx HTTP/1.1").
    QList<QByteArray> requests() const
    {
        QMutexLocker lock(&FMutex);
        return FRequests;
    }
    // The whole request heads, in the same order.
    QList<QByteArray> heads() const
    {
        QMutexLocker lock(&FMutex);
        return FHeads;
    }
    // Connections the client closed before the reply was complete.
    int clientCloses() const { return FClientCloses; }

private:
    struct TConn {
        QByteArray In;
        bool Answered = false;
        bool Done = false; // the server ended the reply (and closes)
    };

    TServe replyFor(const QByteArray &target)
    {
        QMutexLocker lock(&FMutex);
        // A proxy is sent the whole address.
        const QByteArray path =
            target.startsWith("http://") ? QUrl::fromEncoded(target).path(QUrl::FullyEncoded).toLatin1() : target;
        if (FReplies.contains(path))
            return FReplies.value(path);
        if (FReplies.contains("*"))
            return FReplies.value("*");
        TServe none;
        none.Status = "404 Not Found";
        none.Body = "<html><body>Not Found</body></html>";
        return none;
    }

    void accept(QTcpSocket *s)
    {
        auto conn = std::make_shared<TConn>();
        QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, conn] {
            if (!conn->Done)
                ++FClientCloses;
            s->deleteLater();
        });
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, conn] {
            conn->In += s->readAll();
            const qsizetype end = conn->In.indexOf("\r\n\r\n");
            if (conn->Answered || end < 0)
                return;
            conn->Answered = true;
            const QByteArray line = conn->In.left(conn->In.indexOf("\r\n"));
            {
                QMutexLocker lock(&FMutex);
                FRequests << line;
                FHeads << conn->In.left(end + 4);
            }
            const QList<QByteArray> parts = line.split(' ');
            answer(s, conn, replyFor(parts.value(1)));
        });
    }

    static QByteArray chunked(const QByteArray &body)
    {
        QByteArray out;
        for (qsizetype at = 0; at < body.size(); at += 4096) {
            const QByteArray piece = body.mid(at, 4096);
            out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        return out + "0\r\n\r\n";
    }

    void answer(QTcpSocket *s, const std::shared_ptr<TConn> &conn, const TServe &r)
    {
        QByteArray head = "HTTP/1.1 " + r.Status + "\r\nConnection: close\r\n";
        for (const QByteArray &h : r.Headers)
            head += h + "\r\n";
        if (r.Chunked)
            head += "Transfer-Encoding: chunked\r\n";
        const qint64 announce = r.Announce == -2 ? (r.Chunked ? -1 : r.Body.size()) : r.Announce;
        if (announce >= 0)
            head += "Content-Length: " + QByteArray::number(announce) + "\r\n";
        s->write(head + "\r\n");
        if (r.Silent)
            return;
        QByteArray body = r.Chunked ? chunked(r.Body) : r.Body;
        if (r.Send >= 0)
            body.truncate(r.Send);
        if (r.DripBytes <= 0 || r.DripMs <= 0) {
            s->write(body);
            conn->Done = true;
            s->disconnectFromHost();
            return;
        }
        auto rest = std::make_shared<QByteArray>(body);
        auto *timer = new QTimer(s);
        QObject::connect(timer, &QTimer::timeout, s, [s, conn, rest, timer, bytes = r.DripBytes] {
            s->write(rest->left(bytes));
            rest->remove(0, bytes);
            if (rest->isEmpty()) {
                timer->stop();
                conn->Done = true;
                s->disconnectFromHost();
            }
        });
        timer->start(r.DripMs);
    }

    QThread FThread;
    QTcpServer *FServer = nullptr;
    quint16 FPort = 0;
    mutable QMutex FMutex;
    QMap<QByteArray, TServe> FReplies;
    QList<QByteArray> FRequests;
    QList<QByteArray> FHeads;
    std::atomic<int> FClientCloses{0};
};

// A port on 127.0.0.1 where nobody listens (bound once, then released).
inline quint16 deadPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace httptest

Q_DECLARE_METATYPE(httptest::TServe)
