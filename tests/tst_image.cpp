// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver's 131072-byte memory image: layout, every flag code, bounds,
// short streams and the faults of the old writer.

#include "DbFixture.h"
#include "FailDevice.h"
#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"

#include <QBuffer>
#include <QTest>

namespace {

// Byte offsets of the four record tables in the image: satellites, transponders, antennas,
// channels. With records of 28, 12, 12 and 36 bytes the tests reach any field as table start plus
// index times size plus offset, so kCh + 36 + 12 is byte 12 of the second channel. The gaps fix
// the room: (28672 - 3840) / 12 gives 2069 whole transponders and (30464 - 28672) / 12 gives 149
// antennas.
constexpr int kSat = 32, kTp = 3840, kAnt = 28672, kCh = 30464;

// An image built byte by byte.
struct Image {
    // Starts as a full-size image of zeros, so whatever a test doesn't set reads as code 0 or
    // index 0. An index of 0 is a valid reference to the first record, not a missing one.
    QByteArray bytes = QByteArray(TQIRAData::ImageSize, '\0');

    // Writes the header and the few record bytes that aren't zero. The counts aren't checked
    // against the tables' room, which lets countBounds build images the reader has to refuse.
    Image(int sats, int tps, int ants, int chs, quint16 lnumber = 0)
    {
        std::memcpy(bytes.data(), "dudazave", 8);
        bytes[8] = 1;
        bytes[10] = 1;
        // Antenna and satellite counts are single bytes, so 255 is the largest an image can claim;
        // transponders and channels have 16-bit counts.
        bytes[11] = char(ants);
        bytes[12] = char(sats);
        put16(16, quint16(tps));
        put16(20, quint16(chs));
        put16(24, lnumber);
        for (int i = 0; i < tps; ++i)
            bytes[kTp + 12 * i + 8] = char(255);
        // Bit 4 of a channel's flag byte is set in what the writer puts out, as canonical() and
        // saveSetsFavoriteFromList expect, so the built channels carry it from the start.
        for (int i = 0; i < chs; ++i)
            bytes[kCh + 36 * i + 12] = 0x10;
    }
    // Low byte first: 0x1234 at offset 24 becomes 0x34 at 24 and 0x12 at 25.
    void put16(int at, quint16 v)
    {
        bytes[at] = char(v & 0xFF);
        bytes[at + 1] = char(v >> 8);
    }
    void put(int at, uchar v) { bytes[at] = char(v); }
    // Copies the bytes without a closing zero and without a bounds check. That is how
    // decodedValues fills a name field to its last byte; a longer text would run on into the next
    // field.
    void putText(int at, const QByteArray &t) { std::memcpy(bytes.data() + at, t.constData(), size_t(t.size())); }
};

// Through uchar, so that 0xFF compares as 255 and not as -1 where char is signed.
uchar byteAt(const QByteArray &image, int at) { return uchar(image.at(at)); }

// Gives an empty array when the save fails, which a caller's size or byte comparison then shows.
// The list isn't const because a save may change it: the writer sets Favorite from Favorites[1].
QByteArray saved(TQIRAData &db)
{
    QByteArray out;
    if (ImageFormat::Write(db, out).Failed())
        return QByteArray();
    return out;
}

// What the writer must put back for a byte read from any image: the codes it
// understands, everything else as code 0 / cleared.
uchar canonical(const QString &field, int v)
{
    // Two-bit codes where 1 and 3 have a meaning; 0 and 2 both come back as 0.
    const auto keep2 = [](int code) { return (code == 1 || code == 3) ? code : 0; };
    if (field == u"tp flags") {
        // Bits 4 to 6 hold the FEC code, of which 1 to 5 survive; the low four flags stay and bit
        // 7 is dropped. So 0xD3 has FEC 5 and becomes 0x53, while 0x7F has FEC 7 and becomes 0x0F.
        const int fec = (v >> 4) & 7;
        return uchar((v & 0x0F) | ((fec >= 1 && fec <= 5) ? fec << 4 : 0));
    }
    if (field == u"ant flags1") {
        // Bits 1 to 3 hold the port, kept when odd, and bits 6 and 7 the tone code. 0xCB is port 5
        // with tone 3 and stays as it is; 0x88 is port 4 with tone 2 and becomes 0. Bits 4 and 5
        // are dropped.
        const int port = (v >> 1) & 7;
        return uchar((v & 1) | ((port & 1) ? port << 1 : 0) | (keep2((v >> 6) & 3) << 6));
    }
    // Two voltage codes side by side: 0x0D holds 1 and 3 and stays, 0x0E holds 2 and 3 and becomes
    // 0x0C.
    if (field == u"ant flags2")
        return uchar(keep2(v & 3) | (keep2((v >> 2) & 3) << 2));
    if (field == u"ant type") {
        // Codes 1 and 2 in bits 2 and 3 are the known types; 0x0C, code 3, is written as 0.
        const int type = (v >> 2) & 3;
        return uchar((type == 1 || type == 2) ? type << 2 : 0);
    }
    if (field == u"sat flags")
        return uchar(v & 0x05);
    // For example 0x07 comes back as 0x15: bits 0 and 2 stay, bit 1 goes and bit 4 is added.
    if (field == u"ch flags") // Favorite comes from Favorites[1], which is 0 here
        return uchar((v & 0x05) | 0x10);
    if (field == u"ch favourites")
        return uchar(v);
    if (field == u"sat position")
        return uchar(v);
    // A field name without a branch above is expected to be written as 0, so a new row in
    // everyFlagCode_data needs its rule here as well.
    return 0;
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds a slot from the one of the same
// name with _data, once per row. The tests share no state: each builds its own list and image, so
// they can be run alone or moved.
class TestImage : public QObject {
    Q_OBJECT

private slots:
    void emptySave();
    void fullListRoundTrip();
    void everyFlagCode_data();
    void everyFlagCode();
    void decodedValues();
    void referencesOutsideTables();
    void missingTransponderKeepsRadioBit_data();
    void missingTransponderKeepsRadioBit();
    void countBounds_data();
    void countBounds();
    void shortStreams_data();
    void shortStreams();
    void saveRefusesWhatDoesNotFit_data();
    void saveRefusesWhatDoesNotFit();
    void saveSetsFavoriteFromList();
    void wideAngleKeepsSide();
    void deviceReadsOnlyWhatCountsCallFor();
    void failedWrite();
};

// Compares the whole image and not just the header, so a stray byte in an unused record slot is
// caught too.
void TestImage::emptySave()
{
    TQIRAData db;
    const QByteArray out = saved(db);
    QCOMPARE(out.size(), TQIRAData::ImageSize);
    // The two ones at 8 and 10 are the bytes Image sets as well; the counts and LNumber of an
    // empty list are zero.
    QByteArray expected(TQIRAData::ImageSize, '\0');
    std::memcpy(expected.data(), "dudazave", 8);
    expected[8] = 1;
    expected[10] = 1;
    QVERIFY(out == expected);
}

// The list comparison shows that reading loses nothing IsEqual looks at; the byte comparison of a
// second save shows that the list read back also writes the same image.
void TestImage::fullListRoundTrip()
{
    TQIRAData db;
    fixture::FillFullList(db);
    const QByteArray first = saved(db);
    QCOMPARE(first.size(), TQIRAData::ImageSize);

    TQIRAData back;
    QVERIFY(!ImageFormat::Read(QByteArrayView(first), back).Failed());
    QVERIFY(back.IsEqual(db));
    QCOMPARE(saved(back), first);

    // The same through a device.
    QBuffer buffer;
    // Open both ways, so the same buffer takes the save and then serves the load. After the save
    // its position is at the end.
    buffer.open(QIODevice::ReadWrite);
    QVERIFY(!ImageFormat::Write(back, buffer).Failed());
    QCOMPARE(buffer.data(), first);
    TQIRAData viaDevice;
    QVERIFY(!ImageFormat::Read(buffer, viaDevice).Failed()); // rewinds to the start itself
    QVERIFY(viaDevice.IsEqual(db));
}

// Eight fields with all 256 values each make 2048 rows, named like "tp flags 7f".
void TestImage::everyFlagCode_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    // The offsets point into the first record of each table, so the image in everyFlagCode needs
    // at least one record of each kind for the reader to get to the byte.
    const struct {
        const char *name;
        int offset;
    } fields[] = {
        {"tp flags", kTp + 4},        {"ant flags1", kAnt + 4},      {"ant flags2", kAnt + 5},
        {"ant type", kAnt + 8},       {"sat flags", kSat + 8},       {"sat position", kSat + 9},
        {"ch flags", kCh + 12},       {"ch favourites", kCh + 31},
    };
    for (const auto &f : fields)
        for (int v = 0; v < 256; ++v)
            QTest::addRow("%s %02x", f.name, v) << QString::fromLatin1(f.name) << f.offset << v;
}

void TestImage::everyFlagCode()
{
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(int, value);
    // One record per table, with the references left at index 0, so they all resolve and the byte
    // under test is the one thing that varies.
    Image img(1, 1, 1, 1);
    img.put(offset, uchar(value));
    TQIRAData db;
    QVERIFY(!ImageFormat::Read(QByteArrayView(img.bytes), db).Failed());
    const QByteArray first = saved(db);
    // Just the tested byte is compared, since the writer may normalise others. As int, a mismatch
    // is printed as a number.
    QCOMPARE(int(byteAt(first, offset)), int(canonical(field, value)));
    // What the program wrote reads and writes back byte for byte.
    TQIRAData again;
    QVERIFY(!ImageFormat::Read(QByteArrayView(first), again).Failed());
    QCOMPARE(saved(again), first);
}

// Reads one image with a hand-set value in nearly every field and checks what each decodes to,
// then checks how the unusual ones are written back.
void TestImage::decodedValues()
{
    Image img(2, 6, 2, 1, 0x1234);
    // Bit 15 is the west flag and the rest the angle in tenths of a degree: 192 is 19.2.
    img.put16(kSat + 4, 0x8000 | 192);                  // 19.2 west
    img.put(kSat + 9, 0);                               // position -90
    // The field runs from byte 10 to 27, the end of the 28-byte record. With all 18 bytes used
    // there is no closing zero, so the reader has to stop at 17 characters and not run into the
    // next satellite.
    img.putText(kSat + 10, "ABCDEFGHIJKLMNOPQR");        // 18 bytes, no zero
    img.putText(kSat + 28 + 10, "Astra \xe9\x80");       // 1252 bytes as they are
    // All four low flags on, with FEC code 7, which isn't one of the known codes 1 to 5 and so
    // reads as "auto".
    img.put(kTp + 4, 0x7F);
    img.put(kAnt + 4, 0x01 | (5 << 1) | (3 << 6));       // universal, port c, 22 kHz
    img.put(kAnt + 5, 0x01 | (3 << 2));                  // 0 V, 18 V
    img.put(kAnt + 8, 1 << 2);                           // DiSEqC
    img.put(kAnt + 12 + 4, 2 << 6);                      // tone code 10: not forced
    // Bit 15 marks radio and the low 15 bits are a zero-based index, here 5, the last of the six
    // transponders.
    img.put16(kCh + 8, 0x8005);                          // radio, sixth transponder
    img.put(kCh + 12, 0x07);
    // Fills bytes 14 to 30, right up to the favourites byte at 31, so a read past the name would
    // pick up 0x81.
    img.putText(kCh + 14, "12345678901234567");          // 17 bytes: cut to 16
    // Bit 0 is Favorites[1] and bit 7 is Favorites[8]; the list numbers start at 1.
    img.put(kCh + 31, 0x81);
    // Byte 34 is the satellite index and 35 the antenna index. Both are 1, the second record, so a
    // reference left at its default can't pass.
    img.put(kCh + 34, 1);
    img.put(kCh + 35, 1);

    TQIRAData db;
    QVERIFY(!ImageFormat::Read(QByteArrayView(img.bytes), db).Failed());
    QVERIFY(db.SignatureFound);
    QCOMPARE(db.LNumber, quint16(0x1234));
    const TSateliteRec *s = db.Satelites.Get(0);
    QCOMPARE(s->Angle, quint16(192));
    QCOMPARE(s->EastWest, 'w');
    QCOMPARE(s->Position, -90);
    QVERIFY(s->Name == "ABCDEFGHIJKLMNOPQ");
    // The second satellite's angle word is zero: without bit 15 the side is east.
    QCOMPARE(db.Satelites.Get(1)->EastWest, 'e');
    QVERIFY(db.Satelites.Get(1)->Name == QByteArray("Astra \xe9\x80"));
    const TTransponderRec *t = db.Transponders.Get(0);
    QCOMPARE(t->Polar, 'h');
    QVERIFY(t->Tone22K == "22" && t->Volt1418 == "18" && t->Volt012 == "12" && t->Fec == "auto");
    const TAntenaRec *a = db.Antenas.Get(0);
    QCOMPARE(a->Universal, quint8(1));
    QCOMPARE(a->Diseqc, 'c');
    QVERIFY(a->Tone22K == "22" && a->Volt012 == "0" && a->Volt1418 == "18");
    QCOMPARE(a->AntennaType, 'd');
    QVERIFY(db.Antenas.Get(1)->Tone22K == "n");
    const TChannelRec *c = db.Channels.Get(0);
    QVERIFY(c->Radio);
    QCOMPARE(c->Transponder, db.Transponders.Get(5));
    QVERIFY(c->Scramble && c->Favorite && c->Lock);
    QVERIFY(c->Name == "1234567890123456");
    QVERIFY(c->Favorites[1] && c->Favorites[8] && !c->Favorites[2]);
    QCOMPARE(c->Satelite, db.Satelites.Get(1));
    QCOMPARE(c->Antena, db.Antenas.Get(1));

    const QByteArray out = saved(db);
    QCOMPARE(int(byteAt(out, kTp + 4)), 0x0F);
    // The explicit length takes in the closing zero. Byte 18, the R, is now that zero, because the
    // reader kept 17 characters.
    QCOMPARE(QByteArray(out.constData() + kSat + 10, 18), QByteArray("ABCDEFGHIJKLMNOPQ\0", 18));

    // Position 200 is stored as 34 and so reads back as -56.
    db.Satelites.Get(0)->Position = 200;
    const QByteArray pos = saved(db);
    // Positions are stored plus 90 in one byte: 200 + 90 = 290, less 256 is 34, and reading takes
    // 90 off again. Values from -90 to 165 come through unchanged.
    QCOMPARE(int(byteAt(pos, kSat + 9)), 34);
    TQIRAData back;
    QVERIFY(!ImageFormat::Read(QByteArrayView(pos), back).Failed());
    QCOMPARE(back.Satelites.Get(0)->Position, -56);
}

// An index past the end of its table must give the table's placeholder record and not an error,
// and the placeholder must go out as 255 whatever the index was before.
void TestImage::referencesOutsideTables()
{
    Image img(1, 1, 1, 2);
    img.put(kTp + 6, 200);
    // With one satellite, index 1 is the first one out of range, which checks the exact edge; 200
    // above is far beyond it.
    img.put(kAnt + 6, 1);
    img.put16(kCh + 8, 3);
    img.put(kCh + 34, 7);
    img.put(kCh + 35, 255);
    TQIRAData db;
    QVERIFY(!ImageFormat::Read(QByteArrayView(img.bytes), db).Failed());
    QCOMPARE(db.Transponders.Get(0)->Satelite, db.Satelites.Placeholder());
    QCOMPARE(db.Antenas.Get(0)->Satelite, db.Satelites.Placeholder());
    const TChannelRec *c = db.Channels.Get(0);
    QCOMPARE(c->Transponder, db.Transponders.Placeholder());
    QCOMPARE(c->Satelite, db.Satelites.Placeholder());
    QCOMPARE(c->Antena, db.Antenas.Placeholder());
    const QByteArray out = saved(db);
    QCOMPARE(int(byteAt(out, kTp + 6)), 255);
    QCOMPARE(int(byteAt(out, kAnt + 6)), 255);
    QCOMPARE(int(byteAt(out, kCh + 34)), 255);
    QCOMPARE(int(byteAt(out, kCh + 35)), 255);
    // The second channel's references (all zero) name existing records.
    QCOMPARE(db.Channels.Get(1)->Transponder, db.Transponders.Get(0));
}

void TestImage::missingTransponderKeepsRadioBit_data()
{
    QTest::addColumn<bool>("radio");
    QTest::newRow("television") << false;
    QTest::newRow("radio") << true;
}

void TestImage::missingTransponderKeepsRadioBit()
{
    QFETCH(bool, radio);
    TQIRAData db;
    fixture::Add(db.Channels, {.Radio = radio});
    const QByteArray out = saved(db);
    // Puts the little-endian transponder word together again from its two bytes.
    const quint16 word = quint16(byteAt(out, kCh + 8) | (byteAt(out, kCh + 9) << 8));
    // A missing transponder is all ones in the low 15 bits, and bit 15 still tells radio from
    // television. Writing 0xFFFF for both would turn a television channel into radio on the next
    // load.
    QCOMPARE(word, quint16(radio ? 0xFFFF : 0x7FFF));
    TQIRAData back;
    QVERIFY(!ImageFormat::Read(QByteArrayView(out), back).Failed());
    QCOMPARE(back.Channels.Get(0)->Radio, radio);
    QCOMPARE(back.Channels.Get(0)->Transponder, back.Transponders.Placeholder());
}

// Each limit with the first count beyond it. For transponders and antennas the reader goes by the
// room between tables; for satellites and channels it stops sooner, at 127 and 2500, though the
// space up to the next table or the image's end would hold more.
void TestImage::countBounds_data()
{
    QTest::addColumn<int>("sats");
    QTest::addColumn<int>("tps");
    QTest::addColumn<int>("ants");
    QTest::addColumn<int>("chs");
    QTest::addColumn<bool>("ok");
    QTest::newRow("127 satellites") << 127 << 0 << 0 << 0 << true;
    QTest::newRow("128 satellites") << 128 << 0 << 0 << 0 << false;
    QTest::newRow("255 satellites") << 255 << 0 << 0 << 0 << false;
    QTest::newRow("2048 transponders") << 0 << 2048 << 0 << 0 << true;
    QTest::newRow("2069 transponders") << 0 << 2069 << 0 << 0 << true;
    QTest::newRow("2070 transponders") << 0 << 2070 << 0 << 0 << false;
    QTest::newRow("2500 transponders") << 0 << 2500 << 0 << 0 << false;
    QTest::newRow("127 antennas") << 0 << 0 << 127 << 0 << true;
    QTest::newRow("149 antennas") << 0 << 0 << 149 << 0 << true;
    QTest::newRow("150 antennas") << 0 << 0 << 150 << 0 << false;
    QTest::newRow("2500 channels") << 0 << 0 << 0 << 2500 << true;
    QTest::newRow("2501 channels") << 0 << 0 << 0 << 2501 << false;
    // A channel count of zero mustn't end the read early: the other three tables are still filled.
    QTest::newRow("no channels, others read") << 3 << 4 << 5 << 0 << true;
}

void TestImage::countBounds()
{
    QFETCH(int, sats);
    QFETCH(int, tps);
    QFETCH(int, ants);
    QFETCH(int, chs);
    QFETCH(bool, ok);
    Image img(sats, tps, ants, chs);
    TQIRAData db;
    const TListFault read = ImageFormat::Read(QByteArrayView(img.bytes), db);
    QCOMPARE(!read.Failed(), ok);
    // Holds for refused images too: the signature is recognised before the counts are judged.
    QVERIFY(db.SignatureFound);
    if (ok) {
        QCOMPARE(db.Satelites.Count(), sats);
        QCOMPARE(db.Transponders.Count(), tps);
        QCOMPARE(db.Antenas.Count(), ants);
        QCOMPARE(db.Channels.Count(), chs);
        // The regions' room is more than the receiver's tables: such an
        // image opens, and is written again only once it fits.
        if (!db.TablesOverLimits().isEmpty()) {
            // Reached by the rows with 2069 transponders and 149 antennas, which the reader takes
            // but which are over the limits of 2048 and 127.
            QByteArray out;
            const TListFault fault = ImageFormat::Write(db, out);
            QVERIFY(fault.Failed());
            QCOMPARE(fault.Cause, TListFault::OverLimits);
            return;
        }
        const QByteArray first = saved(db);
        TQIRAData again;
        QVERIFY(!ImageFormat::Read(QByteArrayView(first), again).Failed());
        QCOMPARE(saved(again), first);
    } else {
        // Counts are refused before any record is added, unlike a stream that ends early, which
        // keeps the records already read.
        QCOMPARE(db.Satelites.Count() + db.Transponders.Count() + db.Antenas.Count() + db.Channels.Count(), 0);
        QVERIFY(!ListFaultText(read).isEmpty());
    }
}

void TestImage::shortStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("signature");
    QTest::addColumn<int>("satsRead");
    QTest::addColumn<int>("chsRead");
    // Three satellites, one transponder, one antenna and two channels; the rows below cut this
    // image at chosen places.
    const QByteArray full = Image(3, 1, 1, 2, 9).bytes;
    QTest::newRow("empty") << QByteArray() << false << false << 0 << 0;
    QTest::newRow("7 bytes of magic") << full.left(7) << false << false << 0 << 0;
    QTest::newRow("wrong magic") << QByteArray("dudazavE").append(full.mid(8)) << false << false << 0 << 0;
    QTest::newRow("magic only") << full.left(8) << false << true << 0 << 0;
    QTest::newRow("31 bytes") << full.left(31) << false << true << 0 << 0;
    // The header is 32 bytes. With all counts zero nothing after it is needed, so it passes as a
    // whole list, while 31 bytes fail.
    QTest::newRow("32 bytes, counts 0") << Image(0, 0, 0, 0).bytes.left(32) << true << true << 0 << 0;
    // Two whole satellites and 27 of the third's 28 bytes: the broken record isn't added, the two
    // before it stay.
    QTest::newRow("inside satellites") << full.left(kSat + 2 * 28 + 27) << false << true << 2 << 0;
    QTest::newRow("inside channels") << full.left(kCh + 36 + 35) << false << true << 3 << 1;
    // The channel table is the last thing read, so an image may end right after its second record,
    // far short of the full size.
    QTest::newRow("exactly the channels") << full.left(kCh + 72) << true << true << 3 << 2;
    QTest::newRow("longer than an image") << full + QByteArray(100, 'x') << true << true << 3 << 2;
}

