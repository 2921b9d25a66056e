// SPDX-License-Identifier: GPL-3.0-or-later
// Galaxis Editor's MAX lists, read into a scratch list that replaces the
// target only when the whole read succeeded.

#include "database/formats/MaxFormat.h"

#include "database/NameStore.h"

#include "database/QIRAText.h"
#include "support/Progress.h"
#include "support/Utils.h"

#include <exception>
#include <limits>
#include <utility>

namespace {

qint64 parse(QByteArrayView text)
{
    // No copy: the number parse only reads the bytes.
    return SafeStrToInt64(QByteArray::fromRawData(text.data(), text.size()));
}

quint16 low16(qint64 v) { return quint16(quint64(v) & 0xFFFFu); }

// A position read from a file as a table position; -1 (the placeholder) when
// it cannot be one.
int tablePosition(qint64 v)
{
    return v >= 0 && v <= std::numeric_limits<int>::max() ? int(v) : -1;
}

// MAX files name no satellites: their numbers refer to this table. Kept as
// text, as the lists it came from, and converted when a file is read.
struct TMaxSatelite {
    const char *LnbLow, *LnbHigh, *Angle, *EastWest, *Name, *Diseqc12, *Position, *LnbType;
};

const TMaxSatelite MaxSatelites[24] = {
    {"9750", "10600", "130", "e", "Hotbird", "N", "0", "0"},
    {"9750", "10600", "192", "e", "Astra", "N", "0", "0"},
    {"9750", "10600", "160", "e", "Eutel W2", "N", "0", "0"},
    {"9750", "10600", "100", "e", "Eutel W1", "N", "0", "0"},
    {"9750", "10600", "70", "e", "Eutel W3", "N", "0", "0"},
    {"9750", "10600", "50", "e", "Sirius 2, 3", "N", "0", "0"},
    {"9750", "10600", "50", "w", "Telecom 2C", "N", "0", "0"},
    {"9750", "10600", "8", "w", "Thor 2,3", "N", "0", "0"},
    {"9750", "10600", "110", "w", "Express 3A", "N", "0", "0"},
    {"9750", "10600", "80", "w", "Telecom 2D", "N", "0", "0"},
    {"5150", "10750", "180", "w", "Intelsat 901", "N", "0", "0"},
    {"5150", "10600", "215", "w", "NSS K, 833, 7", "N", "0", "0"},
    {"9750", "10600", "275", "w", "Intelsat 907", "N", "0", "0"},
    {"9750", "10600", "300", "w", "Hispa", "N", "0", "0"},
    {"9750", "10600", "70", "w", "Nile 101,102", "N", "0", "0"},
    {"9750", "10600", "235", "e", "Astra 3A", "N", "0", "0"},
    {"9750", "10600", "260", "e", "Arab 2A, 3A", "N", "0", "0"},
    {"9750", "10600", "282", "e", "Astra 2A,2B,2D", "N", "0", "0"},
    {"9750", "10600", "285", "e", "Eurobird", "N", "0", "0"},
    {"9750", "10600", "305", "e", "Arabsat 2B", "N", "0", "0"},
    {"9750", "10600", "312", "e", "Turksat 1B", "N", "0", "0"},
    {"9750", "10600", "160", "e", "Turksat 1C", "N", "0", "0"},
    {"9750", "10600", "150", "w", "Telstar 12", "N", "0", "0"},
    {"9750", "10600", "1005", "e", "Asiasat 2", "N", "0", "0"},
};

// A MAX record can be two bytes ("{}"): without a cap a 64 MiB file would
// make tens of millions of records. Far more than any receiver list holds;
// records beyond it are ignored like the ones of later blocks.
constexpr int MaxMaxRecords = 65536;
// Records use fields 1 to 11; a run of commas must not become a list of
// millions of empty fields.
constexpr qsizetype MaxMaxFields = 16;
// A record with every field its kind reads (transponders up to field 11,
// channels up to field 7). Shorter ones are read too, but a file needs one
// complete record to count as a MAX list at all.
bool completeMaxRecord(int kind, const QList<QByteArray> &fields)
{
    return (kind == 1 && fields.size() >= 11) || (kind == 2 && fields.size() >= 7);
}

void addMaxSatelites(TQIRAData &db)
{
    for (const TMaxSatelite &row : MaxSatelites) {
        TSateliteRec *s = db.Satelites.Add();
        s->LnbLow = low16(parse(row.LnbLow));
        s->LnbHigh = low16(parse(row.LnbHigh));
        s->Angle = low16(parse(row.Angle));
        s->EastWest = row.EastWest[0];
        s->Name = row.Name;
        s->Diseqc12 = row.Diseqc12[0] == 'Y';
        s->Position = qint32(parse(row.Position));
        s->LnbType = quint8(parse(row.LnbType));

        TAntenaRec *a = db.Antenas.Add();
        a->Satelite = s;
        a->LnbLow = 5150;
        a->LnbHigh = 10750;
        a->Universal = 0;
        a->Diseqc = 'n';
        a->Volt012 = "n";
        a->Tone22K = "n";
        a->AntennaType = 'a';
        a->Volt1418 = "n";
    }
}

// Field n (from 1), empty when the record is shorter.
QByteArrayView fieldAt(const QList<QByteArray> &fields, qsizetype n)
{
    return n >= 1 && n <= fields.size() ? QByteArrayView(fields[n - 1]) : QByteArrayView();
}

// A flag field: "0" (or no field at all) is off, anything else on.
bool flagAt(const QList<QByteArray> &fields, qsizetype n)
{
    return n <= fields.size() && fieldAt(fields, n) != QByteArrayView("0");
}

// The lines as the one text they came from, each ended by CR LF, read a
// byte at a time without joining them: a large file is not held twice.
class TJoinedLines {
public:
    explicit TJoinedLines(const QList<QByteArray> &lines) : FLines(lines), FSize(JoinedSize(lines)) {}
    qsizetype size() const { return FSize; }
    bool atEnd() const { return FLine >= FLines.size(); }
    // Where the byte under the cursor is in the joined text.
    qsizetype pos() const { return FPos; }
    char at() const { return byteAt(FLine, FColumn); }
    // The byte after it; only when pos() + 1 < size().
    char peek() const
    {
        return FColumn + 1 < FLines.at(FLine).size() + 2 ? byteAt(FLine, FColumn + 1) : byteAt(FLine + 1, 0);
    }
    void advance()
    {
        ++FPos;
        if (++FColumn == FLines.at(FLine).size() + 2) {
            ++FLine;
            FColumn = 0;
        }
    }

private:
    char byteAt(qsizetype line, qsizetype column) const
    {
        const QByteArray &text = FLines.at(line);
        return column < text.size() ? text.at(column) : column == text.size() ? '\r' : '\n';
    }

