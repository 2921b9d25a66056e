// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TQIRAData;
struct TCompareData;
struct TListFileError;
struct TListFileType;
struct TListReadOptions;

// List files as qira-cli names them: the kind a file name stands for, the
// one English line for each error of database/ListFiles, and the save that
// every command writing a list goes through.
namespace cli {

// What a command does with a file: reads it, writes it, or sends it to the
// receiver (only the program's own kinds, .Dat and .Txt, are sent).
enum class TFileUse { Read, Write, Send };

// The kind of `fileName` when it can be used so; otherwise null and `error`
// names the file and the kinds that can, on one line.
const TListFileType *FileTypeFor(const QString &fileName, TFileUse use, QString &error);

// `text` with "{read}", "{write}" and "{extended}" replaced by the extensions
// of the kinds qira-cli reads, writes, and writes extended (".Dat, .Txt"):
// the help says what the table of kinds holds.
QString WithKinds(const char *text);

// Reads a list file of any readable kind straight into `db`, a list of the
// command's own (left as the reader left it on failure).
// False with the error line; `usage` (when given) tells an unknown kind from a
// file that could not be read.
// A warning line tells the names the reader cut or changed (WarnNames).
bool LoadList(const QString &fileName, TQIRAData &db, QString &error, bool *usage = nullptr);
bool LoadList(const QString &fileName, TQIRAData &db, QString &error, const TListReadOptions &options);

// One warning line when the reader cut names to the receiver's length or
// replaced characters it cannot store, with the channels the cut made
// duplicates on one satellite.
void WarnNames(const QString &fileName, const TQIRAData &db);

// Takes "--encoding NAME" out of `args` into `options` (the code page of SDX
// records that do not give theirs). False with the usage line for a missing
// or unknown name.
bool TakeEncoding(QStringList &args, TListReadOptions &options, QString &error);
// The --encoding option's help line.
extern const char *const EncodingHelp;

// "FILE: what went wrong", one line.
QString ErrorLine(const TListFileError &error);

// Writes `bytes` to `fileName` as they are. False with the error line.
bool WriteBytes(const QString &fileName, const QByteArray &bytes, QString &error);

// Writes `db` as `type`. A warning line on stderr names the favourite lists
// that the kind does not keep; the save goes on. False with the error line.
bool SaveList(const QString &fileName, const TListFileType &type, TQIRAData &db, bool extended, QString &error);

// The matching rules of the settings file (read, never written), else the
// default ones.
TCompareData StoredRules();
// The settings file's count of receiver backups to keep, else the default.
int StoredBackupsKept();

} // namespace cli
