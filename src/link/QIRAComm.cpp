// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/QIRAComm.h"

#include "support/CRC32.h"
#include "link/CommUnit.h"
#include "support/Ansi.h"
#include "support/Lang.h"
#include "support/Progress.h"

#include <algorithm>
#include <cstring>

namespace {

// Talks to the receiver in fixed-size packets and CRC-checked blocks over a serial transport. An
// exchange refuses to start while FBusy is set, holds a TBusyGuard while it runs, and calls begin
// to set the time-out and rate and quiet the line. Small send and receive helpers do the rest: the
// one that fails stores its reason through fail, so its callers only return false. FLineClean is
// cleared in begin and set again on completion or a port change; while it is false, the next begin
// waits for stale bytes to pass.
constexpr qint32 FastBaud = 115200;
constexpr qint32 ReadDataBaud = 19200;
constexpr int MaxBlockLength = 5000;   // the receive buffer of the receiver's blocks
// The 2048 data bytes and their 4-byte CRC, 2052 in all.
constexpr int ImageBlockLength = ImageBlockSize + 4;
constexpr int MaxImageBlocks = ImageSize / ImageBlockSize;
// Longest wait for a quiet line: the rest of a read block at 19200 baud is
// about 1.1 s of bytes.
constexpr int MaxSettle = 3000;

quint16 be16(const char *p)
{
    // Going through quint8 keeps a byte of 0x80 or more from being sign-extended where char is
    // signed. The bytes 08 04 give 2052.
    return quint16((quint8(p[0]) << 8) | quint8(p[1]));
}

quint32 be32(const char *p)
{
    return (quint32(quint8(p[0])) << 24) | (quint32(quint8(p[1])) << 16) | (quint32(quint8(p[2])) << 8)
        | quint32(quint8(p[3]));
}

bool blockCrcOk(const QByteArray &payload, const char *crc)
{
    return CalcCRC32(payload) == be32(crc);
}

void putBe32(char *p, quint32 v)
{
    p[0] = char(v >> 24);
    p[1] = char(v >> 16);
    p[2] = char(v >> 8);
    p[3] = char(v);
}

// Zero-terminated text at `offset`, never past the payload's end.
QString payloadText(const QByteArray &payload, int offset)
{
    // A payload too short for the field gives an empty text, not an error, so identify still
    // succeeds.
    if (offset >= payload.size())
        return {};
    const char *start = payload.constData() + offset;
    const qsizetype room = payload.size() - offset;
    const void *zero = std::memchr(start, 0, size_t(room));
    const qsizetype len = zero ? static_cast<const char *>(zero) - start : room;
    return AnsiToString(start, len);
}

} // namespace

// One exchange at a time; its progress is reported only while it runs.
class TQIRAComm::TBusyGuard {
public:
    // Guards do not nest: the destructor clears both fields whatever they held before, so FBusy is
    // tested before one is made.
    TBusyGuard(TQIRAComm *owner, TProgress *progress) : FOwner(owner)
    {
        FOwner->FBusy = true;
        FOwner->FProgress = progress;
    }
    ~TBusyGuard()
    {
        FOwner->FBusy = false;
        FOwner->FProgress = nullptr;
    }
    TBusyGuard(const TBusyGuard &) = delete;
    TBusyGuard &operator=(const TBusyGuard &) = delete;

private:
    TQIRAComm *FOwner;
};

TQIRAComm::TQIRAComm(int portNum, bool identifyNow, QObject *parent)
    : QObject(parent), FComm(new TCommUnit(this))
{
    // The first port is the fallback for when `portNum` cannot be selected.
    SetPort(FComm->FirstPort());
    SetPort(portNum);
    Reset();
    if (identifyNow)
        Identify();
}

TQIRAComm::TQIRAComm(TScanLater, QObject *parent)
    : QObject(parent), FComm(new TCommUnit(TCommUnit::TScanLater{}, this))
{
    // FPortNum stays 0 here, so exchanges fail with leNoPort until a port is selected.
    Reset();
}

TQIRAComm::TQIRAComm(TCommUnit *transport, int portNum, QObject *parent)
    : QObject(parent), FComm(transport)
{
    // As the transport's QObject parent, the link deletes it; the caller must not.
    FComm->setParent(this);
    SetPort(FComm->FirstPort());
    SetPort(portNum);
    Reset();
}

