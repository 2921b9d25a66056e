// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"
#include "import/FindQIRAData.h"
#include "logic/Columns.h"
#include "support/Config.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TProgress;

// Merging an imported list into the current one: the proposed rows, applying
// the marked ones on a copy, and what the difference viewer offers instead.
// No widgets: the update window and the command line share this.

enum class TMergeAction { Update, Add };

// One proposed change. Source is a channel of the import; Target, for an
// Update row, the channel of the current list it overwrites.
struct TMergeRow {
    TChannelRec *Source = nullptr;
    TMergeAction Action = TMergeAction::Update;
    TChannelRec *Target = nullptr;
    bool Marked = true;
    // The identifiers the import's kind carries (TChannelIds): an Update
    // keeps the target's own for the others.
    unsigned Carries = IdAll;
};

// What stopped an apply, with the row it stopped at.
struct TMergeResult {
    enum TStop {
        None,
        Cancelled,
        ChannelLimit,  // 3021: the list already holds MaxChannels or more
        NoSatelite,    // 3022
        NoTransponder, // 3023
        NoAntena,      // 3024
        BadRow,        // a row that does not belong to these lists
    };
    TStop Stop = None;
    int Row = -1;

    bool Ok() const { return Stop == None; }
    // The catalogue message of the stop, 0 for none, cancel and a bad row.
    int Message() const;
    // Its text as the error box shows it (3021 with the limit filled in).
    QString Text() const;
};

// The rows of a merge of `import` into `current`. Both lists must outlive it
// and stay unchanged: the index over `current` is built once, here.
class TMergeLista {
public:
    // `carries`: the identifiers the import's kind holds (its row of the
    // list file kinds); the matching and the Update rows use only those.
    TMergeLista(const TQIRAData &current, const TQIRAData &import, unsigned carries = IdAll);
    ~TMergeLista();
    TMergeLista(const TMergeLista &) = delete;
    TMergeLista &operator=(const TMergeLista &) = delete;

    // Computes the rows anew, every one marked: Update rows (when `update`)
    // then Add rows (when `add`), each in import order. The duplicate check of
    // the Add rows reports to `progress` and stops when it is cancelled; the
    // result is then false and no Add rows are made.
    bool BuildLista(const TCompareData &rules, bool update, bool add, TProgress *progress = nullptr);

    std::vector<TMergeRow> Rows;
    // By current position: the channel already has an equal imported channel.
    const std::vector<bool> &HasEqual() const { return FHasEqual; }
    const TQIRAData &Current() const { return FCurrent; }
    const TQIRAData &Import() const { return FImport; }

    // An imported channel can be a row's source: its satellite and
    // transponder are records of the import.
    static bool IsSource(const TChannelRec &channel);

private:
    void joinRepeated(QList<TChannelRec *> &addList, TProgress *progress, bool *cancelled) const;

    const TQIRAData &FCurrent;
    const TQIRAData &FImport;
    unsigned FCarries;
    std::unique_ptr<TFindQIRAData> FIndex;
    std::vector<bool> FHasEqual;
};

// How the apply finds or creates the records a channel links to. Keyed keeps
// lookup tables and usage counts built once; Plain runs the database's own
// find-or-create operations, which scan. Both pick the same records.
enum class TMergeLookup { Keyed, Plain };

// Applies the marked rows (Targets in `current`, Sources in the import) to a
// copy of `current` and copies it back only when every row succeeded; on any
// stop `current` is unchanged. Reports to `progress` every ten rows and
// checks for a cancel at every row.
TMergeResult UpdateData(TQIRAData &current, const std::vector<TMergeRow> &rows, TProgress *progress = nullptr,
                        TMergeLookup lookup = TMergeLookup::Keyed);

// Links `target` (a channel of `data`) for `source` and takes its
// identifiers. A new channel also takes the name and kind and starts in no
// favourite list, unlocked. An existing one keeps its satellite and antenna
// (one that is not a record is found or created as for a new channel) and
// takes the transponder on its own satellite, and only the identifiers in
// `carries` (TChannelIds). None or the stop.
TMergeResult::TStop FillChannelData(TQIRAData &data, TChannelRec &target, const TChannelRec &source, bool isNew,
                                    unsigned carries = IdAll);

// ---- The update window's list ---------------------------------------------

// Columns of the update window's list (captions 3008 to 3017).
std::vector<TColumnDef> MergeColumns();
// The text of a row's cell, from its Source.
QString MergeCell(const TMergeRow &row, int column);

// ---- Difference viewer ------------------------------------------------------

// Imported channels that could serve a row, in the order they are offered,
// and which one is the row's source (-1 when it is not among them).
struct TAlternatives {
    QList<TChannelRec *> Channels;
    int Selected = -1;
};

// Update rows: the imported channels on the target's satellite position with
// the target's name (SameName) that are not equal to it, in import order.
TAlternatives BuildAllChannels(const TQIRAData &import, const TChannelRec &target, const TChannelRec *source,
                               const TCompareData &rules);
// Add rows: with JoinRepeated on, the imported channels sharing the source's
// key, in index order; none otherwise.
TAlternatives BuildRepeatChannels(const TQIRAData &import, const TChannelRec &source, const TCompareData &rules);

// "CNN (2)": the name and " (" cut to 18 characters, the number from 1, ")".
QString AlternativeText(const TChannelRec &channel, int number);
// The viewer's nine value lines, "caption: value", in the order Nombre,
// Satélite, Frecuencia, Symbol, Service ID, Video, Audio, Txt, Pcr.
QStringList ValueLines(const TChannelRec &channel);
