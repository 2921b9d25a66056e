// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReceiverSim.h"

#include "support/CRC32.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

namespace {

// Packet codes, carried in byte 9 of the header. A kind of transfer has a start code and, one
// above it, an end code, such as 0x1E and 0x1F for writing. The acknowledgement, the ready code
// and the data block are shared between exchanges.
constexpr quint8 cAck = 0x00, cReady = 0x04, cIdentify = 0x10, cIdentifyEnd = 0x11, cLoadSoft = 0x12,
                 cLoadSoftEnd = 0x13, cWriteData = 0x1E, cWriteDataEnd = 0x1F, cReadData = 0x20,
                 cDataEnd = 0x21, cLoadBoot = 0x22, cLoadBootEnd = 0x23, cBlock = 0x30;
// 64 blocks of 2048 bytes; a write replaces the stored image when it has exactly this length.
constexpr int ImageBytes = 131072;
// The payload of one image block. On the line its packet announces 2052, as the four CRC bytes
// count too.
constexpr int Chunk = 2048;
// The array also holds a closing zero, so code that compares or copies it names the length 8.
constexpr char Magic[] = "dUDAzAvE";

// The image stores numbers low byte first, unlike the packets, whose length and CRC go high byte
// first. 27500 is 0x6B6C and becomes 6C 6B. Higher bits are dropped, and at + 1 must lie inside
// the array.
void put16le(QByteArray &b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

// Copies the text without a closing zero and relies on the target being zero-filled. The caller
// has to leave enough room.
void putText(QByteArray &b, int at, const char *text)
{
    std::memcpy(b.data() + at, text, std::strlen(text));
}

// A speed_t is a code, not a number of bits per second. An unlisted rate gives 0, which matches no
// expected rate and makes wireTime() add no delay.
int speedValue(speed_t s)
{
    switch (s) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    default: return 0;
    }
}

QString hex(int v)
{
    return QStringLiteral("0x%1").arg(v, 2, 16, QLatin1Char('0'));
}

} // namespace

// Reads "kind", "kind:at" or "kind:at:arg". "late:2:500" holds back reply 2, the third one, for
// 500 ms. Parts left out keep the defaults of TSimFault.
bool ParseSimFault(const QString &text, TSimFault &fault)
{
    static const std::pair<const char *, SimFault> names[] = {
        {"crc", SimFault::BadCrc},        {"magic", SimFault::WrongMagic},   {"lower", SimFault::LowerMagic},
        {"code", SimFault::WrongCode},    {"byte8", SimFault::BadByte8},     {"length", SimFault::BadLength},
        {"silence", SimFault::Silence},   {"late", SimFault::Late},          {"early", SimFault::EarlyEnd},
        {"extra", SimFault::ExtraBlock},  {"garbage", SimFault::Garbage},    {"dribble", SimFault::Dribble},
        {"store", SimFault::StoreOther},
    };
    // An empty text splits into one empty part, so it is turned down by the name lookup and not by
    // the count.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.isEmpty() || parts.size() > 3)
        return false;
    TSimFault f;
    bool known = false;
    for (const auto &[name, kind] : names) {
        if (parts[0] == QLatin1String(name)) {
            f.Kind = kind;
            known = true;
        }
    }
    if (!known)
        return false;
    bool ok = true;
    // An empty number, as in "crc:", is refused as well, because toInt() reports failure for it.
    if (parts.size() > 1)
        f.At = parts[1].toInt(&ok);
    if (ok && parts.size() > 2)
        f.Arg = parts[2].toInt(&ok);
    if (!ok || f.At < 0 || f.Arg < 0)
        return false;
    // The caller's fault is written once everything has been checked, so it is unchanged when the
    // result is false.
    fault = f;
    return true;
}

// The whole word has to match, in lower case. Without a match the caller's value stays as it was.
bool ParseSimExchange(const QString &text, SimExchange &exchange)
{
    static const std::pair<const char *, SimExchange> names[] = {
        {"identify", SimExchange::Identify}, {"read", SimExchange::Read},
        {"write", SimExchange::Write},       {"firmware", SimExchange::Firmware},
    };
    for (const auto &[name, kind] : names) {
        if (text == QLatin1String(name)) {
            exchange = kind;
            return true;
        }
    }
    return false;
}

