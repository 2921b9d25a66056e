// SPDX-License-Identifier: GPL-3.0-or-later
// SatcoDX's SDX lists (files or the download service's), read into a
// scratch list that replaces the target only when the whole read succeeded.

#include "database/formats/SdxFormat.h"

#include "database/NameStore.h"
#include "database/QIRAText.h"
#include "support/Progress.h"
#include "support/Utils.h"

#include <exception>

namespace {

qint64 parse(QByteArrayView text)
{
    // No copy: the number parse only reads the bytes.
    return SafeStrToInt64(QByteArray::fromRawData(text.data(), text.size()));
}

quint16 low16(qint64 v) { return quint16(quint64(v) & 0xFFFFu); }

// Columns count from 1, in characters of the decoded record; a field is
// shorter (or empty) where the line ends.
QString column(const QString &line, qsizetype pos, qsizetype len)
{
    return line.mid(pos - 1, len);
}

qint64 number(const QString &line, qsizetype pos, qsizetype len)
{
    // A character that is no digit makes the field no number, as a byte would.
    return parse(column(line, pos, len).toLatin1());
}

// The record as characters.
QString decode(const QByteArray &line, const SdxFormat::TOptions &options)
{
    TCodePage page = SdxFormat::RecordCodePage(line, options);
    if (page == TCodePage::Utf8 && !IsValidUtf8(line))
        page = TCodePage::Windows1252;
    return DecodeText(line, page);
}

} // namespace

bool IsSdxRecord(QByteArrayView line)
{
    static const char tag[] = "SATCODX";
    if (line.size() < 7)
        return false;
    for (int i = 0; i < 7; ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != tag[i])
            return false;
    }
    return true;
}

TCodePage SdxFormat::RecordCodePage(QByteArrayView line, const TOptions &options)
{
    int version = 0;
    for (qsizetype i = 7; i < 10; ++i) {
        if (i >= line.size() || line[i] < '0' || line[i] > '9')
            return options.CodePage;
        version = version * 10 + (line[i] - '0');
    }
    return version >= 105 ? TCodePage::Utf8 : options.CodePage;
}

QStringList SdxFormat::PreviewNames(const QList<QByteArray> &lines, TCodePage page, int count)
{
    QStringList names;
    const TOptions options{page};
    for (const QByteArray &line : lines) {
        if (names.size() >= count)
            break;
        if (!IsSdxRecord(line))
            continue;
        const QString record = decode(line, options);
        names << QString(column(record, 44, 8) + column(record, 116, 12)).trimmed();
    }
    return names;
}

TListFault SdxFormat::Read(const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress,
                           const TOptions &options)
{
    if (JoinedSize(lines) > MaxListFileSize)
        return TListFault{TListFault::TooLarge};
    const auto full = [] { return TListFault{TListFault::TablesFull}; };
    try {
        TQIRAData scratch;
        TNameStore names;
        const qsizetype n = lines.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (progress) {
                if (i % 100 == 0)
                    progress->step(i, n);
                if (progress->cancelled())
                    return TListFault{TListFault::Cancelled};
            }
            if (!IsSdxRecord(lines[i]))
                continue;
            const QString line = decode(lines[i], options);
            // Positions count eastwards from 0 to 3600; anything else is no
            // place in the sky and the record is skipped.
            const qint64 a = number(line, 52, 4);
            if (a < 0 || a > 3600)
                continue;
            const bool west = a > 1800;
            const quint16 angle = quint16(west ? 3600 - a : a);

            TChannelRec *ch = scratch.Channels.Add();
            TSateliteRec *sat = scratch.FindSatelite(angle, west ? 'w' : 'e', names.Satellite(column(line, 11, 18)), true);
            if (!sat)
                return full();
            ch->Satelite = sat;
            TAntenaRec *ant = scratch.FindAntena(sat, true);
            if (!ant)
                return full();
            ch->Antena = ant;
            const quint16 frequency = low16(number(line, 34, 6));
            const char polar = column(line, 43, 1) == u"1" ? 'h' : 'v';
            const quint16 symbol = low16(number(line, 70, 5));
            TTransponderRec *tp = scratch.FindTransponder(sat, frequency, true, symbol, polar);
            if (!tp)
                return full();
            ch->Transponder = tp;

            names.Channel(*ch, column(line, 44, 8) + column(line, 116, 12));
            ch->ServiceID = low16(number(line, 88, 5));
            ch->VideoPid = low16(number(line, 76, 4));
            ch->AudioPid = low16(number(line, 80, 4));
            ch->PcrPid = low16(number(line, 84, 4));
            ch->TxtPid = 0;
            ch->Scramble = column(line, 112, 3) != u"___";
            const QString radio = column(line, 29, 1);
            ch->Radio = radio == u"R" || radio == u"r";
            ch->Favorite = false;
            ch->Lock = false;
            ch->Favorites.Clear();
        }
        // Lines that are no records, or records for no place in the sky, are
        // skipped; a file of nothing else is no channel list.
        if (scratch.Channels.Count() == 0)
            return TListFault{TListFault::NoSdxRecords};
        scratch.SignatureFound = true;
        names.HandOver(scratch, db);
        return TListFault();
    } catch (const std::exception &) {
        return TListFault{TListFault::NoMemory};
    }
}
