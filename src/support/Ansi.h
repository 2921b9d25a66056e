// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 to and from QString with the program's own table. The five
// undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081..U+009D and back,
// so every byte string survives a round trip.
QString AnsiToString(const QByteArray &bytes);
QString AnsiToString(const char *bytes, qsizetype len);

// Converts to Windows-1252. A character without a 1252 byte makes `ok` false and
// is written as '?'; callers that edit records refuse such text instead.
QByteArray StringToAnsi(const QString &text, bool *ok = nullptr);

// True when every character of `text` has a Windows-1252 byte.
bool IsAnsiText(const QString &text);
// The byte of one character, or -1 when it has none.
int AnsiByte(QChar c);