void TestImage::shortStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(bool, signature);
    QFETCH(int, satsRead);
    QFETCH(int, chsRead);
    // The same bytes go through the device reader and the byte-array reader, which must agree on
    // result, signature and counts.
    for (bool device : {false, true}) {
        TQIRAData db;
        // A signature flag and a channel left over from before. The read has to clear both even
        // when it fails at once, as the empty stream shows by expecting false and 0.
        db.SignatureFound = true;
        db.Channels.Add();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const TListFault fault = device ? ImageFormat::Read(buffer, db) : ImageFormat::Read(QByteArrayView(bytes), db);
        QCOMPARE(!fault.Failed(), ok);
        QCOMPARE(db.SignatureFound, signature);
        QCOMPARE(db.Satelites.Count(), satsRead);
        QCOMPARE(db.Channels.Count(), chsRead);
        QCOMPARE(ListFaultText(fault).isEmpty(), ok);
    }
}

void TestImage::saveRefusesWhatDoesNotFit_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("ok");
    // The receiver's tables, not the regions' room (2069 and 149).
    QTest::newRow("127 satellites") << 0 << 127 << true;
    QTest::newRow("128 satellites") << 0 << 128 << false;
    QTest::newRow("2048 transponders") << 1 << 2048 << true;
    QTest::newRow("2049 transponders") << 1 << 2049 << false;
    QTest::newRow("2069 transponders") << 1 << 2069 << false;
    QTest::newRow("127 antennas") << 2 << 127 << true;
    QTest::newRow("128 antennas") << 2 << 128 << false;
    QTest::newRow("149 antennas") << 2 << 149 << false;
    // 256 is the count that would turn into 0 in the one-byte header field, making an image that
    // looks valid and has no antennas.
    QTest::newRow("256 antennas") << 2 << 256 << false;
    QTest::newRow("2500 channels") << 3 << 2500 << true;
    QTest::newRow("2501 channels") << 3 << 2501 << false;
}

