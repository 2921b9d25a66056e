// SPDX-License-Identifier: GPL-3.0-or-later
// Settings file: any bytes load, and what Save would write reads back the same.
#include "support/Config.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // No folders: nothing is read from or written to disk.
    TConfig config{TConfigFolders()};
    config.Modified = false;
    config.FromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QByteArray saved = config.ToBytes();

    TConfig again{TConfigFolders()};
    again.Modified = false;
    again.FromBytes(saved);
    if (again.Language != config.Language || again.ComPort != config.ComPort
        || !(again.CompareData == config.CompareData) || again.Hosts != config.Hosts
        || again.ToBytes() != saved)
        __builtin_trap();
    return 0;
}
