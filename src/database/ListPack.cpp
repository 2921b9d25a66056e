// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/ListPack.h"

#include "database/QIRAData.h"

#include <QtEndian>

#include <cstring>

namespace {

// "QIRAPACK", a format number, then LNumber, SignatureFound, the four counts
// and the records table by table (satellites, transponders, antennas,
// channels). Numbers little-endian; a text is its length byte and its bytes.
constexpr char Magic[8] = {'Q', 'I', 'R', 'A', 'P', 'A', 'C', 'K'};
// UnpackList accepts this number alone. A change to the order or width of the packed fields needs
// a new one, or bytes packed before it would be read at the wrong places.
constexpr quint16 Format = 1;

// The fewest bytes a record of each table takes (all texts empty): a count
// that the rest of the bytes cannot hold is refused before anything is made.
constexpr qsizetype MinSatelite = 2 + 2 + 2 + 1 + 1 + 1 + 4 + 1;
// The satellite reference takes 4 bytes, frequency and symbol 2 each, the polarity 1 and the four
// empty texts a length byte each: 13 in all. These sums must follow the fields PackList writes;
// one too large would refuse valid lists.
constexpr qsizetype MinTransponder = 4 + 2 + 2 + 1 + 4;
constexpr qsizetype MinAntena = 4 + 2 + 2 + 1 + 1 + 1 + 3;
// Three references make the 12, the name's length byte the 1, five 16-bit numbers the 10, and four
// flags with the favourites byte the 5: 28 in all.
constexpr qsizetype MinChannel = 12 + 1 + 10 + 5;

class TWriter {
public:
    void bytes(const char *data, qsizetype n) { FOut.append(data, n); }
    void u8(quint8 v) { FOut.append(char(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        bytes(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        bytes(b, 4);
    }
    void i32(qint32 v) { u32(quint32(v)); }
    void flag(bool v) { u8(v ? 1 : 0); }
    template <int N>
    void text(const TBoundedText<N> &t)
    {
        // The length has a single byte, so a text of more than 255 bytes would not fit this
        // format.
        u8(quint8(t.size()));
        bytes(t.constData(), t.size());
    }
    template <class Table, class Rec>
    void ref(const Table &table, const Rec *rec)
    {
        // A pointer means nothing outside its own list, so the record's position in its table is
        // stored and TReader::ref turns it back into a pointer.
        i32(table.IndexOf(rec));
    }
    QByteArray take() { return std::move(FOut); }

private:
    QByteArray FOut;
};

// Reads what TWriter wrote, with a failure that sticks: after one bad read FOk stays false and
// later numbers come back as 0, so callers can read a whole record and test ok() afterwards. It
// holds a view, so the bytes must outlive it.
class TReader {
public:
    explicit TReader(QByteArrayView in) : FIn(in) {}
    bool ok() const { return FOk; }
    qsizetype left() const { return FIn.size() - FAt; }
    const char *take(qsizetype n)
    {
        // The length is tested before FAt moves, so no pointer past the end of the input is handed
        // out.
        if (!FOk || n > left()) {
            FOk = false;
            return nullptr;
        }
        const char *p = FIn.data() + FAt;
        FAt += n;
        return p;
    }
    quint8 u8()
    {
        const char *p = take(1);
        return p ? quint8(*p) : 0;
    }
    quint16 u16()
    {
        const char *p = take(2);
        return p ? qFromLittleEndian<quint16>(p) : 0;
    }
    quint32 u32()
    {
        const char *p = take(4);
        return p ? qFromLittleEndian<quint32>(p) : 0;
    }
    qint32 i32() { return qint32(u32()); }
    bool flag()
    {
        const quint8 v = u8();
        // A flag is written as 0 or 1, so another value means damaged bytes and is refused rather
        // than taken as true.
        if (v > 1)
            FOk = false;
        return v == 1;
    }
    template <int N>
    void text(TBoundedText<N> &t)
    {
        const int n = u8();
        // Refused before the copy, since a length byte can say up to 255 while the target holds N.
        if (n > N) {
            FOk = false;
            return;
        }
        const char *p = take(n);
        if (p)
            t = QByteArrayView(p, n);
    }
    // A position of `table` or -1 for its placeholder; anything else is refused.
    template <class Table>
    auto ref(const Table &table)
    {
        const qint32 i = i32();
        // With 3 satellites, -1 to 2 pass and 3 is refused. The table must already be filled, as
        // the check uses its present count.
        if (i < -1 || i >= table.Count())
            FOk = false;
        return table.Get(i);
    }
    // A count whose records the rest of the bytes can hold.
    int count(qsizetype minRecord)
    {
        const quint32 n = u32();
        // Dividing the bytes left avoids a product that could overflow: with 100 bytes left and a
        // minimum of 14, a count of 7 passes and 8 is refused.
        if (qsizetype(n) > left() / minRecord) {
            FOk = false;
            return 0;
        }
        return int(n);
    }

private:
    QByteArrayView FIn;
    qsizetype FAt = 0;
    bool FOk = true;
};

bool fail(QString *why, const char *text)
{
    if (why)
        *why = QString::fromLatin1(text);
    return false;
}

} // namespace

// The bytes carry no field names or tags, so the order of the writes here is the format itself,
// and UnpackList must read the same fields in the same order and widths.
QByteArray PackList(const TQIRAData &db)
{
    TWriter w;
    w.bytes(Magic, sizeof Magic);
    w.u16(Format);
    w.u16(db.LNumber);
    w.flag(db.SignatureFound);
    // All four counts stand ahead of the records, which lets the reader weigh them together before
    // it creates one.
    w.u32(quint32(db.Satelites.Count()));
    w.u32(quint32(db.Transponders.Count()));
    w.u32(quint32(db.Antenas.Count()));
    w.u32(quint32(db.Channels.Count()));
    // Satellites go first because the other tables refer to them, and channels last because they
    // refer to all three; the reader can then resolve a reference as soon as it meets it.
    for (const TSateliteRec *s : db.Satelites) {
        w.u16(s->LnbLow);
        w.u16(s->LnbHigh);
        w.u16(s->Angle);
        w.u8(quint8(s->EastWest));
        w.text(s->Name);
        w.flag(s->Diseqc12);
        w.i32(s->Position);
        w.u8(s->LnbType);
    }
    for (const TTransponderRec *t : db.Transponders) {
        w.ref(db.Satelites, t->Satelite);
        w.u16(t->Frequency);
        w.u16(t->Symbol);
        w.u8(quint8(t->Polar));
        w.text(t->Volt1418);
        w.text(t->Tone22K);
        w.text(t->Volt012);
        w.text(t->Fec);
    }
    for (const TAntenaRec *a : db.Antenas) {
        w.ref(db.Satelites, a->Satelite);
        w.u16(a->LnbLow);
        w.u16(a->LnbHigh);
        w.u8(a->Universal);
        w.u8(quint8(a->Diseqc));
        w.u8(quint8(a->AntennaType));
        w.text(a->Volt012);
        w.text(a->Tone22K);
        w.text(a->Volt1418);
    }
    for (const TChannelRec *c : db.Channels) {
        w.ref(db.Satelites, c->Satelite);
        w.ref(db.Transponders, c->Transponder);
        w.ref(db.Antenas, c->Antena);
        w.text(c->Name);
        w.u16(c->ServiceID);
        w.u16(c->VideoPid);
        w.u16(c->AudioPid);
        w.u16(c->PcrPid);
        w.u16(c->TxtPid);
        w.flag(c->Scramble);
        w.flag(c->Favorite);
        w.flag(c->Lock);
        w.flag(c->Radio);
        w.u8(c->Favorites.Bits());
    }
    return w.take();
}

// Returns true once the whole input has been read and accepted. On a refusal `db` keeps what it
// had, and `why`, when given, receives the reason.
bool UnpackList(QByteArrayView bytes, TQIRAData &db, QString *why)
{
    TReader r(bytes);
    const char *magic = r.take(sizeof Magic);
    // Input shorter than the mark gives null, which has to be tested before memcmp reads from it.
    if (!magic || std::memcmp(magic, Magic, sizeof Magic) != 0)
        return fail(why, "not a packed list");
    // If the input ends here, u16 gives 0, which differs from Format, so the cut is refused too.
    if (r.u16() != Format)
        return fail(why, "a packed list of another format");
    // Records are built here, so a fault halfway through discards them with this object.
    TQIRAData scratch;
    scratch.LNumber = r.u16();
    scratch.SignatureFound = r.flag();
    // Each count is checked against the bytes left for all four tables; the
    // records are then read one by one, each read checked.
    const int sats = r.count(MinSatelite);
    const int tps = r.count(MinTransponder);
    const int ants = r.count(MinAntena);
    const int chs = r.count(MinChannel);
    // Counts that fit one by one may not fit together: with 40 bytes left, 2 satellites need 28
    // and 1 channel needs 28, but both need 56. The sum is taken in 64 bits so that it doesn't
    // wrap.
    if (!r.ok()
        || qint64(sats) * MinSatelite + qint64(tps) * MinTransponder + qint64(ants) * MinAntena
                + qint64(chs) * MinChannel
            > r.left())
        return fail(why, "the counts exceed the packed records");
    // The loop ends at the first failed read; the partly filled record stays in scratch, and the
    // ok() test after the four loops refuses the list.
    for (int i = 0; i < sats && r.ok(); ++i) {
        TSateliteRec *s = scratch.Satelites.Add();
        s->LnbLow = r.u16();
        s->LnbHigh = r.u16();
        s->Angle = r.u16();
        s->EastWest = char(r.u8());
        r.text(s->Name);
        s->Diseqc12 = r.flag();
        s->Position = r.i32();
        s->LnbType = r.u8();
    }
    for (int i = 0; i < tps && r.ok(); ++i) {
        TTransponderRec *t = scratch.Transponders.Add();
        // The satellites are complete by now, so the position is checked against their final
        // count.
        t->Satelite = r.ref(scratch.Satelites);
        t->Frequency = r.u16();
        t->Symbol = r.u16();
        t->Polar = char(r.u8());
        r.text(t->Volt1418);
        r.text(t->Tone22K);
        r.text(t->Volt012);
        r.text(t->Fec);
    }
    for (int i = 0; i < ants && r.ok(); ++i) {
        TAntenaRec *a = scratch.Antenas.Add();
        a->Satelite = r.ref(scratch.Satelites);
        a->LnbLow = r.u16();
        a->LnbHigh = r.u16();
        a->Universal = r.u8();
        a->Diseqc = char(r.u8());
        a->AntennaType = char(r.u8());
        r.text(a->Volt012);
        r.text(a->Tone22K);
        r.text(a->Volt1418);
    }
    for (int i = 0; i < chs && r.ok(); ++i) {
        TChannelRec *c = scratch.Channels.Add();
        c->Satelite = r.ref(scratch.Satelites);
        c->Transponder = r.ref(scratch.Transponders);
        c->Antena = r.ref(scratch.Antenas);
        r.text(c->Name);
        c->ServiceID = r.u16();
        c->VideoPid = r.u16();
        c->AudioPid = r.u16();
        c->PcrPid = r.u16();
        c->TxtPid = r.u16();
        c->Scramble = r.flag();
        c->Favorite = r.flag();
        c->Lock = r.flag();
        c->Radio = r.flag();
        c->Favorites.SetBits(r.u8());
    }
    if (!r.ok())
        return fail(why, "a record is malformed or cut short");
    // The records must use up the input exactly; leftover bytes mean that the counts and the data
    // disagree.
    if (r.left() != 0)
        return fail(why, "bytes after the last record");
    // The one place where `db` changes, reached after all the checks have passed.
    db.Assign(scratch);
    return true;
}
