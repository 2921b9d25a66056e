// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/BulkLogic.h"

#include "database/QIRAData.h"
#include "logic/FavoritosLogic.h"

#include <QStringList>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// The channels at `rows`, each once, in table order.
QList<TChannelRec *> channelsAt(const TQIRAData &db, const std::vector<int> &rows)
{
    // std::unique drops only neighbours that are equal, so the sort has to come first. Rows {7, 3,
    // 7} become 3, 7, and a row for which Get() gives null is skipped.
    std::vector<int> sorted(rows);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QList<TChannelRec *> channels;
    for (const int r : sorted)
        if (TChannelRec *ch = db.Channels.Get(r))
            channels.append(ch);
    return channels;
}

// Tells whether the value really changed, which is what the caller counts.
bool setFlag(bool &flag, bool on)
{
    if (flag == on)
        return false;
    flag = on;
    return true;
}

} // namespace

int ApplyBulkChange(TQIRAData &db, const std::vector<int> &rows, TBulkChange change, int favourite)
{
    const QList<TChannelRec *> channels = channelsAt(db, rows);
    // Membership is handled as one change over all the channels, not flag by flag. Lists count
    // from 1 for the caller and from 0 here, so list 3 is passed as 2, and the result is returned
    // as it comes.
    if (change == TBulkChange::AddFavourite || change == TBulkChange::RemoveFavourite)
        return ChangeMembership(db, channels, favourite - 1,
                                change == TBulkChange::AddFavourite ? TMembership::Add : TMembership::Remove);
    int changed = 0;
    for (TChannelRec *ch : channels) {
        bool did = false;
        switch (change) {
        case TBulkChange::Lock: did = setFlag(ch->Lock, true); break;
        case TBulkChange::Unlock: did = setFlag(ch->Lock, false); break;
        case TBulkChange::Scrambled: did = setFlag(ch->Scramble, true); break;
        case TBulkChange::Free: did = setFlag(ch->Scramble, false); break;
        case TBulkChange::Tv: did = setFlag(ch->Radio, false); break;
        case TBulkChange::Radio: did = setFlag(ch->Radio, true); break;
        // Already dealt with above; listed so that the switch names every change.
        case TBulkChange::AddFavourite:
        case TBulkChange::RemoveFavourite: break;
        }
        changed += did ? 1 : 0;
    }
    return changed;
}

// RemoveFavourite leaves the switch and takes the final return, so a change added to the enum
// without a case here would get that text too.
int BulkChangeName(TBulkChange change)
{
    switch (change) {
    case TBulkChange::Lock: return 5710;
    case TBulkChange::Unlock: return 5711;
    case TBulkChange::Scrambled: return 5712;
    case TBulkChange::Free: return 5713;
    case TBulkChange::Tv: return 5714;
    case TBulkChange::Radio: return 5715;
    case TBulkChange::AddFavourite: return 5716;
    case TBulkChange::RemoveFavourite: break;
    }
    return 5717;
}

int MoveToTransponder(TQIRAData &db, const std::vector<int> &rows, TTransponderRec *tp, TMoveTpFault &fault)
{
    fault = TMoveTpFault::None;
    // The pointer is checked against the table before its satellite is read.
    if (!db.Transponders.Contains(tp)) {
        fault = TMoveTpFault::NoTransponder;
        return 0;
    }
    TSateliteRec *sat = tp->Satelite;
    if (!db.Satelites.Contains(sat)) {
        fault = TMoveTpFault::NoSatelite;
        return 0;
    }
    // Only looks for an antenna: a move never creates one. All refusals come before the loop, so
    // no channel is left half moved.
    TAntenaRec *antena = db.FindAntena(sat, false);
    if (!antena) {
        fault = TMoveTpFault::NoAntena;
        return 0;
    }
    int moved = 0;
    for (TChannelRec *ch : channelsAt(db, rows)) {
        // A channel that already stands right is passed over and not counted. Being on the
        // transponder is not enough: satellite and antenna must agree with it as well.
        if (ch->Transponder == tp && ch->Satelite == sat && ch->Antena && ch->Antena->Satelite == sat)
            continue;
        ch->Transponder = tp;
        ch->Satelite = sat;
        // A channel already on an antenna of that satellite keeps it.
        if (!db.Antenas.Contains(ch->Antena) || ch->Antena->Satelite != sat)
            ch->Antena = antena;
        ++moved;
    }
    return moved;
}

std::vector<int> DuplicateChannels(const TQIRAData &db, const std::vector<int> &rows)
{
    // Satellite and transponder are compared as records, by address, not by what they contain.
    std::set<std::tuple<const void *, const void *, quint16>> seen;
    std::vector<int> repeated;
    // channelsAt gives table order, so the channel with the lowest position is the one that stays,
    // whatever the order of rows. If rows {9, 2, 5} hold three alike, the result is 5, 9.
    for (const TChannelRec *ch : channelsAt(db, rows))
        if (!seen.insert({ch->Satelite, ch->Transponder, ch->ServiceID}).second)
            repeated.push_back(db.Channels.IndexOf(ch));
    return repeated;
}

// Rows are marked first and removed in one go, because removing them one by one would shift the
// positions still to come. In a table of 10, rows {5, 5, 99} mark one channel and return 1.
int DeleteChannels(TQIRAData &db, const std::vector<int> &rows)
{
    std::vector<bool> marks(size_t(db.Channels.Count()), false);
    int count = 0;
    for (const int r : rows)
        if (r >= 0 && r < db.Channels.Count() && !marks[size_t(r)]) {
            marks[size_t(r)] = true;
            ++count;
        }
    if (count)
        db.Channels.DeleteMarked(marks);
    return count;
}

bool ParseChannelRanges(const QString &text, int count, std::vector<int> &rows, QString &bad)
{
    rows.clear();
    // One mark per channel makes overlaps and order harmless: "3,1-2" with count 5 marks the first
    // three and gives rows 0, 1, 2. A negative count leaves it empty.
    std::vector<bool> marks(size_t(std::max(count, 0)), false);
    for (const QString &part : text.split(u',')) {
        const QStringList ends = part.trimmed().split(u'-');
        bool ok1 = false;
        // A single number has no second end to parse, so it counts as good from the start and last
        // takes the value of first.
        bool ok2 = ends.size() == 1;
        const int first = ends.value(0).trimmed().toInt(&ok1);
        const int last = ends.size() == 2 ? ends.at(1).trimmed().toInt(&ok2) : first;
        // An empty part fails as a number, so empty text, a trailing comma and "-5" are all
        // refused. "4-2" fails because it runs backwards. The upper limit is tested only when a
        // count is known.
        if (ends.size() > 2 || !ok1 || !ok2 || first < 1 || last < first || (count >= 0 && last > count)) {
            bad = part.trimmed();
            // Nothing has been put in rows yet, as marks are turned into rows only after every
            // part has passed.
            rows.clear();
            return false;
        }
        // The test on count keeps a check of the text alone from touching the empty marks.
        // Positions from 1 become marks from 0.
        for (int r = first; count >= 0 && r <= last; ++r)
            marks[size_t(r - 1)] = true;
    }
    for (int r = 0; r < count; ++r)
        if (marks[size_t(r)])
            rows.push_back(r);
    return true;
}
