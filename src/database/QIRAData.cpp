// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/QIRAData.h"

#include "support/Ansi.h"
#include "support/Lang.h"

#include <algorithm>
#include <stdexcept>

namespace {

// New records point at the placeholders until the caller fills them: a
// reference inside a database is never null.
void initReferences(TQIRAData &, TSateliteRec &) {}
void initReferences(TQIRAData &db, TTransponderRec &rec) { rec.Satelite = db.Satelites.Placeholder(); }
void initReferences(TQIRAData &db, TAntenaRec &rec) { rec.Satelite = db.Satelites.Placeholder(); }
void initReferences(TQIRAData &db, TChannelRec &rec)
{
    rec.Satelite = db.Satelites.Placeholder();
    rec.Transponder = db.Transponders.Placeholder();
    rec.Antena = db.Antenas.Placeholder();
}

[[noreturn]] void badIndex(const char *what)
{
    throw std::out_of_range(what);
}

} // namespace

// ---------------------------------------------------------------------------
// Tables

template <class Rec>
TRecordTable<Rec>::~TRecordTable() = default;

// Both ends are inclusive, and a range with first above last does nothing, as after deleting the
// last record. Each record carries its own position, which must match its place in FItems after
// every change of order.
template <class Rec>
void TRecordTable<Rec>::renumberFrom(int first, int last)
{
    for (int i = first; i <= last; ++i)
        FItems[size_t(i)]->FSlot.FIndex = i;
}

// The table owns the record through a pointer of its own, so the returned address stays valid when
// FItems grows or is reordered, until the record is removed. No limit is checked here;
// FindSatelite and its siblings compare with the receiver's maximum before they call this.
template <class Rec>
Rec *TRecordTable<Rec>::Add()
{
    auto rec = std::make_unique<Rec>();
    initReferences(*FOwner, *rec);
    // Count() before the push is the position the record is about to take.
    rec->FSlot.FIndex = Count();
    FItems.push_back(std::move(rec));
    return FItems.back().get();
}

// Removes one record and redirects whatever referred to it. With five records, deleting position 2
// renumbers positions 2 and 3 of the remaining four. A position outside the table throws before
// anything changes.
template <class Rec>
void TRecordTable<Rec>::Delete(int i)
{
    if (i < 0 || i >= Count())
        badIndex("record position out of range");
    // The record is kept alive here until forget has replaced the references to its address.
    std::unique_ptr<Rec> gone = std::move(FItems[size_t(i)]);
    FItems.erase(FItems.begin() + i);
    renumberFrom(i, Count() - 1);
    gone->FSlot.FIndex = -1;
    FOwner->forget(gone.get());
}

// Compacts the table in one pass and redirects references once at the end, instead of once per
// record. With marks 0, 1, 0, 1 the records at 0 and 2 end at 0 and 1. Marks shorter than the
// table leave the rest unmarked, and marks past its end are ignored.
template <class Rec>
void TRecordTable<Rec>::DeleteMarked(const std::vector<bool> &marks)
{
    const int n = Count();
    std::vector<std::unique_ptr<Rec>> gone;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        auto &slot = FItems[size_t(i)];
        if (size_t(i) < marks.size() && marks[size_t(i)]) {
            slot->FSlot.FIndex = -1;
            gone.push_back(std::move(slot));
        } else {
            if (kept != i)
                FItems[size_t(kept)] = std::move(slot);
            FItems[size_t(kept)]->FSlot.FIndex = kept;
            ++kept;
        }
    }
    if (gone.empty())
        return;
    // Every slot from `kept` on has been moved from, either down the table or into `gone`, so this
    // drops empty pointers only.
    FItems.resize(size_t(kept));
    // The null pointer only selects the overload for this record type. The removed records still
    // live in `gone` while the references to them are examined.
    FOwner->forgetAll(static_cast<Rec *>(nullptr));
}

// `to` is the position the record has afterwards: moving 1 to 3 in A B C D E gives A C D B E. Only
// the positions between the two change, so only those are renumbered. References are addresses and
// need no update.
template <class Rec>
void TRecordTable<Rec>::Move(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count())
        badIndex("record position out of range");
    if (from == to)
        return;
    auto first = FItems.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    renumberFrom(std::min(from, to), std::max(from, to));
}

