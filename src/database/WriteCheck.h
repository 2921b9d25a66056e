// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/TableKind.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TQIRAData;

// Where two lists part: the first record, in the order of the image
// (satellites, transponders, antennas, channels), that differs or is there
// in one list only; before the records, the list number.
struct TListDifference {
    enum TWhat {
        None,     // the lists are equal
        LNumber,
        Record,   // Table and Index (from 0)
        Other,    // unequal, yet no record tells (placeholders named apart)
    };
    TWhat What = None;
    TTableKind Table = TTableKind::Channels;
    int Index = 0;
};

TListDifference FirstDifference(const TQIRAData &a, const TQIRAData &b);

// A write read back: the image sent and the one the receiver gave back are
// loaded and compared as lists (a 32-block receiver gives back only half of
// the image's bytes, so the bytes themselves cannot be compared).
struct TWriteCheck {
    enum TResult {
        Same,
        SentUnreadable,     // the image sent does not load (never sent by the program)
        ReceivedUnreadable, // the image read back does not load
        Differs,            // Difference says where
    };
    TResult Result = Same;
    TListDifference Difference;
    // Bytes outside the records (the image's unused space) that came back
    // other than sent, as [begin, end) runs in the order of the image; they
    // decide nothing, yet a receiver that spoils its memory should be told.
    struct TRun {
        int Begin = 0;
        int End = 0;
    };
    QList<TRun> RawDifferences;
    int RawDifferentBytes() const;
};

TWriteCheck CheckWrittenImage(const QByteArray &sent, const QByteArray &received);

// "0x0BB8, 0x1F40-0x1F43": the runs of RawDifferences as offsets in hex, the
// first `shown` of them, then "…" when there are more.
QString RawDifferenceList(const TWriteCheck &check, int shown = 8);
