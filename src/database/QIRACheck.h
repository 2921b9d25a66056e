#pragma once

#include <QString>

class TQIRAData;

// Texts around the purge (the check itself is TQIRAData::CheckErrors,
// FixErrors and BorraNoUsados).

// The four counts, one per line: channels, satellites, antennas, transponders,
// each "<count> <table name>".
QString TableCountsText(const TQIRAData &data);
// The report after BorraNoUsados: message 1907, ": ", an empty line, the counts.
QString PurgeReportText(const TQIRAData &data);
