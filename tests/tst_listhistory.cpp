// SPDX-License-Identifier: GPL-3.0-or-later
// The list's undo history in the document, without windows: sequences of
// commands undone and redone at every point, each state equal to the one
// recorded and every reference inside its own list; the memory bound, redo
// cleared by a new step, steps that changed nothing, the saved state.
#include "DbFixture.h"
#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "database/ListHistory.h"
#include "database/ListPack.h"
#include "database/QIRAData.h"
#include "logic/MoveLogic.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <set>

namespace {

// Every reference of the list is an element of its own table or its own
// placeholder.
bool referencesInside(const TQIRAData &db, QString *why)
{
    const auto sat = [&](const TSateliteRec *s) { return s == db.Satelites.Placeholder() || db.Satelites.Contains(s); };
    for (int i = 0; i < db.Transponders.Count(); ++i)
        if (!sat(db.Transponders.Get(i)->Satelite))
            return *why = QStringLiteral("transponder %1").arg(i), false;
    for (int i = 0; i < db.Antenas.Count(); ++i)
        if (!sat(db.Antenas.Get(i)->Satelite))
            return *why = QStringLiteral("antenna %1").arg(i), false;
    for (int i = 0; i < db.Channels.Count(); ++i) {
        const TChannelRec *ch = db.Channels.Get(i);
        if (!sat(ch->Satelite)
            || !(ch->Transponder == db.Transponders.Placeholder() || db.Transponders.Contains(ch->Transponder))
            || !(ch->Antena == db.Antenas.Placeholder() || db.Antenas.Contains(ch->Antena)))
            return *why = QStringLiteral("channel %1").arg(i), false;
    }
    return true;
}

// Every record and placeholder of a list, to tell whether two lists share one.
std::set<const void *> recordsOf(const TQIRAData &db)
{
    std::set<const void *> all{db.Satelites.Placeholder(), db.Transponders.Placeholder(), db.Antenas.Placeholder()};
    for (const TSateliteRec *r : db.Satelites)
        all.insert(r);
    for (const TTransponderRec *r : db.Transponders)
        all.insert(r);
    for (const TAntenaRec *r : db.Antenas)
        all.insert(r);
    for (const TChannelRec *r : db.Channels)
        all.insert(r);
    return all;
}

bool shareRecords(const TQIRAData &a, const TQIRAData &b)
{
    const std::set<const void *> mine = recordsOf(a);
    for (const void *r : recordsOf(b))
        if (mine.count(r))
            return true;
    return false;
}

// What the document holds at one point of a sequence.
struct TState {
    std::unique_ptr<TQIRAData> List = std::make_unique<TQIRAData>();
    bool Modified = false;
    QString FileName;
    bool FileExtended = false;
};

void moveMarked(TQIRAData &db, const std::vector<int> &rows, const std::function<void(TRowMarks &, const TMoveFn &)> &how)
{
    TRowMarks sel(size_t(db.Channels.Count()), false);
    for (int r : rows)
        if (r < int(sel.size()))
            sel[size_t(r)] = true;
    how(sel, [&](int from, int to) { MoveRecord(db, TTableKind::Channels, from, to); });
}

} // namespace

class TstListHistory : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sequences_data();
    void sequences();
    void newStepClearsRedo();
    void boundDropsOldest();
    void fullListStepSize();
    void stepWithoutChangeLeavesNone();
    void noUndoWhileStepOpen();
    void undoToSavedIsUnmodified();
    void replacementBringsFileBack();
    void viewComesBackWithStep();
    void firstListIsNoStep();

private:
    // Opens the base list: two satellites with their records, one satellite
    // and one transponder no channel uses.
    void openBase(TListDocument &doc);
    // Runs the command; false for an unknown one.
    bool run(TListDocument &doc, const QString &command);
    TState state(const TListDocument &doc) const;
    void checkState(const TListDocument &doc, const TState &expected, const QString &where);

    std::unique_ptr<QTemporaryDir> FDir;
    QString FOtherFile;
    QString FExtendedFile; // a text file with lists 2 to 7
};

