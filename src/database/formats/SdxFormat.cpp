// SatcoDX's SDX lists (files or the download service's), read into a
// scratch list that replaces the target only when the whole read succeeded.

#include "database/formats/SdxFormat.h"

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

// Columns count from 1; a field is shorter (or empty) where the line ends.
QByteArrayView column(const QByteArray &line, qsizetype pos, qsizetype len)
{
    const qsizetype start = pos - 1;
    if (start >= line.size())
        return QByteArrayView();
    return QByteArrayView(line).sliced(start, qMin(len, line.size() - start));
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

TListFault SdxFormat::Read(const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress,
                           const TOptions &options)
{
    Q_UNUSED(options);
    if (JoinedSize(lines) > MaxListFileSize)
        return TListFault{TListFault::TooLarge};
    const auto full = [] { return TListFault{TListFault::TablesFull}; };
    try {
        TQIRAData scratch;
        const qsizetype n = lines.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (progress) {
                if (i % 100 == 0)
                    progress->step(i, n);
                if (progress->cancelled())
                    return TListFault{TListFault::Cancelled};
            }
            const QByteArray &line = lines[i];
            if (!IsSdxRecord(line))
                continue;
            // Positions count eastwards from 0 to 3600; anything else is no
            // place in the sky and the record is skipped.
            const qint64 a = parse(column(line, 52, 4));
            if (a < 0 || a > 3600)
                continue;
            const bool west = a > 1800;
            const quint16 angle = quint16(west ? 3600 - a : a);

            TChannelRec *ch = scratch.Channels.Add();
            TSateliteRec *sat = scratch.FindSatelite(angle, west ? 'w' : 'e', column(line, 11, 18), true);
            if (!sat)
                return full();
            ch->Satelite = sat;
            TAntenaRec *ant = scratch.FindAntena(sat, true);
            if (!ant)
                return full();
            ch->Antena = ant;
            const quint16 frequency = low16(parse(column(line, 34, 6)));
            const char polar = column(line, 43, 1) == QByteArrayView("1") ? 'h' : 'v';
            const quint16 symbol = low16(parse(column(line, 70, 5)));
            TTransponderRec *tp = scratch.FindTransponder(sat, frequency, true, symbol, polar);
            if (!tp)
                return full();
            ch->Transponder = tp;

            ch->Name = column(line, 44, 8).toByteArray() + column(line, 116, 12).toByteArray();
            ch->ServiceID = low16(parse(column(line, 88, 5)));
            ch->VideoPid = low16(parse(column(line, 76, 4)));
            ch->AudioPid = low16(parse(column(line, 80, 4)));
            ch->PcrPid = low16(parse(column(line, 84, 4)));
            ch->TxtPid = 0;
            ch->Scramble = column(line, 112, 3) != QByteArrayView("___");
            const QByteArrayView radio = column(line, 29, 1);
            ch->Radio = radio == QByteArrayView("R") || radio == QByteArrayView("r");
            ch->Favorite = false;
            ch->Lock = false;
            ch->Favorites.Clear();
        }
        // Lines that are no records, or records for no place in the sky, are
        // skipped; a file of nothing else is no channel list.
        if (scratch.Channels.Count() == 0)
            return TListFault{TListFault::NoSdxRecords};
        scratch.SignatureFound = true;
        db.TakeOver(scratch);
        return TListFault();
    } catch (const std::exception &) {
        return TListFault{TListFault::NoMemory};
    }
}
