// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli print IN --pdf|--csv|--html|--txt|--qrp OUT: the column chooser's
// report of one table of a list (or a saved report) as a file, without windows.

#include "cli/Cli.h"
#include "cli/CliFiles.h"
#include "database/QIRAData.h"
#include "printing/ListTable.h"
#include "printing/QrManLst.h"
#include "printing/ReportExport.h"
#include "printing/ReportFile.h"
#include "render/ReportPainter.h"
#include "support/FileIO.h"
#include "support/Lang.h"
#include "support/Utils.h"

#include <QBuffer>

namespace {

// Turns one table of a list, or a saved report, into a file of one of five kinds. print() has
// parseArgs() fill a TPrintArgs and then goes one of two ways: a .QRP input is read straight into
// the report, while other input is loaded as a list whose table model and chosen columns feed
// BeginRep(). Both ways meet in exportBytes(), which makes the output in memory, and end in
// written(), which turns the file result into an exit status. A CSV of a list leaves this path
// early: streamCsv() writes it from the model and no report is built.
const char Usage[] = "IN --pdf|--csv|--html|--txt|--qrp OUT [--table channels|satellites|antennas|transponders] "
                     "[--columns num,0,2] [--size N] [--blocks N] [--title TEXT] [--no-fit-contents] [--no-fit-end]";

// The initial values are what a command line without options gets. Table is kept as typed and is
// checked only in print(), once the input is known to be a list.
struct TPrintArgs {
    QString In, Out, Kind;
    QString Table = QStringLiteral("channels");
    QString Columns;
    QString Title;
    bool TitleGiven = false;
    int Size = 10;
    int Blocks = 1;
    bool FitContents = true;
    bool FitEnd = true;
    // Set even when the option repeats a default, such as --size 10, because print() refuses these
    // options for a saved report by their presence, not by their value.
    bool ListOptions = false; // an option that only a list can take
};

int usageError(const QString &why)
{
    return cli::usage(why + QStringLiteral("\nusage: qira-cli print ") + QLatin1String(Usage));
}

// toInt() gives 0 on failure, so out is overwritten either way; use it only after a true result.
bool parseNumber(const QString &text, int &out)
{
    bool ok = false;
    out = text.toInt(&ok);
    return ok;
}

// Empty on success, else what is wrong.
QString parseArgs(const QStringList &args, TPrintArgs &a)
{
    static const QStringList kinds{QStringLiteral("--pdf"), QStringLiteral("--csv"), QStringLiteral("--html"),
                                   QStringLiteral("--txt"), QStringLiteral("--qrp")};
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Takes the argument after the option and moves i onto it, so the loop's own ++i then
        // passes over it. The value may begin with '-'. False when the option is the last
        // argument.
        auto value = [&](QString &out) {
            if (i + 1 >= args.size())
                return false;
            out = args.at(++i);
            return true;
        };
        QString v;
        if (kinds.contains(arg)) {
            // Kind is tested first, so a second output option is refused before it takes a file
            // name.
            if (!a.Kind.isEmpty() || !value(a.Out))
                return QStringLiteral("give one output: --pdf, --csv, --html, --txt or --qrp and its file");
            // arg still refers to the option itself although value() has moved i. "--pdf" becomes
            // "pdf", the form that exportBytes() and print() compare with.
            a.Kind = arg.mid(2);
        } else if (arg == u"--table") {
            if (!value(a.Table))
                return QStringLiteral("--table needs a table");
            a.ListOptions = true;
        } else if (arg == u"--columns") {
            if (!value(a.Columns) || a.Columns.isEmpty())
                return QStringLiteral("--columns needs a list such as num,0,2");
            a.ListOptions = true;
        } else if (arg == u"--title") {
            if (!value(a.Title))
                return QStringLiteral("--title needs a text");
            if (a.Title.size() > MaxTitleLength)
                return QStringLiteral("the title has more than 50 characters");
            // An empty title is a valid choice, so a separate flag tells it from no title at all;
            // without the flag print() would put the default title in its place.
            a.TitleGiven = a.ListOptions = true;
        } else if (arg == u"--size") {
            if (!value(v) || !parseNumber(v, a.Size) || !IsReportFontSize(a.Size))
                return QStringLiteral("--size is one of 3, 4, 5, 6, 7, 9, 10, 12, 14");
            a.ListOptions = true;
        } else if (arg == u"--blocks") {
            if (!value(v) || !parseNumber(v, a.Blocks) || a.Blocks < 1 || a.Blocks > MaxBlocks)
                return QStringLiteral("--blocks is 1 to 5");
            a.ListOptions = true;
        } else if (arg == u"--no-fit-contents") {
            a.FitContents = false;
            a.ListOptions = true;
        } else if (arg == u"--no-fit-end") {
            a.FitEnd = false;
            a.ListOptions = true;
        } else if (arg.startsWith(u'-')) {
            // Stands after the known options, so what reaches it is unknown; a lone "-" is refused
            // here too.
            return QStringLiteral("unknown option ") + arg;
        } else if (a.In.isEmpty()) {
            a.In = arg;
        } else {
            return QStringLiteral("one list file only");
        }
    }
    // Checked after the loop because the input and the output option may come in either order.
    if (a.In.isEmpty() || a.Kind.isEmpty())
        return QStringLiteral("give a list file and an output");
    return QString();
}

