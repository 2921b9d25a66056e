// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/ReportFile.h"

#include "printing/QrManLst.h"
#include "support/FileIO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// Turns a report into indented JSON and rebuilds one from such bytes. Saving walks the report
// directly. Loading goes through TReader, which gathers request, data and boxes in its own members
// and hands them over with RestoreRep after its checks have passed, so a refused file leaves the
// report alone. The order of reading matters: columns come first because rows are checked against
// their number, and pictures come before rows because rows refer to them by index.
const char FormatName[] = "QIRA 7000 Utils report";
constexpr int MaxColumns = 256;
constexpr int MaxCode = 255;
constexpr int MaxBox = 10000;
constexpr int MaxCaption = 255;
constexpr int MaxText = 1024;
constexpr int MaxPictures = 256;
constexpr qsizetype MaxPictureBytes = 64 * 1024;

QString str(const char *text)
{
    return QString::fromLatin1(text);
}

// A missing key or a string is not a double and fails here. The negated range test also refuses
// NaN, and the range is settled before the cast, so the conversion cannot overflow. 3.0 passes as
// 3, 2.5 does not; `out` keeps its value on failure.
bool intIn(const QJsonValue &v, int lo, int hi, int &out)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (!(d >= lo && d <= hi) || std::floor(d) != d)
        return false;
    out = int(d);
    return true;
}

// The length counts UTF-16 units and an empty string passes. `out` is already overwritten when a
// text turns out too long, so callers must go by the result.
bool textIn(const QJsonValue &v, int maxLength, QString &out)
{
    if (!v.isString())
        return false;
    out = v.toString();
    return out.size() <= maxLength;
}

// The reader's checks, one reason each; the first that fails is reported.
class TReader {
public:
    // Good for one file per object: the members are appended to and not cleared, so a second call
    // would add to the first one's columns and rows.
    bool read(const QByteArray &bytes, TFQrManLst &report);
    // Stays empty until a check fails; read() relies on that to tell whether readColumns has
    // already given a reason.
    QString Error;

private:
    bool fail(const char *why)
    {
        Error = str(why);
        return false;
    }
    bool readColumns(const QJsonArray &blocks);
    bool readRows(const QJsonArray &rows, const QJsonArray &pictures);

    TReportRequest FRequest;
    TReportData FData;
    // One list per block, holding (left, width) in the order of FRequest.Columns.
    std::vector<std::vector<std::pair<int, int>>> FBoxes;
};

// The first block defines the columns; later blocks must repeat them and add nothing but their own
// boxes. Two blocks of three columns leave three entries in FRequest.Columns and two lists of
// three boxes in FBoxes.
bool TReader::readColumns(const QJsonArray &blocks)
{
    if (blocks.isEmpty() || blocks.size() > MaxBlocks)
        return fail("the block count is not 1 to 5");
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (!blocks.at(i).isArray())
            return fail("a block is not a list of columns");
        const QJsonArray columns = blocks.at(i).toArray();
        if (columns.isEmpty() || columns.size() > MaxColumns)
            return fail("a block has no columns or too many");
        // Must come before the loop below, which indexes FRequest.Columns by this block's column
        // number.
        if (i > 0 && columns.size() != FRequest.Columns.size())
            return fail("the blocks do not have the same columns");
        std::vector<std::pair<int, int>> boxes;
        for (qsizetype j = 0; j < columns.size(); ++j) {
            // An entry that is not an object becomes an empty one and is refused for its missing
            // caption.
            const QJsonObject c = columns.at(j).toObject();
            TChosenColumn column;
            int left = 0;
            int width = 0;
            if (!textIn(c.value(u"caption"), MaxCaption, column.Caption))
                return fail("a column caption is missing or too long");
            // The range runs up to NumCode, and the second test then drops codes above 255 other
            // than NumCode itself.
            if (!intIn(c.value(u"code"), 0, NumCode, column.Code) || (column.Code > MaxCode && column.Code != NumCode))
                return fail("a column code is out of range");
            if (!intIn(c.value(u"left"), 0, MaxBox, left) || !intIn(c.value(u"width"), 0, MaxBox, width))
                return fail("a column box is out of range");
            if (i == 0) {
                // SaveReportFile fetches a row's texts by column code, so two columns with one
                // code could not keep different texts.
                for (const TChosenColumn &known : FRequest.Columns)
                    if (known.Code == column.Code)
                        return fail("a column is chosen twice");
                FRequest.Columns << column;
            } else if (FRequest.Columns.at(j) != column) {
                return fail("the blocks do not have the same columns");
            }
            boxes.emplace_back(left, width);
        }
        FBoxes.push_back(boxes);
    }
    return true;
}

