// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/ListHistory.h"

#include "database/ListPack.h"
#include "database/QIRAData.h"
#include "support/Lang.h"

#include <QStringList>

// Builds the captions of history steps and keeps the undo and redo stacks of packed lists within a
// memory bound. The back of a stack is the state nearest the present and holds its list whole;
// those before it hold byte differences to their next neighbour. Pushing turns the old back into a
// difference against the newcomer, and taking rebuilds the new back from the state just removed,
// so states leave from the back, or from the front when trimmed. FBytes is the sum of the Bytes of
// both stacks, and whatever adds, removes or re-forms a state has to adjust it.
QString StepText(int name, const TStepArgs &args)
{
    QStringList values;
    if (!args.Words.empty()) {
        QStringList words;
        for (const int w : args.Words)
            words << LangText(w);
        values << words.join(QStringLiteral(", "));
    }
    for (const int n : args.Numbers)
        values << QString::number(n);
    return FormatText(LangText(name), values);
}

#include <cstring>

namespace StepName {

int Edit(TTableKind table)
{
    switch (table) {
    case TTableKind::Channels:
        return EditChannel;
    case TTableKind::Satelites:
        return EditSatelite;
    case TTableKind::Antenas:
        return EditAntena;
    case TTableKind::Transponders:
        break;
    }
    return EditTransponder;
}

// The create and copy names follow each edit name, table by table.
int Create(TTableKind table)
{
    return Edit(table) + 1;
}

int Copy(TTableKind table)
{
    // Relies on the three numbers of a table being consecutive: for Antenas, 5016 + 2 gives
    // CopyAntena, 5018.
    return Edit(table) + 2;
}

} // namespace StepName


