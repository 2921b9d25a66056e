// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/CommUnit.h"

#include "link/DeviceAccess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <cstring>

#ifndef Q_OS_WIN
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// Runs blocking exchanges on top of the event-driven QSerialPort. DataReceived moves incoming
// bytes into the ring FBuffer, and ReceiveData takes them out once enough are there. The waits run
// waitSlice, a nested event loop that may end early, so callers test their conditions again after
// each slice. SendData and ReceiveData both call OpenPort, so a port closed by SelectPort or a
// device error is reopened at the next exchange. Device names come from this override map, shared
// by the whole process, before the environment and the platform defaults.
QHash<int, QString> &deviceOverrides()
{
    static QHash<int, QString> map;
    return map;
}

// "3=/dev/pts/4,10=/dev/ttyUSB3"; malformed entries are ignored.
QString envDevice(int number)
{
    const QByteArray env = qgetenv("QIRA_PORT_MAP");
    QString found;
    for (const QByteArray &entry : env.split(',')) {
        const qsizetype eq = entry.indexOf('=');
        // Skips entries without an equals sign and those with nothing before it.
        if (eq <= 0)
            continue;
        bool ok = false;
        const int n = entry.left(eq).trimmed().toInt(&ok);
        const QByteArray dev = entry.mid(eq + 1).trimmed();
        // The search goes on after a hit, so the last valid entry for a number wins.
        if (ok && n == number && !dev.isEmpty())
            found = QString::fromLocal8Bit(dev);
    }
    return found;
}

} // namespace

TCommUnit::TCommUnit(QObject *parent) : TCommUnit(TScanLater{}, parent)
{
    ScanPorts();
}

// Sets up the port without probing any device; FPorts stays empty until ScanPorts is called.
TCommUnit::TCommUnit(TScanLater, QObject *parent)
    : QObject(parent), FPort(new QSerialPort(this))
{
    FPort->setBaudRate(115200);
    FPort->setDataBits(QSerialPort::Data8);
    FPort->setParity(QSerialPort::NoParity);
    FPort->setStopBits(QSerialPort::OneStop);
    FPort->setFlowControl(QSerialPort::NoFlowControl);
    connect(FPort, &QSerialPort::readyRead, this, &TCommUnit::DataReceived);
    connect(FPort, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // The device went away (cable pulled, simulator ended): close, so that
        // the waits stop at once and the next exchange reopens. A hung-up
        // terminal reads as end of file, which the port reports as a read
        // error and would report again at every turn of the event loop.
        if ((e == QSerialPort::ResourceError || e == QSerialPort::ReadError) && FPort->isOpen()) {
            FGone = true;
            // Closing emits aboutToClose, which ends a running waitSlice.
            FPort->close();
        }
    });
    ClearBuffer();
}

// Takes the given port list as it is, without probing.
TCommUnit::TCommUnit(const QStringList &ports, QObject *parent)
    : QObject(parent), FPort(new QSerialPort(this))
{
    ClearBuffer();
    FPorts = ports;
}

TCommUnit::~TCommUnit()
{
    ClosePort();
}

// An override from SetPortDevice wins over QIRA_PORT_MAP, which wins over the default name. A
// number outside 1 to MaxPort gives an empty string, which OpenPort treats as a failure.
QString TCommUnit::PortDevice(int number)
{
    if (number < 1 || number > MaxPort)
        return {};
    if (const auto it = deviceOverrides().constFind(number); it != deviceOverrides().constEnd())
        return *it;
    const QString env = envDevice(number);
    if (!env.isEmpty())
        return env;
#ifdef Q_OS_WIN
    return PortName(number);
#else
    // Ports 1 to 4 become ttyS0 to ttyS3, 5 to 12 ttyUSB0 to ttyUSB7, and from 13 on ttyACM0
    // upwards.
    if (number <= 4)
        return QStringLiteral("/dev/ttyS%1").arg(number - 1);
    if (number <= 12)
        return QStringLiteral("/dev/ttyUSB%1").arg(number - 5);
    return QStringLiteral("/dev/ttyACM%1").arg(number - 13);
#endif
}

