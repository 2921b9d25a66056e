#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class TQIRAData;

// Pieces of the MAX reader (TQIRAData::LoadFromMax), open for tests.

// A MAX number field: kind 0 the whole text; kind 1 "0x" followed by
// hexadecimal digits, else the whole text; kind 2 the text without its first
// two and last two characters; kind 3 without its first two and its last one.
// Decimal unless stated; a text that is no number gives 0.
qint64 MaxNumber(int kind, QByteArrayView text);

// One record of a MAX block: kind 1 a transponder, kind 2 a channel, other
// kinds nothing. Missing fields read as empty (numbers and flags as 0).
void AddMaxRecord(TQIRAData &db, int kind, const QList<QByteArray> &fields);

// An SDX record line: its first seven characters are "SATCODX" in any letter
// case. Every other line of an SDX list is ignored.
bool IsSdxRecord(QByteArrayView line);