// Fills FData from the pictures, then the rows. Cells and Picture grow together, one entry per
// row, and each row's cells follow the order of Codes.
bool TReader::readRows(const QJsonArray &rows, const QJsonArray &pictures)
{
    if (pictures.size() > MaxPictures)
        return fail("too many pictures");
    for (const QJsonValue &p : pictures) {
        // The encoded length is tested before any decoding. The limit works out at 65536 * 4 / 3 +
        // 4 = 87385 characters, and 64 KiB take 87384 in base64 with padding.
        if (!p.isString() || p.toString().size() > MaxPictureBytes * 4 / 3 + 4)
            return fail("a picture is not text or too large");
        // Without the abort option Qt skips characters outside the base64 alphabet and returns
        // whatever is left, so a damaged picture would pass. Whether the bytes form an image is
        // not checked here.
        const auto decoded = QByteArray::fromBase64Encoding(p.toString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty())
            return fail("a picture is not base64");
        FData.Pictures << decoded.decoded;
    }
    if (rows.size() > MaxReportRows)
        return fail("more than 100000 rows");
    const qsizetype n = FRequest.Columns.size();
    for (const TChosenColumn &c : FRequest.Columns)
        FData.Codes << c.Code;
    FData.Cells.reserve(rows.size());
    for (const QJsonValue &r : rows) {
        const QJsonObject row = r.toObject();
        const QJsonArray texts = row.value(u"texts").toArray();
        // readColumns has ensured at least one column, so a row that is not an object, and thus
        // has no texts, fails here too.
        if (texts.size() != n)
            return fail("a row does not have one text per column");
        QStringList cells;
        cells.reserve(n);
        for (const QJsonValue &t : texts) {
            QString text;
            if (!textIn(t, MaxText, text))
                return fail("a row text is not text or too long");
            cells << PrintableText(text);
        }
        int picture = -1;
        // -1 stands for no picture. With two pictures -1, 0 and 1 pass; with none, -1 alone does.
        if (!intIn(row.value(u"picture"), -1, int(FData.Pictures.size()) - 1, picture))
            return fail("a row names a picture that is not there");
        FData.Cells << cells;
        FData.Picture << picture;
    }
    return true;
}

bool TReader::read(const QByteArray &bytes, TFQrManLst &report)
{
    if (bytes.size() > MaxReportFileBytes)
        return fail("larger than 64 MiB");
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject())
        return fail("not a report file");
    const QJsonObject top = doc.object();
    if (top.value(u"format").toString() != str(FormatName))
        return fail("not a report file");
    int version = 0;
    // Accepts 1 up to the current number, so raising ReportFileVersion keeps older files readable
    // and this code must then cope with them.
    if (!intIn(top.value(u"version"), 1, ReportFileVersion, version))
        return fail("a report file of another version");
    if (!textIn(top.value(u"title"), MaxTitleLength, FRequest.Title) ||
        !textIn(top.value(u"fixedTitle"), MaxCaption, FRequest.FixedTitle))
        return fail("a title is missing or too long");
    const QJsonObject options = top.value(u"options").toObject();
    if (!intIn(options.value(u"fontSize"), 1, 99, FRequest.FontSize) || !IsReportFontSize(FRequest.FontSize))
        return fail("the font size is not one of the chooser's");
    // toBool() turns a missing value into false, so the type is tested first.
    if (!options.value(u"fitContents").isBool() || !options.value(u"fitEnd").isBool())
        return fail("the fitting options are missing");
    FRequest.FitContents = options.value(u"fitContents").toBool();
    FRequest.FitEnd = options.value(u"fitEnd").toBool();
    const QString orientation = top.value(u"orientation").toString();
    if (orientation != u"portrait" && orientation != u"landscape")
        return fail("the orientation is not portrait or landscape");
    if (!top.value(u"blocks").isArray() || !readColumns(top.value(u"blocks").toArray()))
        return Error.isEmpty() ? fail("the columns are missing") : false;
    // The number of blocks is not a key of its own in the file; it follows from the blocks read.
    FRequest.Blocks = int(FBoxes.size());
    if (!top.value(u"rows").isArray() || !top.value(u"pictures").isArray())
        return fail("the rows are missing");
    if (!readRows(top.value(u"rows").toArray(), top.value(u"pictures").toArray()))
        return false;
    for (const TChosenColumn &c : FRequest.Columns)
        FData.Headers << c.Caption;
    // The one place where the report changes. FData is moved away and must not be used afterwards.
    report.RestoreRep(std::move(FData), FRequest,
                      orientation == u"portrait" ? TOrientation::Portrait : TOrientation::Landscape, FBoxes);
    return true;
}

} // namespace

