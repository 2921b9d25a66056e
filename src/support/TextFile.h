// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading the program's small text files (language and settings files).

// Valid UTF-8 (with or without a byte-order mark) is read as UTF-8, anything
// else as Windows-1252, so both old files and files saved by today's editors work.
QString DecodeText(const QByteArray &bytes);
// Lines end at CR LF, a lone CR or a lone LF; a final terminator adds no line.
QStringList SplitLines(const QString &text);
// The value of a key line: everything after the first "=" (the whole line when
// it has none), trailing blanks removed, then leading blanks, tabs and line feeds.
QString KeyValue(const QString &line);
// True when the first `key.size()` characters of `line`, upper-cased (ASCII),
// equal `key`.
bool HasKey(const QString &line, QLatin1String key);
