// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

// CRC-32 of ISO-HDLC (the one zlib computes): reflected polynomial 0xEDB88320,
// preset 0xFFFFFFFF, result complemented. Used on every data block of the link
// and to show the checksum of a firmware file.

// Folds `count` bytes into a running (not complemented) register.
quint32 UpdateCRC32(const void *data, qsizetype count, quint32 crc);
// The finished CRC-32 of `count` bytes; 0 for no bytes.
quint32 CalcCRC32(const void *data, qsizetype count);
quint32 CalcCRC32(const QByteArray &data);
