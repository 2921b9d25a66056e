// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/formats/ImageFormat.h"

#include "support/FileIO.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

// The receiver's memory image: its codec.

namespace {

// Holds no terminating zero, so sizeof kMagic is exactly the eight bytes that are compared and
// copied.
constexpr char kMagic[8] = {'d', 'u', 'd', 'a', 'z', 'a', 'v', 'e'};
constexpr int kHeaderSize = 32;

// A table's fixed place in the image: record i starts at base + recordSize * i, and `room` is how
// many records the region can take.
struct Region {
    int base;
    int recordSize;
    int room;
};
constexpr Region kSatRegion{32, 28, 136};
constexpr Region kTpRegion{3840, 12, 2069};
constexpr Region kAntRegion{28672, 12, 149};
constexpr Region kChRegion{30464, 36, 2794};

// The reader's own bounds: the design's, narrowed to what each region holds so
// that a count can never decode the next region as records. They let through
// a few more transponders and antennas than the receiver's tables hold
// (TQIRAData::MaxRecords); the writer keeps to those.
constexpr int kMaxImageSatelites = TQIRAData::MaxSatelites;
constexpr int kMaxImageTransponders = kTpRegion.room;
constexpr int kMaxImageAntenas = kAntRegion.room;
constexpr int kMaxImageChannels = TQIRAData::MaxChannels;
// Write places records without checking `room` itself, so the limits it accepts have to fit the
// regions.
static_assert(TQIRAData::MaxTransponders <= kTpRegion.room && TQIRAData::MaxAntenas <= kAntRegion.room);

// The regions must not overlap. The satellites end exactly where the transponders begin: 32 + 28 *
// 136 = 3840.
static_assert(kSatRegion.base + kSatRegion.recordSize * kSatRegion.room <= kTpRegion.base);
static_assert(kTpRegion.base + kTpRegion.recordSize * kTpRegion.room <= kAntRegion.base);
static_assert(kAntRegion.base + kAntRegion.recordSize * kAntRegion.room <= kChRegion.base);
static_assert(kChRegion.base + kChRegion.recordSize * kChRegion.room <= TQIRAData::ImageSize);

// Numbers are stored low byte first: the bytes 34 12 (hex) are 0x1234. Going byte by byte works at
// any alignment and on any host byte order.
inline quint16 get16(const uchar *p) { return quint16(p[0] | (p[1] << 8)); }
inline void put16(uchar *p, quint16 v)
{
    p[0] = uchar(v & 0xFF);
    p[1] = uchar(v >> 8);
}

// Bytes up to the first zero, at most max.
template <int N>
void getName(TBoundedText<N> &name, const uchar *p)
{
    // A name that fills its field has no zero byte, so the count must stop at N as well.
    int n = 0;
    while (n < N && p[n])
        ++n;
    name = QByteArrayView(reinterpret_cast<const char *>(p), n);
}

// The name followed by a zero byte; the rest of the field is already zero.
template <int N>
void putName(uchar *p, const TBoundedText<N> &name)
{
    // Copies no zero byte of its own and relies on Write starting from a zero-filled buffer. The
    // length comes from the text alone, so it must fit the record's name field.
    std::memcpy(p, name.constData(), size_t(name.size()));
}

// A reference byte: the position, 255 when the record is not in the table.
template <class Table, class Rec>
uchar refByte(const Table &table, const Rec *rec)
{
    const int i = table.IndexOf(rec);
    return i >= 0 ? uchar(i & 0xFF) : uchar(255);
}

// Indexed by the three-bit code of the transponder record. All eight values have an entry, so a
// masked code cannot run past the table; 0, 6 and 7 all read as "auto".
const char *const kFecTexts[8] = {"auto", "1/2", "2/3", "3/4", "5/6", "7/8", "auto", "auto"};

uchar fecCode(const TBoundedText<4> &fec)
{
    // Only codes 1 to 5 have a text of their own. "auto" and any unknown text become 0, so a code
    // 6 or 7 that was read is written back as 0.
    for (uchar code = 1; code <= 5; ++code)
        if (fec == kFecTexts[code])
            return code;
    return 0;
}

// Two-bit switch codes of the antenna record: 00 not forced, 01 off, 11 on.
const char *switchText(unsigned code, const char *off, const char *on)
{
    switch (code & 3u) {
    case 1:
        return off;
    case 3:
        return on;
    default:
        return "n";
    }
}

// The inverse of switchText: any text other than the two given counts as not forced. Code 2, which
// reads as "n", therefore comes back as 0.
template <int N>
uchar switchCode(const TBoundedText<N> &text, const char *off, const char *on)
{
    if (text == off)
        return 1;
    if (text == on)
        return 3;
    return 0;
}

// The lowest of the three bits says that a port is chosen and the upper two say which: 5 is binary
// 101, port 2 counted from 0, so 'c'. Even codes choose none.
char diseqcFromCode(unsigned code)
{
    switch (code & 7u) {
    case 1:
        return 'a';
    case 3:
        return 'b';
    case 5:
        return 'c';
    case 7:
        return 'd';
    default:
        return 'n';
    }
}

uchar diseqcCode(char port)
{
    switch (port) {
    case 'a':
        return 1;
    case 'b':
        return 3;
    case 'c':
        return 5;
    case 'd':
        return 7;
    default:
        return 0;
    }
}

// Codes 0 and 3 both read as 'f'; antennaTypeCode writes 'f' and any unknown letter as 0.
char antennaTypeFromCode(unsigned code)
{
    switch (code & 3u) {
    case 1:
        return 'd';
    case 2:
        return 'a';
    default:
        return 'f';
    }
}

uchar antennaTypeCode(char type)
{
    return type == 'd' ? 1 : type == 'a' ? 2 : 0;
}

// Bytes the counts of a (valid) header call for.
qsizetype neededSize(int sats, int tps, int ants, int chs)
{
    // The regions lie at fixed offsets, so the last table that has records decides the size,
    // whatever the earlier ones hold. Two channels need 30464 + 36 * 2 = 30536 bytes even with no
    // antennas; ten satellites alone need 32 + 28 * 10 = 312.
    if (chs > 0)
        return kChRegion.base + qsizetype(kChRegion.recordSize) * chs;
    if (ants > 0)
        return kAntRegion.base + qsizetype(kAntRegion.recordSize) * ants;
    if (tps > 0)
        return kTpRegion.base + qsizetype(kTpRegion.recordSize) * tps;
    if (sats > 0)
        return kSatRegion.base + qsizetype(kSatRegion.recordSize) * sats;
    return kHeaderSize;
}

} // namespace