void TestImage::saveRefusesWhatDoesNotFit()
{
    QFETCH(int, table);
    QFETCH(int, count);
    QFETCH(bool, ok);
    TQIRAData db;
    for (int i = 0; i < count; ++i) {
        if (table == 0)
            db.Satelites.Add();
        else if (table == 1)
            db.Transponders.Add();
        else if (table == 2)
            db.Antenas.Add();
        else
            db.Channels.Add()->Favorite = true; // Favorites[1] false
    }
    // Filled beforehand so that a refused save can be seen to leave the caller's bytes alone.
    QByteArray out("untouched");
    const TListFault fault = ImageFormat::Write(db, out);
    QCOMPARE(!fault.Failed(), ok);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QCOMPARE(!ImageFormat::Write(db, buffer).Failed(), ok);
    if (ok) {
        QCOMPARE(out.size(), TQIRAData::ImageSize);
        TQIRAData back;
        QVERIFY(!ImageFormat::Read(QByteArrayView(out), back).Failed());
        QCOMPARE(back.Satelites.Count() + back.Transponders.Count() + back.Antenas.Count() + back.Channels.Count(),
                 count);
    } else {
        QCOMPARE(out, QByteArray("untouched"));
        // The limits are checked before the first byte goes to the device, so a refused save
        // doesn't leave half an image there.
        QVERIFY(buffer.data().isEmpty());
        for (const TChannelRec *c : db.Channels)
            QVERIFY(c->Favorite); // decided before any Favorite is changed
        // The table and the limit it exceeds, for the save's error.
        const TTableKind tables[] = {TTableKind::Satelites, TTableKind::Transponders, TTableKind::Antenas,
                                     TTableKind::Channels};
        QCOMPARE(fault.Cause, TListFault::OverLimits);
        // Just the one table was filled, so the fault must list that table alone, with its count
        // and its limit.
        const QList<TTableCount> over{{tables[table], count, TQIRAData::MaxRecords(tables[table])}};
        QCOMPARE(fault.Tables, over);
        QCOMPARE(ListFaultText(fault), QStringLiteral("the list does not fit the receiver: %1 %2 (at most %3)")
                                      .arg(count)
                                      .arg(QLatin1String(table == 0   ? "satellites"
                                                         : table == 1 ? "transponders"
                                                         : table == 2 ? "antennas"
                                                                      : "channels"))
                                      .arg(TQIRAData::MaxRecords(tables[table])));
    }
}

