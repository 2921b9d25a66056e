// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MergeLogic.h"

#include "logic/RecordText.h"
#include "support/Ansi.h"
#include "support/Lang.h"
#include "support/Progress.h"

#include <climits>
#include <set>
#include <tuple>
#include <utility>

// ---------------------------------------------------------------------------
// Result

int TMergeResult::Message() const
{
    // Cancelled and BadRow have no message of their own: they give 0 like None, and Text() is then
    // empty. A caller has to look at Stop to tell them from success.
    switch (Stop) {
    case ChannelLimit: return 3021;
    case NoSatelite: return 3022;
    case NoTransponder: return 3023;
    case NoAntena: return 3024;
    case None:
    case Cancelled:
    case BadRow: break;
    }
    return 0;
}

QString TMergeResult::Text() const
{
    if (Stop == ChannelLimit)
        return LangFormat(3021, {QString::number(TQIRAData::MaxChannels)});
    const int m = Message();
    return m ? LangText(m) : QString();
}

// ---------------------------------------------------------------------------
// Rows

TMergeLista::TMergeLista(const TQIRAData &current, const TQIRAData &import, unsigned carries)
    : FCurrent(current)
    , FImport(import)
    , FCarries(carries)
    , FIndex(std::make_unique<TFindQIRAData>(current))
{
}

// Defined here, where TFindQIRAData is a complete type, as the unique_ptr in FIndex needs to
// delete it.
TMergeLista::~TMergeLista() = default;

// fillChannel reads the satellite and transponder through these pointers, so a channel that lacks
// a table record for either gives no row.
bool TMergeLista::IsSource(const TChannelRec &channel)
{
    return IsTableRecord(channel.Satelite) && IsTableRecord(channel.Transponder);
}

// Update rows come first, in import order, then the additions. FIndex was built in the constructor
// and holds positions in FCurrent, so the current list must not change between the two calls.
// False means cancelled while joining; Rows then holds the updates without the additions.
bool TMergeLista::BuildLista(const TCompareData &rules, bool update, bool add, TProgress *progress)
{
    const int count = FCurrent.Channels.Count();
    FHasEqual.assign(size_t(count), false);
    Rows.clear();
    QList<TChannelRec *> addList;

    if (rules.DeduceUpdates) {
        // A whole pass before any row is made, so that an exact match late in the import still
        // protects its channel from an earlier entry. Say two current channels share a key, with
        // service ids 10 and 20, and the import brings 30, then 10, with service ids compared.
        // Channel 10 is flagged here, so import 30 updates channel 20; import 10 then skips its
        // equal, finds 20 taken and makes no row.
        for (TChannelRec *imp : FImport.Channels) {
            if (!IsSource(*imp))
                continue;
            FIndex->Find(*imp);
            for (const qint32 c : FIndex->Found())
                if (IsEqualChannel(*imp, *FCurrent.Channels.Get(c), rules, FCarries)) {
                    // Stops at the first equal channel, so one imported channel protects one
                    // current channel at most; a second identical one can still become a target.
                    FHasEqual[size_t(c)] = true;
                    break;
                }
        }
    }

    // One target per imported channel and one imported channel per target: a
    // taken target ends the walk.
    std::vector<bool> taken(size_t(count), false);
    for (TChannelRec *imp : FImport.Channels) {
        if (!IsSource(*imp))
            continue;
        const int n = FIndex->Find(*imp);
        if (update) {
            for (const qint32 c : FIndex->Found()) {
                // Protected and equal channels are passed over and the walk goes on, while the
                // first one that differs ends it, taken or not. Two imports that both differ from
                // candidates A and B both stop at A: the first gets the row, the second none, and
                // B stays as it is.
                if (FHasEqual[size_t(c)] || IsEqualChannel(*imp, *FCurrent.Channels.Get(c), rules, FCarries))
                    continue;
                if (!taken[size_t(c)]) {
                    taken[size_t(c)] = true;
                    Rows.push_back({imp, TMergeAction::Update, FCurrent.Channels.Get(c), true, FCarries});
                }
                break;
            }
        }
        // Any candidate under the same key rules out an addition, even when all of them are equal
        // or taken and no update row came of it.
        if (add && n == 0)
            addList.append(imp);
    }

    if (!addList.isEmpty() && rules.JoinRepeated) {
        bool cancelled = false;
        joinRepeated(addList, progress, &cancelled);
        if (cancelled)
            return false;
    }
    Rows.reserve(Rows.size() + size_t(addList.size()));
    for (TChannelRec *imp : std::as_const(addList))
        Rows.push_back({imp, TMergeAction::Add, nullptr, true, FCarries});
    return true;
}

