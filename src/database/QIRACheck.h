// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/TableKind.h"

#include <QList>
#include <QString>
#include <QStringList>

class TQIRAData;
struct TTableCount;

// Texts around the purge (the check itself is TQIRAData::CheckErrors,
// FixErrors and BorraNoUsados).

// The four counts, one per line: channels, satellites, antennas, transponders,
// each "<count> <table name>".
QString TableCountsText(const TQIRAData &data);
// The summary of tool 8: message 1906, then each table's count and the room
// left in the receiver, the TV and radio channels, and the channels of each
// satellite in the table's order (those without one last).
QString SummaryText(const TQIRAData &data);
// The report after BorraNoUsados: message 1907, ": ", an empty line, the counts.
QString PurgeReportText(const TQIRAData &data);

// The table's name as the counts name it (1902 to 1905).
QString TableName(TTableKind table);
// One line per table over the receiver's limit (message 1415): its name, its
// count and the limit.
QStringList LimitLines(const QList<TTableCount> &tables);
