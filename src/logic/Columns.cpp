// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/Columns.h"

#include "logic/RecordText.h"
#include "logic/ViewLogic.h"
#include "support/Ansi.h"
#include "support/Lang.h"
#include "support/Utils.h"

#include <iterator>

namespace {

// One column of a table: how its lists show it and its cell for a record.
template <class Rec> struct TRecordColumn {
    // Caption, width and sorting stand beside the key and the cell function, so a column is
    // described in one place. Its index in the table is the column number used by all the
    // functions below.
    TColumnDef Def;
    const char *Key; // how qira-cli names it
    // A plain function pointer: the lambdas in the tables must capture nothing.
    QString (*Text)(const Rec &);
};

// A channel column also carries the captions of the lists that have their
// own (0: the view's caption) and, for a column that shows a linked record,
// whether the channel has one.
struct TChannelColumn {
    TColumnDef Def;
    const char *Key;
    // These three are caption messages for single lists, read by ChannelListColumns.
    int Sharing;
    int Favourites;
    int Update;
    QString (*Text)(const TChannelRec &);
    // Null for a column that shows the channel's own data; ChannelCellLinked then answers true.
    bool (*Linked)(const TChannelRec &) = nullptr;
};

// Short names that keep the table rows readable.
constexpr TColumnSort Num = TColumnSort::Number;
constexpr TColumnSort Name = TColumnSort::Name;

QString yesNo(bool v)
{
    return LangText(v ? 404 : 405);
}

// The wide parameter takes the 16-bit identifiers unchanged, without a version for each type.
QString number(qint64 v)
{
    return QString::number(v);
}

// Only ever append: see Columns.h.
const TChannelColumn ChannelTable[] = {
    {{201, 120, false, ChannelNameChars, Name}, "name", 1704, 3112, 3008, [](const TChannelRec &c) { return AnsiToString(c.Name); }},
    {{202, 90, false, SateliteNameChars, Name}, "satellite", 1705, 3113, 3009,
     [](const TChannelRec &c) { return SateliteName(c.Satelite); }, [](const TChannelRec &c) { return c.Satelite != nullptr; }},
    {{203, 80, false, 0, Num}, "frequency", 1706, 3114, 3011,
     [](const TChannelRec &c) { return c.Transponder ? FrequencyText(*c.Transponder) : QString(); },
     [](const TChannelRec &c) { return c.Transponder != nullptr; }},
    {{204, 50, false, 0, Num}, "sid", 1707, 3115, 3012, [](const TChannelRec &c) { return number(c.ServiceID); }},
    {{205, 40, false, 0, Num}, "vpid", 1708, 3116, 3013, [](const TChannelRec &c) { return number(c.VideoPid); }},
    {{206, 40, false, 0, Num}, "apid", 1709, 3117, 3014, [](const TChannelRec &c) { return number(c.AudioPid); }},
    {{207, 40, false, 0, Num}, "pcr", 1710, 3118, 3015, [](const TChannelRec &c) { return number(c.PcrPid); }},
    {{208, 60, false, 0, Num}, "txt", 1711, 3119, 3016, [](const TChannelRec &c) { return number(c.TxtPid); }},
    {{209, 65}, "scrambled", 1712, 3120, 3017, [](const TChannelRec &c) { return yesNo(c.Scramble); }},
};

// The order of rows fixes the column numbers, so a row put in the middle moves every later column
// for whoever holds a number. The keys are matched by columnOf and must differ within a table.
const TRecordColumn<TSateliteRec> SateliteTable[] = {
    {{2401, 100, false, SateliteNameChars, Name}, "name", [](const TSateliteRec &s) { return AnsiToString(s.Name); }},
    {{2402, 48, false, 0, Num}, "angle", [](const TSateliteRec &s) { return DegreesText(s.Angle); }},
    {{2403, 69}, "direction", [](const TSateliteRec &s) { return LangText(s.EastWest == 'w' ? 2422 : 2421); }},
    {{2404, 60}, "lnbtype", [](const TSateliteRec &s) { return LangText(s.LnbType == 1 ? 2424 : 2423); }},
    {{2405, 60, false, 0, Num}, "lnblow", [](const TSateliteRec &s) { return number(s.LnbLow); }},
    {{2406, 60, false, 0, Num}, "lnbhigh", [](const TSateliteRec &s) { return number(s.LnbHigh); }},
    {{2407, 84}, "diseqc12",
     [](const TSateliteRec &s) {
         // The position is shown only with Diseqc12 set: with position 7 the cell is message 2425
         // followed by " / 7". Otherwise message 2426 stands alone.
         return s.Diseqc12 ? LangText(2425) + QStringLiteral(" / ") + number(s.Position) : LangText(2426);
     }},
};

// Upper-casing first makes 'd' and 'D' the same. Any letter other than D and A gets the catalogue
// text. The array holds exactly one byte, so at(0) is there even for a zero byte.
QString antennaType(const TAntenaRec &a)
{
    const char t = AsciiUpper(QByteArray(1, a.AntennaType)).at(0);
    if (t == 'D')
        return QStringLiteral("DiSEqC");
    if (t == 'A')
        return QStringLiteral("USALS");
    return LangText(1821);
}

// Each cell function gets a whole record, so a column may show a linked one, as the satellite's
// name here, and not just a field of the antenna.
const TRecordColumn<TAntenaRec> AntenaTable[] = {
    {{1801, 100, false, SateliteNameChars, Name}, "satellite", [](const TAntenaRec &a) { return SateliteName(a.Satelite); }},
    {{1802, 50}, "diseqc", [](const TAntenaRec &a) { return UpperLetterText(a.Diseqc); }},
    {{1803, 70}, "tone", [](const TAntenaRec &a) { return SwitchText(a.Tone22K); }},
    {{1804, 60}, "universal", [](const TAntenaRec &a) { return LangText(a.Universal == 1 ? 1823 : 1822); }},
    {{1805, 40}, "type", antennaType},
    {{1806, 65}, "v012", [](const TAntenaRec &a) { return SwitchText(a.Volt012); }},
    {{1807, 65}, "v1418", [](const TAntenaRec &a) { return SwitchText(a.Volt1418); }},
    {{1808, 60, false, 0, Num}, "lnblow", [](const TAntenaRec &a) { return number(a.LnbLow); }},
    {{1809, 60, false, 0, Num}, "lnbhigh", [](const TAntenaRec &a) { return number(a.LnbHigh); }},
};

// The frequency cell uses FrequencyText, as the channel table does, so both show a transponder's
// frequency alike.
const TRecordColumn<TTransponderRec> TransponderTable[] = {
    {{2301, 100, false, SateliteNameChars, Name}, "satellite", [](const TTransponderRec &t) { return SateliteName(t.Satelite); }},
    {{2302, 75, false, 0, Num}, "frequency", [](const TTransponderRec &t) { return FrequencyText(t); }},
    {{2303, 60, false, 0, Num}, "symbol", [](const TTransponderRec &t) { return number(t.Symbol); }},
    {{2304, 46}, "fec", [](const TTransponderRec &t) { return AnsiToString(t.Fec); }},
    {{2305, 60}, "tone", [](const TTransponderRec &t) { return SwitchText(t.Tone22K); }},
    {{2306, 70}, "v012", [](const TTransponderRec &t) { return SwitchText(t.Volt012); }},
    {{2307, 70}, "v1418", [](const TTransponderRec &t) { return SwitchText(t.Volt1418); }},
};

// The array's size is deduced, so a table can grow without a count to update. It serves both
// column types, as each has a Def, and keeps the table's order.
template <class Column, size_t N> std::vector<TColumnDef> defsOf(const Column (&table)[N])
{
    std::vector<TColumnDef> defs;
    defs.reserve(N);
    for (const Column &c : table)
        defs.push_back(c.Def);
    return defs;
}

// Upper and lower case are the same in a key. An unknown key gives -1, which keyOf and cellOf
// answer with an empty string.
template <class Column, size_t N> int columnOf(const Column (&table)[N], QStringView key)
{
    for (size_t i = 0; i < N; ++i)
        if (key.compare(QLatin1String(table[i].Key), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

template <class Column, size_t N> QString keyOf(const Column (&table)[N], int column)
{
    // The sign is tested before the cast, because a negative number turned into size_t would
    // become a huge one.
    return column >= 0 && size_t(column) < N ? QLatin1String(table[column].Key) : QString();
}

// The column is checked here once for all four tables, so callers may pass any number. The record
// type must be the one the table's Text functions take.
template <class Column, size_t N, class Rec> QString cellOf(const Column (&table)[N], const Rec &rec, int column)
{
    return column >= 0 && size_t(column) < N ? table[column].Text(rec) : QString();
}

} // namespace

// The number column goes in after the name and moves the rest one to the right: frequency is
// column 2 without it and 3 with it. Cells of such a view must come from NumberedChannelCell,
// which takes the shift back.
std::vector<TColumnDef> ChannelColumns(bool numbered)
{
    std::vector<TColumnDef> cols = defsOf(ChannelTable);
    if (numbered)
        cols.insert(cols.begin() + 1, TColumnDef{221, 40, true, 0, Num});
    return cols;
}

// With numbering on, column 0 is still the name, column 1 is the number and column 3 becomes 2,
// the frequency. With ncNone the column goes through unchanged, so numClass has to agree with the
// flag given to ChannelColumns.
QString NumberedChannelCell(const TQIRAData &db, int row, int column, int numClass, const std::vector<int> &counters)
{
    if (numClass != ncNone) {
        if (column == 1)
            return ChannelNumberText(numClass, row, counters);
        if (column > 1)
            --column;
    }
    return TableCell(db, TTableKind::Channels, row, column);
}

std::vector<TColumnDef> ChannelListColumns(TChannelList list)
{
    std::vector<TColumnDef> cols = defsOf(ChannelTable);
    for (size_t i = 0; i < cols.size(); ++i) {
        // defsOf keeps the order, so the same index reaches the definition and the captions of one
        // column.
        const TChannelColumn &c = ChannelTable[i];
        const int own = list == TChannelList::Sharing ? c.Sharing : list == TChannelList::Favourites ? c.Favourites
                        : list == TChannelList::Update                                               ? c.Update
                                                                                                     : 0;
        // Zero means no caption of its own: the view's message from the table stays.
        if (own)
            cols[i].Message = own;
    }
    // The organiser and the update window open with a wider name column; the
    // organiser's stays at its stated width, whatever the font.
    if (list == TChannelList::Favourites || list == TChannelList::Update)
        cols[ChannelCol::Name].Width = 135;
    // Cleared for the organiser alone; the update window keeps the fitting to characters along
    // with its wider column.
    if (list == TChannelList::Favourites)
        cols[ChannelCol::Name].FitChars = 0;
    return cols;
}

std::vector<TColumnDef> SateliteColumns()
{
    return defsOf(SateliteTable);
}

std::vector<TColumnDef> AntenaColumns()
{
    return defsOf(AntenaTable);
}

std::vector<TColumnDef> TransponderColumns()
{
    return defsOf(TransponderTable);
}

std::vector<TColumnDef> TableColumns(TTableKind kind)
{
    switch (kind) {
    case TTableKind::Satelites: return SateliteColumns();
    case TTableKind::Antenas: return AntenaColumns();
    case TTableKind::Transponders: return TransponderColumns();
    case TTableKind::Channels: break;
    }
    // Asked without the number column, so that these positions match those of TableCell,
    // ColumnOfKey and ColumnKey.
    return ChannelColumns(false);
}

QString ChannelCell(const TChannelRec &ch, int column)
{
    return cellOf(ChannelTable, ch, column);
}

QString SateliteCell(const TSateliteRec &sat, int column)
{
    return cellOf(SateliteTable, sat, column);
}

QString AntenaCell(const TAntenaRec &ant, int column)
{
    return cellOf(AntenaTable, ant, column);
}

QString TransponderCell(const TTransponderRec &tp, int column)
{
    return cellOf(TransponderTable, tp, column);
}

// A row or column outside the table gives an empty string instead of a fault, so a view may ask
// with a stale position. Columns are counted without the number column.
QString TableCell(const TQIRAData &db, TTableKind kind, int row, int column)
{
    switch (kind) {
    case TTableKind::Satelites:
        return row >= 0 && row < db.Satelites.Count() ? SateliteCell(*db.Satelites.Get(row), column) : QString();
    case TTableKind::Antenas:
        return row >= 0 && row < db.Antenas.Count() ? AntenaCell(*db.Antenas.Get(row), column) : QString();
    case TTableKind::Transponders:
        return row >= 0 && row < db.Transponders.Count() ? TransponderCell(*db.Transponders.Get(row), column)
                                                         : QString();
    case TTableKind::Channels: break;
    }
    // No range test here, unlike the other tables: a null from Get() stands for a row that is not
    // there.
    const TChannelRec *ch = db.Channels.Get(row);
    return ch ? ChannelCell(*ch, column) : QString();
}

// False means that the column shows a linked record and the channel has none. For a channel
// without a transponder column 2 gives false, while column 3, its service ID, gives true. A column
// out of range also gives true.
bool ChannelCellLinked(const TChannelRec &ch, int column)
{
    if (column < 0 || size_t(column) >= std::size(ChannelTable) || !ChannelTable[column].Linked)
        return true;
    return ChannelTable[column].Linked(ch);
}

// The result is a column number for TableCell, or -1 for an unknown key; callers should test for
// it, since TableCell would just show an empty cell.
int ColumnOfKey(TTableKind kind, QStringView key)
{
    switch (kind) {
    case TTableKind::Satelites: return columnOf(SateliteTable, key);
    case TTableKind::Antenas: return columnOf(AntenaTable, key);
    case TTableKind::Transponders: return columnOf(TransponderTable, key);
    case TTableKind::Channels: break;
    }
    return columnOf(ChannelTable, key);
}

// The reverse of ColumnOfKey, giving the key as the table spells it: "SID" finds channel column 3,
// and column 3 gives back "sid". A column out of range gives an empty string.
QString ColumnKey(TTableKind kind, int column)
{
    switch (kind) {
    case TTableKind::Satelites: return keyOf(SateliteTable, column);
    case TTableKind::Antenas: return keyOf(AntenaTable, column);
    case TTableKind::Transponders: return keyOf(TransponderTable, column);
    case TTableKind::Channels: break;
    }
    return keyOf(ChannelTable, column);
}