    const QList<QByteArray> &FLines;
    const qsizetype FSize;
    qsizetype FLine = 0;
    qsizetype FColumn = 0;
    qsizetype FPos = 0;
};

} // namespace

qint64 MaxNumber(int kind, QByteArrayView text)
{
    switch (kind) {
    case 0:
        return parse(text);
    case 1:
        if (text.size() < 2)
            return 0;
        if (text[1] == 'x' || text[1] == 'X')
            return SafeStrToInt64("$" + text.sliced(2).toByteArray());
        return parse(text);
    case 2:
        return text.size() > 4 ? parse(text.sliced(2, text.size() - 4)) : 0;
    case 3:
        return text.size() > 3 ? parse(text.sliced(2, text.size() - 3)) : 0;
    default:
        return 0;
    }
}

void AddMaxRecord(TQIRAData &db, int kind, const QList<QByteArray> &fields, TNameStore *names)
{
    if (kind == 1) {
        TTransponderRec *tp = db.Transponders.Add();
        const qint64 sat = MaxNumber(0, fieldAt(fields, 1));
        tp->Satelite = db.Satelites.Get(sat >= 1 ? tablePosition(sat - 1) : -1);
        tp->Frequency = low16(MaxNumber(2, fieldAt(fields, 8)));
        tp->Symbol = low16(MaxNumber(3, fieldAt(fields, 9)));
        tp->Polar = MaxNumber(1, fieldAt(fields, 11)) & 512 ? 'v' : 'h';
        tp->Fec = "auto";
        tp->Volt1418 = "n";
        tp->Tone22K = "n";
        tp->Volt012 = "n";
    } else if (kind == 2) {
        TChannelRec *ch = db.Channels.Add();
        ch->Radio = fieldAt(fields, 2) == QByteArrayView("2");
        if (names)
            names->Channel(*ch, fieldAt(fields, 3));
        else
            ch->Name = fieldAt(fields, 3);
        ch->Transponder = db.Transponders.Get(tablePosition(MaxNumber(1, fieldAt(fields, 4))));
        ch->Satelite = ch->Transponder->Satelite;
        ch->Antena = db.Antenas.Get(db.Satelites.IndexOf(ch->Satelite));
        ch->ServiceID = low16(MaxNumber(1, fieldAt(fields, 5)));
        ch->Lock = flagAt(fields, 6);
        ch->Scramble = flagAt(fields, 7);
        ch->VideoPid = 0;
        ch->AudioPid = 0;
        ch->PcrPid = 0;
        ch->TxtPid = 0;
        ch->Favorite = false;
        ch->Favorites.Clear();
    }
}

