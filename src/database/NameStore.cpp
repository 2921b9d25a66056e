// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/NameStore.h"

#include "support/Ansi.h"
#include "support/CodePages.h"
#include "support/Lang.h"

#include <QSet>

#include <utility>

namespace {

// The limit counts characters in one Channel overload and Windows-1252 bytes in the other.
constexpr qsizetype NameLength = 16;

// Blanks that pad a fixed-width field are no part of the name.
QString trimmedEnd(QString text)
{
    // Walking back from the end removes blanks only, so a tab or a blank inside the name stays.
    // Text made of blanks alone becomes empty.
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    text.truncate(n);
    return text;
}

} // namespace

// Only a name that loses more than padding is noted: 16 characters followed by four blanks trim to
// 16 and leave no entry. The key is the record's address, so the channel has to stay alive until
// Finish has run.
void TNameStore::cut(const TChannelRec &channel, const QString &full)
{
    const QString name = trimmedEnd(full);
    if (name.size() > NameLength)
        FFull.insert(&channel, name);
}

void TNameStore::Channel(TChannelRec &channel, const QString &full)
{
    cut(channel, full);
    // StoreAnsi sees the first 16 characters only, so a character beyond the cut is not also
    // counted as replaced.
    channel.Name = StoreAnsi(full.left(NameLength), &FReplaced);
}

void TNameStore::Channel(TChannelRec &channel, QByteArrayView full)
{
    // The blanks are dropped for the length test and the noted full name; the record is assigned
    // the view as it came. The bytes need no conversion, so FReplaced does not change here.
    qsizetype n = full.size();
    while (n > 0 && full[n - 1] == ' ')
        --n;
    if (n > NameLength)
        FFull.insert(&channel, AnsiToString(full.data(), n));
    channel.Name = full;
}

QByteArray TNameStore::Satellite(const QString &name)
{
    // Only the satellite record's length is kept: count what it loses.
    return StoreAnsi(name.left(17), &FReplaced);
}

void TNameStore::HandOver(TQIRAData &scratch, TQIRAData &db) const
{
    // The notes come first because Finish walks scratch.Channels, which TakeOver empties. TakeOver
    // then carries the notes into `db` with the records.
    Finish(scratch);
    db.TakeOver(scratch);
}

void TNameStore::Finish(TQIRAData &db) const
{
    TNameNotes notes;
    notes.Cut = int(FFull.size());
    notes.Replaced = FReplaced;
    if (!FFull.isEmpty()) {
        // Channels by satellite and stored name; a group that holds a cut
        // name and more than one full name was made by the cut. Each group is
        // judged once, then its channels are told in the list's order.
        const auto fullName = [this](const TChannelRec *ch) {
            // A channel that was not cut has no entry, so its stored name stands in, trimmed the
            // same way to make the two comparable.
            return FFull.value(ch, trimmedEnd(AnsiToString(ch->Name.constData(), ch->Name.size())));
        };
        struct TGroup {
            QList<const TChannelRec *> Members;
            bool AnyCut = false;
            bool MadeByCut = false;
        };
        QHash<QPair<const TSateliteRec *, QByteArray>, qsizetype> index;
        QList<TGroup> groups;
        QList<qsizetype> groupOf;
        groupOf.reserve(db.Channels.Count());
        for (const TChannelRec *ch : db.Channels) {
            // The satellite is part of the key, so equal names on two satellites never form one
            // group.
            const auto key = qMakePair(ch->Satelite, ch->Name.toByteArray());
            auto found = index.constFind(key);
            if (found == index.constEnd()) {
                found = index.insert(key, groups.size());
                groups.append(TGroup());
            }
            const qsizetype at = *found;
            groups[at].Members << ch;
            groups[at].AnyCut = groups[at].AnyCut || FFull.contains(ch);
            // groupOf runs parallel to db.Channels, which lets the last loop follow the list's
            // order without looking the keys up again.
            groupOf << at;
        }
        for (TGroup &group : groups) {
            if (group.Members.size() < 2 || !group.AnyCut)
                continue;
            QSet<QString> names;
            for (const TChannelRec *ch : std::as_const(group.Members))
                names.insert(fullName(ch));
            // "Documentary Channel 1" and "Documentary Channel 2" are both stored as "Documentary
            // Chan": two full names, so the cut made them equal. Two channels with the same full
            // name give a set of one and are not reported.
            group.MadeByCut = names.size() > 1;
        }
        qsizetype i = 0;
        for (const TChannelRec *ch : db.Channels)
            if (groups.at(groupOf.at(i++)).MadeByCut)
                notes.Duplicates << fullName(ch);
    }
    db.NameNotes = std::move(notes);
}

QString NameNotesText(const TNameNotes &notes)
{
    if (!notes.Any())
        return QString();
    QString text = LangFormat(3060, {QString::number(notes.Cut), QString::number(notes.Replaced)});
    if (!notes.Duplicates.isEmpty())
        text += LangFormat(3061, {notes.Duplicates.join(QStringLiteral(", "))});
    return text;
}
