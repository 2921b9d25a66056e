// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "database/TableKind.h"

#include <cstring>
#include <memory>
#include <vector>

class TQIRAData;

// ---------------------------------------------------------------------------
// Bounded text: at most N Windows-1252 bytes, kept inline so that records stay
// small values that copy and compare without touching the heap. Storing a
// longer text keeps its first N bytes. Comparison is exact (case matters).
// Converts implicitly to QByteArray for display (AnsiToString) and parsing.
template <int N>
class TBoundedText {
    static_assert(N > 0 && N < 256);

public:
    TBoundedText() = default;
    TBoundedText(QByteArrayView text) { assign(text.data(), text.size()); }
    TBoundedText(const char *text) { assign(text, text ? qsizetype(std::strlen(text)) : 0); }
    TBoundedText(const QByteArray &text) { assign(text.constData(), text.size()); }
    template <int M>
    TBoundedText(const TBoundedText<M> &text) { assign(text.constData(), text.size()); }

    TBoundedText &operator=(QByteArrayView text) { assign(text.data(), text.size()); return *this; }
    TBoundedText &operator=(const char *text) { return *this = TBoundedText(text); }
    TBoundedText &operator=(const QByteArray &text) { assign(text.constData(), text.size()); return *this; }
    template <int M>
    TBoundedText &operator=(const TBoundedText<M> &text) { assign(text.constData(), text.size()); return *this; }

    static constexpr int MaxLength = N;
    int size() const { return FLen; }
    int length() const { return FLen; }
    bool isEmpty() const { return FLen == 0; }
    const char *constData() const { return FData; }
    const char *begin() const { return FData; }
    const char *end() const { return FData + FLen; }
    // The byte at i, 0 outside the text (the "first character of an empty text").
    char at(int i) const { return i >= 0 && i < FLen ? FData[i] : '\0'; }
    char first() const { return at(0); }
    void clear() { *this = TBoundedText(); }

    QByteArrayView view() const { return QByteArrayView(FData, FLen); }
    QByteArray toByteArray() const { return QByteArray(FData, FLen); }
    operator QByteArray() const { return toByteArray(); }

    // The bytes past the length are always zero, so texts of one bound compare
    // as two fixed blocks (no call, no loop): IsEqual runs this a lot.
    friend bool operator==(const TBoundedText &a, const TBoundedText &b)
    {
        return a.FLen == b.FLen && std::memcmp(a.FData, b.FData, N) == 0;
    }
    template <int M>
        requires(M != N)
    friend bool operator==(const TBoundedText &a, const TBoundedText<M> &b)
    {
        return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
    }
    // Inline: the image writer compares against short literals per record.
    friend bool operator==(const TBoundedText &a, const char *b)
    {
        if (!b)
            return a.FLen == 0;
        for (int i = 0; i < a.FLen; ++i)
            if (b[i] == '\0' || a.FData[i] != b[i])
                return false;
        return b[a.FLen] == '\0';
    }
    friend bool operator==(const TBoundedText &a, const QByteArray &b) { return a.view() == QByteArrayView(b); }

private:
    void assign(const char *text, qsizetype len)
    {
        FLen = quint8(len <= 0 ? 0 : len < N ? len : N);
        if (FLen)
            std::memmove(FData, text, FLen);
        std::memset(FData + FLen, 0, size_t(N - FLen));
    }

    char FData[N] = {};
    quint8 FLen = 0;
};

// Position of a record in its table, kept by the table so that finding a
// record's number is O(1). Copying a record never copies its slot: a copy is
// not an element of any table, and assigning one record's values to another
// leaves the target where it is.
class TRecordSlot {
public:
    TRecordSlot() = default;
    TRecordSlot(const TRecordSlot &) {}
    TRecordSlot &operator=(const TRecordSlot &) { return *this; }

    // An element of some table: not a placeholder, a copy or a removed record.
    bool InTable() const { return FIndex >= 0; }

private:
    template <class Rec>
    friend class TRecordTable;
    int FIndex = -1;
};

