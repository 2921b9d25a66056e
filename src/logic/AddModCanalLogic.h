// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QList>
#include <QString>

// What the channel wizard decides, apart from its window: when "Continuar" may
// be pressed, which channels the typed data matches, and what creating or
// updating a channel writes into the working copy.

// The wizard's controls as read from the window.
struct TWizardInput {
    TSateliteRec *Satelite = nullptr; // a satellite of the working copy, null: none chosen
    quint16 Frequency = 0;
    int PolarItem = -1; // 0 vertical, 1 horizontal, -1 none chosen
    quint16 Symbol = 0;
    QString Name;
    int TypeItem = -1; // 0 television, 1 radio, -1 none chosen
    quint16 ServiceID = 0;
    quint16 VideoPid = 0;
    quint16 PcrPid = 0;
    quint16 AudioPid = 0;
    quint16 TxtPid = 0;

    bool Radio() const { return TypeItem == 1; }
};

// "Continuar" is enabled: a satellite, a frequency and a symbol rate other than
// 0, a polarity, a type and a name the channel editor would take (not empty, at
// most 16 characters, none it refuses). Service ID and PIDs may be 0.
bool CheckClick(const TWizardInput &in);

// The first row of the candidate window: a channel with nothing set but its
// name ("Nuevo Canal") and type; it has no satellite, transponder or antenna.
TChannelRec NewChannelRow(bool radio);

// Positions, in table order, of the channels on the chosen satellite whose
// name is the typed one by SameName and whose type is the chosen one.
QList<int> WizardCandidates(const TQIRAData &db, const TWizardInput &in);

enum class TWizardChoice {
    Create, // no channel matches
    Update, // exactly one does: Index
    Choose, // several: the user picks in the candidate window
};
struct TWizardDecision {
    TWizardChoice Choice = TWizardChoice::Create;
    int Index = -1;
};
TWizardDecision DecideCandidates(const QList<int> &matches);
// The channel a row of the candidate window stands for: row 0 is the new
// channel (-1), row k the k-th match; -2 for a row that is not there.
int CandidateOfRow(const QList<int> &matches, int row);

enum class TCrearResult {
    Ok,
    NoChannel,     // 2525: the channel table is full
    NoAntena,      // 2526
    NoTransponder, // 2527
    BadInput,      // CheckClick fails, or index names no channel
};
// The error box's message of a result, 0 for Ok and BadInput (the window never
// lets bad input through).
int CrearMessage(TCrearResult r);

// Creates a channel (index -1) or updates the channel at index with the typed
// data, finding or making the antenna and transponder it needs. A new channel
// gets the satellite's first antenna and no lock, scrambling or favourites; an
// update writes name, type, identifiers, satellite and transponder and keeps
// the rest, its antenna too while that is a record of the table. On any
// failure the database is left exactly as it was. recIndex: the channel
// written.
TCrearResult CrearMoficiarCanal(TQIRAData &db, int index, const TWizardInput &in, int &recIndex);
