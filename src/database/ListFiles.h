#pragma once

#include "database/QIRAData.h"
#include "support/FileIO.h"

#include <QList>
#include <QString>

class TProgress;

// The channel-list files: which kinds there are, how each is read and written,
// and the one error every read and write reports.

enum class TListFileKind {
    Image, // .Dat, the receiver's memory image
    Text,  // .Txt, the RudUdiziz factory-data text (plain or extended)
    Max,   // .Max, a Galaxis Editor list
    Sdx,   // .Sdx, a SatcoDX list
};

struct TListFileType {
    TListFileKind Kind;
    const char *Extension; // with its dot, as new file names are written
    bool CanRead;
    bool CanWrite;
    bool HasExtended; // written plain or, on request, extended
};

// Every kind, looked up by extension in any letter case. An explicit table:
// registration from static objects would be dropped with an unused object
// file of a static library.
inline constexpr TListFileType ListFileTypes[] = {
    {TListFileKind::Image, ".Dat", true, true, false},
    {TListFileKind::Text, ".Txt", true, true, true},
    {TListFileKind::Max, ".Max", true, false, false},
    {TListFileKind::Sdx, ".Sdx", true, false, false},
};

// The kind a file name's extension gives; null when none does.
const TListFileType *ListFileTypeOf(const QString &fileName);

// Why a list file could not be read or written. Kind says what happened;
// File (the file system's refusal) or Fault (the reader's or the image
// writer's) says why, as values the windows and qira-cli each put into their
// own words, so both tell the same cause for the same file. Detail is that
// cause in English, the system's words kept as they are; empty for
// Cancelled.
struct TListFileError {
    TFileError Kind = TFileError::None;
    TListFileKind ListKind = TListFileKind::Image;
    QString FileName;
    QString Detail;
    bool Writing = false; // a save, not a load
    TFileReason File;
    TListFault Fault;
    // A text save past what the readers take: its size and lines.
    qint64 TextBytes = 0;
    qint64 TextLines = 0;

    bool Failed() const { return Kind != TFileError::None; }
};

// Reads the file as `kind` into `target`, through a scratch list: a refused or
// cancelled load leaves `target` untouched. The image kind reads only the
// image's bytes of the file; the text kinds take at most MaxListFileSize bytes
// and MaxListFileLines lines and report to `progress`, which may cancel.
bool LoadListFile(const QString &fileName, TListFileKind kind, TQIRAData &target, TListFileError &error,
                  TProgress *progress = nullptr);
// The same straight into `db`: when the reader refuses the contents, `db`
// holds what the reader left (qira-cli's check looks at it).
bool ReadListFileInto(const QString &fileName, TListFileKind kind, TQIRAData &db, TListFileError &error,
                      TProgress *progress = nullptr);

// Writes `db` as `kind` (.Txt extended when asked). On failure the file is as
// it was. An image save sets every channel's Favorite from its first list.
bool SaveListFile(const QString &fileName, TListFileKind kind, TQIRAData &db, bool extended, TListFileError &error);

// The favourite lists (1 to 8) that hold a channel of `db` and that a file of
// `kind` would not keep: a plain text file keeps only list 1 (as the
// channel's favourite mark), an extended one lists 1 to 7; an image keeps all.
QList<int> FavoriteListsLost(const TQIRAData &db, TListFileKind kind, bool extended);
