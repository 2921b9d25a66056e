// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class TProgress;

// The RudUdiziz factory-data text file (.Txt), plain or extended: its writer
// and its three-pass reader.
namespace TextFormat {

void Write(const TQIRAData &db, bool extended, QList<QByteArray> &lines);

// Reads the lines into a scratch list that replaces `db` only when the whole
// file was read; a refused or cancelled file leaves `db` as it was. The fault
// names the line refused; Cancelled when `progress` cancelled.
TListFault Read(const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress = nullptr);

// Step T of the reader: tokens separated by spaces, double quotes group (and
// close a token even when empty), letters outside quotes folded to lower case
// (ASCII only). `tokens` is cleared first.
void SplitLine(QByteArrayView line, QList<QByteArray> &tokens);

} // namespace TextFormat
