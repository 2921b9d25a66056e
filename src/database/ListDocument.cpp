// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/ListDocument.h"

#include "database/ListPack.h"
#include "database/QIRAData.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

TFileStamp TFileStamp::Of(const QString &fileName)
{
    TFileStamp stamp;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return stamp;
    // The fields are filled only once the whole file has been hashed, so a failed open or read
    // leaves the default stamp with Size -1, never a half-filled one.
    stamp.Size = file.size();
    stamp.Written = QFileInfo(file).lastModified().toUTC();
    stamp.Hash = hash.result();
    return stamp;
}

namespace {
// A relative and an absolute name of one file share an entry as long as the current folder stays
// the same; symbolic links are not resolved.
QString stampKey(const QString &fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}
} // namespace

void TListDocument::stamp(const QString &fileName)
{
    FStamps.insert(stampKey(fileName), TFileStamp::Of(fileName));
}

// A file without a usable stamp, never loaded or saved here or unreadable when stamped, counts as
// unchanged.
bool TListDocument::ChangedOnDisk(const QString &fileName) const
{
    const auto known = FStamps.constFind(stampKey(fileName));
    if (known == FStamps.cend() || known->Size < 0)
        return false;
    // Gone since is no overwrite of anyone's work.
    if (!QFileInfo::exists(fileName))
        return false;
    // This reads and hashes the whole file again. A file that exists but can no longer be read
    // gives Size -1 and so counts as changed.
    return TFileStamp::Of(fileName) != *known;
}

TListDocument::TListDocument(QObject *parent)
    : QObject(parent), FData(std::make_unique<TQIRAData>()), FSnapshot(std::make_unique<TQIRAData>())
{
}

TListDocument::~TListDocument() = default;

bool TListDocument::Modified() const
{
    return !FSnapshot->IsEqual(*FData);
}

TListState TListDocument::current(int name, bool replacement) const
{
    TListState state;
    state.Name = name;
    state.List = PackList(*FData);
    state.Replacement = replacement;
    // An empty Snapshot is the mark for "same as List", which restore relies on. A step made in
    // place keeps neither snapshot nor file fields, as undoing it leaves those of the document
    // alone.
    if (replacement) {
        // Most lists are replaced unmodified: then one copy serves for both.
        if (Modified())
            state.Snapshot = PackList(*FSnapshot);
        state.FileName = FFileName;
        state.FileKind = FFileKind;
        state.FileExtended = FFileExtended;
    }
    if (FViewSource)
        state.View = FViewSource();
    return state;
}

void TListDocument::replace(const TQIRAData &list, const TQIRAData &snapshot, const QString &fileName,
                            TListFileKind kind, bool extended, int step)
{
    // The open step belongs to the old list. Closed after the Assign below, it would be compared
    // with the new list and record the replacement as an edit in place.
    EndStep();
    // Nothing to go back to before the first list; nor when the same list
    // from the same place comes again.
    const bool same = FData->IsEqual(list) && FSnapshot->IsEqual(snapshot) && FFileName == fileName
                      && FFileExtended == extended;
    // current() packs the working list, its snapshot and file fields, so it has to run before they
    // are overwritten. Even when nothing is recorded, the assignments and Replaced still follow.
    if (FOpen && !same) {
        FHistory.Record(current(step, true));
        emit HistoryChanged();
    }
    FData->Assign(list);
    FSnapshot->Assign(snapshot);
    FFileName = fileName;
    FFileKind = kind;
    FFileExtended = extended;
    FOpen = true;
    emit Replaced();
}

bool TListDocument::Load(const QString &fileName, TListFileKind kind, TListFileError &error, TProgress *progress)
{
    TQIRAData scratch;
    if (!ReadListFileInto(fileName, kind, scratch, error, progress))
        return false;
    replace(scratch, scratch, fileName, kind, kind == TListFileKind::Text && scratch.TextExtended,
            StepName::OpenFile);
    stamp(fileName);
    return true;
}

bool TListDocument::Save(const QString &fileName, TListFileKind kind, bool extended, TListFileError &error)
{
    if (!SaveListFile(fileName, kind, *FData, extended, error))
        return false;
    // The writer gets the working list itself and may alter it, so the snapshot is copied after
    // the write; copied before, it could leave the list modified right after a save. No history
    // step is made.
    FSnapshot->Assign(*FData);
    FFileName = fileName;
    FFileKind = kind;
    // The flag holds for text files only: an image saved with `extended` true still stores false.
    FFileExtended = kind == TListFileKind::Text && extended;
    stamp(fileName);
    emit Changed();
    return true;
}