TListFault ImageFormat::Read(QIODevice &stream, TQIRAData &db)
{
    // A stream that can seek is read from its start wherever it stood; a sequential one is read
    // from where it is.
    if (!stream.isReadable() || (!stream.isSequential() && stream.pos() != 0 && !stream.seek(0))) {
        db.Clear();
        return TListFault{TListFault::StreamRead, 0, stream.errorString()};
    }
    // The header tells how much follows; never read more than an image holds.
    QByteArray bytes = stream.read(kHeaderSize);
    // The counts are used only from a whole header with the right signature and within the bounds.
    // Otherwise just the bytes read so far go to the other Read, which finds the fault and names
    // it. A stream that ends early is caught there too, as a missing record.
    if (bytes.size() == kHeaderSize && std::memcmp(bytes.constData(), kMagic, sizeof kMagic) == 0) {
        const auto *h = reinterpret_cast<const uchar *>(bytes.constData());
        const int ants = h[11], sats = h[12], tps = get16(h + 16), chs = get16(h + 20);
        if (sats <= kMaxImageSatelites && tps <= kMaxImageTransponders && ants <= kMaxImageAntenas
            && chs <= kMaxImageChannels)
            bytes += stream.read(neededSize(sats, tps, ants, chs) - kHeaderSize);
    }
    return Read(QByteArrayView(bytes), db);
}

