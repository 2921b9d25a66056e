#include "database/ListHistory.h"

#include "database/QIRAData.h"
#include "support/Lang.h"

#include <QStringList>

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
    return Edit(table) + 2;
}

} // namespace StepName

TListState::TListState() = default;
TListState::~TListState() = default;
TListState::TListState(TListState &&) noexcept = default;
TListState &TListState::operator=(TListState &&) noexcept = default;

namespace {

// What a general-purpose allocator takes for a block of n bytes: a header of
// a word, the whole rounded up to 16, at least 32 (glibc on 64 bits). The
// benchmark holds this against the heap's own figures.
qint64 heapBytes(size_t n)
{
    const size_t chunk = (n + 8 + 15) & ~size_t(15);
    return qint64(chunk < 32 ? 32 : chunk);
}

template <class Rec>
qint64 tableBytes(const TRecordTable<Rec> &table)
{
    const int n = table.Count();
    // The records, the array of pointers to them, the placeholder.
    return n * heapBytes(sizeof(Rec)) + (n > 0 ? heapBytes(size_t(n) * sizeof(void *)) : 0)
        + heapBytes(sizeof(Rec));
}

} // namespace

qint64 TListHistory::ListBytes(const TQIRAData &list)
{
    return heapBytes(sizeof(TQIRAData)) + tableBytes(list.Satelites) + tableBytes(list.Transponders)
        + tableBytes(list.Antenas) + tableBytes(list.Channels);
}

qint64 TListHistory::StateBytes(const TListState &state)
{
    qint64 bytes = qint64(sizeof(TListState)) + qint64(state.View.Rows.size() * sizeof(int))
        + qint64(state.FileName.size()) * 2;
    if (state.List)
        bytes += ListBytes(*state.List);
    if (state.Snapshot)
        bytes += ListBytes(*state.Snapshot);
    return bytes;
}

TListHistory::TListHistory() = default;
TListHistory::~TListHistory() = default;

void TListHistory::SetLimit(qint64 bytes)
{
    FLimit = qMax<qint64>(bytes, 0);
    trim(nullptr);
}

void TListHistory::push(std::deque<TListState> &stack, TListState state)
{
    state.Bytes = StateBytes(state);
    FBytes += state.Bytes;
    stack.push_back(std::move(state));
    trim(&stack);
}

void TListHistory::Record(TListState state)
{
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
        const bool undoSpare = FUndo.size() > (pushed == &FUndo ? 1u : 0u);
        std::deque<TListState> &from = undoSpare ? FUndo : FRedo;
        FBytes -= from.front().Bytes;
        from.pop_front();
    }
}

void TListHistory::Clear()
{
    FUndo.clear();
    FRedo.clear();
    FBytes = 0;
}
