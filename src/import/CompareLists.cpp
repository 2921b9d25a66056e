// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/CompareLists.h"

#include "database/ChannelNames.h"
#include "import/FindQIRAData.h"
#include "logic/Columns.h"
#include "logic/RecordLogic.h"
#include "logic/RecordText.h"
#include "support/Ansi.h"
#include "support/Lang.h"
#include "support/Utils.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

namespace {

// ---- Pairing ------------------------------------------------------------------

// A pairing key: the fields of one stage packed into a fixed buffer, built
// once per record and stage without touching the heap; numbers go in as
// fixed-width integers, texts behind their length. Keys are only ever
// compared whole, so any consistent order serves.
class TKey {
public:
    // The longest key: a channel's three references, its name and its own
    // numbers and flags.
    static constexpr int Capacity = 64;

    // A full buffer drops further bytes without notice, and two records that differ only past the
    // cut would then count as equal. The full channel key stays below it: 12 bytes of references,
    // at most 17 for a 16-letter name with its length, 20 for the five numbers and 2 for the flags
    // make 51.
    void append(char c)
    {
        if (FSize < Capacity)
            FBytes[FSize++] = c;
    }
    void append(const char *p, int n)
    {
        // Clips the run to the room left, so a key that grows too long loses its tail instead of
        // writing past the buffer.
        n = qMin(n, Capacity - FSize);
        std::memcpy(FBytes + FSize, p, size_t(n));
        FSize += n;
    }
    friend int compare(const TKey &x, const TKey &y)
    {
        // Length decides before content, and the content is compared as raw bytes, so the order is
        // neither numeric nor alphabetic: on a little-endian machine 256 sorts before 1. It is
        // still one consistent order, which is what the sort and the merge in pairBy need.
        if (x.FSize != y.FSize)
            return x.FSize < y.FSize ? -1 : 1;
        return std::memcmp(x.FBytes, y.FBytes, size_t(x.FSize));
    }
    friend bool operator==(const TKey &x, const TKey &y) { return compare(x, y) == 0; }

private:
    char FBytes[Capacity];
    int FSize = 0;
};

// Copies the number in the machine's own byte order, which is enough because keys live only in
// memory. Smaller types widen to four bytes on the way in, so each number takes the same room in
// every key.
void putInt(TKey &k, qint32 v)
{
    k.append(reinterpret_cast<const char *>(&v), sizeof v);
}

template <int N>
void putText(TKey &k, const TBoundedText<N> &t)
{
    // The length must fit one char, and with its text fit an empty key. Writing it first keeps
    // neighbouring texts apart: "ab" then "c" gives other bytes than "a" then "bc".
    static_assert(N < 64);
    k.append(char(t.size()));
    k.append(t.constData(), t.size());
}

// The pairing of one table, held in both directions with -1 for no partner. The two arrays mirror
// each other: AtoB[i] == j exactly when BtoA[j] == i, so both must be written together. Stages
// only fill entries that are still -1, so a pair found by an earlier, stricter stage stands.
struct TPairs {
    TPairs(int na, int nb) : AtoB(size_t(na), -1), BtoA(size_t(nb), -1) {}
    std::vector<int> AtoB;
    std::vector<int> BtoA;
    int CountA() const { return int(AtoB.size()); }
    int CountB() const { return int(BtoA.size()); }
};

// A record `accept`-ed among equal keys is looked for at most this far, so a
// crowd of one name stays linear.
constexpr int MaxScan = 32;

// Pairs the records still unpaired whose keys are equal: within one key the
// records of a in order, each with the first record of b in order that
// `accept` takes. A key function returns false for a record that takes no part.
template <class KeyA, class KeyB, class Accept>
void pairBy(TPairs &p, KeyA keyA, KeyB keyB, Accept accept)
{
    struct TEntry {
        TKey Key;
        int Index = 0;
    };
    // Gathers the records one side still has to pair, with their keys, sorted for the merge below.
    const auto collect = [](const std::vector<int> &partner, auto key) {
        std::vector<TEntry> entries;
        entries.reserve(partner.size());
        for (int i = 0; i < int(partner.size()); ++i) {
            if (partner[size_t(i)] >= 0)
                continue;
            // The key is built in place inside the vector, which saves copying the buffer. When
            // the key function refuses the record, the entry is taken off again.
            entries.emplace_back();
            entries.back().Index = i;
            if (!key(i, entries.back().Key))
                entries.pop_back();
        }
        // Equal keys fall back on the record's index. std::sort is not stable, and without this
        // tie-break the pairing within a group of equal keys would no longer follow the order of
        // the lists.
        std::sort(entries.begin(), entries.end(), [](const TEntry &x, const TEntry &y) {
            const int c = compare(x.Key, y.Key);
            return c < 0 || (c == 0 && x.Index < y.Index);
        });
        return entries;
    };
    // Both entry lists are complete before the first pair is written, so the writes to `p` below
    // do not disturb the walk.
    const std::vector<TEntry> ea = collect(p.AtoB, keyA);
    const std::vector<TEntry> eb = collect(p.BtoA, keyB);
    std::vector<char> used;
    size_t i = 0, j = 0;
    // A merge of two sorted lists: the side with the smaller key advances, since that key cannot
    // occur on the other side any more. Records passed over this way stay unpaired for a later
    // stage.
    while (i < ea.size() && j < eb.size()) {
        const int c = compare(ea[i].Key, eb[j].Key);
        if (c < 0) {
            ++i;
            continue;
        }
        if (c > 0) {
            ++j;
            continue;
        }
        // i1 and j1 end the runs of equal keys, so [i, i1) and [j, j1) form one group whose
        // records may pair with each other.
        size_t i1 = i + 1, j1 = j + 1;
        while (i1 < ea.size() && ea[i1].Key == ea[i].Key)
            ++i1;
        while (j1 < eb.size() && eb[j1].Key == eb[j].Key)
            ++j1;
        used.assign(j1 - j, 0);
        size_t first = j; // every entry before it is used
        for (size_t x = i; x < i1; ++x) {
            // Skips the used entries at the front of the group. When `accept` takes everything,
            // each record of a finds its partner at once and the group costs linear time.
            while (first < j1 && used[first - j])
                ++first;
            // Only free candidates count towards the limit. With 40 free records of b and none
            // accepted, a record of a tries the first 32 and stays unpaired in this stage, even if
            // the 35th would have been accepted.
            int scanned = 0;
            for (size_t y = first; y < j1 && scanned < MaxScan; ++y) {
                if (used[y - j])
                    continue;
                ++scanned;
                if (!accept(ea[x].Index, eb[y].Index))
                    continue;
                used[y - j] = 1;
                // Both directions are set together, keeping the two arrays mirrored.
                p.AtoB[size_t(ea[x].Index)] = eb[y].Index;
                p.BtoA[size_t(eb[y].Index)] = ea[x].Index;
                break;
            }
        }
        i = i1;
        j = j1;
    }
}

// Pair numbers of the records of one table: a record of a that has a partner
// gets its own position, its partner the same; records without one get
// numbers no other record has; -1 stands for "no record" (a placeholder).
struct TPairIds {
    // Three separate number ranges keep unpaired records from matching anything: pairs lie in [0,
    // na), lone records of a in [na, 2na), lone ones of b from 2na up. With na = 3, AtoB = {1, -1,
    // -1} and BtoA = {-1, 0}, A becomes {0, 4, 5} and B becomes {6, 0}; just the pair shares a
    // number.
    explicit TPairIds(const TPairs &p)
    {
        const int na = p.CountA();
        A.resize(size_t(na));
        B.resize(size_t(p.CountB()));
        for (int i = 0; i < na; ++i)
            A[size_t(i)] = p.AtoB[size_t(i)] >= 0 ? i : na + i;
        for (int j = 0; j < p.CountB(); ++j)
            B[size_t(j)] = p.BtoA[size_t(j)] >= 0 ? p.BtoA[size_t(j)] : 2 * na + j;
        Na = na;
    }
    static qint32 of(const std::vector<qint32> &ids, int index)
    {
        // An index outside the table gives -1 on either side, so a reference to no record in a
        // equals a reference to no record in b.
        return index >= 0 && index < int(ids.size()) ? ids[size_t(index)] : -1;
    }
    qint32 OfA(int index) const { return of(A, index); }
    qint32 OfB(int index) const { return of(B, index); }
    // The id stands for a record that has a partner.
    bool Paired(qint32 id) const { return id >= 0 && id < Na; }

