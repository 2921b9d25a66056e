// SPDX-License-Identifier: GPL-3.0-or-later
// A report's exports (CSV, HTML, text) as golden bytes, with names that try to
// break them, and the report file: round trip and refusals.
#include "ReportFixture.h"

#include "printing/QrManLst.h"
#include "printing/ReportExport.h"
#include "printing/ReportFile.h"
#include "support/Ansi.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "PosixOnly.h"

using namespace reportfixture;

namespace {

// Names as a downloaded list may carry them.
TRowsModel *hostileModel()
{
    // The caller owns the model. The rows hold a comma, quotes, markup, texts starting with =, @,
    // + and -, and raw ANSI bytes of which the last two become control characters. The pictures
    // repeat one entry and leave the last row's empty.
    return new TRowsModel({QStringLiteral("Nombre"), QStringLiteral("Satélite"), QStringLiteral("SID")},
                          {{QStringLiteral("a,b"), QStringLiteral("Sat 1"), QStringLiteral("1")},
                           {QStringLiteral("\"q\""), QStringLiteral("Astra"), QStringLiteral("2")},
                           {QStringLiteral("<script>"), QStringLiteral("=1+2"), QStringLiteral("-3")},
                           {AnsiToString(QByteArray("\x80\x93\xF1\x81\x01")), QStringLiteral("@x"),
                            QStringLiteral("+5")}},
                          {QByteArray("tv"), QByteArray("radio"), QByteArray("tv"), QByteArray()});
}

// The model is destroyed on return, so the report must hold its own copy of the texts and
// pictures. The number column is switched on, which makes four columns.
void hostileReport(TFQrManLst &rep, int blocks = 1)
{
    std::unique_ptr<TRowsModel> model(hostileModel());
    build(rep, *model, requestFor(*model, true, blocks));
}

// Saves with two blocks so that a test can make the blocks disagree. Column 0 is the number
// column, and columns 1 to 3 carry codes 0 to 2.
QJsonObject savedObject()
{
    TFQrManLst rep;
    hostileReport(rep, 2);
    return QJsonDocument::fromJson(SaveReportFile(rep)).object();
}

// Starts from a file that loads and applies one change, so a refusal can be traced to that change.
// Each call builds a fresh object, and no change carries over to the next row.
QByteArray mutated(const std::function<void(QJsonObject &)> &change)
{
    QJsonObject top = savedObject();
    change(top);
    return QJsonDocument(top).toJson();
}

// Sets field `key` of column `j` of block `i`.
void setColumn(QJsonObject &top, int i, int j, const char *key, const QJsonValue &value)
{
    // Qt's JSON containers hand out copies, so the changed column has to be put back level by
    // level: column into block, block into list, list into top. Leaving out one step would lose
    // the change and the test would load an intact file.
    QJsonArray blocks = top.value(u"blocks").toArray();
    QJsonArray columns = blocks.at(i).toArray();
    QJsonObject column = columns.at(j).toObject();
    column.insert(QLatin1String(key), value);
    columns.replace(j, column);
    blocks.replace(i, columns);
    top.insert(u"blocks", blocks);
}

// Changes one field of row r, counted from 0, and writes row and list back for the same reason as
// setColumn.
void setRow(QJsonObject &top, int r, const char *key, const QJsonValue &value)
{
    QJsonArray rows = top.value(u"rows").toArray();
    QJsonObject row = rows.at(r).toObject();
    row.insert(QLatin1String(key), value);
    rows.replace(r, row);
    top.insert(u"rows", rows);
}

// Inserting a null QJsonValue keeps the key and stores null in it, whereas an undefined value
// would remove the key.
void setOption(QJsonObject &top, const char *key, const QJsonValue &value)
{
    QJsonObject options = top.value(u"options").toObject();
    options.insert(QLatin1String(key), value);
    top.insert(u"options", options);
}

} // namespace

class TstReportFiles : public QObject {
    Q_OBJECT

private slots:
    void csvGolden();
    void htmlGolden();
    void textGolden();
    void reportFileRoundTrip();
    void reportFileRefusals_data();
    void reportFileRefusals();
    void reportFileLimits();
};

