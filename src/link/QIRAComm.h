// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class TCommUnit;
class TProgress;

// Connection state or version texts changed.
using TStatusEvent = std::function<void()>;

enum TFirmwareKind { fkSoftware = 1, fkBootLoader = 2 };

// Packet codes (byte 9 of a packet).
enum TPacketCode : quint8 {
    pcAck = 0x00,
    pcReady = 0x04,
    pcIdentify = 0x10,
    pcIdentifyEnd = 0x11,
    pcLoadSoft = 0x12,
    pcLoadSoftEnd = 0x13,
    pcWriteData = 0x1E,
    pcWriteDataEnd = 0x1F,
    pcReadData = 0x20,
    pcDataEnd = 0x21,
    pcLoadBoot = 0x22,
    pcLoadBootEnd = 0x23,
    pcBlock = 0x30,
};

// Why the last exchange failed (leNone after a success).
enum TLinkError {
    leNone = 0,
    leBusy,         // another exchange is running; the port was not touched
    leNoPort,       // no usable port
    leNotFound,     // a search found no receiver on any port
    lePortOpen,     // the port could not be opened
    lePortGone,     // the port went away during the exchange
    leSend,         // the port refused the bytes
    leTimeOut,      // no complete reply in time
    leCancelled,
    leBadPacket,    // wrong magic or byte 8
    leBadCode,      // a valid packet with an unexpected code
    leBadLength,    // a block length outside what the exchange allows
    leBadCRC,
    leOverrun,      // more bytes arrived than the ring holds
    leShortImage,   // the receiver ended before its announced number of blocks
    leLongImage,    // the receiver sent more than 64 blocks
    leBadImage,     // the image to write is not 131072 bytes starting "dudazave"
    leBadFirmware,  // firmware file without CR LF or too short
};

// Time-out of every receive per exchange, in milliseconds.
struct TLinkTimeOuts {
    int Identify = 500;
    int Read = 1800;
    int Write = 1500;
    int Firmware = 1500;
    // After an exchange that ended early, the next one starts once the line
    // has been quiet this long.
    int Settle = 500;
};

inline constexpr int ImageSize = 131072;
inline constexpr int ImageBlockSize = 2048;
inline constexpr int FirmwareBlockSize = 4084;

// The one link to a QIRA 7000 receiver: identify, read image, write image,
// firmware. One exchange at a time, on the thread that owns the object; waits
// process events, so callbacks and other handlers run during an exchange.
// Exchanges never retry and never show messages.
//
// Progress: an exchange given a TProgress reports step(0, total) as it starts,
// then step(k, total) as it reaches each of its steps k = 1..total; the total
// may change on the way (a read learns from its first block how many follow).
// Once cancelled() answers true after a report, the exchange fails at its
// next receive; what is being sent still goes out whole.
class TQIRAComm : public QObject {
    Q_OBJECT
public:
    // Scans the ports, selects the first usable one, then `portNum` when it is
    // usable, and identifies at once when `identifyNow`.
    explicit TQIRAComm(int portNum, bool identifyNow = true, QObject *parent = nullptr);
    // No port probed, none selected, nothing sent: a window that must paint
    // first probes later (RescanPorts, SetPort).
    struct TScanLater {};
    TQIRAComm(TScanLater, QObject *parent);
    // The same over a transport of the caller's (owned from here on), for
    // exchanges without a serial device.
    TQIRAComm(TCommUnit *transport, int portNum, QObject *parent = nullptr);
    ~TQIRAComm() override;

    // Disconnected, versions "Desconocida", listener told.
    void Reset();
    // Switches the port when `number` is usable (refused while busy). Does not
    // identify.
    void SetPort(int number);
    int PortNum() const { return FPortNum; }
    // Probes the ports again (a device plugged in or pulled since) and
    // rebuilds the transport's list; the port in use stays listed and in use.
    // Refused while busy.
    void RescanPorts();
    bool Connected() const { return FConnected; }
    QString GetHardwareVersion() const;
    QString GetSoftwareVersion() const;
    int Steps() const { return FSteps; }

    // Stores the listener and calls it at once.
    void SetOnStatusChange(TStatusEvent callback);

    // Cancels the running exchange at its next receive (e.g. a Cancel button).
    void RequestCancel();
    // True while an exchange runs.
    bool Busy() const { return FBusy; }
    TLinkError LastError() const { return FLastError; }
    static QString ErrorText(TLinkError error);

    // Shorter time-outs for tests.
    void SetTimeOuts(const TLinkTimeOuts &timeOuts) { FTimeOuts = timeOuts; }
    const TLinkTimeOuts &TimeOuts() const { return FTimeOuts; }

    // Runs Identify.
    bool Connect();
    // True (and Connected()) when a receiver answered with its versions.
    bool Identify(TProgress *progress = nullptr);
    // Identifies on every listed port, the one in force last, and stops at the
    // first receiver that answers: returns its port, the link left there and
    // connected. Returns 0 when none answered (leNotFound), when there is no
    // port to try (leNoPort) or after RequestCancel (leCancelled): the port in
    // force before is back and the link reset. Refused (0, leBusy) while an
    // exchange runs. Searches even when connected.
    int FindReceiver();
    // On success `image` holds exactly ImageSize bytes (a 32-block receiver's
    // second half is zeros); on failure it is left unchanged.
    bool ReadImage(QByteArray &image, TProgress *progress = nullptr);
    // `image` must be ImageSize bytes starting "dudazave"; anything else is
    // refused before a byte is sent.
    bool WriteImage(const QByteArray &image, TProgress *progress = nullptr);
    // A whole firmware file: what follows its first CR LF, behind the 4-byte
    // big-endian ROM length, goes out through SendFirmware.
    bool LoadFirmware(TFirmwareKind kind, const QByteArray &file, TProgress *progress = nullptr);
    // Sends a prepared stream in 4084-byte blocks.
    bool SendFirmware(TFirmwareKind kind, const QByteArray &stream, TProgress *progress = nullptr);

    TCommUnit &Comm() { return *FComm; }
    const TCommUnit &Comm() const { return *FComm; }

private:
    class TBusyGuard;
    bool begin(int timeOut, int steps);
    void DoProgress(int step);
    void DoStatusChange();
    bool fail(TLinkError error);
    // The port's own failure of the last send or receive, else `otherwise`.
    TLinkError portFailure(TLinkError otherwise) const;
    void selectPort(int number);
    bool identify();
    bool sendPacket(quint8 code, quint16 length = 0);
    bool sendBlock(quint8 code, const char *data, int count);
    bool receiveBytes(char *buffer, int count);
    bool receivePacket(char *packet);
    bool expect(quint8 code);
    bool upload(int timeOut, quint8 first, quint8 start, quint8 end, const QByteArray &data, int blockSize);

    TCommUnit *FComm = nullptr;
    bool FConnected = false;
    int FPortNum = 0;
    int FSteps = 0;
    QString FHardVersion;
    QString FSoftVersion;
    TProgress *FProgress = nullptr; // of the running exchange; not owned
    TStatusEvent FOnStatusChange;
    bool FBusy = false;
    // False from an exchange's start until it has completed: replies may
    // still be on their way.
    bool FLineClean = true;
    TLinkError FLastError = leNone;
    TLinkTimeOuts FTimeOuts;
};
