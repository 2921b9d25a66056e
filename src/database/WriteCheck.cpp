#include "database/WriteCheck.h"

#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"

#include <algorithm>

namespace {

// The first position of a table where the records differ or one list has
// none; -1 when the tables are the same.
template <class Table>
int firstOf(const Table &a, const Table &b)
{
    const int shared = std::min(a.Count(), b.Count());
    for (int i = 0; i < shared; ++i)
        if (!TQIRAData::SameRecord(*a.Get(i), *b.Get(i)))
            return i;
    return a.Count() == b.Count() ? -1 : shared;
}

} // namespace

TListDifference FirstDifference(const TQIRAData &a, const TQIRAData &b)
{
    TListDifference d;
    if (a.IsEqual(b))
        return d;
    if (a.LNumber != b.LNumber) {
        d.What = TListDifference::LNumber;
        return d;
    }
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
    check.Difference = FirstDifference(mine, theirs);
    if (check.Difference.What != TListDifference::None)
        check.Result = TWriteCheck::Differs;
    return check;
}