// order[i] is the old position of the record that ends at i, so 2, 0, 1 turns A B C into C A B.
template <class Rec>
void TRecordTable<Rec>::Reorder(const std::vector<int> &order)
{
    const int n = Count();
    if (int(order.size()) != n)
        throw std::invalid_argument("not an order of the table");
    // The right size, no position out of range and none repeated together prove that each record
    // is named once. The whole check, and the allocation after it, come before the first move, so
    // an exception leaves the table as it was.
    std::vector<bool> seen(size_t(n), false);
    for (const int from : order) {
        if (from < 0 || from >= n || seen[size_t(from)])
            throw std::invalid_argument("not an order of the table");
        seen[size_t(from)] = true;
    }
    std::vector<std::unique_ptr<Rec>> items(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        items[size_t(i)] = std::move(FItems[size_t(order[size_t(i)])]);
    FItems.swap(items);
    renumberFrom(0, n - 1);
}

template <class Rec>
void TRecordTable<Rec>::Clear()
{
    if (FItems.empty())
        return;
    std::vector<std::unique_ptr<Rec>> gone;
    // The table is already empty when forgetAll runs, so no reference passes the membership test
    // and each one becomes a placeholder, while the old records are still alive.
    gone.swap(FItems);
    for (auto &rec : gone)
        rec->FSlot.FIndex = -1;
    FOwner->forgetAll(static_cast<Rec *>(nullptr));
    // Last to first, as the receiver's own editor frees them.
    while (!gone.empty())
        gone.pop_back();
}

// Shrinking frees records without redirecting the references to them. Assign can use this because
// it rewrites every reference afterwards; other callers need DeleteMarked or Clear. Growing goes
// through Add, so new records start with placeholders.
template <class Rec>
void TRecordTable<Rec>::resize(int n)
{
    if (n < Count()) {
        FItems.resize(size_t(n));
        return;
    }
    FItems.reserve(size_t(n));
    while (Count() < n)
        Add();
}

// The member templates are defined in this source file, so the four record types must be
// instantiated here for other files to link against them.
template class TRecordTable<TSateliteRec>;
template class TRecordTable<TTransponderRec>;
template class TRecordTable<TAntenaRec>;
template class TRecordTable<TChannelRec>;

// The placeholder is held beside FItems, not in it: it is not counted, the loops over the table do
// not meet it, and it survives Clear and TakeOver.
TSatelites::TSatelites(TQIRAData *owner) : TRecordTable(owner)
{
    FPlaceholder = std::make_unique<TSateliteRec>();
    // "Desconocido" in the language active now; the built-in text stands in
    // when no catalogue is loaded yet.
    QByteArray name = StringToAnsi(LangText(1414));
    if (name.isEmpty())
        name = QByteArrayLiteral("Desconocido");
    FPlaceholder->EastWest = 'w';
    FPlaceholder->Name = name;
}

// The placeholder's own satellite is not set here; the constructor of TQIRAData does that once the
// tables exist. The same goes for the antennas below.
TTransponders::TTransponders(TQIRAData *owner) : TRecordTable(owner)
{
    FPlaceholder = std::make_unique<TTransponderRec>();
    FPlaceholder->Polar = 'v';
    FPlaceholder->Volt1418 = "14";
    FPlaceholder->Tone22K = "0";
    FPlaceholder->Volt012 = "0";
    FPlaceholder->Fec = "auto";
}

TAntenas::TAntenas(TQIRAData *owner) : TRecordTable(owner)
{
    FPlaceholder = std::make_unique<TAntenaRec>();
    FPlaceholder->Diseqc = 'n';
    FPlaceholder->Volt012 = "n";
    FPlaceholder->Tone22K = "n";
    FPlaceholder->AntennaType = 'f';
    FPlaceholder->Volt1418 = "n";
}

// Nothing refers to a channel, so this table needs no placeholder.
TChannels::TChannels(TQIRAData *owner) : TRecordTable(owner) {}

// ---------------------------------------------------------------------------
// Database

TQIRAData::TQIRAData() : Satelites(this), Transponders(this), Antenas(this), Channels(this)
{
    // The placeholders need a satellite as well, so that code which follows a missing transponder
    // or antenna to its satellite, such as SameRecord, finds a record there.
    Transponders.Placeholder()->Satelite = Satelites.Placeholder();
    Antenas.Placeholder()->Satelite = Satelites.Placeholder();
    Clear();
}

TQIRAData::~TQIRAData()
{
    clearFast();
}

// Empties the tables without redirecting references one by one. Users go before what they use, so
// no remaining record refers to a freed one at any step. The list's own flags are left alone;
// Clear resets those.
void TQIRAData::clearFast()
{
    // Channels first: nothing references them, so nothing needs redirecting.
    Channels.FItems.clear();
    Antenas.FItems.clear();
    Transponders.FItems.clear();
    Satelites.FItems.clear();
}

void TQIRAData::Clear()
{
    clearFast();
    LNumber = 0;
    SignatureFound = false;
    NameNotes = TNameNotes();
    TextExtended = false;
}

// Replaces one address throughout the list, at the cost of a pass over the three tables that refer
// to satellites. The placeholder records are not visited, since their satellite is the placeholder
// already.
void TQIRAData::forget(const TSateliteRec *sat)
{
    TSateliteRec *none = Satelites.Placeholder();
    for (TTransponderRec *tp : Transponders)
        if (tp->Satelite == sat)
            tp->Satelite = none;
    for (TAntenaRec *ant : Antenas)
        if (ant->Satelite == sat)
            ant->Satelite = none;
    for (TChannelRec *ch : Channels)
        if (ch->Satelite == sat)
            ch->Satelite = none;
}

void TQIRAData::forget(const TTransponderRec *tp)
{
    for (TChannelRec *ch : Channels)
        if (ch->Transponder == tp)
            ch->Transponder = Transponders.Placeholder();
}

void TQIRAData::forget(const TAntenaRec *ant)
{
    for (TChannelRec *ch : Channels)
        if (ch->Antena == ant)
            ch->Antena = Antenas.Placeholder();
}

// The parameter has no name because only its type matters: it says which table lost records.
// References are tested for membership, so one pass is enough however many records went. The table
// must already be in its final state, and the removed records must still exist.
void TQIRAData::forgetAll(TSateliteRec *)
{
    TSateliteRec *none = Satelites.Placeholder();
    for (TTransponderRec *tp : Transponders)
        if (!Satelites.Contains(tp->Satelite))
            tp->Satelite = none;
    for (TAntenaRec *ant : Antenas)
        if (!Satelites.Contains(ant->Satelite))
            ant->Satelite = none;
    for (TChannelRec *ch : Channels)
        if (!Satelites.Contains(ch->Satelite))
            ch->Satelite = none;
}

void TQIRAData::forgetAll(TTransponderRec *)
{
    for (TChannelRec *ch : Channels)
        if (!Transponders.Contains(ch->Transponder))
            ch->Transponder = Transponders.Placeholder();
}

void TQIRAData::forgetAll(TAntenaRec *)
{
    for (TChannelRec *ch : Channels)
        if (!Antenas.Contains(ch->Antena))
            ch->Antena = Antenas.Placeholder();
}

// Makes this list a copy whose references lead to its own records. Records correspond by position,
// so a reference to the source's satellite 3 becomes one to satellite 3 here.
void TQIRAData::Assign(const TQIRAData &source)
{
    if (&source == this)
        return;
    try {
        // Existing records are reused: a snapshot refresh then costs no allocation.
        Channels.resize(source.Channels.Count());
        Antenas.resize(source.Antenas.Count());
        Transponders.resize(source.Transponders.Count());
        // If a table shrank, surviving records may now refer to freed ones. The loops below
        // overwrite all those references before any is followed.
        Satelites.resize(source.Satelites.Count());
    } catch (...) {
        // A failed allocation can leave tables of mixed sizes and references to freed records, so
        // the list is emptied before the exception goes on.
        Clear();
        throw;
    }

    // The same position here, or the placeholder when the source reference is
    // not an element of the source table.
    const auto mapSat = [&](const TSateliteRec *s) {
        const int i = source.Satelites.IndexOf(s);
        return i >= 0 ? Satelites.FItems[size_t(i)].get() : Satelites.Placeholder();
    };
    const auto mapTp = [&](const TTransponderRec *t) {
        const int i = source.Transponders.IndexOf(t);
        return i >= 0 ? Transponders.FItems[size_t(i)].get() : Transponders.Placeholder();
    };
    const auto mapAnt = [&](const TAntenaRec *a) {
        const int i = source.Antenas.IndexOf(a);
        return i >= 0 ? Antenas.FItems[size_t(i)].get() : Antenas.Placeholder();
    };

    // Satellites refer to nothing, so a plain copy is enough for them.
    for (int i = 0, n = Satelites.Count(); i < n; ++i)
        *Satelites.FItems[size_t(i)] = *source.Satelites.FItems[size_t(i)];
    for (int i = 0, n = Transponders.Count(); i < n; ++i) {
        TTransponderRec &dst = *Transponders.FItems[size_t(i)];
        dst = *source.Transponders.FItems[size_t(i)];
        // Right after the copy the reference still points into the source list; this turns it into
        // the record at the same position here. The antennas and channels below need the same
        // step.
        dst.Satelite = mapSat(dst.Satelite);
    }
    for (int i = 0, n = Antenas.Count(); i < n; ++i) {
        TAntenaRec &dst = *Antenas.FItems[size_t(i)];
        dst = *source.Antenas.FItems[size_t(i)];
        dst.Satelite = mapSat(dst.Satelite);
    }
    for (int i = 0, n = Channels.Count(); i < n; ++i) {
        TChannelRec &dst = *Channels.FItems[size_t(i)];
        dst = *source.Channels.FItems[size_t(i)];
        dst.Satelite = mapSat(dst.Satelite);
        dst.Antena = mapAnt(dst.Antena);
        dst.Transponder = mapTp(dst.Transponder);
    }
    LNumber = source.LNumber;
    SignatureFound = source.SignatureFound;
    NameNotes = source.NameNotes;
    TextExtended = source.TextExtended;
}

// Takes the records themselves instead of copying them. Swapping the vectors changes the owner but
// not the addresses, so references between records stay right and only those to the scratch list's
// placeholders need replacing.
void TQIRAData::TakeOver(TQIRAData &scratch)
{
    if (&scratch == this)
        return;
    // Emptying this list first means the swaps hand empty tables to `scratch`.
    clearFast();
    Satelites.FItems.swap(scratch.Satelites.FItems);
    Transponders.FItems.swap(scratch.Transponders.FItems);
    Antenas.FItems.swap(scratch.Antenas.FItems);
    Channels.FItems.swap(scratch.Channels.FItems);
    // The records keep their positions; a reference that is not an element
    // (the scratch list's placeholders) becomes this list's placeholder, as
    // Assign would make it.
    forgetAll(static_cast<TSateliteRec *>(nullptr));
    forgetAll(static_cast<TTransponderRec *>(nullptr));
    forgetAll(static_cast<TAntenaRec *>(nullptr));
    LNumber = scratch.LNumber;
    SignatureFound = scratch.SignatureFound;
    NameNotes = std::move(scratch.NameNotes);
    TextExtended = scratch.TextExtended;
    // The scratch list ends as after Clear and can be filled again.
    scratch.LNumber = 0;
    scratch.SignatureFound = false;
    scratch.NameNotes = TNameNotes();
    scratch.TextExtended = false;
}

namespace {

// The fields of a record itself, references left out.
bool sameOwn(const TAntenaRec &a, const TAntenaRec &b)
{
    return a.LnbLow == b.LnbLow && a.LnbHigh == b.LnbHigh && a.Universal == b.Universal && a.Diseqc == b.Diseqc
        && a.Volt012 == b.Volt012 && a.Tone22K == b.Tone22K && a.AntennaType == b.AntennaType
        && a.Volt1418 == b.Volt1418;
}

bool sameOwn(const TTransponderRec &a, const TTransponderRec &b)
{
    return a.Frequency == b.Frequency && a.Symbol == b.Symbol && a.Polar == b.Polar && a.Volt1418 == b.Volt1418
        && a.Tone22K == b.Tone22K && a.Volt012 == b.Volt012 && a.Fec == b.Fec;
}

// Favorite and Favorites are compared separately, because the flag is kept apart from the lists.
bool sameOwn(const TChannelRec &a, const TChannelRec &b)
{
    return a.Name == b.Name && a.ServiceID == b.ServiceID && a.VideoPid == b.VideoPid && a.AudioPid == b.AudioPid
        && a.PcrPid == b.PcrPid && a.TxtPid == b.TxtPid && a.Scramble == b.Scramble && a.Favorite == b.Favorite
        && a.Lock == b.Lock && a.Radio == b.Radio && a.Favorites == b.Favorites;
}

// Referenced records by content; the same record is the same content.
template <class Rec>
bool sameContent(const Rec *a, const Rec *b)
{
    // Both pointers must be non-null, which holds for references inside a list.
    return a == b || TQIRAData::SameRecord(*a, *b);
}

} // namespace

bool TQIRAData::SameRecord(const TSateliteRec &a, const TSateliteRec &b)
{
    return a.LnbLow == b.LnbLow && a.LnbHigh == b.LnbHigh && a.Angle == b.Angle && a.EastWest == b.EastWest
        && a.Name == b.Name && a.Diseqc12 == b.Diseqc12 && a.Position == b.Position && a.LnbType == b.LnbType;
}

bool TQIRAData::SameRecord(const TAntenaRec &a, const TAntenaRec &b)
{
    return sameContent(a.Satelite, b.Satelite) && sameOwn(a, b);
}

bool TQIRAData::SameRecord(const TTransponderRec &a, const TTransponderRec &b)
{
    return sameContent(a.Satelite, b.Satelite) && sameOwn(a, b);
}

// Compares by content through the references, down to the satellites, which refer to nothing.
// Channels of two lists can therefore be equal although their records lie at different addresses
// or positions.
bool TQIRAData::SameRecord(const TChannelRec &a, const TChannelRec &b)
{
    return sameContent(a.Satelite, b.Satelite) && sameContent(a.Antena, b.Antena)
        && sameContent(a.Transponder, b.Transponder) && sameOwn(a, b);
}

// Equality covers the records, their order, LNumber and SignatureFound. NameNotes and TextExtended
// are left out, so lists that differ only in those are equal.
bool TQIRAData::IsEqual(const TQIRAData &other) const
{
    if (&other == this)
        return true;
    if (LNumber != other.LNumber || SignatureFound != other.SignatureFound
        || Satelites.Count() != other.Satelites.Count() || Transponders.Count() != other.Transponders.Count()
        || Antenas.Count() != other.Antenas.Count() || Channels.Count() != other.Channels.Count())
        return false;

    // Tables are compared in the order satellites, transponders, antennas,
    // channels, so when both references name the same position of a table
    // already found equal, their contents are known to match; only other
    // references (placeholders, differing positions) are compared by content.
    // Two placeholders stand for the same "missing" record even when they were
    // named in different languages.
    const auto sameRef = [](const auto &mine, const auto *a, const auto &theirs, const auto *b) {
        const int i = mine.IndexOf(a);
        const int j = theirs.IndexOf(b);
        // The test for i >= 0 matters: two references outside their tables both give -1, which
        // says nothing about their contents.
        if (i >= 0 && i == j)
            return true;
        if (a == mine.Placeholder() && b == theirs.Placeholder())
            return true;
        return SameRecord(*a, *b);
    };
    for (int i = 0, n = Satelites.Count(); i < n; ++i)
        if (!SameRecord(*Satelites.Get(i), *other.Satelites.Get(i)))
            return false;
    for (int i = 0, n = Transponders.Count(); i < n; ++i) {
        const TTransponderRec &a = *Transponders.Get(i);
        const TTransponderRec &b = *other.Transponders.Get(i);
        if (!sameOwn(a, b) || !sameRef(Satelites, a.Satelite, other.Satelites, b.Satelite))
            return false;
    }
    for (int i = 0, n = Antenas.Count(); i < n; ++i) {
        const TAntenaRec &a = *Antenas.Get(i);
        const TAntenaRec &b = *other.Antenas.Get(i);
        if (!sameOwn(a, b) || !sameRef(Satelites, a.Satelite, other.Satelites, b.Satelite))
            return false;
    }
    for (int i = 0, n = Channels.Count(); i < n; ++i) {
        const TChannelRec &a = *Channels.Get(i);
        const TChannelRec &b = *other.Channels.Get(i);
        if (!sameOwn(a, b) || !sameRef(Satelites, a.Satelite, other.Satelites, b.Satelite)
            || !sameRef(Transponders, a.Transponder, other.Transponders, b.Transponder)
            || !sameRef(Antenas, a.Antena, other.Antenas, b.Antena))
            return false;
    }
    return true;
}

// Counts from 1 among the satellite's own transponders, in table order. If the table belongs to
// satellites A, B, A, number 2 of A is the third record. A number below 1 or past the last gives
// the placeholder, not null.
TTransponderRec *TQIRAData::TransponderOfSatelite(int n, const TSateliteRec *sat) const
{
    if (n >= 1) {
        for (TTransponderRec *tp : Transponders)
            if (tp->Satelite == sat && --n == 0)
                return tp;
    }
    return Transponders.Placeholder();
}

// The inverse of TransponderOfSatelite: the count runs up to and including the record itself, so
// the first of a satellite is 1. A transponder outside the table gives 0, which
// TransponderOfSatelite turns back into the placeholder.
int TQIRAData::TransponderNumber(const TTransponderRec *tp) const
{
    const int at = Transponders.IndexOf(tp);
    if (at < 0)
        return 0;
    int n = 0;
    for (int i = 0; i <= at; ++i)
        if (Transponders.Get(i)->Satelite == tp->Satelite)
            ++n;
    return n;
}

// A satellite is recognised by angle and side alone. The name is used only for a new record, so a
// satellite already present keeps the name it has. The result is null when nothing matches and
// `create` is false, or when the table is full and each satellite has a channel.
TSateliteRec *TQIRAData::FindSatelite(quint16 angle, char eastWest, QByteArrayView name, bool create)
{
    for (TSateliteRec *sat : Satelites)
        if (sat->Angle == angle && sat->EastWest == eastWest)
            return sat;
    if (!create)
        return nullptr;
    // A full table reuses a record no channel needs. It keeps its address and position, so
    // whatever refers to it sees the new values.
    TSateliteRec *sat = Satelites.Count() < MaxSatelites ? Satelites.Add() : SpareSatelite();
    if (sat)
        FillNewSatelite(*sat, angle, eastWest, name);
    return sat;
}

// Sets every field SameRecord compares, because the record may be a reused one that still holds
// another satellite's values.
void TQIRAData::FillNewSatelite(TSateliteRec &sat, quint16 angle, char eastWest, QByteArrayView name)
{
    sat.LnbLow = 5150;
    sat.LnbHigh = 10750;
    sat.Angle = angle;
    sat.EastWest = eastWest;
    sat.Name = name;
    sat.Diseqc12 = false;
    sat.Position = 0;
    sat.LnbType = 0;
}

// Returns the first antenna on the satellite. A null satellite means the placeholder, so antennas
// whose satellite is missing can be found too. Null comes back under the same conditions as in
// FindSatelite.
TAntenaRec *TQIRAData::FindAntena(TSateliteRec *sat, bool create)
{
    if (!sat)
        sat = Satelites.Placeholder();
    for (TAntenaRec *ant : Antenas)
        if (ant->Satelite == sat)
            return ant;
    if (!create)
        return nullptr;
    TAntenaRec *ant = Antenas.Count() < MaxAntenas ? Antenas.Add() : SpareAntena();
    if (ant)
        FillNewAntena(*ant, sat, TNewRecord::Import);
    return ant;
}

namespace {

// The initialisers in switchDefaults follow this field order. All three fields have the same type,
// so a changed order would still compile and swap the values.
struct TSwitchDefaults {
    const char *Volt012;
    const char *Tone22K;
    const char *Volt1418;
};

constexpr TSwitchDefaults switchDefaults(TNewRecord maker)
{
    // The editor's records start with "n" in all three switches; any other maker's start with
    // definite values.
    return maker == TNewRecord::Editor ? TSwitchDefaults{"n", "n", "n"} : TSwitchDefaults{"0", "0", "14"};
}

} // namespace

// `sat` is stored as given, so the caller replaces null by the placeholder first, as FindAntena
// does. All fields are set, since the record may be a reused one.
void TQIRAData::FillNewAntena(TAntenaRec &ant, TSateliteRec *sat, TNewRecord maker)
{
    const TSwitchDefaults switches = switchDefaults(maker);
    ant.Satelite = sat;
    ant.LnbLow = 5150;
    ant.LnbHigh = 10750;
    ant.Universal = 0;
    ant.Diseqc = 'n';
    ant.Volt012 = switches.Volt012;
    ant.Tone22K = switches.Tone22K;
    ant.AntennaType = 'a';
    ant.Volt1418 = switches.Volt1418;
}

// Satellite, frequency, polarity and symbol must all match. 11778 with 'v' and 11778 with 'h' are
// therefore two transponders, and so are two symbol values on one frequency. The polarity is
// compared as a plain character, so 'V' and 'v' differ.
TTransponderRec *TQIRAData::FindTransponder(TSateliteRec *sat, quint16 frequency, bool create, quint16 symbol,
                                            char polar)
{
    if (!sat)
        sat = Satelites.Placeholder();
    for (TTransponderRec *tp : Transponders)
        if (tp->Satelite == sat && tp->Frequency == frequency && tp->Polar == polar && tp->Symbol == symbol)
            return tp;
    if (!create)
        return nullptr;
    TTransponderRec *tp = Transponders.Count() < MaxTransponders ? Transponders.Add() : SpareTransponder();
    if (tp)
        FillNewTransponder(*tp, sat, frequency, symbol, polar, TNewRecord::Import);
    return tp;
}

// As with the antenna, the satellite must not be null and every field is overwritten. Only the
// three switches depend on the maker.
void TQIRAData::FillNewTransponder(TTransponderRec &tp, TSateliteRec *sat, quint16 frequency, quint16 symbol,
                                   char polar, TNewRecord maker)
{
    const TSwitchDefaults switches = switchDefaults(maker);
    tp.Satelite = sat;
    tp.Frequency = frequency;
    tp.Symbol = symbol;
    tp.Polar = polar;
    tp.Volt1418 = switches.Volt1418;
    tp.Tone22K = switches.Tone22K;
    tp.Volt012 = switches.Volt012;
    tp.Fec = "auto";
}

namespace {
// The last record of the table that no channel reaches through `ref`.
template <class Table, class Ref>
auto lastUnused(const Table &table, const TChannels &channels, Ref ref)
{
    // One pass over the channels marks the used positions, then a search from the end finds the
    // last free one; no record needs a pass of its own. A reference to the placeholder has no
    // position and marks nothing.
    std::vector<bool> used(size_t(table.Count()), false);
    for (const TChannelRec *ch : channels) {
        const int i = table.IndexOf(ch->*ref);
        if (i >= 0)
            used[size_t(i)] = true;
    }
    for (int i = table.Count() - 1; i >= 0; --i)
        if (!used[size_t(i)])
            return table.Get(i);
    // The null needs the type Get returns, because both return statements must agree for `auto`.
    // The call inside decltype is not evaluated, so an empty table is no problem.
    return decltype(table.Get(0))(nullptr);
}

// Compares addresses, so the table's placeholder can be passed as well and gives the number of
// channels that lack this reference. Null gives 0.
template <class Rec, class Ref>
int countUsing(const TChannels &channels, const Rec *rec, Ref ref)
{
    if (!rec)
        return 0;
    int n = 0;
    for (const TChannelRec *ch : channels)
        if (ch->*ref == rec)
            ++n;
    return n;
}
} // namespace

// Only channels count as users. A record just handed out is still spare until a channel refers to
// it, so asking again before that returns the same one. Null means that each satellite has a
// channel.
TSateliteRec *TQIRAData::SpareSatelite() const
{
    return lastUnused(Satelites, Channels, &TChannelRec::Satelite);
}

TAntenaRec *TQIRAData::SpareAntena() const
{
    return lastUnused(Antenas, Channels, &TChannelRec::Antena);
}

TTransponderRec *TQIRAData::SpareTransponder() const
{
    return lastUnused(Transponders, Channels, &TChannelRec::Transponder);
}

int TQIRAData::ChannelsUsing(const TSateliteRec *sat) const
{
    return countUsing(Channels, sat, &TChannelRec::Satelite);
}

int TQIRAData::ChannelsUsing(const TTransponderRec *tp) const
{
    return countUsing(Channels, tp, &TChannelRec::Transponder);
}

int TQIRAData::ChannelsUsing(const TAntenaRec *ant) const
{
    return countUsing(Channels, ant, &TChannelRec::Antena);
}

// A position outside the table is answered with false here, where TRecordTable::Delete would
// throw.
bool TQIRAData::BorraCanal(int index)
{
    if (index < 0 || index >= Channels.Count())
        return false;
    Channels.Delete(index);
    return true;
}

namespace {
// The channels that reach the record at index through `ref`, then the record.
template <class Table, class Ref>
bool removeWithChannels(Table &table, TChannels &channels, int index, Ref ref)
{
    if (index < 0 || index >= table.Count())
        return false;
    // Removing channels does not touch this table, so both the address and the index still name
    // the same record afterwards.
    const auto *rec = table.Get(index);
    std::vector<bool> marks(size_t(channels.Count()), false);
    for (int i = 0; i < channels.Count(); ++i)
        marks[size_t(i)] = channels.Get(i)->*ref == rec;
    // With its channels gone first, the record has no channel reference left for Delete to
    // redirect.
    channels.DeleteMarked(marks);
    table.Delete(index);
    return true;
}
} // namespace

bool TQIRAData::BorraTransponder(int index)
{
    return removeWithChannels(Transponders, Channels, index, &TChannelRec::Transponder);
}

bool TQIRAData::BorraAntena(int index)
{
    return removeWithChannels(Antenas, Channels, index, &TChannelRec::Antena);
}

// Removes the satellite with its antennas, its transponders and the channels that depend on any of
// them. An invalid position changes nothing and returns false.
bool TQIRAData::BorraSatelite(int index)
{
    if (index < 0 || index >= Satelites.Count())
        return false;
    const TSateliteRec *sat = Satelites.Get(index);
    // Mark everything first: once an antenna or transponder is gone, its
    // channels point at the placeholder and could no longer be told apart.
    std::vector<bool> antMarks(size_t(Antenas.Count()), false);
    std::vector<bool> tpMarks(size_t(Transponders.Count()), false);
    std::vector<bool> chMarks(size_t(Channels.Count()), false);
    for (int i = 0; i < Antenas.Count(); ++i)
        antMarks[size_t(i)] = Antenas.Get(i)->Satelite == sat;
    for (int i = 0; i < Transponders.Count(); ++i)
        tpMarks[size_t(i)] = Transponders.Get(i)->Satelite == sat;
    for (int i = 0; i < Channels.Count(); ++i) {
        const TChannelRec *ch = Channels.Get(i);
        const int a = Antenas.IndexOf(ch->Antena);
        const int t = Transponders.IndexOf(ch->Transponder);
        // A channel goes even if its own satellite is another one, as long as its antenna or
        // transponder sits on this satellite. The tests for >= 0 keep a placeholder's -1 from
        // being used as an index.
        chMarks[size_t(i)] = ch->Satelite == sat || (a >= 0 && antMarks[size_t(a)])
            || (t >= 0 && tpMarks[size_t(t)]);
    }
    // Users go before what they use, so each step leaves no reference to the records the next one
    // removes. The satellite table is untouched until the end, so `index` is still right there.
    Channels.DeleteMarked(chMarks);
    Antenas.DeleteMarked(antMarks);
    Transponders.DeleteMarked(tpMarks);
    Satelites.Delete(index);
    return true;
}

// ---------------------------------------------------------------------------
// Limits and faults

int TQIRAData::Count(TTableKind table) const
{
    // With no default label, a compiler can warn about a table kind that is not listed. Such a
    // value would be counted as transponders.
    switch (table) {
    case TTableKind::Channels:
        return Channels.Count();
    case TTableKind::Satelites:
        return Satelites.Count();
    case TTableKind::Antenas:
        return Antenas.Count();
    case TTableKind::Transponders:
        break;
    }
    return Transponders.Count();
}

// A table exactly at its limit is not listed. The result follows the order of AllTables and is
// empty when the list fits.
QList<TTableCount> TQIRAData::TablesOverLimits() const
{
    QList<TTableCount> over;
    for (TTableKind table : AllTables)
        if (Count(table) > MaxRecords(table))
            over.append(TTableCount{table, Count(table), MaxRecords(table)});
    return over;
}

namespace {

// These words are fixed English, unlike TableName, which takes its text from the active language.
const char *tableWord(TTableKind table, bool plural)
{
    switch (table) {
    case TTableKind::Channels:
        return plural ? "channels" : "channel";
    case TTableKind::Satelites:
        return plural ? "satellites" : "satellite";
    case TTableKind::Antenas:
        return plural ? "antennas" : "antenna";
    case TTableKind::Transponders:
        break;
    }
    return plural ? "transponders" : "transponder";
}

// "128 satellites (at most 127), 150 antennas (at most 127)"
QString countsText(const QList<TTableCount> &tables, bool limits)
{
    QStringList parts;
    for (const TTableCount &t : tables) {
        QString part = QStringLiteral("%1 %2").arg(t.Count).arg(QLatin1String(tableWord(t.Table, true)));
        if (limits)
            part += QStringLiteral(" (at most %1)").arg(t.Limit);
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Each cause reads only the fields of the fault that belong to it: Tables for counts and limits,
// Table for a record cut short, Text for a stream's message. No fault gives an empty string.
QString ListFaultText(const TListFault &fault)
{
    switch (fault.Cause) {
    case TListFault::None:
        break;
    case TListFault::NotAnImage:
        return QStringLiteral("not a receiver image (no \"dudazave\" signature)");
    case TListFault::ImageHeader:
        return QStringLiteral("the image ends inside its header");
    case TListFault::ImageCounts:
        return QStringLiteral("record counts out of range (%1)").arg(countsText(fault.Tables, false));
    case TListFault::ImageRecords:
        return QStringLiteral("the image ends inside the %1 records").arg(QLatin1String(tableWord(fault.Table, false)));
    case TListFault::StreamRead:
        return QStringLiteral("cannot read the image: %1").arg(fault.Text);
    case TListFault::StreamWrite:
        return QStringLiteral("cannot write the image: %1").arg(fault.Text);
    case TListFault::TextLine: {
        // This reason stands when Expected is not above 0; otherwise the number of fields was
        // wrong. Expected 9, ExpectedOr 10 and Fields 7 then read "has 9 or 10 fields, this one
        // 7", and with ExpectedOr 0 just "has 9 fields".
        QString why = QStringLiteral("the polarity is neither v nor h");
        if (fault.Expected > 0)
            why = QStringLiteral("a '%1' line has %2 fields, this one %3")
                      .arg(fault.Tag,
                           fault.ExpectedOr > 0 ? QStringLiteral("%1 or %2").arg(fault.Expected).arg(fault.ExpectedOr)
                                                : QString::number(fault.Expected))
                      .arg(fault.Fields);
        // The reason and the quoted text go in with one call, so a percent sign followed by a
        // digit in either is not taken for a place to fill.
        return QStringLiteral("malformed record at line %1 (%2): %3").arg(fault.Line).arg(why, fault.Text);
    }
    case TListFault::NoTextSignature:
        return QStringLiteral("not a RudUdiziz text file (no REZA5000 line)");
    case TListFault::NoMaxRecords:
        return QStringLiteral("not a MAX list: no transponder or channel record in it");
    case TListFault::NoSdxRecords:
        return QStringLiteral("not an SDX list: no SATCODX record line in it");
    case TListFault::TablesFull:
        return QStringLiteral("more satellites, antennas or transponders than a receiver list holds");
    case TListFault::TooLarge:
        return QStringLiteral("too large for a channel list");
    case TListFault::NoMemory:
        return QStringLiteral("not enough memory for the list");
    case TListFault::OverLimits:
        return QStringLiteral("the list does not fit the receiver: %1").arg(countsText(fault.Tables, true));
    case TListFault::Cancelled:
        return QStringLiteral("cancelled");
    }
    return QString();
}