TQIRAComm::~TQIRAComm() = default;

void TQIRAComm::Reset()
{
    FConnected = false;
    FHardVersion = LangText(301);
    FSoftVersion = LangText(301);
    DoStatusChange();
}

void TQIRAComm::SetPort(int number)
{
    // Switching under a running exchange would pull the port from under it.
    if (!FBusy)
        selectPort(number);
}

void TQIRAComm::RescanPorts()
{
    // Probing opens devices; never under an exchange's feet.
    if (!FBusy)
        FComm->ScanPorts();
}

void TQIRAComm::selectPort(int number)
{
    if (number == FPortNum)
        return;
    const int before = FPortNum;
    // The transport's answer, not `number`, becomes the port in force, so FindReceiver compares
    // FPortNum afterwards.
    FPortNum = FComm->SelectPort(number);
    // What is still on its way belongs to the old port.
    if (FPortNum != before)
        FLineClean = true;
}

QString TQIRAComm::GetHardwareVersion() const
{
    return FConnected ? FHardVersion : LangText(301);
}

QString TQIRAComm::GetSoftwareVersion() const
{
    return FConnected ? FSoftVersion : LangText(301);
}

void TQIRAComm::SetOnStatusChange(TStatusEvent callback)
{
    FOnStatusChange = std::move(callback);
    DoStatusChange();
}

void TQIRAComm::DoStatusChange()
{
    if (FOnStatusChange)
        FOnStatusChange();
}

void TQIRAComm::RequestCancel()
{
    // Outside an exchange the request is dropped, and begin clears the flag in any case.
    if (FBusy)
        FComm->SetCancel(true);
}

QString TQIRAComm::ErrorText(TLinkError error)
{
    switch (error) {
    case leNone: return QStringLiteral("no error");
    case leBusy: return QStringLiteral("another exchange with the receiver is running");
    case leNoPort: return QStringLiteral("no usable serial port");
    case leNotFound: return QStringLiteral("no receiver answered on any serial port");
    case lePortOpen: return QStringLiteral("the serial port cannot be opened");
    case lePortGone: return QStringLiteral("the serial port went away during the exchange");
    case leSend: return QStringLiteral("the serial port refused the data");
    case leTimeOut: return QStringLiteral("no reply from the receiver in time");
    case leCancelled: return QStringLiteral("cancelled");
    case leBadPacket: return QStringLiteral("the receiver sent an invalid packet");
    case leBadCode: return QStringLiteral("the receiver sent an unexpected reply");
    case leBadLength: return QStringLiteral("the receiver announced a block of a wrong length");
    case leBadCRC: return QStringLiteral("a block from the receiver failed its checksum");
    case leOverrun: return QStringLiteral("more data arrived than the receive buffer holds");
    case leShortImage: return QStringLiteral("the receiver ended the image early");
    case leLongImage: return QStringLiteral("the receiver sent more than 64 blocks");
    case leBadImage: return QStringLiteral("the image is not 131072 bytes starting with \"dudazave\"");
    case leBadFirmware: return QStringLiteral("not a firmware file");
    }
    return QStringLiteral("unknown error");
}

void TQIRAComm::DoProgress(int step)
{
    if (!FProgress)
        return;
    FProgress->step(step, FSteps);
    // This only raises the transport's flag; the exchange ends when receiveBytes next finds the
    // receive cancelled.
    if (FProgress->cancelled())
        FComm->SetCancel(true);
}

TLinkError TQIRAComm::portFailure(TLinkError otherwise) const
{
    // A failure of the port itself explains more than the caller's general reason, so it takes
    // precedence.
    switch (FComm->LastFailure()) {
    case cfPortOpen: return lePortOpen;
    case cfPortGone: return lePortGone;
    default: return otherwise;
    }
}

bool TQIRAComm::fail(TLinkError error)
{
    FLastError = error;
    return false;
}

