// SPDX-License-Identifier: GPL-3.0-or-later
// The image reader on any bytes, from memory and from a device. Whatever it
// accepts within the receiver's tables must save, and the saved image must
// read back equal and save back byte for byte; beyond them (the regions have
// room for a few more) the save is refused, naming the tables.

#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    TQIRAData db;
    const bool ok = !ImageFormat::Read(QByteArrayView(bytes), db).Failed();

    QByteArray copy(bytes);
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    TQIRAData viaDevice;
    if (!ImageFormat::Read(device, viaDevice).Failed() != ok || !viaDevice.IsEqual(db))
        std::abort();
    if (!ok)
        return 0;

    QByteArray first;
    if (!db.TablesOverLimits().isEmpty()) {
        const TListFault fault = ImageFormat::Write(db, first);
        if (!fault.Failed() || !first.isEmpty() || fault.Cause != TListFault::OverLimits
            || fault.Tables != db.TablesOverLimits())
            std::abort();
        return 0;
    }
    if (ImageFormat::Write(db, first).Failed() || first.size() != TQIRAData::ImageSize)
        std::abort();
    TQIRAData back;
    if (ImageFormat::Read(QByteArrayView(first), back).Failed() || !back.IsEqual(db))
        std::abort();
    QByteArray second;
    if (ImageFormat::Write(back, second).Failed() || second != first)
        std::abort();
    return 0;
}
