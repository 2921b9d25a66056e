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

// The kind of `fileName` when it can be read (or written); otherwise null and
// `error` names the file and the known kinds, on one line.
const ListFormat *FormatFor(const QString &fileName, bool forWriting, QString &error);

// Through QSaveFile: on failure the old file stays as it was.
bool WriteFileBytes(const QString &fileName, const QByteArray &bytes, QString &error);

// Reads `fileName` into `db` (empty) with `format`. When the reader refuses
// the contents, `refused` (if given) is set and `db` holds what the reader left.
bool LoadListFile(const QString &fileName, const ListFormat &format, TQIRAData &db, QString &error,
                  bool *refused = nullptr);
// Writes `db` to `fileName` with `writer`; the file is untouched on failure.
bool SaveListFile(const QString &fileName, ListWriter writer, TQIRAData &db, QString &error);

} // namespace cli
