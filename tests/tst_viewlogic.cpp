// SPDX-License-Identifier: GPL-3.0-or-later
// What the table views compute without widgets: channel numbers in every
// numbering mode, cell texts, the popup choices, the move algorithms and the
// table kinds.
#include "DbFixture.h"
#include "database/QIRAData.h"
#include "logic/MoveLogic.h"
#include "database/TableKind.h"
#include "logic/Columns.h"
#include "logic/ViewLogic.h"

#include <QtTest>

#include <functional>
#include <numeric>

namespace {

// Channels on the satellites named by letters: 'A' satellite 0, 'B' 1, '?' a
// satellite that is not in the table.
void channelsOn(TQIRAData &db, const char *sats)
{
    // Tops the table up to three satellites, A to C. C++17 evaluates the right side of the
    // assignment first, so Count() is still 0 for the first one and its name is "A". Letters past
    // C have no satellite here.
    while (db.Satelites.Count() < 3)
        db.Satelites.Add()->Name = QByteArray(1, char('A' + db.Satelites.Count()));
    for (const char *p = sats; *p; ++p)
        fixture::Add(db.Channels, {.Satelite = *p == '?' ? db.Satelites.Placeholder() : db.Satelites.Get(*p - 'A'),
                                   .Name = QByteArray("ch" + QByteArray::number(db.Channels.Count()))});
}

QStringList numbers(const TQIRAData &db, int mode)
{
    // Counted once for the whole table. ChannelNumberText then only looks up its row, or uses the
    // row index where the mode needs no counters.
    const std::vector<int> counters = ChannelCounters(db, mode);
    QStringList out;
    for (int i = 0; i < db.Channels.Count(); ++i)
        out << ChannelNumberText(mode, i, counters);
    return out;
}

QStringList split(const char *s)
{
    return QString::fromLatin1(s).split(u' ', Qt::SkipEmptyParts);
}

// Every table's records by identity, in table order: channels, satellites,
// antennas, transponders.
using TOrders = std::vector<std::vector<const void *>>;
// Compares addresses and not contents, so two records with equal fields still count as different.
// The result is good only while the list and its records live.
TOrders orders(const TQIRAData &db)
{
    // Stored as const void pointers so that four different record types fit into one kind of
    // vector.
    auto ids = [](const auto &table) {
        std::vector<const void *> out;
        for (const auto *rec : table)
            out.push_back(rec);
        return out;
    };
    return {ids(db.Channels), ids(db.Satelites), ids(db.Antenas), ids(db.Transponders)};
}

} // namespace

// Calls the view logic directly on small lists built in memory, with no window. Most tests come in
// pairs: the _data slot lists cases with their expected results, and the slot of the same name
// runs them one by one. Each builds its own records, so the order of the tests does not matter.
// moves() and moveRecord() keep a simple model of the order beside the code under test and compare
// the two.
class TstViewLogic : public QObject {
    Q_OBJECT

private slots:
    void numbering_data();
    void numbering();
    void countersFollowTheTables();
    void cells_data();
    void cells();
    void columns();
    void popup_data();
    void popup();
    void deleteOrder();
    void rowAfterDelete_data();
    void rowAfterDelete();
    void moves_data();
    void moves();
    void moveToBound();
    void tableNumbers_data();
    void tableNumbers();
    void moveRecord_data();
    void moveRecord();
};