// An empty device removes the override. A port that is already open keeps its device, since the
// name is read only when opening.
void TCommUnit::SetPortDevice(int number, const QString &device)
{
    if (number < 1 || number > MaxPort)
        return;
    if (device.isEmpty())
        deviceOverrides().remove(number);
    else
        deviceOverrides().insert(number, device);
}

QString TCommUnit::PortName(int number)
{
    return QStringLiteral("COM%1").arg(number);
}

TPortStatus TCommUnit::ProbePort(int number)
{
    switch (CheckDevice(PortDevice(number), number).Access) {
    case paOpen: return psAvailable;
    case paAbsent: return psAbsent;
    default: return psBusy;
    }
}

void TCommUnit::ScanPorts()
{
    FPorts.clear();
    for (int n = 1; n <= MaxPort; ++n) {
        // The selected port is listed without a probe, so it stays selectable even while this
        // object holds it open.
        if (n == FPortNumber || ProbePort(n) == psAvailable)
            FPorts.append(QString::number(n));
    }
    // The numbers are sorted as text, so "10" comes before "2"; FirstPort takes the first in this
    // order.
    FPorts.sort();
}

int TCommUnit::FirstPort() const
{
    if (FPorts.isEmpty())
        return 0;
    bool ok = false;
    const int n = FPorts.first().toInt(&ok);
    return ok ? n : 0;
}

// Returns the port in force afterwards, which is the old one when the number is refused. The new
// port is not opened here; the next exchange does that.
int TCommUnit::SelectPort(int number)
{
    if (number == FPortNumber)
        return FPortNumber;
    if (number < 1 || number > MaxPort || !FPorts.contains(QString::number(number)))
        return FPortNumber;
    ClosePort();
    FPortNumber = number;
    return FPortNumber;
}

bool TCommUnit::SetBaudRate(qint32 rate)
{
    if (rate == FPort->baudRate())
        return true;
    // Bytes still queued must leave at the old rate before it changes.
    if (FPort->isOpen())
        drain();
    return FPort->setBaudRate(rate);
}

qint32 TCommUnit::BaudRate() const
{
    return FPort->baudRate();
}

// The flag stays set until it is called with false, and ReceiveData fails while it is. The signal
// wakes a wait in progress; SendData does not look at the flag.
void TCommUnit::SetCancel(bool cancel)
{
    FCancel = cancel;
    if (cancel)
        emit cancelRequested();
}

void TCommUnit::ClearBuffer()
{
    std::memset(FBuffer, 0, sizeof FBuffer);
    FWritePos = 0;
    FReadPos = 0;
    FOverrun = false;
}

void TCommUnit::Flush()
{
    if (FPort->isOpen()) {
        // Empties the port into the ring first, so that moving the read position below discards
        // those bytes too.
        DataReceived();
        FPort->clear(QSerialPort::Input);
    }
    FReadPos = FWritePos;
    FOverrun = false;
}

// Equal positions mean an empty ring. After a wrap the difference is negative: write position 3
// and read position BufferSize - 2 give 5 bytes.
int TCommUnit::BytesAvailable() const
{
    return FWritePos >= FReadPos ? FWritePos - FReadPos : FWritePos - FReadPos + BufferSize;
}

// All or nothing: when fewer than count bytes are there, nothing is copied and the read position
// stays.
bool TCommUnit::TakeBytes(char *dest, int count)
{
    if (count < 0 || count > BytesAvailable())
        return false;
    // The part up to the end of the ring goes first, the rest from its start; without a wrap the
    // second copy has length 0.
    const int first = std::min(count, BufferSize - FReadPos);
    std::memcpy(dest, FBuffer + FReadPos, size_t(first));
    std::memcpy(dest + first, FBuffer, size_t(count - first));
    FReadPos = quint16((FReadPos + count) % BufferSize);
    return true;
}