void TestImage::saveSetsFavoriteFromList()
{
    TQIRAData db;
    // The two channels disagree with their lists in opposite ways: this one is marked Favorite but
    // isn't in list 1, the next is in list 1 but not marked. The pointer is used after the second
    // Add, so adding mustn't move records.
    TChannelRec *off = fixture::Add(db.Channels, {.Favorite = true});
    TChannelRec *on = db.Channels.Add();
    on->Favorites.Set(1, true);
    const QByteArray out = saved(db);
    QCOMPARE(int(byteAt(out, kCh + 12)), 0x10);
    // 0x12 is the constant 0x10 plus bit 1, Favorite. The save also corrects the record in memory,
    // as the two checks below show.
    QCOMPARE(int(byteAt(out, kCh + 36 + 12)), 0x12);
    QVERIFY(!off->Favorite);
    QVERIFY(on->Favorite);
}

void TestImage::wideAngleKeepsSide()
{
    TQIRAData db;
    // Bit 15 of the angle means west in the image, so the writer must mask it off and take the
    // side from EastWest. Otherwise this satellite would come back as 'w'.
    fixture::Add(db.Satelites, {.Angle = 0x8000 | 130, .EastWest = 'e'}); // angle as from a text file
    TQIRAData back;
    QVERIFY(!ImageFormat::Read(QByteArrayView(saved(db)), back).Failed());
    QCOMPARE(back.Satelites.Get(0)->EastWest, 'e');
    QCOMPARE(back.Satelites.Get(0)->Angle, quint16(130));
}

