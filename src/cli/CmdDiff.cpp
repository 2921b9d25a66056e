// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli diff A B: what differs between two lists, table by table, as the
// comparison window shows it.
#include "cli/Cli.h"
#include "cli/CliFiles.h"

#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "import/CompareLists.h"
#include "support/Config.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Differences are exit 1, so an error is 2 whatever went wrong.
constexpr int DiffError = 2;

// Loads two lists, compares them under the stored matching rules and writes the result as text or
// as one JSON document. diff() does the loading and comparing, then hands both lists and the
// result to TDiffRun, which only formats. Its line() and row() describe the same row difference
// for the two outputs and share kindWord() and label(), so a change to either helper shows in
// both. Record numbers belong to one list: RecA must be looked up in A and RecB in B.
QString quoted(const QString &text)
{
    return u'\'' + text + u'\'';
}

// A paired row that both changed and moved is called "changed"; line() and row() tell the move
// separately from `Moved`.
QString kindWord(const TRowDiff &r)
{
    switch (r.Kind) {
    case TRowKind::Added: return QStringLiteral("added");
    case TRowKind::Deleted: return QStringLiteral("deleted");
    case TRowKind::Paired: break;
    }
    return r.Changed() ? QStringLiteral("changed") : QStringLiteral("moved");
}

// Holds references only, so both lists and the comparison result must outlive it. Positions count
// from 0 inside and are written from 1.
struct TDiffRun {
    const TQIRAData &A;
    const TQIRAData &B;
    const TListDiff &D;

    QString label(const TTableDiff &t, const TRowDiff &r) const
    {
        // The record is named as it stands in B. A's name serves only when there is no record in
        // B, as for a deleted one.
        return r.RecB >= 0 ? DiffRecordLabel(B, t.Table, r.RecB, true) : DiffRecordLabel(A, t.Table, r.RecA, true);
    }
    QString cascade(const TRowDiff &r) const
    {
        // The satellite's index refers to list A, whichever list the row itself is labelled from.
        return r.CascadeSat >= 0 ? DiffRecordLabel(A, TTableKind::Satelites, r.CascadeSat, true) : QString();
    }

    // "channels: changed #3 'Chn 0.2': name 'Chn 0.2' -> 'Renamed'"
    QString line(const TTableDiff &t, const TRowDiff &r) const
    {
        QString s = DiffTableName(t, true) + QStringLiteral(": ") + kindWord(r) + u' ';
        // The position in B wins when there is one. A row with PosA 4 and PosB 2 starts with "#3"
        // and goes on with "moved from #5 to #3".
        const int pos = r.PosB >= 0 ? r.PosB : r.PosA;
        s += QStringLiteral("#%1 ").arg(pos + 1) + quoted(label(t, r));
        if (r.CascadeSat >= 0)
            s += QStringLiteral(" with satellite ") + quoted(cascade(r));
        if (r.Moved)
            s += QStringLiteral(" moved from #%1 to #%2").arg(r.PosA + 1).arg(r.PosB + 1);
        // Each changed field gives its own "name 'old' -> 'new'" piece, the old value read from A
        // and the new one from B. The mark for a format loss goes on the single field, since one
        // row can mix real changes with losses.
        QStringList fields;
        for (const TFieldChange &f : r.Fields)
            fields << DiffFieldName(f.Field, true) + u' ' + quoted(DiffFieldValue(A, f.Field, r.RecA, true))
                          + QStringLiteral(" -> ") + quoted(DiffFieldValue(B, f.Field, r.RecB, true))
                          + (f.Loss ? QStringLiteral(" (file format)") : QString());
        if (!fields.isEmpty())
            s += QStringLiteral(": ") + fields.join(QStringLiteral(", "));
        // The condition reads as Kind != Paired ? Loss : (Moved && MoveLoss). An added or deleted
        // row is marked as a whole; a paired one is marked here only for its move, as its fields
        // carry their own marks.
        if (r.Kind != TRowKind::Paired ? r.Loss : r.Moved && r.MoveLoss)
            s += QStringLiteral(" (file format)");
        return s;
    }

    QJsonObject row(const TTableDiff &t, const TRowDiff &r) const
    {
        QJsonObject o{{QStringLiteral("kind"), kindWord(r)}, {QStringLiteral("label"), label(t, r)},
                      {QStringLiteral("moved"), r.Moved}, {QStringLiteral("format"), r.OnlyLosses()}};
        // A side without a position gets no key at all instead of a 0 or -1, so whoever reads the
        // JSON must test for the key. The same holds for posB, withSatellite and fields.
        if (r.PosA >= 0)
            o.insert(QStringLiteral("posA"), r.PosA + 1);
        if (r.PosB >= 0)
            o.insert(QStringLiteral("posB"), r.PosB + 1);
        if (r.CascadeSat >= 0)
            o.insert(QStringLiteral("withSatellite"), cascade(r));
        QJsonArray fields;
        for (const TFieldChange &f : r.Fields)
            fields.append(QJsonObject{{QStringLiteral("field"), DiffFieldName(f.Field, true)},
                                      {QStringLiteral("a"), DiffFieldValue(A, f.Field, r.RecA, true)},
                                      {QStringLiteral("b"), DiffFieldValue(B, f.Field, r.RecB, true)},
                                      {QStringLiteral("format"), f.Loss}});
        if (!fields.isEmpty())
            o.insert(QStringLiteral("fields"), fields);
        return o;
    }