// Common start: time-out, fast rate, nothing stale on the line. After an
// exchange that ended early the receiver may still be answering it, or taking
// the rest of a block; its replies must not be read as this exchange's.
bool TQIRAComm::begin(int timeOut, int steps)
{
    // Cleared before DoProgress(0), which may set it again at once; the other way round, that
    // early cancel would be lost.
    FComm->SetCancel(false);
    FComm->ForgetGone();
    FSteps = steps;
    DoProgress(0);
    FComm->SetTimeOut(timeOut);
    if (!FComm->SetBaudRate(FastBaud))
        return fail(lePortOpen);
    FComm->Settle(FLineClean ? 0 : FTimeOuts.Settle, MaxSettle);
    // From here every early return leaves this false, so the next exchange settles first. A failed
    // SetBaudRate above keeps the old value, as nothing was sent.
    FLineClean = false;
    return true;
}

bool TQIRAComm::sendPacket(quint8 code, quint16 length)
{
    char packet[PacketSize];
    TCommUnit::BuildPacket(code, packet);
    // The length goes high byte first into bytes 10 and 11: 2052 becomes 08 04. It stays 0 for a
    // packet that announces no block.
    packet[10] = char(length >> 8);
    packet[11] = char(length);
    if (!FComm->SendData(packet, PacketSize))
        return fail(portFailure(leSend));
    return true;
}

bool TQIRAComm::sendBlock(quint8 code, const char *data, int count)
{
    // The announced length includes the CRC, so 4084 data bytes announce 4088. `count` + 4 must
    // fit in 16 bits.
    if (!sendPacket(code, quint16(count + 4)))
        return false;
    QByteArray block(data, count);
    char crc[4];
    putBe32(crc, CalcCRC32(data, count));
    block.append(crc, 4);
    if (!FComm->SendData(block.constData(), int(block.size())))
        return fail(portFailure(leSend));
    return true;
}

bool TQIRAComm::receiveBytes(char *buffer, int count)
{
    if (FComm->ReceiveData(buffer, count))
        return true;
    switch (FComm->LastFailure()) {
    case cfCancelled: return fail(leCancelled);
    case cfOverrun: return fail(leOverrun);
    case cfTooLarge: return fail(leBadLength);
    default: return fail(portFailure(leTimeOut));
    }
}

bool TQIRAComm::receivePacket(char *packet)
{
    if (!receiveBytes(packet, PacketSize))
        return false;
    if (!TCommUnit::CheckPacket(packet))
        return fail(leBadPacket);
    return true;
}

bool TQIRAComm::expect(quint8 code)
{
    char packet[PacketSize];
    if (!receivePacket(packet))
        return false;
    // The packet is used up even when its code is wrong, so a caller cannot try again with another
    // code.
    if (quint8(packet[9]) != code)
        return fail(leBadCode);
    return true;
}

bool TQIRAComm::Connect()
{
    return Identify();
}

bool TQIRAComm::Identify(TProgress *progress)
{
    if (FBusy)
        return fail(leBusy);
    // The guard is taken here and not in identify(), so that FindReceiver can hold a single one
    // across many identify() calls.
    TBusyGuard guard(this, progress);
    return identify();
}

// The whole search is one exchange to the busy guard: nothing started from a
// handler while it waits can switch the port under it.
int TQIRAComm::FindReceiver()
{
    if (FBusy) {
        fail(leBusy);
        return 0;
    }
    TBusyGuard guard(this, nullptr);
    const int oldPort = FPortNum;
    const QStringList ports = FComm->Ports();
    QList<int> order;
    // With ports 1, 3 and 4 listed and 3 in force, the order becomes 1, 4, 3. Entries that are not
    // a positive number are left out.
    for (const QString &entry : ports) {
        const int n = entry.toInt();
        if (n > 0 && n != oldPort)
            order << n;
    }
    // The port in force goes last: the receiver may have been switched on
    // since the link last failed to find it there.
    if (oldPort > 0 && ports.contains(QString::number(oldPort)))
        order << oldPort;

    TLinkError error = order.isEmpty() ? leNoPort : leNotFound;
    for (const int n : std::as_const(order)) {
        selectPort(n);
        if (FPortNum != n)
            continue;
        if (identify())
            return n;
        // Any other failure just means trying the next port; a cancel ends the whole search.
        if (FLastError == leCancelled) {
            error = leCancelled;
            break;
        }
    }
    // The order matters: Reset tells the listener, so the old port must be back by then. fail
    // comes last to replace the error left by the last port tried.
    selectPort(oldPort);
    Reset();
    fail(error);
    return 0;
}