    // Indexed by record position in the a and b lists; equal numbers across the two mean the same
    // record.
    std::vector<qint32> A, B;
    // The size of a's table, and so the first number that no longer stands for a pair.
    int Na = 0;
};

// ---- Keys -------------------------------------------------------------------

void satKeyFull(const TSateliteRec &s, TKey &k)
{
    // The strictest satellite key, holding every field that satFields compares, so satellites
    // paired by it show no field changes.
    putInt(k, s.Angle);
    k.append(s.EastWest);
    putText(k, s.Name);
    putInt(k, s.LnbLow);
    putInt(k, s.LnbHigh);
    k.append(char(s.Diseqc12));
    putInt(k, s.Position);
    k.append(char(s.LnbType));
}

// The antenna's own settings without its satellite. The stages of pairAntenas put a position or a
// satellite number in front, or leave it out to find an antenna that moved to another satellite.
void antSettings(const TAntenaRec &a, TKey &k)
{
    putInt(k, a.LnbLow);
    putInt(k, a.LnbHigh);
    k.append(char(a.Universal));
    k.append(a.Diseqc);
    putText(k, a.Volt012);
    putText(k, a.Tone22K);
    k.append(a.AntennaType);
    putText(k, a.Volt1418);
}

// What a transponder is tuned to. The satellite is left out, and callers put its pair number in
// front, since equal tunings on different satellites are different transponders.
void tpTuning(const TTransponderRec &t, TKey &k)
{
    putInt(k, t.Frequency);
    putInt(k, t.Symbol);
    k.append(t.Polar);
}

// The switch settings and FEC, used only in the first transponder stage; a difference here still
// lets the second stage pair the two.
void tpSwitches(const TTransponderRec &t, TKey &k)
{
    putText(k, t.Volt1418);
    putText(k, t.Tone22K);
    putText(k, t.Volt012);
    putText(k, t.Fec);
}

// Packs the name in its normalized form, so spellings that normalize alike pair. The length goes
// first, as in putText, to keep the name apart from the fields that follow it.
void normName(const TChannelRec &c, TKey &k)
{
    char name[TBoundedText<16>::MaxLength];
    const int n = NormalizeNameInto(c.Name.view(), name, sizeof name);
    k.append(char(n));
    k.append(name, n);
}

// A channel's own values without its references, which depend on pair numbers and are added by the
// caller.
void chOwnFields(const TChannelRec &c, TKey &k)
{
    putText(k, c.Name);
    for (quint16 v : {c.ServiceID, c.VideoPid, c.AudioPid, c.PcrPid, c.TxtPid})
        putInt(k, v);
    // Four flags share one byte, one bit each, taking each flag as 0 or 1: a favourite radio
    // channel that is neither scrambled nor locked gives 2 + 8 = 10. The marks of the eight
    // favourite lists fill the next byte.
    k.append(char(c.Scramble | c.Favorite << 1 | c.Lock << 2 | c.Radio << 3));
    k.append(char(c.Favorites.Bits()));
}

// ---- The comparison -------------------------------------------------------------

struct TSide {
    // A reference, not a copy: the list must outlive the comparison and stay unchanged during it.
    const TQIRAData &Db;
    TListSource Source;
    bool IsText() const { return Source == TListSource::Text; }
    bool IsFile() const { return Source != TListSource::Memory; }
};

// Longest run of rows whose positions in b increase with their positions in
// a: the rows outside it are the ones that moved. `seq` holds the positions
// in b in the order of a; the result marks the rows that stay.
std::vector<char> staying(const std::vector<int> &seq)
{
    // Finds the longest increasing run in n log n steps. For {2, 0, 1, 3} the run is 0, 1, 3, so
    // the result is {0, 1, 1, 1} and just the row at 2 counts as moved, instead of three rows
    // shifting around it.
    const size_t n = seq.size();
    std::vector<int> tails;          // index into seq of the smallest tail of each length
    std::vector<int> before(n, -1);  // predecessor in the run ending there
    tails.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // Finds the first run length whose smallest tail is not below this value. The values are
        // distinct, because a row of b has at most one partner, so ties do not arise.
        const auto at = std::lower_bound(tails.begin(), tails.end(), seq[i],
                                         [&seq](int t, int v) { return seq[size_t(t)] < v; });
        // The tail one length shorter is the best run this value can extend. It must be noted now,
        // since later values may replace that tail.
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(int(i));
        else
            *at = int(i);
    }
    std::vector<char> keep(n, 0);
    // Walks back from the end of the longest run along the predecessors. An empty input starts at
    // -1 and marks nothing.
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[size_t(i)])
        keep[size_t(i)] = 1;
    return keep;
}

// Marks the rows of b that moved: paired (`aToB`, -1 for none) but outside
// the longest run that keeps its order.
std::vector<char> movedInB(const std::vector<int> &aToB, size_t nb)
{
    // Unpaired rows of a are left out first, so a deletion does not make the rows after it look
    // moved. Added rows of b keep their 0 for the same reason.
    std::vector<int> seq;
    seq.reserve(aToB.size());
    for (int j : aToB)
        if (j >= 0)
            seq.push_back(j);
    const std::vector<char> keep = staying(seq);
    std::vector<char> moved(nb, 0);
    for (size_t s = 0; s < seq.size(); ++s)
        moved[size_t(seq[s])] = !keep[s];
    return moved;
}

// Compares two lists in two steps: pair the records table by table, then turn the pairs into rows.
// It borrows both lists and the options, and the pairing steps depend on each other's results, so
// Run is the one way in.
class TComparer {
public:
    TComparer(const TQIRAData &a, const TQIRAData &b, const TCompareOptions &o)
        : A{a, o.SourceA}, B{b, o.SourceB}, FOptions(o),
          FSat(a.Satelites.Count(), b.Satelites.Count()),
          FAnt(a.Antenas.Count(), b.Antenas.Count()),
          FTp(a.Transponders.Count(), b.Transponders.Count()),
          FCh(a.Channels.Count(), b.Channels.Count())
    {
    }

    TListDiff Run();

private:
    // The order of these steps matters. Antennas and transponders are keyed by satellite pair
    // numbers, and channels by the numbers of all three tables, so each step needs the number
    // tables that the earlier ones built.
    void pairSatelites();
    void pairSatelitesByTransponders();
    void pairAntenas();
    void pairTransponders();
    void pairChannels();

    // From record pointer to table position to pair number. References compare by these numbers
    // because pointers and positions differ between the lists even for the same record.
    qint32 satIdA(const TSateliteRec *s) const { return FSatIds->OfA(A.Db.Satelites.IndexOf(s)); }
    qint32 satIdB(const TSateliteRec *s) const { return FSatIds->OfB(B.Db.Satelites.IndexOf(s)); }
    qint32 antIdA(const TAntenaRec *r) const { return FAntIds->OfA(A.Db.Antenas.IndexOf(r)); }
    qint32 antIdB(const TAntenaRec *r) const { return FAntIds->OfB(B.Db.Antenas.IndexOf(r)); }
    qint32 tpIdA(const TTransponderRec *r) const { return FTpIds->OfA(A.Db.Transponders.IndexOf(r)); }
    qint32 tpIdB(const TTransponderRec *r) const { return FTpIds->OfB(B.Db.Transponders.IndexOf(r)); }
    // The same for the side `s` (A or B).
    qint32 satId(const TSide &s, const TSateliteRec *r) const { return &s == &A ? satIdA(r) : satIdB(r); }
    // The side is recognized by its address, so callers must pass A or B by reference; a copy of A
    // would be taken for B.
    qint32 antId(const TSide &s, const TAntenaRec *r) const { return &s == &A ? antIdA(r) : antIdB(r); }
    qint32 tpId(const TSide &s, const TTransponderRec *r) const { return &s == &A ? tpIdA(r) : tpIdB(r); }

    // pairBy with one key function for both sides: `key(side, index, k)`.
    template <class Key>
    void pairBoth(TPairs &p, Key key)
    {
        // Accepts every candidate, so records with equal keys pair in order and MaxScan never
        // comes into play.
        pairBoth(p, key, [](int, int) { return true; });
    }
    template <class Key, class Accept>
    void pairBoth(TPairs &p, Key key, Accept accept)
    {
        pairBy(
            p, [&](int i, TKey &k) { return key(A, i, k); }, [&](int j, TKey &k) { return key(B, j, k); }, accept);
    }

    // The table's rows from its pairs: fields of the paired records, moves,
    // and the deleted and added ones, in the order of b.
    template <class FieldsFn, class LossFn>
    TTableDiff table(TTableKind kind, const TPairs &p, FieldsFn fields, LossFn recordLoss, bool moveLoss,
                     const std::vector<int> *cascadeA);
    // `k` is the list's number, 1 to 8.
    TTableDiff favoriteList(int k);

    // These compare one pair and append a change for each differing field. The ones that look at
    // references use the pair numbers, so they may run only after all pairing is done.
    void satFields(int i, int j, std::vector<TFieldChange> &out) const;
    void antFields(int i, int j, std::vector<TFieldChange> &out) const;
    void tpFields(int i, int j, std::vector<TFieldChange> &out) const;
    void chFields(int i, int j, std::vector<TFieldChange> &out) const;