void TstViewLogic::numbering_data()
{
    // One letter per channel in "sats". "inList2" holds the rows put into favourites list 2, and
    // "expected" has one text per channel.
    QTest::addColumn<QByteArray>("sats");
    QTest::addColumn<QList<int>>("inList2");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");
    const QList<int> none;
    QTest::newRow("none") << QByteArray("ABAB") << none << 0 << split("- - - -");
    QTest::newRow("all") << QByteArray("ABAB") << none << 1 << split("1 2 3 4");
    // Channels of A at 0, 2, 5 and of B at 1, 3 count 1, 2, 3 and 1, 2.
    QTest::newRow("satellite") << QByteArray("ABABCA") << none << 2 << split("1 1 2 2 1 3");
    // Rows 1 and 3 are both on the satellite outside the table. They are counted together as 1 and
    // 2, while A and B get 1 each.
    QTest::newRow("satellite, unknown ones share a count") << QByteArray("A?B?") << none << 2 << split("1 1 1 2");
    // Members of list 2 are numbered in table order; the others show "-".
    QTest::newRow("favourites 2") << QByteArray("AAAAA") << QList<int>{1, 3, 4} << 4 << split("- 1 - 2 3");
    // Mode 3 looks at list 1, but the rows are put into list 2, so no channel gets a number.
    QTest::newRow("favourites 1, list 2 ignored") << QByteArray("AAA") << QList<int>{0, 1} << 3 << split("- - -");
    QTest::newRow("favourites, empty table") << QByteArray("") << none << 7 << QStringList();
}

void TstViewLogic::numbering()
{
    QFETCH(QByteArray, sats);
    QFETCH(QList<int>, inList2);
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    TQIRAData db;
    channelsOn(db, sats.constData());
    for (int i : inList2)
        db.Channels.Get(i)->Favorites.Set(2, true);
    QCOMPARE(numbers(db, mode), expected);
}

void TstViewLogic::countersFollowTheTables()
{
    // A text file may hold more than the receiver's 2500 channels and 127
    // satellites: the numbers are sized from the tables.
    TQIRAData db;
    // The channels go round the 300 satellites, ten on each. Row 299 is the first on satellite
    // 299, and row 2999 = 9 * 300 + 299 is the tenth on the same one.
    for (int s = 0; s < 300; ++s)
        db.Satelites.Add();
    for (int i = 0; i < 3000; ++i)
        db.Channels.Add()->Satelite = db.Satelites.Get(i % 300);
    const std::vector<int> counters = ChannelCounters(db, ncSatelite);
    QCOMPARE(int(counters.size()), 3000);
    QCOMPARE(counters[299], 1);
    QCOMPARE(counters[2999], 10);
    QCOMPARE(ChannelNumberText(ncSatelite, 2999, counters), QStringLiteral("10"));
    // A row past the numbers (the list grew since) shows no number.
    QCOMPARE(ChannelNumberText(ncSatelite, 3000, counters), QStringLiteral("-"));
    // Counting all channels needs no counters: the number is the row plus one, so an empty vector
    // will do.
    QCOMPARE(ChannelNumberText(ncAll, 2999, {}), QStringLiteral("3000"));
    QVERIFY(ChannelCounters(db, ncAll).empty());
    // A number that is no known mode yields an empty result, not an error.
    QVERIFY(ChannelCounters(db, 11).empty());
}