    QJsonObject json() const
    {
        QJsonArray tables;
        // Unlike print(), this lists each table of the result, including favourite lists without
        // differences, whose rows are then an empty array.
        for (const TTableDiff &t : D.Tables) {
            QJsonArray rows;
            for (const TRowDiff &r : t.Rows)
                rows.append(row(t, r));
            const TDiffCounts &c = t.Counts;
            tables.append(QJsonObject{{QStringLiteral("table"), DiffTableName(t, true)},
                                      {QStringLiteral("countA"), t.CountA}, {QStringLiteral("countB"), t.CountB},
                                      {QStringLiteral("added"), c.Added}, {QStringLiteral("deleted"), c.Deleted},
                                      {QStringLiteral("changed"), c.Changed}, {QStringLiteral("moved"), c.Moved},
                                      {QStringLiteral("format"), c.Losses}, {QStringLiteral("rows"), rows}});
        }
        return QJsonObject{{QStringLiteral("equal"), D.Equal()},
                           {QStringLiteral("equalButFormat"), D.EqualButLosses()},
                           {QStringLiteral("listNumber"), QJsonArray{D.LNumberA, D.LNumberB}},
                           {QStringLiteral("signature"), QJsonArray{D.SignatureA, D.SignatureB}},
                           {QStringLiteral("tables"), tables}};
    }

    void print() const
    {
        // The four tables always, a favourite list when it differs.
        for (const TTableDiff &t : D.Tables)
            if (!t.FavoriteList || t.Counts.Rows)
                cli::out(DiffSummaryLine(t, true));
        if (D.LNumberA != D.LNumberB)
            cli::out(QStringLiteral("list number: %1 -> %2").arg(D.LNumberA).arg(D.LNumberB));
        if (D.SignatureA != D.SignatureB)
            cli::out(QStringLiteral("signature: %1 -> %2")
                         .arg(QLatin1String(D.SignatureA ? "yes" : "no"), QLatin1String(D.SignatureB ? "yes" : "no")));
        // A second pass over the tables, so that the summary lines stand together before the first
        // single difference.
        for (const TTableDiff &t : D.Tables)
            for (const TRowDiff &r : t.Rows)
                cli::out(line(t, r));
        // Equal() is asked first: the words about the file format appear only for lists that do
        // differ.
        cli::out(D.Equal()            ? QStringLiteral("equal")
                 : D.EqualButLosses() ? QStringLiteral("different only by what the file format does not keep")
                                      : QStringLiteral("different"));
    }
};

int diff(const QStringList &args)
{
    bool json = false;
    QStringList files;
    // --json may stand anywhere among the arguments; what remains must be exactly two files, in
    // the order A, B.
    for (const QString &arg : args) {
        if (arg == u"--json")
            json = true;
        else
            files << arg;
    }
    if (files.size() != 2) {
        cli::usage(QStringLiteral("usage: qira-cli diff A B [--json]"));
        return DiffError;
    }
    QString error;
    const TListFileType *types[2];
    // Both kinds are settled before either file is read, so a wrong second name is told without
    // loading the first list.
    for (int i = 0; i < 2; ++i)
        if (!(types[i] = cli::FileTypeFor(files.at(i), cli::TFileUse::Read, error))) {
            cli::usage(error);
            return DiffError;
        }
    TQIRAData a, b;
    if (!cli::LoadList(files.at(0), a, error) || !cli::LoadList(files.at(1), b, error)) {
        // The status fail() returns is dropped on purpose: passing on a 1 would tell a script that
        // the lists differ.
        cli::fail(error);
        return DiffError;
    }
    // The stored matching rules pair renamed channels, as in the window;
    // read, never written.
    TConfig stored;
    stored.Modified = false;
    const TCompareOptions options{ListSourceOf(types[0]->Kind), ListSourceOf(types[1]->Kind), stored.CompareData};
    const TListDiff d = CompareLists(a, b, options);
    // `a`, `b` and `d` are locals that live until the return, as the references in `run` need.
    const TDiffRun run{a, b, d};
    if (json)
        std::fputs(QJsonDocument(run.json()).toJson(QJsonDocument::Indented).constData(), stdout);
    else
        run.print();
    // Only Equal() counts: lists that differ just by what the file format does not keep still exit
    // with 1.
    return d.Equal() ? cli::Ok : cli::Failed;
}

cli::CliCommand diffCommand("diff", "A B [--json]",
                            "what differs between two lists of any readable kind, table by table; exit 0 when "
                            "equal, 1 when different, 2 on error",
                            {{"--json", nullptr, "the differences as one JSON document"}}, &diff);

} // namespace
