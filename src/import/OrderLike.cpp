// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/OrderLike.h"

#include "database/QIRAData.h"
#include "import/FindQIRAData.h"
#include "logic/SortLogic.h"

#include <algorithm>
#include <limits>

namespace {

// Reorders a list to follow a reference. Each record is ranked by the position of its first match
// there, and orderByRank turns the ranks into an order of old positions. The two OrderLike...
// functions for channels and satellites leave the list alone; OrderLike passes their orders to
// ApplyOrder. NoMatch is the largest int, so unmatched records sort behind every real position.
constexpr int NoMatch = std::numeric_limits<int>::max();

// Positions sorted by rank, stable; unmatched (NoMatch) ones after or before.
std::vector<int> orderByRank(const std::vector<int> &rank, bool unmatchedFirst, int *matched)
{
    std::vector<int> order(rank.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Ranks 5, NoMatch, 2, 5 give the order 2, 0, 3, 1, or 1, 2, 0, 3 with unmatchedFirst;
    // stability keeps 0 before 3.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int ra = rank[size_t(a)];
        const int rb = rank[size_t(b)];
        // Two unmatched positions fall through to the plain comparison, which calls them equal, so
        // they keep their order.
        if (unmatchedFirst && (ra == NoMatch) != (rb == NoMatch))
            return ra == NoMatch;
        return ra < rb;
    });
    if (matched)
        *matched = int(std::count_if(rank.begin(), rank.end(), [](int r) { return r != NoMatch; }));
    return order;
}

} // namespace

std::vector<int> OrderLikeChannels(const TQIRAData &db, const TQIRAData &reference, const TCompareData &rules,
                                   bool unmatchedFirst, int *matched)
{
    TFindQIRAData index(reference);
    std::vector<int> rank(size_t(db.Channels.Count()), NoMatch);
    for (int i = 0; i < db.Channels.Count(); ++i) {
        const TChannelRec &ch = *db.Channels.Get(i);
        index.Find(ch);
        // Found() ascends: the first equal one is the first in the reference.
        for (const qint32 c : index.Found())
            if (IsEqualChannel(ch, *reference.Channels.Get(c), rules)) {
                rank[size_t(i)] = c;
                break;
            }
    }
    return orderByRank(rank, unmatchedFirst, matched);
}

// Satellites that share a position get the same rank, that of the first such satellite in the
// reference.
std::vector<int> OrderLikeSatelites(const TQIRAData &db, const TQIRAData &reference, bool unmatchedFirst,
                                    int *matched)
{
    std::vector<int> rank(size_t(db.Satelites.Count()), NoMatch);
    for (int i = 0; i < db.Satelites.Count(); ++i) {
        const TSateliteRec *sat = db.Satelites.Get(i);
        for (int r = 0; r < reference.Satelites.Count(); ++r) {
            const TSateliteRec *other = reference.Satelites.Get(r);
            if (other->Angle == sat->Angle && other->EastWest == sat->EastWest) {
                rank[size_t(i)] = r;
                break;
            }
        }
    }
    return orderByRank(rank, unmatchedFirst, matched);
}

TOrderLikeResult OrderLike(TQIRAData &db, const TQIRAData &reference, const TCompareData &rules,
                           const TOrderLikeOptions &options)
{
    TOrderLikeResult result;
    // Computed while db still has its old order, before ApplyOrder touches the satellites.
    const std::vector<int> channels =
        OrderLikeChannels(db, reference, rules, options.UnmatchedFirst, &result.Matched);
    result.Unmatched = db.Channels.Count() - result.Matched;
    if (options.Satelites) {
        const std::vector<int> satelites =
            OrderLikeSatelites(db, reference, options.UnmatchedFirst, &result.SatelitesMatched);
        result.Changed = ApplyOrder(db, TTableKind::Satelites, satelites);
    }
    // ApplyOrder stands left of the || so that it runs even when the satellites have already
    // changed.
    result.Changed = ApplyOrder(db, TTableKind::Channels, channels) || result.Changed;
    return result;
}