TReceiverSim::TReceiverSim(TSimOptions options) : FOptions(std::move(options))
{
    // An image from the options is taken as it is, whatever its length. The built-in one comes in
    // two forms, so any block count other than 32, including 0, gets the 64 block form.
    FImage = FOptions.Image.isEmpty() ? BuiltInImage(FOptions.Blocks == 32 ? 32 : 64) : FOptions.Image;
    FPaced = FOptions.Paced;
}

TReceiverSim::~TReceiverSim()
{
    Stop();
}

// Builds a small but complete list: a header with the counts, then tables at fixed offsets with
// records of fixed size. Channel 2, for example, starts at 30464 + 36 * 2 = 30536. The bytes not
// set stay zero.
QByteArray TReceiverSim::BuiltInImage(int blocks)
{
    QByteArray b(ImageBytes, '\0');
    putText(b, 0, "dudazave");
    b[8] = 1;
    // doRead() looks at this byte to choose between 64 and 32 blocks when the options name no
    // count.
    b[10] = char(blocks == 64 ? 3 : 1);
    b[11] = 2;  // antennas
    // The counts here and in the next lines have to agree with the records written by the loops
    // below.
    b[12] = 2;  // satellites
    put16le(b, 16, 2);  // transponders
    put16le(b, 20, 3);  // channels
    // Satellites: LNB 9750/10600, angle, universal LNB, position, name.
    const struct { int angle; int pos; const char *name; } sats[] = {{192, 0, "ASTRA 19.2E"}, {130, 1, "HOTBIRD 13E"}};
    for (int i = 0; i < 2; ++i) {
        const int at = 32 + 28 * i;
        put16le(b, at, 9750);
        put16le(b, at + 2, 10600);
        put16le(b, at + 4, sats[i].angle);
        b[at + 8] = 1;
        b[at + 9] = char(sats[i].pos + 90);
        putText(b, at + 10, sats[i].name);
    }
    // Transponders: frequency, symbol rate, flags (polarity, FEC 3/4), satellite.
    const struct { int freq; int flags; int sat; } tps[] = {{11954, 0x30, 0}, {11034, 0x31, 1}};
    for (int i = 0; i < 2; ++i) {
        const int at = 3840 + 12 * i;
        put16le(b, at, tps[i].freq);
        put16le(b, at + 2, 27500);
        b[at + 4] = char(tps[i].flags);
        b[at + 6] = char(tps[i].sat);
        b[at + 8] = char(0xFF);
    }
    // One antenna per satellite: universal, 22 kHz on, 0/12 V off; DiSEqC A and B.
    for (int i = 0; i < 2; ++i) {
        const int at = 28672 + 12 * i;
        put16le(b, at, 9750);
        put16le(b, at + 2, 10600);
        // For i 0 this gives 0xC3 and for i 1 it gives 0xC5.
        b[at + 4] = char(0x01 | ((i + 1) << 1) | 0xC0);
        b[at + 5] = char(0x01);
        b[at + 6] = char(i);
    }
    // The tp, sat and ant values are positions in the tables above, counted from 0. "Rai Radio 1"
    // uses transponder 1, whose own satellite is also 1, and the two must stay consistent.
    const struct { int sid, vpid, apid, tp; bool radio; const char *name; int sat, ant; } chans[] = {
        {28006, 110, 120, 0, false, "ZDF", 0, 0},
        {28106, 101, 102, 0, false, "Das Erste", 0, 0},
        {3401, 0, 201, 1, true, "Rai Radio 1", 1, 1},
    };
    for (int i = 0; i < 3; ++i) {
        const int at = 30464 + 36 * i;
        put16le(b, at, chans[i].sid);
        put16le(b, at + 2, chans[i].vpid);
        put16le(b, at + 4, chans[i].apid);
        put16le(b, at + 6, chans[i].vpid);
        // The top bit marks a radio channel and the rest is the transponder, so the third channel
        // stores 0x8001.
        put16le(b, at + 8, chans[i].tp | (chans[i].radio ? 0x8000 : 0));
        b[at + 12] = 0x10;
        putText(b, at + 14, chans[i].name);
        b[at + 34] = char(chans[i].sat);
        b[at + 35] = char(chans[i].ant);
    }
    return b;
}

