// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/RecordLogic.h"

#include "logic/RecordText.h"
#include "support/Ansi.h"
#include "support/Lang.h"
#include "support/Utils.h"

namespace {

// Carries the record editors from opening to acceptance and converts between stored field values
// and the positions or texts their controls show. A Begin function picks an existing record or a
// slot and copies it into the edit state's Work, so the table stays untouched while the user
// edits. The matching Accept function checks the references in Work and then writes it back by the
// RecIndex that Begin left. The item functions come in pairs, one from stored value to list
// position and one back, and both sides of a pair must keep the same order.
template <class Rec>
bool validIndex(const TRecordTable<Rec> &table, int i)
{
    return i >= 0 && i < table.Count();
}

bool satHasTransponder(const TQIRAData &db, const TSateliteRec *sat)
{
    for (const TTransponderRec *tp : db.Transponders)
        if (tp->Satelite == sat)
            return true;
    return false;
}

// Room left in the table, else the first record no channel uses.
template <class Rec>
TSlot unusedSlot(const TQIRAData &db, const TRecordTable<Rec> &table, int max)
{
    // Found with index -1 means append, Found with an index means overwrite that record, and a
    // default TSlot means that there is no place.
    if (table.Count() < max)
        return {true, -1};
    for (int i = 0; i < table.Count(); ++i)
        if (db.ChannelsUsing(table.Get(i)) == 0)
            return {true, i};
    return {};
}

// A reference written into the table must name an element of it.
template <class Rec>
bool isElement(const TRecordTable<Rec> &table, const Rec *rec)
{
    // A null reference is refused as well, so a record without its link cannot be accepted.
    return rec && table.Contains(rec);
}

} // namespace

// ---- Free slots -------------------------------------------------------------

TSlot SateliteSlot(const TQIRAData &db)
{
    if (db.Satelites.Count() < TQIRAData::MaxSatelites)
        return {true, -1};
    // First a satellite nothing refers to, then one only transponders and
    // antennas refer to (they move to the new satellite).
    for (int i = 0; i < db.Satelites.Count(); ++i) {
        const TSateliteRec *sat = db.Satelites.Get(i);
        if (db.ChannelsUsing(sat) == 0 && !satHasTransponder(db, sat))
            return {true, i};
    }
    // Reached only with a full table, where this pass asks about channels alone and so accepts a
    // satellite that transponders still name.
    return unusedSlot(db, db.Satelites, TQIRAData::MaxSatelites);
}

TSlot AntenaSlot(const TQIRAData &db)
{
    return unusedSlot(db, db.Antenas, TQIRAData::MaxAntenas);
}

TSlot TransponderSlot(const TQIRAData &db)
{
    return unusedSlot(db, db.Transponders, TQIRAData::MaxTransponders);
}

TSlot ChannelSlot(const TQIRAData &db)
{
    // Channels are not reused as the other records are: a full table gives no slot and the
    // creation ends with NoSlot.
    if (db.Channels.Count() < TQIRAData::MaxChannels)
        return {true, -1};
    return {};
}

// ---- Defaults -----------------------------------------------------------------

TSateliteRec NewSatelite()
{
    TSateliteRec s;
    // The name comes from the language catalogue and is cut to what the record's Name field can
    // hold.
    TQIRAData::FillNewSatelite(s, 0, 'e', NameBytes(LangText(2820), decltype(s.Name)::MaxLength));
    return s;
}

TAntenaRec NewAntena()
{
    TAntenaRec a;
    // No satellite is given here. BeginAntena fills it in from a valid preset; otherwise one must
    // be chosen before AcceptAntena takes the record.
    TQIRAData::FillNewAntena(a, nullptr, TNewRecord::Editor);
    return a;
}

TTransponderRec NewTransponder()
{
    TTransponderRec t;
    TQIRAData::FillNewTransponder(t, nullptr, 0, 0, 'v', TNewRecord::Editor);
    return t;
}

TChannelRec NewChannel()
{
    TChannelRec c;
    c.Name = NameBytes(LangText(3231), 16);
    return c;
}

// ---- Sessions -----------------------------------------------------------------