    TSide A, B;
    const TCompareOptions &FOptions;
    // One pairing per table, sized from the lists in the constructor and filled stage by stage.
    TPairs FSat, FAnt, FTp, FCh;
    // Null until the table's pairing is finished, because the numbers are a snapshot of it.
    // Channels have none, since no compared record refers to a channel.
    std::unique_ptr<TPairIds> FSatIds, FAntIds, FTpIds;
};

// Stages run from strict to loose, so an exact match is taken before a looser key could give its
// partner away. A satellite "X" whose angle changed from 130 to 131 fails the first three keys and
// pairs by name in the fourth.
void TComparer::pairSatelites()
{
    const auto both = [&](auto key) {
        pairBoth(FSat, [&](const TSide &side, int i, TKey &k) { return key(*side.Db.Satelites.Get(i), k); });
    };
    both([](const TSateliteRec &s, TKey &k) { satKeyFull(s, k); return true; });
    both([](const TSateliteRec &s, TKey &k) {
        putInt(k, s.Angle);
        k.append(s.EastWest);
        putText(k, s.Name);
        return true;
    });
    both([](const TSateliteRec &s, TKey &k) {
        putInt(k, s.Angle);
        k.append(s.EastWest);
        return true;
    });
    both([](const TSateliteRec &s, TKey &k) {
        putText(k, s.Name);
        return true;
    });
    pairSatelitesByTransponders();
    // Taken after the last satellite stage; pairs made later would not show in these numbers.
    FSatIds = std::make_unique<TPairIds>(FSat);
}