// Opens the pseudo-terminal pair, prepares both ends and the wake-up pipe, and then starts the
// thread. Calling it while running changes nothing and returns true.
bool TReceiverSim::Start(QString *error)
{
    // The error text is made before Stop() runs, since closing descriptors may change errno.
    // Stop() then releases whatever had been opened so far.
    auto failWith = [&](const char *what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        Stop();
        return false;
    };
    if (FMaster >= 0)
        return true;
    char name[256] = {};
    // The slave end stays open here too. lineBaud() reads the rate from it, and the master does
    // not report a hang-up each time the program closes its own side.
    if (::openpty(&FMaster, &FSlave, name, nullptr, nullptr) != 0)
        return failWith("openpty");
    FDevice = QString::fromLocal8Bit(name);
    termios t{};
    if (::tcgetattr(FSlave, &t) == 0) {
        // Raw from the start: an echoing slave would send our own replies back.
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, B115200);
        ::cfsetospeed(&t, B115200);
        ::tcsetattr(FSlave, TCSANOW, &t);
    }
    ::fcntl(FMaster, F_SETFL, ::fcntl(FMaster, F_GETFL) | O_NONBLOCK);
    ::fcntl(FMaster, F_SETFD, FD_CLOEXEC);
    ::fcntl(FSlave, F_SETFD, FD_CLOEXEC);
    if (::pipe2(FWake, O_CLOEXEC | O_NONBLOCK) != 0)
        return failWith("pipe");
    // Stop() leaves this flag set, also after an earlier run, so it must be cleared before the
    // thread starts or run() would return at once.
    FStop = false;
    FThread = std::thread([this] { run(); });
    return true;
}