namespace {

// The common start of every editor: a creation finds its slot (a reused slot
// is shown with its old values, the source is not used for it), an edit takes
// the record at index.
template <class Rec, class Table, class Defaults>
TBegin begin(const Table &table, TSlot slot, int index, int source, TEditState<Rec> &st, Defaults defaults)
{
    // Set before the checks, so it also tells a creation from an edit when the call fails.
    st.Creating = index == -1;
    if (index != -1) {
        if (!validIndex(table, index))
            return TBegin::BadIndex;
        st.RecIndex = index;
        // A copy, so abandoning the editor needs no undo.
        st.Work = *table.Get(index);
        return TBegin::Ok;
    }
    if (!slot.Found)
        return TBegin::NoSlot;
    // May be -1; write then appends a record.
    st.RecIndex = slot.Index;
    if (slot.Index >= 0)
        st.Work = *table.Get(slot.Index);
    else if (validIndex(table, source))
        st.Work = *table.Get(source);
    else
        st.Work = defaults();
    return TBegin::Ok;
}

// Overwrites the record in place when RecIndex names one, so pointers held by other records still
// reach it and now see the new values. Any other index appends first.
template <class Rec, class Table>
void write(Table &table, TEditState<Rec> &st)
{
    if (st.RecIndex < 0 || st.RecIndex >= table.Count()) {
        table.Add();
        // Kept in the state, so accepting the same state again overwrites this record and adds no
        // second one.
        st.RecIndex = table.Count() - 1;
    }
    *table.Get(st.RecIndex) = st.Work;
}

} // namespace

TSateliteRec *PresetSatelite(const TQIRAData &db, int preset)
{
    return validIndex(db.Satelites, preset) ? db.Satelites.Get(preset) : nullptr;
}

TBegin BeginSatelite(const TQIRAData &db, int index, int source, TEditState<TSateliteRec> &st)
{
    // The slot is searched only for a creation; an edit returns from begin before the empty TSlot
    // is looked at.
    return begin(db.Satelites, index == -1 ? SateliteSlot(db) : TSlot{}, index, source, st, NewSatelite);
}

TBegin BeginAntena(const TQIRAData &db, int index, int source, int preset, TEditState<TAntenaRec> &st)
{
    const TBegin r = begin(db.Antenas, index == -1 ? AntenaSlot(db) : TSlot{}, index, source, st, NewAntena);
    // The preset satellite replaces the one copied from a source or a reused slot; an edited
    // antenna keeps its own.
    if (r == TBegin::Ok && index == -1)
        if (TSateliteRec *sat = PresetSatelite(db, preset))
            st.Work.Satelite = sat;
    return r;
}

TBegin BeginTransponder(const TQIRAData &db, int index, int source, int preset,
                        TEditState<TTransponderRec> &st)
{
    const TBegin r =
        begin(db.Transponders, index == -1 ? TransponderSlot(db) : TSlot{}, index, source, st, NewTransponder);
    // As for antennas, the preset counts only for a creation and an invalid one changes nothing.
    if (r == TBegin::Ok && index == -1)
        if (TSateliteRec *sat = PresetSatelite(db, preset))
            st.Work.Satelite = sat;
    return r;
}

TBegin BeginChannel(const TQIRAData &db, int index, int source, TEditState<TChannelRec> &st)
{
    return begin(db.Channels, index == -1 ? ChannelSlot(db) : TSlot{}, index, source, st, NewChannel);
}

bool AcceptSatelite(TQIRAData &db, TEditState<TSateliteRec> &st)
{
    // A satellite holds no reference that has to be checked, so this cannot be refused.
    write(db.Satelites, st);
    return true;
}

bool AcceptAntena(TQIRAData &db, TEditState<TAntenaRec> &st)
{
    // Checked before write, so a refusal leaves both the table and the edit state as they were.
    if (!isElement(db.Satelites, st.Work.Satelite))
        return false;
    write(db.Antenas, st);
    return true;
}

bool AcceptTransponder(TQIRAData &db, TEditState<TTransponderRec> &st)
{
    if (!isElement(db.Satelites, st.Work.Satelite))
        return false;
    write(db.Transponders, st);
    return true;
}

bool AcceptChannel(TQIRAData &db, TEditState<TChannelRec> &st)
{
    // All three links must be elements of their tables; one null or foreign pointer refuses the
    // channel.
    if (!isElement(db.Satelites, st.Work.Satelite) || !isElement(db.Antenas, st.Work.Antena)
        || !isElement(db.Transponders, st.Work.Transponder))
        return false;
    // Favorite is derived from the eight list flags and must be brought up to date before the
    // record is copied into the table.
    SetFavorite(st.Work);
    write(db.Channels, st);
    return true;
}

// ---- Field conversions --------------------------------------------------------