void TstListHistory::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    // Another list to open from a file.
    TQIRAData other;
    fixture::FillSmallList(other, 3, 4);
    other.LNumber = 77;
    FOtherFile = FDir->filePath(QStringLiteral("other.Dat"));
    TListFileError error;
    QVERIFY(SaveListFile(FOtherFile, TListFileKind::Image, other, false, error));
    other.Channels.Get(0)->Favorites.Set(3, true);
    FExtendedFile = FDir->filePath(QStringLiteral("other.Txt"));
    QVERIFY(SaveListFile(FExtendedFile, TListFileKind::Text, other, true, error));
}

void TstListHistory::cleanup()
{
    FDir.reset();
}

void TstListHistory::openBase(TListDocument &doc)
{
    TQIRAData base;
    fixture::FillSmallList(base, 2, 5);
    base.LNumber = 5;
    TSateliteRec *spare = fixture::AddSat(base, 900, 'w', "Unused");
    fixture::AddTp(base, spare, 10777);
    doc.Adopt(base);
}

bool TstListHistory::run(TListDocument &doc, const QString &command)
{
    TQIRAData &db = doc.Data();
    const auto inPlace = [&](int name, const std::function<void()> &change) {
        doc.BeginStep(name);
        change();
        doc.NotifyChanged();
    };
    if (command == u"cancel") {
        doc.BeginStep(StepName::EditChannel);
        doc.EndStep();
    } else if (command == u"edit") {
        inPlace(StepName::EditChannel, [&] {
            if (TChannelRec *ch = db.Channels.Get(1)) {
                ch->Name = "Edited";
                ch->ServiceID = quint16(ch->ServiceID + 7);
                ch->Favorites.Set(3, !ch->Favorites[3]);
                ch->Transponder = db.Transponders.Last();
            }
        });
    } else if (command == u"create") {
        inPlace(StepName::CreateSatelite, [&] { db.FindSatelite(1234, 'e', "Created", true); });
    } else if (command == u"break") {
        // As an editor could leave it: a channel on no transponder.
        inPlace(StepName::EditChannel, [&] {
            if (TChannelRec *ch = db.Channels.Get(0))
                ch->Transponder = db.Transponders.Placeholder();
        });
    } else if (command == u"delchannel") {
        inPlace(StepName::Delete, [&] { db.BorraCanal(db.Channels.Count() - 1); });
    } else if (command == u"delsat") {
        inPlace(StepName::Delete, [&] { db.BorraSatelite(0); });
    } else if (command == u"deltp") {
        inPlace(StepName::Delete, [&] { db.BorraTransponder(0); });
    } else if (command == u"delant") {
        inPlace(StepName::Delete, [&] { db.BorraAntena(db.Antenas.Count() - 1); });
    } else if (command == u"move") {
        inPlace(StepName::Move, [&] { moveMarked(db, {0}, [](TRowMarks &sel, const TMoveFn &m) { Mueve(sel, 3, m); }); });
    } else if (command == u"moveto") {
        inPlace(StepName::MoveTo, [&] {
            moveMarked(db, {2, 3}, [](TRowMarks &sel, const TMoveFn &m) { Mueve(sel, -2, m); });
        });
    } else if (command == u"group") {
        inPlace(StepName::Group, [&] { moveMarked(db, {0, 2, 4}, [](TRowMarks &sel, const TMoveFn &m) { Agrupa(sel, m); }); });
    } else if (command == u"drop") {
        inPlace(StepName::Drop, [&] {
            moveMarked(db, {0, 1}, [&](TRowMarks &sel, const TMoveFn &m) {
                Mueve(sel, DropOffset(sel, int(sel.size()) - 1), m);
            });
        });
    } else if (command == u"repair") {
        inPlace(StepName::Repair, [&] {
            QStringList lines;
            if (db.CheckErrors(&lines))
                db.FixErrors(lines);
        });
    } else if (command == u"purge") {
        inPlace(StepName::Purge, [&] { db.BorraNoUsados(); });
    } else if (command == u"load") {
        TListFileError error;
        if (!doc.Load(FOtherFile, TListFileKind::Image, error))
            return false;
    } else if (command == u"loadext") {
        TListFileError error;
        if (!doc.Load(FExtendedFile, TListFileKind::Text, error) || !doc.FileExtended())
            return false;
    } else if (command == u"new") {
        doc.New();
    } else if (command == u"recover") {
        // A list from a recovery file: named as before, modified.
        TQIRAData got;
        fixture::FillSmallList(got, 2, 2);
        got.LNumber = 9;
        doc.Recover(got, QStringLiteral("recovered.Dat"), TListFileKind::Image);
    } else if (command == u"adopt") {
        TQIRAData got;
        fixture::FillSmallList(got, 1, 2);
        doc.Adopt(got);
    } else {
        return false;
    }
    return true;
}

