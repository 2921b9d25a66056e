// .Txt (RudUdiziz factory-data text) for qira-cli info and convert.

#include "cli/ListFormats.h"
#include "database/QIRAData.h"
#include "database/QIRAText.h"

namespace {

// Maps the loader's numeric result to the message that LoadListFile prints after the file name.
bool readText(const QByteArray &bytes, TQIRAData &db, QString &error)
{
    QList<QByteArray> lines;
    if (!SplitListFile(bytes, lines)) {
        error = QStringLiteral("too large for a channel list");
        return false;
    }
    switch (db.LoadFromText(lines)) {
    case 0:
        return true;
    case 2:
        error = QStringLiteral("cancelled");
        return false;
    default:
        error = QStringLiteral("not a RudUdiziz text file (no REZA5000 line, or a malformed record line)");
        return false;
    }
}

// Both writers end here and differ only in the flag. This step has no failure path, so their error
// parameter stays unnamed.
bool writeText(TQIRAData &db, QByteArray &bytes, bool extended)
{
    QList<QByteArray> lines;
    db.SaveToText(extended, lines);
    bytes = JoinLines(lines);
    return true;
}

bool writePlain(TQIRAData &db, QByteArray &bytes, QString &)
{
    return writeText(db, bytes, false);
}

bool writeExtended(TQIRAData &db, QByteArray &bytes, QString &)
{
    return writeText(db, bytes, true);
}

// The constructor enters this object's address in the registry during static initialisation, which
// is why nothing here uses the name again.
cli::ListFormat txtFormat(".Txt", "factory-data text file", &readText, &writePlain, &writeExtended);

} // namespace
