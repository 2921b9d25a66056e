#pragma once

#include "database/QIRAData.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class TProgress;

// SatcoDX lists (.Sdx files and the download service's lists): read only.
namespace SdxFormat {

// How the records are read. Everything the SDX reader may be told (such as
// how a record's texts are encoded) goes here, so that its callers and the
// table of file kinds keep one signature.
struct TOptions {
};

// Reads the record lines into a scratch list that replaces `db` only when the
// whole list was read. A list without one record for a place in the sky is
// refused (NoSdxRecords), as is one that needs more records than a list holds
// (TablesFull); Cancelled when `progress` cancelled.
TListFault Read(const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress = nullptr,
                const TOptions &options = {});

} // namespace SdxFormat

// An SDX record line: its first seven characters are "SATCODX" in any letter
// case. Every other line of an SDX list is ignored.
bool IsSdxRecord(QByteArrayView line);
