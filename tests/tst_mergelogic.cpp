// SPDX-License-Identifier: GPL-3.0-or-later
// Merging an imported list: the proposed rows, the apply on a copy with its
// stops, the keyed lookups against the plain operations, and what the
// difference viewer offers.
#include "MergeFixture.h"
#include "TextFixture.h"

#include "import/MergeLogic.h"
#include "support/Lang.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace mergetest;

namespace {

// The three rule strings differ from one another in a single place: NoDeduce has N instead of S in
// the eleventh character, NoJoin in the twelfth. A test that swaps one for another therefore shows
// the effect of that rule alone.
const QString Default = QStringLiteral("SSNNNSSSNNSS");
const QString NoDeduce = QStringLiteral("SSNNNSSSNNNS");
const QString NoJoin = QStringLiteral("SSNNNSSSNNSN");

// The rows of `current` + `import`, every one marked, applied.
TMergeResult mergeAll(TQIRAData &current, const TQIRAData &import, const QString &rules, bool update, bool add,
                      QStringList *rows = nullptr)
{
    // The rows point at channel records inside `current` and `import`, so both lists have to
    // outlive the apply. Their text is taken before UpdateData changes the list that the targets
    // belong to.
    TMergeLista lista(current, import);
    lista.BuildLista(StrToCompareData(rules), update, add);
    if (rows)
        *rows = rowsText(lista);
    return UpdateData(current, lista.Rows);
}

// The duplicate check as first described: walk the list from the end and
// drop an entry while another one shares its key, rebuilding the index after
// every removal.
QList<TChannelRec *> joinReference(QList<TChannelRec *> list)
{
    // Find counts the entry itself too, so a result above 1 means another entry still shares the
    // key. Walking from the end keeps the first of each key: with keys A B A B C, entries 3 and 2
    // go and 0, 1 and 4 stay. A removal shifts only positions already visited, so `i` stays right.
    // The index must be rebuilt each time; a stale one would still count 2 for the last survivor
    // and drop that as well.
    auto index = std::make_unique<TFindQIRAData>(list);
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (index->Find(*list.at(i)) > 1) {
            list.removeAt(i);
            index = std::make_unique<TFindQIRAData>(list);
        }
    }
    return list;
}

} // namespace

// Each test builds its lists from short text lines, lets TMergeLista propose rows, applies them
// with UpdateData and compares the outcome as text or with IsEqual. No members are shared, so the
// tests do not depend on their order. Where both lookups are exercised, the plain one serves as
// the reference for the keyed one; the one-pass join is measured against joinReference in the same
// way. Stopped applies are checked against a copy taken beforehand.
class TstMergeLogic : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs a slot ending in _data first and then calls the slot of the same name once per
    // table row, so the two names have to change together.
    void merge_data();
    void merge();
    void rebuildMarksAgain();
    void channelLimit_data();
    void channelLimit();
    void failureLeavesListAlone_data();
    void failureLeavesListAlone();
    void cancelMidApply();
    void unmarkedRowsSkipped();
    void badRows();
    void joinCancel();
    void joinProgress();
    void joinMatchesReference();
    void keyedMatchesPlain_data();
    void keyedMatchesPlain();
    void spareReuse_data();
    void spareReuse();
    void fillChannelDataPlain();
    void cells();
    void alternativesUpdate_data();
    void alternativesUpdate();
    void alternativesAdd_data();
    void alternativesAdd();
    void alternativeText_data();
    void alternativeText();
    void valueLines();
};

