// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison window offscreen (tables, filters, search, keyboard) and the
// question before a write, against the simulated receiver.
#include "DbFixture.h"
#include "MainTestKit.h"
#include "ModalUtil.h"
#include "ReceiverSim.h"

#include "database/ListDocument.h"
#include "CliRunner.h"
#include "database/ReceiverBackups.h"
#include "database/formats/ImageFormat.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/compare/Compare.h"
#include "windows/link/Traspaso.h"
#include "windows/main/Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTreeView>
#include <QtTest>

using namespace modaltest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Two small lists: one channel renamed, one deleted, one moved; satellite 2
// deleted with everything on it.
void twoLists(TQIRAData &a, TQIRAData &b)
{
    // Three satellites with four channels each, "Chn 0.0" to "Chn 2.3". After the edits below,
    // list b starts "Renamed", "Chn 0.2", "Chn 0.3", "Chn 0.0", "Chn 1.0". The tests' expected
    // counts and rows are worked out from these edits, so a change here changes them too.
    fixture::FillSmallList(a, 3, 4);
    b.Assign(a);
    b.Channels.Get(1)->Name = "Renamed";
    b.Channels.Move(0, 3);
    // The position counts after the move above. The move stays within the first four channels, so
    // 5 is still "Chn 1.1".
    b.BorraCanal(5);
    QVERIFY(b.BorraSatelite(2));
}

// A copy of `list` as the newest backup would give it, kept at `when`.
TReceiverCopy copyOf(const TQIRAData &list, const QDateTime &when)
{
    TReceiverCopy held;
    held.List = std::make_unique<TQIRAData>();
    held.List->Assign(list);
    held.When = when;
    return held;
}

QByteArray imageOf(const TQIRAData &list)
{
    TQIRAData written;
    written.Assign(list);
    QByteArray image;
    if (ImageFormat::Write(written, image).Failed())
        qFatal("the list does not fit an image");
    return image;
}

// The list as the receiver keeps it: through its image and back.
void asKept(TQIRAData &list)
{
    TQIRAData kept;
    if (ImageFormat::Read(QByteArrayView(imageOf(list)), kept).Failed())
        qFatal("the image does not load");
    list.Assign(kept);
}

// The date the question names for a backup: minutes, no seconds, on one line.
QString copyDate(const TBackupEntry &entry)
{
    return entry.When.toString(u"yyyy-MM-dd\u00a0HH:mm"_s);
}

const TReceiverVersions SimReceiver{u"QIRA 7000 HW 2.1"_s, u"1.23.004"_s};

// Display texts of one column, top to bottom. Without a parent these are the record rows; with a
// record's index they are the field rows under it.
QStringList column(QAbstractItemModel *m, int col, const QModelIndex &parent = {})
{
    QStringList out;
    for (int r = 0; r < m->rowCount(parent); ++r)
        out << m->index(r, col, parent).data().toString();
    return out;
}

} // namespace

class TstCompare : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TFTraspaso::SetManualTimers(true);
        // Backups of this run only, so no earlier run's list is compared with.
        QVERIFY(FBackups.isValid());
        TReceiverBackups::SetDefaultFolder(FBackups.path());
    }
    void init()
    {
        // A main window closed by an earlier test leaves the program "ending".
        SetProgramEnding(false);
        TDialogHook::clear();
    }
    void cleanup()
    {
        dropPollers();
        TDialogHook::setSilent(false);
        // A case that failed half way leaves no folder or port of its own to
        // the next ones.
        TReceiverBackups::SetDefaultFolder(FBackups.path());
        TCommUnit::SetPortDevice(1, mainfixture::NoDevice);
    }

    void tablesAndRows();
    void filtersAndSearch_data();
    void filtersAndSearch();
    void keyboard();
    void changeColumnFits();
    void writeQuestionAgainstReceiver();
    void writeQuestionWithoutBackup();
    void writeQuestionNamesTheCopy_data();
    void writeQuestionNamesTheCopy();
    void cliExchangesAndTheQuestion();
    void noBackupNoWarning();
    void filledAfterFirstPaint();
    void fromTheMenu_data();
    void fromTheMenu();