TState TstListHistory::state(const TListDocument &doc) const
{
    TState s;
    s.List->Assign(doc.Data());
    s.Modified = doc.Modified();
    s.FileName = doc.FileName();
    s.FileExtended = doc.FileExtended();
    return s;
}

void TstListHistory::checkState(const TListDocument &doc, const TState &expected, const QString &where)
{
    QVERIFY2(doc.Data().IsEqual(*expected.List), qPrintable(where));
    QCOMPARE(doc.Modified(), expected.Modified);
    QCOMPARE(doc.FileName(), expected.FileName);
    QCOMPARE(doc.FileExtended(), expected.FileExtended);
    QString why;
    QVERIFY2(referencesInside(doc.Data(), &why), qPrintable(where + u": " + why));
    // Neither the way back nor the way forward holds a record of the list.
    for (const TListState *step : {doc.History().NextUndo(), doc.History().NextRedo()}) {
        if (!step)
            continue;
        // The nearest step of each way holds its list whole.
        const std::unique_ptr<TQIRAData> list = step->UnpackedList();
        QVERIFY2(list, qPrintable(where));
        QVERIFY2(!shareRecords(doc.Data(), *list), qPrintable(where));
        QVERIFY2(referencesInside(*list, &why), qPrintable(where + u": step " + why));
        if (const std::unique_ptr<TQIRAData> snapshot = step->UnpackedSnapshot())
            QVERIFY2(!shareRecords(doc.Data(), *snapshot), qPrintable(where));
    }
}

void TstListHistory::sequences_data()
{
    // The steps the commands leave: a cancelled one, or one that finds
    // nothing to do (a second purge, a second repair), leaves none.
    QTest::addColumn<QString>("commands");
    QTest::addColumn<int>("steps");
    QTest::newRow("edit") << "edit" << 1;
    QTest::newRow("cancelled") << "cancel edit cancel" << 1;
    QTest::newRow("edits and deletes") << "edit delchannel edit delchannel" << 4;
    QTest::newRow("delete with cascade") << "delsat deltp delant" << 3;
    QTest::newRow("moves") << "move moveto group drop" << 4;
    QTest::newRow("repair") << "break repair repair edit" << 3;
    QTest::newRow("purge") << "purge purge create purge" << 3;
    QTest::newRow("load between edits") << "edit load edit move load" << 5;
    QTest::newRow("extended text file") << "loadext edit load loadext new" << 5;
    QTest::newRow("new and adopt") << "edit new new create adopt edit" << 5;
    QTest::newRow("recover") << "move recover edit recover" << 4;
    QTest::newRow("everything") << "edit create delsat move group drop break repair purge load delant new adopt drop"
                                << 13;
}

