#pragma once

#include <QString>

class TQIRAData;
struct TListFileError;
struct TListFileType;

// List files as qira-cli names them: the kind a file name stands for, and the
// one English line for each error of database/ListFiles.
namespace cli {

// The kind of `fileName` when it can be read (or written); otherwise null and
// `error` names the file and the known kinds, on one line.
const TListFileType *FileTypeFor(const QString &fileName, bool forWriting, QString &error);

// Loads a list file of any readable kind into `db` (through a scratch list).
// False with the error line; `usage` (when given) tells an unknown kind from a
// file that could not be read.
bool LoadList(const QString &fileName, TQIRAData &db, QString &error, bool *usage = nullptr);

// "FILE: what went wrong", one line.
QString ErrorLine(const TListFileError &error);

} // namespace cli
