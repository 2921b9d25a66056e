// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli sort and set: the view's sort, its order like another list and its
// changes to many channels, without a window.
#include "cli/Cli.h"
#include "cli/CliFiles.h"

#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "import/OrderLike.h"
#include "logic/BulkLogic.h"
#include "logic/Columns.h"
#include "logic/SortLogic.h"

#include <functional>

namespace {

// IN and OUT and the options around them.
struct TListArgs {
    QString In, Out;
    // A valued option that stands last with nothing after it also lands here: has() then finds it
    // and value() gives an empty text.
    QStringList Flags;            // options without a value, as given
    QList<QPair<QString, QString>> Values; // options with one
    // Gives the text of the first match, so with an option given twice the earlier one counts. The
    // result is empty for an absent option too; ask has() where the difference matters.
    QString value(const char *name) const
    {
        for (const auto &v : Values)
            if (v.first == QLatin1String(name))
                return v.second;
        return QString();
    }
    // Looks in both lists, so callers need not know whether an option takes a value.
    bool has(const char *name) const
    {
        if (Flags.contains(QLatin1String(name)))
            return true;
        for (const auto &v : Values)
            if (v.first == QLatin1String(name))
                return true;
        return false;
    }
};

// main() has refused unknown options and missing values already.
bool split(const QStringList &args, const QStringList &valued, TListArgs &a, const char *usage, QString &error)
{
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Tested before the '-' check because a value may itself begin with '-': in "--by
        // -frequency" the second word is the sort key and not a flag.
        if (valued.contains(arg) && i + 1 < args.size())
            a.Values.append({arg, args.at(++i)});
        else if (arg.startsWith(u'-'))
            a.Flags << arg;
        else
            files << arg;
    }
    // Exactly two names must remain, IN before OUT; options may stand before, between or after
    // them.
    if (files.size() != 2) {
        error = QLatin1String(usage);
        return false;
    }
    a.In = files.at(0);
    a.Out = files.at(1);
    return true;
}

using TListChange = std::function<int(TQIRAData &db, QString &summary)>;

// Reads IN, runs `change` on it and writes OUT through the one writer; OUT
// is not touched when anything before the write fails.
int changeList(const TListArgs &a, const TListChange &change)
{
    QString error;
    // Both names are checked before IN is read, so an unsuitable OUT is refused without loading
    // the list. The type found here is the one SaveList() gets at the end.
    const TListFileType *outType = cli::FileTypeFor(a.Out, cli::TFileUse::Write, error);
    if (!cli::FileTypeFor(a.In, cli::TFileUse::Read, error) || !outType)
        return cli::usage(error);
    TQIRAData db;
    if (!cli::LoadList(a.In, db, error))
        return cli::fail(error);
    QString summary;
    // Works on the list in memory only. The callers pass lambdas that refer to their own locals,
    // which is sound because change runs before this function returns and is not kept.
    const int code = change(db, summary);
    // The change has told its own error by now, as setCommand() does through cli::usage(), so only
    // the status is passed on and nothing is saved.
    if (code != cli::Ok)
        return code;
    // A text OUT is written extended, so the favourite lists stay.
    if (!cli::SaveList(a.Out, *outType, db, true, error))
        return cli::fail(error);
    // Printed after the save, so a summary on the output means that SaveList() reported success.
    cli::out(summary);
    return cli::Ok;
}

const char SortUsage[] = "usage: qira-cli sort IN OUT (--by KEYS [--table TABLE] [--radio-last] [--keep-favourites]"
                         " | --like REF [--unmatched-first] [--satellites])";

// Ignores case and leaves kind as it was for an unknown name. sortBy() relies on its own start
// value for channels when --table is absent.
bool tableOf(const QString &name, TTableKind &kind)
{
    static const struct {
        const char *Name;
        TTableKind Kind;
    } tables[] = {{"channels", TTableKind::Channels},
                  {"satellites", TTableKind::Satelites},
                  {"antennas", TTableKind::Antenas},
                  {"transponders", TTableKind::Transponders}};
    for (const auto &t : tables)
        if (name.compare(QLatin1String(t.Name), Qt::CaseInsensitive) == 0) {
            kind = t.Kind;
            return true;
        }
    return false;
}