void TstListHistory::sequences()
{
    QFETCH(QString, commands);
    QFETCH(int, steps);
    TListDocument doc;
    openBase(doc);
    std::vector<TState> states;
    states.push_back(state(doc));
    for (const QString &command : commands.split(u' ')) {
        const int before = doc.History().UndoCount();
        QVERIFY2(run(doc, command), qPrintable(command));
        QVERIFY(!doc.StepOpen());
        const bool changed = !(doc.Data().IsEqual(*states.back().List) && doc.FileName() == states.back().FileName
                               && doc.Modified() == states.back().Modified);
        // A command that changed nothing leaves no step.
        QCOMPARE(doc.History().UndoCount(), before + (changed ? 1 : 0));
        if (changed)
            states.push_back(state(doc));
    }
    const int last = int(states.size()) - 1;
    QCOMPARE(last, steps);
    QCOMPARE(doc.History().UndoCount(), last);

    // From the end back to every point k and forward again.
    for (int k = last; k >= 0; --k) {
        for (int i = last; i > k; --i) {
            QVERIFY(doc.CanUndo());
            QVERIFY(doc.Undo());
            checkState(doc, states[size_t(i - 1)], QStringLiteral("undo to %1").arg(i - 1));
        }
        QCOMPARE(doc.CanUndo(), k > 0);
        QCOMPARE(doc.History().RedoCount(), last - k);
        for (int i = k; i < last; ++i) {
            QVERIFY(doc.Redo());
            checkState(doc, states[size_t(i + 1)], QStringLiteral("redo to %1").arg(i + 1));
        }
        QVERIFY(!doc.CanRedo());
    }
    // Past either end nothing changes.
    QVERIFY(!doc.Redo());
    checkState(doc, states.back(), QStringLiteral("after the last redo"));
    while (doc.Undo()) {
    }
    checkState(doc, states.front(), QStringLiteral("after the last undo"));
    QVERIFY(!doc.Undo());
    checkState(doc, states.front(), QStringLiteral("undo with nothing left"));
}

void TstListHistory::newStepClearsRedo()
{
    TListDocument doc;
    openBase(doc);
    QVERIFY(run(doc, QStringLiteral("edit")));
    const TState afterEdit = state(doc);
    QVERIFY(run(doc, QStringLiteral("move")));
    QVERIFY(run(doc, QStringLiteral("delsat")));
    QVERIFY(doc.Undo());
    QVERIFY(doc.Undo());
    QCOMPARE(doc.History().RedoCount(), 2);
    QCOMPARE(doc.RedoName(), StepName::Move);
    QVERIFY(run(doc, QStringLiteral("group")));
    QVERIFY(!doc.CanRedo());
    QCOMPARE(doc.History().RedoCount(), 0);
    QCOMPARE(doc.RedoName(), 0);
    QCOMPARE(doc.UndoName(), StepName::Group);
    QVERIFY(doc.Undo());
    checkState(doc, afterEdit, QStringLiteral("before the group"));
    QCOMPARE(doc.UndoName(), StepName::EditChannel);
    // A whole-list replacement is a new step as well.
    QVERIFY(run(doc, QStringLiteral("load")));
    QVERIFY(!doc.CanRedo());
}