// Expects a UTF-8 byte order mark, CRLF line ends and quotes just around fields that need them,
// with inner quotes doubled. Texts starting with = or @ get an apostrophe so that a spreadsheet
// does not run them as formulas, while the plain numbers -3 and +5 stay as they are.
void TstReportFiles::csvGolden()
{
    TFQrManLst rep;
    hostileReport(rep, 3); // blocks do not matter: one record per row
    const QByteArray expected = "\xEF\xBB\xBF"
                                "N\xC3\xBAm,Nombre,Sat\xC3\xA9lite,SID\r\n"
                                "1,\"a,b\",Sat 1,1\r\n"
                                "2,\"\"\"q\"\"\",Astra,2\r\n"
                                "3,<script>,'=1+2,-3\r\n"
                                "4,\xE2\x82\xAC\xE2\x80\x9C\xC3\xB1  ,'@x,+5\r\n";
    QCOMPARE(ReportCsv(rep), expected);
}

// Markup characters and quotes become entities in cell texts. =1+2 and @x get no apostrophe here,
// unlike in the CSV, and lines end with a plain LF.
void TstReportFiles::htmlGolden()
{
    TFQrManLst rep;
    hostileReport(rep);
    const QByteArray expected =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Listado de Canales</title>\n"
        "</head>\n<body>\n<h1>Listado de Canales</h1>\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n"
        "<tr><th>N\xC3\xBAm</th><th>Nombre</th><th>Sat\xC3\xA9lite</th><th>SID</th></tr>\n"
        "<tr><td>1</td><td>a,b</td><td>Sat 1</td><td>1</td></tr>\n"
        "<tr><td>2</td><td>&quot;q&quot;</td><td>Astra</td><td>2</td></tr>\n"
        "<tr><td>3</td><td>&lt;script&gt;</td><td>=1+2</td><td>-3</td></tr>\n"
        "<tr><td>4</td><td>\xE2\x82\xAC\xE2\x80\x9C\xC3\xB1  </td><td>@x</td><td>+5</td></tr>\n"
        "</table>\n</body>\n</html>\n";
    QCOMPARE(ReportHtml(rep), expected);
}

// Each column is as wide as its longest text and two spaces separate the columns. The last one is
// not padded, so lines carry no trailing blanks.
void TstReportFiles::textGolden()
{
    TFQrManLst rep;
    hostileReport(rep);
    const QByteArray expected = "Listado de Canales\r\n"
                                "\r\n"
                                "N\xC3\xBAm  Nombre    Sat\xC3\xA9lite  SID\r\n"
                                "---  --------  --------  ---\r\n"
                                "1    a,b       Sat 1     1\r\n"
                                "2    \"q\"       Astra     2\r\n"
                                "3    <script>  =1+2      -3\r\n"
                                "4    \xE2\x82\xAC\xE2\x80\x9C\xC3\xB1       @x        +5\r\n";
    QCOMPARE(ReportText(rep), expected);
}

// Saving the loaded report must give the same bytes again. That alone would miss a value the file
// does not carry, so layout, texts and pictures are also compared with the first report.
void TstReportFiles::reportFileRoundTrip()
{
    TFQrManLst rep;
    hostileReport(rep, 2);
    const QByteArray saved = SaveReportFile(rep);
    TFQrManLst back;
    QString error;
    QVERIFY2(LoadReportFile(saved, back, error), qPrintable(error));
    QCOMPARE(SaveReportFile(back), saved);
    QCOMPARE(back.Blocks, 2);
    QCOMPARE(back.Orientation(), rep.Orientation());
    QCOMPARE(back.TituloHeight(), rep.TituloHeight());
    QCOMPARE(back.Columns(), rep.Columns());
    for (int i = 0; i < 2; ++i)
        for (size_t j = 0; j < rep.ColumnSets[size_t(i)].size(); ++j) {
            const TQrManLst &a = rep.ColumnSets[size_t(i)][j];
            const TQrManLst &b = back.ColumnSets[size_t(i)][j];
            // LoadReportFile gets no text measure, so label positions must come from the file and
            // cannot be worked out again.
            QCOMPARE(b.FTitulo.Left, a.FTitulo.Left);
            QCOMPARE(b.FTitulo.Width, a.FTitulo.Width);
            QCOMPARE(b.FCampo.Left, a.FCampo.Left);
        }
    for (int r = 0; r < rep.RowCount(); ++r)
        for (const TChosenColumn &c : rep.Columns())
            QCOMPARE(back.GetElement(r, c.Code), rep.GetElement(r, c.Code));
    QCOMPARE(back.Data().Picture, rep.Data().Picture);
    QCOMPARE(back.Data().Pictures, rep.Data().Pictures);
    QCOMPARE(ReportCsv(back), ReportCsv(rep));
    QCOMPARE(back.PageCount(), rep.PageCount());
}

