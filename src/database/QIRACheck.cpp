// SPDX-License-Identifier: GPL-3.0-or-later
// Consistency check, repair and purge of a list. References that lead
// nowhere (a reader resolved them to a placeholder) are the problems; every
// removal goes through DeleteMarked so that a huge list from a text file is
// repaired in linear time and no reference outlives its record.
#include "database/QIRACheck.h"

#include "database/QIRAData.h"
#include "support/Ansi.h"
#include "support/Lang.h"

#include <QHash>

#include <vector>

namespace {

// Names are shown one per line: a control byte in a name (possible in lists
// from files) must not break the line or reach a terminal.
QString displayText(QByteArrayView bytes)
{
    QString text = AnsiToString(bytes.data(), bytes.size());
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return text;
}

QString channelName(const TChannelRec *ch)
{
    return displayText(ch->Name.view());
}

// "11778V": frequency in decimal directly followed by the polarity in upper case.
QString frequencyAndPolar(const TTransponderRec *tp)
{
    QString text = QString::number(tp->Frequency);
    char polar = tp->Polar;
    if (polar >= 'a' && polar <= 'z')
        polar = char(polar - 'a' + 'A');
    if (uchar(polar) >= 0x20)
        text += displayText(QByteArrayView(&polar, 1));
    return text;
}

QString line(int message, const QString &what)
{
    return LangText(message) + u' ' + what;
}

// Marks of the records of `table` that no channel references through `ref`.
template <class Table, class Rec>
std::vector<bool> unusedBy(const Table &table, const TChannels &channels, Rec *TChannelRec::*ref)
{
    std::vector<bool> unused(size_t(table.Count()), true);
    for (const TChannelRec *ch : channels) {
        const int i = table.IndexOf(ch->*ref);
        if (i >= 0)
            unused[size_t(i)] = false;
    }
    return unused;
}

} // namespace

bool TQIRAData::CheckErrors(QStringList *list) const
{
    QStringList found;
    // Without a list the first problem answers the question.
    const auto report = [&](QString text) {
        if (list)
            found.append(std::move(text));
        return !list;
    };
    bool done = false;
    if (!SignatureFound)
        done = report(LangText(1402));
    for (const TTransponderRec *tp : Transponders) {
        if (done)
            break;
        if (!Satelites.Contains(tp->Satelite))
            done = report(line(1403, frequencyAndPolar(tp)));
    }
    for (int i = 0; !done && i < Antenas.Count(); ++i) {
        if (!Satelites.Contains(Antenas.Get(i)->Satelite))
            done = report(line(1404, QString::number(i + 1)));
    }
    for (const TChannelRec *ch : Channels) {
        if (done)
            break;
        if (!Satelites.Contains(ch->Satelite))
            done = report(line(1405, channelName(ch)));
        if (!done && !Antenas.Contains(ch->Antena))
            done = report(line(1406, channelName(ch)));
        if (!done && !Transponders.Contains(ch->Transponder))
            done = report(line(1407, channelName(ch)));
    }
    if (!list)
        return done;
    *list = std::move(found);
    return !list->isEmpty();
}

bool TQIRAData::FixErrors(QStringList &list)
{
    list.clear();

    // Last to first, as the lines are read; positions are those before any removal.
    std::vector<bool> marks(size_t(Transponders.Count()), false);
    for (int i = Transponders.Count() - 1; i >= 0; --i) {
        const TTransponderRec *tp = Transponders.Get(i);
        if (!Satelites.Contains(tp->Satelite)) {
            list.append(line(1408, frequencyAndPolar(tp)));
            marks[size_t(i)] = true;
        }
    }
    Transponders.DeleteMarked(marks);

    marks.assign(size_t(Antenas.Count()), false);
    for (int i = Antenas.Count() - 1; i >= 0; --i) {
        if (!Satelites.Contains(Antenas.Get(i)->Satelite)) {
            list.append(LangText(1409) + u' ' + QString::number(i + 1) + u' ' + LangText(1410));
            marks[size_t(i)] = true;
        }
    }
    Antenas.DeleteMarked(marks);

    // The channels of the records just removed now point at placeholders too.
    marks.assign(size_t(Channels.Count()), false);
    for (int i = Channels.Count() - 1; i >= 0; --i) {
        const TChannelRec *ch = Channels.Get(i);
        if (!Satelites.Contains(ch->Satelite) || !Antenas.Contains(ch->Antena)
            || !Transponders.Contains(ch->Transponder)) {
            list.append(LangText(1411) + u' ' + channelName(ch) + u' ' + LangText(1412));
            marks[size_t(i)] = true;
        }
    }
    Channels.DeleteMarked(marks);

    return !list.isEmpty();
}

void TQIRAData::BorraNoUsados()
{
    // Only channels count as users; a transponder or antenna left on a removed
    // satellite gets the placeholder satellite, which CheckErrors reports.
    Satelites.DeleteMarked(unusedBy(Satelites, Channels, &TChannelRec::Satelite));
    Transponders.DeleteMarked(unusedBy(Transponders, Channels, &TChannelRec::Transponder));
    Antenas.DeleteMarked(unusedBy(Antenas, Channels, &TChannelRec::Antena));
}

QString TableName(TTableKind table)
{
    return LangText(1901 + TableNumber(table));
}

QString TableCountsText(const TQIRAData &data)
{
    QStringList lines;
    for (TTableKind table : AllTables)
        lines << QString::number(data.Count(table)) + u' ' + TableName(table);
    return lines.join(u'\n');
}

QString SummaryText(const TQIRAData &data)
{
    QStringList lines{LangText(1906) + u':', QString()};
    for (TTableKind table : AllTables) {
        const int count = data.Count(table);
        const int limit = TQIRAData::MaxRecords(table);
        lines << LangFormat(5610, {QString::number(count), TableName(table), QString::number(qMax(0, limit - count))});
    }
    int radio = 0;
    QHash<const TSateliteRec *, int> perSatelite;
    for (int i = 0; i < data.Channels.Count(); ++i) {
        const TChannelRec *c = data.Channels.Get(i);
        radio += c->Radio ? 1 : 0;
        ++perSatelite[c->Satelite];
    }
    lines << QString() << LangFormat(5611, {QString::number(data.Channels.Count() - radio)})
          << LangFormat(5612, {QString::number(radio)});
    if (data.Channels.Count() > 0) {
        lines << QString() << LangText(5613);
        for (int i = 0; i < data.Satelites.Count(); ++i) {
            const TSateliteRec *s = data.Satelites.Get(i);
            if (const int n = perSatelite.take(s))
                lines << QStringLiteral("    ") + LangFormat(5614, {AnsiToString(QByteArray(s->Name)), QString::number(n)});
        }
        // Channels whose satellite is not in the table.
        int orphans = 0;
        for (const int n : std::as_const(perSatelite))
            orphans += n;
        if (orphans > 0)
            lines << QStringLiteral("    ") + LangFormat(5614, {LangText(5615), QString::number(orphans)});
    }
    return lines.join(u'\n');
}

QStringList LimitLines(const QList<TTableCount> &tables)
{
    QStringList lines;
    for (const TTableCount &t : tables)
        lines << LangFormat(1415, {TableName(t.Table), QString::number(t.Count), QString::number(t.Limit)});
    return lines;
}

QString PurgeReportText(const TQIRAData &data)
{
    return LangText(1907) + QStringLiteral(": \n\n") + TableCountsText(data);
}