TListFault MaxFormat::Read(const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress)
{
    if (JoinedSize(lines) > MaxListFileSize)
        return TListFault{TListFault::TooLarge};
    try {
        TQIRAData scratch;
        TNameStore names;
        addMaxSatelites(scratch);

        TJoinedLines text(lines);
        const qsizetype len = text.size();
        int depth = 0;
        int blocks = 0;
        bool quoted = false;
        bool comment = false;
        bool complete = false;
        QByteArray field;
        QList<QByteArray> fields;

        for (; !text.atEnd(); text.advance()) {
            const qsizetype i = text.pos();
            if (progress) {
                if ((i + 1) % 300 == 0)
                    progress->step(i + 1, len);
                if (progress->cancelled())
                    return TListFault{TListFault::Cancelled};
            }
            const char c = text.at();
            if (c == '\r' || c == '\n')
                continue;
            // A quote inside a comment is comment text: taken as a string it
            // would hide the comment's end and the records after it.
            if (c == '"' && !comment) {
                quoted = !quoted;
                if (!quoted) {
                    // What follows a quoted field up to its comma is not part
                    // of it; a brace ends the skip too, or a missing comma would
                    // swallow the end of the record and the next one.
                    while (text.pos() + 1 < len && text.peek() != ',' && text.peek() != '}' && text.peek() != '{')
                        text.advance();
                }
                continue;
            }
            if (!quoted) {
                const char next = i + 1 < len ? text.peek() : '\0';
                if (c == '*' && next == '/') {
                    comment = false;
                    text.advance();
                    continue;
                }
                if (c == '/' && next == '*') {
                    comment = true;
                    text.advance();
                    continue;
                }
                if (c == '}') {
                    if (depth > 0)
                        --depth;
                    if (depth == 1) {
                        if (!field.isEmpty() && fields.size() < MaxMaxFields)
                            fields.append(field);
                        const int held = blocks == 1 ? scratch.Transponders.Count() : scratch.Channels.Count();
                        if (held < MaxMaxRecords)
                            AddMaxRecord(scratch, blocks, fields, &names);
                        complete = complete || completeMaxRecord(blocks, fields);
                        fields.clear();
                        field.clear();
                    }
                    continue;
                }
                if (c == '{') {
                    if (++depth == 1)
                        ++blocks;
                    continue;
                }
            }
            if (depth != 2 || comment)
                continue;
            if (!quoted && c == ' ')
                continue;
            if (!quoted && c == ',') {
                if (fields.size() < MaxMaxFields)
                    fields.append(std::exchange(field, QByteArray()));
                field.clear();
                continue;
            }
            if (fields.size() < MaxMaxFields)
                field += c;
        }

        if (!complete)
            return TListFault{TListFault::NoMaxRecords};
        scratch.SignatureFound = true;
        names.HandOver(scratch, db);
        return TListFault();
    } catch (const std::exception &) {
        return TListFault{TListFault::NoMemory};
    }
}
