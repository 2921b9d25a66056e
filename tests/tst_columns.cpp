// SPDX-License-Identifier: GPL-3.0-or-later
// The column table of the four record kinds: the captions only ever grow at
// the end (saved reports and qira-cli's --columns keep positions), and every
// list that shows a column shows the table's text for it: the views, the
// channel-sharing list, the favourites organiser, the update window and its
// difference viewer, the list comparison and the print model.
#include "ScratchConfig.h"

#include "database/QIRAData.h"
#include "import/CompareLists.h"
#include "import/MergeLogic.h"
#include "logic/Columns.h"
#include "printing/ListTable.h"
#include "printing/ReportData.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/editors/ShrChn.h"
#include "windows/favourites/Favoritos.h"
#include "windows/import/ChooseUpd.h"
#include "windows/views/Channels.h"
#include "windows/views/TableViewDefs.h"

#include <QMenu>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(TTableKind)

namespace {

// Captions of every column in the order saved reports know them. Append a new
// column's caption here; never insert or reorder.
const QList<int> FrozenChannels{201, 202, 203, 204, 205, 206, 207, 208, 209};
const QList<int> FrozenSatelites{2401, 2402, 2403, 2404, 2405, 2406, 2407};
const QList<int> FrozenAntenas{1801, 1802, 1803, 1804, 1805, 1806, 1807, 1808, 1809};
const QList<int> FrozenTransponders{2301, 2302, 2303, 2304, 2305, 2306, 2307};
// The lists with captions of their own, in the same order.
const QList<int> FrozenSharing{1704, 1705, 1706, 1707, 1708, 1709, 1710, 1711, 1712};
const QList<int> FrozenFavourites{3112, 3113, 3114, 3115, 3116, 3117, 3118, 3119, 3120};
const QList<int> FrozenUpdate{3008, 3009, 3011, 3012, 3013, 3014, 3015, 3016, 3017};

QList<int> captions(const std::vector<TColumnDef> &cols)
{
    QList<int> out;
    for (const TColumnDef &c : cols)
        out << c.Message;
    return out;
}

// One record of each kind, every field distinct from its neighbours, so that
// two columns that swapped their fields show.
void build(TQIRAData &db)
{
    TSateliteRec *sat = db.Satelites.Add();
    sat->Name = "Astra \xf1";
    sat->Angle = 192;
    sat->EastWest = 'w';
    sat->LnbType = 1;
    sat->LnbLow = 9750;
    sat->LnbHigh = 10600;
    sat->Diseqc12 = true;
    sat->Position = 7;
    TTransponderRec *tp = db.Transponders.Add();
    tp->Satelite = sat;
    tp->Frequency = 12663;
    tp->Polar = 'h';
    tp->Symbol = 27500;
    tp->Fec = "5/6";
    tp->Tone22K = "22";
    tp->Volt012 = "12";
    tp->Volt1418 = "18";
    TAntenaRec *ant = db.Antenas.Add();
    ant->Satelite = sat;
    ant->Diseqc = 'b';
    ant->Tone22K = "22";
    ant->Universal = 1;
    ant->AntennaType = 'd';
    ant->Volt012 = "12";
    ant->Volt1418 = "14";
    ant->LnbLow = 9751;
    ant->LnbHigh = 10601;
    TChannelRec *ch = db.Channels.Add();
    ch->Name = "Ca\xf1" "al Uno";
    ch->Satelite = sat;
    ch->Transponder = tp;
    ch->Antena = ant;
    ch->ServiceID = 28006;
    ch->VideoPid = 1011;
    ch->AudioPid = 1022;
    ch->PcrPid = 1033;
    ch->TxtPid = 1044;
    ch->Scramble = true;
    ch->Favorites.Set(1, true);
    ch->Favorite = true;
}

constexpr int NoLine = -1;
constexpr int NoField = -1;

QString headerOf(const QAbstractItemModel &m, int column)
{
    return m.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// The row of `m` whose first cell is `name`, -1 when none.
int rowNamed(const QAbstractItemModel &m, const QString &name)
{
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.index(r, 0).data().toString() == name)
            return r;
    return -1;
}

} // namespace