// Renamed and moved at once: two satellites still unpaired whose
// transponders (frequency and polarity) agree for at least half of each
// one's are one satellite; the best agreement pairs first.
void TComparer::pairSatelitesByTransponders()
{
    // The defaulted comparison orders by tuning first and satellite second. The merge below
    // depends on equal tunings standing next to each other.
    struct TTune {
        quint32 Tune;
        int Sat;
        auto operator<=>(const TTune &) const = default;
    };
    // The distinct tunings of each unpaired satellite, by tuning.
    const auto collect = [](const TSide &side, const std::vector<int> &partner) {
        std::vector<TTune> out;
        for (const TTransponderRec *t : side.Db.Transponders) {
            // Skips transponders whose satellite is not in the table or already has a partner, so
            // only the leftovers compete.
            const int sat = side.Db.Satelites.IndexOf(t->Satelite);
            if (sat >= 0 && partner[size_t(sat)] < 0)
                out.push_back({quint32(t->Frequency) << 8 | quint8(t->Polar), sat});
        }
        // Sorting brings repeated tunings of one satellite together and unique drops them. A
        // duplicated transponder would otherwise count twice and distort the share of common
        // tunings.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    const std::vector<TTune> ta = collect(A, FSat.AtoB), tb = collect(B, FSat.BtoA);
    // With no tunings on one side there is nothing to agree on; satellites without transponders
    // stay unpaired here.
    if (ta.empty() || tb.empty())
        return;
    // The number of distinct tunings per satellite, the base for the one-half test.
    std::vector<int> countA(size_t(FSat.CountA()), 0), countB(size_t(FSat.CountB()), 0);
    for (const TTune &t : ta)
        ++countA[size_t(t.Sat)];
    for (const TTune &t : tb)
        ++countB[size_t(t.Sat)];
    // One entry per tuning the two satellites share.
    std::vector<std::pair<int, int>> shared;
    // Merges the two sorted lists by tuning. Where several satellites use the same tuning, each
    // one of a is combined with each one of b, so a tuning found on two satellites of a and three
    // of b adds six entries.
    for (size_t i = 0, j = 0; i < ta.size() && j < tb.size();) {
        if (ta[i].Tune != tb[j].Tune) {
            ta[i].Tune < tb[j].Tune ? ++i : ++j;
            continue;
        }
        size_t i1 = i, j1 = j;
        while (i1 < ta.size() && ta[i1].Tune == ta[i].Tune)
            ++i1;
        while (j1 < tb.size() && tb[j1].Tune == tb[j].Tune)
            ++j1;
        for (size_t x = i; x < i1; ++x)
            for (size_t y = j; y < j1; ++y)
                shared.emplace_back(ta[x].Sat, tb[y].Sat);
        i = i1;
        j = j1;
    }
    // Brings the entries of one satellite pair together, so the length of a run is the number of
    // tunings the two share.
    std::sort(shared.begin(), shared.end());
    struct TCandidate {
        int Common, SatA, SatB;
    };
    std::vector<TCandidate> candidates;
    for (size_t x = 0; x < shared.size();) {
        size_t y = x;
        while (y < shared.size() && shared[y] == shared[x])
            ++y;
        const int common = int(y - x);
        const auto [sa, sb] = shared[x];
        // The half is tested against both satellites, without division to avoid rounding. Three
        // shared tunings are enough for satellites of 5 and 6 (6 >= 5 and 6 >= 6), but not for 5
        // and 7. A small satellite contained in a large one is thus not taken for it.
        if (2 * common >= countA[size_t(sa)] && 2 * common >= countB[size_t(sb)])
            candidates.push_back({common, sa, sb});
        x = y;
    }
    // The stable sort keeps equally good candidates in order of their satellite positions, so the
    // result does not vary from run to run.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TCandidate &x, const TCandidate &y) { return x.Common > y.Common; });
    for (const TCandidate &c : candidates) {
        // An earlier, better candidate may have taken either satellite already.
        if (FSat.AtoB[size_t(c.SatA)] >= 0 || FSat.BtoA[size_t(c.SatB)] >= 0)
            continue;
        FSat.AtoB[size_t(c.SatA)] = c.SatB;
        FSat.BtoA[size_t(c.SatB)] = c.SatA;
    }
}

// Needs the satellite numbers. A satellite without a partner has a number the other side lacks, so
// its antennas cannot pair by satellite.
void TComparer::pairAntenas()
{
    // The spelled-out return type keeps this a reference; a deduced one would copy the record on
    // each call.
    const auto ant = [](const TSide &side, int i) -> const TAntenaRec & { return *side.Db.Antenas.Get(i); };
    // A text file ties an antenna to the satellite of its own number, so its
    // antennas are first taken by position.
    if (A.IsText() || B.IsText())
        pairBoth(FAnt, [&](const TSide &s, int i, TKey &k) { putInt(k, i); antSettings(ant(s, i), k); return true; });
    // Same satellite and same settings: nothing to report but perhaps a move. Several antennas on
    // one satellite are told apart here, before the next stage pairs by satellite alone.
    pairBoth(FAnt, [&](const TSide &s, int i, TKey &k) {
        putInt(k, satId(s, ant(s, i).Satelite));
        antSettings(ant(s, i), k);
        return true;
    });
    // Same satellite, settings edited. With several such antennas left on one satellite, they pair
    // in table order.
    pairBoth(FAnt, [&](const TSide &s, int i, TKey &k) { putInt(k, satId(s, ant(s, i).Satelite)); return true; });
    // Moved to another satellite: only between satellites both lists have,
    // so an antenna of a deleted satellite stays deleted.
    pairBoth(FAnt, [&](const TSide &s, int i, TKey &k) {
        antSettings(ant(s, i), k);
        return FSatIds->Paired(satId(s, ant(s, i).Satelite));
    });
    // The channel stages compare antennas by these numbers.
    FAntIds = std::make_unique<TPairIds>(FAnt);
}

// Every key starts with the satellite's pair number, so a transponder never pairs across two
// different satellites, and those of a deleted satellite end up deleted. Each stage drops one more
// condition for what the stricter ones left over.
void TComparer::pairTransponders()
{
    const auto tp = [](const TSide &side, int i) -> const TTransponderRec & { return *side.Db.Transponders.Get(i); };
    pairBoth(FTp, [&](const TSide &s, int i, TKey &k) {
        const TTransponderRec &t = tp(s, i);
        putInt(k, satId(s, t.Satelite));
        tpTuning(t, k);
        tpSwitches(t, k);
        return true;
    });
    // Same tuning, but switch settings or FEC were edited.
    pairBoth(FTp, [&](const TSide &s, int i, TKey &k) {
        putInt(k, satId(s, tp(s, i).Satelite));
        tpTuning(tp(s, i), k);
        return true;
    });
    // Symbol rate changed.
    pairBoth(FTp, [&](const TSide &s, int i, TKey &k) {
        const TTransponderRec &t = tp(s, i);
        putInt(k, satId(s, t.Satelite));
        putInt(k, t.Frequency);
        k.append(t.Polar);
        return true;
    });
    // Polarity changed too.
    pairBoth(FTp, [&](const TSide &s, int i, TKey &k) {
        putInt(k, satId(s, tp(s, i).Satelite));
        putInt(k, tp(s, i).Frequency);
        return true;
    });
    // Edited in place: the same row of the same satellite.
    pairBoth(FTp, [&](const TSide &s, int i, TKey &k) {
        putInt(k, satId(s, tp(s, i).Satelite));
        // The row counts over the whole table, not within the satellite, so this catches an edited
        // frequency only where no rows were inserted or removed before it.
        putInt(k, i);
        return true;
    });
    // Must be ready before pairChannels, whose keys hold transponder numbers.
    FTpIds = std::make_unique<TPairIds>(FTp);
}

// Stages go from identical to loosely alike, and each one starts with the satellite's number, so a
// channel does not pair across satellites. The strict stages come first because names repeat: a
// channel with the same service id should win over one that merely shares the name.
void TComparer::pairChannels()
{
    const auto ch = [](const TSide &side, int i) -> const TChannelRec & { return *side.Db.Channels.Get(i); };
    // The same channel, every field and reference.
    pairBoth(FCh, [&](const TSide &s, int i, TKey &k) {
        // Channels paired here have equal references, fields and favourite marks, so at most their
        // position can differ.
        const TChannelRec &c = ch(s, i);
        putInt(k, satId(s, c.Satelite));
        putInt(k, tpId(s, c.Transponder));
        putInt(k, antId(s, c.Antena));
        chOwnFields(c, k);
        return true;
    });
    // Satellite, name as the matching compares it, service id.
    pairBoth(FCh, [&](const TSide &s, int i, TKey &k) {
        const TChannelRec &c = ch(s, i);
        putInt(k, satId(s, c.Satelite));
        normName(c, k);
        putInt(k, c.ServiceID);
        return true;
    });
    // Renamed: satellite, transponder, service id.
    pairBoth(FCh, [&](const TSide &s, int i, TKey &k) {
        const TChannelRec &c = ch(s, i);
        putInt(k, satId(s, c.Satelite));
        putInt(k, tpId(s, c.Transponder));
        putInt(k, c.ServiceID);
        return true;
    });
    // New identifiers: one name on one satellite, the same channel by the
    // matching rules.
    const TCompareData &rules = FOptions.Rules;
    // The one stage whose `accept` can refuse, and so the one where MaxScan limits the search. The
    // key finds candidates of the same name, and the matching rules then decide, with the channel
    // of b as first argument and that of a as second.
    pairBoth(
        FCh,
        [&](const TSide &s, int i, TKey &k) {
            putInt(k, satId(s, ch(s, i).Satelite));
            normName(ch(s, i), k);
            return true;
        },
        [&](int i, int j) { return IsEqualChannel(ch(B, j), ch(A, i), rules); });
    // New identifiers on the same transponder under the same name.
    pairBoth(FCh, [&](const TSide &s, int i, TKey &k) {
        const TChannelRec &c = ch(s, i);
        putInt(k, satId(s, c.Satelite));
        putInt(k, tpId(s, c.Transponder));
        normName(c, k);
        return true;
    });
    // Updated: new transponder and identifiers under the same name.
    pairBoth(FCh, [&](const TSide &s, int i, TKey &k) {
        putInt(k, satId(s, ch(s, i).Satelite));
        normName(ch(s, i), k);
        return true;
    });
    // Edited in place: the same row of the same satellite.
    pairBoth(FCh, [&](const TSide &s, int i, TKey &k) {
        // Reached by channels whose name and identifiers both gave no match. Like the transponder
        // stage, it counts rows over the whole table.
        putInt(k, satId(s, ch(s, i).Satelite));
        putInt(k, i);
        return true;
    });
}

// ---- Fields ---------------------------------------------------------------------

template <class V>
void field(std::vector<TFieldChange> &out, TDiffField f, const V &a, const V &b, bool loss = false)
{
    // Written with == so that a type needs no other operator. The loss flag matters only where the
    // values differ; equal values leave no entry at all.
    if (!(a == b))
        out.push_back({f, loss});
}

// Satellite changes are never marked as a loss of the file format, so each one counts as an edit.
void TComparer::satFields(int i, int j, std::vector<TFieldChange> &out) const
{
    const TSateliteRec &a = *A.Db.Satelites.Get(i), &b = *B.Db.Satelites.Get(j);
    field(out, TDiffField::SatName, a.Name, b.Name);
    field(out, TDiffField::SatAngle, a.Angle, b.Angle);
    field(out, TDiffField::SatEastWest, a.EastWest, b.EastWest);
    field(out, TDiffField::SatLnbLow, a.LnbLow, b.LnbLow);
    field(out, TDiffField::SatLnbHigh, a.LnbHigh, b.LnbHigh);
    field(out, TDiffField::SatLnbType, a.LnbType, b.LnbType);
    field(out, TDiffField::SatDiseqc12, a.Diseqc12, b.Diseqc12);
    field(out, TDiffField::SatPosition, a.Position, b.Position);
}

void TComparer::antFields(int i, int j, std::vector<TFieldChange> &out) const
{
    const TAntenaRec &a = *A.Db.Antenas.Get(i), &b = *B.Db.Antenas.Get(j);
    // A text file gives antenna n to satellite n.
    const auto tiedByNumber = [](const TSide &side, int index) {
        // True when the antenna sits at the same position as its satellite on a text side, say
        // both at 4. A changed satellite then comes from the format's numbering and is marked as a
        // loss.
        return side.IsText() && side.Db.Satelites.IndexOf(side.Db.Antenas.Get(index)->Satelite) == index;
    };
    // Compares pair numbers, not positions, so inserting a satellite above does not make the
    // antennas below it look changed.
    field(out, TDiffField::AntSatelite, satIdA(a.Satelite), satIdB(b.Satelite), tiedByNumber(A, i) || tiedByNumber(B, j));
    field(out, TDiffField::AntLnbLow, a.LnbLow, b.LnbLow);
    field(out, TDiffField::AntLnbHigh, a.LnbHigh, b.LnbHigh);
    field(out, TDiffField::AntUniversal, a.Universal, b.Universal);
    field(out, TDiffField::AntDiseqc, a.Diseqc, b.Diseqc);
    field(out, TDiffField::AntVolt012, a.Volt012, b.Volt012);
    field(out, TDiffField::AntTone22K, a.Tone22K, b.Tone22K);
    field(out, TDiffField::AntType, a.AntennaType, b.AntennaType);
    field(out, TDiffField::AntVolt1418, a.Volt1418, b.Volt1418);
}

void TComparer::tpFields(int i, int j, std::vector<TFieldChange> &out) const
{
    const TTransponderRec &a = *A.Db.Transponders.Get(i), &b = *B.Db.Transponders.Get(j);
    // A file has no "normal" switch value for a transponder: it reads back
    // as the default.
    const auto normalLost = [&](const TBoundedText<2> &va, const TBoundedText<2> &vb, const char *dflt) {
        // Works in both directions. With "n" in memory and "14" in the file for the 14/18V switch,
        // the difference is reported but marked as a loss; "n" against "18" remains a real change.
        return (B.IsFile() && va == "n" && vb == dflt) || (A.IsFile() && vb == "n" && va == dflt);
    };
    field(out, TDiffField::TpSatelite, satIdA(a.Satelite), satIdB(b.Satelite));
    field(out, TDiffField::TpFrequency, a.Frequency, b.Frequency);
    field(out, TDiffField::TpSymbol, a.Symbol, b.Symbol);
    field(out, TDiffField::TpPolar, a.Polar, b.Polar);
    field(out, TDiffField::TpVolt1418, a.Volt1418, b.Volt1418, normalLost(a.Volt1418, b.Volt1418, "14"));
    field(out, TDiffField::TpTone22K, a.Tone22K, b.Tone22K, normalLost(a.Tone22K, b.Tone22K, "0"));
    field(out, TDiffField::TpVolt012, a.Volt012, b.Volt012, normalLost(a.Volt012, b.Volt012, "0"));
    field(out, TDiffField::TpFec, a.Fec, b.Fec);
}

// Covers the channel's fields but not its eight favourite lists, which favoriteList compares one
// by one.
void TComparer::chFields(int i, int j, std::vector<TFieldChange> &out) const
{
    // When a side is a text file, the transponder pointer is followed without a null test, so each
    // channel must refer to some record.
    const TChannelRec &a = *A.Db.Channels.Get(i), &b = *B.Db.Channels.Get(j);
    // A text file numbers a channel's transponder within the channel's
    // satellite: one of another satellite is not found again.
    const bool tpLost = (B.IsText() && a.Transponder->Satelite != a.Satelite)
                        || (A.IsText() && b.Transponder->Satelite != b.Satelite);
    // An image keeps the favourite mark as list 1.
    const bool favLost = (B.Source == TListSource::Image && b.Favorite == a.Favorites[1])
                         || (A.Source == TListSource::Image && a.Favorite == b.Favorites[1]);
    field(out, TDiffField::ChSatelite, satIdA(a.Satelite), satIdB(b.Satelite));
    field(out, TDiffField::ChTransponder, tpIdA(a.Transponder), tpIdB(b.Transponder), tpLost);
    field(out, TDiffField::ChAntena, antIdA(a.Antena), antIdB(b.Antena));
    field(out, TDiffField::ChName, a.Name, b.Name);
    field(out, TDiffField::ChServiceID, a.ServiceID, b.ServiceID);
    field(out, TDiffField::ChVideoPid, a.VideoPid, b.VideoPid);
    field(out, TDiffField::ChAudioPid, a.AudioPid, b.AudioPid);
    field(out, TDiffField::ChPcrPid, a.PcrPid, b.PcrPid);
    field(out, TDiffField::ChTxtPid, a.TxtPid, b.TxtPid);
    field(out, TDiffField::ChScramble, a.Scramble, b.Scramble);
    // With the mark off and list 1 on in memory, an image gives the mark as on. That equals list 1
    // of the other side, so the difference is the format's.
    field(out, TDiffField::ChFavorite, a.Favorite, b.Favorite, favLost);
    field(out, TDiffField::ChLock, a.Lock, b.Lock);
    field(out, TDiffField::ChRadio, a.Radio, b.Radio);
}

// ---- Rows -------------------------------------------------------------------------

void countRows(TTableDiff &t)
{
    // Adds to the counts, so it expects a table not yet counted. One row can raise several of
    // them: a row moved by the format alone raises both Moved and Losses, so the counts need not
    // add up to Rows.
    TDiffCounts &c = t.Counts;
    for (const TRowDiff &r : t.Rows) {
        ++c.Rows;
        c.Added += r.Kind == TRowKind::Added;
        c.Deleted += r.Kind == TRowKind::Deleted;
        c.Changed += r.Changed();
        c.Moved += r.Moved;
        c.Losses += r.OnlyLosses();
    }
}

// Rows in the order of b; a deleted row goes after the row that came before
// it in a. `posA`/`posB` are the rows' positions, `partner` the pairs by row
// position; `make(i, j)` gives the row of a position i of a and j of b (-1:
// absent), or none.
template <class Make>
std::vector<TRowDiff> orderRows(int na, int nb, const std::vector<int> &aToB, const std::vector<int> &bToA, Make make)
{
    // Deleted rows of a, grouped by the b position of the paired row before them.
    std::vector<std::vector<int>> deletedAfter(size_t(nb) + 1);
    // Slot 0 holds rows deleted before any paired one, slot j + 1 those that follow row j of b.
    // With aToB = {1, -1, 0}, the second row of a goes to slot 2 and is shown after row 1 of b,
    // beside its old neighbour.
    int lastB = -1;
    for (int i = 0; i < na; ++i) {
        if (aToB[size_t(i)] >= 0)
            lastB = aToB[size_t(i)];
        else
            deletedAfter[size_t(lastB + 1)].push_back(i);
    }
    std::vector<TRowDiff> rows;
    // Drops the positions for which `make` returned no row, such as unchanged pairs.
    const auto take = [&rows](std::optional<TRowDiff> row) {
        if (row)
            rows.push_back(std::move(*row));
    };
    for (int i : deletedAfter[0])
        take(make(i, -1));
    for (int j = 0; j < nb; ++j) {
        // A row of b without a partner passes -1 as its position in a, which makes it an added
        // row.
        take(make(bToA[size_t(j)], j));
        for (int i : deletedAfter[size_t(j) + 1])
            take(make(i, -1));
    }
    return rows;
}

// `fields` fills in the changes of a pair. `recordLoss` gets the side that has the record, its
// index and the side that lacks it, and tells whether the format explains the gap. `moveLoss` puts
// all moves of the table down to the format.
template <class FieldsFn, class LossFn>
TTableDiff TComparer::table(TTableKind kind, const TPairs &p, FieldsFn fields, LossFn recordLoss, bool moveLoss,
                            const std::vector<int> *cascadeA)
{
    TTableDiff t;
    t.Table = kind;
    t.CountA = p.CountA();
    t.CountB = p.CountB();
    // Worked out once for the whole table, since whether a row moved depends on all the others.
    const std::vector<char> movedB = movedInB(p.AtoB, size_t(p.CountB()));

    t.Rows = orderRows(p.CountA(), p.CountB(), p.AtoB, p.BtoA, [&](int i, int j) -> std::optional<TRowDiff> {
        TRowDiff r;
        // In these tables a row's position is its record index; favoriteList is where the two
        // differ.
        r.PosA = r.RecA = i;
        r.PosB = r.RecB = j;
        if (j < 0) {
            r.Kind = TRowKind::Deleted;
            r.Loss = recordLoss(A, i, B);
            // Names the deleted satellite this record went with, or -1 when it was deleted by
            // itself. Satellites pass no such list.
            if (cascadeA)
                r.CascadeSat = (*cascadeA)[size_t(i)];
            return r;
        }
        if (i < 0) {
            r.Kind = TRowKind::Added;
            r.Loss = recordLoss(B, j, A);
            return r;
        }
        r.Moved = movedB[size_t(j)];
        r.MoveLoss = r.Moved && moveLoss;
        fields(i, j, r.Fields);
        // An unchanged pair leaves no row. TListDiff::Equal relies on this when it takes a table
        // without rows as equal.
        if (!r.Moved && r.Fields.empty())
            return std::nullopt;
        return r;
    });
    countRows(t);
    return t;
}

// Compares the order and membership of one favourite list, on top of the channel pairs. Changes to
// a channel's own fields are left to the channels table, so rows here are additions, removals and
// moves.
TTableDiff TComparer::favoriteList(int k)
{
    const TChannels &ca = A.Db.Channels, &cb = B.Db.Channels;
    // Positions within the list.
    const auto ranks = [k](const TChannels &table, std::vector<int> &rank, std::vector<int> &member) {
        rank.assign(size_t(table.Count()), -1);
        for (int i = 0; i < table.Count(); ++i)
            if (table.Get(i)->Favorites[k]) {
                rank[size_t(i)] = int(member.size());
                member.push_back(i);
            }
    };
    std::vector<int> rankA, rankB, memberA, memberB;
    ranks(ca, rankA, memberA);
    ranks(cb, rankB, memberB);
    // What a text file keeps: the plain kind list 1 as the favourite mark, the
    // extended kind lists 1 to 7. A side without a channel in lists 2 to 7 is
    // taken as plain.
    const auto plain = [](const TQIRAData &db) {
        // The mask 0x7e covers bits 1 to 6, which are lists 2 to 7. A channel in list 8 alone
        // still leaves the side plain.
        for (const TChannelRec *c : db.Channels)
            if (c->Favorites.Bits() & 0x7e)
                return false;
        return true;
    };
    const bool plainA = A.IsText() && plain(A.Db), plainB = B.IsText() && plain(B.Db);
    const auto lost = [k](const TSide &text, bool isPlain, const TChannelRec &inText, const TChannelRec &other) {
        if (!text.IsText())
            return false;
        // List 8 is not kept by either kind, lists 2 to 7 not by the plain one. A channel missing
        // from them on the text side is therefore a loss, while one present there is a real
        // difference.
        if (k == 8 || (k > 1 && isPlain))
            return !inText.Favorites[k];
        // A plain file gives list 1 from the favourite mark, so a difference that follows the
        // other side's mark comes from the format. The extended kind keeps list 1, and a
        // difference there is real.
        return k == 1 && isPlain && inText.Favorites[1] == other.Favorite;
    };

    TTableDiff t;
    t.Table = TTableKind::Channels;
    t.FavoriteList = k;
    t.CountA = int(memberA.size());
    t.CountB = int(memberB.size());
    // The list's entries whose channel both lists have pair as their channels do.
    std::vector<int> aToB(memberA.size(), -1), bToA(memberB.size(), -1);
    // Only channels that are in the list on both sides pair here. A pair with one member outside
    // the list stays at -1 and becomes a deleted or an added row.
    for (size_t x = 0; x < memberA.size(); ++x) {
        const int j = FCh.AtoB[size_t(memberA[x])];
        if (j >= 0 && rankB[size_t(j)] >= 0) {
            aToB[x] = rankB[size_t(j)];
            bToA[size_t(rankB[size_t(j)])] = int(x);
        }
    }
    const std::vector<char> movedB = movedInB(aToB, memberB.size());

    t.Rows = orderRows(int(memberA.size()), int(memberB.size()), aToB, bToA, [&](int x, int y) -> std::optional<TRowDiff> {
        TRowDiff r;
        r.PosA = x;
        r.PosB = y;
        if (y < 0) {
            // A channel gone from the list: only one that both lists have (a
            // deleted channel is told once, in the channels).
            r.RecA = memberA[size_t(x)];
            // The channel still exists in b though it left the list, so RecB names its record
            // while PosB stays -1.
            r.RecB = FCh.AtoB[size_t(r.RecA)];
            if (r.RecB < 0)
                return std::nullopt;
            // Both sides are asked, since either may be the text file that explains the gap. The
            // channel on the text side goes first, its partner second.
            r.Kind = TRowKind::Deleted;
            r.Loss = lost(B, plainB, *cb.Get(r.RecB), *ca.Get(r.RecA)) || lost(A, plainA, *ca.Get(r.RecA), *cb.Get(r.RecB));
            return r;
        }
        r.RecB = memberB[size_t(y)];
        r.RecA = FCh.BtoA[size_t(r.RecB)];
        if (x < 0) {
            // A channel new to b is reported once, in the channels table, and not again for each
            // list it is in.
            if (r.RecA < 0)
                return std::nullopt;
            r.Kind = TRowKind::Added;
            r.Loss = lost(A, plainA, *ca.Get(r.RecA), *cb.Get(r.RecB)) || lost(B, plainB, *cb.Get(r.RecB), *ca.Get(r.RecA));
            return r;
        }
        r.RecA = memberA[size_t(x)];
        r.Moved = movedB[size_t(y)];
        // A pair that kept its place says nothing about the list, even when the channel itself was
        // edited.
        if (!r.Moved)
            return std::nullopt;
        return r;
    });
    countRows(t);
    return t;
}

// Pairs all tables before building any rows, because the rows compare references through the
// finished pair numbers. The result holds the four tables first and then the favourite lists 1 to
// 8, twelve in all.
TListDiff TComparer::Run()
{
    pairSatelites();
    pairAntenas();
    pairTransponders();
    pairChannels();

    // A record of a that goes with its satellite names it.
    const auto cascade = [this](const auto &table) {
        std::vector<int> out(size_t(table.Count()), -1);
        for (int i = 0; i < table.Count(); ++i) {
            const int s = A.Db.Satelites.IndexOf(table.Get(i)->Satelite);
            // A satellite without a partner in b is a deleted one, and its position is noted for
            // each record that refers to it. The list is filled for kept records too, but `table`
            // reads it for deleted ones alone.
            if (s >= 0 && FSat.AtoB[size_t(s)] < 0)
                out[size_t(i)] = s;
        }
        return out;
    };
    const std::vector<int> antCascade = cascade(A.Db.Antenas);
    const std::vector<int> tpCascade = cascade(A.Db.Transponders);
    const std::vector<int> chCascade = cascade(A.Db.Channels);
    const auto noLoss = [](const TSide &, int, const TSide &) { return false; };
    // A text file drops a transponder whose satellite is not in the table.
    const auto tpLoss = [](const TSide &side, int index, const TSide &other) {
        // `other` is the side that lacks the transponder, and so the one whose format has to
        // explain it.
        return other.IsText() && !IsTableRecord(side.Db.Transponders.Get(index)->Satelite);
    };
    // One text side is enough to count transponder moves as the format's, whichever direction the
    // comparison runs.
    const bool text = A.IsText() || B.IsText();

    TListDiff d;
    d.LNumberA = A.Db.LNumber;
    d.LNumberB = B.Db.LNumber;
    d.SignatureA = A.Db.SignatureFound;
    d.SignatureB = B.Db.SignatureFound;
    d.Tables.push_back(table(TTableKind::Channels, FCh, [this](int i, int j, auto &out) { chFields(i, j, out); }, noLoss,
                             false, &chCascade));
    d.Tables.push_back(table(TTableKind::Satelites, FSat, [this](int i, int j, auto &out) { satFields(i, j, out); },
                             noLoss, false, nullptr));
    d.Tables.push_back(table(TTableKind::Antenas, FAnt, [this](int i, int j, auto &out) { antFields(i, j, out); },
                             noLoss, false, &antCascade));
    // A text file writes the transponders under their satellites.
    d.Tables.push_back(table(TTableKind::Transponders, FTp, [this](int i, int j, auto &out) { tpFields(i, j, out); },
                             tpLoss, text, &tpCascade));
    for (int k = 1; k <= 8; ++k)
        d.Tables.push_back(favoriteList(k));
    return d;
}

} // namespace