void TCommUnit::StoreReceived(const char *data, qint64 count)
{
    if (count <= 0)
        return;
    // One byte stays free, because a completely full ring would have equal positions and look
    // empty.
    const int room = BufferSize - 1 - BytesAvailable();
    const int take = int(std::min<qint64>(count, room));
    // What does not fit is dropped, and the flag makes ReceiveData fail rather than return data
    // with a gap.
    if (take < count)
        FOverrun = true;
    const int first = std::min(take, BufferSize - FWritePos);
    std::memcpy(FBuffer + FWritePos, data, size_t(first));
    std::memcpy(FBuffer, data + first, size_t(take - first));
    FWritePos = quint16((FWritePos + take) % BufferSize);
}

void TCommUnit::DataReceived()
{
    char chunk[4096];
    bool any = false;
    // The open state is tested each time round because a read error can close the port through the
    // errorOccurred handler.
    while (FPort->isOpen() && FPort->bytesAvailable() > 0) {
        const qint64 n = FPort->read(chunk, sizeof chunk);
        if (n <= 0)
            break;
        StoreReceived(chunk, n);
        any = true;
    }
    if (any)
        emit dataArrived();
}

bool TCommUnit::IsOpen() const
{
    return FPort->isOpen();
}

bool TCommUnit::OpenPort()
{
    if (FPort->isOpen())
        return true;
    const QString device = PortDevice(FPortNumber);
    if (device.isEmpty())
        return false;
    FPort->setPortName(device);
    if (!FPort->open(QIODevice::ReadWrite)) {
        // Read before clearError, which resets it.
        const QSerialPort::SerialPortError error = FPort->error();
        FPort->clearError();
        FOpenProblem = CheckDevice(device, FPortNumber);
        // The device itself opens, yet the port refused: another program's
        // lock file holds it.
        if (error == QSerialPort::PermissionError && FOpenProblem.Access == paOpen)
            FOpenProblem.Access = paInUse;
        return false;
    }
    FOpenProblem = TPortProblem();
    // A pseudo-terminal has no modem lines; the refusal does not matter.
    FPort->setRequestToSend(false);
    FPort->setDataTerminalReady(false);
    FPort->clearError();
    // Drops input left from before, so that the first reply is not mixed with old bytes.
    Flush();
    return true;
}

// Waits for pending output in two stages: Qt's own queue, for up to 2000 ms, then the system's
// queue through tcdrain.
void TCommUnit::drain()
{
    QElapsedTimer clock;
    clock.start();
    while (FPort->isOpen() && FPort->bytesToWrite() > 0 && clock.elapsed() < 2000) {
        if (!FPort->waitForBytesWritten(int(2000 - clock.elapsed())))
            break;
    }
#ifndef Q_OS_WIN
    if (FPort->isOpen())
        ::tcdrain(int(FPort->handle()));
#endif
}

void TCommUnit::ClosePort()
{
    if (!FPort->isOpen())
        return;
    // Lets the last block go out, since closing would discard what is still queued.
    drain();
    FPort->close();
    FPort->clearError();
}

bool TCommUnit::SendData(const char *buffer, int count)
{
    FFailure = cfNone;
    if (!OpenPort()) {
        FFailure = closedFailure();
        return false;
    }
    if (count <= 0)
        return true;
    if (FPort->write(buffer, count) != count) {
        // Part of the block may have been queued; it is removed so that it cannot go out ahead of
        // a later one.
        FPort->clear(QSerialPort::Output);
        FFailure = cfSend;
        return false;
    }
    FPort->flush();
    // The port writes only while events run; a send still queued here would go
    // out after the exchange gave up, into the next one. The system queue takes
    // a block at once unless the line is stuck, so allow its wire time and more.
    const qint64 limit = 2000 + FPort->bytesToWrite() * 10 * 1000 / std::max<qint32>(FPort->baudRate(), 1);
    QElapsedTimer clock;
    clock.start();
    while (FPort->isOpen() && FPort->bytesToWrite() > 0) {
        // A byte takes 10 bits on the line with its start and stop bits: 1152 bytes still queued
        // at 115200 baud add 100 ms to the 2000.
        const qint64 left = limit - clock.elapsed();
        if (left <= 0) {
            FPort->clear(QSerialPort::Output);
            FFailure = cfSend;
            return false;
        }
        waitSlice(int(std::min<qint64>(left, 50)));
    }
    // The loop also ends when the device goes away, so an empty queue alone does not prove the
    // send.
    if (!FPort->isOpen()) {
        FFailure = closedFailure();
        return false;
    }
    return true;
}