class TstColumns : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void onlyAppended();
    void everyColumn_data();
    void everyColumn();
    void channelListsAgree();

private:
    // The texts the update window shows for the channel, read from the
    // window itself, and its captions.
    void readUpdateWindow();

    std::unique_ptr<configfixture::TScratchSettings> FSettings;
    TQIRAData FDb;
    QStringList FUpdateCells, FUpdateHeaders;
};

void TstColumns::initTestCase()
{
    TDialogHook::setSilent(true);
    FSettings = std::make_unique<configfixture::TScratchSettings>();
    build(FDb);
    readUpdateWindow();
}

void TstColumns::cleanupTestCase()
{
    FSettings.reset();
}

void TstColumns::readUpdateWindow()
{
    // The same channel with other numbers: an "update" row.
    TQIRAData current;
    current.Assign(FDb);
    current.Channels.Get(0)->ServiceID = 1;
    current.Channels.Get(0)->VideoPid = 2;
    TFChooseUpd w;
    QTimer::singleShot(0, &w, [&] {
        const QAbstractItemModel *m = w.List->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            FUpdateHeaders << headerOf(*m, c);
            FUpdateCells << (m->rowCount() ? m->index(0, c).data().toString() : QString());
        }
        w.reject();
    });
    w.Execute(current, FDb);
}

void TstColumns::onlyAppended()
{
    // A column inserted before the last one moves a saved report's fields.
    const auto grownAtEnd = [](const QList<int> &now, const QList<int> &frozen) {
        return now.size() >= frozen.size() && now.first(frozen.size()) == frozen;
    };
    QVERIFY(grownAtEnd(captions(ChannelColumns(false)), FrozenChannels));
    QVERIFY(grownAtEnd(captions(SateliteColumns()), FrozenSatelites));
    QVERIFY(grownAtEnd(captions(AntenaColumns()), FrozenAntenas));
    QVERIFY(grownAtEnd(captions(TransponderColumns()), FrozenTransponders));
    QVERIFY(grownAtEnd(captions(ChannelListColumns(TChannelList::Sharing)), FrozenSharing));
    QVERIFY(grownAtEnd(captions(ChannelListColumns(TChannelList::Favourites)), FrozenFavourites));
    QVERIFY(grownAtEnd(captions(ChannelListColumns(TChannelList::Update)), FrozenUpdate));
    QCOMPARE(captions(ChannelListColumns(TChannelList::View)), captions(ChannelColumns(false)));
    for (const TTableKind kind : AllTables)
        QCOMPARE(captions(TableColumns(kind)).size(), TListTableModel(FDb, TableNumber(kind)).columnCount());
}