// The keys written here are the ones TReader looks up; a renamed key or a changed value type has
// to be changed on both sides.
QByteArray SaveReportFile(const TFQrManLst &report)
{
    QJsonObject top;
    top.insert(u"format", str(FormatName));
    top.insert(u"version", ReportFileVersion);
    top.insert(u"title", report.Title());
    top.insert(u"fixedTitle", report.FixedTitle());
    QJsonObject options;
    options.insert(u"fontSize", report.FontSize);
    options.insert(u"fitContents", report.FitContents);
    options.insert(u"fitEnd", report.FitEnd);
    top.insert(u"options", options);
    top.insert(u"orientation", report.Orientation() == TOrientation::Portrait ? str("portrait") : str("landscape"));
    QJsonArray blocks;
    for (int i = 0; i < report.Blocks; ++i) {
        QJsonArray columns;
        for (const TQrManLst &c : report.ColumnSets[size_t(i)]) {
            QJsonObject column;
            column.insert(u"caption", c.FTitulo.Caption);
            column.insert(u"code", c.Code);
            column.insert(u"left", c.FTitulo.Left);
            column.insert(u"width", c.FTitulo.Width);
            columns << column;
        }
        blocks << columns;
    }
    top.insert(u"blocks", blocks);
    QJsonArray pictures;
    for (const QByteArray &p : report.Data().Pictures)
        pictures << QString::fromLatin1(p.toBase64());
    top.insert(u"pictures", pictures);
    QJsonArray rows;
    // The reader pairs texts with the first block's columns by position, so report.Columns() and
    // the column sets must have the same order.
    for (int r = 0; r < report.RowCount(); ++r) {
        QJsonArray texts;
        for (const TChosenColumn &c : report.Columns())
            texts << report.GetElement(r, c.Code);
        QJsonObject row;
        row.insert(u"texts", texts);
        // A row without an entry in Picture is saved as -1, which reads back as no picture.
        row.insert(u"picture", report.Data().Picture.value(r, -1));
        rows << row;
    }
    top.insert(u"rows", rows);
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

// Makes a new reader for each call and writes `error` on failure only.
bool LoadReportFile(const QByteArray &bytes, TFQrManLst &report, QString &error)
{
    TReader reader;
    if (reader.read(bytes, report))
        return true;
    error = reader.Error;
    return false;
}

bool ReadReportFile(const QString &fileName, TFQrManLst &report, QString &error)
{
    QByteArray bytes;
    TFileReason reason;
    if (ReadRegularFile(fileName, MaxReportFileBytes, TFileLimit::Whole, bytes, &reason) != TFileError::None) {
        // Same words as the size check in TReader::read, so the reason does not depend on which of
        // the two finds the file too large.
        error = reason.Cause == TFileCause::TooLarge ? str("larger than 64 MiB") : reason.Text;
        return false;
    }
    return LoadReportFile(bytes, report, error);
}