// Membership of the favourite lists, numbered 1 to 8 as the user sees them.
class TFavorites {
public:
    bool operator[](int k) const { return (FBits >> bitOf(k)) & 1u; }
    void Set(int k, bool on) { FBits = quint8(on ? FBits | (1u << bitOf(k)) : FBits & ~(1u << bitOf(k))); }
    // Bit k-1 holds list k, as in the receiver image.
    quint8 Bits() const { return FBits; }
    void SetBits(quint8 bits) { FBits = bits; }
    void Clear() { FBits = 0; }
    friend bool operator==(TFavorites a, TFavorites b) { return a.FBits == b.FBits; }

private:
    static unsigned bitOf(int k)
    {
        Q_ASSERT(k >= 1 && k <= 8);
        return unsigned(k - 1) & 7u;
    }
    quint8 FBits = 0;
};

// ---------------------------------------------------------------------------
// Records. References designate a record of the same database by identity, or
// the placeholder record of its table; inside a TQIRAData they are never null.

// Who makes a new record. The two differ only in an antenna's and a
// transponder's switch fields: the editor's new record shows "normal" ("n")
// in each for the user to choose, one that an import or find-or-create makes
// takes 0 V, no 22 kHz tone and 14 V.
enum class TNewRecord { Editor, Import };

struct TSateliteRec {
    quint16 LnbLow = 0;        // MHz
    quint16 LnbHigh = 0;       // MHz
    quint16 Angle = 0;         // tenths of a degree
    char EastWest = 0;         // 'e' or 'w'
    TBoundedText<17> Name;
    bool Diseqc12 = false;     // reached by a DiSEqC 1.2 positioner
    qint32 Position = 0;       // DiSEqC 1.2 position number
    quint8 LnbType = 0;        // 1 universal, 0 normal
    TRecordSlot FSlot;
};

struct TTransponderRec {
    TSateliteRec *Satelite = nullptr;
    quint16 Frequency = 0;     // MHz
    quint16 Symbol = 0;        // ksym/s
    char Polar = 0;            // 'v' or 'h'
    TBoundedText<2> Volt1418;  // "14", "18" or "n"
    TBoundedText<2> Tone22K;   // "0", "22" or "n"
    TBoundedText<2> Volt012;   // "0", "12" or "n"
    TBoundedText<4> Fec;       // "1/2" ... "7/8" or "auto"
    TRecordSlot FSlot;
};

struct TAntenaRec {
    TSateliteRec *Satelite = nullptr;
    quint16 LnbLow = 0;
    quint16 LnbHigh = 0;
    quint8 Universal = 0;      // 1 universal LNB
    char Diseqc = 0;           // 'n', 'a', 'b', 'c', 'd'
    TBoundedText<2> Volt012;   // "n", "0", "12"
    TBoundedText<2> Tone22K;   // "n", "0", "22"
    char AntennaType = 0;      // 'f' fixed, 'd' DiSEqC, 'a' actuator
    TBoundedText<2> Volt1418;  // "n", "14", "18"
    TRecordSlot FSlot;
};

struct TChannelRec {
    TSateliteRec *Satelite = nullptr;
    TTransponderRec *Transponder = nullptr;
    TAntenaRec *Antena = nullptr;
    TBoundedText<16> Name;
    quint16 ServiceID = 0;
    quint16 VideoPid = 0;
    quint16 AudioPid = 0;
    quint16 PcrPid = 0;
    quint16 TxtPid = 0;
    bool Scramble = false;
    bool Favorite = false;     // the receiver's single flag; the image writer sets it from Favorites[1]
    bool Lock = false;
    TFavorites Favorites;      // lists 1 to 8
    bool Radio = false;
    TRecordSlot FSlot;
};

// ---------------------------------------------------------------------------
// Tables: ordered, owning, records in stable storage so that Move and Delete of
// other records never change a record's identity.

template <class Rec>
class TRecordTable {
public:
    TRecordTable(const TRecordTable &) = delete;
    TRecordTable &operator=(const TRecordTable &) = delete;

