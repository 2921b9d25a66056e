// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// The program's version history, newest entry first.
struct Linea {
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString date; // dd/mm/yyyy
    int message = 0; // catalogue number of the changes

    // The changes in the current language, separated by '|'.
    QString comment() const;
};

const QList<Linea> &History();
// "1.05" style: major, minor with two digits.
QString VersionNumberText(int major, int minor);
// The newest entry as "1.05.001".
QString VersionText();
// What --version prints: the version text, then the licence in a few fixed
// English lines, as the command line's help is.
QString VersionAndLicence();
// The comment with every '|' replaced by `separator`; a line break ("\r" or "\n")
// as separator gives one "- " bulleted line per change.
QString ArreglaComentario(const QString &comment, const QString &separator);
