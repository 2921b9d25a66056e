// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/ListFiles.h"
#include "database/ListHistory.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TProgress;
class TQIRAData;

// What a file was when the program last read or wrote it: another program
// that writes it changes at least one of the three.
struct TFileStamp {
    qint64 Size = -1;
    QDateTime Written;
    QByteArray Hash;

    // The file as it is now; Size -1 when it cannot be read.
    static TFileStamp Of(const QString &fileName);
    friend bool operator==(const TFileStamp &, const TFileStamp &) = default;
};

// The working channel list of the program and its snapshot, the state last
// loaded or saved. The list counts as modified while the two differ; no flag
// is kept. Views, editors and tools change the list in place and call
// NotifyChanged; whatever replaces the whole list goes through here.
//
// The document keeps the undo history too: a command that changes the list
// in place opens a step (BeginStep) just before it does, and the step closes
// with NotifyChanged or EndStep; Load, Adopt, Recover and New make their step by
// themselves once a list is open. Undo and redo put a step's list back in
// place of the working one (its records are reused, so whoever holds the
// list keeps a valid one); the snapshot is left alone, so undoing back to the
// saved list shows it unmodified.
class TListDocument : public QObject {
    Q_OBJECT
public:
    explicit TListDocument(QObject *parent = nullptr);
    ~TListDocument() override;

    TQIRAData &Data() { return *FData; }
    const TQIRAData &Data() const { return *FData; }
    const TQIRAData &Snapshot() const { return *FSnapshot; }
    bool Modified() const;
    // A list has been loaded, adopted or created since the start.
    bool IsOpen() const { return FOpen; }
    // The file the list came from or last went to; empty when it has none
    // (new, or read from the receiver).
    QString FileName() const { return FFileName; }
    TListFileKind FileKind() const { return FFileKind; }
    // That file is a text file read or last written extended.
    bool FileExtended() const { return FFileExtended; }

    // Reads the file into a scratch list that becomes the list and its
    // snapshot on success; on failure nothing changes.
    bool Load(const QString &fileName, TListFileKind kind, TListFileError &error, TProgress *progress = nullptr);
    // Writes the list; on success the snapshot becomes a copy of it. An image
    // save sets every channel's Favorite from its first list, as the receiver
    // keeps it.
    bool Save(const QString &fileName, TListFileKind kind, bool extended, TListFileError &error);
    // A list read elsewhere (from the receiver) becomes the list and its
    // snapshot; `step` names it in the history.
    void Adopt(const TQIRAData &list, int step = StepName::FromReceiver);
    // A list brought back from a recovery file becomes the list, with the
    // name it had; the snapshot is cleared, so it counts as modified until
    // it is saved.
    void Recover(const TQIRAData &list, const QString &fileName, TListFileKind kind);
    // An empty list with a signature, unmodified until it is changed.
    void New();
    // The list was stored elsewhere (written to the receiver).
    void MarkSaved();
    // This program loaded or saved `fileName` in this run and the file has
    // changed since (another program wrote it): a save onto it asks first.
    bool ChangedOnDisk(const QString &fileName) const;
    // The list was changed in place; closes the open step.
    void NotifyChanged();

    // A user command is about to change the list in place: the list as it is
    // now becomes the step `name` (a catalogue number) to go back to. The
    // step stays open (no undo meanwhile) until NotifyChanged or EndStep,
    // which drop it when the list ended up as it was. Opening a step while
    // one is open closes that one first.
    void BeginStep(int name, const TStepArgs &args = {});
    void EndStep();
    bool StepOpen() const { return FOpenStep != nullptr; }

    // Refused (false, nothing changes) while a step is open or when there
    // is nothing to undo or redo.
    bool CanUndo() const;
    bool CanRedo() const;
    bool Undo();
    bool Redo();
    // The catalogue number of the next step back or forward; 0 when none.
    int UndoName() const;
    int RedoName() const;
    // The same with its placeholders filled (StepText); empty when none.
    QString UndoText() const;
    QString RedoText() const;
    TListHistory &History() { return FHistory; }
    const TListHistory &History() const { return FHistory; }
    // Where the list's view is, kept with every step made from here on.
    void SetViewSource(std::function<TListView()> source) { FViewSource = std::move(source); }

signals:
    // Load, Adopt, Recover or New put another list in place, or undo or
    // redo went back over one of them.
    void Replaced();
    // The list or its modified state changed without being replaced.
    void Changed();
    // The steps back or forward changed.
    void HistoryChanged();
    // Undo or redo put a step in place (after Replaced or Changed); `view`
    // is where the view was when the list was as it is now.
    void Restored(const TListView &view);

private:
    void replace(const TQIRAData &list, const TQIRAData &snapshot, const QString &fileName, TListFileKind kind,
                 bool extended, int step);
    // The document as it is now, as a step named `name`.
    TListState current(int name, bool replacement) const;
    // Puts `state` in place.
    void restore(TListState &state);
    bool moveStep(bool back);

    std::unique_ptr<TQIRAData> FData;
    std::unique_ptr<TQIRAData> FSnapshot;
    QString FFileName;
    TListFileKind FFileKind = TListFileKind::Image;
    bool FFileExtended = false;
    bool FOpen = false;
    TListHistory FHistory;
    std::unique_ptr<TListState> FOpenStep;
    std::function<TListView()> FViewSource;
    // The files loaded or saved in this run, by absolute path, as they were then.
    QHash<QString, TFileStamp> FStamps;
    void stamp(const QString &fileName);
};

// A step open for as long as it lives: for commands that run a window which
// may or may not change the list.
class TListStep {
public:
    TListStep(TListDocument &document, int name, const TStepArgs &args = {}) : FDocument(document)
    {
        FDocument.BeginStep(name, args);
    }
    ~TListStep() { FDocument.EndStep(); }
    TListStep(const TListStep &) = delete;
    TListStep &operator=(const TListStep &) = delete;

private:
    TListDocument &FDocument;
};