void TstColumns::everyColumn_data()
{
    QTest::addColumn<TTableKind>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("caption");
    QTest::addColumn<QString>("text");
    // The comparison's field that the column shows, and its line in the
    // difference viewer (channels).
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("line");

    const auto row = [](const char *name, TTableKind kind, int column, int caption, const QString &text,
                        int field = NoField, int line = NoLine) {
        QTest::newRow(name) << kind << column << caption << text << field << line;
    };
    const TTableKind ch = TTableKind::Channels, sat = TTableKind::Satelites, ant = TTableKind::Antenas,
                     tp = TTableKind::Transponders;
    const auto f = [](TDiffField field) { return int(field); };
    row("channel name", ch, ChannelCol::Name, 201, u"Cañal Uno"_qs, f(TDiffField::ChName), 0);
    row("channel satellite", ch, ChannelCol::Satelite, 202, u"Astra ñ"_qs, NoField, 1);
    row("channel transponder", ch, ChannelCol::Transponder, 203, u"12663H"_qs, NoField, 2);
    row("service", ch, ChannelCol::ServiceID, 204, u"28006"_qs, f(TDiffField::ChServiceID), 4);
    row("video", ch, ChannelCol::VideoPid, 205, u"1011"_qs, f(TDiffField::ChVideoPid), 5);
    row("audio", ch, ChannelCol::AudioPid, 206, u"1022"_qs, f(TDiffField::ChAudioPid), 6);
    row("pcr", ch, ChannelCol::PcrPid, 207, u"1033"_qs, f(TDiffField::ChPcrPid), 8);
    row("teletext", ch, ChannelCol::TxtPid, 208, u"1044"_qs, f(TDiffField::ChTxtPid), 7);
    row("scrambled", ch, ChannelCol::Scramble, 209, u"Si"_qs, f(TDiffField::ChScramble));

    row("satellite name", sat, SateliteCol::Name, 2401, u"Astra ñ"_qs, f(TDiffField::SatName));
    row("angle", sat, SateliteCol::Angle, 2402, u"19.2°"_qs, f(TDiffField::SatAngle));
    row("east west", sat, SateliteCol::EastWest, 2403, u"Oeste"_qs, f(TDiffField::SatEastWest));
    row("lnb type", sat, SateliteCol::LnbType, 2404, u"Universal"_qs, f(TDiffField::SatLnbType));
    row("sat lnb low", sat, SateliteCol::LnbLow, 2405, u"9750"_qs, f(TDiffField::SatLnbLow));
    row("sat lnb high", sat, SateliteCol::LnbHigh, 2406, u"10600"_qs, f(TDiffField::SatLnbHigh));
    row("diseqc 1.2", sat, SateliteCol::Diseqc12, 2407, u"Si / 7"_qs);

    row("antenna satellite", ant, AntenaCol::Satelite, 1801, u"Astra ñ"_qs);
    row("port", ant, AntenaCol::Diseqc, 1802, u"B"_qs, f(TDiffField::AntDiseqc));
    row("antenna 22k", ant, AntenaCol::Tone22K, 1803, u"22"_qs, f(TDiffField::AntTone22K));
    row("universal", ant, AntenaCol::Universal, 1804, LangText(1823));
    row("antenna type", ant, AntenaCol::AntennaType, 1805, u"DiSEqC"_qs, f(TDiffField::AntType));
    row("antenna 0/12", ant, AntenaCol::Volt012, 1806, u"12"_qs, f(TDiffField::AntVolt012));
    row("antenna 14/18", ant, AntenaCol::Volt1418, 1807, u"14"_qs, f(TDiffField::AntVolt1418));
    row("antenna lnb low", ant, AntenaCol::LnbLow, 1808, u"9751"_qs, f(TDiffField::AntLnbLow));
    row("antenna lnb high", ant, AntenaCol::LnbHigh, 1809, u"10601"_qs, f(TDiffField::AntLnbHigh));

    row("transponder satellite", tp, TransponderCol::Satelite, 2301, u"Astra ñ"_qs);
    row("frequency", tp, TransponderCol::Frequency, 2302, u"12663H"_qs);
    row("symbol", tp, TransponderCol::Symbol, 2303, u"27500"_qs, f(TDiffField::TpSymbol), 3);
    row("fec", tp, TransponderCol::Fec, 2304, u"5/6"_qs, f(TDiffField::TpFec));
    row("tp 22k", tp, TransponderCol::Tone22K, 2305, u"22"_qs, f(TDiffField::TpTone22K));
    row("tp 0/12", tp, TransponderCol::Volt012, 2306, u"12"_qs, f(TDiffField::TpVolt012));
    row("tp 14/18", tp, TransponderCol::Volt1418, 2307, u"18"_qs, f(TDiffField::TpVolt1418));
}