void TstViewLogic::cells_data()
{
    // The cell text is worked out here, while the rows are being added, and cells() only compares.
    // That is why one record can be changed and used again between rows.
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");

    TSateliteRec sat;
    sat.Name = "Astra";
    sat.Angle = 192;
    sat.EastWest = 'e';
    sat.LnbType = 1;
    sat.LnbLow = 9750;
    sat.LnbHigh = 10600;
    sat.Diseqc12 = true;
    sat.Position = -12;
    QTest::newRow("sat name") << SateliteCell(sat, 0) << QStringLiteral("Astra");
    // Angles are stored in tenths of a degree: 192 shows as 19.2, and 5 further down as 0.5 with
    // its leading zero.
    QTest::newRow("19.2") << SateliteCell(sat, 1) << QStringLiteral("19.2°");
    QTest::newRow("east") << SateliteCell(sat, 2) << QStringLiteral("Este");
    QTest::newRow("universal") << SateliteCell(sat, 3) << QStringLiteral("Universal");
    QTest::newRow("lnb high") << SateliteCell(sat, 5) << QStringLiteral("10600");
    // One cell joins two fields, the flag and the position. With the flag off only "No" is shown,
    // although Position still holds -12.
    QTest::newRow("diseqc 1.2") << SateliteCell(sat, 6) << QStringLiteral("Si / -12");
    sat.Angle = 5;
    sat.EastWest = 'w';
    sat.LnbType = 0;
    sat.Diseqc12 = false;
    QTest::newRow("0.5") << SateliteCell(sat, 1) << QStringLiteral("0.5°");
    QTest::newRow("west") << SateliteCell(sat, 2) << QStringLiteral("Oeste");
    QTest::newRow("normal lnb") << SateliteCell(sat, 3) << QStringLiteral("Normal");
    QTest::newRow("no diseqc 1.2") << SateliteCell(sat, 6) << QStringLiteral("No");

    TTransponderRec tp;
    // A record points at its satellite and does not copy the name, so "sat" must outlive the calls
    // that read "tp".
    tp.Satelite = &sat;
    tp.Frequency = 12663;
    tp.Polar = 'v';
    tp.Symbol = 27500;
    tp.Fec = "3/4";
    tp.Tone22K = "n";
    tp.Volt012 = "12";
    tp.Volt1418 = "18";
    QTest::newRow("tp satellite") << TransponderCell(tp, 0) << QStringLiteral("Astra");
    // Frequency and polarity share a cell, and the stored lower case "v" is shown as a capital.
    QTest::newRow("tp frequency") << TransponderCell(tp, 1) << QStringLiteral("12663V");
    QTest::newRow("tp fec as stored") << TransponderCell(tp, 3) << QStringLiteral("3/4");
    QTest::newRow("stored n shows Normal") << TransponderCell(tp, 4) << QStringLiteral("Normal");
    QTest::newRow("12 unchanged") << TransponderCell(tp, 5) << QStringLiteral("12");

    TAntenaRec ant;
    ant.Satelite = &sat;
    ant.Diseqc = 'b';
    ant.Tone22K = "22";
    ant.AntennaType = 'd';
    ant.Volt012 = "n";
    QTest::newRow("port letter") << AntenaCell(ant, 1) << QStringLiteral("B");
    QTest::newRow("22 unchanged") << AntenaCell(ant, 2) << QStringLiteral("22");
    QTest::newRow("diseqc") << AntenaCell(ant, 4) << QStringLiteral("DiSEqC");
    ant.AntennaType = 'a';
    QTest::newRow("usals") << AntenaCell(ant, 4) << QStringLiteral("USALS");
    ant.AntennaType = 'f';
    QTest::newRow("fixed") << AntenaCell(ant, 4) << QStringLiteral("Fijo");
    QTest::newRow("antenna volt n") << AntenaCell(ant, 5) << QStringLiteral("Normal");

    TChannelRec ch;
    // The literal is split because a hex escape takes as many hex digits as follow, and the "a" of
    // "al" would be read as one. 0xF1 is "ñ" in Windows-1252.
    ch.Name = QByteArray("Ca\xf1" "al");
    ch.Satelite = &sat;
    ch.Transponder = &tp;
    ch.ServiceID = 28006;
    ch.Scramble = true;
    QTest::newRow("1252 name") << ChannelCell(ch, 0) << QStringLiteral("Cañal");
    QTest::newRow("channel tp") << ChannelCell(ch, 2) << QStringLiteral("12663V");
    QTest::newRow("service") << ChannelCell(ch, 3) << QStringLiteral("28006");
    QTest::newRow("scrambled") << ChannelCell(ch, 8) << QStringLiteral("Si");
    // Null links must give empty cells. A channel may have neither satellite nor transponder.
    ch.Satelite = nullptr;
    ch.Transponder = nullptr;
    QTest::newRow("no satellite") << ChannelCell(ch, 1) << QString();
    // Columns 0 to 8 exist, and an index past them gives an empty text.
    QTest::newRow("past the columns") << ChannelCell(ch, 9) << QString();
}

