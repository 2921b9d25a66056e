// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A receiver firmware file (.Bin) as the firmware dialog and qira-cli accept
// it: the 40-byte signature, CR LF, then the 2097152-byte ROM image. Somewhere
// in the ROM a marker (ten little-endian integers) precedes the version text.
inline constexpr int FirmwareSignatureSize = 40;
inline constexpr int FirmwareRomSize = 2097152;
inline constexpr qint64 FirmwareFileSize = FirmwareSignatureSize + 2 + FirmwareRomSize;
inline constexpr int FirmwareMarkerSize = 40;
inline constexpr int FirmwareVersionMax = 40;

QByteArrayView FirmwareSignature();
QByteArrayView FirmwareMarker();

// The one check of a firmware file. Load reads a file from disk; Check judges
// bytes already in memory. Nothing here needs a port.
class TFirmwareFile {
public:
    // Regular files only. The size is the file system's; the bytes are read
    // only when that size is the one a firmware file has (and then at most one
    // byte more, so a file that grows meanwhile is still refused). False, with
    // ErrorString(), when the file cannot be opened or read; the result of an
    // earlier Load or Check is gone either way.
    bool Load(const QString &fileName);
    // Judges `bytes` as a whole file of that size.
    void Check(const QByteArray &bytes);

    QString ErrorString() const { return FError; }
    // What Load or Check saw.
    qint64 Size() const { return FSize; }
    // The signature, the exact size and CR LF after the signature.
    bool Valid() const { return FValid; }
    // Why the file is refused, in a few words; empty when it is valid.
    QString Refusal() const;
    // Found the version marker (valid files only).
    bool HasVersion() const { return FHasVersion; }
    // The bytes after the marker up to a zero byte, 40 bytes or the end of the file.
    QByteArray VersionBytes() const { return FVersion; }
    // Those bytes for display: Windows-1252, control characters as blanks.
    QString VersionText() const;
    // CRC-32 of the whole file (valid files only, else 0), worked out when asked:
    // it is only shown.
    quint32 Crc() const;
    // "0A1B2C3D".
    QString CrcText() const;
    // The bytes read: the whole file when its size was right, else empty.
    const QByteArray &Data() const { return FData; }

private:
    void clear();
    void judge();

    QString FError;
    qint64 FSize = 0;
    bool FValid = false;
    bool FHasVersion = false;
    QByteArray FVersion;
    QByteArray FData;
};

// Control characters (C0, DEL, C1) as blanks: a version text comes from the
// file and must not break a line or a label.
QString BlankControls(QString text);
