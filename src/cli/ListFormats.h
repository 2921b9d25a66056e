#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TQIRAData;

// Channel-list file kinds known to qira-cli, looked up by file extension in
// any letter case. A reader or writer for another kind registers itself from
// its own Format*.cpp in this folder:
//   static cli::ListFormat reg(".Txt", "factory-data text file", &readTxt, &writeTxt);
// Either function may be null when the kind can only be read or only written.
namespace cli {

// Fills `db` (already empty) from the whole file; false with a reason on failure.
using ListReader = bool (*)(const QByteArray &bytes, TQIRAData &db, QString &error);
// The complete file for `db`; false with a reason (and `bytes` untouched) on failure.
using ListWriter = bool (*)(TQIRAData &db, QByteArray &bytes, QString &error);

struct ListFormat {
    ListFormat(const char *extension, const char *description, ListReader reader, ListWriter writer,
               ListWriter extendedWriter = nullptr);

    QString Extension;   // with its dot, as written in new file names (".Dat")
    QString Description;
    ListReader Reader;
    ListWriter Writer;
    ListWriter ExtendedWriter; // the variant "convert --extended" writes; null when there is none
};

// The kind of `fileName` by its extension; null when none is registered.
const ListFormat *FindListFormat(const QString &fileName);
// "  .Dat  receiver memory image (read, write)" lines for usage texts.
QStringList ListFormatLines();

} // namespace cli