private:
    // Lives as long as the test object, so the default folder set in initTestCase exists for every
    // test, and is removed at the end.
    QTemporaryDir FBackups;
};

void TstCompare::tablesAndRows()
{
    TQIRAData a, b;
    twoLists(a, b);
    TFCompare w;
    w.SetLists(a, b, {}, u"a.Dat"_s, u"b"_s);
    // Four record tables and eight favourite lists. Tables without differences are listed as well,
    // as row 4 shows.
    QCOMPARE(w.ListTables->count(), 12);
    // The five deleted are "Chn 1.1" on its own and the four channels that went with satellite 2.
    QCOMPARE(w.ListTables->item(0)->text(), u"Canales: 0 nuevos, 5 borrados, 1 cambiados, 1 movidos"_s);
    QCOMPARE(w.ListTables->item(1)->text(), u"Satélites: 0 nuevos, 1 borrados, 0 cambiados, 0 movidos"_s);
    QCOMPARE(w.ListTables->item(4)->text(), u"Favoritos 1: sin cambios"_s);
    QCOMPARE(w.LabelA->text(), u"Antes: a.Dat"_s);
    // SetLists leaves the first table selected, so the tree already shows the channels without a
    // click.
    QCOMPARE(w.ListTables->currentRow(), 0);

    QAbstractItemModel *m = w.TreeDiff->model();
    // One row per differing channel: 1 changed + 5 deleted + 1 moved. Channels that only shifted
    // because others left have no row.
    QCOMPARE(m->rowCount(), 7);
    // "Renamed" comes first because rows follow the new list, where it stands at position 0 since
    // "Chn 0.0" moved away.
    QCOMPARE(column(m, TDiffModel::cRecord).first(), u"Renamed"_s);
    QCOMPARE(column(m, TDiffModel::cChange).first(), u"Cambiado"_s);
    // The changed field side by side, open under its row.
    const QModelIndex renamed = m->index(0, 0);
    QVERIFY(w.TreeDiff->isExpanded(renamed));
    QCOMPARE(column(m, TDiffModel::cRecord, renamed), QStringList{u"Nombre"_s});
    QCOMPARE(column(m, TDiffModel::cBefore, renamed), QStringList{u"Chn 0.1"_s});
    QCOMPARE(column(m, TDiffModel::cNow, renamed), QStringList{u"Renamed"_s});
    // A channel lost with its satellite says so in the change column, unlike "Chn 1.1", which was
    // deleted by itself.
    QVERIFY(column(m, TDiffModel::cChange).contains(u"Borrado con el satélite Sat 2"_s));
    QVERIFY(column(m, TDiffModel::cChange).contains(u"Movido"_s));

    // Another table.
    w.ListTables->setCurrentRow(3);
    // The same model is refilled when the table changes, so the pointer taken above stays usable.
    QCOMPARE(column(m, TDiffModel::cRecord), (QStringList{u"Sat 2 11002H"_s, u"Sat 2 12002V"_s}));
    // Positions are shown counting from 1: of the six transponders, satellite 2 had the last two,
    // indexes 4 and 5.
    QCOMPARE(column(m, TDiffModel::cBefore), (QStringList{u"#5"_s, u"#6"_s}));
    QCOMPARE(column(m, TDiffModel::cNow), (QStringList{QString(), QString()}));
}