// The order matters: raise the flag, wake the thread, wait for its end, and then close the
// descriptors it was using. A second call finds nothing to join or close. It must not be called
// from OnWritten or OnFirmware, which run on the thread it waits for.
void TReceiverSim::Stop()
{
    FStop = true;
    if (FWake[1] >= 0) {
        const char c = 1;
        // The result can be ignored, because the polls time out after 100 ms and the flag is
        // looked at again then.
        [[maybe_unused]] const auto n = ::write(FWake[1], &c, 1);
    }
    if (FThread.joinable())
        FThread.join();
    for (int *fd : {&FMaster, &FSlave, &FWake[0], &FWake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

// The fault is picked up by handle() when a matching command arrives; an exchange already under
// way keeps the one it started with.
void TReceiverSim::SetFault(const TSimFault &fault)
{
    std::lock_guard lock(FLock);
    FNextFault = fault;
}

// A read in progress goes on with the copy it took at its start, so the program never gets a
// mixture of two images.
void TReceiverSim::SetImage(const QByteArray &image)
{
    std::lock_guard lock(FLock);
    FImage = image;
}

// Both values change under one lock, so doIdentify() can't see the new flag with the old payload.
void TReceiverSim::SetIdentifyPayload(const QByteArray &payload, bool use)
{
    std::lock_guard lock(FLock);
    FOptions.IdentifyPayload = payload;
    FOptions.UseIdentifyPayload = use;
}

QByteArray TReceiverSim::Image() const
{
    std::lock_guard lock(FLock);
    return FImage;
}

QByteArray TReceiverSim::Written() const
{
    std::lock_guard lock(FLock);
    return FWritten;
}

int TReceiverSim::WriteCount() const
{
    std::lock_guard lock(FLock);
    return FWriteCount;
}

QByteArray TReceiverSim::Firmware() const
{
    std::lock_guard lock(FLock);
    return FFirmware;
}

// 1 after a transfer begun with cLoadSoft and 2 after cLoadBoot, as set in doFirmware().
int TReceiverSim::FirmwareKind() const
{
    std::lock_guard lock(FLock);
    return FFirmwareKind;
}

QStringList TReceiverSim::Problems() const
{
    std::lock_guard lock(FLock);
    return FProblems;
}

void TReceiverSim::ClearProblems()
{
    std::lock_guard lock(FLock);
    FProblems.clear();
}

// Takes the lock itself, so callers must not hold it. handle() closes its locked block before it
// reports anything.
void TReceiverSim::problem(const QString &text)
{
    std::lock_guard lock(FLock);
    FProblems.append(text);
}

// Idle means that the thread is waiting for input and that none is left in the terminal. Both are
// needed, as bytes may have arrived that the thread has not yet picked up. The thread also waits
// in the middle of an exchange, so true does not prove that one has finished.
bool TReceiverSim::WaitIdle(int timeoutMs) const
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int pending = 0;
        if (FMaster >= 0)
            ::ioctl(FMaster, FIONREAD, &pending);
        if (FWaiting && pending == 0)
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Both ends of the terminal share these settings, so this is the rate the program has chosen. The
// result is 0 when it can't be read or is not in the list.
int TReceiverSim::lineBaud() const
{
    termios t{};
    if (::tcgetattr(FSlave, &t) != 0)
        return 0;
    return speedValue(::cfgetospeed(&t));
}

// Sleeps in slices of at most 20 ms so that Stop() is noticed soon. It may therefore return early,
// and callers that care look at FStop.
void TReceiverSim::paceTo(Clock::time_point until)
{
    while (!FStop) {
        const auto now = Clock::now();
        if (now >= until)
            return;
        std::this_thread::sleep_for(std::min<Clock::duration>(until - now, std::chrono::milliseconds(20)));
    }
}

bool TReceiverSim::sleepMs(int ms)
{
    paceTo(Clock::now() + std::chrono::milliseconds(ms));
    return !FStop;
}

namespace {
// A byte takes ten bit times: a start bit, eight data bits and a stop bit. A header of 12 bytes at
// 19200 baud takes 6250 microseconds. An unknown rate of 0 means no delay instead of a division by
// zero.
Clock::duration wireTime(qsizetype bytes, int baud)
{
    return std::chrono::microseconds(baud > 0 ? bytes * 10 * 1000000 / baud : 0);
}
} // namespace

// Collects input in FIn until count bytes are there and hands over exactly those. Anything beyond
// stays for the next call, since one read may bring several packets. Nothing is written to dest
// unless the result is Ok.
TReceiverSim::Got TReceiverSim::readExact(char *dest, int count)
{
    char buf[8192];
    while (FIn.size() < count) {
        if (FStop)
            return Got::Stop;
        FWaiting = true;
        // The second descriptor is the wake-up pipe, which lets Stop() end the wait at once. The
        // timeout merely leads back to the check of FStop.
        pollfd fds[2] = {{FMaster, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        const int r = ::poll(fds, 2, 100);
        if (r <= 0 || FStop)
            continue;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(FMaster, buf, sizeof buf);
            if (n > 0) {
                FWaiting = false;
                if (FPaced) {
                    // A pseudo-terminal delivers at once, so the time on the wire is added here.
                    // The clock goes on from the end of the previous bytes if that is still ahead,
                    // otherwise from now. A block packet of 2064 bytes at 115200 baud takes about
                    // 179 ms.
                    FRxClock = std::max(Clock::now(), FRxClock) + wireTime(n, lineBaud());
                    paceTo(FRxClock);
                }
                FIn.append(buf, n);
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // On a hang-up poll() returns immediately each time, so without this pause the loop
            // would keep a processor busy.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    FWaiting = false;
    std::memcpy(dest, FIn.constData(), size_t(count));
    FIn.remove(0, count);
    return Got::Ok;
}

// The codes that may open an exchange. cLoadBoot is not among them, because it is accepted only as
// the second command in doFirmware().
bool TReceiverSim::isCommand(quint8 code) const
{
    return code == cIdentify || code == cReadData || code == cWriteData || code == cLoadSoft;
}

// Reads the 12 byte header: eight bytes of magic, a zero, the code and the length. A payload is
// left in the input for the caller. With idle set, anything but a command is reported and refused.
TReceiverSim::Got TReceiverSim::readPacket(TPacket &packet, bool idle)
{
    char p[12];
    const Got g = readExact(p, 12);
    if (g != Got::Ok)
        return g;
    if (std::memcmp(p, Magic, 8) != 0 || p[8] != 0) {
        problem(QStringLiteral("invalid packet from the program"));
        // After a bad header it is unknown where the next packet begins, so the buffered input is
        // dropped.
        FIn.clear();
        return Got::Abort;
    }
    packet.Code = quint8(p[9]);
    // The high byte comes first: 08 04 is 2052.
    packet.Length = quint16((quint8(p[10]) << 8) | quint8(p[11]));
    // An acknowledgement seen at the wrong rate counts unless the program had
    // moved on to its next command, which may change the rate before we read.
    if (!FRateDoubt.isEmpty()) {
        if (!isCommand(packet.Code))
            problem(FRateDoubt);
        FRateDoubt.clear();
    }
    if (idle && !isCommand(packet.Code)) {
        problem(QStringLiteral("unexpected code %1 between exchanges").arg(hex(packet.Code)));
        return Got::Abort;
    }
    return Got::Ok;
}

// An acknowledgement from the program; a new command instead ends the exchange
// and is handled next, as a receiver does when the program gave up.
TReceiverSim::Got TReceiverSim::expectAck(bool slowPhase)
{
    TPacket p;
    const Got g = readPacket(p, false);
    if (g != Got::Ok)
        return g;
    if (p.Code == cAck) {
        // A pseudo-terminal has no rate of its own: what we read is the rate
        // in force now, not the one the bytes were sent at.
        const int want = slowPhase ? 19200 : 115200;
        // A wrong rate does not fail the acknowledgement. The text is kept, and the next header
        // read decides whether it becomes a problem.
        if (lineBaud() != want)
            FRateDoubt = QStringLiteral("acknowledgement at %1 baud instead of %2").arg(lineBaud()).arg(want);
        return Got::Ok;
    }
    if (isCommand(p.Code)) {
        // The header has already been taken from the input, so it is kept for handle(), which
        // starts the new exchange when the current one returns.
        FPending = p;
        FHavePending = true;
        return Got::Abort;
    }
    problem(QStringLiteral("expected an acknowledgement, got %1").arg(hex(p.Code)));
    return Got::Abort;
}

// Sends everything, carrying on after partial writes, as the master does not block. The result is
// false when the simulator is stopping or the write fails for good.
bool TReceiverSim::sendRaw(const QByteArray &bytes, bool oneByOne)
{
    qsizetype done = 0;
    // Starts where the previous reply left the wire, or now if that is past, so replies that
    // follow each other closely do not overlap in time.
    Clock::time_point slot = std::max(Clock::now(), FTxClock);
    while (done < bytes.size()) {
        if (FStop)
            return false;
        // The rate is read again for each piece, so a change by the program in the middle of a
        // reply alters the pace. A paced piece is 57 bytes at 115200 baud and 9 at 19200.
        const int baud = lineBaud();
        qsizetype n = bytes.size() - done;
        if (oneByOne)
            n = 1;
        else if (FPaced)
            n = std::min<qsizetype>(n, std::max(1, baud / 2000));  // about 5 ms of wire time
        if (FPaced) {
            // A byte is there when its last bit is.
            slot += wireTime(n, baud);
            paceTo(slot);
        }
        const ssize_t w = ::write(FMaster, bytes.constData() + done, size_t(n));
        if (w > 0) {
            done += w;
            if (oneByOne && !FPaced)
                std::this_thread::sleep_for(std::chrono::microseconds(20));
        } else if (w < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd fds[2] = {{FMaster, POLLOUT, 0}, {FWake[0], POLLIN, 0}};
            ::poll(fds, 2, 100);
        } else {
            return false;
        }
    }
    FTxClock = slot;
    return true;
}

// True when the fault in force keeps reply `index` from reaching the program intact.
bool TReceiverSim::spoils(int index) const
{
    // Dribble is slow but complete, and the other kinds in the first group change the sequence of
    // packets or the stored data, not the reply itself. Silence at 2 spoils reply 2 and all that
    // follow, while a bad CRC at 2 spoils that one alone.
    switch (FFault.Kind) {
    case SimFault::None:
    case SimFault::Dribble:
    case SimFault::EarlyEnd:
    case SimFault::ExtraBlock:
    case SimFault::StoreOther:
        return false;
    case SimFault::Silence:
        return index >= FFault.At;
    default:
        return index == FFault.At;
    }
}

// Builds and sends one packet, applying the fault in force. Replies are numbered from 0 within a
// command. The result tells whether the exchange may go on, which is why callers chain these calls
// and stop at the first false.
bool TReceiverSim::reply(quint8 code, const QByteArray *block)
{
    const int index = FReply++;
    const TSimFault &f = FFault;
    const bool here = index == f.At;
    if (f.Kind == SimFault::Silence && index >= f.At)
        return false;
    if (f.Kind == SimFault::Late && here && !sleepMs(f.Arg))
        return false;
    QByteArray bytes(Magic, 8);
    bytes.append('\0');
    bytes.append(char(code));
    // The length includes the four CRC bytes, so a 2048 byte payload is announced as 2052. A
    // packet without a block has length 0 and no CRC.
    int length = block ? int(block->size()) + 4 : 0;
    if (here) {
        switch (f.Kind) {
        case SimFault::WrongMagic: bytes[7] = 'X'; break;
        case SimFault::LowerMagic: std::memcpy(bytes.data(), "dudazave", 8); break;
        case SimFault::WrongCode: bytes[9] = char(code ^ 0x01); break;
        case SimFault::BadByte8: bytes[8] = 1; break;
        // This changes the announced length alone; the bytes that follow are the same as without
        // the fault.
        case SimFault::BadLength: length = f.Arg; break;
        default: break;
        }
    }
    bytes.append(char((length >> 8) & 0xFF));
    bytes.append(char(length & 0xFF));
    if (block) {
        // The CRC covers the payload and not the header, and receiveBlocks() checks the other
        // direction in the same way.
        quint32 crc = CalcCRC32(*block);
        if (here && f.Kind == SimFault::BadCrc)
            crc ^= 0x00010000u;
        bytes.append(*block);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((crc >> shift) & 0xFF));
    }
    if (here && f.Kind == SimFault::Garbage) {
        // The noise goes in front of the packet, so its magic starts later than expected. An Arg
        // of 0 means five bytes.
        QByteArray noise;
        for (int i = 0; i < (f.Arg ? f.Arg : 5); ++i)
            noise.append(char(0x5A ^ (i * 37)));
        bytes.prepend(noise);
    }
    // Arg counts the slow replies, with 0 meaning no end. At 1 with Arg 2 sends replies 1 and 2
    // byte by byte.
    const bool oneByOne = f.Kind == SimFault::Dribble && index >= f.At && (f.Arg == 0 || index < f.At + f.Arg);
    if (!sendRaw(bytes, oneByOne))
        return false;
    // After a spoilt or late reply the program has given up; so does the
    // receiver, instead of taking the program's next command for part of this
    // exchange.
    return !spoils(index);
}

// After a bad or unexpected packet the loop simply waits for the next one; only a stop ends the
// thread.
void TReceiverSim::run()
{
    while (!FStop) {
        TPacket p;
        const Got g = readPacket(p, true);
        if (g == Got::Stop)
            return;
        if (g == Got::Ok)
            handle(p);
    }
}

// Runs one exchange, and loops if the program broke it off with a new command, which is then
// treated like any first command.
void TReceiverSim::handle(TPacket command)
{
    for (;;) {
        {
            std::lock_guard lock(FLock);
            const SimExchange kind = command.Code == cIdentify ? SimExchange::Identify
                                   : command.Code == cReadData  ? SimExchange::Read
                                   : command.Code == cWriteData ? SimExchange::Write
                                                                : SimExchange::Firmware;
            // A fault that is not set to repeat is used up by the first matching command, even if
            // that exchange ends before reply At is reached.
            const bool hits = FNextFault.On == SimExchange::Any || FNextFault.On == kind;
            FFault = hits ? FNextFault : TSimFault{};
            if (hits && !FNextFault.Repeat)
                FNextFault = TSimFault{};
        }
        ++FCommands;
        // Fault positions count from the start of each command, so the numbering begins again
        // here.
        FReply = 0;
        FHavePending = false;
        // Commands are expected at 115200 baud; another rate is noted, but the command is still
        // carried out.
        if (lineBaud() != 115200)
            problem(QStringLiteral("command %1 at %2 baud").arg(hex(command.Code)).arg(lineBaud()));
        bool done = false;
        switch (command.Code) {
        case cIdentify: done = doIdentify(); break;
        case cReadData: done = doRead(); break;
        case cWriteData: done = doWrite(); break;
        case cLoadSoft: done = doFirmware(); break;
        default: break;
        }
        if (done)
            ++FExchanges;
        if (!FHavePending || FStop)
            return;
        command = FPending;
    }
}

// Acknowledgement, data block and end packet are replies 0, 1 and 2, so a fault "crc:1" hits the
// block. The chain stops at the first step that fails.
bool TReceiverSim::doIdentify()
{
    QByteArray payload;
    bool custom = false;
    {
        std::lock_guard lock(FLock);
        payload = FOptions.IdentifyPayload;
        custom = FOptions.UseIdentifyPayload;
    }
    if (!custom) {
        // Three zero-filled fields of 32 bytes: the name, the hardware version and the software
        // version. Copying at most 31 bytes keeps a closing zero in the version fields.
        payload = QByteArray(96, '\0');
        putText(payload, 0, "QIRA 7000");
        std::memcpy(payload.data() + 32, FOptions.HardVersion.constData(), size_t(std::min<qsizetype>(31, FOptions.HardVersion.size())));
        std::memcpy(payload.data() + 64, FOptions.SoftVersion.constData(), size_t(std::min<qsizetype>(31, FOptions.SoftVersion.size())));
    }
    return reply(cAck) && reply(cBlock, &payload) && expectAck(false) == Got::Ok && reply(cIdentifyEnd)
        && expectAck(false) == Got::Ok;
}

// The acknowledgement is reply 0, block i is reply i + 1 and the end packet comes after the last
// block. A fault at 3 therefore hits block 2.
bool TReceiverSim::doRead()
{
    if (!reply(cAck))
        return false;
    // Waits up to 300 ms for the switch so that the first block is paced at the slow rate. If it
    // does not come, sending goes on, and expectAck() notes the wrong rate.
    if (FPaced) {
        // The program switches to the slow rate on our acknowledgement.
        const auto until = Clock::now() + std::chrono::milliseconds(300);
        while (lineBaud() != 19200 && Clock::now() < until && !FStop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const QByteArray image = Image();
    // A count in the options wins. Otherwise the image's byte 10 decides: 3 means 64 blocks,
    // anything else, or an image too short to have that byte, means 32.
    int blocks = FOptions.Blocks ? FOptions.Blocks : (image.size() > 10 && image[10] == 3 ? 64 : 32);
    // This fault reads At as the number of blocks to send, so "early:10" ends after ten. The next
    // one takes its count from Arg, or 65 without it.
    if (FFault.Kind == SimFault::EarlyEnd)
        blocks = std::min(blocks, FFault.At);
    if (FFault.Kind == SimFault::ExtraBlock)
        blocks = FFault.Arg ? FFault.Arg : 65;
    for (int i = 0; i < blocks; ++i) {
        // Beyond the end of the image mid() returns less or nothing, and the rest is filled with
        // the block number. Block 64 of a full image is thus 2048 bytes of 0x40.
        QByteArray payload = image.mid(qsizetype(i) * Chunk, Chunk);
        if (payload.size() < Chunk)
            payload.append(QByteArray(Chunk - payload.size(), char(i)));
        if (!reply(cBlock, &payload) || expectAck(true) != Got::Ok)
            return false;
    }
    return reply(cDataEnd) && expectAck(true) == Got::Ok;
}

// The program's blocks up to its end packet, each checked and acknowledged.
bool TReceiverSim::receiveBlocks(const char *what, quint8 endCode, int minLength, int maxLength, qsizetype maxTotal,
                                 QByteArray &data)
{
    // The blocks are added to data until the end packet arrives. That packet is not acknowledged
    // here, because the caller stores the data first and then replies.
    const QString name = QLatin1String(what);
    for (;;) {
        TPacket p;
        if (readPacket(p, false) != Got::Ok)
            return false;
        if (p.Code == endCode)
            return true;
        if (p.Code != cBlock) {
            if (isCommand(p.Code)) {
                FPending = p;
                FHavePending = true;
            } else {
                problem(QStringLiteral("%1: unexpected code %2").arg(name, hex(p.Code)));
            }
            return false;
        }
        // The limits include the CRC. Both callers ask for at least 5, so there is a payload of
        // one byte or more and n below can't be zero or negative.
        if (p.Length < minLength || p.Length > maxLength) {
            problem(QStringLiteral("%1: block length %2").arg(name).arg(p.Length));
            FIn.clear();
            return false;
        }
        QByteArray block(p.Length, '\0');
        if (readExact(block.data(), p.Length) != Got::Ok)
            return false;
        const int n = p.Length - 4;
        const QByteArray payload = block.left(n);
        // Each byte goes through quint8 first, as a plain char may be signed and would spill ones
        // into the higher bits.
        const quint32 crc = (quint32(quint8(block[n])) << 24) | (quint32(quint8(block[n + 1])) << 16)
            | (quint32(quint8(block[n + 2])) << 8) | quint32(quint8(block[n + 3]));
        if (crc != CalcCRC32(payload)) {
            // The number comes from the data taken so far: with 4096 bytes stored and blocks of
            // 2048 it is block 3. This holds as long as the blocks have equal size.
            problem(QStringLiteral("%1: bad CRC in block %2").arg(name).arg(data.size() / std::max(1, n) + 1));
            return false;
        }
        data.append(payload);
        // Checked after adding, so a transfer of exactly maxTotal bytes is still accepted.
        if (data.size() > maxTotal) {
            problem(QStringLiteral("%1: too much data").arg(name));
            return false;
        }
        if (!reply(cAck))
            return false;
    }
}

// The write command arrives twice. The first is answered with an acknowledgement and the ready
// code, the second opens the data. With those as replies 0 and 1, a full image's 64 blocks are
// acknowledged by replies 2 to 65, and the final one is 66.
bool TReceiverSim::doWrite()
{
    if (!reply(cAck) || !reply(cReady))
        return false;
    TPacket p;
    if (readPacket(p, false) != Got::Ok)
        return false;
    if (p.Code != cWriteData) {
        problem(QStringLiteral("write: second command %1").arg(hex(p.Code)));
        return false;
    }
    QByteArray data;
    if (!receiveBlocks("write", cWriteDataEnd, Chunk + 4, Chunk + 4, ImageBytes, data))
        return false;
    // Kept before the acknowledgement goes out, unless that one is spoilt.
    if (!spoils(FReply)) {
        {
            // The inner braces end the lock before OnWritten is called, so the callback can use
            // Image() or Written() without waiting for itself.
            std::lock_guard lock(FLock);
            FWritten = data;
            ++FWriteCount;
            // A shorter transfer is kept in FWritten and counted, but leaves the stored image
            // alone.
            if (data.size() == ImageBytes) {
                FImage = data;
                // A receiver whose memory does not keep what it was given.
                if (FFault.Kind == SimFault::StoreOther && FFault.At < ImageBytes)
                    FImage[FFault.At] = char(~quint8(FImage[FFault.At]));
            }
        }
        if (OnWritten)
            OnWritten(data);
    }
    return reply(cAck);
}

// Opens like a write, but here the second command also selects the kind and with it the end code
// to wait for.
bool TReceiverSim::doFirmware()
{
    if (!reply(cAck) || !reply(cReady))
        return false;
    TPacket p;
    if (readPacket(p, false) != Got::Ok)
        return false;
    int kind = 0;
    if (p.Code == cLoadSoft) {
        kind = 1;
    } else if (p.Code == cLoadBoot) {
        kind = 2;
    } else {
        problem(QStringLiteral("firmware: second command %1").arg(hex(p.Code)));
        return false;
    }
    QByteArray data;
    // A packet may announce 5 to 4088 bytes, so between 1 and 4084 of payload, with a limit of 8
    // MiB for the whole.
    if (!receiveBlocks("firmware", kind == 1 ? cLoadSoftEnd : cLoadBootEnd, 5, 4088, 8 * 1024 * 1024, data))
        return false;
    // FReply is the number the final acknowledgement is about to get. If the program won't receive
    // it intact, the data is not kept, as the transfer has failed from its side.
    if (!spoils(FReply)) {
        {
            std::lock_guard lock(FLock);
            FFirmware = data;
            FFirmwareKind = kind;
        }
        // Runs on the simulator's thread before the acknowledgement goes out, so a slow callback
        // delays the reply.
        if (OnFirmware)
            OnFirmware(kind, data);
    }
    return reply(cAck);
}