// Fills the tables in the order satellites, transponders, antennas, channels, because a record
// refers to records of earlier tables by position and these must already be loaded. The list is
// cleared first, and a fault found midway leaves the records decoded until then in `db`, so the
// caller must check the result before using it.
TListFault ImageFormat::Read(QByteArrayView image, TQIRAData &db)
{
    const auto *data = reinterpret_cast<const uchar *>(image.data());
    const qsizetype size = image.size();
    db.Clear();
    if (!data || size < qsizetype(sizeof kMagic) || std::memcmp(data, kMagic, sizeof kMagic) != 0)
        return TListFault{TListFault::NotAnImage};
    // Set before the remaining checks, so it stays true when the header or the counts are refused.
    db.SignatureFound = true;
    if (size < kHeaderSize)
        return TListFault{TListFault::ImageHeader};
    const int ants = data[11];
    const int sats = data[12];
    const int tps = get16(data + 16);
    const int chs = get16(data + 20);
    db.LNumber = get16(data + 24);
    if (sats > kMaxImageSatelites || tps > kMaxImageTransponders || ants > kMaxImageAntenas
        || chs > kMaxImageChannels) {
        // Lists all four tables with their count and bound, also those within it.
        TListFault fault{TListFault::ImageCounts};
        fault.Tables = {{TTableKind::Satelites, sats, kMaxImageSatelites},
                        {TTableKind::Transponders, tps, kMaxImageTransponders},
                        {TTableKind::Antenas, ants, kMaxImageAntenas},
                        {TTableKind::Channels, chs, kMaxImageChannels}};
        return fault;
    }
    // Null when the record does not lie wholly inside the image. An image may end right after its
    // last used record, as the stream Read delivers it, so the full ImageSize cannot be demanded.
    const auto record = [&](const Region &r, int i) -> const uchar * {
        const qsizetype at = r.base + qsizetype(r.recordSize) * i;
        return at + r.recordSize <= size ? data + at : nullptr;
    };
    const auto shortImage = [](TTableKind table) {
        TListFault fault{TListFault::ImageRecords};
        fault.Table = table;
        return fault;
    };

    db.Satelites.Reserve((sats));
    for (int i = 0; i < sats; ++i) {
        const uchar *p = record(kSatRegion, i);
        if (!p)
            return shortImage(TTableKind::Satelites);
        TSateliteRec *sat = db.Satelites.Add();
        sat->LnbLow = get16(p);
        sat->LnbHigh = get16(p + 2);
        // Bit 15 is the side, the other 15 bits are the angle: 0x80C0 is 192 west.
        const quint16 angle = get16(p + 4);
        sat->EastWest = (angle & 0x8000) ? 'w' : 'e';
        sat->Angle = angle & 0x7FFF;
        sat->Diseqc12 = (p[8] & 0x04) != 0;
        sat->LnbType = p[8] & 0x01;
        // Stored with 90 added, since the byte has no sign: 0 is -90, 90 is 0 and 255 is 165.
        sat->Position = int(p[9]) - 90;
        getName(sat->Name, p + 10);
    }

    db.Transponders.Reserve((tps));
    for (int i = 0; i < tps; ++i) {
        const uchar *p = record(kTpRegion, i);
        if (!p)
            return shortImage(TTableKind::Transponders);
        TTransponderRec *tp = db.Transponders.Add();
        tp->Frequency = get16(p);
        tp->Symbol = get16(p + 2);
        // One bit for each two-way setting, then the Fec code in bits 4 to 6. For example 0x35
        // gives 'h', tone "0", "18", "0" and code 3, "3/4".
        const uchar flags = p[4];
        tp->Polar = (flags & 0x01) ? 'h' : 'v';
        tp->Tone22K = (flags & 0x02) ? "22" : "0";
        tp->Volt1418 = (flags & 0x04) ? "18" : "14";
        tp->Volt012 = (flags & 0x08) ? "12" : "0";
        tp->Fec = kFecTexts[(flags >> 4) & 7];
        tp->Satelite = db.Satelites.Get(p[6]);
    }

    db.Antenas.Reserve((ants));
    for (int i = 0; i < ants; ++i) {
        const uchar *p = record(kAntRegion, i);
        if (!p)
            return shortImage(TTableKind::Antenas);
        TAntenaRec *ant = db.Antenas.Add();
        ant->LnbLow = get16(p);
        ant->LnbHigh = get16(p + 2);
        // Bit 0 is Universal, bits 1 to 3 the Diseqc code, bits 6 and 7 the tone switch: 0xC7
        // gives 1, 'b' (code 3) and "22" (code 3). The helpers mask off the higher bits
        // themselves.
        const uchar f1 = p[4];
        const uchar f2 = p[5];
        ant->Universal = f1 & 0x01;
        ant->Diseqc = diseqcFromCode(f1 >> 1);
        ant->Tone22K = switchText(f1 >> 6, "0", "22");
        ant->Volt012 = switchText(f2, "0", "12");
        ant->Volt1418 = switchText(f2 >> 2, "14", "18");
        ant->AntennaType = antennaTypeFromCode(p[8] >> 2);
        ant->Satelite = db.Satelites.Get(p[6]);
    }

    db.Channels.Reserve((chs));
    for (int i = 0; i < chs; ++i) {
        const uchar *p = record(kChRegion, i);
        if (!p)
            return shortImage(TTableKind::Channels);
        TChannelRec *ch = db.Channels.Add();
        ch->ServiceID = get16(p);
        ch->VideoPid = get16(p + 2);
        ch->AudioPid = get16(p + 4);
        ch->PcrPid = get16(p + 6);
        // The transponder's position shares its word with the radio flag in bit 15: 0x8005 is a
        // radio channel on transponder 5.
        const quint16 tpWord = get16(p + 8);
        ch->Radio = (tpWord & 0x8000) != 0;
        ch->Transponder = db.Transponders.Get(tpWord & 0x7FFF);
        ch->TxtPid = get16(p + 10);
        ch->Scramble = (p[12] & 0x01) != 0;
        ch->Favorite = (p[12] & 0x02) != 0;
        ch->Lock = (p[12] & 0x04) != 0;
        getName(ch->Name, p + 14);
        // The whole set of favourite bits, apart from the single Favorite flag in byte 12; Write
        // derives that flag from this set.
        ch->Favorites.SetBits(p[31]);
        ch->Satelite = db.Satelites.Get(p[34]);
        ch->Antena = db.Antenas.Get(p[35]);
    }
    return TListFault();
}

