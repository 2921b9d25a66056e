#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Helpers around the line-based list files (.Txt, .Max, .Sdx). The readers
// themselves are members of TQIRAData (QIRAText.cpp, QIRAImport.cpp).

// Largest list file read at all; anything bigger is refused before it is read.
inline constexpr qint64 MaxListFileSize = 64 * 1024 * 1024;
// Largest number of lines taken from one list file (a full text list has some
// 5000, a big SDX list some 100 000); more is refused too.
inline constexpr qsizetype MaxListFileLines = 2 * 1024 * 1024;

// Splits file bytes into lines at CR LF, a lone CR or a lone LF. A last line
// without an end is kept; the end after the last line makes no empty line.
QList<QByteArray> SplitLines(QByteArrayView bytes);
// SplitLines for a whole list file: false (and `lines` untouched) when the
// bytes exceed MaxListFileSize or would give more than MaxListFileLines lines.
bool SplitListFile(QByteArrayView bytes, QList<QByteArray> &lines);
// The same with every line a view into `bytes` (no byte copied): `bytes`
// must outlive the lines and stay unchanged.
bool SplitListFileShared(const QByteArray &bytes, QList<QByteArray> &lines);
// Each line followed by CR LF.
QByteArray JoinLines(const QList<QByteArray> &lines);
// Total bytes the lines hold once joined with CR LF.
qint64 JoinedSize(const QList<QByteArray> &lines);

// Step T of the text reader: tokens separated by spaces, double quotes group
// (and close a token even when empty), letters outside quotes folded to lower
// case (ASCII only). `tokens` is cleared first.
void SplitTextLine(QByteArrayView line, QList<QByteArray> &tokens);
