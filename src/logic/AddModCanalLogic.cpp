// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/AddModCanalLogic.h"

#include "database/ChannelNames.h"
#include "logic/RecordLogic.h"
#include "support/Lang.h"

namespace {

// Taken from the record's own field, so the length check, the conversion and the stored name share
// one limit.
constexpr int NameLength = decltype(TChannelRec::Name)::MaxLength;

// The table can give a record: room to append, or one no channel uses (the
// rule FindAntena and FindTransponder follow when they create).
template <class Rec, class Spare>
bool canGive(const TRecordTable<Rec> &table, int max, Spare spare)
{
    // The spare record is looked for only when the table is full. With max 10, a count of 9
    // answers true at once, while a count of 10 needs an unused record.
    return table.Count() < max || spare() != nullptr;
}

} // namespace

// The -1 of an untouched control fails both item tests, so a polarity and a type must really be
// chosen. CrearMoficiarCanal runs this same test again before it writes.
bool CheckClick(const TWizardInput &in)
{
    return in.Satelite && in.Frequency != 0 && in.Symbol != 0 && (in.PolarItem == 0 || in.PolarItem == 1)
        && (in.TypeItem == 0 || in.TypeItem == 1) && !in.Name.isEmpty() && in.Name.size() <= NameLength
        && RefusedNameChars(in.Name) == 0;
}

TChannelRec NewChannelRow(bool radio)
{
    TChannelRec row;
    row.Name = NameBytes(LangText(2522), NameLength);
    row.Radio = radio;
    return row;
}

// No satellite gives an empty list, which DecideCandidates would read as Create.
QList<int> WizardCandidates(const TQIRAData &db, const TWizardInput &in)
{
    QList<int> found;
    if (!in.Satelite)
        return found;
    // The typed name goes through the same conversion as the name CrearMoficiarCanal stores, so
    // like is compared with like.
    const QByteArray name = NameBytes(in.Name, NameLength);
    const bool radio = in.Radio();
    for (int i = 0; i < db.Channels.Count(); ++i) {
        const TChannelRec *ch = db.Channels.Get(i);
        if (ch->Satelite == in.Satelite && ch->Radio == radio && SameName(ch->Name.view(), name))
            found.append(i);
    }
    return found;
}

TWizardDecision DecideCandidates(const QList<int> &matches)
{
    if (matches.isEmpty())
        return {TWizardChoice::Create, -1};
    if (matches.size() == 1)
        return {TWizardChoice::Update, matches.first()};
    return {TWizardChoice::Choose, -1};
}

// Rows are shifted by one to make room for the new channel. With matches {4, 9}, row 0 gives -1,
// row 2 gives 9 and row 3 gives -2; -1 is also the index CrearMoficiarCanal takes for a new
// channel.
int CandidateOfRow(const QList<int> &matches, int row)
{
    if (row == 0)
        return -1;
    if (row < 0 || row > matches.size())
        return -2;
    return matches.at(row - 1);
}

int CrearMessage(TCrearResult r)
{
    switch (r) {
    case TCrearResult::NoChannel: return 2525;
    case TCrearResult::NoAntena: return 2526;
    case TCrearResult::NoTransponder: return 2527;
    case TCrearResult::Ok:
    case TCrearResult::BadInput: break;
    }
    return 0;
}

TCrearResult CrearMoficiarCanal(TQIRAData &db, int index, const TWizardInput &in, int &recIndex)
{
    // The satellite must be a record of this database, since the channel will hold a pointer to
    // it.
    if (!CheckClick(in) || !db.Satelites.Contains(in.Satelite))
        return TCrearResult::BadInput;
    if (index != -1 && (index < 0 || index >= db.Channels.Count()))
        return TCrearResult::BadInput;
    // Only a new channel needs a free place; an update goes through with a full table.
    if (index == -1 && !ChannelSlot(db).Found)
        return TCrearResult::NoChannel;

    // Everything that can fail is known before anything is written, so a
    // failure leaves the working copy as it was.
    TChannelRec *updated = index == -1 ? nullptr : db.Channels.Get(index);
    // False for a new channel and for an antenna pointer that is no longer in the table; both then
    // take the satellite's antenna.
    const bool keepAntena = updated && db.Antenas.Contains(updated->Antena);
    const char polar = PolarOfItem(in.PolarItem);
    // With false FindAntena only looks. The question is whether one exists already or could still
    // be made, and the transponder is tested the same way below.
    if (!keepAntena && !db.FindAntena(in.Satelite, false)
        && !canGive(db.Antenas, TQIRAData::MaxAntenas, [&] { return db.SpareAntena(); }))
        return TCrearResult::NoAntena;
    if (!db.FindTransponder(in.Satelite, in.Frequency, false, in.Symbol, polar)
        && !canGive(db.Transponders, TQIRAData::MaxTransponders, [&] { return db.SpareTransponder(); }))
        return TCrearResult::NoTransponder;

    // From here on the tables may change: true lets both calls create a missing record. Moving
    // either call above the checks would leave a stray record behind after a failure.
    TAntenaRec *ant = keepAntena ? updated->Antena : db.FindAntena(in.Satelite, true);
    TTransponderRec *tp = db.FindTransponder(in.Satelite, in.Frequency, true, in.Symbol, polar);
    if (!ant || !tp)
        return TCrearResult::BadInput; // cannot happen after the checks above

    TChannelRec *ch = updated;
    if (!ch) {
        ch = db.Channels.Add(); // lock, scrambling and favourites start false
        // The new record is the last one: with 40 channels before, its index is 40.
        index = db.Channels.Count() - 1;
    }
    ch->Name = NameBytes(in.Name, NameLength);
    ch->Radio = in.Radio();
    ch->ServiceID = in.ServiceID;
    ch->VideoPid = in.VideoPid;
    ch->AudioPid = in.AudioPid;
    ch->PcrPid = in.PcrPid;
    ch->TxtPid = in.TxtPid;
    ch->Satelite = in.Satelite;
    ch->Antena = ant;
    ch->Transponder = tp;
    // recIndex is set on success alone; after a failure the caller's value is untouched.
    recIndex = index;
    return TCrearResult::Ok;
}