// Each row is one reason to refuse a file, and the bytes are built while this table is filled. The
// first three fail before any field is read: broken JSON, a top level that is not an object, and
// no bytes at all.
void TstReportFiles::reportFileRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not json") << QByteArray("{\"format\":");
    QTest::newRow("a list") << QByteArray("[1,2]");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("other format") << mutated([](QJsonObject &t) { t.insert(u"format", QStringLiteral("x")); });
    QTest::newRow("version 2") << mutated([](QJsonObject &t) { t.insert(u"version", 2); });
    // The number is right but the JSON type is wrong, so a text must not be converted silently.
    // "number as text" below checks the opposite case.
    QTest::newRow("version as text") << mutated([](QJsonObject &t) { t.insert(u"version", QStringLiteral("1")); });
    QTest::newRow("title of 51") << mutated([](QJsonObject &t) { t.insert(u"title", QString(51, u'x')); });
    QTest::newRow("size 8") << mutated([](QJsonObject &t) { setOption(t, "fontSize", 8); });
    // The size has to be a whole number. 9.5 must not pass as the valid size 9.
    QTest::newRow("size 9.5") << mutated([](QJsonObject &t) { setOption(t, "fontSize", 9.5); });
    // The key is still there but holds null, which is not a true or false value.
    QTest::newRow("fit missing") << mutated([](QJsonObject &t) { setOption(t, "fitEnd", QJsonValue()); });
    QTest::newRow("sideways") << mutated([](QJsonObject &t) { t.insert(u"orientation", QStringLiteral("up")); });
    QTest::newRow("6 blocks") << mutated([](QJsonObject &t) {
        QJsonArray b = t.value(u"blocks").toArray();
        // Repeats the first block until there are six, so the columns still agree and the number
        // of blocks is what is wrong.
        while (b.size() < 6)
            b << b.at(0);
        t.insert(u"blocks", b);
    });
    QTest::newRow("no blocks") << mutated([](QJsonObject &t) { t.insert(u"blocks", QJsonArray()); });
    QTest::newRow("empty block") << mutated([](QJsonObject &t) { t.insert(u"blocks", QJsonArray{QJsonArray()}); });
    // The code is changed in both blocks, since changing one would already be refused because the
    // blocks differ.
    QTest::newRow("code 300") << mutated([](QJsonObject &t) {
        setColumn(t, 0, 1, "code", 300);
        setColumn(t, 1, 1, "code", 300);
    });
    QTest::newRow("code -1") << mutated([](QJsonObject &t) { setColumn(t, 0, 1, "code", -1); });
    // Column 1 already has code 0, so column 2 now repeats it, again in both blocks to keep them
    // equal.
    QTest::newRow("code twice") << mutated([](QJsonObject &t) {
        setColumn(t, 0, 2, "code", 0);
        setColumn(t, 1, 2, "code", 0);
    });
    QTest::newRow("blocks differ") << mutated([](QJsonObject &t) { setColumn(t, 1, 1, "code", 7); });
    QTest::newRow("left 20000") << mutated([](QJsonObject &t) { setColumn(t, 0, 0, "left", 20000); });
    QTest::newRow("width negative") << mutated([](QJsonObject &t) { setColumn(t, 0, 0, "width", -5); });
    // The report has four columns and this row brings one text.
    QTest::newRow("short row") << mutated([](QJsonObject &t) { setRow(t, 1, "texts", QJsonArray{QStringLiteral("a")}); });
    QTest::newRow("long text") << mutated([](QJsonObject &t) {
        // Four texts keep the row complete, so the 1025 characters of the second one are the
        // reason to refuse.
        setRow(t, 0, "texts", QJsonArray{QStringLiteral("1"), QString(1025, u'x'), QString(), QString()});
    });
    QTest::newRow("number as text") << mutated([](QJsonObject &t) {
        setRow(t, 0, "texts", QJsonArray{1, QString(), QString(), QString()});
    });
    // The file holds two pictures, so 0 and 1 are the valid indexes. -1 is accepted as well, as
    // reportFileLimits shows, but -2 is not.
    QTest::newRow("picture 5") << mutated([](QJsonObject &t) { setRow(t, 0, "picture", 5); });
    QTest::newRow("picture -2") << mutated([](QJsonObject &t) { setRow(t, 0, "picture", -2); });
    QTest::newRow("picture not base64") << mutated([](QJsonObject &t) {
        // Two entries keep the picture indexes of the rows valid, and the second is proper base64.
        // The refusal must therefore come from "!!", which has no character of that alphabet.
        t.insert(u"pictures", QJsonArray{QStringLiteral("!!"), QStringLiteral("AA==")});
    });
}