// Rebuilds the --by text from the parsed keys: a key for name and a descending one for frequency
// give "name,-frequency". A column given by number therefore shows up by its key name.
QString keysText(TTableKind kind, const std::vector<TSortKey> &keys)
{
    QStringList words;
    for (const TSortKey &k : keys)
        words << (k.Descending ? QStringLiteral("-") : QString()) + ColumnKey(kind, k.Column);
    return words.join(u',');
}

// The reverse of tableOf() for messages, so both have to use the same words. The switch has no
// default label, which lets a compiler that checks enum switches point out a new table kind.
QString tableWord(TTableKind kind)
{
    switch (kind) {
    case TTableKind::Satelites: return QStringLiteral("satellites");
    case TTableKind::Antenas: return QStringLiteral("antennas");
    case TTableKind::Transponders: return QStringLiteral("transponders");
    case TTableKind::Channels: break;
    }
    return QStringLiteral("channels");
}

int sortBy(const TListArgs &a)
{
    TTableKind kind = TTableKind::Channels;
    // The table must be settled before the keys are parsed, because the column names depend on it.
    if (a.has("--table") && !tableOf(a.value("--table"), kind))
        return cli::usage(QStringLiteral("--table: no table '%1' (channels, satellites, antennas, transponders)")
                              .arg(a.value("--table")));
    TSortOptions options;
    QString bad;
    if (!ParseSortKeys(kind, a.value("--by"), options.Keys, bad)) {
        QStringList known;
        // ColumnKey() gives an empty text past the last column, which ends the loop without a
        // column count.
        for (int c = 0; !ColumnKey(kind, c).isEmpty(); ++c)
            known << ColumnKey(kind, c);
        return cli::usage(QStringLiteral("--by: '%1' is no column of the %2 (up to %3 of: %4, '-' before one for "
                                         "descending)")
                              .arg(bad, tableWord(kind))
                              .arg(MaxSortKeys)
                              .arg(known.join(QStringLiteral(", "))));
    }
    options.RadioLast = a.has("--radio-last");
    options.KeepFavourites = a.has("--keep-favourites");
    return changeList(a, [&](TQIRAData &db, QString &summary) {
        const std::vector<int> order = SortOrder(db, kind, options);
        int moved = 0;
        // Counts the positions that get another record. The order 0,2,1,3 gives 2, while moving
        // the last of four records to the front gives 3,0,1,2 and counts all 4, since the others
        // shift by one.
        for (size_t i = 0; i < order.size(); ++i)
            moved += order[i] != int(i) ? 1 : 0;
        ApplyOrder(db, kind, order);
        // The two-text arg() fills %2 and %3 in one pass, which leaves %4 for the number moved.
        summary = QStringLiteral("sorted %1 %2 by %3: %4 changed place")
                      .arg(db.Count(kind))
                      .arg(tableWord(kind), keysText(kind, options.Keys))
                      .arg(moved);
        return int(cli::Ok);
    });
}

// Loads the reference list whole and then lets changeList() reorder IN by it; the reference is
// only an input and is not saved.
int sortLike(const TListArgs &a)
{
    const QString refName = a.value("--like");
    QString error;
    if (!cli::FileTypeFor(refName, cli::TFileUse::Read, error))
        return cli::usage(error);
    TQIRAData reference;
    // Read before IN, so a bad reference leaves OUT untouched as well.
    if (!cli::LoadList(refName, reference, error))
        return cli::fail(error);
    TOrderLikeOptions options;
    options.UnmatchedFirst = a.has("--unmatched-first");
    options.Satelites = a.has("--satellites");
    return changeList(a, [&](TQIRAData &db, QString &summary) {
        // The matching follows the stored rules and not options of this command, so the same
        // command line can give another result after those rules change.
        const TOrderLikeResult r = OrderLike(db, reference, cli::StoredRules(), options);
        summary = QStringLiteral("ordered like %1: %2 of %3 channels matched, %4 unmatched")
                      .arg(refName)
                      .arg(r.Matched)
                      .arg(db.Channels.Count())
                      .arg(r.Unmatched);
        // The satellite numbers are told only when their reordering was asked for.
        if (options.Satelites)
            summary += QStringLiteral("; %1 of %2 satellites matched").arg(r.SatelitesMatched).arg(db.Satelites.Count());
        return int(cli::Ok);
    });
}

