// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/ChannelNames.h"
#include "database/QIRAData.h"
#include "support/Config.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <vector>

// Channel matching: when two channels are the same for a merge.


// One entry of the matching index: the channel's satellite position, its
// normalised name and its position in the indexed list.
struct TFindEntry {
    quint16 Angle = 0;
    char EastWest = 0;
    TBoundedText<16> Name;
    qint32 Index = -1;
};

// Sorted index of channels by satellite position and normalised name, so that
// each imported channel finds its candidates by binary search. It refers to
// the channels by position: build it anew after the list changes.
//
// A channel whose satellite is not a table record (the placeholder, a removed
// one) has no key: it is never indexed and finds nothing.
class TFindQIRAData {
public:
    // Over a list of channels; positions refer to the list (null entries get none).
    explicit TFindQIRAData(const QList<TChannelRec *> &list);
    // Over the channel table; positions refer to the table.
    explicit TFindQIRAData(const TQIRAData &data);

    // Number of indexed channels whose key equals that of `channel` (which need
    // not be indexed); their positions, ascending, are left in Found().
    int Find(const TChannelRec &channel);
    const std::vector<qint32> &Found() const { return FFound; }
    const std::vector<TFindEntry> &Items() const { return FItems; }

    // The key of a channel (Index untouched); false when it has none.
    static bool MakeKey(const TChannelRec &channel, TFindEntry &key);
    // Key order: Angle, then EastWest, then Name byte by byte as unsigned
    // codes, a prefix before the longer name. Negative, 0 or positive.
    static int Compare(const TFindEntry &a, const TFindEntry &b);

private:
    void add(const TChannelRec *channel, qint32 index);
    void sort();

    std::vector<TFindEntry> FItems;
    std::vector<qint32> FFound;
};

// A record of a table, not a placeholder: only those take part in a merge.
template <class Rec>
bool IsTableRecord(const Rec *rec)
{
    return rec && rec->FSlot.InTable();
}

// Whether an existing channel is the imported one under the rules: same
// transponder frequency, symbol rate and polarisation (always; a placeholder
// transponder equals nothing), and each identifier switched on for the
// imported channel's kind equal. An identifier the import's kind does not
// carry (`carries`, TChannelIds) is unknown and left out. Satellite and name
// are left to the caller.
bool IsEqualChannel(const TChannelRec &imported, const TChannelRec &existing, const TCompareData &rules,
                    unsigned carries = IdAll);

// The rules window's templates, and which one a rule set shows:
// 1 "Método versión 1.04", 2 "Método versión 1.05", 3 "Método usuario".
TCompareData Template104();
TCompareData Template105();
int TemplateOf(const TCompareData &rules);
// All twelve switches equal.
inline bool DataIsEqual(const TCompareData &a, const TCompareData &b)
{
    return a == b;
}
