// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

class QIODevice;

// The one reader and the one writer of whole files. Both take regular files
// only: opening a FIFO blocks until a writer comes, a device never ends, and
// a save renamed over either would replace it instead of writing to it.

// What went wrong with a file the program reads or writes. The functions here
// give CannotOpen, NotRegular, TooLarge and WriteFailed; the list readers add
// what only a reader of the contents can tell (database/ListFiles).
enum class TFileError {
    None,
    CannotOpen,  // missing, unreadable, a read error
    NotRegular,  // a folder, FIFO, device or socket
    TooLarge,    // more than the reader takes
    Malformed,   // the reader refused the contents
    Cancelled,   // the user stopped the reader
    DoesNotFit,  // the list exceeds what the written kind holds
    WriteFailed, // cannot create, write or commit the file
};

// What exactly a refusal of ReadRegularFile or WriteRegularFile was, so that
// the windows and qira-cli can each say it in their own words.
enum class TFileCause {
    None,
    System,   // the system's reason, in Text
    NoSpace,  // the disk (or the user's quota) is full; the system's words in Text
    ReadOnly, // a read-only file system; the system's words in Text
    BadName,  // the name is not valid in the system's encoding
    Folder,   // a folder, not a regular file
    Special,  // a FIFO, device or socket
    TooLarge, // longer than the reader takes
};

struct TFileReason {
    TFileCause Cause = TFileCause::None;
    // The system's words for System (Qt's, in the language of its installed
    // translation where it has them); English for the others.
    QString Text;
};

// How ReadRegularFile treats a file longer than its limit.
enum class TFileLimit {
    Head,  // the first maxBytes are enough
    Whole, // refused as TooLarge
};

// False when the name would not reach the file system as it stands (bytes
// that were not valid in the system's encoding); both functions below refuse
// such a name before touching anything.
bool FileNameRepresentable(const QString &fileName);

// Reads a regular file, at most `maxBytes` of it. On failure `out` is
// untouched and `reason` (when given) says why.
TFileError ReadRegularFile(const QString &fileName, qint64 maxBytes, TFileLimit limit, QByteArray &out,
                           TFileReason *reason = nullptr);

// Writes all of `bytes` to `device`. A short write (the disk filled up part
// way) sets no error; the next write, which cannot write anything, is the one
// that says why, so it is made: on false the device's errorString() names
// the reason.
bool WriteAll(QIODevice &device, QByteArrayView bytes);

// Writes `bytes` through QSaveFile: a new file beside the target, renamed over
// it once complete, so a failure leaves the old file as it was. A target that
// exists and is not a regular file is refused before anything is written.
TFileError WriteRegularFile(const QString &fileName, QByteArrayView bytes, TFileReason *reason = nullptr);
// The same with the bytes written as they are made: `write` writes them to
// the device (WriteAll) and answers false when a write failed.
TFileError WriteRegularFile(const QString &fileName, const std::function<bool(QIODevice &)> &write,
                            TFileReason *reason = nullptr);
// Creates `fileName`, which must not exist yet, and writes `bytes` to it. The
// create is exclusive, so two programs that pick the same name never replace
// each other: the one that comes second gets WriteFailed with `*taken` true
// and can choose another name. A failed write removes the part written.
TFileError WriteNewFile(const QString &fileName, QByteArrayView bytes, bool *taken,
                        TFileReason *reason = nullptr);

// The reason for the system's error number `error` (errno after a failed
// call), in the system's words, its cause named where the program has words
// for it; a generic `fallback` when there is no number.
TFileReason SystemReason(int error, const QString &fallback);

// Makes `folder` and the folders above it that are missing. On failure the
// system's reason for the first one that could not be made (a read-only file
// system, a file in the way), not what a later open of a file in it would say.
TFileError MakeFolder(const QString &folder, TFileReason *reason = nullptr);
// What WriteRegularFile would say before it writes anything: the name, the
// target's kind and whether a file can be created beside it. Leaves nothing
// behind. For exchanges that must not run for nothing (a receiver read).
TFileError CheckWritable(const QString &fileName, TFileReason *reason = nullptr);