// Of each group of entries sharing a key, the first in import order stays.
// One sorted pass gives what removing the later ones one by one would.
void TMergeLista::joinRepeated(QList<TChannelRec *> &addList, TProgress *progress, bool *cancelled) const
{
    const qint64 max = addList.size() - 1;
    if (progress)
        progress->step(0, max);
    const TFindQIRAData index(addList);
    const std::vector<TFindEntry> &items = index.Items();
    // Indexed by position in addList, not by place in the sorted items, so that the list can be
    // rebuilt in import order. With keys A, B, A the items sort as A0, A2, B1; entry 2 is dropped,
    // and 0 and 1 stay in order.
    std::vector<bool> drop(size_t(addList.size()), false);
    for (size_t i = 0; i < items.size(); ++i) {
        // Cancelling is looked at on every fifth item, and addList is still unchanged when it
        // returns here.
        if (progress && (i + 1) % 5 == 0) {
            progress->step(qint64(i + 1), max);
            if (progress->cancelled()) {
                *cancelled = true;
                return;
            }
        }
        // Equal keys are sorted by position, so only a group's first is kept.
        if (i > 0 && TFindQIRAData::Compare(items[i - 1], items[i]) == 0)
            drop[size_t(items[i].Index)] = true;
    }
    QList<TChannelRec *> kept;
    kept.reserve(addList.size());
    for (qsizetype i = 0; i < addList.size(); ++i)
        if (!drop[size_t(i)])
            kept.append(addList.at(i));
    addList.swap(kept);
}

// ---------------------------------------------------------------------------
// Finding the records of a merged channel

namespace {

// The way fillChannel reaches the tables. It changes a channel's references through the Set
// methods and not directly, because TKeyedLookup counts the users of each record there; a direct
// assignment would leave those counts wrong.
class TRecordLookup {
public:
    explicit TRecordLookup(TQIRAData &data) : FData(data) {}
    virtual ~TRecordLookup() = default;
    TQIRAData &Data() const { return FData; }

