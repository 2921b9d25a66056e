// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"
#include "database/formats/SdxFormat.h"
#include "support/FileIO.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <span>

class TProgress;

// The channel-list files: which kinds there are and, for each, everything
// the program knows of it. A kind is one row of the table below; the open and
// save dialogs, the import's sources, the comparison's filter, the error
// boxes and qira-cli's help all read it.

enum class TListFileKind {
    Image, // .Dat, the receiver's memory image
    Text,  // .Txt, the RudUdiziz factory-data text (plain or extended)
    Max,   // .Max, a Galaxis Editor list
    Sdx,   // .Sdx, a SatcoDX list
};

// Where a list was read from: a file kind loses some things on the way, and
// a comparison reports those differences as the format's, not as edits.
enum class TListSource {
    Memory, // a list held by the program, or an import: nothing lost
    Image,  // a .Dat image, or the receiver
    Text,   // a .Txt factory-data file, plain or extended
};

// What a reader may be told about the file, by the kind it concerns.
struct TListReadOptions {
    SdxFormat::TOptions Sdx;
};

struct TListFileType {
    TListFileKind Kind;
    const char *Extension; // with its dot, as new file names are written

    // Exactly one reader: ReadBytes takes the image at the file's head (at
    // most TQIRAData::ImageSize bytes), ReadLines the file's lines (at most
    // MaxListFileSize bytes and MaxListFileLines lines). Each reads into a
    // scratch list or clears the target first, and gives its fault.
    TListFault (*ReadBytes)(QByteArrayView bytes, TQIRAData &db);
    TListFault (*ReadLines)(const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress,
                            const TListReadOptions &options);
    // At most one writer; none for a kind that is only read.
    TListFault (*WriteBytes)(TQIRAData &db, QByteArray &bytes);
    void (*WriteLines)(const TQIRAData &db, bool extended, QList<QByteArray> &lines);
    bool HasExtended; // written plain or, on request, extended
    TListSource Source;

    // Catalogue numbers; 0 where the kind has no such text.
    int OpenFilter;    // the main window's open and save dialogs: it opens the kind as its list
    int Filter;        // the import's and the comparison's file dialogs
    int ImportSource;  // the kind's place in the import's source list, from 1 (TImportSource)
    int ImportCaption; // that source's text, also its file dialog's caption
    const char *ImportIcon; // that source's picture
    int Wait;          // the wait window's text while the import reads it; 0: read at once
    int FormatError;   // the heading of the box for a file the reader refuses
    unsigned Carries;  // the TChannelIds its records hold; an update takes only those

    bool CanRead() const { return ReadBytes || ReadLines; }
    bool CanWrite() const { return WriteBytes || WriteLines; }
};

// Every kind, in the order they are listed to the user. An explicit table:
// registration from static objects would be dropped with an unused object
// file of a static library.
std::span<const TListFileType> ListFileTypes();
// The row of a kind.
const TListFileType &ListFileTypeFor(TListFileKind kind);
// The kind a file name's extension gives; null when none does.
const TListFileType *ListFileTypeOf(const QString &fileName);
// The kind the main window opens a file as: its own kinds (OpenFilter) by
// extension, anything else as an image, whose reader knows one by its bytes.
TListFileKind DocumentKindOf(const QString &fileName);
// "*.Sdx", the mask of a kind's files in a file dialog.
QString ListFileMask(const TListFileType &type);
// The extensions of the readable kinds, or of the writable ones, in the
// table's order: ".Dat, .Txt, .Max, .Sdx".
QString ListFileExtensions(bool writable = false);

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

// A list file as its kind's reader takes it, read but not yet given to the
// reader: the image's bytes, or a line kind's lines (views into Bytes). What
// is read once can be looked at first (the SDX code page question).
struct TListFileContents {
    TListFileContents() = default;
    TListFileContents(const TListFileContents &) = delete;
    TListFileContents &operator=(const TListFileContents &) = delete;

    QString FileName;
    TListFileKind Kind = TListFileKind::Image;
    QByteArray Bytes;
    QList<QByteArray> Lines;
};

// Reads the file for `kind` within the limits LoadListFile states; false with
// the error.
bool ReadListFileContents(const QString &fileName, TListFileKind kind, TListFileContents &contents,
                          TListFileError &error);
// LoadListFile for contents already read.
bool LoadListContents(const TListFileContents &contents, TQIRAData &target, TListFileError &error,
                      TProgress *progress = nullptr, const TListReadOptions &options = {});

// Reads the file as `kind` into `target`, through a scratch list: a refused or
// cancelled load leaves `target` untouched. The image kind reads only the
// image's bytes of the file; the text kinds take at most MaxListFileSize bytes
// and MaxListFileLines lines and report to `progress`, which may cancel.
bool LoadListFile(const QString &fileName, TListFileKind kind, TQIRAData &target, TListFileError &error,
                  TProgress *progress = nullptr, const TListReadOptions &options = {});
// The same straight into `db`: when the reader refuses the contents, `db`
// holds what the reader left (qira-cli's check looks at it).
bool ReadListFileInto(const QString &fileName, TListFileKind kind, TQIRAData &db, TListFileError &error,
                      TProgress *progress = nullptr, const TListReadOptions &options = {});

// Writes `db` as `kind` (.Txt extended when asked). On failure the file is as
// it was. An image save sets every channel's Favorite from its first list.
bool SaveListFile(const QString &fileName, TListFileKind kind, TQIRAData &db, bool extended, TListFileError &error);

// The favourite lists (1 to 8) that hold a channel of `db` and that a file of
// `kind` would not keep: a plain text file keeps only list 1 (as the
// channel's favourite mark), an extended one lists 1 to 7; an image keeps all.
QList<int> FavoriteListsLost(const TQIRAData &db, TListFileKind kind, bool extended);