    int Count() const { return int(FItems.size()); }
    // The record at i; outside 0..Count-1 the placeholder (null on TChannels).
    Rec *Get(int i) const { return i >= 0 && i < Count() ? FItems[size_t(i)].get() : FPlaceholder.get(); }
    // Appends a record with every field zero or empty and every reference on
    // the matching placeholder; the caller fills it.
    Rec *Add();
    // Removes and frees the record at i. Any reference to it left in the
    // database becomes the placeholder. Throws std::out_of_range (nothing
    // changes) for a position outside the table.
    void Delete(int i);
    // Takes the record at from out and inserts it at to (both 0..Count-1);
    // identity is kept. Throws std::out_of_range (nothing changes) otherwise.
    void Move(int from, int to);
    // Puts the records in a new order in one pass: the record at order[i]
    // goes to i. Identity is kept, so every reference still designates the
    // same record. Throws std::invalid_argument (nothing changes) unless
    // order is a permutation of 0..Count-1.
    void Reorder(const std::vector<int> &order);
    // Deletes every record, last to first.
    void Clear();
    // Room for n records, so that a reader that knows its count adds them
    // without growing the table step by step.
    void Reserve(int n) { FItems.reserve(size_t(qMax(n, 0))); }
    // Deletes, in one pass, every record i with marks[i] set (positions past
    // the end of marks are kept); references to them become the placeholder.
    void DeleteMarked(const std::vector<bool> &marks);

    // Position of rec, -1 when it is not an element (placeholder, other table).
    int IndexOf(const Rec *rec) const
    {
        if (!rec)
            return -1;
        const int i = rec->FSlot.FIndex;
        return i >= 0 && i < Count() && FItems[size_t(i)].get() == rec ? i : -1;
    }
    bool Contains(const Rec *rec) const { return IndexOf(rec) >= 0; }
    Rec *Placeholder() const { return FPlaceholder.get(); }
    Rec *First() const { return Get(0); }
    Rec *Last() const { return Get(Count() - 1); }

    class const_iterator {
    public:
        using Inner = typename std::vector<std::unique_ptr<Rec>>::const_iterator;
        explicit const_iterator(Inner it) : FIt(it) {}
        Rec *operator*() const { return FIt->get(); }
        const_iterator &operator++() { ++FIt; return *this; }
        bool operator==(const const_iterator &o) const { return FIt == o.FIt; }

    private:
        Inner FIt;
    };
    // for (TChannelRec *ch : db.Channels) ... (do not add or remove meanwhile)
    const_iterator begin() const { return const_iterator(FItems.begin()); }
    const_iterator end() const { return const_iterator(FItems.end()); }

protected:
    explicit TRecordTable(TQIRAData *owner) : FOwner(owner) {}
    ~TRecordTable();
    std::unique_ptr<Rec> FPlaceholder;

private:
    friend class TQIRAData;
    void renumberFrom(int first, int last);
    // Resizes to n records (new ones as from Add), reusing allocations.
    void resize(int n);

    TQIRAData *FOwner;
    std::vector<std::unique_ptr<Rec>> FItems;
};

class TSatelites : public TRecordTable<TSateliteRec> {
    friend class TQIRAData;
    explicit TSatelites(TQIRAData *owner);
};

class TTransponders : public TRecordTable<TTransponderRec> {
    friend class TQIRAData;
    explicit TTransponders(TQIRAData *owner);
};

class TAntenas : public TRecordTable<TAntenaRec> {
    friend class TQIRAData;
    explicit TAntenas(TQIRAData *owner);
};

// No placeholder: Get outside the table gives null, which callers test.
class TChannels : public TRecordTable<TChannelRec> {
    friend class TQIRAData;
    explicit TChannels(TQIRAData *owner);
};

// ---------------------------------------------------------------------------

// How many records a table holds against how many it may hold.
struct TTableCount {
    TTableKind Table = TTableKind::Channels;
    int Count = 0;
    int Limit = 0;
    friend bool operator==(const TTableCount &, const TTableCount &) = default;
};

