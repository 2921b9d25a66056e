#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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
// untouched and `reason` (when given) says why, in the system's words where
// it has them.
TFileError ReadRegularFile(const QString &fileName, qint64 maxBytes, TFileLimit limit, QByteArray &out,
                           QString *reason = nullptr);

// Writes all of `bytes` to `device`. A short write (the disk filled up part
// way) sets no error; the next write, which cannot write anything, is the one
// that says why, so it is made: on false the device's errorString() names
// the reason.
bool WriteAll(QIODevice &device, QByteArrayView bytes);

// Writes `bytes` through QSaveFile: a new file beside the target, renamed over
// it once complete, so a failure leaves the old file as it was. A target that
// exists and is not a regular file is refused before anything is written.
TFileError WriteRegularFile(const QString &fileName, QByteArrayView bytes, QString *reason = nullptr);

// Writes all of `bytes`, going on after a short write: a short write (the disk
// filled up part way) sets no error; the next one, which cannot write
// anything, is the one that says why (errorString()).
bool WriteAll(QIODevice &device, QByteArrayView bytes);
