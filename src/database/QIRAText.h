// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstring>

// Helpers around the line-based list files; their readers are in formats/.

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

// The next `c` at or after a position that only moves forward, found with
// memchr and looked for again only once the position has passed it: a scan
// for two or three kinds of byte still reads each byte once.
class TNextByte {
public:
    TNextByte(char c, const char *end) : FChar(c), FEnd(end) {}
    // `end` when there is none.
    const char *from(const char *p)
    {
        if (!FAt || FAt < p) {
            const void *hit = std::memchr(p, FChar, size_t(FEnd - p));
            FAt = hit ? static_cast<const char *>(hit) : FEnd;
        }
        return FAt;
    }

private:
    char FChar;
    const char *FEnd;
    const char *FAt = nullptr;
};
