// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The receiver's side of the link on a pseudo-terminal, for tests and for
// trying the program without a receiver. It owns the master end, keeps the
// slave open (so the program may open and close it at will), answers the
// program's commands from a 131072-byte image, checks what the program sends
// and injects faults on request. It runs on its own thread.

enum class SimFault {
    None,
    BadCrc,      // the block of reply At carries a wrong CRC
    WrongMagic,  // reply At has a wrong magic
    LowerMagic,  // reply At has the magic in lower case
    WrongCode,   // reply At has another code
    BadByte8,    // byte 8 of reply At is not 0
    BadLength,   // the length field of reply At says Arg (the block is sent as it is)
    Silence,     // nothing from reply At on
    Late,        // reply At comes Arg ms late
    EarlyEnd,    // read: the end packet after At blocks
    ExtraBlock,  // read: Arg blocks (65 when Arg is 0)
    Garbage,     // Arg bytes of noise before reply At (5 when Arg is 0)
    Dribble,     // from reply At on, Arg replies (all when 0) go out one byte at a time
    StoreOther,  // write: the exchange goes well, but the image kept (and read
                 // back later) has byte At inverted; Written() is what arrived
};

// The exchange a fault waits for; the others before it go well.
enum class SimExchange { Any, Identify, Read, Write, Firmware };

// A fault other than Dribble also ends the exchange on the simulator's side,
// as the program gives up on it. Replies of an exchange are counted from 0: identify ack 0, block 1, end 2;
// read ack 0, blocks 1..n, end n+1; write and firmware ack 0, ready 1, then
// the acknowledgements of the blocks and of the end packet.
struct TSimFault {
    SimFault Kind = SimFault::None;
    int At = 0;
    int Arg = 0;
    bool Repeat = false;  // every exchange instead of the next one only
    SimExchange On = SimExchange::Any;  // the next one of this kind
};

// "crc:3", "late:1:2500", "silence:5"; false for anything else.
bool ParseSimFault(const QString &text, TSimFault &fault);
// "identify", "read", "write", "firmware"; false for anything else.
bool ParseSimExchange(const QString &text, SimExchange &exchange);

struct TSimOptions {
    QByteArray Image;          // 131072 bytes; empty: a small built-in list
    int Blocks = 0;            // 0: 64 when image byte 10 is 3, else 32
    bool Paced = false;        // bytes take their wire time at the line's rate
    QByteArray HardVersion = "QIRA 7000 HW 2.1";
    QByteArray SoftVersion = "1.23.004";
    QByteArray IdentifyPayload;  // replaces the one built from the versions
    bool UseIdentifyPayload = false;
};

class TReceiverSim {
public:
    explicit TReceiverSim(TSimOptions options = {});
    ~TReceiverSim();
    TReceiverSim(const TReceiverSim &) = delete;
    TReceiverSim &operator=(const TReceiverSim &) = delete;

    // Opens the pseudo-terminal and starts the thread.
    bool Start(QString *error = nullptr);
    void Stop();
    // The slave device the program opens.
    QString DevicePath() const { return FDevice; }

    void SetFault(const TSimFault &fault);
    void SetPaced(bool paced) { FPaced = paced; }
    void SetImage(const QByteArray &image);
    // The identify block's payload (may be empty); with `use` false the one
    // built from the versions.
    void SetIdentifyPayload(const QByteArray &payload, bool use = true);
    QByteArray Image() const;
    // What the last write exchange delivered, and how many there were.
    QByteArray Written() const;
    int WriteCount() const;
    QByteArray Firmware() const;
    int FirmwareKind() const;    // 1 software, 2 boot loader, 0 none yet
    // What the program sent that a receiver would not accept.
    QStringList Problems() const;
    void ClearProblems();
    // Exchanges completed, and commands received (counted on arrival).
    int Exchanges() const { return FExchanges; }
    int Commands() const { return FCommands; }
    // True once the simulator waits for input with nothing left to send.
    bool WaitIdle(int timeoutMs = 5000) const;

    // Called on the simulator's thread after a complete write exchange.
    std::function<void(const QByteArray &)> OnWritten;
    std::function<void(int kind, const QByteArray &)> OnFirmware;

    static QByteArray BuiltInImage(int blocks);

private:
    enum class Got { Ok, Stop, Abort };
    struct TPacket {
        quint8 Code = 0;
        quint16 Length = 0;
    };

    void run();
    void handle(TPacket command);
    bool doIdentify();
    bool doRead();
    bool doWrite();
    bool doFirmware();
    bool receiveBlocks(const char *what, quint8 endCode, int minLength, int maxLength, qsizetype maxTotal,
                       QByteArray &data);

    Got readExact(char *dest, int count);
    Got readPacket(TPacket &packet, bool idle);
    Got expectAck(bool slowPhase);
    bool spoils(int index) const;
    bool reply(quint8 code, const QByteArray *block = nullptr);
    bool sendRaw(const QByteArray &bytes, bool oneByOne);
    int lineBaud() const;
    void paceTo(std::chrono::steady_clock::time_point until);
    bool sleepMs(int ms);
    void problem(const QString &text);
    bool isCommand(quint8 code) const;

    TSimOptions FOptions;
    int FMaster = -1;
    int FSlave = -1;
    int FWake[2] = {-1, -1};
    QString FDevice;
    std::thread FThread;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FPaced{false};
    std::atomic<bool> FWaiting{false};
    std::atomic<int> FExchanges{0};
    std::atomic<int> FCommands{0};

    mutable std::mutex FLock;
    TSimFault FNextFault;
    QByteArray FImage;
    QByteArray FWritten;
    int FWriteCount = 0;
    QByteArray FFirmware;
    int FFirmwareKind = 0;
    QStringList FProblems;

    // Sim thread only.
    QByteArray FIn;
    TSimFault FFault;
    int FReply = 0;
    bool FHavePending = false;
    TPacket FPending;
    QString FRateDoubt;
    std::chrono::steady_clock::time_point FTxClock{};
    std::chrono::steady_clock::time_point FRxClock{};
};