TListSource ListSourceOf(TListFileKind kind)
{
    return ListFileTypeFor(kind).Source;
}

bool TRowDiff::OnlyLosses() const
{
    // An added or deleted row carries its own flag. For a pair, everything that differs must be a
    // loss: one real move or one real field change makes the whole row an edit. A pair that only
    // moved has no fields, so MoveLoss alone decides.
    if (Kind != TRowKind::Paired)
        return Loss;
    if (Moved && !MoveLoss)
        return false;
    return std::all_of(Fields.begin(), Fields.end(), [](const TFieldChange &f) { return f.Loss; });
}

bool TListDiff::Equal() const
{
    // Unchanged records leave no rows, so a table without rows is equal. The header values count
    // as well: a differing LNumber or signature makes the lists unequal even when all records
    // match.
    return LNumberA == LNumberB && SignatureA == SignatureB
           && std::all_of(Tables.begin(), Tables.end(), [](const TTableDiff &t) { return t.Rows.empty(); });
}

bool TListDiff::EqualButLosses() const
{
    // Excuses rows explained by the file format, but not a differing LNumber or signature. A table
    // without rows passes too, as 0 == 0.
    return LNumberA == LNumberB && SignatureA == SignatureB
           && std::all_of(Tables.begin(), Tables.end(),
                          [](const TTableDiff &t) { return t.Counts.Losses == t.Counts.Rows; });
}

