// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/FindQIRAData.h"

#include "database/ChannelNames.h"

#include <algorithm>
#include <cstring>

namespace {

// Index breaks ties between equal keys, so std::sort, which is not stable, has a single possible
// result. Find searches with Compare alone, and a list in this order is also sorted for that
// coarser comparison.
bool keyLess(const TFindEntry &a, const TFindEntry &b)
{
    const int c = TFindQIRAData::Compare(a, b);
    return c < 0 || (c == 0 && a.Index < b.Index);
}

} // namespace


// ---------------------------------------------------------------------------

TFindQIRAData::TFindQIRAData(const QList<TChannelRec *> &list)
{
    FItems.reserve(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        add(list.at(i), qint32(i));
    sort();
}

TFindQIRAData::TFindQIRAData(const TQIRAData &data)
{
    FItems.reserve(size_t(data.Channels.Count()));
    for (int i = 0; i < data.Channels.Count(); ++i)
        add(data.Channels.Get(i), i);
    sort();
}

void TFindQIRAData::add(const TChannelRec *channel, qint32 index)
{
    TFindEntry e;
    // A null entry or a channel without a key gets no item, so an item's place in FItems does not
    // tell its position in the list; Index carries that.
    if (channel && MakeKey(*channel, e)) {
        e.Index = index;
        FItems.push_back(e);
    }
}

void TFindQIRAData::sort()
{
    // Equal keys stay in ascending position: the merge takes the first
    // suitable candidate, so the order must not depend on the sort.
    std::sort(FItems.begin(), FItems.end(), keyLess);
}

bool TFindQIRAData::MakeKey(const TChannelRec &channel, TFindEntry &key)
{
    const TSateliteRec *sat = channel.Satelite;
    if (!IsTableRecord(sat))
        return false;
    key.Angle = sat->Angle;
    key.EastWest = sat->EastWest;
    char name[TBoundedText<16>::MaxLength];
    const int n = NormalizeNameInto(channel.Name.view(), name, sizeof name);
    key.Name = QByteArrayView(name, n);
    return true;
}

int TFindQIRAData::Compare(const TFindEntry &a, const TFindEntry &b)
{
    if (a.Angle != b.Angle)
        return a.Angle < b.Angle ? -1 : 1;
    if (a.EastWest != b.EastWest)
        return uchar(a.EastWest) < uchar(b.EastWest) ? -1 : 1;
    // The shared length is compared first, and the lengths decide when it is equal: "ABC" against
    // "ABCDE" matches over 3 bytes and returns 3 - 5 = -2. The sign is the result; its size means
    // nothing.
    const int common = std::min(a.Name.size(), b.Name.size());
    if (const int c = std::memcmp(a.Name.constData(), b.Name.constData(), size_t(common)))
        return c;
    return a.Name.size() - b.Name.size();
}

int TFindQIRAData::Find(const TChannelRec &channel)
{
    // Cleared before any return, so that a channel without a key leaves Found() empty and not
    // filled with the previous search's positions.
    FFound.clear();
    TFindEntry probe;
    if (FItems.empty() || !MakeKey(channel, probe))
        return 0;
    // Leaves Index out, so the probe's -1 plays no part and the range covers the whole group of
    // equal keys.
    const auto byKey = [](const TFindEntry &a, const TFindEntry &b) { return Compare(a, b) < 0; };
    const auto range = std::equal_range(FItems.begin(), FItems.end(), probe, byKey);
    for (auto it = range.first; it != range.second; ++it)
        FFound.push_back(it->Index);
    return int(FFound.size());
}

// ---------------------------------------------------------------------------

bool IsEqualChannel(const TChannelRec &imported, const TChannelRec &existing, const TCompareData &rules,
                    unsigned carries)
{
    const TTransponderRec *a = imported.Transponder;
    const TTransponderRec *b = existing.Transponder;
    if (!IsTableRecord(a) || !IsTableRecord(b))
        return false;
    if (a->Frequency != b->Frequency || a->Symbol != b->Symbol || a->Polar != b->Polar)
        return false;
    // Switches 1 to 5 rule television channels and 6 to 10 radio ones, in the order of ids. For an
    // imported radio channel the audio PID (i = 2) is ruled by switch 8 and by bit 4 of carries,
    // so the bits of carries must follow the order of ids too.
    const int first = imported.Radio ? 6 : 1;
    const quint16 TChannelRec::*const ids[5] = {&TChannelRec::ServiceID, &TChannelRec::VideoPid,
                                                &TChannelRec::AudioPid, &TChannelRec::PcrPid,
                                                &TChannelRec::TxtPid};
    for (int i = 0; i < 5; ++i)
        if (rules.Switch(first + i) && (carries & (1u << i)) && imported.*ids[i] != existing.*ids[i])
            return false;
    return true;
}

TCompareData Template104()
{
    return StrToCompareData(QStringLiteral("SSSNNSSSNNNN"));
}

TCompareData Template105()
{
    return StrToCompareData(QStringLiteral("SSNNNSSSNNSS"));
}

int TemplateOf(const TCompareData &rules)
{
    if (DataIsEqual(rules, Template104()))
        return 1;
    if (DataIsEqual(rules, Template105()))
        return 2;
    return 3;
}