void TstViewLogic::cells()
{
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

void TstViewLogic::columns()
{
    const std::vector<TColumnDef> plain = ChannelColumns(false);
    const std::vector<TColumnDef> numbered = ChannelColumns(true);
    // The numbered form has one column more, placed second and aligned to the right. The columns
    // after it move up by one, so code that knows columns by index has to allow for it.
    QCOMPARE(numbered.size(), plain.size() + 1);
    QCOMPARE(numbered[1].Message, 221);
    QVERIFY(numbered[1].Right);
    QCOMPARE(numbered[2].Message, 202);

    // Captions and cells cannot drift apart: the last column has a text and
    // there is none past it.
    TSateliteRec sat;
    sat.Name = "Astra";
    TTransponderRec tp;
    tp.Satelite = &sat;
    tp.Frequency = 12663;
    tp.Polar = 'v';
    tp.Volt1418 = "18";
    TAntenaRec ant;
    ant.Satelite = &sat;
    ant.LnbHigh = 10600;
    TChannelRec ch;
    ch.Name = "ch";
    // With n columns, cell n - 1 must have text and cell n must not. A column added to only one of
    // the two sides breaks this. The records above are given values so that the last cell is not
    // empty for lack of data.
    const auto agree = [](const std::vector<TColumnDef> &cols, const std::function<QString(int)> &cell) {
        const int n = int(cols.size());
        return !cell(n - 1).isEmpty() && cell(n).isEmpty();
    };
    QVERIFY(agree(plain, [&](int c) { return ChannelCell(ch, c); }));
    QVERIFY(agree(SateliteColumns(), [&](int c) { return SateliteCell(sat, c); }));
    QVERIFY(agree(AntenaColumns(), [&](int c) { return AntenaCell(ant, c); }));
    QVERIFY(agree(TransponderColumns(), [&](int c) { return TransponderCell(tp, c); }));
}

void TstViewLogic::popup_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("borrar");
    QTest::addColumn<bool>("copiar");
    QTest::addColumn<bool>("agrupar");
    QTest::addColumn<bool>("multi");
    QTest::newRow("none") << QList<int>{} << false << false << false << false;
    // Copying needs exactly one row. Deleting needs at least one.
    QTest::newRow("one") << QList<int>{4} << true << true << false << false;
    QTest::newRow("3 4 5 is a block") << QList<int>{3, 4, 5} << true << false << false << true;
    // Grouping is offered only when there is a gap to close: 3 and 5 qualify, 3 4 5 do not.
    QTest::newRow("3 and 5") << QList<int>{3, 5} << true << false << true << true;
    // Rows may come in the order they were clicked, so the block has to be recognised unsorted.
    QTest::newRow("unsorted block") << QList<int>{5, 3, 4} << true << false << false << true;
}

void TstViewLogic::popup()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, borrar);
    QFETCH(bool, copiar);
    QFETCH(bool, agrupar);
    QFETCH(bool, multi);
    const TPopupState st = PopupState(std::vector<int>(rows.begin(), rows.end()));
    QCOMPARE(st.Borrar, borrar);
    QCOMPARE(st.Copiar, copiar);
    QCOMPARE(st.Agrupar, agrupar);
    QCOMPARE(st.Multi, multi);
}

void TstViewLogic::deleteOrder()
{
    QCOMPARE(DeleteOrder({2, 4, 7}), (std::vector<int>{7, 4, 2}));
    // The double 7 is used once and -1 is dropped. A row given twice would otherwise delete a
    // neighbour as well.
    QCOMPARE(DeleteOrder({7, 2, 7, -1, 4}), (std::vector<int>{7, 4, 2}));
    // Deleting in that order removes exactly the chosen records.
    std::vector<int> records(10);
    std::iota(records.begin(), records.end(), 0);
    // From the bottom up, each removal shifts only rows that are already dealt with. Starting with
    // 2 would move record 4 to index 3, and the next removal would hit record 5.
    for (int r : DeleteOrder({2, 4, 7}))
        records.erase(records.begin() + r);
    QCOMPARE(records, (std::vector<int>{0, 1, 3, 5, 6, 8, 9}));
}

