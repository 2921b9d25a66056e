// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/NameStore.h"

#include "support/Ansi.h"
#include "support/CodePages.h"
#include "support/Lang.h"

#include <QSet>

#include <utility>

namespace {

constexpr qsizetype NameLength = 16;

// Blanks that pad a fixed-width field are no part of the name.
QString trimmedEnd(QString text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    text.truncate(n);
    return text;
}

} // namespace

void TNameStore::cut(const TChannelRec &channel, const QString &full)
{
    const QString name = trimmedEnd(full);
    if (name.size() > NameLength)
        FFull.insert(&channel, name);
}

void TNameStore::Channel(TChannelRec &channel, const QString &full)
{
    cut(channel, full);
    channel.Name = StoreAnsi(full.left(NameLength), &FReplaced);
}

void TNameStore::Channel(TChannelRec &channel, QByteArrayView full)
{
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
        // name and more than one full name was made by the cut.
        QHash<QPair<const TSateliteRec *, QByteArray>, QList<const TChannelRec *>> groups;
        for (const TChannelRec *ch : db.Channels)
            groups[{ch->Satelite, ch->Name.toByteArray()}].append(ch);
        for (const TChannelRec *ch : db.Channels) {
            const auto &group = groups[{ch->Satelite, ch->Name.toByteArray()}];
            if (group.size() < 2)
                continue;
            QSet<QString> fulls;
            bool anyCut = false;
            for (const TChannelRec *other : group) {
                anyCut = anyCut || FFull.contains(other);
                fulls.insert(FFull.value(other, trimmedEnd(AnsiToString(other->Name.constData(), other->Name.size()))));
            }
            if (anyCut && fulls.size() > 1)
                notes.Duplicates << FFull.value(ch, trimmedEnd(AnsiToString(ch->Name.constData(), ch->Name.size())));
        }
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
