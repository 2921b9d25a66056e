// SPDX-License-Identifier: GPL-3.0-or-later
// The line files (.Txt, .Max, .Sdx): split into lines, joined back.

#include "database/QIRAText.h"

#include <cstring>

// ---------------------------------------------------------------------------
// Line files

namespace {

// Calls `line(begin, length)` for every line of `bytes` (ends: CR LF, lone CR,
// lone LF; a last line without an end still counts) and returns how many
// there are.
template <class F>
qsizetype forEachLine(QByteArrayView bytes, F line)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    TNextByte cr('\r', end), lf('\n', end);
    qsizetype count = 0;
    while (p < end) {
        const char *stop = std::min(cr.from(p), lf.from(p));
        line(p, stop - p);
        ++count;
        if (stop == end)
            break;
        // A CR LF is one line end.
        p = stop + (*stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
    }
    return count;
}

void appendLines(QByteArrayView bytes, QList<QByteArray> &lines)
{
    forEachLine(bytes, [&](const char *begin, qsizetype length) { lines.append(QByteArray(begin, length)); });
}

} // namespace

QList<QByteArray> SplitLines(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    appendLines(bytes, lines);
    return lines;
}

namespace {

template <class MakeLine>
bool splitListFile(QByteArrayView bytes, QList<QByteArray> &lines, MakeLine makeLine)
{
    if (bytes.size() > MaxListFileSize)
        return false;
    // Count first: a file of nothing but line ends would otherwise cost some
    // 24 bytes of list per byte of file.
    const qsizetype count = forEachLine(bytes, [](const char *, qsizetype) {});
    if (count > MaxListFileLines)
        return false;
    QList<QByteArray> split;
    split.reserve(count);
    forEachLine(bytes, [&](const char *begin, qsizetype length) { split.append(makeLine(begin, length)); });
    lines = std::move(split);
    return true;
}

} // namespace

bool SplitListFile(QByteArrayView bytes, QList<QByteArray> &lines)
{
    return splitListFile(bytes, lines, [](const char *begin, qsizetype length) { return QByteArray(begin, length); });
}

bool SplitListFileShared(const QByteArray &bytes, QList<QByteArray> &lines)
{
    return splitListFile(bytes, lines, [](const char *begin, qsizetype length) {
        return QByteArray::fromRawData(begin, length);
    });
}

qint64 JoinedSize(const QList<QByteArray> &lines)
{
    qint64 total = 0;
    for (const QByteArray &line : lines)
        total += line.size() + 2;
    return total;
}

QByteArray JoinLines(const QList<QByteArray> &lines)
{
    QByteArray out;
    out.reserve(qsizetype(JoinedSize(lines)));
    for (const QByteArray &line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}