// Why a read of a list, or an image save, refused it: the value the readers
// and writers of formats/ give, that the windows (in the catalogue's words) and qira-cli (in English) each
// put in their own words, so both tell the same cause.
struct TListFault {
    enum TCause {
        None,
        NotAnImage,      // no "dudazave" signature
        ImageHeader,     // the image ends inside its header
        ImageCounts,     // the header's counts are beyond what the image holds: Tables, all four
        ImageRecords,    // the image ends inside the records of Table
        StreamRead,      // the stream could not be read: Text, its reason
        StreamWrite,     // the stream could not be written: Text, its reason
        TextLine,        // the text file's line Line is malformed: Text, its start
        NoTextSignature, // no REZA5000 line
        NoMaxRecords,    // a MAX file without one record of a transponder or a channel
        NoSdxRecords,    // an SDX file without one record line
        TablesFull,      // an SDX list needs more satellites, antennas or transponders than a list holds
        TooLarge,        // more than a list file may hold
        NoMemory,
        OverLimits,      // tables beyond the receiver's: Tables, those over
        Cancelled,       // the reader's progress was cancelled
    };
    TListFault() = default;
    explicit TListFault(TCause cause, int line = 0, const QString &text = QString())
        : Cause(cause), Line(line), Text(text)
    {
    }

    TCause Cause = None;
    int Line = 0;
    QString Text;
    TTableKind Table = TTableKind::Channels;
    QList<TTableCount> Tables;
    // TextLine: the line's tag ("s", "L", ...) and why: its Fields against
    // the Expected (or ExpectedOr) count of its kind; no Expected count
    // means a polarity that is neither v nor h.
    QString Tag;
    int Fields = 0;
    int Expected = 0;
    int ExpectedOr = 0;

    bool Failed() const { return Cause != None; }
};

// The fault in English, one line without its end, as qira-cli says it.
QString ListFaultText(const TListFault &fault);

// ---------------------------------------------------------------------------

// The complete channel database of one receiver.
// The identifiers of a channel that a kind of list file carries (the list
// file kinds' table says which): one the kind lacks its reader leaves 0,
// which means unknown, not a value.
enum TChannelIds : unsigned {
    IdServiceID = 1,
    IdVideoPid = 2,
    IdAudioPid = 4,
    IdPcrPid = 8,
    IdTxtPid = 16,
    IdScramble = 32,
    IdAll = 63,
};

// What a reader had to change in the names it read: names longer than the
// receiver keeps (cut), characters without a Windows-1252 byte (replaced),
// and the full names of the channels the cut made equal on one satellite.
// Empty for a list the program made.
struct TNameNotes {
    int Cut = 0;
    int Replaced = 0;
    QStringList Duplicates;

    bool Any() const { return Cut > 0 || Replaced > 0; }
};

class TQIRAData {
public:
    // The receiver's tables hold at most this many records: the operations
    // that create records for the user or an importer keep within them, and
    // an image is written (to a .Dat file or the receiver) only within them.
    // Add itself does not check them, and a text file can carry more; the
    // image's regions have room for a few more (2069 transponders, 149
    // antennas), which its reader accepts so that such a list can be opened
    // and cut down.
    static constexpr int MaxSatelites = 127;
    static constexpr int MaxTransponders = 2048;
    static constexpr int MaxAntenas = 127;
    static constexpr int MaxChannels = 2500;
    static constexpr int MaxRecords(TTableKind table)
    {
        switch (table) {
        case TTableKind::Channels:
            return MaxChannels;
        case TTableKind::Satelites:
            return MaxSatelites;
        case TTableKind::Antenas:
            return MaxAntenas;
        case TTableKind::Transponders:
            break;
        }
        return MaxTransponders;
    }

    // Size of the receiver's memory image.
    static constexpr int ImageSize = 131072;

    TQIRAData(); // Create: empty, placeholders in place
    ~TQIRAData();
    TQIRAData(const TQIRAData &) = delete;
    TQIRAData &operator=(const TQIRAData &) = delete;

    TSatelites Satelites;
    TTransponders Transponders;
    TAntenas Antenas;
    TChannels Channels;
    quint16 LNumber = 0;
    bool SignatureFound = false;
    TNameNotes NameNotes; // of the read that made this list; not compared
    // The text file read had the favourite lists' column (extended); not compared.
    bool TextExtended = false;