// Takes `db` by non-const reference because it updates each channel's Favorite on the way.
TListFault ImageFormat::Write(TQIRAData &db, QByteArray &image)
{
    // Decided before any Favorite is touched: a refused save changes nothing.
    TListFault over{TListFault::OverLimits};
    over.Tables = db.TablesOverLimits();
    if (!over.Tables.isEmpty())
        return over;

    // The zero fill matters: name fields, unused record slots and bytes not set below depend on
    // it. The image always has its full size, however few records there are.
    QByteArray out(TQIRAData::ImageSize, '\0');
    auto *d = reinterpret_cast<uchar *>(out.data());
    std::memcpy(d, kMagic, sizeof kMagic);
    // Read does not look at bytes 8 and 10, so their values do not survive a load and are set
    // afresh here.
    d[8] = 1;
    d[10] = 1;
    d[11] = uchar(db.Antenas.Count() & 0xFF);
    d[12] = uchar(db.Satelites.Count() & 0xFF);
    put16(d + 16, quint16(db.Transponders.Count()));
    put16(d + 20, quint16(db.Channels.Count()));
    put16(d + 24, db.LNumber);

    for (int i = 0, n = db.Satelites.Count(); i < n; ++i) {
        const TSateliteRec *sat = db.Satelites.Get(i);
        uchar *p = d + kSatRegion.base + kSatRegion.recordSize * i;
        put16(p, sat->LnbLow);
        put16(p + 2, sat->LnbHigh);
        // A text file can carry an angle wider than 15 bits; it must not
        // flip the east/west bit.
        put16(p + 4, quint16((sat->Angle & 0x7FFF) | (sat->EastWest == 'w' ? 0x8000 : 0)));
        p[8] = uchar((sat->LnbType == 1 ? 0x01 : 0) | (sat->Diseqc12 ? 0x04 : 0));
        // Widened before the addition so that an extreme Position cannot overflow an int. Only -90
        // to 165 fits the byte and reads back unchanged.
        p[9] = uchar((qint64(sat->Position) + 90) & 0xFF);
        putName(p + 10, sat->Name);
    }

    for (int i = 0, n = db.Transponders.Count(); i < n; ++i) {
        const TTransponderRec *tp = db.Transponders.Get(i);
        uchar *p = d + kTpRegion.base + kTpRegion.recordSize * i;
        put16(p, tp->Frequency);
        put16(p + 2, tp->Symbol);
        // Each bit is set only by an exact match, so any other text is written as the setting of
        // the clear bit: a Volt1418 that is not "18" reads back as "14".
        p[4] = uchar((tp->Polar == 'h' ? 0x01 : 0) | (tp->Tone22K == "22" ? 0x02 : 0)
                     | (tp->Volt1418 == "18" ? 0x04 : 0) | (tp->Volt012 == "12" ? 0x08 : 0)
                     | (fecCode(tp->Fec) << 4));
        p[6] = refByte(db.Satelites, tp->Satelite);
        p[8] = 255;
    }

    for (int i = 0, n = db.Antenas.Count(); i < n; ++i) {
        const TAntenaRec *ant = db.Antenas.Get(i);
        uchar *p = d + kAntRegion.base + kAntRegion.recordSize * i;
        put16(p, ant->LnbLow);
        put16(p + 2, ant->LnbHigh);
        // The bit layout must stay in step with Read. Universal counts only when it is exactly 1.
        p[4] = uchar((ant->Universal == 1 ? 0x01 : 0) | (diseqcCode(ant->Diseqc) << 1)
                     | (switchCode(ant->Tone22K, "0", "22") << 6));
        p[5] = uchar(switchCode(ant->Volt012, "0", "12") | (switchCode(ant->Volt1418, "14", "18") << 2));
        p[6] = refByte(db.Satelites, ant->Satelite);
        p[8] = uchar(antennaTypeCode(ant->AntennaType) << 2);
    }

    for (int i = 0, n = db.Channels.Count(); i < n; ++i) {
        TChannelRec *ch = db.Channels.Get(i);
        // Must come before byte 12 is built below, which stores this flag. The change stays in the
        // caller's list.
        ch->Favorite = ch->Favorites[1];
        uchar *p = d + kChRegion.base + kChRegion.recordSize * i;
        put16(p, ch->ServiceID);
        put16(p + 2, ch->VideoPid);
        put16(p + 4, ch->AudioPid);
        put16(p + 6, ch->PcrPid);
        // A missing transponder is 0x7FFF: writing 65535 would also set the radio bit.
        const int tp = db.Transponders.IndexOf(ch->Transponder);
        put16(p + 8, quint16((tp >= 0 ? tp & 0x7FFF : 0x7FFF) | (ch->Radio ? 0x8000 : 0)));
        put16(p + 10, ch->TxtPid);
        // Bit 0x10 is set for every channel; Read ignores it.
        p[12] = uchar((ch->Scramble ? 0x01 : 0) | (ch->Favorite ? 0x02 : 0) | (ch->Lock ? 0x04 : 0) | 0x10);
        putName(p + 14, ch->Name);
        p[31] = ch->Favorites.Bits();
        p[34] = refByte(db.Satelites, ch->Satelite);
        p[35] = refByte(db.Antenas, ch->Antena);
    }
    // Handed over only now, so a refused list leaves the caller's `image` as it was.
    image = std::move(out);
    return TListFault();
}