    // Find-or-create, as TQIRAData's operations with create set.
    virtual TSateliteRec *FindSatelite(quint16 angle, char eastWest, QByteArrayView name) = 0;
    virtual TAntenaRec *FindAntena(TSateliteRec *sat) = 0;
    virtual TTransponderRec *FindTransponder(TSateliteRec *sat, quint16 frequency, quint16 symbol, char polar) = 0;
    // A channel's reference changes.
    virtual void SetSatelite(TChannelRec &ch, TSateliteRec *sat) { ch.Satelite = sat; }
    virtual void SetAntena(TChannelRec &ch, TAntenaRec *ant) { ch.Antena = ant; }
    virtual void SetTransponder(TChannelRec &ch, TTransponderRec *tp) { ch.Transponder = tp; }

protected:
    TQIRAData &FData;
};

// Keeps no state of its own: each search goes to TQIRAData, and the inherited Set methods just
// assign.
class TPlainLookup final : public TRecordLookup {
public:
    using TRecordLookup::TRecordLookup;
    TSateliteRec *FindSatelite(quint16 angle, char eastWest, QByteArrayView name) override
    {
        return FData.FindSatelite(angle, eastWest, name, true);
    }
    TAntenaRec *FindAntena(TSateliteRec *sat) override { return FData.FindAntena(sat, true); }
    TTransponderRec *FindTransponder(TSateliteRec *sat, quint16 frequency, quint16 symbol, char polar) override
    {
        return FData.FindTransponder(sat, frequency, true, symbol, polar);
    }
};

// How many channels reference each record of a table, and which records
// none does: the spare one is the last of those.
class TUsage {
public:
    void Use(int i)
    {
        // The record leaves FUnused on the step from 0 to 1 and comes back in Release on the step
        // from 1 to 0. An index of -1, a reference outside the table, is not counted.
        if (i >= 0 && FCount[size_t(i)]++ == 0)
            FUnused.erase(i);
    }
    void Release(int i)
    {
        if (i >= 0 && --FCount[size_t(i)] == 0)
            FUnused.insert(i);
    }
    // A record appended to the table, used by nobody yet.
    void Grow()
    {
        // The size before push_back is the position of the new record, so Grow has to be called
        // once for each record, in table order.
        FUnused.insert(int(FCount.size()));
        FCount.push_back(0);
    }
    int Spare() const { return FUnused.empty() ? -1 : *FUnused.rbegin(); }

private:
    std::vector<int> FCount;
    std::set<int> FUnused;
};

// The same choices as the plain operations, from ordered keys (the lowest
// position first among equal keys) and usage counts kept up to date.
class TKeyedLookup final : public TRecordLookup {
public:
    // Every record gets its counter through Grow before the channels are counted, since Use
    // indexes FCount directly.
    explicit TKeyedLookup(TQIRAData &data) : TRecordLookup(data)
    {
        for (int i = 0; i < data.Satelites.Count(); ++i) {
            FSatUse.Grow();
            FSatKeys.insert(satKey(*data.Satelites.Get(i), i));
        }
        for (int i = 0; i < data.Antenas.Count(); ++i) {
            FAntUse.Grow();
            FAntKeys.insert({ref(data.Antenas.Get(i)->Satelite), i});
        }
        for (int i = 0; i < data.Transponders.Count(); ++i) {
            FTpUse.Grow();
            FTpKeys.insert(tpKey(*data.Transponders.Get(i), i));
        }
        for (const TChannelRec *ch : data.Channels) {
            FSatUse.Use(data.Satelites.IndexOf(ch->Satelite));
            FAntUse.Use(data.Antenas.IndexOf(ch->Antena));
            FTpUse.Use(data.Transponders.IndexOf(ch->Transponder));
        }
    }

    TSateliteRec *FindSatelite(quint16 angle, char eastWest, QByteArrayView name) override
    {
        // INT_MIN sorts before any real position, so the search lands on the lowest one with this
        // angle and side. With satellites 3 and 7 both at 192 E it finds {192, E, 3}. The name is
        // no part of the key; it is used for a new record alone.
        const auto it = FSatKeys.lower_bound({angle, uchar(eastWest), INT_MIN});
        if (it != FSatKeys.end() && std::get<0>(*it) == angle && std::get<1>(*it) == uchar(eastWest))
            return FData.Satelites.Get(std::get<2>(*it));
        const int i = make(FData.Satelites, TQIRAData::MaxSatelites, FSatUse);
        if (i < 0)
            return nullptr;
        TSateliteRec *sat = FData.Satelites.Get(i);
        // The key is computed from the record's fields, so it must go before they are overwritten;
        // afterwards the old key could not be rebuilt and would lead later searches to the wrong
        // satellite. A record just appended has no key yet, and the erase does nothing.
        FSatKeys.erase(satKey(*sat, i));
        TQIRAData::FillNewSatelite(*sat, angle, eastWest, name);
        FSatKeys.insert(satKey(*sat, i));
        return sat;
    }

    TAntenaRec *FindAntena(TSateliteRec *sat) override
    {
        const auto it = FAntKeys.lower_bound({ref(sat), INT_MIN});
        if (it != FAntKeys.end() && it->first == ref(sat))
            return FData.Antenas.Get(it->second);
        const int i = make(FData.Antenas, TQIRAData::MaxAntenas, FAntUse);
        if (i < 0)
            return nullptr;
        TAntenaRec *ant = FData.Antenas.Get(i);
        // A reused antenna is still filed under its former satellite; that entry goes before the
        // antenna is given to the new one.
        FAntKeys.erase({ref(ant->Satelite), i});
        TQIRAData::FillNewAntena(*ant, sat, TNewRecord::Import);
        FAntKeys.insert({ref(sat), i});
        return ant;
    }