void TstListHistory::boundDropsOldest()
{
    TListDocument doc;
    openBase(doc);
    // Every step of this list holds about as much (a change at both ends: the
    // difference to the next step is about the whole list); room for three.
    const qint64 one = TListHistory::StateBytes([&] {
        TListState s;
        s.List = PackList(doc.Data());
        return s;
    }());
    doc.History().SetLimit(one * 3 + one / 2);
    std::vector<TState> states;
    states.push_back(state(doc));
    for (int i = 0; i < 6; ++i) {
        doc.BeginStep(StepName::EditChannel);
        doc.Data().Channels.Get(i)->Name = QByteArray("Step ") + QByteArray::number(i);
        doc.Data().Satelites.First()->Angle = quint16(100 + i);
        doc.Data().Channels.Last()->ServiceID = quint16(100 + i);
        doc.NotifyChanged();
        states.push_back(state(doc));
        QVERIFY(doc.History().Bytes() <= doc.History().Limit());
    }
    QCOMPARE(doc.History().UndoCount(), 3);
    // The three newest are left: back to the state after the third edit.
    for (int i = 6; i > 3; --i) {
        QVERIFY(doc.Undo());
        checkState(doc, states[size_t(i - 1)], QStringLiteral("undo %1").arg(i));
        QVERIFY(doc.History().Bytes() <= doc.History().Limit());
    }
    QVERIFY(!doc.CanUndo());
    QCOMPARE(doc.History().RedoCount(), 3);
    // Redo is kept within the bound too.
    while (doc.Redo()) {
    }
    checkState(doc, states.back(), QStringLiteral("redone"));

    // A smaller bound drops at once; the newest step stays even when it
    // alone is larger.
    doc.History().SetLimit(one + one / 2);
    QCOMPARE(doc.History().UndoCount(), 1);
    doc.History().SetLimit(1);
    QCOMPARE(doc.History().UndoCount(), 1);
    QVERIFY(run(doc, QStringLiteral("move")));
    QCOMPARE(doc.History().UndoCount(), 1);
    QCOMPARE(doc.UndoName(), StepName::Move);
    QVERIFY(doc.Undo());
    checkState(doc, states.back(), QStringLiteral("the one kept"));
    QCOMPARE(doc.History().UndoCount() + doc.History().RedoCount(), 1);
    QCOMPARE(TListHistory::DefaultLimit, qint64(32) * 1024 * 1024);
}

void TstListHistory::fullListStepSize()
{
    TListDocument doc;
    TQIRAData full;
    fixture::FillFullList(full);
    doc.Adopt(full);
    QVERIFY(doc.Data().IsEqual(full));
    doc.BeginStep(StepName::EditChannel);
    doc.Data().Channels.Get(2499)->Name = "Last";
    doc.NotifyChanged();
    const TListState *step = doc.History().NextUndo();
    QVERIFY(step);
    QVERIFY(step->UnpackedList()->IsEqual(full));
    // The figure the bound counts: the bytes stored, the packed list whole
    // for the nearest step, far less than a copy of the records.
    QCOMPARE(step->Bytes, TListHistory::StateBytes(*step));
    QVERIFY(step->Bytes >= step->List.size());
    QVERIFY2(step->Bytes < 1024 * 1024, qPrintable(QString::number(step->Bytes)));
    QVERIFY2(step->Bytes < qint64(2500 * sizeof(TChannelRec)), qPrintable(QString::number(step->Bytes)));
    // The step behind the next one keeps only its difference to it.
    const qint64 whole = doc.History().Bytes();
    doc.BeginStep(StepName::EditChannel);
    doc.Data().Channels.Get(1200)->ServiceID = 4242;
    doc.NotifyChanged();
    QVERIFY2(doc.History().Bytes() - whole < 1024, qPrintable(QString::number(doc.History().Bytes() - whole)));
    QVERIFY(doc.Undo());
    QVERIFY(doc.Undo());
    QVERIFY(doc.Data().IsEqual(full));
    QVERIFY(doc.Redo());
    QVERIFY(doc.Data().Channels.Get(2499)->Name == "Last");
    // An unmodified list replaced keeps one copy, a modified one two.
    TQIRAData other;
    fixture::FillSmallList(other);
    doc.Adopt(other);
    QVERIFY(!doc.History().NextUndo()->Snapshot.isEmpty());
    QVERIFY(doc.History().NextUndo()->Bytes < 2 * 1024 * 1024);
    doc.Adopt(full);
    QVERIFY(doc.History().NextUndo()->Snapshot.isEmpty());
}

