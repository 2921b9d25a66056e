#pragma once

#include "database/TableKind.h"

#include <QByteArray>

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
};

TWriteCheck CheckWrittenImage(const QByteArray &sent, const QByteArray &received);