void TListDocument::Adopt(const TQIRAData &list, int step)
{
    replace(list, list, QString(), TListFileKind::Image, false, step);
}

void TListDocument::Recover(const TQIRAData &list, const QString &fileName, TListFileKind kind)
{
    const TQIRAData none;
    replace(list, none, fileName, kind, false, StepName::Recover);
}

void TListDocument::New()
{
    TQIRAData list;
    list.SignatureFound = true;
    list.LNumber = 0;
    // Nothing is lost by closing a new list nobody touched: not modified.
    replace(list, list, QString(), TListFileKind::Image, false, StepName::NewList);
}

void TListDocument::MarkSaved()
{
    FSnapshot->Assign(*FData);
    emit Changed();
}

void TListDocument::NotifyChanged()
{
    // Closing first means that slots of Changed already find the step in the history and undo
    // available.
    EndStep();
    emit Changed();
}

void TListDocument::BeginStep(int name, const TStepArgs &args)
{
    EndStep();
    // The state waits outside the history until EndStep knows whether the command changed
    // anything.
    FOpenStep = std::make_unique<TListState>(current(name, false));
    FOpenStep->Args = args;
}

void TListDocument::EndStep()
{
    if (!FOpenStep)
        return;
    // Moving the step out first clears FOpenStep on both paths below, so a dropped step does not
    // block undo and slots of HistoryChanged see none open.
    std::unique_ptr<TListState> step = std::move(FOpenStep);
    // A command that ended without a change (a cancelled editor) leaves no step.
    if (step->List == PackList(*FData))
        return;
    FHistory.Record(std::move(*step));
    emit HistoryChanged();
}

bool TListDocument::CanUndo() const
{
    return !FOpenStep && FHistory.NextUndo();
}

bool TListDocument::CanRedo() const
{
    return !FOpenStep && FHistory.NextRedo();
}

int TListDocument::UndoName() const
{
    const TListState *step = FHistory.NextUndo();
    return step ? step->Name : 0;
}

int TListDocument::RedoName() const
{
    const TListState *step = FHistory.NextRedo();
    return step ? step->Name : 0;
}

QString TListDocument::UndoText() const
{
    const TListState *step = FHistory.NextUndo();
    return step ? StepText(step->Name, step->Args) : QString();
}

QString TListDocument::RedoText() const
{
    const TListState *step = FHistory.NextRedo();
    return step ? StepText(step->Name, step->Args) : QString();
}

bool TListDocument::Undo()
{
    return moveStep(true);
}

bool TListDocument::Redo()
{
    return moveStep(false);
}

// Each move swaps the document with one step. With edits A to B to C, undo takes the step holding
// B, pushes C for redo under that step's name, and puts B in place; redo then takes C and pushes B
// back.
bool TListDocument::moveStep(bool back)
{
    if (back ? !CanUndo() : !CanRedo())
        return false;
    TListState step = back ? FHistory.TakeUndo() : FHistory.TakeRedo();
    // The way to where the document is now, under the same name and of the
    // same kind.
    TListState now = current(step.Name, step.Replacement);
    // current() leaves Args empty; copied over, they let the redo text fill its placeholders as
    // the undo text did.
    now.Args = step.Args;
    // A view of another table than the step's tells nothing about it: going
    // the other way shows the step's own place.
    if (now.View.Option != step.View.Option)
        now.View = step.View;
    if (back)
        FHistory.PushRedo(std::move(now));
    else
        FHistory.PushUndo(std::move(now));
    restore(step);
    return true;
}

void TListDocument::restore(TListState &state)
{
    // Packed here from lists that were whole: it unpacks.
    UnpackList(state.List, *FData);
    if (state.Replacement) {
        // An empty Snapshot means the list was unmodified when the step was made, so List is
        // unpacked a second time and Modified() is false again.
        UnpackList(state.Snapshot.isEmpty() ? state.List : state.Snapshot, *FSnapshot);
        FFileName = state.FileName;
        FFileKind = state.FileKind;
        FFileExtended = state.FileExtended;
        emit Replaced();
    } else {
        emit Changed();
    }
    // By now the list, file fields and both history directions are settled, so slots can query the
    // document; Restored comes last, once views have taken in the list.
    emit HistoryChanged();
    emit Restored(state.View);
}
