#include "logic/ViewLogic.h"

#include "logic/RecordText.h"
#include "support/Ansi.h"
#include "support/Lang.h"
#include "support/Utils.h"

#include <algorithm>

int NumClassMessage(int mode)
{
    if (mode == ncNone)
        return 1511;
    if (mode == ncAll)
        return 222;
    if (mode == ncSatelite)
        return 10;
    if (mode >= ncFavorites1 && mode <= ncFavorites8)
        return 51 + mode - ncFavorites1;
    return 0;
}

std::vector<int> ChannelCounters(const TQIRAData &db, int mode)
{
    std::vector<int> counters;
    if (mode < ncSatelite || mode > ncFavorites8)
        return counters;
    const int n = db.Channels.Count();
    counters.assign(size_t(n), 0);
    if (mode >= ncFavorites1) {
        const int k = mode - ncFavorites1 + 1;
        int count = 0;
        for (int i = 0; i < n; ++i)
            if (db.Channels.Get(i)->Favorites[k])
                counters[size_t(i)] = ++count;
        return counters;
    }
    // One count per satellite of the table, and the last one shared by channels
    // whose satellite is not in it (a text file may hold any number of them).
    const int sats = db.Satelites.Count();
    std::vector<int> perSat(size_t(sats) + 1, 0);
    for (int i = 0; i < n; ++i) {
        const int s = db.Satelites.IndexOf(db.Channels.Get(i)->Satelite);
        counters[size_t(i)] = ++perSat[size_t(s >= 0 ? s : sats)];
    }
    return counters;
}

QString ChannelNumberText(int mode, int row, const std::vector<int> &counters)
{
    if (mode == ncAll && row >= 0)
        return QString::number(row + 1);
    if (mode >= ncSatelite && mode <= ncFavorites8 && row >= 0 && size_t(row) < counters.size() &&
        counters[size_t(row)] > 0)
        return QString::number(counters[size_t(row)]);
    return QStringLiteral("-");
}

std::vector<TColumnDef> ChannelColumns(bool numbered)
{
    std::vector<TColumnDef> cols{{201, 120, false, ChannelNameChars}, {202, 90, false, SateliteNameChars}, {203, 80}, {204, 50}, {205, 40},
                                 {206, 40},  {207, 40}, {208, 60}, {209, 65}};
    if (numbered)
        cols.insert(cols.begin() + 1, TColumnDef{221, 40, true});
    return cols;
}

std::vector<TColumnDef> SateliteColumns()
{
    return {{2401, 100, false, SateliteNameChars}, {2402, 48}, {2403, 69}, {2404, 60}, {2405, 60}, {2406, 60}, {2407, 84}};
}

std::vector<TColumnDef> AntenaColumns()
{
    return {{1801, 100, false, SateliteNameChars}, {1802, 50}, {1803, 70}, {1804, 60}, {1805, 40},
            {1806, 65},  {1807, 65}, {1808, 60}, {1809, 60}};
}

std::vector<TColumnDef> TransponderColumns()
{
    return {{2301, 100, false, SateliteNameChars}, {2302, 75}, {2303, 60}, {2304, 46}, {2305, 60}, {2306, 70}, {2307, 70}};
}

namespace {

QString text(const QByteArray &bytes)
{
    return AnsiToString(bytes);
}

QString yesNo(bool v, int yes, int no)
{
    return LangText(v ? yes : no);
}

} // namespace

QString ChannelCell(const TChannelRec &ch, int column)
{
    switch (column) {
    case 0: return text(ch.Name);
    case 1: return SateliteName(ch.Satelite);
    case 2: return ch.Transponder ? FrequencyText(*ch.Transponder) : QString();
    case 3: return QString::number(ch.ServiceID);
    case 4: return QString::number(ch.VideoPid);
    case 5: return QString::number(ch.AudioPid);
    case 6: return QString::number(ch.PcrPid);
    case 7: return QString::number(ch.TxtPid);
    case 8: return yesNo(ch.Scramble, 404, 405);
    default: return QString();
    }
}

QString SateliteCell(const TSateliteRec &sat, int column)
{
    switch (column) {
    case 0: return text(sat.Name);
    case 1: return DegreesText(sat.Angle);
    case 2: return LangText(sat.EastWest == 'w' ? 2422 : 2421);
    case 3: return LangText(sat.LnbType == 1 ? 2424 : 2423);
    case 4: return QString::number(sat.LnbLow);
    case 5: return QString::number(sat.LnbHigh);
    case 6: return sat.Diseqc12 ? LangText(2425) + QStringLiteral(" / ") + QString::number(sat.Position)
                                : LangText(2426);
    default: return QString();
    }
}

QString AntenaCell(const TAntenaRec &ant, int column)
{
    switch (column) {
    case 0: return SateliteName(ant.Satelite);
    case 1: return UpperLetterText(ant.Diseqc);
    case 2: return SwitchText(ant.Tone22K);
    case 3: return LangText(ant.Universal == 1 ? 1823 : 1822);
    case 4: {
        const char t = AsciiUpper(QByteArray(1, ant.AntennaType)).at(0);
        if (t == 'D')
            return QStringLiteral("DiSEqC");
        if (t == 'A')
            return QStringLiteral("Usals");
        return LangText(1821);
    }
    case 5: return SwitchText(ant.Volt012);
    case 6: return SwitchText(ant.Volt1418);
    case 7: return QString::number(ant.LnbLow);
    case 8: return QString::number(ant.LnbHigh);
    default: return QString();
    }
}

QString TransponderCell(const TTransponderRec &tp, int column)
{
    switch (column) {
    case 0: return SateliteName(tp.Satelite);
    case 1: return FrequencyText(tp);
    case 2: return QString::number(tp.Symbol);
    case 3: return text(tp.Fec);
    case 4: return SwitchText(tp.Tone22K);
    case 5: return SwitchText(tp.Volt012);
    case 6: return SwitchText(tp.Volt1418);
    default: return QString();
    }
}

bool IsOneBlock(const std::vector<int> &rows)
{
    if (rows.empty())
        return false;
    // Rows f .. f + count - 1 all selected.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i] != rows[0] + int(i))
            return false;
    return true;
}

std::vector<int> DeleteOrder(std::vector<int> rows)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](int r) { return r < 0; }), rows.end());
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

TPopupState PopupState(const std::vector<int> &selectedRows)
{
    TPopupState st;
    if (selectedRows.empty())
        return st;
    st.Borrar = true;
    if (selectedRows.size() == 1) {
        st.Copiar = true;
        return st;
    }
    st.Multi = true;
    std::vector<int> rows = selectedRows;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    st.Agrupar = !IsOneBlock(rows);
    return st;
}