// Discards input until the line has been quiet for quietMs, or maxMs have passed. With 100 and
// 1000, a byte at 80 ms moves the end to 180 ms, while steady traffic ends the wait at 1000.
void TCommUnit::Settle(int quietMs, int maxMs)
{
    if (!FPort->isOpen()) {
        Flush();
        return;
    }
    drain();
    QElapsedTimer total;
    QElapsedTimer quiet;
    total.start();
    quiet.start();
    for (;;) {
        DataReceived();
        if (BytesAvailable() > 0 || FOverrun) {
            FReadPos = FWritePos;
            FOverrun = false;
            quiet.restart();
        }
        const qint64 left = std::min(quietMs - quiet.elapsed(), maxMs - total.elapsed());
        if (left <= 0 || FCancel || !FPort->isOpen())
            break;
        waitSlice(int(std::min<qint64>(left, 50)));
    }
    Flush();
}

// Returns after ms or at the first data, cancel, close or written bytes, without telling which.
// Other events of the thread are handled meanwhile, so state may have changed on return. Callers
// in a loop pass short slices, which bounds the delay if a signal came before the loop started.
void TCommUnit::waitSlice(int ms)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &TCommUnit::dataArrived, &loop, &QEventLoop::quit);
    connect(this, &TCommUnit::cancelRequested, &loop, &QEventLoop::quit);
    connect(FPort, &QSerialPort::aboutToClose, &loop, &QEventLoop::quit);
    connect(FPort, &QSerialPort::bytesWritten, &loop, &QEventLoop::quit);
    timer.start(std::max(ms, 0));
    loop.exec();
}

bool TCommUnit::ReceiveData(char *buffer, int count)
{
    FFailure = cfNone;
    if (FCancel) {
        FFailure = cfCancelled;
        return false;
    }
    if (!OpenPort()) {
        FFailure = closedFailure();
        return false;
    }
    // The ring never holds more than BufferSize - 1 bytes, so a larger request could only time
    // out.
    if (count > BufferSize - 1) {
        FFailure = cfTooLarge;
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (FOverrun) {
            Flush();
            FFailure = cfOverrun;
            return false;
        }
        // Tested before the closed port, so a reply that arrived complete is still delivered after
        // the device has gone.
        if (BytesAvailable() >= count) {
            TakeBytes(buffer, std::max(count, 0));
            return true;
        }
        if (!FPort->isOpen()) {
            FReadPos = FWritePos;
            FFailure = closedFailure();
            return false;
        }
        // FTimeOut covers the whole block; arriving bytes do not restart it.
        const qint64 left = FTimeOut - clock.elapsed();
        if (left <= 0) {
            Flush();
            FFailure = cfTimeOut;
            return false;
        }
        waitSlice(int(std::min<qint64>(left, 50)));
        if (FCancel) {
            FFailure = cfCancelled;
            return false;
        }
    }
}

void TCommUnit::Pause()
{
    QElapsedTimer clock;
    clock.start();
    // waitSlice can return early, so the remainder is waited for again until more than 50 ms have
    // passed.
    while (clock.elapsed() <= 50)
        waitSlice(int(51 - clock.elapsed()));
}

// Writes a 12-byte header, which buffer must have room for: 8 bytes of magic, a zero, the code and
// two zeros.
void TCommUnit::BuildPacket(quint8 code, char *buffer)
{
    std::memcpy(buffer, PacketMagic, 8);
    buffer[8] = 0;
    buffer[9] = char(code);
    buffer[10] = 0;
    buffer[11] = 0;
}

// Reads 9 bytes. The code in byte 9 is not examined, so that is left to the caller.
bool TCommUnit::CheckPacket(const char *buffer)
{
    return std::memcmp(buffer, PacketMagic, 8) == 0 && buffer[8] == 0;
}