void TstMergeLogic::merge_data()
{
    // In a channel line an underscore stands for a space in the name, and the position is in
    // tenths of a degree: 192E is 19.2 E. Identifiers a line leaves out come out as 1/100/101/0/0,
    // in the order sid, v, a, pcr, txt.
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QStringList>("import");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("add");
    // "U 0>1" is an update of current channel 1 from import channel 0, and "A 2" adds import
    // channel 2. Positions count from zero in their own list.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("merged");

    const QStringList two{QStringLiteral("CNN 192E 12663V fav"), QStringLiteral("TVE 300W 11000H sid=7 lock")};
    const QStringList twoDump{QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0 fav"),
                              QStringLiteral("TVE S300W ant=S300W:b 11000H@S300W 7/100/101/0/0 lock")};
    // A source equal to its only candidate would change nothing, so it yields no row.
    QTest::newRow("identical import") << two << two << Default << true << false << QStringList() << twoDump;
    // Ticking add must not turn these into additions: a channel that has a match in the current
    // list is not new, even when no update is proposed for it.
    QTest::newRow("identical import, add ticked") << two << two << Default << true << true << QStringList()
                                                  << twoDump;

    // Names are compared without spaces or case, so "C n n" finds CNN. Transponder, identifiers
    // and the scr flag come from the import, while the name, fav and lock stay; the import's radio
    // flag is not taken over either.
    QTest::newRow("other frequency updates, keeps name, favourites, lock")
        << QStringList{QStringLiteral("CNN 192E 12663V fav lock")}
        << QStringList{QStringLiteral("C_n_n 192E 11778H sid=5 v=200 a=201 pcr=202 txt=203 scr radio")}
        << Default << true << false << QStringList{QStringLiteral("U 0>0")}
        << QStringList{QStringLiteral("CNN S192E ant=S192E:a 11778H@S192E 5/200/201/202/203 scr fav lock")};

    // The accent is ignored when matching, yet the stored name keeps both its accent and its
    // space.
    QTest::newRow("accented name matches")
        << QStringList{QStringLiteral("Telé_5 192E 12663V")} << QStringList{QStringLiteral("TELE5 192E 10700H")}
        << Default << true << false << QStringList{QStringLiteral("U 0>0")}
        << QStringList{QStringLiteral("Telé 5 S192E ant=S192E:a 10700H@S192E 1/100/101/0/0")};

    // Two current channels share name and position and differ only in the service ID, which makes
    // it visible which one an update hit.
    const QStringList e1e2{QStringLiteral("CNN 192E 12663V sid=1"), QStringLiteral("CNN 192E 12663V sid=2")};
    QTest::newRow("E1 E2, deduce on: nothing to do") << e1e2 << e1e2 << Default << true << false << QStringList()
                                                     << QStringList{
                                                            QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0"),
                                                            QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 2/100/101/0/0")};
    // With deduction off, a source passes over the candidate it equals and takes the other one.
    // Import 0 (sid 1) goes to channel 1 and import 1 (sid 2) to channel 0, so the two service IDs
    // change places.
    QTest::newRow("E1 E2, deduce off: targets swap")
        << e1e2 << e1e2 << NoDeduce << true << false
        << QStringList{QStringLiteral("U 0>1"), QStringLiteral("U 1>0")}
        << QStringList{QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 2/100/101/0/0"),
                       QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0")};
    // Both channels end with sid 1, because the second is overwritten from the only import.
    const QStringList e2Updated{QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0"),
                                QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0")};
    // Unlike the case with two imports, nothing in the import equals the second channel here, so
    // deduction does not spare it.
    QTest::newRow("one import equal to E1, deduce on: E2 updated")
        << e1e2 << QStringList{QStringLiteral("CNN 192E 12663V sid=1")} << Default << true << false
        << QStringList{QStringLiteral("U 0>1")} << e2Updated;
    // The same outcome with the rule off shows that the two settings part only when the import
    // also holds an equal of the second channel.
    QTest::newRow("one import equal to E1, deduce off: E2 updated")
        << e1e2 << QStringList{QStringLiteral("CNN 192E 12663V sid=1")} << NoDeduce << true << false
        << QStringList{QStringLiteral("U 0>1")} << e2Updated;

    // The first source claims the target. The second, with sid 8, is dropped altogether: it has a
    // match in the current list, so it does not become an addition although add is ticked.
    QTest::newRow("two imports for one target: the first only")
        << QStringList{QStringLiteral("CNN 192E 12663V")}
        << QStringList{QStringLiteral("CNN 192E 11778H sid=7"), QStringLiteral("CNN 192E 10700V sid=8")}
        << Default << true << true << QStringList{QStringLiteral("U 0>0")}
        << QStringList{QStringLiteral("CNN S192E ant=S192E:a 11778H@S192E 7/100/101/0/0")};

    // All three have the same key, as case and spaces do not count. Frequency and service ID
    // differ, so the dump tells which of them survived.
    const QStringList radioX{QStringLiteral("Radio_X 130E 11000H radio sid=1"),
                             QStringLiteral("Radio_X 130E 11100H radio sid=2"),
                             QStringLiteral("radio_x 130E 11200H radio sid=3")};
    // Only import channel 0 is proposed; the entries with sid 2 and 3 are left out as repeats of
    // its key.
    QTest::newRow("three Radio X, join on: the first")
        << QStringList{QStringLiteral("CNN 192E 12663V")} << radioX << Default << true << true
        << QStringList{QStringLiteral("A 0")}
        << QStringList{QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0"),
                       QStringLiteral("Radio X S130E ant=S130E:n 11000H@S130E 1/100/101/0/0 radio")};
    // Without the join each entry is added with its own spelling, so the last one stays "radio x".
    // All three end up on the same satellite.
    QTest::newRow("three Radio X, join off: all three")
        << QStringList{QStringLiteral("CNN 192E 12663V")} << radioX << NoJoin << true << true
        << QStringList{QStringLiteral("A 0"), QStringLiteral("A 1"), QStringLiteral("A 2")}
        << QStringList{QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0"),
                       QStringLiteral("Radio X S130E ant=S130E:n 11000H@S130E 1/100/101/0/0 radio"),
                       QStringLiteral("Radio X S130E ant=S130E:n 11100H@S130E 2/100/101/0/0 radio"),
                       QStringLiteral("radio x S130E ant=S130E:n 11200H@S130E 3/100/101/0/0 radio")};
    // The keys run A, B, A, B at 13.0 E and then A at 13.0 W. The repeats at 2 and 3 fall out and
    // 4 stays, because the side belongs to the key. The current list starts empty, so the apply
    // has to create the satellites, antennas and transponders as well.
    QTest::newRow("join keeps the first of each key, interleaved")
        << QStringList()
        << QStringList{QStringLiteral("A 130E 11000H"), QStringLiteral("B 130E 11000H"), QStringLiteral("a 130E 11100H"),
                       QStringLiteral("b 130E 11200H"), QStringLiteral("A 130W 11300H")}
        << Default << true << true << QStringList{QStringLiteral("A 0"), QStringLiteral("A 1"), QStringLiteral("A 4")}
        << QStringList{QStringLiteral("A S130E ant=S130E:n 11000H@S130E 1/100/101/0/0"),
                       QStringLiteral("B S130E ant=S130E:n 11000H@S130E 1/100/101/0/0"),
                       QStringLiteral("A S130W ant=S130W:n 11300H@S130W 1/100/101/0/0")};

    // CNN differs from its match but updates are off, so it stays at 12663V and only BBC makes a
    // row.
    QTest::newRow("add only: candidates are never added")
        << QStringList{QStringLiteral("CNN 192E 12663V")}
        << QStringList{QStringLiteral("CNN 192E 11778H"), QStringLiteral("BBC 192E 11778H sid=3")} << Default << false
        << true << QStringList{QStringLiteral("A 1")}
        << QStringList{QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0"),
                       QStringLiteral("BBC S192E ant=S192E:a 11778H@S192E 3/100/101/0/0")};
    // The import holds both a possible update and a possible addition, so an empty result shows
    // that each box holds back its own kind of row.
    QTest::newRow("neither box: no rows")
        << QStringList{QStringLiteral("CNN 192E 12663V")}
        << QStringList{QStringLiteral("CNN 192E 11778H"), QStringLiteral("BBC 192E 11778H")} << Default << false
        << false << QStringList() << QStringList{QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0")};
    // The angle alone does not make a match. The import at 192W becomes an addition with a
    // satellite of its own.
    QTest::newRow("19.2 E is not 19.2 W")
        << QStringList{QStringLiteral("CNN 192E 12663V")} << QStringList{QStringLiteral("CNN 192W 11000H")} << Default
        << true << true << QStringList{QStringLiteral("A 0")}
        << QStringList{QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0"),
                       QStringLiteral("CNN S192W ant=S192W:n 11000H@S192W 1/100/101/0/0")};

    // Placeholders: a channel on the placeholder satellite is never a
    // candidate (although that sits at 0.0 W); an imported channel whose
    // satellite or transponder is not a record makes no row.
    QTest::newRow("current channel on the placeholder satellite")
        << QStringList{QStringLiteral("X 0W 11000H nosat"), QStringLiteral("X 0W 11000H sid=2")}
        << QStringList{QStringLiteral("X 0W 12000V sid=3")} << Default << true << true
        << QStringList{QStringLiteral("U 0>1")}
        << QStringList{QStringLiteral("X - ant=S0W:a 11000H@S0W 1/100/101/0/0"),
                       QStringLiteral("X S0W ant=S0W:a 12000V@S0W 3/100/101/0/0")};
    // X would otherwise be an update and Y an addition, so both paths are shown to skip a source
    // without a real satellite.
    QTest::newRow("imported channel on the placeholder satellite")
        << QStringList{QStringLiteral("X 0W 11000H")} << QStringList{QStringLiteral("X 0W 12000V nosat"),
                                                                      QStringLiteral("Y 0W 12000V nosat")}
        << Default << true << true << QStringList()
        << QStringList{QStringLiteral("X S0W ant=S0W:a 11000H@S0W 1/100/101/0/0")};
    // The same pair for the transponder: CNN would be an update and BBC an addition, and neither
    // makes a row.
    QTest::newRow("imported channel on the placeholder transponder")
        << QStringList{QStringLiteral("CNN 192E 12663V")}
        << QStringList{QStringLiteral("CNN 192E 12663V notp sid=4"), QStringLiteral("BBC 192E 12663V notp")}
        << Default << true << true << QStringList()
        << QStringList{QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0")};
    // Only the satellite decides whether a current channel can be a candidate. A missing
    // transponder merely makes it differ from the import, and the update then gives it a real one.
    QTest::newRow("current channel on the placeholder transponder is updated")
        << QStringList{QStringLiteral("CNN 192E 12663V notp")} << QStringList{QStringLiteral("CNN 192E 12663V")}
        << Default << true << true << QStringList{QStringLiteral("U 0>0")}
        << QStringList{QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0")};

    // An updated channel keeps the satellite and antenna the user gave it,
    // even with another satellite at the same position listed first, and
    // takes the transponder on its own satellite.
    QTest::newRow("two satellites at 19.2 E: stays on its own")
        << QStringList{QStringLiteral("CNN 192E 12663V sat=Astra1"), QStringLiteral("ZDF 192E 11954H sat=Astra2 fav")}
        << QStringList{QStringLiteral("ZDF 192E 11836H sid=9 sat=Astra")} << Default << true << false
        << QStringList{QStringLiteral("U 0>1")}
        << QStringList{QStringLiteral("CNN Astra1 ant=Astra1:a 12663V@Astra1 1/100/101/0/0"),
                       QStringLiteral("ZDF Astra2 ant=Astra2:b 11836H@Astra2 9/100/101/0/0 fav")};
    // Astra1 and Astra2 both have 11836H already. The transponder has to be looked up by satellite
    // record and not by position, otherwise ZDF would be linked to the one of Astra1, which comes
    // first.
    QTest::newRow("two satellites at 19.2 E: existing transponder of its own")
        << QStringList{QStringLiteral("CNN 192E 11836H sat=Astra1"), QStringLiteral("ZDF 192E 11954H sat=Astra2"),
                       QStringLiteral("ARD 192E 11836H sat=Astra2")}
        << QStringList{QStringLiteral("ZDF 192E 11836H sid=9")} << Default << true << false
        << QStringList{QStringLiteral("U 0>1")}
        << QStringList{QStringLiteral("CNN Astra1 ant=Astra1:a 11836H@Astra1 1/100/101/0/0"),
                       QStringLiteral("ZDF Astra2 ant=Astra2:b 11836H@Astra2 9/100/101/0/0"),
                       QStringLiteral("ARD Astra2 ant=Astra2:b 11836H@Astra2 1/100/101/0/0")};
    // An existing antenna is kept on update, but the placeholder does not count as one, so the
    // channel is linked to the antenna of its satellite.
    QTest::newRow("updated channel without antenna gets its satellite's")
        << QStringList{QStringLiteral("CNN 192E 12663V noant")} << QStringList{QStringLiteral("CNN 192E 11000H")}
        << Default << true << false << QStringList{QStringLiteral("U 0>0")}
        << QStringList{QStringLiteral("CNN S192E ant=S192E:a 11000H@S192E 1/100/101/0/0")};
}

void TstMergeLogic::merge()
{
    QFETCH(QStringList, current);
    QFETCH(QStringList, import);
    QFETCH(QString, rules);
    QFETCH(bool, update);
    QFETCH(bool, add);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, merged);

    // `before` has to be filled once `cur` is built and before the merge runs, since it is the
    // reference for the rows that expect no change.
    TQIRAData cur, imp, before;
    build(cur, current);
    build(imp, import);
    before.Assign(cur);
    QStringList got;
    const TMergeResult r = mergeAll(cur, imp, rules, update, add, &got);
    // The proposal is compared before the outcome, so a wrong row is reported as such and not as a
    // puzzling difference in the merged list.
    QCOMPARE(got, rows);
    QVERIFY(r.Ok());
    QCOMPARE(dump(cur), merged);
    // When no row is proposed the whole list must be equal to the copy, which is stricter than
    // comparing the lines that dump prints.
    if (rows.isEmpty())
        QVERIFY(cur.IsEqual(before));
}

// A rebuild marks every row again and starts from the import, not from the
// sources picked since.
void TstMergeLogic::rebuildMarksAgain()
{
    // BBC has no match in the current list, so it shows up only once add is switched on in the
    // second build.
    TQIRAData cur, imp;
    build(cur, {QStringLiteral("CNN 192E 12663V")});
    build(imp, {QStringLiteral("CNN 192E 11000H"), QStringLiteral("BBC 130E 11000H")});
    TMergeLista lista(cur, imp);
    QVERIFY(lista.BuildLista(TCompareData(), true, false));
    QCOMPARE(rowsText(lista), QStringList{QStringLiteral("U 0>0")});
    // Row 0 is changed the way a choice in the dialog would change it: unmarked, and pointed at
    // import channel 1. If that source survived the rebuild, the first row would read "U 1>0".
    lista.Rows[0].Marked = false;
    lista.Rows[0].Source = imp.Channels.Get(1);
    QVERIFY(lista.BuildLista(TCompareData(), true, true));
    QCOMPARE(rowsText(lista), (QStringList{QStringLiteral("U 0>0"), QStringLiteral("A 1")}));
}

// stopRow is the zero-based row at which the apply has to give up.
void TstMergeLogic::channelLimit_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("adds");
    QTest::addColumn<int>("stopRow");
    QTest::newRow("full list, one add") << 2500 << 1 << 0;
    // A list may already hold more than 2500 channels, so the limit has to be tested as "at or
    // above"; a test for exactly 2500 would let 2600 through.
    QTest::newRow("text list past the limit") << 2600 << 1 << 0;
    // The first add fills place 2500 and the second, row 1, is refused.
    QTest::newRow("one free place, two adds") << 2499 << 2 << 1;
}

void TstMergeLogic::channelLimit()
{
    QFETCH(int, channels);
    QFETCH(int, adds);
    QFETCH(int, stopRow);
    TQIRAData cur;
    fixture::FillFullList(cur);
    // The full list is cut or extended to the wanted count; at most one of the two loops runs.
    while (cur.Channels.Count() > channels)
        cur.Channels.Delete(cur.Channels.Count() - 1);
    // Add has already appended the new record, so the previous last one is at Count() - 2 and
    // serves as the template.
    while (cur.Channels.Count() < channels) {
        TChannelRec *c = cur.Channels.Add();
        *c = *cur.Channels.Get(cur.Channels.Count() - 2);
        c->Satelite = cur.Satelites.Get(0);
    }
    // Each line gets its own name, N0, N1 and so on. With the same name the join would fold the
    // two adds into one row and the second would never be tried.
    TQIRAData imp;
    for (int i = 0; i < adds; ++i)
        addChannel(imp, stopLine(QStringLiteral("channel"), cur).replace(QStringLiteral("Nuevo"), QStringLiteral("N%1").arg(i)));
    TQIRAData before;
    before.Assign(cur);

    TMergeLista lista(cur, imp);
    lista.BuildLista(TCompareData(), true, true);
    QCOMPARE(int(lista.Rows.size()), adds);
    const TMergeResult r = UpdateData(cur, lista.Rows);
    // The result carries the reason, the row, the message number and the finished text.
    QCOMPARE(r.Stop, TMergeResult::ChannelLimit);
    QCOMPARE(r.Row, stopRow);
    QCOMPARE(r.Message(), 3021);
    QCOMPARE(r.Text(), QStringLiteral("El Numero de canales ya excede de 2500 No puedo crear Más"));
    // This matters most for the case with one free place: row 0 had succeeded, and still nothing
    // of it may remain.
    QVERIFY(cur.IsEqual(before));
}

// `kind` picks the line that stopLine builds, namely one whose named record can neither be found
// nor created in a full list.
void TstMergeLogic::failureLeavesListAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("stop");
    QTest::newRow("no satellite obtainable") << QStringLiteral("satellite") << int(TMergeResult::NoSatelite);
    QTest::newRow("no antenna obtainable") << QStringLiteral("antenna") << int(TMergeResult::NoAntena);
    QTest::newRow("no transponder obtainable") << QStringLiteral("transponder") << int(TMergeResult::NoTransponder);
}

// Nine rows succeed, the tenth finds no record: the current list is exactly
// as before, the first nine rows included.
void TstMergeLogic::failureLeavesListAlone()
{
    // The nine good rows need no new record, so the only possible stop is the last row.
    QFETCH(QString, kind);
    QFETCH(int, stop);
    TQIRAData cur;
    fullUsedList(cur);
    // A precondition: with a spare record left, the tenth row could reuse it and the apply would
    // not stop.
    QVERIFY(!cur.SpareSatelite() && !cur.SpareAntena() && !cur.SpareTransponder());

    // Nine updates of existing channels onto existing transponders of their satellite.
    QStringList lines;
    // Channels 0, 3, ... 24 are paired with transponders 127, 130, ... 151. The check inside the
    // loop makes sure that each pair shares a satellite, since otherwise the row would need a
    // transponder that cannot be created. Spaces in the names become underscores because build
    // splits a line at spaces, and sid=999 marks the channels that were updated.
    for (int i = 0; i < 9; ++i) {
        const TChannelRec *c = cur.Channels.Get(i * 3);
        const TTransponderRec *t = cur.Transponders.Get(i * 3 + 127);
        QVERIFY(t->Satelite == c->Satelite);
        lines << AnsiToString(c->Name).replace(u' ', u'_') + u' ' + position(c->Satelite->Angle, c->Satelite->EastWest)
                + u' ' + frequency(*t) + QStringLiteral(" sid=999");
    }
    lines << stopLine(kind, cur);
    TQIRAData imp, before;
    build(imp, lines);
    before.Assign(cur);

    TMergeLista lista(cur, imp);
    lista.BuildLista(TCompareData(), true, true);
    QCOMPARE(int(lista.Rows.size()), 10);
    // Both lookups can use the same list and the same rows one after the other because a failed
    // apply leaves the records, and with them the row targets, as they were.
    for (const TMergeLookup lookup : {TMergeLookup::Keyed, TMergeLookup::Plain}) {
        const TMergeResult r = UpdateData(cur, lista.Rows, nullptr, lookup);
        QCOMPARE(int(r.Stop), stop);
        QCOMPARE(r.Row, 9);
        QVERIFY(cur.IsEqual(before));
    }
    // Without the tenth row the nine apply.
    lista.Rows[9].Marked = false;
    // Success here proves that the nine rows were good in themselves and that it was the tenth
    // alone that stopped the earlier calls. Channel 0 is the target of the first line, hence its
    // new service ID.
    QVERIFY(UpdateData(cur, lista.Rows).Ok());
    QCOMPARE(cur.Channels.Get(0)->ServiceID, quint16(999));
}

void TstMergeLogic::cancelMidApply()
{
    TQIRAData cur, imp, before;
    fixture::FillFullList(cur);
    QStringList lines;
    // Forty different names, so the join keeps them all.
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("New%1 1W 10700V sym=22000").arg(i);
    // Cutting to 2000 leaves room for the forty adds, 2040 in the end, so the channel limit cannot
    // be what stops this apply.
    while (cur.Channels.Count() > 2000)
        cur.Channels.Delete(cur.Channels.Count() - 1);
    build(imp, lines);
    before.Assign(cur);
    TMergeLista lista(cur, imp);
    lista.BuildLista(TCompareData(), true, true);
    QCOMPARE(int(lista.Rows.size()), 40);
    // The progress object cancels after three steps.
    fixture::TTestProgress progress(3);
    const TMergeResult r = UpdateData(cur, lista.Rows, &progress);
    QCOMPARE(r.Stop, TMergeResult::Cancelled);
    QCOMPARE(r.Row, 20); // steps at rows 0, 10, 20, then the check sees the cancel
    // A cancel is no error to report, so it has neither a message number nor a text.
    QCOMPARE(r.Message(), 0);
    QVERIFY(r.Text().isEmpty());
    QVERIFY(cur.IsEqual(before));
    // The maximum is the number of rows, and the position is the row about to be handled.
    QCOMPARE(progress.Steps.first(), (QPair<qint64, qint64>(0, 40)));
    QCOMPARE(progress.Steps.last(), (QPair<qint64, qint64>(20, 40)));
}

void TstMergeLogic::unmarkedRowsSkipped()
{
    // The import gives two updates and one addition, so the mark is tested on both kinds of row.
    TQIRAData cur, imp, before;
    build(cur, {QStringLiteral("CNN 192E 12663V"), QStringLiteral("BBC 192E 12663V")});
    build(imp, {QStringLiteral("CNN 192E 11000H"), QStringLiteral("BBC 192E 11000H"), QStringLiteral("ZDF 192E 11000H")});
    before.Assign(cur);
    TMergeLista lista(cur, imp);
    lista.BuildLista(TCompareData(), true, true);
    QCOMPARE(rowsText(lista), (QStringList{QStringLiteral("U 0>0"), QStringLiteral("U 1>1"), QStringLiteral("A 2")}));
    for (TMergeRow &r : lista.Rows)
        r.Marked = false;
    // Applying nothing counts as success, not as a stop.
    QVERIFY(UpdateData(cur, lista.Rows).Ok());
    QVERIFY(cur.IsEqual(before));
    // The same rows are used again after an apply, which works only while their targets still
    // belong to `cur`. Only BBC moves to 11000H; CNN keeps its transponder and ZDF is not added.
    lista.Rows[1].Marked = true;
    QVERIFY(UpdateData(cur, lista.Rows).Ok());
    QCOMPARE(dump(cur), (QStringList{QStringLiteral("CNN S192E ant=S192E:a 12663V@S192E 1/100/101/0/0"),
                                     QStringLiteral("BBC S192E ant=S192E:a 11000H@S192E 1/100/101/0/0")}));
}

// Rows that do not belong to the lists stop the apply instead of writing
// anywhere.
void TstMergeLogic::badRows()
{
    // `other` is built from the same line as `cur`, so its channel has the same content but is a
    // different record.
    TQIRAData cur, imp, other, before;
    build(cur, {QStringLiteral("CNN 192E 12663V")});
    build(imp, {QStringLiteral("CNN 192E 11000H")});
    build(other, {QStringLiteral("CNN 192E 12663V")});
    before.Assign(cur);
    // The target must be a record of the list being updated. One that merely looks the same is
    // refused, because writing to it would change a list that was not passed in.
    std::vector<TMergeRow> rows{{imp.Channels.Get(0), TMergeAction::Update, other.Channels.Get(0), true}};
    TMergeResult r = UpdateData(cur, rows);
    QCOMPARE(r.Stop, TMergeResult::BadRow);
    // An Add row needs no target, so the missing source is what makes this row bad.
    rows = {{nullptr, TMergeAction::Add, nullptr, true}};
    r = UpdateData(cur, rows);
    QCOMPARE(r.Stop, TMergeResult::BadRow);
    QVERIFY(cur.IsEqual(before));
}

void TstMergeLogic::joinCancel()
{
    // Thirty entries with only seven names, N0 to N6, give the join plenty to check. The matching
    // CNN comes last, at position 30, which shows that the updates are complete before the join
    // starts.
    TQIRAData cur, imp;
    build(cur, {QStringLiteral("CNN 192E 12663V")});
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("N%1 130E 11000H").arg(i % 7);
    lines << QStringLiteral("CNN 192E 11000H");
    build(imp, lines);
    TMergeLista lista(cur, imp);
    fixture::TTestProgress progress(2);
    // BuildLista reports the cancel by returning false, and the rows it leaves behind are only
    // part of the proposal.
    QVERIFY(!lista.BuildLista(TCompareData(), true, true, &progress));
    // The Update rows made before the check stay; no Add rows.
    QCOMPARE(rowsText(lista), QStringList{QStringLiteral("U 30>0")});
    // Without the join there is no check to cancel.
    fixture::TTestProgress untouched(0);
    // The object cancels at zero steps, so a single report would have ended the build. All 31 rows
    // appear: thirty additions, repeats included, and the one update.
    QVERIFY(lista.BuildLista(StrToCompareData(NoJoin), true, true, &untouched));
    QVERIFY(untouched.Steps.isEmpty());
    QCOMPARE(int(lista.Rows.size()), 31);
}

void TstMergeLogic::joinProgress()
{
    // The current list stays empty and the names are all different, so twelve entries reach the
    // join and none is dropped on the way.
    TQIRAData cur, imp;
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("N%1 130E 11000H").arg(i);
    build(imp, lines);
    TMergeLista lista(cur, imp);
    fixture::TTestProgress progress;
    QVERIFY(lista.BuildLista(TCompareData(), false, true, &progress));
    // Maximum: entries minus one; a step every fifth entry.
    QCOMPARE(progress.Steps, (QList<QPair<qint64, qint64>>{{0, 11}, {5, 11}, {10, 11}}));
}

// Random imports with many repeats: the one-pass join keeps what the
// removal-by-removal check keeps.
void TstMergeLogic::joinMatchesReference()
{
    // The seed is fixed, so a failing round can be repeated exactly.
    QRandomGenerator rng(77);
    // Several spellings differ only in case, spaces or accents. With eight names and three
    // positions there are at most 24 combinations, so a round of up to 119 lines is bound to hold
    // many repeats when it is long.
    const QString names[] = {QStringLiteral("Radio_X"), QStringLiteral("radiox"), QStringLiteral("BBC"),
                             QStringLiteral("bbc"), QStringLiteral("Telé"), QStringLiteral("TELE"),
                             QStringLiteral("Ñ"), QStringLiteral("N")};
    const QString positions[] = {QStringLiteral("130E"), QStringLiteral("130W"), QStringLiteral("192E")};
    for (int round = 0; round < 25; ++round) {
        TQIRAData cur, imp;
        // No imported name matches CNN, so every entry becomes an addition and passes through the
        // join.
        build(cur, {QStringLiteral("CNN 192E 12663V")});
        QStringList lines;
        const int n = rng.bounded(1, 120);
        for (int i = 0; i < n; ++i)
            lines << names[rng.bounded(8)] + u' ' + positions[rng.bounded(3)]
                    + QStringLiteral(" %1V").arg(10700 + rng.bounded(5));
        build(imp, lines);
        TMergeLista lista(cur, imp);
        // The build without the join gives the complete list in import order, which is the input
        // for the reference.
        QVERIFY(lista.BuildLista(StrToCompareData(NoJoin), true, true));
        QList<TChannelRec *> all;
        for (const TMergeRow &r : lista.Rows)
            all << r.Source;
        // The sources are records of `imp`, which a rebuild does not replace, so the pointers of
        // both builds can be compared directly. The comparison covers the order too.
        QVERIFY(lista.BuildLista(TCompareData(), true, true));
        QList<TChannelRec *> joined;
        for (const TMergeRow &r : lista.Rows)
            joined << r.Source;
        QCOMPARE(joined, joinReference(all));
    }
}

void TstMergeLogic::keyedMatchesPlain_data()
{
    QTest::addColumn<int>("satellites");
    QTest::addColumn<int>("antennas");
    QTest::addColumn<int>("transponders");
    QTest::addColumn<int>("channels");
    QTest::newRow("small") << 10 << 8 << 40 << 60;
    // 2300 channels leave 200 places below the limit of 2500, so additions can go through while
    // the other tables are full.
    QTest::newRow("at the limits") << 127 << 127 << 2048 << 2300;
    // Here the channel table is past its limit as well, so additions are refused. Both lookups
    // then have to stop for the same reason at the same row.
    QTest::newRow("past the limits") << 135 << 131 << 2070 << 2600;
}

// Random lists with unused records at the limits and beyond (as text lists
// may be): the keyed apply links every channel where the plain operations do.
void TstMergeLogic::keyedMatchesPlain()
{
    QFETCH(int, satellites);
    QFETCH(int, antennas);
    QFETCH(int, transponders);
    QFETCH(int, channels);
    QRandomGenerator rng(4242);
    for (int round = 0; round < 6; ++round) {
        TQIRAData cur;
        cur.SignatureFound = true;
        // Ten satellites draw from six angles, 0 to 50, on two sides, so several can share a
        // position and the lookup has to choose the same one of them as the plain search.
        for (int i = 0; i < satellites; ++i)
            fixture::Add(cur.Satelites, {.Angle = quint16(rng.bounded(satellites / 2 + 1) * 10), // repeated positions
                                         .EastWest = rng.bounded(2) ? 'e' : 'w',
                                         .Name = QByteArray("Sat" + QByteArray::number(i))});
        const auto anySat = [&] { return cur.Satelites.Get(rng.bounded(cur.Satelites.Count())); };
        // Random links leave some satellites with several antennas and others with none, so both
        // finding and creating one are exercised.
        for (int i = 0; i < antennas; ++i)
            cur.Antenas.Add()->Satelite = anySat();
        for (int i = 0; i < transponders; ++i)
            fixture::Add(cur.Transponders, {.Satelite = anySat(),
                                            .Frequency = quint16(10700 + rng.bounded(40)),
                                            .Symbol = quint16(rng.bounded(2) ? 27500 : 22000),
                                            .Polar = rng.bounded(2) ? 'h' : 'v'});
        // Channels leave a few records anywhere in the tables unused: those
        // are the spare ones.
        const auto used = [&](int count, int unused) {
            // Starts from all positions and strikes out `unused` random ones. Something must
            // remain, as the draws below pick from the list: in the small case at most 30 of 40
            // transponders are struck out, which leaves at least ten.
            QList<int> list;
            for (int i = 0; i < count; ++i)
                list << i;
            for (int k = 0; k < unused; ++k)
                list.removeAt(rng.bounded(int(list.size())));
            return list;
        };
        // At least one satellite, antenna and transponder is left out in every round, so there is
        // something to reuse even when the tables are full.
        const QList<int> usedSats = used(satellites, 1 + rng.bounded(4));
        const QList<int> usedAnts = used(antennas, 1 + rng.bounded(4));
        const QList<int> usedTps = used(transponders, 1 + rng.bounded(30));
        const auto any = [&](const QList<int> &list) { return list.at(rng.bounded(int(list.size()))); };
        for (int i = 0; i < channels; ++i) {
            // The antenna draws before the transponder.
            TSateliteRec *sat = cur.Satelites.Get(any(usedSats));
            // About one channel in fifty has no real antenna. Satellite, antenna and transponder
            // are drawn independently, so a channel may also refer to records of different
            // satellites; both lookups have to cope with that alike.
            TAntenaRec *ant = rng.bounded(50) ? cur.Antenas.Get(any(usedAnts)) : cur.Antenas.Placeholder();
            fixture::Add(cur.Channels, {.Satelite = sat,
                                        .Transponder = cur.Transponders.Get(any(usedTps)),
                                        .Antena = ant,
                                        .Name = QByteArray("C" + QByteArray::number(rng.bounded(channels / 3))),
                                        .ServiceID = quint16(rng.bounded(3))});
        }
        TQIRAData imp;
        QStringList lines;
        // Names run up to channels / 2 here but only to channels / 3 in the current list. With 60
        // channels that is C0 to C29 against C0 to C19, so the import holds matches as well as new
        // names. Frequencies reach 60 steps instead of 40, which asks for new transponders.
        for (int i = 0; i < channels / 2; ++i) {
            const TSateliteRec *s = cur.Satelites.Get(rng.bounded(satellites + 20)); // some new positions
            // An index past the table gives a record that the list does not contain. Its position
            // is then made up as 300.0 to 301.9 E, far above the 67.0 degrees that the largest
            // table reaches, so it cannot match an existing satellite by chance.
            const bool known = cur.Satelites.Contains(s);
            const quint16 angle = known ? s->Angle : quint16(3000 + rng.bounded(20));
            const char ew = known ? s->EastWest : 'e';
            lines << QStringLiteral("C%1 ").arg(rng.bounded(channels / 2)) + position(angle, ew)
                    + QStringLiteral(" %1%2 sid=%3 sym=%4")
                          .arg(10700 + rng.bounded(60))
                          .arg(rng.bounded(2) ? QStringLiteral("H") : QStringLiteral("V"))
                          .arg(rng.bounded(3))
                          .arg(rng.bounded(2) ? 27500 : 22000);
        }
        build(imp, lines);
        TMergeLista lista(cur, imp);
        // Odd rounds run with the join and even ones without it, so repeated additions are covered
        // too.
        lista.BuildLista(StrToCompareData(round % 2 ? Default : NoJoin), true, true);
        QVERIFY(!lista.Rows.empty());
        // About one row in eight is unmarked, which varies what gets linked and freed between
        // rounds.
        for (TMergeRow &r : lista.Rows)
            r.Marked = rng.bounded(8) != 0;
        // The same rows on an equal copy, targets taken by position.
        TQIRAData plain, before;
        // Both copies have to be taken before the first apply, because that one changes `cur`.
        plain.Assign(cur);
        before.Assign(cur);
        // The targets point into `cur` and would be refused as bad rows for `plain`, so each is
        // replaced by the record at the same position. The sources belong to the import and serve
        // both runs.
        std::vector<TMergeRow> plainRows = lista.Rows;
        for (TMergeRow &r : plainRows)
            if (r.Target)
                r.Target = plain.Channels.Get(cur.Channels.IndexOf(r.Target));
        const TMergeResult rk = UpdateData(cur, lista.Rows, nullptr, TMergeLookup::Keyed);
        const TMergeResult rp = UpdateData(plain, plainRows, nullptr, TMergeLookup::Plain);
        // A stop is a valid outcome here; what counts is that both runs end alike.
        QCOMPARE(int(rk.Stop), int(rp.Stop));
        QCOMPARE(rk.Row, rp.Row);
        QVERIFY(cur.IsEqual(plain));
        // Ties the result to the effect: a stopped apply leaves the list as it was, and a
        // successful one has changed it.
        QCOMPARE(cur.IsEqual(before), !rk.Ok());
    }
}

void TstMergeLogic::spareReuse_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("row");
    QTest::newRow("a reused satellite leaves its old position") << QStringLiteral("satellite")
                                                                << int(TMergeResult::NoSatelite) << 1;
    // Row -1 means that no row stopped the apply.
    QTest::newRow("a transponder freed by an update is spare") << QStringLiteral("transponder")
                                                               << int(TMergeResult::None) << -1;
}

// Full tables (every record used once): a spare record taken for a new key
// moves out of its old one, and a record an update stops using becomes spare.
void TstMergeLogic::spareReuse()
{
    QFETCH(QString, scenario);
    QFETCH(int, stop);
    QFETCH(int, row);
    TQIRAData cur;
    fixture::FillFullList(cur);
    // One channel per transponder remains, so taking a single channel away from a transponder is
    // enough to make it spare.
    while (cur.Channels.Count() > TQIRAData::MaxTransponders) // each transponder used once
        cur.Channels.Delete(cur.Channels.Count() - 1);
    QStringList lines;
    // Moving the channels to satellite 0 changes only their satellite link. They go on using their
    // transponders, so the satellite is the only kind of record that becomes spare. If the keyed
    // lookup kept satellite 126 under its old position, Y would find it there and the apply would
    // wrongly succeed.
    if (scenario == u"satellite") {
        // Satellite 126 (88.3 W) is left unused; "X" takes it to 300.0 E with
        // its transponder 126, then "Y" at 88.3 W finds no satellite.
        for (TChannelRec *c : cur.Channels)
            if (c->Satelite == cur.Satelites.Get(126))
                c->Satelite = cur.Satelites.Get(0);
        const TTransponderRec *t = cur.Transponders.Get(126);
        lines << QStringLiteral("X 3000E ") + frequency(*t) << QStringLiteral("Y 883W ") + frequency(*t);
    } else {
        // Channel 1000 is transponder 712's only user and moves to 204 on the
        // same satellite (77); the new channel then reuses 712.
        const TChannelRec *c = cur.Channels.Get(1000);
        // Guards the numbers used below: if the fixture distributed its records differently, the
        // test would fail here instead of checking something else.
        QCOMPARE(cur.Transponders.IndexOf(c->Transponder), 712);
        const QString pos = position(c->Satelite->Angle, c->Satelite->EastWest);
        // The first line moves the existing channel away, which frees 712. The second asks for a
        // frequency that has no transponder yet and can be served only by the freed one, so the
        // order of the lines matters.
        lines << QStringLiteral("Channel_1000_TV ") + pos + u' ' + frequency(*cur.Transponders.Get(204))
              << QStringLiteral("Nuevo ") + pos + QStringLiteral(" 12999V");
    }
    // Nothing is spare at the start, so in the second scenario the record can only come from the
    // update in row 0.
    QVERIFY(!cur.SpareTransponder());
    TQIRAData imp, plain;
    build(imp, lines);
    plain.Assign(cur);
    TMergeLista lista(cur, imp);
    lista.BuildLista(TCompareData(), true, true);
    QCOMPARE(int(lista.Rows.size()), 2);
    std::vector<TMergeRow> plainRows = lista.Rows;
    // As the targets are records of `cur`, the plain run needs those at the same positions in its
    // own copy.
    for (TMergeRow &r : plainRows)
        if (r.Target)
            r.Target = plain.Channels.Get(cur.Channels.IndexOf(r.Target));
    const TMergeResult rk = UpdateData(cur, lista.Rows, nullptr, TMergeLookup::Keyed);
    const TMergeResult rp = UpdateData(plain, plainRows, nullptr, TMergeLookup::Plain);
    // Both runs are held against the expected stop as well as against each other, so an error
    // common to the two would show.
    QCOMPARE(int(rp.Stop), stop);
    QCOMPARE(rp.Row, row);
    QCOMPARE(int(rk.Stop), stop);
    QCOMPARE(rk.Row, row);
    QVERIFY(cur.IsEqual(plain));
    // Only the transponder scenario gets this far. The added channel is the last one and must sit
    // on the reused record.
    if (rk.Ok())
        QCOMPARE(cur.Transponders.IndexOf(cur.Channels.Last()->Transponder), 712);
}

// The plain FillChannelData links a new channel through the find-or-create
// operations and takes the source's texts and identifiers.
void TstMergeLogic::fillChannelDataPlain()
{
    TQIRAData cur, imp;
    build(cur, {QStringLiteral("CNN 192E 12663V fav lock")});
    build(imp, {QStringLiteral("Radio_Uno 130E 11000H radio scr sid=4 v=5 a=6 pcr=7 txt=8")});
    // The new channel starts as a copy of CNN with fav and lock set, so anything FillChannelData
    // fails to replace would show in the dump.
    TChannelRec *c = cur.Channels.Add();
    *c = *cur.Channels.Get(0);
    // Called with true, it also takes the name and the radio flag from the source and clears fav
    // and lock, whereas an update keeps the channel's own.
    QCOMPARE(FillChannelData(cur, *c, *imp.Channels.Get(0), true), TMergeResult::None);
    QCOMPARE(dump(cur, *c), QStringLiteral("Radio Uno S130E ant=S130E:n 11000H@S130E 4/5/6/7/8 radio scr"));
    // The list had one satellite, so the one created for 13.0 E is record 1. LnbLow is checked
    // apart because the dump line does not show it.
    QCOMPARE(cur.Satelites.Get(1)->LnbLow, quint16(5150));
}

void TstMergeLogic::cells()
{
    TQIRAData cur, imp;
    build(cur, {QStringLiteral("CNN 192E 12663V")});
    // Every identifier has a different value, so two swapped columns cannot go unnoticed.
    build(imp, {QStringLiteral("CNN 192E 11778H sid=5 v=6 a=7 pcr=8 txt=9 scr"), QStringLiteral("BBC 130E 11000V")});
    TMergeLista lista(cur, imp);
    lista.BuildLista(TCompareData(), true, true);
    QCOMPARE(int(lista.Rows.size()), 2);
    QStringList update, add;
    // Ten is also the number of columns that MergeColumns has to return; cells and headings are
    // matched by index.
    for (int c = 0; c < 10; ++c) {
        update << MergeCell(lista.Rows[0], c);
        add << MergeCell(lista.Rows[1], c);
    }
    QCOMPARE(update, (QStringList{QStringLiteral("CNN"), QStringLiteral("S192E"), QStringLiteral("Actualizar"),
                                  QStringLiteral("11778H"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                  QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("Si")}));
    // Column 2 names the action and column 9 says whether the channel is encrypted, the two cells
    // that are words rather than values of the source.
    QCOMPARE(add.at(2), QStringLiteral("Añadir"));
    QCOMPARE(add.at(9), QStringLiteral("No"));
    const std::vector<TColumnDef> cols = MergeColumns();
    QCOMPARE(int(cols.size()), 10);
    QCOMPARE(LangText(cols.front().Message), QStringLiteral("Nombre canal"));
    QCOMPARE(cols.front().Width, 135);
    QCOMPARE(LangText(cols.back().Message), QStringLiteral("Codificado"));
}

void TstMergeLogic::alternativesUpdate_data()
{
    QTest::addColumn<QStringList>("import");
    QTest::addColumn<QList<int>>("offered"); // import positions
    QTest::addColumn<int>("selected");
    // The target: CNN 192E 12663V sid=1; the row's source is import channel 0.
    QTest::newRow("no sibling") << QStringList{QStringLiteral("CNN 192E 11000H"), QStringLiteral("BBC 192E 11000H")}
                                << QList<int>{0} << 0;
    // The second is offered despite its spelling, while the third is left out because it is at
    // another position.
    QTest::newRow("two CNN, source second")
        << QStringList{QStringLiteral("CNN 192E 11000H sid=2"), QStringLiteral("C_N_N 192E 11100H sid=3"),
                       QStringLiteral("CNN 130E 11000H")}
        << QList<int>{0, 1} << 0;
    // Import 1 would change nothing in the target. Import 2 has the same transponder but another
    // service ID, which is enough to be a real choice.
    QTest::newRow("equal to the target: not offered")
        << QStringList{QStringLiteral("CNN 192E 11000H sid=2"), QStringLiteral("CNN 192E 12663V sid=1"),
                       QStringLiteral("cnn 192E 12663V sid=5")}
        << QList<int>{0, 2} << 0;
    // The last line shows once more that the side counts: 19.2 W is no alternative for 19.2 E.
    QTest::newRow("placeholder transponder: not offered")
        << QStringList{QStringLiteral("CNN 192E 11000H"), QStringLiteral("CNN 192E 11000H notp"),
                       QStringLiteral("CNN 192W 11000H")}
        << QList<int>{0} << 0;
}

void TstMergeLogic::alternativesUpdate()
{
    QFETCH(QStringList, import);
    QFETCH(QList<int>, offered);
    QFETCH(int, selected);
    TQIRAData cur, imp;
    build(cur, {QStringLiteral("CNN 192E 12663V sid=1")});
    build(imp, import);
    // The target decides what is offered and the source only which entry is selected.
    const TAlternatives alt = BuildAllChannels(imp, *cur.Channels.Get(0), imp.Channels.Get(0), TCompareData());
    QList<int> got;
    for (TChannelRec *c : alt.Channels)
        got << imp.Channels.IndexOf(c);
    QCOMPARE(got, offered);
    QCOMPARE(alt.Selected, selected);
    // Another source is found in its place.
    if (offered.size() > 1) {
        // Selected is an index into the offered channels, not an import position: with 0 and 2
        // offered, source 2 is selected as 1.
        const TAlternatives second =
            BuildAllChannels(imp, *cur.Channels.Get(0), imp.Channels.Get(offered[1]), TCompareData());
        QCOMPARE(second.Selected, 1);
    }
}

void TstMergeLogic::alternativesAdd_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QList<int>>("offered");
    // Without the join every repeat has a row of its own, so there is nothing to choose between.
    QTest::newRow("join off: none") << NoJoin << QList<int>();
    QTest::newRow("join on: all three of the key") << Default << QList<int>{0, 2, 3};
}

void TstMergeLogic::alternativesAdd()
{
    QFETCH(QString, rules);
    QFETCH(QList<int>, offered);
    TQIRAData imp;
    // Channels 0, 2 and 3 share a key. Channel 1 differs in the name and channel 4 only in the
    // side of the position, so neither may be offered.
    build(imp, {QStringLiteral("Radio_X 130E 11000H"), QStringLiteral("Radio_Y 130E 11000H"),
                QStringLiteral("RADIOX 130E 11100H"), QStringLiteral("radio_x 130E 11200H"),
                QStringLiteral("Radio_X 130W 11200H")});
    // The first and the last of the group are tried as source. Both get the same three offers,
    // with index 0 selected for source 0 and index 2 for source 3; an empty offer selects -1.
    for (const int source : {0, 3}) {
        const TAlternatives alt = BuildRepeatChannels(imp, *imp.Channels.Get(source), StrToCompareData(rules));
        QList<int> got;
        for (TChannelRec *c : alt.Channels)
            got << imp.Channels.IndexOf(c);
        QCOMPARE(got, offered);
        QCOMPARE(alt.Selected, offered.isEmpty() ? -1 : int(offered.indexOf(source)));
    }
    // A key of its own offers nothing.
    QVERIFY(BuildRepeatChannels(imp, *imp.Channels.Get(1), TCompareData()).Channels.isEmpty());
}

void TstMergeLogic::alternativeText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("CNN") << 2 << QStringLiteral("CNN (2)");
    // The number is added after the full name, so the text may be longer than the name itself.
    QTest::newRow("sixteen characters, nothing cut") << QStringLiteral("ABCDEFGHIJKLMNOP") << 1
                                                     << QStringLiteral("ABCDEFGHIJKLMNOP (1)");
    QTest::newRow("accented") << QStringLiteral("Canal Señal") << 12 << QStringLiteral("Canal Señal (12)");
    // The name is not escaped here, so whatever shows this text has to treat it as plain text.
    QTest::newRow("markup stays text") << QStringLiteral("<b>CNN</b>") << 1 << QStringLiteral("<b>CNN</b> (1)");
}

void TstMergeLogic::alternativeText()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QString, text);
    TChannelRec ch;
    // The record holds its name as encoded bytes, so the accented case also covers the conversion
    // there and back.
    ch.Name = StringToAnsi(name);
    QCOMPARE(AlternativeText(ch, number), text);
}

void TstMergeLogic::valueLines()
{
    TQIRAData imp;
    // The identifiers run from 1 to 5 so that each line can be told apart. The viewer lists Txt
    // before Pcr, the reverse of the order in the dump, and the expected lines fix that.
    build(imp, {QStringLiteral("Canal_Señal 192E 12663V sym=22000 sid=1 v=2 a=3 pcr=4 txt=5")});
    QCOMPARE(ValueLines(*imp.Channels.Get(0)),
             (QStringList{QStringLiteral("Nombre: Canal Señal"), QStringLiteral("Satélite: S192E"),
                          QStringLiteral("Frecuencia: 12663V"), QStringLiteral("Symbol: 22000"),
                          QStringLiteral("Service ID: 1"), QStringLiteral("Video Pid: 2"),
                          QStringLiteral("Audio Pid: 3"), QStringLiteral("Txt Pid: 5"),
                          QStringLiteral("Pcr Pid: 4")}));
}

// These tests need an event loop at most and no window system, so the guiless main is enough. The
// moc file is included below because the class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TstMergeLogic)
#include "tst_mergelogic.moc"
