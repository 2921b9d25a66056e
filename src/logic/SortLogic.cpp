// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/SortLogic.h"

#include "database/ChannelNames.h"
#include "database/QIRAData.h"
#include "logic/Columns.h"
#include "support/Ansi.h"

#include <algorithm>
#include <numeric>

namespace {

// A cell made comparable once, before the sort: the sort compares each
// record n log n times, the cell texts are made n times.
struct TCellKey {
    // Stays false for a cell with no leading digit; compareKeys then ranks it below every number.
    bool HasNumber = false;
    double Number = 0;
    QByteArray Normal; // names: NormalizeName of the bytes
    QByteArray Bytes;  // names: the bytes themselves
    QString Text;      // other texts
};

// The number a cell starts with ("19.2°", "12663V", "-3"); none when it
// starts with no digit.
bool leadingNumber(const QString &text, double &value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    // The sign is consumed here, so the digit loop starts right after it; a plus leaves the value
    // positive.
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    double v = 0;
    bool digits = false;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps the subtraction of '0'
    // within 0 to 9.
    for (; i < n && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i, digits = true)
        v = v * 10 + (text.at(i).unicode() - u'0');
    // A separator counts only with a digit behind it. For "19.2°" v is 19, the loop adds 2 * 0.1,
    // and the degree sign ends it.
    if (i + 1 < n && (text.at(i) == u'.' || text.at(i) == u',') && text.at(i + 1).isDigit()) {
        double scale = 1;
        for (++i; i < n && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
            scale /= 10;
            v += scale * (text.at(i).unicode() - u'0');
        }
    }
    value = negative ? -v : v;
    return digits;
}

// Fills only the fields that compareKeys reads for the same sort kind, so both must be given the
// same one.
TCellKey cellKey(const QString &text, TColumnSort sort)
{
    TCellKey k;
    switch (sort) {
    case TColumnSort::Number: k.HasNumber = leadingNumber(text, k.Number); break;
    case TColumnSort::Name:
        k.Bytes = StringToAnsi(text);
        k.Normal = NormalizeName(k.Bytes);
        break;
    case TColumnSort::Text: k.Text = text; break;
    }
    return k;
}

int compareKeys(const TCellKey &a, const TCellKey &b, TColumnSort sort)
{
    switch (sort) {
    case TColumnSort::Number:
        // Ascending order puts cells without a number first; a descending key turns that round and
        // puts them last.
        if (a.HasNumber != b.HasNumber)
            return a.HasNumber ? 1 : -1;
        return a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0;
    case TColumnSort::Name:
        if (const int c = a.Normal.compare(b.Normal))
            return c;
        // Names that normalise alike but are spelled differently still get a fixed order from
        // their bytes.
        return a.Bytes.compare(b.Bytes);
    case TColumnSort::Text: break;
    }
    return a.Text.compare(b.Text);
}

std::vector<int> identity(int n)
{
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

} // namespace

// Works in positions of `rows`, the places taking part: their cells become keys, the positions are
// sorted, and the result is written back over an identity order, which leaves all other places
// untouched.
std::vector<int> SortOrder(const TQIRAData &db, TTableKind kind, const TSortOptions &options,
                           const TRowMarks *selection)
{
    const int n = db.Count(kind);
    std::vector<int> order = identity(n);
    std::vector<int> rows;
    if (selection && SelectedCount(*selection) > 0) {
        // Rows beyond the end of a shorter selection count as not selected. The loop leaves `rows`
        // ascending, which the favourites step and the final write-back rely on.
        for (int r = 0; r < n && size_t(r) < selection->size(); ++r)
            if ((*selection)[size_t(r)])
                rows.push_back(r);
    } else {
        rows = order;
    }

    const std::vector<TColumnDef> columns = TableColumns(kind);
    std::vector<TSortKey> keys;
    // Keys with an unknown column are dropped before counting, so they use up none of the
    // MaxSortKeys places.
    for (const TSortKey &k : options.Keys)
        if (k.Column >= 0 && size_t(k.Column) < columns.size() && int(keys.size()) < MaxSortKeys)
            keys.push_back(k);
    const bool channels = kind == TTableKind::Channels;
    const bool radioLast = channels && options.RadioLast;

    // keys of row rows[i] at cells[i * keys + k]
    const size_t width = keys.size();
    // With no usable key the width is 0 and no cells are made; the comparison then finds all rows
    // equal, apart from the radio rule.
    std::vector<TCellKey> cells(rows.size() * width);
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t k = 0; k < width; ++k)
            cells[i * width + k] = cellKey(TableCell(db, kind, rows[i], keys[k].Column),
                                           columns[size_t(keys[k].Column)].Sort);

