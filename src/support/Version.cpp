// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Version.h"

#include "support/Lang.h"

namespace {

// Holds the release list and builds the version strings from it. Each entry carries a catalogue
// number instead of a text, which comment() looks up when asked. New entries go at the top,
// because VersionText takes the first one as the current version.
QList<Linea> buildHistory()
{
    // The changes of each entry are a catalogue text, so they read in the
    // user's language.
    return {
        {1, 5, 1, QStringLiteral("02/10/2005"), 6050},
        {1, 4, 1, QStringLiteral("27/11/2004"), 6051},
        {1, 3, 1, QStringLiteral("07/11/2004"), 6052},
        {1, 2, 1, QStringLiteral("08/09/2004"), 6053},
        {1, 0, 1, QStringLiteral("15/08/2004"), 6054},
    };
}

} // namespace

QString Linea::comment() const
{
    return LangText(message);
}

const QList<Linea> &History()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<Linea> history = buildHistory();
    return history;
}

QString VersionNumberText(int major, int minor)
{
    // Padding only widens: 5 becomes "05", while 12 stays "12".
    return QString::number(major) + u'.' + QString::number(minor).rightJustified(2, u'0');
}

QString VersionText()
{
    const Linea &l = History().first();
    return VersionNumberText(l.major, l.minor) + u'.' + QString::number(l.revision).rightJustified(3, u'0');
}

QString VersionAndLicence()
{
    return VersionText() +
           QStringLiteral("\nLicence GPL-3.0-or-later: GNU GPL version 3 or later "
                          "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.");
}

QString ArreglaComentario(const QString &comment, const QString &separator)
{
    const bool lines = separator == u"\r" || separator == u"\n" || separator == u"\r\n";
    QString out = comment;
    if (lines) {
        out.replace(u'|', separator + u"- ");
        // The first change has no '|' before it, so it gets its bullet here: "a|b" with "\n"
        // becomes "- a\n- b", and with ", " it becomes "a, b".
        out.prepend(u"- ");
    } else {
        out.replace(u'|', separator);
    }
    return out;
}
