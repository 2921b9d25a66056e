// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "database/TableKind.h"
#include "support/Config.h"

#include <QDateTime>
#include <QString>

#include <vector>

// What differs between two channel lists, table by table: the records only in
// the first (a, the older one: what the receiver holds, the saved list), only
// in the second (b), in both but changed, and in both but moved.
//
// Records carry no identity across lists (a copy is made field by field), so
// records are paired by content, in stages from the strictest key to looser
// ones; within one key the k-th record of a pairs with the k-th of b, so a
// list that descends from the other pairs record by record. A satellite pairs
// by angle, side and name (then by angle and side, then by name, last by its
// transponders: renamed and moved), a transponder by its satellite's pair,
// frequency, polarity and symbol rate (then by frequency and polarity, by
// frequency, by position), an antenna by its satellite's pair and settings, a
// channel by its satellite's pair, name (as the channel matching compares
// names) and service id, then by transponder and service id (renamed), then
// by name under the matching rules, then by transponder and name, then by
// name alone (updated), last by position. Dependants key on the pair of
// their satellite, never on its fields, so an edited satellite does not turn
// its channels into deletes and adds. Every stage sorts once, and moves come
// from one longest increasing run: n log n.

// What a list read from a file of `kind` may have lost (TListSource, beside
// the kinds in database/ListFiles).
TListSource ListSourceOf(TListFileKind kind);

enum class TDiffField {
    // satellite
    SatName, SatAngle, SatEastWest, SatLnbLow, SatLnbHigh, SatLnbType, SatDiseqc12, SatPosition,
    // antenna
    AntSatelite, AntLnbLow, AntLnbHigh, AntUniversal, AntDiseqc, AntVolt012, AntTone22K, AntType, AntVolt1418,
    // transponder
    TpSatelite, TpFrequency, TpSymbol, TpPolar, TpVolt1418, TpTone22K, TpVolt012, TpFec,
    // channel (favourite lists are reported as lists of their own)
    ChSatelite, ChTransponder, ChAntena, ChName, ChServiceID, ChVideoPid, ChAudioPid, ChPcrPid, ChTxtPid,
    ChScramble, ChFavorite, ChLock, ChRadio,
};

struct TFieldChange {
    TDiffField Field;
    bool Loss = false; // the file kind of one side cannot hold the other's value
};

enum class TRowKind {
    Deleted, // only in a
    Added,   // only in b
    Paired,  // in both: changed, moved or both
};

struct TRowDiff {
    TRowKind Kind = TRowKind::Paired;
    // Position in the table (in a favourite list: in that list), -1 on the
    // side that lacks the row.
    int PosA = -1;
    int PosB = -1;
    // The record's position in its table (a favourite list's rows are
    // channels), -1 on the side that lacks the record.
    int RecA = -1;
    int RecB = -1;
    bool Moved = false;
    std::vector<TFieldChange> Fields; // empty: not changed
    // Deleted or added by the file kind (a record or a list entry it cannot
    // hold), or moved by it (a text file groups transponders by satellite).
    bool Loss = false;
    bool MoveLoss = false;
    // Deleted because its satellite went: that satellite's position in a.
    int CascadeSat = -1;

    bool Changed() const { return !Fields.empty(); }
    // Every difference of the row is the format's.
    bool OnlyLosses() const;
};

struct TDiffCounts {
    int Added = 0;
    int Deleted = 0;
    int Changed = 0;
    int Moved = 0;
    int Losses = 0; // rows whose every difference is the format's
    int Rows = 0;
};

struct TTableDiff {
    TTableKind Table = TTableKind::Channels;
    int FavoriteList = 0; // 1..8: the favourite list of that number (Table is Channels)
    int CountA = 0;
    int CountB = 0;
    // In the order of b, each deleted row after the row it followed in a.
    std::vector<TRowDiff> Rows;
    TDiffCounts Counts;
};

struct TCompareOptions {
    TListSource SourceA = TListSource::Memory;
    TListSource SourceB = TListSource::Memory;
    // When two channels of one name on one satellite are the same.
    TCompareData Rules;
};

struct TListDiff {
    // Channels, satellites, antennas, transponders, then favourite lists 1 to 8.
    std::vector<TTableDiff> Tables;
    quint16 LNumberA = 0, LNumberB = 0;
    bool SignatureA = false, SignatureB = false;

    bool Equal() const;
    // Equal apart from what a file kind cannot hold.
    bool EqualButLosses() const;
    const TTableDiff &Table(TTableKind table, int favoriteList = 0) const;
};

TListDiff CompareLists(const TQIRAData &a, const TQIRAData &b, const TCompareOptions &options = {});

// ---- Texts ------------------------------------------------------------------
// `plain`: English words for qira-cli; otherwise the catalogue's words and the
// table views' cell texts.

// The table's name ("Canales", "Favoritos 3").
QString DiffTableName(const TTableDiff &table, bool plain);
QString DiffFieldName(TDiffField field, bool plain);
// The field's value in the record at `rec` of its table of `db`.
QString DiffFieldValue(const TQIRAData &db, TDiffField field, int rec, bool plain);
// How a row names its record: channel name, satellite name, "Sat 12663H".
QString DiffRecordLabel(const TQIRAData &db, TTableKind table, int rec, bool plain);
// "Canales: 12 nuevos, 3 borrados, 40 cambiados, 210 movidos"; "sin cambios"
// when nothing differs; the format's share at the end.
QString DiffSummaryLine(const TTableDiff &table, bool plain);

// ---- Before a write -------------------------------------------------------------
// `d` compares what the receiver holds (a) with the list about to replace it (b).

// Records (or favourite entries) of the receiver that the write removes.
bool WriteLoses(const TListDiff &d);
// "El receptor perderá 3 canales y 1 satélite; 40 canales cambian; ...
// (según la copia del 2027-01-04 10:22)." with the time `copied` of the copy
// a was read from, when given.
QString WritePreviewText(const TListDiff &d, const QDateTime &copied = {});