// The list through the readers of the other commands. Kept in one place: the
// list-file kinds may move elsewhere.
int tableNumber(const QString &name)
{
    const QStringList names{QStringLiteral("channels"), QStringLiteral("satellites"), QStringLiteral("antennas"),
                            QStringLiteral("transponders")};
    // indexOf() gives -1 for an unknown name, so 0 means no such table and the known ones count
    // from 1: "antennas" gives 3. The order of the names matters, as print() passes the number to
    // the model and derives a title text from it.
    return int(names.indexOf(name.toLower())) + 1;
}

// The chosen columns: "num" or a column of the table counted from 0.
bool chooseColumns(const QString &list, const QAbstractItemModel &model, QList<TChosenColumn> &out, QString &error)
{
    // The row number is no column of the model, so its heading comes from the language texts
    // instead of headerData().
    auto column = [&](int code) {
        return TChosenColumn{code == NumCode ? LangText(2010)
                                             : model.headerData(code, Qt::Horizontal, Qt::DisplayRole).toString(),
                             code};
    };
    if (list.isEmpty()) {
        out << column(NumCode);
        for (int c = 0; c < model.columnCount(); ++c)
            out << column(c);
        return true;
    }
    for (const QString &part : list.split(u',')) {
        // Starts as NumCode because for "num" the test below stops at its first half and never
        // parses a number. An empty part, as in "0,,2", is no number and is refused.
        int code = NumCode;
        if (part.trimmed().toLower() != u"num" &&
            (!parseNumber(part.trimmed(), code) || code < 0 || code >= model.columnCount())) {
            error = QStringLiteral("--columns: '%1' is not num or a column 0 to %2").arg(part).arg(model.columnCount() - 1);
            return false;
        }
        // Compares the codes and not the texts, so "0,00" counts as a column given twice.
        for (const TChosenColumn &c : out)
            if (c.Code == code) {
                error = QStringLiteral("--columns: '%1' is given twice").arg(part);
                return false;
            }
        out << column(code);
    }
    return true;
}

// Sets error only for a PDF; the other kinds return true. The last branch takes whatever kind is
// left, which is "pdf" as long as parseArgs() accepts just these five, so a new kind needs a
// branch here as well.
bool exportBytes(TFQrManLst &report, const QString &kind, QByteArray &bytes, QString &error)
{
    // Only the PDF needs the pages, and WriteReportPdf builds them.
    if (kind == u"csv")
        bytes = ReportCsv(report);
    else if (kind == u"html")
        bytes = ReportHtml(report);
    else if (kind == u"txt")
        bytes = ReportText(report);
    else if (kind == u"qrp")
        bytes = SaveReportFile(report);
    else {
        // The buffer writes straight into bytes, so the PDF comes back the same way as the other
        // kinds.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        return WriteReportPdf(report, &buffer, error);
    }
    return true;
}

// Shared by the streamed and the in-memory output, so a failed write is told in the same words for
// both.
int written(const QString &out, TFileError error, const TFileReason &reason)
{
    if (error != TFileError::None)
        return cli::fail(QStringLiteral("%1: cannot write: %2").arg(out, reason.Text));
    return cli::Ok;
}