void TstListHistory::stepWithoutChangeLeavesNone()
{
    TListDocument doc;
    openBase(doc);
    int historyChanges = 0;
    connect(&doc, &TListDocument::HistoryChanged, this, [&] { ++historyChanges; });
    // A cancelled editor: opened, nothing changed.
    doc.BeginStep(StepName::EditChannel);
    QVERIFY(doc.StepOpen());
    doc.EndStep();
    QVERIFY(!doc.StepOpen());
    QVERIFY(!doc.CanUndo());
    // Changed and changed back.
    doc.BeginStep(StepName::EditChannel);
    const TBoundedText<16> name = doc.Data().Channels.Get(0)->Name;
    doc.Data().Channels.Get(0)->Name = "Other";
    doc.Data().Channels.Get(0)->Name = name;
    doc.NotifyChanged();
    QVERIFY(!doc.CanUndo());
    QCOMPARE(historyChanges, 0);
    // A step left open by a scope closes with it.
    {
        const TListStep step(doc, StepName::Purge);
        QVERIFY(doc.StepOpen());
        doc.Data().BorraNoUsados();
    }
    QVERIFY(!doc.StepOpen());
    QCOMPARE(doc.UndoName(), StepName::Purge);
    QCOMPARE(historyChanges, 1);
    // Opening one while one is open closes the first.
    doc.BeginStep(StepName::Move);
    doc.Data().Channels.Move(0, 1);
    doc.BeginStep(StepName::Delete);
    doc.Data().BorraCanal(0);
    doc.NotifyChanged();
    QCOMPARE(doc.History().UndoCount(), 3);
    QCOMPARE(doc.UndoName(), StepName::Delete);
}

void TstListHistory::noUndoWhileStepOpen()
{
    TListDocument doc;
    openBase(doc);
    QVERIFY(run(doc, QStringLiteral("edit")));
    QVERIFY(run(doc, QStringLiteral("delsat")));
    QVERIFY(doc.Undo());
    const TState before = state(doc);
    int restored = 0;
    connect(&doc, &TListDocument::Restored, this, [&] { ++restored; });
    // A window is open with its step: the list must not change under it.
    doc.BeginStep(StepName::Favourites);
    doc.Data().Channels.Get(0)->Favorites.Set(2, true);
    QVERIFY(!doc.CanUndo());
    QVERIFY(!doc.CanRedo());
    QVERIFY(!doc.Undo());
    QVERIFY(!doc.Redo());
    QCOMPARE(restored, 0);
    QVERIFY(doc.Data().Channels.Get(0)->Favorites[2]);
    doc.NotifyChanged();
    // The window's step is the next back, and the way forward is gone.
    QCOMPARE(doc.UndoName(), StepName::Favourites);
    QVERIFY(!doc.CanRedo());
    QVERIFY(doc.Undo());
    checkState(doc, before, QStringLiteral("before the window"));
    QCOMPARE(restored, 1);
}

void TstListHistory::undoToSavedIsUnmodified()
{
    TListDocument doc;
    openBase(doc);
    QVERIFY(!doc.Modified());
    QVERIFY(run(doc, QStringLiteral("edit")));
    QVERIFY(doc.Modified());
    QVERIFY(doc.Undo());
    QVERIFY(!doc.Modified());
    QVERIFY(doc.Redo());
    QVERIFY(doc.Modified());
    // Saved after the edit: that is the unmodified state now.
    TListFileError error;
    const QString saved = FDir->filePath(QStringLiteral("saved.Txt"));
    QVERIFY(doc.Save(saved, TListFileKind::Text, true, error));
    QVERIFY(!doc.Modified());
    QVERIFY(doc.FileExtended());
    QVERIFY(run(doc, QStringLiteral("move")));
    QVERIFY(doc.Modified());
    QVERIFY(doc.Undo());
    QVERIFY(!doc.Modified());
    QVERIFY(doc.Undo());
    QVERIFY(doc.Modified());
    QCOMPARE(doc.FileName(), saved);
}

