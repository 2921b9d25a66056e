// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class TNameStore;
class TProgress;

// Galaxis Editor lists (.Max): read only.
namespace MaxFormat {

// Reads the file's lines into a scratch list that replaces `db` only when the
// whole file was read. A file without one complete record of a transponder or
// a channel is refused (NoMaxRecords): it is no list of that kind, not an
// empty one. Cancelled when `progress` cancelled.
TListFault Read(const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress = nullptr);

} // namespace MaxFormat

// Pieces of the reader, open for tests.

// A MAX number field: kind 0 the whole text; kind 1 "0x" followed by
// hexadecimal digits, else the whole text; kind 2 the text without its first
// two and last two characters; kind 3 without its first two and its last one.
// Decimal unless stated; a text that is no number gives 0.
qint64 MaxNumber(int kind, QByteArrayView text);

// One record of a MAX block: kind 1 a transponder, kind 2 a channel, other
// kinds nothing. Missing fields read as empty (numbers and flags as 0).
// `names`, when given, stores the channel's name and counts its cut.
void AddMaxRecord(TQIRAData &db, int kind, const QList<QByteArray> &fields, TNameStore *names = nullptr);
