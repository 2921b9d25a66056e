// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/ReceiverNote.h"

#include <QStringDecoder>

namespace {

constexpr QByteArrayView Signature = "QIRA receiver";
constexpr QByteArrayView HardwareKey = "Hardware=";
constexpr QByteArrayView SoftwareKey = "Software=";
constexpr QByteArrayView LineEnd = "\r\n";

// A version that reads back as the one line it was written on.
bool plainVersion(const QString &text)
{
    return text.size() <= ReceiverNote::VersionMaxChars && !text.contains(u'\r') && !text.contains(u'\n');
}

// The value after `key` on one line; nothing for another key, bytes that are
// not UTF-8 or a value that could not have been written.
std::optional<QString> value(QByteArrayView line, QByteArrayView key)
{
    if (!line.startsWith(key))
        return std::nullopt;
    // A byte order mark in a value is part of it: the value reads back as written.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(line.sliced(key.size()));
    if (utf8.hasError() || !plainVersion(text))
        return std::nullopt;
    return text;
}

} // namespace

namespace ReceiverNote {

QByteArray Bytes(const TReceiverVersions &receiver)
{
    if (!receiver.Known() || !plainVersion(receiver.Hardware) || !plainVersion(receiver.Software))
        return {};
    const QByteArray note = Signature.toByteArray() + LineEnd + HardwareKey + receiver.Hardware.toUtf8() + LineEnd
        + SoftwareKey + receiver.Software.toUtf8() + LineEnd;
    // Only what Read takes back.
    return note.size() <= NoteMaxBytes ? note : QByteArray();
}

std::optional<TReceiverVersions> Read(QByteArrayView bytes)
{
    if (bytes.size() > NoteMaxBytes)
        return std::nullopt;
    // Three lines, each ended by CR LF, and nothing after them.
    const auto line = [&bytes]() -> QByteArrayView {
        const qsizetype end = bytes.indexOf(LineEnd);
        if (end < 0) {
            bytes = {};
            return {};
        }
        const QByteArrayView taken = bytes.first(end);
        bytes = bytes.sliced(end + LineEnd.size());
        return taken;
    };
    if (line() != Signature)
        return std::nullopt;
    const std::optional<QString> hardware = value(line(), HardwareKey);
    const std::optional<QString> software = value(line(), SoftwareKey);
    if (!hardware || !software || !bytes.isEmpty())
        return std::nullopt;
    const TReceiverVersions receiver{*hardware, *software};
    if (!receiver.Known())
        return std::nullopt;
    return receiver;
}

} // namespace ReceiverNote