    TTransponderRec *FindTransponder(TSateliteRec *sat, quint16 frequency, quint16 symbol, char polar) override
    {
        // The key runs frequency, polarity, symbol rate, unlike the parameters, and all of them
        // must match along with the satellite. The lower bound may land on a neighbour, hence the
        // full comparison below.
        const auto it = FTpKeys.lower_bound({ref(sat), frequency, polar, symbol, INT_MIN});
        if (it != FTpKeys.end() && std::get<0>(*it) == ref(sat) && std::get<1>(*it) == frequency
            && std::get<2>(*it) == polar && std::get<3>(*it) == symbol)
            return FData.Transponders.Get(std::get<4>(*it));
        const int i = make(FData.Transponders, TQIRAData::MaxTransponders, FTpUse);
        if (i < 0)
            return nullptr;
        TTransponderRec *tp = FData.Transponders.Get(i);
        FTpKeys.erase(tpKey(*tp, i));
        TQIRAData::FillNewTransponder(*tp, sat, frequency, symbol, polar, TNewRecord::Import);
        FTpKeys.insert(tpKey(*tp, i));
        return tp;
    }

    void SetSatelite(TChannelRec &ch, TSateliteRec *sat) override
    {
        // Released while the channel still holds the old reference, as its index is read from
        // there. If this was the last user, the record becomes a candidate for reuse.
        FSatUse.Release(FData.Satelites.IndexOf(ch.Satelite));
        ch.Satelite = sat;
        FSatUse.Use(FData.Satelites.IndexOf(sat));
    }
    void SetAntena(TChannelRec &ch, TAntenaRec *ant) override
    {
        FAntUse.Release(FData.Antenas.IndexOf(ch.Antena));
        ch.Antena = ant;
        FAntUse.Use(FData.Antenas.IndexOf(ant));
    }
    void SetTransponder(TChannelRec &ch, TTransponderRec *tp) override
    {
        FTpUse.Release(FData.Transponders.IndexOf(ch.Transponder));
        ch.Transponder = tp;
        FTpUse.Use(FData.Transponders.IndexOf(tp));
    }

private:
    using TSatKey = std::tuple<quint16, uchar, int>;
    using TAntKey = std::pair<quintptr, int>;
    using TTpKey = std::tuple<quintptr, quint16, char, quint16, int>;

    // Records are ordered by address, which gives each a distinct key but makes the keys valid
    // only as long as records stay where they are in memory.
    static quintptr ref(const void *rec) { return reinterpret_cast<quintptr>(rec); }
    static TSatKey satKey(const TSateliteRec &sat, int i) { return {sat.Angle, uchar(sat.EastWest), i}; }
    static TTpKey tpKey(const TTransponderRec &tp, int i)
    {
        return {ref(tp.Satelite), tp.Frequency, tp.Polar, tp.Symbol, i};
    }

    // A new record below the limit, else the spare one; -1 when none.
    template <class Table>
    static int make(Table &table, int limit, TUsage &usage)
    {
        // The result may be a new record or a used one with old contents, so the caller has to
        // remove its key, fill it and file it again. At the limit with every record in use,
        // Spare() gives -1 and the merge stops.
        if (table.Count() < limit) {
            table.Add();
            usage.Grow();
            return table.Count() - 1;
        }
        return usage.Spare();
    }