int sortCommand(const QStringList &args)
{
    TListArgs a;
    QString error;
    // The options named here must be those that sortCmd declares with a value. If --like were
    // missing from the list, it would become a flag and REF a third file name, and the command
    // would be refused.
    if (!split(args, {QStringLiteral("--by"), QStringLiteral("--table"), QStringLiteral("--like")}, a, SortUsage,
               error))
        return cli::usage(error);
    // --by and --like choose between two kinds of sorting, and the other options belong to one of
    // them each. They are gathered into two groups here so that one test can refuse a mixture.
    const bool by = a.has("--by");
    const bool like = a.has("--like");
    const bool byOnly = a.has("--table") || a.has("--radio-last") || a.has("--keep-favourites");
    const bool likeOnly = a.has("--unmatched-first") || a.has("--satellites");
    // by == like holds when both are given and when neither is, so this refuses both cases. The
    // other two parts refuse, for example, --by with --satellites or --like with --table.
    if (by == like || (by && likeOnly) || (like && byOnly))
        return cli::usage(QLatin1String(SortUsage));
    return by ? sortBy(a) : sortLike(a);
}

// Hands sortCommand(), which is local to this file, to the command line code. The option list must
// agree with the names that sortCommand() splits and asks for.
cli::CliCommand sortCmd(
    "sort", "IN OUT (--by KEYS [--table TABLE] [--radio-last] [--keep-favourites] | --like REF [--unmatched-first] "
            "[--satellites])",
    "sort the records of IN (as a header click or the sort dialog does) or order its channels like another list, "
    "into OUT (.Dat or .Txt)",
    {{"--by", "KEYS", "up to three columns, e.g. name,satellite,-frequency ('-': descending; names or numbers)", true},
     {"--table", "TABLE", "channels (default), satellites, antennas or transponders"},
     {"--radio-last", nullptr, "radio channels after every TV channel"},
     {"--keep-favourites", nullptr, "channels in favourite lists keep their order among themselves"},
     {"--like", "REF", "a list file or receiver backup whose channel order to follow (stored matching rules)"},
     {"--unmatched-first", nullptr, "with --like: channels REF lacks go before the matched ones"},
     {"--satellites", nullptr, "with --like: the satellites follow REF's satellite order too"}},
    &sortCommand);

const char SetUsage[] = "usage: qira-cli set IN OUT (--lock | --unlock | --scrambled | --free | --tv | --radio | "
                        "--fav N | --unfav N) [--channels RANGES]";