void TstListHistory::replacementBringsFileBack()
{
    TListDocument doc;
    openBase(doc);
    QVERIFY(run(doc, QStringLiteral("edit")));
    const TState edited = state(doc);
    QVERIFY(edited.Modified);
    int replaced = 0, changed = 0;
    connect(&doc, &TListDocument::Replaced, this, [&] { ++replaced; });
    connect(&doc, &TListDocument::Changed, this, [&] { ++changed; });
    QVERIFY(run(doc, QStringLiteral("load")));
    QCOMPARE(doc.FileName(), FOtherFile);
    QVERIFY(!doc.Modified());
    QCOMPARE(doc.UndoName(), StepName::OpenFile);
    // Back to the edited list that came from no file, still modified
    // against its own snapshot; announced as a list put in place.
    replaced = changed = 0;
    QVERIFY(doc.Undo());
    checkState(doc, edited, QStringLiteral("before the load"));
    QCOMPARE(replaced, 1);
    QCOMPARE(changed, 0);
    QCOMPARE(doc.RedoName(), StepName::OpenFile);
    QVERIFY(doc.Redo());
    QCOMPARE(doc.FileName(), FOtherFile);
    QVERIFY(!doc.Modified());
    QCOMPARE(doc.FileKind(), TListFileKind::Image);
    // An in-place step is announced as a change.
    replaced = changed = 0;
    QVERIFY(doc.Undo());
    QVERIFY(doc.Undo());
    QCOMPARE(replaced, 1);
    QCOMPARE(changed, 1);
    QVERIFY(!doc.Modified());
}

void TstListHistory::viewComesBackWithStep()
{
    TListDocument doc;
    openBase(doc);
    TListView shown;
    doc.SetViewSource([&] { return shown; });
    TListView back;
    connect(&doc, &TListDocument::Restored, this, [&](const TListView &v) { back = v; });
    shown = TListView{2, {3, 4}, 4, 1};
    QVERIFY(run(doc, QStringLiteral("delsat")));
    shown = TListView{1, {0}, 0, 0};
    QVERIFY(doc.Undo());
    // Where the view was before the delete, and before the undo for the redo.
    QCOMPARE(back.Option, 2);
    QCOMPARE(back.Rows, (std::vector<int>{3, 4}));
    QCOMPARE(back.Current, 4);
    QCOMPARE(back.Top, 1);
    QVERIFY(doc.Redo());
    // The undo was made from another table: the redo shows the step's own.
    QCOMPARE(back.Option, 2);
    QCOMPARE(back.Rows, (std::vector<int>{3, 4}));
    // From the same table, where the view was before the undo.
    QVERIFY(doc.Undo());
    shown = TListView{2, {1}, 1, 0};
    QVERIFY(doc.Redo());
    QVERIFY(doc.Undo());
    QCOMPARE(back.Rows, std::vector<int>{1});
    QCOMPARE(back.Top, 0);
}

void TstListHistory::firstListIsNoStep()
{
    TListDocument doc;
    TListFileError error;
    QVERIFY(doc.Load(FOtherFile, TListFileKind::Image, error));
    QVERIFY(!doc.CanUndo());
    // A file that does not load changes nothing, the history included.
    QVERIFY(!doc.Load(FDir->filePath(QStringLiteral("missing.Dat")), TListFileKind::Image, error));
    QVERIFY(!doc.CanUndo());
    // The same list from the same file again is no step either.
    QVERIFY(doc.Load(FOtherFile, TListFileKind::Image, error));
    QVERIFY(!doc.CanUndo());
    doc.New();
    QCOMPARE(doc.UndoName(), StepName::NewList);
    QVERIFY(doc.Undo());
    QCOMPARE(doc.FileName(), FOtherFile);
    QVERIFY(!doc.Modified());
}

QTEST_GUILESS_MAIN(TstListHistory)
#include "tst_listhistory.moc"
