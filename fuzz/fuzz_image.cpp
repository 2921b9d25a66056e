// LoadFromImage on any bytes, from memory and from a device. Whatever it
// accepts within the receiver's tables must save, and the saved image must
// read back equal and save back byte for byte; beyond them (the regions have
// room for a few more) the save is refused, naming the tables.

#include "database/QIRAData.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    TQIRAData db;
    const bool ok = db.LoadFromImage(QByteArrayView(bytes));

    QByteArray copy(bytes);
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    TQIRAData viaDevice;
    if (viaDevice.LoadFromImage(device) != ok || !viaDevice.IsEqual(db))
        std::abort();
    if (!ok)
        return 0;

    QByteArray first;
    if (!db.TablesOverLimits().isEmpty()) {
        if (db.SaveToImage(first) || !first.isEmpty() || db.Fault().Cause != TListFault::OverLimits
            || db.Fault().Tables != db.TablesOverLimits())
            std::abort();
        return 0;
    }
    if (!db.SaveToImage(first) || first.size() != TQIRAData::ImageSize)
        std::abort();
    TQIRAData back;
    if (!back.LoadFromImage(QByteArrayView(first)) || !back.IsEqual(db))
        std::abort();
    QByteArray second;
    if (!back.SaveToImage(second) || second != first)
        std::abort();
    return 0;
}
