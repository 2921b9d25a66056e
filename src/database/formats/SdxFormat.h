// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"
#include "support/CodePages.h"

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
    // Records before version 105 leave their code page open: the one the
    // file was written in. Version 105 and later are UTF-8 (a record that
    // is not valid UTF-8 is read as Windows-1252).
    TCodePage CodePage = TCodePage::Windows1252;
};

// The code page a record is read in: by its version ("SATCODX105" at bytes
// 8 to 10), else the one of `options`.
TCodePage RecordCodePage(QByteArrayView line, const TOptions &options);
// The names of the first `count` records as they read in `page`, for the
// user to see which code page reads right.
QStringList PreviewNames(const QList<QByteArray> &lines, TCodePage page, int count);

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