void TstViewLogic::rowAfterDelete_data()
{
    // "remaining" is the count after the delete and "row" the index to select in the shortened
    // list.
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("row");
    QTest::newRow("one in the middle") << QList<int>{4} << 9 << 4;
    QTest::newRow("a block") << QList<int>{3, 4, 5} << 7 << 3;
    // The row after the last one chosen, wherever the others were.
    QTest::newRow("scattered") << QList<int>{7, 2, 4} << 7 << 5;
    QTest::newRow("the first") << QList<int>{0} << 9 << 0;
    QTest::newRow("the last: the new last") << QList<int>{9} << 9 << 8;
    // After row 9 comes nothing: 10 - 3 = 7 lies past the 7 remaining rows, so the last one, 6, is
    // taken.
    QTest::newRow("the end of the list") << QList<int>{5, 8, 9} << 7 << 6;
    // An empty list has no row to select, which -1 stands for.
    QTest::newRow("all of them") << QList<int>{0, 1, 2} << 0 << -1;
}

void TstViewLogic::rowAfterDelete()
{
    QFETCH(QList<int>, deleted);
    QFETCH(int, remaining);
    QFETCH(int, row);
    QCOMPARE(RowAfterDelete(std::vector<int>(deleted.begin(), deleted.end()), remaining), row);
}

void TstViewLogic::moves_data()
{
    // op: "mueve d" moves by d; "to v" sends the first selected row to the
    // 1-based position v (as the window's field); "group"; "drop t".
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QList<int>>("selectedAfter");
    QTest::addColumn<QList<int>>("order"); // records at the start of the table afterwards

    QTest::newRow("3 and 4 down three times") << 10 << QList<int>{3, 4} << split("mueve:1 mueve:1 mueve:1")
                                              << QList<int>{6, 7} << QList<int>{0, 1, 2, 5, 6, 7, 3, 4, 8, 9};
    // The first selected row is 2, so position 1 means an offset of 1 - 2 - 1 = -2. Row 5 moves by
    // the same amount to 3, and the distance of three stays.
    QTest::newRow("2 and 5 to 1 keep their gap") << 10 << QList<int>{2, 5} << split("to:1") << QList<int>{0, 3}
                                                 << QList<int>{2, 0, 1, 5, 3, 4, 6};
    // Both move by 3, to 5 and 8. The records they pass close up in their old order.
    QTest::newRow("2 and 5 down 3") << 10 << QList<int>{2, 5} << split("mueve:3") << QList<int>{5, 8}
                                    << QList<int>{0, 1, 3, 4, 6, 2, 7, 8, 5, 9};
    QTest::newRow("group 3 6 9") << 12 << QList<int>{3, 6, 9} << split("group") << QList<int>{3, 4, 5}
                                 << QList<int>{0, 1, 2, 3, 6, 9, 4, 5, 7, 8, 10, 11};
    QTest::newRow("group a block changes nothing") << 6 << QList<int>{1, 2} << split("group") << QList<int>{1, 2}
                                                   << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("one row up") << 6 << QList<int>{5} << split("mueve:-1") << QList<int>{4}
                                << QList<int>{0, 1, 2, 3, 5, 4};
    QTest::newRow("8 and 9 cannot go down") << 10 << QList<int>{8, 9} << split("mueve:1") << QList<int>{8, 9}
                                            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Row 2 can go up by two at most, so -5 becomes -2 for both rows: 2 goes to 0 and 4 to 2.
    QTest::newRow("past the top is cut") << 10 << QList<int>{2, 4} << split("mueve:-5") << QList<int>{0, 2}
                                         << QList<int>{2, 0, 4, 1, 3};
    // Going down, the last row of the block lands on the target: 4 goes to 8, so all three move by
    // 4. Going up, as in the next case, the first row lands on it.
    QTest::newRow("drag 2-4 down onto 8") << 20 << QList<int>{2, 3, 4} << split("drop:8") << QList<int>{6, 7, 8}
                                          << QList<int>{0, 1, 5, 6, 7, 8, 2, 3, 4, 9};
    QTest::newRow("drag 2-4 up onto 0") << 20 << QList<int>{2, 3, 4} << split("drop:0") << QList<int>{0, 1, 2}
                                        << QList<int>{2, 3, 4, 0, 1, 5};
    // The target is itself one of the selected rows, which asks for no move.
    QTest::newRow("5-9 of 10 on 7 does nothing") << 10 << QList<int>{5, 6, 7, 8, 9} << split("drop:7")
                                                 << QList<int>{5, 6, 7, 8, 9} << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("dropped on itself") << 10 << QList<int>{2, 3, 4} << split("drop:3") << QList<int>{2, 3, 4}
                                       << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("drop without a target") << 10 << QList<int>{2} << split("drop:-1") << QList<int>{2}
                                           << QList<int>{0, 1, 2, 3};
    QTest::newRow("drop one row down") << 10 << QList<int>{1} << split("drop:4") << QList<int>{4}
                                       << QList<int>{0, 2, 3, 4, 1, 5};
    // Nothing moves at all here, unlike "mueve:-5" above, where the move is cut to what fits.
    QTest::newRow("gapped rows that would not fit below") << 10 << QList<int>{2, 5} << split("drop:8")
                                                          << QList<int>{2, 5} << QList<int>{0, 1, 2, 3};
    QTest::newRow("drop on the last row") << 10 << QList<int>{0, 1} << split("drop:9") << QList<int>{8, 9}
                                          << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
}

