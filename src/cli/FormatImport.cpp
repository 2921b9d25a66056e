// .Max (Galaxis Editor) and .Sdx (SatcoDX) lists: read only, as imports.

#include "cli/ListFormats.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"

namespace {

// Common first step of both readers, so a file over the limit gets the same message whatever its
// kind.
bool splitFile(const QByteArray &bytes, QList<QByteArray> &lines, QString &error)
{
    if (SplitListFile(bytes, lines))
        return true;
    error = QStringLiteral("too large for a channel list");
    return false;
}

bool readMax(const QByteArray &bytes, TQIRAData &db, QString &error)
{
    QList<QByteArray> lines;
    if (!splitFile(bytes, lines, error))
        return false;
    // LoadFromMax returns 0 for success; any other value becomes this one message.
    if (db.LoadFromMax(lines) == 0)
        return true;
    error = QStringLiteral("not readable as a MAX list");
    return false;
}

bool readSdx(const QByteArray &bytes, TQIRAData &db, QString &error)
{
    QList<QByteArray> lines;
    if (!splitFile(bytes, lines, error))
        return false;
    // Again 0 is success, but here a failure is reported as a list with too many records, not as
    // an unreadable file.
    if (db.LoadFromSdx(lines) == 0)
        return true;
    error = QStringLiteral("more satellites, antennas or transponders than a receiver list holds");
    return false;
}

cli::ListFormat maxFormat(".Max", "Galaxis Editor list", &readMax, nullptr);
cli::ListFormat sdxFormat(".Sdx", "SatcoDX list", &readSdx, nullptr);

} // namespace