namespace {

// A difference: the lengths of the head and the tail the older list shares
// with the nearer one, then the older list's middle, compressed once it is
// large (a move renumbers references through the rest of the list).
constexpr int DiffHeader = 9;
constexpr qsizetype CompressFrom = 16384;

void putU32(char *p, quint32 v)
{
    // Native byte order is enough, as a difference is read back by getU32 in the same program;
    // memcpy spares p from having to be aligned.
    std::memcpy(p, &v, sizeof v);
}

quint32 getU32(const char *p)
{
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

QByteArray differenceTo(const QByteArray &older, const QByteArray &nearer)
{
    const qsizetype most = qMin(older.size(), nearer.size());
    qsizetype head = 0;
    while (head < most && older[head] == nearer[head])
        ++head;
    qsizetype tail = 0;
    // The tail may not reach into the head: for older "aa" and nearer "aaa" the head is 2, so the
    // tail stays 0 and the middle is empty. Without the bound the tail would be 2 as well and the
    // middle's length negative.
    while (tail < most - head && older[older.size() - 1 - tail] == nearer[nearer.size() - 1 - tail])
        ++tail;
    const QByteArrayView middle(older.constData() + head, older.size() - head - tail);
    const bool compress = middle.size() >= CompressFrom;
    const QByteArray body = compress ? qCompress(middle.toByteArray(), 1) : middle.toByteArray();
    QByteArray d(DiffHeader, Qt::Uninitialized);
    // Bytes 0 to 3 hold the head, 4 to 7 the tail and byte 8 the compression flag, which makes up
    // DiffHeader's 9.
    putU32(d.data(), quint32(head));
    putU32(d.data() + 4, quint32(tail));
    d[8] = char(compress);
    d.append(body);
    return d;
}

// Made by differenceTo from the same `nearer`: nothing here came from outside.
QByteArray wholeFrom(const QByteArray &difference, const QByteArray &nearer)
{
    Q_ASSERT(difference.size() >= DiffHeader);
    const qsizetype head = getU32(difference.constData()), tail = getU32(difference.constData() + 4);
    const QByteArray body = difference.mid(DiffHeader);
    QByteArray whole = nearer.left(head);
    whole.append(difference[8] ? qUncompress(body) : body);
    whole.append(nearer.right(tail));
    return whole;
}

std::unique_ptr<TQIRAData> unpacked(const QByteArray &packed)
{
    auto db = std::make_unique<TQIRAData>();
    // An empty array is how a state says it has no snapshot, so it gives null just as refused
    // bytes do.
    if (packed.isEmpty() || !UnpackList(packed, *db))
        return nullptr;
    return db;
}

} // namespace

TListState::TListState() = default;
TListState::~TListState() = default;
TListState::TListState(TListState &&) noexcept = default;
TListState &TListState::operator=(TListState &&) noexcept = default;

std::unique_ptr<TQIRAData> TListState::UnpackedList() const
{
    return Difference ? nullptr : unpacked(List);
}

std::unique_ptr<TQIRAData> TListState::UnpackedSnapshot() const
{
    return unpacked(Snapshot);
}

qint64 TListHistory::StateBytes(const TListState &state)
{
    // QString holds UTF-16, hence two bytes for each unit of the file name.
    return qint64(sizeof(TListState)) + qint64(state.View.Rows.size() * sizeof(int))
        + qint64(state.FileName.size()) * 2 + state.List.size() + state.Snapshot.size();
}

TListHistory::TListHistory() = default;
TListHistory::~TListHistory() = default;

void TListHistory::SetLimit(qint64 bytes)
{
    FLimit = qMax<qint64>(bytes, 0);
    // Nothing was just put in, so no stack is shielded, yet trim still stops at one remaining
    // state, even with a bound of 0.
    trim(nullptr);
}

void TListHistory::reform(TListState &state, QByteArray list, bool difference)
{
    // The old size has to come off before List changes; the new one is added once the state has
    // its final form.
    FBytes -= state.Bytes;
    state.List = std::move(list);
    state.Difference = difference;
    state.Bytes = StateBytes(state);
    FBytes += state.Bytes;
}

void TListHistory::push(std::deque<TListState> &stack, TListState state)
{
    Q_ASSERT(!state.Difference);
    // The old back is still whole here, and so is the new state, as the difference needs. This has
    // to come before state is moved into the stack.
    if (!stack.empty())
        reform(stack.back(), differenceTo(stack.back().List, state.List), true);
    state.Bytes = StateBytes(state);
    FBytes += state.Bytes;
    stack.push_back(std::move(state));
    trim(&stack);
}

void TListHistory::Record(TListState state)
{
    // Redo goes before the push, so that its bytes don't make trim drop undo steps.
    for (const TListState &gone : FRedo)
        FBytes -= gone.Bytes;
    FRedo.clear();
    push(FUndo, std::move(state));
}

void TListHistory::PushUndo(TListState state)
{
    push(FUndo, std::move(state));
}

void TListHistory::PushRedo(TListState state)
{
    push(FRedo, std::move(state));
}

TListState TListHistory::take(std::deque<TListState> &stack)
{
    Q_ASSERT(!stack.empty());
    TListState state = std::move(stack.back());
    stack.pop_back();
    FBytes -= state.Bytes;
    // The state taken out is whole, so it can restore its neighbour, which then serves the next
    // take in the same way.
    if (!stack.empty())
        reform(stack.back(), wholeFrom(stack.back().List, state.List), false);
    return state;
}

TListState TListHistory::TakeUndo()
{
    return take(FUndo);
}

TListState TListHistory::TakeRedo()
{
    return take(FRedo);
}

void TListHistory::trim(const std::deque<TListState> *pushed)
{
    // The state just put in is the last of its stack; it is never the one to go.
    while (FBytes > FLimit && FUndo.size() + FRedo.size() > 1) {
        // With the new state on undo, one undo entry must stay: at 1 undo and 2 redo, 1 > 1 fails
        // and the farthest redo goes. Otherwise undo may be emptied first. Since two states or
        // more remain in all, the chosen stack is not empty.
        const bool undoSpare = FUndo.size() > (pushed == &FUndo ? 1u : 0u);
        std::deque<TListState> &from = undoSpare ? FUndo : FRedo;
        FBytes -= from.front().Bytes;
        // The front can go without re-forming another state, because differences refer towards the
        // back and none is built on the front.
        from.pop_front();
    }
}

void TListHistory::Clear()
{
    FUndo.clear();
    FRedo.clear();
    FBytes = 0;
}
