// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Who answered: the versions the receiver gives when it is identified; empty
// while none has been.
struct TReceiverVersions {
    QString Hardware;
    QString Software;

    bool Known() const { return !Hardware.isEmpty() || !Software.isEmpty(); }
    bool operator==(const TReceiverVersions &) const = default;
};

// The small file beside a receiver backup that says which receiver the image
// came from or went to:
//   QIRA receiver<CR LF>Hardware=...<CR LF>Software=...<CR LF>
// in UTF-8. It is outside input like any file: anything but exactly this
// form, or more than NoteMaxBytes, is no receiver.
namespace ReceiverNote {

constexpr qsizetype NoteMaxBytes = 1024;
constexpr qsizetype VersionMaxChars = 128;

// Empty for an unknown receiver, which gets no note.
QByteArray Bytes(const TReceiverVersions &receiver);
std::optional<TReceiverVersions> Read(QByteArrayView bytes);

} // namespace ReceiverNote