void TestImage::deviceReadsOnlyWhatCountsCallFor()
{
    Image img(2, 3, 0, 0);
    QByteArray bytes = img.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TQIRAData db;
    QVERIFY(!ImageFormat::Read(buffer, db).Failed());
    // The read ends after the third transponder, 3840 + 36 = 3876. With no antennas or channels
    // the rest of the image isn't touched, which matters on a slow device.
    QCOMPARE(buffer.pos(), qint64(kTp + 3 * 12));
}

void TestImage::failedWrite()
{
    TQIRAData db;
    fixture::FillFullList(db);
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    const TListFault toReadOnly = ImageFormat::Write(db, readOnly);
    QVERIFY(toReadOnly.Failed());
    QVERIFY(!ListFaultText(toReadOnly).isEmpty());
    // Not opened at all, which both the writer and the reader have to report as a fault.
    QBuffer closed;
    QVERIFY(ImageFormat::Write(db, closed).Failed());
    TQIRAData loaded;
    loaded.Channels.Add();
    const TListFault fromClosed = ImageFormat::Read(closed, loaded);
    QVERIFY(fromClosed.Failed()); // not open: refused, and cleared
    QCOMPARE(loaded.Channels.Count(), 0);
    QVERIFY(!ListFaultText(fromClosed).isEmpty());

    // A device that fills up part way: the save fails and says why.
    FailDevice full(50000);
    // The device takes 50000 bytes, less than the 131072 of an image, so the save can't finish.
    QVERIFY(full.open(QIODevice::WriteOnly));
    const TListFault toFull = ImageFormat::Write(db, full);
    QVERIFY(toFull.Failed());
    // The device's own error text has to reach the user through the fault, not just a general
    // failure.
    QVERIFY2(ListFaultText(toFull).contains(QLatin1String("No space left on device")),
             qPrintable(ListFaultText(toFull)));
    QVERIFY(full.written() <= 50000);
}

// No window system is needed: the test runs with a QCoreApplication.
QTEST_GUILESS_MAIN(TestImage)
#include "tst_image.moc"