// "Cambio" shows its texts whole, a deleted satellite's wide name included.
void TstCompare::changeColumnFits()
{
    TQIRAData a, b;
    fixture::FillSmallList(a, 3, 4);
    a.Satelites.Get(2)->Name = "WWWWWWWWWWWWWWWW";
    b.Assign(a);
    QVERIFY(b.BorraSatelite(2));
    TFCompare w;
    w.SetLists(a, b, {}, u"a.Dat"_s, u"b"_s);
    w.show();
    QAbstractItemModel *m = w.TreeDiff->model();
    const QStringList changes = column(m, TDiffModel::cChange);
    QVERIFY(changes.contains(u"Borrado con el satélite WWWWWWWWWWWWWWWW"_s));
    const int width = w.TreeDiff->header()->sectionSize(TDiffModel::cChange);
    QVERIFY(width >= 220);
    for (const QString &text : changes)
        QVERIFY2(w.TreeDiff->fontMetrics().horizontalAdvance(text) < width, qPrintable(text));
}

// The filter number is used as the index in the combo box, so the entries there must keep the
// order of the model's filter constants.
void TstCompare::filtersAndSearch_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("deleted") << int(TDiffModel::fDeleted) << QString()
                             << QStringList{u"Chn 1.1"_s, u"Chn 2.0"_s, u"Chn 2.1"_s, u"Chn 2.2"_s, u"Chn 2.3"_s};
    QTest::newRow("changed") << int(TDiffModel::fChanged) << QString() << QStringList{u"Renamed"_s};
    QTest::newRow("moved") << int(TDiffModel::fMoved) << QString() << QStringList{u"Chn 0.0"_s};
    // Nothing is added by twoLists, so this filter must leave the tree empty.
    QTest::newRow("added") << int(TDiffModel::fAdded) << QString() << QStringList();
    QTest::newRow("search a name, any case") << int(TDiffModel::fAll) << u"chn 2."_s
                                             << QStringList{u"Chn 2.0"_s, u"Chn 2.1"_s, u"Chn 2.2"_s, u"Chn 2.3"_s};
    // "0.1" occurs only in the old name "Chn 0.1"; the row is found by its previous value although
    // its label is now "Renamed".
    QTest::newRow("search an old value") << int(TDiffModel::fAll) << u"0.1"_s << QStringList{u"Renamed"_s};
    // Both conditions apply together: "2." matches deleted channels only, and the one moved
    // channel is "Chn 0.0".
    QTest::newRow("search within the filter") << int(TDiffModel::fMoved) << u"2."_s << QStringList();
}

void TstCompare::filtersAndSearch()
{
    QFETCH(int, filter);
    QFETCH(QString, search);
    QFETCH(QStringList, rows);
    TQIRAData a, b;
    twoLists(a, b);
    TFCompare w;
    w.SetLists(a, b, {}, u"a"_s, u"b"_s);
    w.ComboFilter->setCurrentIndex(filter);
    w.EditBuscar->setText(search);
    // The whole column is compared, so the order of the rows counts as well as which ones are
    // left.
    QCOMPARE(column(w.TreeDiff->model(), TDiffModel::cRecord), rows);
}

