#pragma once

#include <QByteArray>

class TFQrManLst;

// A report's rows as files for other programs: one record per source row, the
// chosen columns in print order, the blocks of the printed page left aside.

// RFC 4180: UTF-8 with a byte order mark, CR LF, a header record of the
// captions. Fields with ',' '"' CR or LF are quoted, quotes doubled; a text
// field starting with '=' '+' '-' '@' gets a leading "'" so that a spreadsheet
// never takes a channel name for a formula.
QByteArray ReportCsv(const TFQrManLst &report);
// UTF-8 HTML page: the titles and one table, every text escaped.
QByteArray ReportHtml(const TFQrManLst &report);
// Plain text, UTF-8, CR LF: the titles, then the columns padded with blanks.
QByteArray ReportText(const TFQrManLst &report);