bool TQIRAComm::identify()
{
    FComm->SetCancel(false);
    // Done before any check, so a failed identify leaves the link disconnected even if it was
    // connected before.
    Reset();
    if (FPortNum == 0)
        return fail(leNoPort);
    if (!begin(FTimeOuts.Identify, 4) || !sendPacket(pcIdentify) || !expect(pcAck))
        return false;
    DoProgress(1);

    char packet[PacketSize];
    if (!receivePacket(packet))
        return false;
    if (quint8(packet[9]) != pcBlock)
        return fail(leBadCode);
    const int length = be16(packet + 10);
    // The length counts the CRC, so 4 means an empty payload; anything less would make the payload
    // size below negative.
    if (length < 4 || length > MaxBlockLength)
        return fail(leBadLength);
    DoProgress(2);

    QByteArray block(length, Qt::Uninitialized);
    if (!receiveBytes(block.data(), length))
        return false;
    // A length of 100 gives 96 payload bytes, with the CRC in bytes 96 to 99.
    const QByteArray payload = block.left(length - 4);
    if (!blockCrcOk(payload, block.constData() + length - 4))
        return fail(leBadCRC);
    DoProgress(3);

    FHardVersion = payloadText(payload, 32);
    FSoftVersion = payloadText(payload, 64);
    // Set after both texts and before the listener is told, so that the getters already return the
    // new versions to it.
    FConnected = true;
    FLastError = leNone;
    DoStatusChange();

    // The receiver is identified whatever happens to the closing handshake.
    if (sendPacket(pcAck) && expect(pcIdentifyEnd)) {
        DoProgress(4);
        FLineClean = sendPacket(pcAck);
    }
    // Clears whatever error the closing handshake left. FLineClean stays false in that case, so
    // the next exchange still settles.
    FLastError = leNone;
    return true;
}

bool TQIRAComm::ReadImage(QByteArray &image, TProgress *progress)
{
    if (FBusy)
        return fail(leBusy);
    TBusyGuard guard(this, progress);
    if (FPortNum == 0)
        return fail(leNoPort);
    if (!begin(FTimeOuts.Read, MaxImageBlocks + 1) || !sendPacket(pcReadData) || !expect(pcAck))
        return false;
    DoProgress(1);
    // The receiver sends the image at the slower rate, and takes our answers there.
    if (!FComm->SetBaudRate(ReadDataBaud))
        return fail(lePortOpen);

    QByteArray data;
    data.reserve(ImageSize);
    int blocks = 0;
    // The fewest blocks accepted before the end packet, not a limit; up to 64 are taken either
    // way.
    int announced = MaxImageBlocks;
    char packet[PacketSize];
    for (;;) {
        if (!receivePacket(packet))
            return false;
        const quint8 code = quint8(packet[9]);
        if (code == pcDataEnd)
            break;
        if (code != pcBlock)
            return fail(leBadCode);
        // Tested after the end code, so an end packet following 64 blocks passes while a 65th
        // block fails.
        if (blocks == MaxImageBlocks)
            return fail(leLongImage);
        if (be16(packet + 10) != ImageBlockLength)
            return fail(leBadLength);
        QByteArray block(ImageBlockLength, Qt::Uninitialized);
        if (!receiveBytes(block.data(), ImageBlockLength))
            return false;
        // A new total rides on the next step's report.
        if (blocks == 0 && block.at(10) != 3) {
            // Only a receiver whose image says 3 here sends the whole 64 blocks.
            announced = MaxImageBlocks / 2;
            // 32 blocks and the acknowledged request make 33 steps.
            FSteps = announced + 1;
        } else if (blocks + 2 > FSteps) {
            // A 33rd block from a receiver taken for a 32-block one would be step 34 of 33, so the
            // total goes back to 65.
            FSteps = MaxImageBlocks + 1;
        }
        ++blocks;
        DoProgress(blocks + 1);
        const QByteArray payload = block.left(ImageBlockSize);
        if (!blockCrcOk(payload, block.constData() + ImageBlockSize))
            return fail(leBadCRC);
        data.append(payload);
        // Sent only once the CRC has matched; a bad block ends the read unacknowledged.
        if (!sendPacket(pcAck))
            return false;
    }
    if (blocks < announced)
        return fail(leShortImage);
    if (!sendPacket(pcAck))
        return false;
    // 32 blocks are 65536 bytes, so 65536 zeros follow; after 64 blocks nothing is added.
    data.append(QByteArray(ImageSize - data.size(), '\0'));
    image = data;
    FLineClean = true;
    FLastError = leNone;
    return true;
}

