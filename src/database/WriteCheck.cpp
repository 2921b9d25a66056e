// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/WriteCheck.h"

#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"

#include <QStringList>

#include <algorithm>

namespace {

// The first position of a table where the records differ or one list has
// none; -1 when the tables are the same.
template <class Table>
int firstOf(const Table &a, const Table &b)
{
    // Positions past the shorter table are not compared record by record: with 3 records against 5
    // and the first 3 alike, the loop finds nothing and the answer is 3.
    const int shared = std::min(a.Count(), b.Count());
    for (int i = 0; i < shared; ++i)
        if (!TQIRAData::SameRecord(*a.Get(i), *b.Get(i)))
            return i;
    return a.Count() == b.Count() ? -1 : shared;
}

// The runs of bytes outside `records` where the two images differ; a byte
// that one image lacks counts as different.
QList<TWriteCheck::TRun> rawDifferences(const QByteArray &a, const QByteArray &b,
                                        const QList<ImageFormat::TSpan> &records)
{
    QList<TWriteCheck::TRun> runs;
    const qsizetype size = std::max(a.size(), b.size());
    // `span` only moves forward, so `records` must be in ascending order without overlaps, as
    // RecordSpans returns them.
    qsizetype span = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // Also steps over the empty span of a table without records, so the span tested next has
        // an End above i.
        while (span < records.size() && records.at(span).End <= i)
            ++span;
        if (span < records.size() && records.at(span).Begin <= i) {
            // Lands on the span's last byte; the loop's ++i then goes on to End.
            i = records.at(span).End - 1;
            continue;
        }
        const bool differs = i >= a.size() || i >= b.size() || a.at(i) != b.at(i);
        if (!differs)
            continue;
        // Runs are half-open, so a neighbour starts where the last one ends: differing bytes 5, 6
        // and 9 give [5, 7) and [9, 10).
        if (!runs.isEmpty() && runs.last().End == i)
            runs.last().End = int(i + 1);
        else
            runs << TWriteCheck::TRun{int(i), int(i + 1)};
    }
    return runs;
}

QString hexOffset(int at)
{
    // Pads to at least four digits and cuts nothing: 3000 gives 0x0BB8, 131072 gives 0x20000.
    return QStringLiteral("0x") + QString::number(at, 16).toUpper().rightJustified(4, u'0');
}

} // namespace

int TWriteCheck::RawDifferentBytes() const
{
    int n = 0;
    for (const TRun &r : RawDifferences)
        n += r.End - r.Begin;
    return n;
}

QString RawDifferenceList(const TWriteCheck &check, int shown)
{
    QStringList parts;
    for (const TWriteCheck::TRun &r : check.RawDifferences) {
        // Tested before a run is added, so exactly `shown` runs get no mark.
        if (parts.size() == shown) {
            parts << QStringLiteral("…");
            break;
        }
        parts << (r.End - r.Begin == 1 ? hexOffset(r.Begin) : hexOffset(r.Begin) + u'-' + hexOffset(r.End - 1));
    }
    return parts.join(QStringLiteral(", "));
}

TListDifference FirstDifference(const TQIRAData &a, const TQIRAData &b)
{
    TListDifference d;
    if (a.IsEqual(b))
        return d;
    if (a.LNumber != b.LNumber) {
        d.What = TListDifference::LNumber;
        return d;
    }
    // All four tables are searched here; the order of the rows, not the values of TTableKind,
    // decides which difference is reported when several tables differ.
    const struct {
        TTableKind Table;
        int Index;
    } tables[] = {{TTableKind::Satelites, firstOf(a.Satelites, b.Satelites)},
                  {TTableKind::Transponders, firstOf(a.Transponders, b.Transponders)},
                  {TTableKind::Antenas, firstOf(a.Antenas, b.Antenas)},
                  {TTableKind::Channels, firstOf(a.Channels, b.Channels)}};
    for (const auto &t : tables) {
        if (t.Index >= 0) {
            d.What = TListDifference::Record;
            d.Table = t.Table;
            d.Index = t.Index;
            return d;
        }
    }
    d.What = TListDifference::Other;
    return d;
}

TWriteCheck CheckWrittenImage(const QByteArray &sent, const QByteArray &received)
{
    TWriteCheck check;
    TQIRAData mine;
    if (ImageFormat::Read(QByteArrayView(sent), mine).Failed()) {
        check.Result = TWriteCheck::SentUnreadable;
        return check;
    }
    TQIRAData theirs;
    if (ImageFormat::Read(QByteArrayView(received), theirs).Failed()) {
        check.Result = TWriteCheck::ReceivedUnreadable;
        return check;
    }
    // The spans come from the counts of the image sent, so bytes of extra records in the one
    // received are listed here too. Result depends on the comparison of the lists alone.
    check.RawDifferences = rawDifferences(sent, received, ImageFormat::RecordSpans(mine));
    check.Difference = FirstDifference(mine, theirs);
    if (check.Difference.What != TListDifference::None)
        check.Result = TWriteCheck::Differs;
    return check;
}