    // Holds indexes into `rows`, not table rows, because the cells are addressed by that index.
    std::vector<size_t> sorted(rows.size());
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        if (radioLast) {
            const bool ra = db.Channels.Get(rows[a])->Radio;
            const bool rb = db.Channels.Get(rows[b])->Radio;
            // When the flags differ, rb being true means a is the TV channel and goes first. This
            // is decided before the keys, so Descending cannot reverse it.
            if (ra != rb)
                return rb;
        }
        for (size_t k = 0; k < width; ++k) {
            const int c = compareKeys(cells[a * width + k], cells[b * width + k], columns[size_t(keys[k].Column)].Sort);
            // The first key that differs decides. Descending flips only a nonzero result, so ties
            // stay ties and the stable sort keeps their old order.
            if (c)
                return keys[k].Descending ? c > 0 : c < 0;
        }
        return false;
    });

    std::vector<int> result(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        result[i] = rows[sorted[i]];
    if (channels && options.KeepFavourites) {
        // The places the sort gave to favourites take them back in their old
        // order: rows ascend, so that is the order of `rows`.
        std::vector<int> favourites;
        for (const int r : rows)
            if (db.Channels.Get(r)->Favorites.Bits())
                favourites.push_back(r);
        size_t next = 0;
        // `result` holds the same records as `rows`, so `next` ends exactly at the size of
        // `favourites`. With rows F1 a F2 b sorted to b F2 a F1, this gives b F1 a F2.
        for (int &r : result)
            if (db.Channels.Get(r)->Favorites.Bits())
                r = favourites[next++];
    }
    // With rows 2, 5, 7 and result 7, 2, 5, the order gets 7 at place 2, 2 at place 5 and 5 at
    // place 7.
    for (size_t i = 0; i < rows.size(); ++i)
        order[size_t(rows[i])] = result[i];
    return order;
}

bool ApplyOrder(TQIRAData &db, TTableKind kind, const std::vector<int> &order)
{
    if (order == identity(db.Count(kind)))
        return false;
    switch (kind) {
    case TTableKind::Channels: db.Channels.Reorder(order); break;
    case TTableKind::Satelites: db.Satelites.Reorder(order); break;
    case TTableKind::Antenas: db.Antenas.Reorder(order); break;
    case TTableKind::Transponders: db.Transponders.Reorder(order); break;
    }
    return true;
}

bool SortTable(TQIRAData &db, TTableKind kind, const TSortOptions &options, const TRowMarks *selection)
{
    return ApplyOrder(db, kind, SortOrder(db, kind, options, selection));
}

// A missing `last` or another column starts ascending; a third click on the same column is
// ascending again.
TSortKey HeaderClickKey(const TSortKey *last, int column)
{
    return TSortKey{column, last && last->Column == column && !last->Descending};
}

bool ParseSortKeys(TTableKind kind, const QString &text, std::vector<TSortKey> &keys, QString &bad)
{
    keys.clear();
    const int columns = int(TableColumns(kind).size());
    for (const QString &part : text.split(u',')) {
        QString word = part.trimmed();
        TSortKey key;
        if (word.startsWith(u'-')) {
            key.Descending = true;
            // The minus is removed before the number is read, so "-2" means column 2 descending,
            // not a negative column.
            word = word.mid(1);
        }
        bool isNumber = false;
        const int number = word.toInt(&isNumber);
        // A word that reads as a number is taken as a column index only, and -1 marks it out of
        // range; ColumnOfKey sees the other words.
        key.Column = isNumber ? (number >= 0 && number < columns ? number : -1) : ColumnOfKey(kind, word);
        // The size is tested before adding, so one word too many is refused even if valid. An
        // empty text splits into one empty word and fails here as well.
        if (word.isEmpty() || key.Column < 0 || int(keys.size()) == MaxSortKeys) {
            bad = part.trimmed();
            keys.clear();
            return false;
        }
        keys.push_back(key);
    }
    return true;
}

std::vector<int> SortKeyCaptions(TTableKind kind, const std::vector<TSortKey> &keys)
{
    const std::vector<TColumnDef> columns = TableColumns(kind);
    std::vector<int> captions;
    // Keys with an unknown column are skipped, so the result can be shorter than `keys`.
    for (const TSortKey &k : keys)
        if (k.Column >= 0 && size_t(k.Column) < columns.size())
            captions.push_back(columns[size_t(k.Column)].Message);
    return captions;
}