    std::set<TSatKey> FSatKeys;
    std::set<TAntKey> FAntKeys;
    std::set<TTpKey> FTpKeys;
    TUsage FSatUse, FAntUse, FTpUse;
};

// The satellite is settled first because the antenna and the transponder are looked up under it. A
// stop part way leaves the target half filled and new records in the tables; undoing that is left
// to the caller, which UpdateData does by dropping its working copy.
TMergeResult::TStop fillChannel(TRecordLookup &lookup, TChannelRec &target, const TChannelRec &source, bool isNew,
                                unsigned carries)
{
    TQIRAData &data = lookup.Data();
    // Favourites and the lock start empty whatever the source says. An updated channel skips this
    // block and keeps its name, lock, favourites and radio flag.
    if (isNew) {
        target.Name = source.Name;
        target.Favorite = false;
        target.Lock = false;
        target.Favorites.Clear();
        target.Radio = source.Radio;
    }
    // An updated channel stays on the satellite and antenna the user gave it.
    TSateliteRec *sat = target.Satelite;
    if (isNew || !data.Satelites.Contains(sat)) {
        const TSateliteRec &from = *source.Satelite;
        sat = lookup.FindSatelite(from.Angle, from.EastWest, from.Name.view());
        if (!sat)
            return TMergeResult::NoSatelite;
        lookup.SetSatelite(target, sat);
    }
    if (isNew || !data.Antenas.Contains(target.Antena)) {
        TAntenaRec *ant = lookup.FindAntena(sat);
        if (!ant)
            return TMergeResult::NoAntena;
        lookup.SetAntena(target, ant);
    }
    const TTransponderRec &tpFrom = *source.Transponder;
    // Looked up under the target's satellite, not the source's: an update that keeps its own
    // satellite gets a transponder there with the import's frequency, symbol rate and polarity.
    TTransponderRec *tp = lookup.FindTransponder(sat, tpFrom.Frequency, tpFrom.Symbol, tpFrom.Polar);
    if (!tp)
        return TMergeResult::NoTransponder;
    lookup.SetTransponder(target, tp);
    // A new channel has nothing better than the import's 0; an updated one
    // keeps what the import's kind does not know.
    const auto take = [&](unsigned id) { return isNew || (carries & id); };
    if (take(IdServiceID))
        target.ServiceID = source.ServiceID;
    if (take(IdVideoPid))
        target.VideoPid = source.VideoPid;
    if (take(IdAudioPid))
        target.AudioPid = source.AudioPid;
    if (take(IdPcrPid))
        target.PcrPid = source.PcrPid;
    if (take(IdTxtPid))
        target.TxtPid = source.TxtPid;
    if (take(IdScramble))
        target.Scramble = source.Scramble;
    return TMergeResult::None;
}

} // namespace

// Works on data directly, without a copy, so what was changed before a stop remains. The source's
// references are checked for null only, as fillChannel reads their fields.
TMergeResult::TStop FillChannelData(TQIRAData &data, TChannelRec &target, const TChannelRec &source, bool isNew,
                                    unsigned carries)
{
    if (!source.Satelite || !source.Transponder)
        return TMergeResult::BadRow;
    TPlainLookup lookup(data);
    return fillChannel(lookup, target, source, isNew, carries);
}

// All rows or none: they are applied to a copy, which replaces the current list after the last
// one. Any stop returns its reason and the row's index, with current untouched.
TMergeResult UpdateData(TQIRAData &current, const std::vector<TMergeRow> &rows, TProgress *progress,
                        TMergeLookup kind)
{
    TQIRAData working;
    working.Assign(current);
    std::unique_ptr<TRecordLookup> lookup;
    if (kind == TMergeLookup::Keyed)
        lookup = std::make_unique<TKeyedLookup>(working);
    else
        lookup = std::make_unique<TPlainLookup>(working);

    const qint64 n = qint64(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const TMergeRow &row = rows[i];
        const auto stop = [&](TMergeResult::TStop why) { return TMergeResult{why, int(i)}; };
        if (progress) {
            // Progress is shown on every tenth row, but cancelling is looked at on each.
            if (i % 10 == 0)
                progress->step(qint64(i), n);
            if (progress->cancelled())
                return stop(TMergeResult::Cancelled);
        }
        if (!row.Marked)
            continue;
        if (!row.Source || !row.Source->Satelite || !row.Source->Transponder)
            return stop(TMergeResult::BadRow);
        TChannelRec *target = nullptr;
        // Target points into current while the changes go to the copy, so the channel is found by
        // position. Additions are appended through Add and do not shift the earlier positions.
        if (row.Action == TMergeAction::Update) {
            // The channel at the position the target has in the current list.
            target = working.Channels.Get(current.Channels.IndexOf(row.Target));
            if (!target)
                return stop(TMergeResult::BadRow);
        } else {
            // Text lists may already hold more than the receiver does.
            if (working.Channels.Count() >= TQIRAData::MaxChannels)
                return stop(TMergeResult::ChannelLimit);
            target = working.Channels.Add();
        }
        const TMergeResult::TStop why = fillChannel(*lookup, *target, *row.Source, row.Action == TMergeAction::Add,
                                                      row.Carries);
        if (why != TMergeResult::None)
            return stop(why);
    }
    if (progress)
        progress->step(n, n);
    // The one place where current changes, reached when no row has stopped the merge.
    current.Assign(working);
    return {};
}

// ---------------------------------------------------------------------------
// The update window's list