const TTableDiff &TListDiff::Table(TTableKind table, int favoriteList) const
{
    // Both values must match, because the favourite lists carry the kind Channels as well and
    // would otherwise be mixed up with the channels table.
    for (const TTableDiff &t : Tables)
        if (t.Table == table && t.FavoriteList == favoriteList)
            return t;
    // A table that is not there yields this shared empty one, so callers can read its rows and
    // counts without a test, and the returned reference stays valid.
    static const TTableDiff none;
    return none;
}

// The rows name records by index, so read the result together with these same two lists, before
// either is edited.
TListDiff CompareLists(const TQIRAData &a, const TQIRAData &b, const TCompareOptions &options)
{
    return TComparer(a, b, options).Run();
}

// ---- Texts ----------------------------------------------------------------------

namespace {

// Texts and place of one compared field. `Message` is the text number for the user's language,
// `Plain` the fixed English word for qira-cli.
struct TFieldDef {
    TDiffField Field;
    TTableKind Table;
    int Message;
    const char *Plain;
    // The field's column in its table, whose cell is the field's text outside
    // qira-cli; -1 for the fields no column shows as they are.
    int Column = -1;
};

// The entries must stand in the order of TDiffField, since defOf uses the field's value as the
// index. An entry without a column takes the default of -1, and its text then comes from the value
// functions below.
constexpr TFieldDef FieldDefs[] = {
    {TDiffField::SatName, TTableKind::Satelites, 5360, "name", SateliteCol::Name},
    {TDiffField::SatAngle, TTableKind::Satelites, 5362, "angle", SateliteCol::Angle},
    {TDiffField::SatEastWest, TTableKind::Satelites, 5363, "east/west", SateliteCol::EastWest},
    {TDiffField::SatLnbLow, TTableKind::Satelites, 5364, "LNB low", SateliteCol::LnbLow},
    {TDiffField::SatLnbHigh, TTableKind::Satelites, 5365, "LNB high", SateliteCol::LnbHigh},
    {TDiffField::SatLnbType, TTableKind::Satelites, 5366, "LNB type", SateliteCol::LnbType},
    {TDiffField::SatDiseqc12, TTableKind::Satelites, 5367, "DiSEqC 1.2"},
    {TDiffField::SatPosition, TTableKind::Satelites, 5368, "DiSEqC position"},
    {TDiffField::AntSatelite, TTableKind::Antenas, 5361, "satellite"},
    {TDiffField::AntLnbLow, TTableKind::Antenas, 5364, "LNB low", AntenaCol::LnbLow},
    {TDiffField::AntLnbHigh, TTableKind::Antenas, 5365, "LNB high", AntenaCol::LnbHigh},
    {TDiffField::AntUniversal, TTableKind::Antenas, 5369, "universal LNB"},
    {TDiffField::AntDiseqc, TTableKind::Antenas, 5370, "DiSEqC port", AntenaCol::Diseqc},
    {TDiffField::AntVolt012, TTableKind::Antenas, 5371, "0/12V", AntenaCol::Volt012},
    {TDiffField::AntTone22K, TTableKind::Antenas, 5372, "22kHz", AntenaCol::Tone22K},
    {TDiffField::AntType, TTableKind::Antenas, 5373, "antenna type", AntenaCol::AntennaType},
    {TDiffField::AntVolt1418, TTableKind::Antenas, 5374, "14/18V", AntenaCol::Volt1418},
    {TDiffField::TpSatelite, TTableKind::Transponders, 5361, "satellite"},
    {TDiffField::TpFrequency, TTableKind::Transponders, 5375, "frequency"},
    {TDiffField::TpSymbol, TTableKind::Transponders, 5376, "symbol rate", TransponderCol::Symbol},
    {TDiffField::TpPolar, TTableKind::Transponders, 5377, "polarity"},
    {TDiffField::TpVolt1418, TTableKind::Transponders, 5374, "14/18V", TransponderCol::Volt1418},
    {TDiffField::TpTone22K, TTableKind::Transponders, 5372, "22kHz", TransponderCol::Tone22K},
    {TDiffField::TpVolt012, TTableKind::Transponders, 5371, "0/12V", TransponderCol::Volt012},
    {TDiffField::TpFec, TTableKind::Transponders, 5378, "FEC", TransponderCol::Fec},
    {TDiffField::ChSatelite, TTableKind::Channels, 5361, "satellite"},
    {TDiffField::ChTransponder, TTableKind::Channels, 5379, "transponder"},
    {TDiffField::ChAntena, TTableKind::Channels, 5380, "antenna"},
    {TDiffField::ChName, TTableKind::Channels, 5360, "name", ChannelCol::Name},
    {TDiffField::ChServiceID, TTableKind::Channels, 5381, "service id", ChannelCol::ServiceID},
    {TDiffField::ChVideoPid, TTableKind::Channels, 5382, "video PID", ChannelCol::VideoPid},
    {TDiffField::ChAudioPid, TTableKind::Channels, 5383, "audio PID", ChannelCol::AudioPid},
    {TDiffField::ChPcrPid, TTableKind::Channels, 5384, "PCR PID", ChannelCol::PcrPid},
    {TDiffField::ChTxtPid, TTableKind::Channels, 5385, "teletext PID", ChannelCol::TxtPid},
    {TDiffField::ChScramble, TTableKind::Channels, 5386, "scrambled", ChannelCol::Scramble},
    {TDiffField::ChFavorite, TTableKind::Channels, 5387, "favourite"},
    {TDiffField::ChLock, TTableKind::Channels, 5388, "locked"},
    {TDiffField::ChRadio, TTableKind::Channels, 5389, "radio"},
};

// Checks at compile time that each entry stands at its field's own number and that the table runs
// up to ChRadio. A field added after ChRadio would escape the size test, so that end marker has to
// move with it.
constexpr bool inEnumOrder()
{
    for (size_t i = 0; i < std::size(FieldDefs); ++i)
        if (size_t(FieldDefs[i].Field) != i)
            return false;
    return std::size(FieldDefs) == size_t(TDiffField::ChRadio) + 1;
}
static_assert(inEnumOrder(), "FieldDefs is looked up by field");

const TFieldDef &defOf(TDiffField f)
{
    // No range test: a valid field always has an entry, as the assertion above makes sure.
    return FieldDefs[size_t(f)];
}

QString ansi(const QByteArray &bytes)
{
    return AnsiToString(bytes);
}

QString yesNo(bool v, bool plain)
{
    return plain ? QString::fromLatin1(v ? "yes" : "no") : LangText(v ? 404 : 405);
}

QString number(qint64 v)
{
    return QString::number(v);
}

// A switch field as stored, or as the views show it.
QString switchText(const QByteArray &v, bool plain)
{
    return plain ? ansi(v) : SwitchText(v);
}

QString satLabel(const TSateliteRec *s, bool plain)
{
    // A record outside the table has no name to show, so it gets a fixed word instead.
    if (!IsTableRecord(s))
        return plain ? QStringLiteral("(none)") : LangText(1414);
    return SateliteName(s);
}

QString tpLabel(const TTransponderRec *t, bool plain)
{
    if (!IsTableRecord(t))
        return plain ? QStringLiteral("(none)") : QString();
    // The satellite goes in front because the frequency alone does not tell transponders of
    // different satellites apart.
    return satLabel(t->Satelite, plain) + u' ' + FrequencyText(*t);
}

QString antLabel(const TAntenaRec *a, bool plain)
{
    if (!IsTableRecord(a))
        return plain ? QStringLiteral("(none)") : QString();
    QString label = satLabel(a->Satelite, plain);
    // The DiSEqC port helps to tell several antennas of one satellite apart. Both 0 and 'n' stand
    // for no port here and add nothing.
    if (a->Diseqc && a->Diseqc != 'n')
        label += u' ' + UpperLetterText(a->Diseqc);
    return label;
}

// The fields with a column reach these only for qira-cli's plain words.
QString satValue(const TSateliteRec &s, TDiffField f, bool plain)
{
    switch (f) {
    case TDiffField::SatName: return ansi(s.Name);
    case TDiffField::SatAngle: return AngleText(s.Angle);
    // Anything other than 'w' reads as east, so two different stored letters can show the same
    // word.
    case TDiffField::SatEastWest: return s.EastWest == 'w' ? QStringLiteral("west") : QStringLiteral("east");
    case TDiffField::SatLnbLow: return number(s.LnbLow);
    case TDiffField::SatLnbHigh: return number(s.LnbHigh);
    case TDiffField::SatLnbType: return s.LnbType == 1 ? QStringLiteral("universal") : QStringLiteral("normal");
    case TDiffField::SatDiseqc12: return yesNo(s.Diseqc12, plain);
    case TDiffField::SatPosition: return number(s.Position);
    default: return QString();
    }
}

QString antValue(const TAntenaRec &a, TDiffField f, bool plain)
{
    switch (f) {
    case TDiffField::AntSatelite: return satLabel(a.Satelite, plain);
    case TDiffField::AntLnbLow: return number(a.LnbLow);
    case TDiffField::AntLnbHigh: return number(a.LnbHigh);
    // Only the value 1 counts as universal; the field comparison looks at the raw value, so a
    // change from 0 to 2 is reported with the same word on both sides.
    case TDiffField::AntUniversal: return yesNo(a.Universal == 1, plain);
    case TDiffField::AntDiseqc: return UpperLetterText(a.Diseqc);
    case TDiffField::AntVolt012: return switchText(a.Volt012, plain);
    case TDiffField::AntTone22K: return switchText(a.Tone22K, plain);
    case TDiffField::AntType: {
        const char t = a.AntennaType;
        // Either letter case is accepted, and every other letter reads as fixed.
        return t == 'd' || t == 'D' ? QStringLiteral("DiSEqC") : t == 'a' || t == 'A' ? QStringLiteral("Usals")
                                                                                      : QStringLiteral("fixed");
    }
    case TDiffField::AntVolt1418: return switchText(a.Volt1418, plain);
    default: return QString();
    }
}

QString tpValue(const TTransponderRec &t, TDiffField f, bool plain)
{
    switch (f) {
    case TDiffField::TpSatelite: return satLabel(t.Satelite, plain);
    case TDiffField::TpFrequency: return number(t.Frequency);
    case TDiffField::TpSymbol: return number(t.Symbol);
    case TDiffField::TpPolar: return UpperLetterText(t.Polar);
    case TDiffField::TpVolt1418: return switchText(t.Volt1418, plain);
    case TDiffField::TpTone22K: return switchText(t.Tone22K, plain);
    case TDiffField::TpVolt012: return switchText(t.Volt012, plain);
    case TDiffField::TpFec: return ansi(t.Fec);
    default: return QString();
    }
}

QString chValue(const TChannelRec &c, TDiffField f, bool plain)
{
    switch (f) {
    case TDiffField::ChSatelite: return satLabel(c.Satelite, plain);
    // References are shown as labels of the record they point to, since their pair numbers mean
    // nothing to the user.
    case TDiffField::ChTransponder: return tpLabel(c.Transponder, plain);
    case TDiffField::ChAntena: return antLabel(c.Antena, plain);
    case TDiffField::ChName: return ansi(c.Name);
    case TDiffField::ChServiceID: return number(c.ServiceID);
    case TDiffField::ChVideoPid: return number(c.VideoPid);
    case TDiffField::ChAudioPid: return number(c.AudioPid);
    case TDiffField::ChPcrPid: return number(c.PcrPid);
    case TDiffField::ChTxtPid: return number(c.TxtPid);
    case TDiffField::ChScramble: return yesNo(c.Scramble, plain);
    case TDiffField::ChFavorite: return yesNo(c.Favorite, plain);
    case TDiffField::ChLock: return yesNo(c.Lock, plain);
    case TDiffField::ChRadio: return yesNo(c.Radio, plain);
    default: return QString();
    }
}

} // namespace