bool TQIRAComm::WriteImage(const QByteArray &image, TProgress *progress)
{
    if (FBusy)
        return fail(leBusy);
    TBusyGuard guard(this, progress);
    if (FPortNum == 0)
        return fail(leNoPort);
    if (image.size() != ImageSize || !image.startsWith("dudazave"))
        return fail(leBadImage);
    // The same code serves as request and as start here, unlike the boot loader's upload.
    return upload(FTimeOuts.Write, pcWriteData, pcWriteData, pcWriteDataEnd, image, ImageBlockSize);
}

bool TQIRAComm::LoadFirmware(TFirmwareKind kind, const QByteArray &file, TProgress *progress)
{
    // No guard is taken here: SendFirmware takes its own and would refuse with leBusy under this
    // one.
    if (FBusy)
        return fail(leBusy);
    const qsizetype crlf = file.indexOf("\r\n");
    if (crlf < 0)
        return fail(leBadFirmware);
    // The ROM length goes first as the receiver expects it, whatever the file holds.
    QByteArray stream("\x00\x20\x00\x00", 4);
    stream.append(file.constData() + crlf + 2, file.size() - crlf - 2);
    // Four length bytes plus at least six from the file.
    if (stream.size() < 10)
        return fail(leBadFirmware);
    return SendFirmware(kind, stream, progress);
}

bool TQIRAComm::SendFirmware(TFirmwareKind kind, const QByteArray &stream, TProgress *progress)
{
    if (FBusy)
        return fail(leBusy);
    TBusyGuard guard(this, progress);
    if (FPortNum == 0)
        return fail(leNoPort);
    if (kind != fkSoftware && kind != fkBootLoader)
        return fail(leBadFirmware);
    // Both kinds ask with pcLoadSoft; only the start and end codes tell them apart.
    const bool soft = kind == fkSoftware;
    return upload(FTimeOuts.Firmware, pcLoadSoft, soft ? pcLoadSoft : pcLoadBoot, soft ? pcLoadSoftEnd : pcLoadBootEnd,
                  stream, FirmwareBlockSize);
}

// Image and firmware go out alike: `first` asks, the receiver acknowledges and
// says it is ready, `start` names what follows, then the blocks (each
// acknowledged) and `end`.
bool TQIRAComm::upload(int timeOut, quint8 first, quint8 start, quint8 end, const QByteArray &data, int blockSize)
{
    const qsizetype size = data.size();
    // Rounds up: 10000 bytes in blocks of 4084 give 3 blocks, the last of 1832 bytes sent
    // unpadded. The 3 extra steps are the acknowledgement, the ready packet and the start packet.
    const int blocks = int((size + blockSize - 1) / blockSize);
    if (!begin(timeOut, blocks + 3) || !sendPacket(first) || !expect(pcAck))
        return false;
    DoProgress(1);
    if (!expect(pcReady))
        return false;
    DoProgress(2);
    if (!sendPacket(start))
        return false;
    DoProgress(3);
    for (int b = 0; b < blocks; ++b) {
        const qsizetype offset = qsizetype(b) * blockSize;
        const int n = int(std::min<qsizetype>(blockSize, size - offset));
        if (!sendBlock(pcBlock, data.constData() + offset, n))
            return false;
        // Reported once the block is sent, before its acknowledgement. With 3 blocks the last one
        // reports step 6 of 6, so the end packet has no step of its own.
        DoProgress(b + 4);
        if (!expect(pcAck))
            return false;
    }
    if (!sendPacket(end) || !expect(pcAck))
        return false;
    // The last acknowledgement has been read, so no reply is still due and the next exchange need
    // not settle.
    FLineClean = true;
    FLastError = leNone;
    return true;
}