void TstViewLogic::moves()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, ops);
    QFETCH(QList<int>, selectedAfter);
    QFETCH(QList<int>, order);

    // Each record is named by the row it starts on, so the list later reads as "who stands where".
    QList<int> records(rows);
    std::iota(records.begin(), records.end(), 0);
    TRowMarks sel(size_t(rows), false);
    for (int r : selected)
        sel[size_t(r)] = true;
    // Mueve and Agrupa ask for single moves through this callback. It repeats them on the plain
    // list, taking a record out and putting it in at "to", and checks that both rows exist.
    const TMoveFn move = [&](int from, int to) {
        QVERIFY(from >= 0 && from < rows && to >= 0 && to < rows);
        records.move(from, to);
    };
    for (const QString &op : ops) {
        const QStringList parts = op.split(u':');
        const int arg = parts.size() > 1 ? parts.at(1).toInt() : 0;
        // "to" counts from 1 and is turned into an offset from the first selected row.
        // SelectedSpan and DropOffset read the marks as they are now, so in a chain of operations
        // each starts from the result of the one before.
        if (parts.at(0) == u"mueve")
            Mueve(sel, arg, move);
        else if (parts.at(0) == u"to")
            Mueve(sel, arg - SelectedSpan(sel).First - 1, move);
        else if (parts.at(0) == u"group")
            Agrupa(sel, move);
        else if (parts.at(0) == u"drop")
            Mueve(sel, DropOffset(sel, arg), move);
    }
    // The marks are changed in place, so the selection after the move is read back from the same
    // vector.
    QList<int> after;
    for (int i = 0; i < rows; ++i)
        if (sel[size_t(i)])
            after << i;
    QCOMPARE(after, selectedAfter);
    // A case may list only the start of the table, so only that many records are compared.
    QCOMPARE(records.mid(0, order.size()), order);
    // Every record is still there once.
    QList<int> sorted = records;
    // Sorted, the records must read 0, 1, 2 and so on. This catches a record lost or doubled
    // beyond the part compared above.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < rows; ++i)
        QCOMPARE(sorted.at(i), i);
}

void TstViewLogic::moveToBound()
{
    TRowMarks sel(10, false);
    sel[8] = sel[9] = true;
    // The highest position, counted from 1, for the first selected row with the last one still in
    // the table. Rows 8 and 9 of 10 are one apart: 10 - 1 = 9, where they already are. Rows 2 and
    // 5 are three apart, which gives 7.
    QCOMPARE(MoveToMax(sel), 9);
    sel.assign(10, false);
    sel[2] = sel[5] = true;
    QCOMPARE(MoveToMax(sel), 7);
    QCOMPARE(SelectedSpan(sel), (TMoveSpan{2, 5}));
    QCOMPARE(SelectedSpan(TRowMarks(4, false)), (TMoveSpan{}));
}

