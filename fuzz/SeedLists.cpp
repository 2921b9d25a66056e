// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeedLists.h"

#include "DbFixture.h"
#include "database/QIRAData.h"
#include "database/ListPack.h"
#include "database/QIRAText.h"
#include "database/RecoveryFile.h"
#include "database/formats/ImageFormat.h"
#include "database/formats/TextFormat.h"
#include "support/Ansi.h"
#include "support/Lang.h"

#include <QtGlobal>

namespace {

// The reader's bounds of the image: as many records as each region holds.
constexpr int ImageTransponders = 2069;
constexpr int ImageAntenas = 149;

QByteArray number(qint64 v) { return QByteArray::number(v); }

// The full fixture list with one record more than the limit in every table.
void addPastLimits(TQIRAData &db)
{
    TSateliteRec *sat = db.Satelites.Add();
    sat->Name = "One too many";
    sat->Angle = 1795;
    sat->EastWest = 'e';
    TTransponderRec *tp = db.Transponders.Add();
    tp->Satelite = sat;
    tp->Frequency = 12999;
    tp->Symbol = 30000;
    tp->Polar = 'h';
    TAntenaRec *ant = db.Antenas.Add();
    ant->Satelite = sat;
    TChannelRec *ch = db.Channels.Add();
    ch->Name = "Channel 2501";
    ch->Satelite = sat;
    ch->Transponder = tp;
    ch->Antena = ant;
    ch->ServiceID = 2501;
}

QByteArray imageOf(TQIRAData &db)
{
    QByteArray image;
    const TListFault fault = ImageFormat::Write(db, image);
    if (fault.Failed())
        qFatal("seed list does not fit the image: %s", qPrintable(ListFaultText(fault)));
    return image;
}

QByteArray textOf(const TQIRAData &db, bool extended)
{
    QList<QByteArray> lines;
    TextFormat::Write(db, extended, lines);
    return JoinLines(lines);
}

void put16(QByteArray &image, int at, int v)
{
    image[at] = char(v & 0xFF);
    image[at + 1] = char((v >> 8) & 0xFF);
}

QList<TSeedFile> imageSeeds()
{
    TQIRAData db;
    fixture::FillFullList(db);
    QList<TSeedFile> seeds{{"full.Dat", imageOf(db)}};
    // Every region as full as the reader allows (the writer stops at the
    // receiver's tables: the records past them are left as zeros), then each
    // count one past it (header bytes 11 antennas, 12 satellites, 16
    // transponders, 20 channels).
    QByteArray atLimits = seeds.first().Bytes;
    atLimits[11] = char(ImageAntenas);
    put16(atLimits, 16, ImageTransponders);
    seeds.append({"at-limits.Dat", atLimits});
    QByteArray past = atLimits;
    past[11] = char(ImageAntenas + 1);
    seeds.append({"past-antennas.Dat", past});
    past = atLimits;
    past[12] = char(TQIRAData::MaxSatelites + 1);
    seeds.append({"past-satellites.Dat", past});
    past = atLimits;
    put16(past, 16, ImageTransponders + 1);
    seeds.append({"past-transponders.Dat", past});
    past = atLimits;
    put16(past, 20, TQIRAData::MaxChannels + 1);
    seeds.append({"past-channels.Dat", past});
    seeds.append({"ends-in-channels.Dat", atLimits.first(100000)});
    return seeds;
}

QList<TSeedFile> textSeeds()
{
    TQIRAData db;
    fixture::FillFullList(db);
    QList<TSeedFile> seeds{{"full-plain.Txt", textOf(db, false)}, {"full-extended.Txt", textOf(db, true)}};
    addPastLimits(db);
    seeds.append({"past-limits.Txt", textOf(db, true)});
    return seeds;
}

// A MAX file of the list: transponders in the first block, channels in the
// second, in the field forms the reader decodes (a satellite of its table
// by number, frequency and symbol rate framed by letters, hexadecimal flags
// and positions).
QByteArray maxOf(const TQIRAData &db)
{
    QByteArray out = "/* Galaxis \"Editor\" list */\r\n{\r\n";
    for (const TTransponderRec *tp : db.Transponders) {
        out += "  {" + number(db.Satelites.IndexOf(tp->Satelite) % 24 + 1) + ", a, b, c, d, e, f, \"xx"
            + number(tp->Frequency) + "xx\", \"xx" + number(tp->Symbol) + "x\", j, "
            + (tp->Polar == 'v' ? "0x200" : "0x0") + "},\r\n";
    }
    out += "}\r\n{\r\n";
    for (const TChannelRec *ch : db.Channels) {
        out += QByteArray("  {1, ") + (ch->Radio ? "2" : "1") + ", \"" + ch->Name.toByteArray() + "\", 0x"
            + QByteArray::number(db.Transponders.IndexOf(ch->Transponder), 16) + ", 0x"
            + QByteArray::number(ch->ServiceID, 16) + ", " + (ch->Lock ? "1" : "0") + ", "
            + (ch->Scramble ? "1" : "0") + "},\r\n";
    }
    return out + "}\r\n";
}

QList<TSeedFile> maxSeeds()
{
    TQIRAData db;
    fixture::FillFullList(db);
    QList<TSeedFile> seeds{{"full.Max", maxOf(db)}};
    addPastLimits(db);
    seeds.append({"past-limits.Max", maxOf(db)});
    // The reader keeps at most 65 536 records of a block.
    seeds.append({"past-record-cap.Max", "{" + QByteArray("{},").repeated(65537) + "}\r\n{{}}\r\n"});
    return seeds;
}

// One SDX line for a channel: fields at their columns (from 1), positions
// counted eastwards in tenths of a degree.
QByteArray sdxLine(const TChannelRec &ch)
{
    QByteArray line(128, ' ');
    const auto put = [&line](int column, const QByteArray &text) {
        line.replace(column - 1, text.size(), text);
    };
    const QByteArray name = ch.Name.toByteArray().leftJustified(20, ' ');
    const TSateliteRec &sat = *ch.Satelite;
    put(1, "SATCODX103");
    put(11, sat.Name.toByteArray().leftJustified(18, ' ', true));
    put(29, ch.Radio ? "R" : "T");
    put(34, number(ch.Transponder->Frequency).leftJustified(6, ' '));
    put(43, ch.Transponder->Polar == 'h' ? "1" : "0");
    put(44, name.first(8));
    put(52, number(sat.EastWest == 'w' ? 3600 - sat.Angle : sat.Angle).rightJustified(4, '0'));
    put(70, number(ch.Transponder->Symbol).leftJustified(5, ' '));
    put(76, number(ch.VideoPid % 10000).rightJustified(4, ' '));
    put(80, number(ch.AudioPid % 10000).rightJustified(4, ' '));
    put(84, number(ch.PcrPid % 10000).rightJustified(4, ' '));
    put(88, number(ch.ServiceID).rightJustified(5, ' '));
    put(112, ch.Scramble ? "C:1" : "___");
    put(116, name.sliced(8, 12));
    return line;
}

QByteArray sdxOf(const TQIRAData &db)
{
    QList<QByteArray> lines;
    for (const TChannelRec *ch : db.Channels)
        lines.append(sdxLine(*ch));
    return JoinLines(lines);
}

QList<TSeedFile> sdxSeeds()
{
    TQIRAData db;
    fixture::FillFullList(db);
    const QByteArray full = sdxOf(db);
    // Each past one more record than its table holds, with every record in
    // use: the first two are refused, the third is a list of 2501 channels.
    TQIRAData more;
    addPastLimits(more);
    TChannelRec *extra = more.Channels.Get(0);
    const QByteArray newSatellite = sdxLine(*extra);
    extra->Satelite = db.Satelites.Get(0);
    const QByteArray newTransponder = sdxLine(*extra);
    const QByteArray newChannel = sdxLine(*db.Channels.Get(0));
    return {{"full.Sdx", full},
            {"past-satellites.Sdx", full + newSatellite + "\r\n"},
            {"past-transponders.Sdx", full + newTransponder + "\r\n"},
            {"past-channels.Sdx", full + newChannel + "\r\n"}};
}

QList<TSeedFile> langSeeds()
{
    const QByteArray builtIn = TLang::LoadBuiltIn().join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    return {{"builtin.LNG", builtIn},
            {"builtin-1252.LNG", StringToAnsi(QString::fromUtf8(builtIn))},
            {"numbers.LNG", "0000 zero\r\n9999 last\r\n99999 five digits\r\n10000 four of them\r\n"}};
}

// The packed full list, alone and in a recovery file, and one past the
// limits (which only these forms keep).
QList<TSeedFile> recoverySeeds()
{
    TQIRAData db;
    fixture::FillFullList(db);
    TRecoveryInfo info;
    info.FileName = QStringLiteral("/home/user/lista.Dat");
    info.Port = 1;
    QList<TSeedFile> seeds{{"full.pack", PackList(db)}, {"full.recovery", EncodeRecovery(db, info)}};
    addPastLimits(db);
    seeds.append({"past-limits.recovery", EncodeRecovery(db, TRecoveryInfo())});
    return seeds;
}

} // namespace

QList<QByteArray> SeedTargets()
{
    return {"fuzz_image", "fuzz_text", "fuzz_max", "fuzz_sdx", "fuzz_lang", "fuzz_recovery"};
}

QList<TSeedFile> GeneratedSeeds(QByteArrayView target)
{
    if (target == "fuzz_image")
        return imageSeeds();
    if (target == "fuzz_text")
        return textSeeds();
    if (target == "fuzz_max")
        return maxSeeds();
    if (target == "fuzz_sdx")
        return sdxSeeds();
    if (target == "fuzz_lang")
        return langSeeds();
    if (target == "fuzz_recovery")
        return recoverySeeds();
    return {};
}