    // Empties the four tables; LNumber 0, SignatureFound false.
    void Clear();
    // Makes this an independent copy of source (references remapped by
    // position). Assigning from itself changes nothing.
    void Assign(const TQIRAData &source);
    // Same LNumber, SignatureFound, counts and records position by position.
    bool IsEqual(const TQIRAData &other) const;

    // Records in a table.
    int Count(TTableKind table) const;
    // The tables holding more than the receiver's limits, in the order
    // channels, satellites, antennas, transponders; empty when the list fits.
    QList<TTableCount> TablesOverLimits() const;

    // Field by field; referenced records are compared by content.
    static bool SameRecord(const TSateliteRec &a, const TSateliteRec &b);
    static bool SameRecord(const TTransponderRec &a, const TTransponderRec &b);
    static bool SameRecord(const TAntenaRec &a, const TAntenaRec &b);
    static bool SameRecord(const TChannelRec &a, const TChannelRec &b);

    // Numbering of transponders within their satellite (from 1), as the text
    // file uses it. TransponderNumber gives 0 for a record not in the table;
    // TransponderOfSatelite gives the placeholder when there is no n-th one.
    TTransponderRec *TransponderOfSatelite(int n, const TSateliteRec *sat) const;
    int TransponderNumber(const TTransponderRec *tp) const;

    // Find-or-create. Null when not found and not created, or when the table is
    // at its limit and no record is spare.
    TSateliteRec *FindSatelite(quint16 angle, char eastWest, QByteArrayView name, bool create);
    TAntenaRec *FindAntena(TSateliteRec *sat, bool create);
    TTransponderRec *FindTransponder(TSateliteRec *sat, quint16 frequency, bool create, quint16 symbol,
                                     char polar);
    // What a new record holds, for the editors' new records and for those
    // that find-or-create makes or reuses (TNewRecord::Import).
    static void FillNewSatelite(TSateliteRec &sat, quint16 angle, char eastWest, QByteArrayView name);
    static void FillNewAntena(TAntenaRec &ant, TSateliteRec *sat, TNewRecord maker);
    static void FillNewTransponder(TTransponderRec &tp, TSateliteRec *sat, quint16 frequency, quint16 symbol,
                                   char polar, TNewRecord maker);
    // The last record that no channel references; null when every one is used.
    TSateliteRec *SpareSatelite() const;
    TAntenaRec *SpareAntena() const;
    TTransponderRec *SpareTransponder() const;

    // Number of channels whose reference is the record (usage figures).
    int ChannelsUsing(const TSateliteRec *sat) const;
    int ChannelsUsing(const TTransponderRec *tp) const;
    int ChannelsUsing(const TAntenaRec *ant) const;

    // Removal rules, with their cascades. False (nothing changes) for a
    // position outside the table.
    bool BorraCanal(int index);        // the channel only
    bool BorraTransponder(int index);  // its channels, then the transponder
    bool BorraAntena(int index);       // its channels, then the antenna
    bool BorraSatelite(int index);     // its antennas, transponders and their channels, then it

    // Becomes what `scratch` holds and leaves it empty, without copying a
    // record: how a reader that built a scratch list hands it over.
    void TakeOver(TQIRAData &scratch);

    // Consistency check, repair and purge (QIRACheck.cpp).
    bool CheckErrors(QStringList *list = nullptr) const;
    bool FixErrors(QStringList &list);
    void BorraNoUsados();

private:
    template <class Rec>
    friend class TRecordTable;

    // A record is leaving its table: references to it become the placeholder.
    void forget(const TSateliteRec *sat);
    void forget(const TTransponderRec *tp);
    void forget(const TAntenaRec *ant);
    void forget(const TChannelRec *) {}
    // Every reference of that kind that is not an element becomes the placeholder.
    void forgetAll(TSateliteRec *);
    void forgetAll(TTransponderRec *);
    void forgetAll(TAntenaRec *);
    void forgetAll(TChannelRec *) {}
    void clearFast();
};
