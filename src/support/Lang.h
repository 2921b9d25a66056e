#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

// The message catalogue. Every text the user sees comes from here by number.
// (Interface first; the full catalogue with language files lives in Lang.cpp.)

// The text of message `number` (0..9999) in the current language, else the
// built-in Spanish text, else empty.
QString LangText(int number);

// Catalogue text with its printf-style placeholders ("%d", "%s", "%u", "%i",
// "%x") replaced in order by `args`. The substitution is done here, never by a
// printf-style function, so a translated text cannot crash the program.
QString LangFormat(int number, std::initializer_list<QString> args);
QString FormatText(const QString &pattern, const QStringList &args);