void TstCompare::keyboard()
{
    TQIRAData a, b;
    twoLists(a, b);
    TFCompare w;
    w.SetLists(a, b, {}, u"a"_s, u"b"_s);
    w.show();
    // Focus is only settled once the window is on screen, so the checks below wait for it.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(QApplication::focusWidget(), w.ListTables);
    // Moving down from the channels selects the satellites, where the one difference is the
    // deleted satellite.
    QTest::keyClick(w.ListTables, Qt::Key_Down);
    QCOMPARE(w.TreeDiff->model()->rowCount(), 1); // the satellite
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), w.EditBuscar);
    QTest::keyClicks(w.EditBuscar, u"nada"_s);
    QCOMPARE(w.TreeDiff->model()->rowCount(), 0);
    // Escape pressed in the search field closes the window at once, even with text in it.
    QTest::keyClick(w.EditBuscar, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

// Read from the receiver, edit, write: the question says what the receiver
// loses, No is the default and writes nothing; the full comparison opens
// from the question, which then asks again.
void TstCompare::writeQuestionAgainstReceiver()
{
    TSimOptions options;
    options.Image = fixture::FullImage();
    TReceiverSim sim(options);
    QVERIFY(sim.Start());
    TCommUnit::SetPortDevice(1, sim.DevicePath());
    QTemporaryDir dir;
    auto w = mainfixture::mainIn(dir, {u"COM1"_s});
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QVERIFY(mainfixture::startUp(*w));
    QVERIFY(w->Comm()->Connected());
    mainfixture::runTransfer();
    w->GetDataFromQira();
    QVERIFY(w->ListOpen());
    TQIRAData &list = w->Data();
    QVERIFY(list.Channels.Count() >= 3 && list.Satelites.Count() >= 2);
    // Two channels that stay: one edited, one moved to the end.
    std::vector<TChannelRec *> staying;
    for (TChannelRec *c : list.Channels)
        if (c->Satelite != list.Satelites.Get(1))
            staying.push_back(c);
    QVERIFY(staying.size() >= 3);
    staying[0]->Name = "Renamed";
    staying[0]->Lock = !staying[0]->Lock;
    list.Channels.Move(list.Channels.IndexOf(staying[1]), list.Channels.Count() - 1);
    const int satChannels = list.ChannelsUsing(list.Satelites.Get(1));
    QVERIFY(list.BorraSatelite(1));
    w->Document().NotifyChanged();

    TDialogHook::answerNext(QMessageBox::No);
    w->PutDataToQira();
    QVERIFY(sim.Written().isEmpty());
    QCOMPARE(TDialogHook::shown().size(), 1);
    const TDialogHook::Shown &asked = TDialogHook::shown().last();
    QCOMPARE(asked.kind, TDialogHook::Kind::Question);
    QCOMPARE(asked.defaultButton, QMessageBox::No);
    const QString lost = satChannels == 1 ? u"1 canal"_s : u"%1 canales"_s.arg(satChannels);
    QVERIFY2(asked.text.startsWith(u"El receptor perderá "_s + lost + u", 1 satélite, 1 antena y "_s),
             qPrintable(asked.text));
    // Against the copy the read kept, which names this receiver.
    const TBackupEntry read = TReceiverBackups().List().first();
    QCOMPARE(TReceiverBackups::ReceiverOf(read.Path), SimReceiver);
    QVERIFY2(asked.text.contains(u"; 1 canal cambia; 1 canal cambia de posición (según la copia del "_s
                                 + copyDate(read) + u")."_s),
             qPrintable(asked.text));
    QVERIFY(asked.text.endsWith(LangText(162)));

    // The comparison from the question, which then asks again.
    TDialogHook::clear();
    TDialogHook::answerNext(QMessageBox::Help);
    TDialogHook::answerNext(QMessageBox::No);
    bool compared = false;
    onModalClosing<TFCompare>([&compared](TFCompare *c) {
        compared = c->Diff().Table(TTableKind::Satelites).Counts.Deleted == 1;
        c->accept();
    });
    w->PutDataToQira();
    QVERIFY(compared);
    QCOMPARE(TDialogHook::shown().size(), 2);
    QVERIFY(sim.Written().isEmpty());

    // Yes writes; the transfer window's closing box is answered unseen.
    TDialogHook::setSilent(true);
    TDialogHook::answerNext(QMessageBox::Yes);
    mainfixture::runTransfer();
    w->PutDataToQira();
    QCOMPARE(sim.Written().size(), TQIRAData::ImageSize);
    QVERIFY(!w->Modified());

    // The receiver now holds what was written: it loses nothing, Yes is the default.
    TDialogHook::setSilent(false);
    TDialogHook::clear();
    TDialogHook::answerNext(QMessageBox::No);
    w->PutDataToQira();
    QCOMPARE(TDialogHook::shown().last().defaultButton, QMessageBox::Yes);
    const TBackupEntry written = TReceiverBackups().List().first();
    QCOMPARE(written.Direction, TBackupDirection::Written);
    QCOMPARE(TDialogHook::shown().last().text,
             u"El receptor no pierde nada (según la copia del "_s + copyDate(written) + u").\n\n"_s + LangText(162));
    sim.Stop();
}

void TstCompare::writeQuestionWithoutBackup()
{
    TQIRAData list;
    fixture::FillSmallList(list);
    bool verify = false;
    TDialogHook::answerNext(QMessageBox::No);
    QVERIFY(!AskWriteToReceiver(nullptr, TReceiverCopy{}, list, verify));
    QCOMPARE(TDialogHook::shown().last().text, LangText(162));
    QCOMPARE(TDialogHook::shown().last().defaultButton, QMessageBox::No);

    // Nothing lost: Yes by default.
    TQIRAData same;
    same.Assign(list);
    same.Channels.Get(0)->Lock = true;
    TDialogHook::answerNext(QMessageBox::No);
    QVERIFY(!AskWriteToReceiver(nullptr, copyOf(list, QDateTime(QDate(2027, 1, 4), QTime(10, 22, 59))), same, verify));
    QCOMPARE(TDialogHook::shown().last().defaultButton, QMessageBox::Yes);
    QCOMPARE(TDialogHook::shown().last().text,
             u"El receptor no pierde nada; 1 canal cambia (según la copia del 2027-01-04\u00a010:22).\n\n"_s
                 + LangText(162));
}

// The backups of two receivers, and some that name none: the question is
// about the receiver on the link, from its own newest copy, whoever kept it;
// with no copy of it, asked as it always was.
void TstCompare::writeQuestionNamesTheCopy_data()
{
    QTest::addColumn<QStringList>("backups"); // receiver (a, b, c, none, damaged), hour, list (same, more)
    QTest::addColumn<QString>("copy");        // the hour the question names; empty: no preview
    QTest::addColumn<bool>("loses");
    QTest::newRow("newest of this receiver") << QStringList{u"a 09 more"_s, u"a 10 same"_s} << u"10"_s << false;
    QTest::newRow("an older one of its own") << QStringList{u"a 09 more"_s, u"a 08 same"_s} << u"09"_s << true;
    QTest::newRow("another hardware's newer one") << QStringList{u"a 09 same"_s, u"b 11 more"_s} << u"09"_s << false;
    QTest::newRow("another software's newer one") << QStringList{u"a 09 more"_s, u"c 11 same"_s} << u"09"_s << true;
    QTest::newRow("only another receiver's") << QStringList{u"b 11 more"_s} << QString() << false;
    QTest::newRow("an earlier version's newer one") << QStringList{u"a 09 same"_s, u"none 11 more"_s} << u"09"_s << false;
    QTest::newRow("only earlier versions'") << QStringList{u"none 11 more"_s} << QString() << false;
    QTest::newRow("a damaged note") << QStringList{u"a 09 same"_s, u"damaged 11 more"_s} << u"09"_s << false;
    QTest::newRow("no backup at all") << QStringList{} << QString() << false;
}

void TstCompare::writeQuestionNamesTheCopy()
{
    QFETCH(QStringList, backups);
    QFETCH(QString, copy);
    QFETCH(bool, loses);
    QTemporaryDir folder;
    TReceiverBackups::SetDefaultFolder(folder.path());
    TQIRAData working, more;
    fixture::FillSmallList(working);
    asKept(working);
    more.Assign(working);
    fixture::AddChannel(more, more.Transponders.Get(0), "Gone", 777, more.Antenas.Get(0));
    const QMap<QString, TReceiverVersions> receivers{
        {u"a"_s, SimReceiver},
        {u"b"_s, {u"QIRA 7000 HW 2.2"_s, SimReceiver.Software}},
        {u"c"_s, {SimReceiver.Hardware, u"1.24.000"_s}},
        {u"none"_s, {}},
        {u"damaged"_s, SimReceiver},
    };
    const QDate day(2027, 1, 4);
    TReceiverBackups store(folder.path());
    for (const QString &b : backups) {
        const QStringList f = b.split(u' ');
        const QDateTime when(day, QTime(f[1].toInt(), 22, 7));
        QString error;
        QVERIFY(store.Store(imageOf(f[2] == u"more" ? more : working), TBackupDirection::Read, &error, when,
                            receivers.value(f[0])));
        if (f[0] == u"damaged") {
            const QString note = TReceiverBackups::NoteFileFor(store.List().first().Path);
            QVERIFY(mainfixture::writeBytes(note, mainfixture::readBytes(note).replace("Software=", "Softwar=")));
        }
    }

    TSimOptions options;
    options.Image = imageOf(working);
    TReceiverSim sim(options);
    QVERIFY(sim.Start());
    TCommUnit::SetPortDevice(1, sim.DevicePath());
    QTemporaryDir dir;
    auto w = mainfixture::mainIn(dir, {u"COM1"_s});
    QVERIFY(mainfixture::startUp(*w));
    QVERIFY(w->Comm()->Connected());
    w->Document().Adopt(working);

    TDialogHook::answerNext(QMessageBox::No);
    w->PutDataToQira();
    QCOMPARE(TDialogHook::shown().size(), 1);
    const TDialogHook::Shown &asked = TDialogHook::shown().last();
    QString expected = LangText(162);
    if (!copy.isEmpty())
        expected.prepend((loses ? u"El receptor perderá 1 canal"_s : u"El receptor no pierde nada"_s)
                         + u" (según la copia del 2027-01-04\u00a0"_s + copy + u":22).\n\n"_s);
    QCOMPARE(asked.text, expected);
    QCOMPARE(asked.defaultButton, loses || copy.isEmpty() ? QMessageBox::No : QMessageBox::Yes);
    QVERIFY(sim.Written().isEmpty());
    w.reset();
    sim.Stop();
}

// qira-cli and the window on two receivers with one backups folder: what
// qira-cli read from this receiver is what the window's question goes by,
// and a write to another receiver since says nothing of this one's list.
void TstCompare::cliExchangesAndTheQuestion()
{
    QTemporaryDir data;
    TReceiverBackups::SetDefaultFolder(data.filePath(u"qira-utils/backups"_s));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_DATA_HOME"_s, data.path());
    QTemporaryDir dir;

    TQIRAData held, other;
    fixture::FillSmallList(held, 3, 4);
    fixture::FillSmallList(other, 1, 1);
    asKept(held);
    asKept(other);
    TSimOptions options;
    options.Image = imageOf(held);
    TReceiverSim here(options);
    options.HardVersion = "QIRA 7000 HW 3.0";
    TReceiverSim there(options);
    QVERIFY(here.Start());
    QVERIFY(there.Start());

    clitest::TCliRun r =
        clitest::runCli({u"read"_s, dir.filePath(u"read.Dat"_s), u"--device"_s, here.DevicePath()}, 30000, env);
    QVERIFY2(r.code == 0, r.err.constData());
    const TBackupEntry read = TReceiverBackups().List().first();
    QCOMPARE(TReceiverBackups::ReceiverOf(read.Path), SimReceiver);

    TCommUnit::SetPortDevice(1, here.DevicePath());
    auto w = mainfixture::mainIn(dir, {u"COM1"_s});
    QVERIFY(mainfixture::startUp(*w));
    QVERIFY(w->Comm()->Connected());
    TQIRAData working;
    working.Assign(held);
    working.BorraCanal(0);
    w->Document().Adopt(working);

    // The small list to the other receiver: newest of all, and not this one's.
    const QString small = dir.filePath(u"small.Dat"_s);
    QVERIFY(mainfixture::writeBytes(small, imageOf(other)));
    r = clitest::runCli({u"write"_s, small, u"--device"_s, there.DevicePath()}, 30000, env);
    QVERIFY2(r.code == 0, r.err.constData());
    const TBackupEntry elsewhere = TReceiverBackups().List().first();
    QCOMPARE(elsewhere.Direction, TBackupDirection::Written);
    QCOMPARE(TReceiverBackups::ReceiverOf(elsewhere.Path).Hardware, u"QIRA 7000 HW 3.0"_s);

    TDialogHook::answerNext(QMessageBox::No);
    w->PutDataToQira();
    QCOMPARE(TDialogHook::shown().last().text,
             u"El receptor perderá 1 canal (según la copia del "_s + copyDate(read) + u").\n\n"_s + LangText(162));
    QVERIFY(here.Written().isEmpty());
    w.reset();
}

// Without a backup there is nothing the receiver is known to hold, and no
// file is opened for it (Qt warned of an empty name on every compare).
void TstCompare::noBackupNoWarning()
{
    QTemporaryDir empty;
    TReceiverBackups::SetDefaultFolder(empty.path());
    QTemporaryDir dir;
    auto w = mainfixture::mainIn(dir);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QVERIFY(!w->LastReceivedList());
}

// "Comparar con..." a file: the window comes up at once and fills once it
// has painted, from the file read into it then; a file that cannot be read
// gets its error box and the window closes unfilled.
// Nothing is read or compared before the window has painted.
void TstCompare::filledAfterFirstPaint()
{
    TQIRAData a, b;
    twoLists(a, b);
    TFCompare w;
    bool read = false;
    w.SetListsWhenShown(
        [&](TQIRAData &into) {
            read = true;
            into.Assign(a);
            return true;
        },
        b, {}, u"a.Dat"_s, u"b"_s);
    QCOMPARE(w.LabelA->text(), u"Antes: a.Dat"_s);
    w.show();
    QVERIFY(!read);
    QVERIFY(!w.Filled());
    QCOMPARE(w.ListTables->count(), 0);
    QTRY_VERIFY(w.Filled());
    QVERIFY(read);
    QCOMPARE(w.ListTables->count(), 12);
    QCOMPARE(w.TreeDiff->model()->rowCount(), 7);
}

void TstCompare::fromTheMenu_data()
{
    QTest::addColumn<bool>("readable");
    QTest::newRow("a file") << true;
    QTest::newRow("not a list") << false;
}

void TstCompare::fromTheMenu()
{
    QFETCH(bool, readable);
    TQIRAData a, b;
    twoLists(a, b);
    QTemporaryDir dir;
    const QString name = dir.filePath(u"older.Dat"_s);
    TListFileError error;
    if (readable)
        QVERIFY(SaveListFile(name, TListFileKind::Image, a, false, error));
    else
        QVERIFY(mainfixture::writeBytes(name, "not an image"));
    TListDocument document;
    document.Adopt(b);
    TDialogHook::setSilent(true);
    onModal<TFCompareSource>([](TFCompareSource *d) {
        d->RadioFile->setChecked(true);
        d->accept();
    });
    TDialogHook::fileNext(name);
    bool filled = false;
    int rows = -1;
    onModalClosing<TFCompare>([&](TFCompare *w) {
        QPointer<TFCompare> guard(w);
        QTRY_VERIFY(!guard || !guard->isVisible() || guard->Filled());
        if (guard && guard->Filled()) {
            filled = true;
            rows = guard->TreeDiff->model()->rowCount();
        }
    });
    QWidget parent;
    CompareWithList(&parent, document, nullptr);
    QCOMPARE(filled, readable);
    QCOMPARE(rows, readable ? 7 : -1);
    QCOMPARE(mainfixture::countShown(TDialogHook::Kind::Error), readable ? 0 : 1);
}

QTEST_MAIN(TstCompare)
#include "tst_compare.moc"
