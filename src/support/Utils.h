// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// Small helpers shared by every subsystem.

// Safe number parse: optional blanks and sign, decimal digits or "$" followed by
// hexadecimal digits. Empty, malformed or out-of-range text gives 0 (or `def`).
// The arithmetic runs in 64 bits; the narrowing versions check the range.
qint64 SafeStrToInt64(const QByteArray &text, qint64 def = 0);
int SafeStrToInt(const QByteArray &text, int def = 0);
int SafeStrToInt(const QString &text, int def = 0);

// Trailing blanks removed.
QByteArray TrimRight(const QByteArray &text);
QString TrimRight(const QString &text);
// Leading blanks, tabs and line feeds removed.
QByteArray TrimLeft(const QByteArray &text);
QString TrimLeft(const QString &text);

// "dir/list.Txt" + ".Dat" -> "dir/list.Dat". The extension starts at the last dot
// of the file name part; `ext` includes its dot (empty removes the extension).
QString ChangeFileExt(const QString &fileName, const QString &ext);
// The extension of a file name with its dot (".Dat"), empty when it has none.
QString ExtractFileExt(const QString &fileName);
// True when the file name ends with `ext` (".dat") in any letter case.
bool HasExt(const QString &fileName, const QString &ext);
// Removes one trailing path separator ('/' or '\\'), keeping a lone root "/".
QString ExcludeTrailingSeparator(const QString &folder);
// The system's temporary folder, without a trailing separator.
QString TempFolder();
// Names (not paths) of the regular files in `folder` matching a wildcard mask
// such as "*.LNG", letter case ignored; sorted by name.
QStringList FilesMatching(const QString &folder, const QString &mask);

inline constexpr quint16 Swap16(quint16 v) { return quint16((v >> 8) | (v << 8)); }
inline constexpr quint32 Swap32(quint32 v)
{
    return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

inline constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline constexpr bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// ASCII-only case folding.
QByteArray AsciiUpper(const QByteArray &text);
