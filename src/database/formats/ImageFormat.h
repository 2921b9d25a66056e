// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class QIODevice;

// The receiver's memory image (.Dat files and what crosses the cable): its
// reader and writer. Each gives its fault as its value; none on success.
namespace ImageFormat {

// Clears `db` and reads the image into it; on a refusal `db` holds what was
// read before it. The stream is read from its start.
TListFault Read(QByteArrayView image, TQIRAData &db);
TListFault Read(QIODevice &stream, TQIRAData &db);

// Exactly TQIRAData::ImageSize bytes, or nothing and no change at all when
// the list does not fit the image; on success every channel's Favorite is set
// from its first favourite list. The stream is written from its start.
TListFault Write(TQIRAData &db, QByteArray &image);
TListFault Write(TQIRAData &db, QIODevice &stream);

// Where the list's own bytes lie in an image of `db`: the header and the
// records each table uses, as [begin, end) offsets in the image's order. The
// rest of the image is unused space.
struct TSpan {
    int Begin = 0;
    int End = 0;
};
QList<TSpan> RecordSpans(const TQIRAData &db);

} // namespace ImageFormat