void TstViewLogic::tableNumbers_data()
{
    QTest::addColumn<int>("number");
    // Stored as a plain int with 0 for "no such table". This relies on no table kind having the
    // value 0.
    QTest::addColumn<int>("kind"); // 0: none
    QTest::newRow("channels") << 1 << int(TTableKind::Channels);
    QTest::newRow("satellites") << 2 << int(TTableKind::Satelites);
    QTest::newRow("antennas") << 3 << int(TTableKind::Antenas);
    QTest::newRow("transponders") << 4 << int(TTableKind::Transponders);
    // The tools list, no tag at all, and numbers from nowhere.
    QTest::newRow("tools") << 5 << 0;
    QTest::newRow("no tag") << 0 << 0;
    QTest::newRow("negative") << -1 << 0;
    QTest::newRow("large") << 0x7fffffff << 0;
}

void TstViewLogic::tableNumbers()
{
    QFETCH(int, number);
    QFETCH(int, kind);
    const std::optional<TTableKind> found = TableKindOf(number);
    QCOMPARE(found.has_value(), kind != 0);
    // Where a kind is found, the way back must give the same number.
    if (found) {
        QCOMPARE(int(*found), kind);
        QCOMPARE(TableNumber(*found), number);
    }
}

void TstViewLogic::moveRecord_data()
{
    QTest::addColumn<int>("table"); // 0..3: the position in TOrders
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("inside");
    QTest::newRow("channel down") << 0 << 0 << 2 << true;
    QTest::newRow("satellite up") << 1 << 2 << 0 << true;
    QTest::newRow("antenna down") << 2 << 1 << 2 << true;
    QTest::newRow("transponder up") << 3 << 1 << 0 << true;
    QTest::newRow("onto itself") << 3 << 1 << 1 << true;
    QTest::newRow("from past the end") << 0 << 3 << 0 << false;
    // With three records the valid rows are 0 to 2. The row count itself is refused as a target,
    // even though inserting at the end would be thinkable.
    QTest::newRow("to past the end") << 1 << 0 << 3 << false;
    QTest::newRow("negative") << 2 << -1 << 0 << false;
}

void TstViewLogic::moveRecord()
{
    QFETCH(int, table);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, inside);
    const TTableKind kinds[] = {TTableKind::Channels, TTableKind::Satelites, TTableKind::Antenas,
                                TTableKind::Transponders};
    TQIRAData db;
    // Gives three channels and three satellites. The loop adds three antennas and three
    // transponders, so the same indexes fit whichever table is tested.
    channelsOn(db, "ABC");
    for (int i = 0; i < 3; ++i) {
        db.Antenas.Add()->Satelite = db.Satelites.Get(i);
        db.Transponders.Add()->Satelite = db.Satelites.Get(i);
    }
    TOrders expected = orders(db);
    if (inside) {
        // The expected order is made by hand: take the record out, then insert it at "to" as
        // counted without it. Moving 0 to 2 turns a, b, c into b, c, a.
        std::vector<const void *> &order = expected[size_t(table)];
        const void *moved = order[size_t(from)];
        order.erase(order.begin() + from);
        order.insert(order.begin() + to, moved);
        MoveRecord(db, kinds[table], from, to);
    } else {
        // A refused move must throw and also leave the order alone: "expected" is untouched in
        // this branch and is compared below.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, MoveRecord(db, kinds[table], from, to));
    }
    // That table only, and outside it nothing at all.
    QVERIFY(orders(db) == expected);
}

// A core application is enough, since nothing here creates a widget.
QTEST_GUILESS_MAIN(TstViewLogic)
#include "tst_viewlogic.moc"
