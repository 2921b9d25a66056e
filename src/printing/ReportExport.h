// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/QrManLst.h"

#include <QByteArray>
#include <QList>

#include <functional>

class QIODevice;
class TFQrManLst;

// The text a report prints in `row` (from 0) for the column of `code`.
using TElementText = std::function<QString(int row, int code)>;

// A report's rows as files for other programs: one record per source row, the
// chosen columns in print order, the blocks of the printed page left aside.

// RFC 4180: UTF-8 with a byte order mark, CR LF, a header record of the
// captions. Fields with ',' '"' CR or LF are quoted, quotes doubled; a text
// field starting with '=' '+' '-' '@' gets a leading "'" so that a spreadsheet
// never takes a channel name for a formula.
QByteArray ReportCsv(const TFQrManLst &report);
// The same written to `out` row by row as the texts come, so that a list of
// any length is never held as text: false when a write failed.
bool WriteCsv(QIODevice &out, const QList<TChosenColumn> &columns, int rows, const TElementText &element);
// UTF-8 HTML page: the titles and one table, every text escaped.
QByteArray ReportHtml(const TFQrManLst &report);
// Plain text, UTF-8, CR LF: the titles, then the columns padded with blanks.
QByteArray ReportText(const TFQrManLst &report);