// Picks one change from the options, checks its arguments as far as possible without the list,
// then has changeList() apply it to the chosen channels.
int setCommand(const QStringList &args)
{
    TListArgs a;
    QString error;
    if (!split(args, {QStringLiteral("--fav"), QStringLiteral("--unfav"), QStringLiteral("--channels")}, a, SetUsage,
               error))
        return cli::usage(error);
    // One row ties an option to its change and to the words that begin the summary. For the two
    // favourite changes the list number follows those words.
    static const struct {
        const char *Name;
        TBulkChange Change;
        const char *Done;
    } changes[] = {{"--lock", TBulkChange::Lock, "locked"},
                   {"--unlock", TBulkChange::Unlock, "unlocked"},
                   {"--scrambled", TBulkChange::Scrambled, "marked scrambled"},
                   {"--free", TBulkChange::Free, "marked free"},
                   {"--tv", TBulkChange::Tv, "made TV"},
                   {"--radio", TBulkChange::Radio, "made radio"},
                   {"--fav", TBulkChange::AddFavourite, "added to favourite list"},
                   {"--unfav", TBulkChange::RemoveFavourite, "removed from favourite list"}};
    // An index into the table above; -1 means that no change has been found yet.
    int chosen = -1;
    for (int i = 0; i < int(std::size(changes)); ++i)
        if (a.has(changes[i].Name)) {
            // Goes on through the whole table after a hit, so that a second, different change such
            // as --lock with --tv is noticed and not silently dropped.
            if (chosen >= 0)
                return cli::usage(QStringLiteral("one change at a time (") + QLatin1String(SetUsage).mid(7) + u')');
            chosen = i;
        }
    if (chosen < 0)
        return cli::usage(QLatin1String(SetUsage));
    const auto &c = changes[chosen];
    // Stays 0 for the changes that do not concern a favourite list.
    int favourite = 0;
    const bool favouriteChange = c.Change == TBulkChange::AddFavourite || c.Change == TBulkChange::RemoveFavourite;
    if (favouriteChange) {
        bool ok = false;
        favourite = a.value(c.Name).toInt(&ok);
        // toInt() gives 0 for a text that is no number, so ok makes the test explicit; 1 and 8 are
        // both allowed.
        if (!ok || favourite < 1 || favourite > 8)
            return cli::usage(QStringLiteral("%1 needs a favourite list 1 to 8, not '%2'").arg(QLatin1String(c.Name),
                                                                                             a.value(c.Name)));
    }
    // Kept apart from the text: without --channels the change goes to every channel, which an
    // empty range text must not be taken for.
    const bool some = a.has("--channels");
    const QString ranges = a.value("--channels");
    // The ranges are checked against IN's count once it is read; a malformed
    // text is refused before.
    QString bad;
    // Only the verdict of this first parse counts; its rows are dropped and the real ones are made
    // once the count is known.
    std::vector<int> probe;
    if (some && !ParseChannelRanges(ranges, -1, probe, bad))
        return cli::usage(QStringLiteral("--channels: '%1' is no position or range (e.g. 10-40,55)").arg(bad));
    return changeList(a, [&](TQIRAData &db, QString &summary) {
        std::vector<int> rows;
        // These rows count from 0, while the user's positions count from 1: position 55 is row 54.
        // Both branches feed the same call, so they must deliver rows on the same basis.
        if (!some) {
            for (int r = 0; r < db.Channels.Count(); ++r)
                rows.push_back(r);
        } else if (!ParseChannelRanges(ranges, db.Channels.Count(), rows, bad)) {
            // The form of the text was accepted above, so what fails here is a position beyond the
            // list. The status returned makes changeList() stop before the save.
            return cli::usage(QStringLiteral("--channels: '%1' is past the %2 channels of %3")
                                  .arg(bad)
                                  .arg(db.Channels.Count())
                                  .arg(a.In));
        }
        // Gives the number of channels changed, which the summary sets against the number chosen,
        // as in "locked 3 of 32 channels".
        const int changed = ApplyBulkChange(db, rows, c.Change, favourite);
        summary = QStringLiteral("%1 %2 of %3 channels").arg(QLatin1String(c.Done)).arg(changed).arg(rows.size());
        // Replaces the text above, because the list number has to stand between the words and the
        // counts: "added to favourite list 2: 5 of 32 channels".
        if (favouriteChange)
            summary = QStringLiteral("%1 %2: %3 of %4 channels")
                          .arg(QLatin1String(c.Done))
                          .arg(favourite)
                          .arg(changed)
                          .arg(rows.size());
        // The cast gives this return the same type as the cli::usage() one above, which a lambda
        // without a stated return type needs.
        return int(cli::Ok);
    });
}

// The options with a value here, --fav, --unfav and --channels, must be the ones that setCommand()
// gives to split(), and each change needs its row in the table there.
cli::CliCommand setCmd("set", "IN OUT (--lock | --unlock | --scrambled | --free | --tv | --radio | --fav N | --unfav N) "
                              "[--channels RANGES]",
                       "change many channels of IN at once, as the channel view's menu does, into OUT (.Dat or .Txt)",
                       {{"--lock", nullptr, "lock the channels"},
                        {"--unlock", nullptr, "unlock them"},
                        {"--scrambled", nullptr, "mark them scrambled"},
                        {"--free", nullptr, "mark them free"},
                        {"--tv", nullptr, "make them TV channels"},
                        {"--radio", nullptr, "make them radio channels"},
                        {"--fav", "N", "add them to favourite list N (1 to 8)"},
                        {"--unfav", "N", "remove them from favourite list N"},
                        {"--channels", "RANGES", "positions from 1 as shown, e.g. 10-40,55 (default: every channel)"}},
                       &setCommand);

} // namespace
