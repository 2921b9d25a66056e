// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/DeviceAccess.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QSerialPort;

// Result of probing one COM port.
enum TPortStatus { psBusy = 0, psAvailable = 1, psAbsent = 2 };

// Why the last send or receive failed.
// cfPortGone: the device went away after the port had been opened for this
// exchange (cable pulled, adapter unplugged).
enum TCommFailure { cfNone = 0, cfCancelled, cfPortOpen, cfSend, cfTimeOut, cfOverrun, cfTooLarge, cfPortGone };

// The fixed 12-byte packet: "dUDAzAvE", 0x00, code, big-endian block length.
inline constexpr int PacketSize = 12;
inline constexpr char PacketMagic[] = "dUDAzAvE";

// Transport under the receiver protocol: one serial port, a ring of the bytes
// received, sends, and receives that wait (processing events) up to a time-out.
// Everything runs on the thread that owns the object; arrivals are taken from
// the port's readyRead, so the ring has one user.
class TCommUnit : public QObject {
    Q_OBJECT
public:
    static constexpr int BufferSize = 10000;  // the ring holds BufferSize - 1 unread bytes
    static constexpr int MaxPort = 20;

    explicit TCommUnit(QObject *parent = nullptr);
    // The same with no port probed yet: Ports() stays empty until ScanPorts.
    struct TScanLater {};
    TCommUnit(TScanLater, QObject *parent);
    ~TCommUnit() override;

    // --- port numbers (COM1..COM20 to the user) ---
    // Device of port `number`: on Linux the fixed table (COM1-4 /dev/ttyS0-3,
    // COM5-12 /dev/ttyUSB0-7, COM13-20 /dev/ttyACM0-7) with the entries of
    // QIRA_PORT_MAP ("3=/dev/pts/4,10=/dev/ttyUSB3") and of SetPortDevice on
    // top; on Windows "COMn". Empty for a number outside 1..20.
    static QString PortDevice(int number);
    // Replaces the device of one port number for this process (empty: back to
    // the table). Used by the command line's --device and by tests; takes
    // effect when the port is next probed or opened.
    static void SetPortDevice(int number, const QString &device);
    // "COM3".
    static QString PortName(int number);
    // Opens the device non-blocking and closes it at once.
    static TPortStatus ProbePort(int number);

    // Rebuilds Ports(): the usable numbers as decimal text, sorted as text
    // ("10" before "2"), plus the port in use.
    void ScanPorts();
    const QStringList &Ports() const { return FPorts; }
    // First entry of Ports() as a number, 0 when there is none.
    int FirstPort() const;
    // Current port number (0: none selected).
    int PortNumber() const { return FPortNumber; }
    // Switches to `number` when it is listed; returns the port in force.
    int SelectPort(int number);

    // Changes the rate on the open port (after draining what is queued).
    virtual bool SetBaudRate(qint32 rate);
    qint32 BaudRate() const;
    // Limit of one receive in milliseconds (any value; 300 after creation).
    void SetTimeOut(int milliseconds) { FTimeOut = milliseconds; }
    int TimeOut() const { return FTimeOut; }

    // --- cancel ---
    // While set, every receive fails at once; setting it wakes a running wait.
    void SetCancel(bool cancel);
    bool Cancelled() const { return FCancel; }

    // --- ring and transfers ---
    void ClearBuffer();
    // Discards every unread byte (ring, port buffer and system input queue).
    void Flush();
    int BytesAvailable() const;
    // Copies `count` unread bytes out; false (nothing taken) when fewer wait.
    bool TakeBytes(char *dest, int count);
    // Stores arrived bytes. What does not fit is dropped and marks an overrun,
    // which makes the next receive fail (Flush clears it).
    void StoreReceived(const char *data, qint64 count);
    bool Overrun() const { return FOverrun; }

    bool IsOpen() const;
    bool OpenPort();
    // Why the last OpenPort failed (paOpen after one that succeeded).
    const TPortProblem &OpenProblem() const { return FOpenProblem; }
    // Drains the output and closes.
    void ClosePort();
    // Hands `count` bytes to the system's output queue, processing events
    // until it has taken them all (never cut short by a cancel); false when the
    // port cannot be opened, refuses them or does not take them in time (what
    // it had not taken is dropped). Does not wait for the wire.
    virtual bool SendData(const char *buffer, int count);
    // Start of an exchange: waits until what was sent before has left, then
    // discards every unread byte. With `quietMs` > 0 it first keeps discarding
    // until nothing has arrived for that long (at most `maxMs`, or until
    // cancel), so replies still on their way from an exchange that ended early
    // are not taken for the next one's.
    virtual void Settle(int quietMs = 0, int maxMs = 0);
    // Waits for `count` bytes up to TimeOut() (monotonic clock), taking them as
    // soon as they are there. On time-out the unread bytes are discarded.
    virtual bool ReceiveData(char *buffer, int count);
    // Waits a little over 50 ms while processing events.
    void Pause();
    TCommFailure LastFailure() const { return FFailure; }
    // A new exchange starts: a device that vanished before it is a port that
    // cannot be opened, not one that went away during it.
    void ForgetGone() { FGone = false; }

    // --- packets ---
    static void BuildPacket(quint8 code, char *buffer);
    static bool CheckPacket(const char *buffer);

signals:
    // Emitted after arrived bytes were stored (wakes a waiting receive).
    void dataArrived();
    void cancelRequested();

protected:
    // A transport without devices (replies from memory, for the protocol's
    // fuzzing): `ports` are listed as usable, nothing is probed. Subclasses
    // replace the four virtual calls above.
    TCommUnit(const QStringList &ports, QObject *parent);
    void SetFailure(TCommFailure failure) { FFailure = failure; }
    bool Cancelling() const { return FCancel; }

private:
    // The port is not open for this exchange: gone when it vanished during it.
    TCommFailure closedFailure() const { return FGone ? cfPortGone : cfPortOpen; }
    void DataReceived();
    void drain();
    // Runs a nested event loop until data arrives, cancel, or `ms` elapse.
    void waitSlice(int ms);

    char FBuffer[BufferSize + 1];
    quint16 FWritePos = 0;
    quint16 FReadPos = 0;
    int FTimeOut = 300;
    QSerialPort *FPort = nullptr;
    int FPortNumber = 0;
    bool FCancel = false;
    bool FOverrun = false;
    TCommFailure FFailure = cfNone;
    bool FGone = false; // closed because the device vanished
    TPortProblem FOpenProblem;
    QStringList FPorts;
};
