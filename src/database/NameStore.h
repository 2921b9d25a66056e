// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

// Stores the names a reader finds in the records, cut to the receiver's
// length and in its Windows-1252, and keeps count of what that changed, so
// that the import or load can tell the user (TQIRAData::NameNotes).
class TNameStore {
public:
    // A name read as characters: cut to 16 characters, then stored.
    void Channel(TChannelRec &channel, const QString &full);
    // A name already in Windows-1252 bytes.
    void Channel(TChannelRec &channel, QByteArrayView full);
    // A satellite name read as characters, in 1252 (the record cuts it).
    QByteArray Satellite(const QString &name);
    // Into db.NameNotes, with the channels the cut made equal on one
    // satellite; db is the list the channels were read into.
    void Finish(TQIRAData &db) const;
    // How every reader ends: the notes into the scratch list it filled, then
    // that list into `db`.
    void HandOver(TQIRAData &scratch, TQIRAData &db) const;

private:
    void cut(const TChannelRec &channel, const QString &full);

    QHash<const TChannelRec *, QString> FFull; // the cut channels' full names
    int FReplaced = 0;
};

// What a read changed in the names, as the import's and the load's result
// tell it (catalogue 3060, 3061); empty when it changed nothing.
QString NameNotesText(const TNameNotes &notes);
