// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/ListFiles.h"
#include "database/TableKind.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <deque>
#include <memory>
#include <vector>

class TQIRAData;

// Names of the history's steps: catalogue numbers, so that the menu speaks
// the language chosen when it is shown, not when the step was made.
namespace StepName {
inline constexpr int EditChannel = 5010;
inline constexpr int CreateChannel = 5011;
inline constexpr int CopyChannel = 5012;
inline constexpr int EditSatelite = 5013;
inline constexpr int CreateSatelite = 5014;
inline constexpr int CopySatelite = 5015;
inline constexpr int EditAntena = 5016;
inline constexpr int CreateAntena = 5017;
inline constexpr int CopyAntena = 5018;
inline constexpr int EditTransponder = 5019;
inline constexpr int CreateTransponder = 5020;
inline constexpr int CopyTransponder = 5021;
inline constexpr int Delete = 5022;
inline constexpr int Move = 5023;
inline constexpr int MoveTo = 5024;
inline constexpr int Group = 5025;
inline constexpr int Drop = 5026;
inline constexpr int NewList = 5027;
inline constexpr int OpenFile = 5028;
inline constexpr int FromReceiver = 5029;
inline constexpr int Repair = 5030;
inline constexpr int Purge = 5031;
inline constexpr int Merge = 5032;
inline constexpr int Favourites = 5033;
inline constexpr int Wizard = 5034;
inline constexpr int Recover = 5035;
inline constexpr int SortBy = 5700;   // "Ordenar por %s"
inline constexpr int OrderLike = 5701;
inline constexpr int DeleteDuplicates = 5702; // "Borrar %d canales repetidos"
inline constexpr int MoveToTransponder = 5703; // "Pasar %d canales a otro transponder"

// The editor's step for a record of `table`: edited, created, or created as
// a copy of another.
int Edit(TTableKind table);
int Create(TTableKind table);
int Copy(TTableKind table);
} // namespace StepName

// What fills a step name's placeholders, in the language chosen when it is
// shown: the captions `Words` (catalogue numbers, joined by commas) for the
// first, then the `Numbers` ("Ordenar por Nombre, Satélite", "Bloquear 120
// canales").
struct TStepArgs {
    std::vector<int> Words;
    std::vector<int> Numbers;
};
// The name of a step as the Edición menu shows it.
QString StepText(int name, const TStepArgs &args);

// What the list's view showed when a step was made, for undo to show the
// same place again: the option (1 channels .. 4 transponders, 5 tools), the
// selected rows (ascending), the current row and the row at the top.
struct TListView {
    int Option = 0;
    std::vector<int> Rows;
    int Current = -1;
    int Top = -1;
};

// One state of the working list that undo or redo can go back to, kept in
// the packed form of the recovery file (PackList): a few bytes a record
// instead of a record each, and nothing shared with the working list. A
// state taken before a whole-list replacement also keeps the file and the
// snapshot of that list, so going back to it is going back to that file.
// In the history only the nearest state of each stack holds its list whole;
// each of the others holds the difference to its neighbour nearer the
// present (a one-channel edit costs a few dozen bytes).
struct TListState {
    TListState();
    ~TListState();
    TListState(TListState &&) noexcept;
    TListState &operator=(TListState &&) noexcept;

    int Name = 0;
    TStepArgs Args;
    // Packed, or the difference described above while Difference is set.
    QByteArray List;
    bool Difference = false;
    bool Replacement = false;
    // Replacement only, packed; empty when the snapshot equalled the list.
    QByteArray Snapshot;
    QString FileName;
    TListFileKind FileKind = TListFileKind::Image;
    bool FileExtended = false;
    TListView View;
    // Memory held, counted against the history's bound.
    qint64 Bytes = 0;

    // The list (the snapshot) unpacked; null while it is held as a
    // difference (or, for the snapshot, when there is none).
    std::unique_ptr<TQIRAData> UnpackedList() const;
    std::unique_ptr<TQIRAData> UnpackedSnapshot() const;
};

// The undo and redo stacks of the working list, bounded by memory: when a
// step takes them over the bound, the oldest steps go (the redo step
// farthest away once no undo step is left), but the one just put in stays
// even when it alone is larger than the bound. Knows nothing of documents:
// TListDocument decides what goes in and puts back what comes out.
class TListHistory {
public:
    static constexpr qint64 DefaultLimit = qint64(32) << 20;

    TListHistory();
    ~TListHistory();
    TListHistory(const TListHistory &) = delete;
    TListHistory &operator=(const TListHistory &) = delete;

    qint64 Limit() const { return FLimit; }
    // A smaller bound drops steps at once.
    void SetLimit(qint64 bytes);
    qint64 Bytes() const { return FBytes; }

    int UndoCount() const { return int(FUndo.size()); }
    int RedoCount() const { return int(FRedo.size()); }
    // The next step back or forward; null when there is none.
    const TListState *NextUndo() const { return FUndo.empty() ? nullptr : &FUndo.back(); }
    const TListState *NextRedo() const { return FRedo.empty() ? nullptr : &FRedo.back(); }

    // A new step: the way forward is gone.
    void Record(TListState state);
    // Takes the next step back (or forward) out; the caller has CanUndo
    // (CanRedo) checked.
    TListState TakeUndo();
    TListState TakeRedo();
    // Puts a state where the step just taken out leads back to, keeping the
    // other stack.
    void PushUndo(TListState state);
    void PushRedo(TListState state);
    void Clear();

    // Memory a state holds: what it stores, its view and file name.
    static qint64 StateBytes(const TListState &state);

private:
    void push(std::deque<TListState> &stack, TListState state);
    // The state's list stored anew (as a difference to its nearer
    // neighbour, or whole again), its bytes counted again.
    void reform(TListState &state, QByteArray list, bool difference);
    TListState take(std::deque<TListState> &stack);
    // Drops the oldest states while over the bound; `pushed` is the stack
    // that has just got one.
    void trim(const std::deque<TListState> *pushed);

    std::deque<TListState> FUndo; // oldest first
    std::deque<TListState> FRedo; // farthest first
    qint64 FLimit = DefaultLimit;
    qint64 FBytes = 0;
};