// The target already holds a report, so a loader that filled it before finding the fault would
// show up in the byte comparison at the end. The message has to be a single line.
void TstReportFiles::reportFileRefusals()
{
    QFETCH(QByteArray, bytes);
    TFQrManLst rep;
    hostileReport(rep);
    const QByteArray before = SaveReportFile(rep);
    QString error;
    QVERIFY(!LoadReportFile(bytes, rep, error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!error.contains(u'\n'));
    QCOMPARE(SaveReportFile(rep), before); // untouched
}

void TstReportFiles::reportFileLimits()
{
    TFQrManLst rep;
    QString error;
    // One byte over the limit. The blanks are not JSON either, so the exact message below proves
    // that the size was the reason.
    QVERIFY(!LoadReportFile(QByteArray(MaxReportFileBytes + 1, ' '), rep, error));
    QCOMPARE(error, QStringLiteral("larger than 64 MiB"));

    // 100000 rows are read, one more is refused.
    QJsonObject top = savedObject();
    QJsonArray rows;
    // Four texts match the four columns of savedObject, and -1 refers to no stored picture, so the
    // row is valid however often it is repeated.
    const QJsonObject row{{QStringLiteral("texts"), QJsonArray{QStringLiteral("1"), QStringLiteral("a"), QString(), QString()}},
                          {QStringLiteral("picture"), -1}};
    for (int i = 0; i < MaxReportRows; ++i)
        rows << row;
    top.insert(u"rows", rows);
    // In compact form a row takes about 40 bytes, so 100000 rows make some 4 MB and the file size
    // limit plays no part.
    QVERIFY2(LoadReportFile(QJsonDocument(top).toJson(QJsonDocument::Compact), rep, error), qPrintable(error));
    QCOMPARE(rep.RowCount(), MaxReportRows);
    rows << row;
    top.insert(u"rows", rows);
    QVERIFY(!LoadReportFile(QJsonDocument(top).toJson(QJsonDocument::Compact), rep, error));
    // The refused file has one row more, so this count shows that the report loaded before it is
    // still in place.
    QCOMPARE(rep.RowCount(), MaxReportRows);

    QVERIFY(!ReadReportFile(QStringLiteral("/nonexistent/x.QRP"), rep, error));

    // A folder or a FIFO is refused before it is opened: a FIFO would wait
    // for a writer that never comes.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!ReadReportFile(dir.path(), rep, error));
    QVERIFY(!error.isEmpty());
    const QString fifo = dir.filePath(QStringLiteral("pipe.QRP"));
    QIRA_POSIX_ONLY();
    QVERIFY(posixtest::makeFifo(fifo));
    // The refused folder left a message behind. Clearing it makes the last check prove that the
    // FIFO gave one of its own.
    error.clear();
    QVERIFY(!ReadReportFile(fifo, rep, error));
    QVERIFY(!error.isEmpty());
    // After the missing file, the folder and the FIFO, the report still has the rows of the last
    // good load.
    QCOMPARE(rep.RowCount(), MaxReportRows);
}

QTEST_GUILESS_MAIN(TstReportFiles)
#include "tst_reportfiles.moc"