TListFault ImageFormat::Write(TQIRAData &db, QIODevice &stream)
{
    // The whole image is built in memory first, so a list over the limits is refused before the
    // stream is touched. When the stream itself fails, the Favorite flags have already been
    // updated.
    QByteArray image;
    TListFault fault = Write(db, image);
    if (fault.Failed())
        return fault;
    if (!stream.isWritable() || (!stream.isSequential() && stream.pos() != 0 && !stream.seek(0))
        || !WriteAll(stream, image))
        return TListFault{TListFault::StreamWrite, 0, stream.errorString()};
    return TListFault();
}

QList<ImageFormat::TSpan> ImageFormat::RecordSpans(const TQIRAData &db)
{
    // The count is held to the region's room so that a span cannot reach into the next region. A
    // table without records gives an empty span.
    const auto used = [](const Region &r, int count) {
        return TSpan{r.base, r.base + r.recordSize * std::clamp(count, 0, r.room)};
    };
    // The header counts as a span of its own. The order is that of the offsets, which a caller
    // walking the image once from front to back needs.
    return {TSpan{0, kHeaderSize}, used(kSatRegion, db.Satelites.Count()),
            used(kTpRegion, db.Transponders.Count()), used(kAntRegion, db.Antenas.Count()),
            used(kChRegion, db.Channels.Count())};
}