QString DiffTableName(const TTableDiff &table, bool plain)
{
    // Must come before the switch: a favourite list has the kind Channels and would be named after
    // the channels table. Lists 1 to 8 use the texts 51 to 58.
    if (table.FavoriteList)
        return plain ? QStringLiteral("favourites %1").arg(table.FavoriteList) : LangText(50 + table.FavoriteList);
    switch (table.Table) {
    case TTableKind::Channels: return plain ? QStringLiteral("channels") : LangText(112);
    case TTableKind::Satelites: return plain ? QStringLiteral("satellites") : LangText(113);
    case TTableKind::Antenas: return plain ? QStringLiteral("antennas") : LangText(114);
    case TTableKind::Transponders: break;
    }
    return plain ? QStringLiteral("transponders") : LangText(115);
}

QString DiffFieldName(TDiffField field, bool plain)
{
    const TFieldDef &d = defOf(field);
    return plain ? QString::fromLatin1(d.Plain) : LangText(d.Message);
}

QString DiffFieldValue(const TQIRAData &db, TDiffField field, int rec, bool plain)
{
    const TFieldDef &d = defOf(field);
    // Outside qira-cli the cell's own text is used, so the comparison shows a value just as the
    // table view does. Fields without a column go on to the value functions.
    if (!plain && d.Column >= 0)
        return TableCell(db, d.Table, rec, d.Column);
    switch (d.Table) {
    case TTableKind::Satelites:
        // A row without a record on this side has the index -1 and gives an empty text.
        return rec >= 0 && rec < db.Satelites.Count() ? satValue(*db.Satelites.Get(rec), field, plain) : QString();
    case TTableKind::Antenas:
        return rec >= 0 && rec < db.Antenas.Count() ? antValue(*db.Antenas.Get(rec), field, plain) : QString();
    case TTableKind::Transponders:
        return rec >= 0 && rec < db.Transponders.Count() ? tpValue(*db.Transponders.Get(rec), field, plain)
                                                         : QString();
    case TTableKind::Channels: break;
    }
    // Channels are tested through the returned pointer instead of the index.
    const TChannelRec *c = db.Channels.Get(rec);
    return c ? chValue(*c, field, plain) : QString();
}