void TstColumns::everyColumn()
{
    QFETCH(TTableKind, kind);
    QFETCH(int, column);
    QFETCH(int, caption);
    QFETCH(QString, text);
    QFETCH(int, field);
    QFETCH(int, line);

    const std::vector<TColumnDef> cols = TableColumns(kind);
    QVERIFY(size_t(column) < cols.size());
    QCOMPARE(cols[size_t(column)].Message, caption);
    QCOMPARE(TableCell(FDb, kind, 0, column), text);

    // The table's view in ListMain.
    QWidget window;
    auto *list = new QTreeView(&window);
    auto *numeradoPor = new QMenu(&window);
    std::unique_ptr<TFTableView> view;
    if (kind == TTableKind::Channels)
        view = std::make_unique<TFChannels>(&window, numeradoPor);
    else
        view = std::make_unique<TFTableView>(&window, TableViewDef(kind));
    list->setProperty("option", TableNumber(kind));
    view->Start(list, nullptr, &FDb);
    QCOMPARE(headerOf(*list->model(), column), LangText(caption));
    QCOMPARE(list->model()->index(0, column).data().toString(), text);

    // The print model, as qira-cli and saved reports number the columns.
    TListTableModel print(FDb, TableNumber(kind));
    QCOMPARE(headerOf(print, column), LangText(caption));
    QCOMPARE(print.index(0, column).data().toString(), text);
    const TReportData report = TReportData::FromModel(print);
    QCOMPARE(report.Cells.at(0).at(column), text);

    // The comparison shows the field as the column does.
    if (field != NoField)
        QCOMPARE(DiffFieldValue(FDb, TDiffField(field), 0, false), text);
    // The difference viewer's line of the field: "caption: text".
    if (line != NoLine) {
        const QStringList lines = ValueLines(*FDb.Channels.Get(0));
        QCOMPARE(lines.at(line), LangText(2601 + line) + QStringLiteral(": ") + text);
    }
    if (kind != TTableKind::Channels)
        return;

    // The channel-sharing list and the favourites organiser: their own
    // captions, the view's texts.
    TFShrChn sharing;
    sharing.ExecuteChn(FDb, FDb.Transponders.Get(0));
    const QAbstractItemModel &shr = *sharing.Lista()->model();
    QCOMPARE(headerOf(shr, column), LangText(FrozenSharing.at(column)));
    QCOMPARE(shr.index(0, column).data().toString(), text);

    TFFavoritos favourites;
    favourites.Prepare(FDb);
    const QAbstractItemModel &fav = *favourites.Lista->model();
    const int favRow = rowNamed(fav, u"Cañal Uno"_qs);
    QVERIFY(favRow >= 0);
    QCOMPARE(headerOf(fav, column), LangText(FrozenFavourites.at(column)));
    QCOMPARE(fav.index(favRow, column).data().toString(), text);

    // The update window: its action column third, the channel's after it.
    const int upd = column < 2 ? column : column + 1;
    QVERIFY(upd < FUpdateCells.size());
    QCOMPARE(FUpdateHeaders.at(upd), LangText(FrozenUpdate.at(column)));
    QCOMPARE(FUpdateCells.at(upd), text);
}

void TstColumns::channelListsAgree()
{
    // Each list shows every channel column, and only its own captions differ.
    const std::vector<TColumnDef> view = ChannelColumns(false);
    for (const TChannelList list : {TChannelList::Sharing, TChannelList::Favourites, TChannelList::Update}) {
        const std::vector<TColumnDef> cols = ChannelListColumns(list);
        QCOMPARE(cols.size(), view.size());
        for (size_t c = 1; c < cols.size(); ++c)
            QCOMPARE(cols[c].Width, view[c].Width);
    }
    // The update window adds its action column and nothing else.
    QCOMPARE(FUpdateCells.size(), qsizetype(view.size()) + 1);
    QCOMPARE(FUpdateHeaders.at(2), LangText(3010));
    QCOMPARE(FUpdateCells.at(2), LangText(3018));
    // Numbered, the channel view puts "Núm." second and moves the rest by one.
    TListTableModel numbered(FDb, TListTableModel::Channels, ncAll);
    QCOMPARE(headerOf(numbered, 1), LangText(221));
    QCOMPARE(numbered.index(0, 1).data().toString(), u"1"_qs);
    for (int c = 0; c < int(view.size()); ++c)
        QCOMPARE(numbered.index(0, c < 1 ? c : c + 1).data().toString(), ChannelCell(*FDb.Channels.Get(0), c));
}

QTEST_MAIN(TstColumns)
#include "tst_columns.moc"
