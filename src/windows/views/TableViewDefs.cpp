// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/views/TableViewDefs.h"

#include "database/QIRAData.h"
#include "windows/common/Icons.h"
#include "windows/editors/ModAntena.h"
#include "windows/editors/ModChannel.h"
#include "windows/editors/ModSatelite.h"
#include "windows/editors/ModTransponder.h"
#include "windows/views/TableView.h"

namespace {

template <auto Table> int count(const TQIRAData &db)
{
    return (db.*Table).Count();
}

template <TTableKind Kind> QIcon icon(const TQIRAData &, int)
{
    return ViewIcon(Kind);
}

QIcon channelIcon(const TQIRAData &db, int row)
{
    return ViewIcon(TTableKind::Channels, db.Channels.Get(row)->Radio);
}

// The antenna and transponder editors take a preset satellite last; the views
// open them with none.
constexpr int NoPreset = -1;

template <class Editor, int... Preset> bool edit(QWidget *parent, TQIRAData &db, int index)
{
    Editor editor(parent);
    return editor.Execute(db, index, Preset...);
}

template <class Editor, int... Preset> bool create(QWidget *parent, TQIRAData &db, int source, int &recIndex)
{
    Editor editor(parent);
    if (!editor.ExecuteEx(db, -1, source, Preset...))
        return false;
    // It may be a reused slot anywhere in the table.
    recIndex = editor.RecIndex();
    return true;
}

template <auto Rule> void remove(TQIRAData &db, int index)
{
    (db.*Rule)(index);
}

const TTableViewDef ChannelsDef{
    .Kind = TTableKind::Channels,
    .Name = "FChannels",
    .Texts = {210, 211, 216, 212, 217, 213, 230, 215, 219, 220},
    .Count = count<&TQIRAData::Channels>,
    .Icon = channelIcon,
    .Edit = edit<TFModChannel>,
    .Create = create<TFModChannel>,
    .Delete = remove<&TQIRAData::BorraCanal>,
};

// Deleting a satellite takes its antennas and transponders along, and every
// channel that used any of them.
const TTableViewDef SatelitesDef{
    .Kind = TTableKind::Satelites,
    .Name = "FSatelites",
    .Texts = {2410, 2411, 2416, 2412, 2417, 2413, 2430, 2415, 2419, 2420},
    .Count = count<&TQIRAData::Satelites>,
    .Icon = icon<TTableKind::Satelites>,
    .Edit = edit<TFModSatelite>,
    .Create = create<TFModSatelite>,
    .Delete = remove<&TQIRAData::BorraSatelite>,
};

// An antenna or a transponder goes with the channels that use it.
const TTableViewDef AntenasDef{
    .Kind = TTableKind::Antenas,
    .Name = "FAntenas",
    .Texts = {1810, 1811, 1816, 1812, 1817, 1813, 1830, 1815, 1819, 1820},
    .Count = count<&TQIRAData::Antenas>,
    .Icon = icon<TTableKind::Antenas>,
    .Edit = edit<TFModAntena, NoPreset>,
    .Create = create<TFModAntena, NoPreset>,
    .Delete = remove<&TQIRAData::BorraAntena>,
};

const TTableViewDef TranspondersDef{
    .Kind = TTableKind::Transponders,
    .Name = "FTransponders",
    .Texts = {2310, 2311, 2316, 2312, 2317, 2313, 2330, 2315, 2319, 2320},
    .Count = count<&TQIRAData::Transponders>,
    .Icon = icon<TTableKind::Transponders>,
    .Edit = edit<TFModTransponder, NoPreset>,
    .Create = create<TFModTransponder, NoPreset>,
    .Delete = remove<&TQIRAData::BorraTransponder>,
};

} // namespace

const TTableViewDef &TableViewDef(TTableKind kind)
{
    switch (kind) {
    case TTableKind::Channels: return ChannelsDef;
    case TTableKind::Satelites: return SatelitesDef;
    case TTableKind::Antenas: return AntenasDef;
    case TTableKind::Transponders: return TranspondersDef;
    }
    // Not reached: the switch names every kind.
    return ChannelsDef;
}