namespace {

// Splits "ddd.d" (blanks around allowed) into its parts; false when malformed.
bool splitAngle(const QString &text, QString &whole, QString &tenth, bool &point)
{
    const QString t = text.trimmed();
    whole.clear();
    tenth.clear();
    point = false;
    for (QChar c : t) {
        if (c == u'.') {
            if (point)
                return false;
            point = true;
        } else if (IsDigit(c)) {
            (point ? tenth : whole) += c;
        } else {
            return false;
        }
    }
    // The length limits also keep the later toInt calls far from overflow. An empty text or a lone
    // point passes with both parts empty, and the callers decide what that means.
    return whole.size() <= 3 && tenth.size() <= 1;
}

} // namespace

// Angles are held in tenths of a degree: "19.2" gives 19 * 10 + 2 = 192, "19." gives 190 and ".5"
// gives 5. On failure angle is left unchanged.
bool ParseAngle(const QString &text, quint16 &angle)
{
    QString whole, tenth;
    bool point = false;
    if (!splitAngle(text, whole, tenth, point) || (whole.isEmpty() && tenth.isEmpty()))
        return false;
    const int v = (whole.isEmpty() ? 0 : whole.toInt()) * 10 + (tenth.isEmpty() ? 0 : tenth.toInt());
    if (v > MaxAngle)
        return false;
    angle = quint16(v);
    return true;
}

bool AngleTextAcceptable(const QString &text)
{
    QString whole, tenth;
    bool point = false;
    if (!splitAngle(text, whole, tenth, point))
        return false;
    // A field that is empty or holds just the point is accepted here although ParseAngle refuses
    // it, so that an angle can be typed step by step.
    if (whole.isEmpty() && tenth.isEmpty())
        return true;
    quint16 a = 0;
    return ParseAngle(text, a);
}

// An untouched field returns the stored value without reading the text, so merely opening and
// accepting a record cannot alter it. A touched field that does not parse gives 0.
quint16 AngleFromField(const QString &text, bool touched, quint16 stored)
{
    if (!touched)
        return stored;
    quint16 a = 0;
    return ParseAngle(text, a) ? a : 0;
}

// Stops at 90; a value already above that is returned as it is, not pulled back.
int PositionUp(int v)
{
    return v < 90 ? v + 1 : v;
}

int PositionDown(int v)
{
    return v > -90 ? v - 1 : v;
}

// Any stored letter but 'e' shows as the second item.
int EastWestItem(char eastWest)
{
    return eastWest == 'e' ? 0 : 1;
}

char EastWestOfItem(int item)
{
    return item == 0 ? 'e' : 'w';
}

int LnbTypeItem(quint8 lnbType)
{
    return lnbType == 1 ? 1 : 0;
}

// 'f' and unknown letters share item 0. The numbers must match the order of the array in
// AntennaTypeOfItem.
int AntennaTypeItem(char type)
{
    switch (type) {
    case 'd': return 1;
    case 'a': return 2;
    default: return 0;
    }
}

char AntennaTypeOfItem(int item)
{
    static const char types[] = {'f', 'd', 'a'};
    // An index outside the list, such as -1 for no selection, gives the first type.
    return item >= 0 && item < 3 ? types[item] : 'f';
}

// Either letter case is taken: 'c' becomes 'C' and gives item 3. 'n' and anything else outside A
// to D give 0.
int DiseqcItem(char port)
{
    const char up = (port >= 'a' && port <= 'z') ? char(port - 'a' + 'A') : port;
    return (up >= 'A' && up <= 'D') ? up - 'A' + 1 : 0;
}

char DiseqcOfItem(int item)
{
    static const char ports[] = {'n', 'a', 'b', 'c', 'd'};
    return item >= 0 && item < 5 ? ports[item] : 'n';
}

namespace {
// Rows are indexed by the value of TSwitch and columns by list item, so reordering either the enum
// or a row changes what gets stored.
const char *const switchValues[3][3] = {
    {"n", "0", "12"},
    {"n", "0", "22"},
    {"n", "14", "18"},
};
}

int SwitchItem(TSwitch kind, QByteArrayView stored)
{
    const auto &values = switchValues[int(kind)];
    // Starts at 1 because item 0 is also the answer for a value that is not in the row.
    for (int i = 1; i < 3; ++i)
        if (stored == QByteArrayView(values[i]))
            return i;
    return 0;
}

QByteArray SwitchOfItem(TSwitch kind, int item)
{
    return QByteArray(switchValues[int(kind)][item >= 0 && item < 3 ? item : 0]);
}

// When the item still matches the stored value, the stored bytes are returned unchanged. A value
// missing from the row shows as item 0 and would otherwise become "n" on accepting.
QByteArray SwitchFromItem(TSwitch kind, int item, QByteArrayView stored)
{
    return item == SwitchItem(kind, stored) ? stored.toByteArray() : SwitchOfItem(kind, item);
}