QString DiffRecordLabel(const TQIRAData &db, TTableKind table, int rec, bool plain)
{
    // For a favourite list pass the kind Channels and the row's record index, not its position in
    // the list.
    switch (table) {
    case TTableKind::Satelites:
        return rec >= 0 && rec < db.Satelites.Count() ? satLabel(db.Satelites.Get(rec), plain) : QString();
    case TTableKind::Antenas: return rec >= 0 && rec < db.Antenas.Count() ? antLabel(db.Antenas.Get(rec), plain) : QString();
    case TTableKind::Transponders:
        return rec >= 0 && rec < db.Transponders.Count() ? tpLabel(db.Transponders.Get(rec), plain) : QString();
    case TTableKind::Channels: break;
    }
    const TChannelRec *c = db.Channels.Get(rec);
    return c ? ansi(c->Name) : QString();
}

QString DiffSummaryLine(const TTableDiff &table, bool plain)
{
    const TDiffCounts &c = table.Counts;
    const QString name = DiffTableName(table, plain);
    // The plain text fills its places one after another with arg, which works because the plain
    // table names contain no percent sign that a later arg could replace.
    QString line;
    if (!c.Rows)
        line = plain ? name + QStringLiteral(": no changes") : LangFormat(5303, {name});
    else if (plain)
        line = QStringLiteral("%1: %2 added, %3 deleted, %4 changed, %5 moved")
                   .arg(name).arg(c.Added).arg(c.Deleted).arg(c.Changed).arg(c.Moved);
    else
        line = LangFormat(5302, {name, number(c.Added), number(c.Deleted), number(c.Changed), number(c.Moved)});
    // The losses are already part of the counts before them, so this adds a remark about them and
    // not a further number to sum up.
    if (c.Losses)
        line += plain ? QStringLiteral(" (%1 by the file format)").arg(c.Losses) : LangFormat(5304, {number(c.Losses)});
    return line;
}

// ---- Before a write -------------------------------------------------------------

namespace {

// "3 canales", "1 satélite": the singular text, then the plural one.
QString countOf(TTableKind table, int n)
{
    // Each table has two neighbouring texts, the plural right after the singular: one satellite
    // uses 5342, three use 5343. Zero takes the plural.
    int singular = 5340;
    switch (table) {
    case TTableKind::Channels: break;
    case TTableKind::Satelites: singular = 5342; break;
    case TTableKind::Antenas: singular = 5344; break;
    case TTableKind::Transponders: singular = 5346; break;
    }
    return LangFormat(n == 1 ? singular : singular + 1, {number(n)});
}

QString joined(const QStringList &parts)
{
    // An empty list gives an empty text and a single part stands alone. From two on, text 5339
    // goes between the last two and commas between the others.
    if (parts.size() < 2)
        return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + LangText(5339) + parts.last();
}

// The part's text (5334 to 5336), in the singular (19 numbers on) when it
// counts one record.
QString part(int plural, const QStringList &counts, int total)
{
    // The choice follows the total over all tables, not the number of parts: one channel and one
    // satellite make 2 and take the plural 5334, a single channel takes 5353.
    return LangFormat(total == 1 ? plural + 19 : plural, {joined(counts)});
}

} // namespace

namespace {

// The counts without the rows that are only the image format's: written,
// the list is what the receiver keeps of it.
TDiffCounts editCounts(const TTableDiff &t)
{
    // Sets just the four edit counts; Rows and Losses are not filled in here.
    TDiffCounts c;
    for (const TRowDiff &r : t.Rows) {
        if (r.OnlyLosses())
            continue;
        c.Added += r.Kind == TRowKind::Added;
        c.Deleted += r.Kind == TRowKind::Deleted;
        // A row can get this far through a real move while all its field changes are losses. It
        // then counts as moved but not as changed.
        c.Changed += r.Changed() && !std::all_of(r.Fields.begin(), r.Fields.end(), [](const TFieldChange &f) { return f.Loss; });
        // The reverse case: a row with a real field change whose move belongs to the format counts
        // as changed alone.
        c.Moved += r.Moved && !r.MoveLoss;
    }
    return c;
}

} // namespace

bool WriteLoses(const TListDiff &d)
{
    // Deleted means present in a and absent from b, so the comparison must have the contents to be
    // replaced as a and the list to be written as b. Removals from favourite lists count too.
    return std::any_of(d.Tables.begin(), d.Tables.end(), [](const TTableDiff &t) { return editCounts(t).Deleted > 0; });
}

// Builds one sentence from up to four parts, in the order lost, changed, added, moved. Losses come
// first and are mentioned even when there are none.
QString WritePreviewText(const TListDiff &d, const QDateTime &copied)
{
    QStringList lost, changed, added, moved;
    int changedTotal = 0, addedTotal = 0, movedTotal = 0;
    int favoritesLost = 0;
    for (const TTableDiff &t : d.Tables) {
        const TDiffCounts c = editCounts(t);
        if (t.FavoriteList) {
            // Of the favourite lists just the removals are told. They are summed over the lists,
            // so a channel taken out of two of them counts twice.
            favoritesLost += c.Deleted;
            continue;
        }
        // Adds a phrase such as the count of channels when there is something to count, and keeps
        // the total by which `part` chooses singular or plural.
        const auto add = [&t](QStringList &list, int &total, int n) {
            if (n)
                list << countOf(t.Table, n);
            total += n;
        };
        // Serves only to satisfy `add`; the text for losses has no singular form to choose, so its
        // total is not used.
        int lostTotal = 0;
        add(lost, lostTotal, c.Deleted);
        add(changed, changedTotal, c.Changed);
        add(added, addedTotal, c.Added);
        add(moved, movedTotal, c.Moved);
    }
    // Comes after the loop so that the favourites close the list of losses, behind the records of
    // the four tables.
    if (favoritesLost)
        lost << LangFormat(favoritesLost == 1 ? 5348 : 5349, {number(favoritesLost)});
    QStringList parts;
    parts << (lost.isEmpty() ? LangText(5337) : LangFormat(5333, {joined(lost)}));
    if (!changed.isEmpty())
        parts << part(5334, changed, changedTotal);
    if (!added.isEmpty())
        parts << part(5335, added, addedTotal);
    if (!moved.isEmpty())
        parts << part(5336, moved, movedTotal);
    QString text = parts.join(QStringLiteral("; "));
    // Digits only, the user's locale never spells the date; a no-break space
    // keeps it on one line of the box.
    if (copied.isValid())
        text += QStringLiteral(" (") + LangFormat(5356, {copied.toString(QStringLiteral("yyyy-MM-dd\u00a0HH:mm"))})
            + u')';
    return text + u'.';
}