// A CSV needs no pages and no measuring: its rows go out from the list's
// table as they are made, so no copy of the table's texts is held.
int streamCsv(const TListTableModel &model, const QList<TChosenColumn> &columns, const QString &out)
{
    // Called for one cell at a time while the file is being written. The model is held by
    // reference and has to outlive the WriteRegularFile() call, which it does as the caller's
    // object.
    const TElementText element = [&model](int row, int code) {
        return ElementText(row, code, code == NumCode ? QString() : ReportCellText(model, row, code));
    };
    TFileReason reason;
    const TFileError error = WriteRegularFile(
        out, [&](QIODevice &device) { return WriteCsv(device, columns, model.rowCount(), element); }, &reason);
    return written(out, error, reason);
}

int print(const QStringList &args)
{
    TPrintArgs a;
    const QString wrong = parseArgs(args, a);
    if (!wrong.isEmpty())
        return usageError(wrong);
    TFQrManLst report;
    QString error;
    // The extension alone decides between a saved report and a list.
    if (HasExt(a.In, QStringLiteral(".QRP"))) {
        if (a.ListOptions)
            return usageError(QStringLiteral("a saved report prints as it is: no --table, --columns or layout options"));
        if (!ReadReportFile(a.In, report, error))
            return cli::fail(a.In + QStringLiteral(": ") + error);
    } else {
        const int table = tableNumber(a.Table);
        if (table < 1)
            return usageError(QStringLiteral("unknown table ") + a.Table);
        TQIRAData db;
        // LoadList() uses this flag to tell a wrong argument, answered with the usage text, from a
        // list that could not be loaded.
        bool usage = false;
        if (!cli::LoadList(a.In, db, error, &usage))
            return usage ? usageError(error) : cli::fail(error);
        TListTableModel model(db, table);
        TReportRequest request;
        if (!chooseColumns(a.Columns, model, request.Columns, error))
            return usageError(error);
        // The title, size, blocks and fit options play no part on this way, since the CSV holds
        // only the chosen columns of the model.
        if (a.Kind == u"csv")
            return streamCsv(model, request.Columns, a.Out);
        // Table 2, the satellites, takes text 113 after text 134.
        request.Title = a.TitleGiven ? a.Title : LangText(134) + u' ' + LangText(111 + table);
        request.FontSize = a.Size;
        request.Blocks = a.Blocks;
        request.FitContents = a.FitContents;
        request.FitEnd = a.FitEnd;
        TFontMeasure measure;
        // db, model and measure end with this block while the report is exported after it, so the
        // report must not depend on them from here on.
        report.BeginRep(TReportData::FromModel(model), request, measure);
    }
    QByteArray bytes;
    // The output is complete in memory before OUT is opened, so a failed PDF leaves an existing
    // file alone.
    if (!exportBytes(report, a.Kind, bytes, error))
        return cli::fail(a.Out + QStringLiteral(": ") + error);
    TFileReason reason;
    // reason is passed on by reference, so written() sees what WriteRegularFile() put there,
    // whichever argument is evaluated first.
    return written(a.Out, WriteRegularFile(a.Out, bytes, &reason), reason);
}

// print() is local to this file and is reached through the pointer given here. The help texts
// repeat the limits that parseArgs() checks, so a changed limit or a new option has to be entered
// in both places and in Usage.
cli::CliCommand printCommand(
    "print", Usage, "write the report of one table of a list (or a saved report, .QRP) as PDF, CSV, HTML, text or .QRP",
    {{"--pdf", "OUT", "write a PDF file"},
     {"--csv", "OUT", "write a CSV file", false, true},
     {"--html", "OUT", "write an HTML file"},
     {"--txt", "OUT", "write a plain text file"},
     {"--qrp", "OUT", "write a report file the print preview opens again"},
     {"--table", "NAME", "channels (the default), satellites, antennas or transponders"},
     {"--columns", "LIST", "the columns in order: num (the row number) or a column counted from 0, e.g. num,0,2"},
     {"--size", "N", "font size: 3, 4, 5, 6, 7, 9, 10 (the default), 12 or 14"},
     {"--blocks", "N", "1 to 5 blocks of columns side by side"},
     {"--title", "TEXT", "the report's title, at most 50 characters", true},
     {"--no-fit-contents", nullptr, "size the columns by their titles only"},
     {"--no-fit-end", nullptr, "do not widen the last column to the page's edge"}},
    &print, true);

} // namespace