// Only a lower-case 'h' gives item 1; any other letter shows as 'v' does.
int PolarItem(char polar)
{
    return polar == 'h' ? 1 : 0;
}

char PolarOfItem(int item)
{
    return item == 1 ? 'h' : 'v';
}

namespace {
const char *const fecValues[] = {"auto", "1/2", "2/3", "3/4", "5/6", "7/8"};
// Must equal the number of entries above, as it bounds the loops and the index check.
constexpr int fecCount = 6;
}

int FecItem(QByteArrayView stored)
{
    // An unknown rate falls through to item 0, the same as "auto".
    for (int i = 1; i < fecCount; ++i)
        if (stored == QByteArrayView(fecValues[i]))
            return i;
    return 0;
}

QByteArray FecOfItem(int item)
{
    return QByteArray(fecValues[item >= 0 && item < fecCount ? item : 0]);
}

QStringList FecItems()
{
    QStringList items;
    const QString autoText = LangText(2917);
    // Only the shown text is translated; FecOfItem still stores "auto" for this item. The fallback
    // keeps the item readable when the catalogue text is empty.
    items << (autoText.isEmpty() ? QStringLiteral("auto") : autoText);
    for (int i = 1; i < fecCount; ++i)
        items << QLatin1String(fecValues[i]);
    return items;
}

quint16 Field16(int shown, quint16 stored)
{
    // A number that does not fit in 16 bits, such as 70000 or -1, keeps the stored value instead
    // of wrapping.
    return shown >= 0 && shown <= 65535 ? quint16(shown) : stored;
}

void SetFavorite(TChannelRec &ch)
{
    bool any = false;
    // The lists are numbered from 1, so index 0 is not part of the result.
    for (int k = 1; k <= 8; ++k)
        any = any || ch.Favorites[k];
    ch.Favorite = any;
}

// ---- Names --------------------------------------------------------------------

bool NameCharAllowed(QChar c)
{
    const int b = AnsiByte(c);
    if (b < 0 || b < 0x20 || b == 0x7F || b == '"')
        return false;
    // The five bytes 1252 leaves undefined come back as C1 control characters.
    return c.category() != QChar::Other_Control;
}

int RefusedNameChars(const QString &text)
{
    int n = 0;
    for (QChar c : text)
        if (!NameCharAllowed(c))
            ++n;
    return n;
}

QByteArray NameBytes(const QString &text, int maxLength)
{
    // Cut after the conversion, so maxLength counts bytes of the stored form.
    return StringToAnsi(text).left(maxLength);
}

// ---- Drop-down items ----------------------------------------------------------

QList<TListItem> SateliteItems(const TQIRAData &db)
{
    QList<TListItem> items;
    items.reserve(db.Satelites.Count());
    // An item carries a pointer to the live record, not a copy, so the list must be rebuilt when
    // records are removed.
    for (TSateliteRec *sat : db.Satelites)
        items.append({AnsiToString(sat->Name), sat});
    return items;
}

// The index must be valid, since the record is used unchecked. It is shown counting from 1, so
// index 0 starts with "1- ".
QString AntenaItemText(const TQIRAData &db, int index)
{
    const TAntenaRec *ant = db.Antenas.Get(index);
    return QString::number(index + 1) + u"- " + LangText(1104) + u':' + UpperLetterText(ant->Diseqc) + u" (" +
           SateliteName(ant->Satelite) + u')';
}

QList<TListItem> AntenaItems(const TQIRAData &db)
{
    QList<TListItem> items;
    items.reserve(db.Antenas.Count());
    for (int i = 0; i < db.Antenas.Count(); ++i)
        items.append({AntenaItemText(db, i), db.Antenas.Get(i)});
    return items;
}

QString TransponderItemText(const TTransponderRec &tp)
{
    return FrequencyText(tp) + u" (Symbol " + QString::number(tp.Symbol) + u')';
}

// Keeps only the transponders of sat, so a position in this list is not a table index; the item's
// pointer identifies the record.
QList<TListItem> TransponderItems(const TQIRAData &db, const TSateliteRec *sat)
{
    QList<TListItem> items;
    for (TTransponderRec *tp : db.Transponders)
        if (tp->Satelite == sat)
            items.append({TransponderItemText(*tp), tp});
    return items;
}

TAntenaRec *LastAntenaOf(const TQIRAData &db, const TSateliteRec *sat)
{
    // The loop runs to the end on purpose: a later match replaces an earlier one, and null remains
    // when the satellite has no antenna.
    TAntenaRec *last = nullptr;
    for (TAntenaRec *ant : db.Antenas)
        if (ant->Satelite == sat)
            last = ant;
    return last;
}