namespace {
// The window's own column, third: what the row does.
constexpr int ActionColumn = 2;
} // namespace

std::vector<TColumnDef> MergeColumns()
{
    std::vector<TColumnDef> cols = ChannelListColumns(TChannelList::Update);
    cols.insert(cols.begin() + ActionColumn, TColumnDef{3010, 80});
    return cols;
}

QString MergeCell(const TMergeRow &row, int column)
{
    if (!row.Source)
        return QString();
    if (column == ActionColumn)
        return LangText(row.Action == TMergeAction::Update ? 3018 : 3019);
    // Columns after the action column are one further right than in ChannelCell: column 3 here is
    // its column 2, while 0 and 1 are the same.
    return ChannelCell(*row.Source, column > ActionColumn ? column - 1 : column);
}

// ---------------------------------------------------------------------------
// Difference viewer

TAlternatives BuildAllChannels(const TQIRAData &import, const TChannelRec &target, const TChannelRec *source,
                               const TCompareData &rules)
{
    TAlternatives alt;
    const TSateliteRec *at = target.Satelite;
    if (!IsTableRecord(at))
        return alt;
    // Normalised once, outside the loop, and compared with each import's normalised name, so
    // spellings that normalise alike count as one name.
    const QByteArray name = NormalizeName(target.Name.view());
    for (TChannelRec *imp : import.Channels) {
        if (!TMergeLista::IsSource(*imp) || imp->Satelite->Angle != at->Angle
            || imp->Satelite->EastWest != at->EastWest || NormalizeName(imp->Name.view()) != name
            || IsEqualChannel(*imp, target, rules))
            continue;
        // The size before the append is the index this channel is about to get. If source is not
        // among the alternatives, Selected keeps its default.
        if (imp == source)
            alt.Selected = int(alt.Channels.size());
        alt.Channels.append(imp);
    }
    return alt;
}

// Lists the imported channels that share the source's key, for the case where joining left one of
// them. They come in import order, so the one joinRepeated kept stands first.
TAlternatives BuildRepeatChannels(const TQIRAData &import, const TChannelRec &source, const TCompareData &rules)
{
    TAlternatives alt;
    if (!rules.JoinRepeated)
        return alt;
    TFindQIRAData index(import);
    index.Find(source);
    for (const qint32 i : index.Found()) {
        TChannelRec *ch = import.Channels.Get(i);
        // The index asks for a table satellite alone, so a channel without a table transponder can
        // still turn up here.
        if (!TMergeLista::IsSource(*ch))
            continue;
        if (ch == &source)
            alt.Selected = int(alt.Channels.size());
        alt.Channels.append(ch);
    }
    // A channel alone under its key has no alternatives; the fresh result drops Selected along
    // with the list.
    if (alt.Channels.size() < 2)
        return {};
    return alt;
}

QString AlternativeText(const TChannelRec &channel, int number)
{
    const QString head = AnsiToString(channel.Name) + QStringLiteral(" (");
    // The cut comes before the number is added, so the number and bracket always survive. A name
    // of up to 16 characters keeps its " (" within the 18.
    return head.left(18) + QString::number(number) + u')';
}

QStringList ValueLines(const TChannelRec &channel)
{
    const TTransponderRec *tp = channel.Transponder;
    const auto cell = [&](int column) { return ChannelCell(channel, column); };
    // The order is tied to messages 2601 to 2609, used as labels below: value i goes with 2601 +
    // i, so the service id, at index 4, is labelled by 2605. Teletext comes before PCR here,
    // unlike in the matching. Without a transponder the symbol rate line stays, with an empty
    // value.
    const QString values[9] = {
        cell(ChannelCol::Name),
        cell(ChannelCol::Satelite),
        cell(ChannelCol::Transponder),
        tp ? TransponderCell(*tp, TransponderCol::Symbol) : QString(),
        cell(ChannelCol::ServiceID),
        cell(ChannelCol::VideoPid),
        cell(ChannelCol::AudioPid),
        cell(ChannelCol::TxtPid),
        cell(ChannelCol::PcrPid),
    };
    QStringList lines;
    for (int i = 0; i < 9; ++i)
        lines << LangText(2601 + i) + QStringLiteral(": ") + values[i];
    return lines;
}
