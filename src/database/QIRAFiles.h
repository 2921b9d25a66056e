#pragma once

#include <QString>

class TProgress;
class TQIRAData;

// List files chosen by their extension, in any letter case: the receiver image
// (.Dat) and, when their readers are built, the text list (.Txt), MAX (.Max)
// and SDX (.Sdx) files. Used by the command line; messages are plain English.
enum class TListKind { Unknown, Image, Text, Max, Sdx };

TListKind ListKindOf(const QString &fileName);

enum class TLoadResult {
    Ok,
    CannotRead, // unknown kind, missing or unreadable file: `data` is empty
    Refused,    // the reader refused the contents: `data` holds what was read
};

// Reads the file into `data` (cleared first); `error` says why it failed.
TLoadResult LoadByExtension(const QString &fileName, TQIRAData &data, QString *error = nullptr,
                            TProgress *progress = nullptr);
// Writes .Dat or .Txt (the extended variant when asked) through QSaveFile;
// on failure the old file stays and `error` says why.
bool SaveByExtension(const QString &fileName, TQIRAData &data, bool extended = false, QString *error = nullptr);
