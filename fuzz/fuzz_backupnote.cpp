// SPDX-License-Identifier: GPL-3.0-or-later
// The note beside a receiver backup on any bytes. A note that names a
// receiver is written back to the same bytes: the form has one spelling.

#include "database/ReceiverNote.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<TReceiverVersions> receiver = ReceiverNote::Read(bytes);
    if (receiver && (!receiver->Known() || ReceiverNote::Bytes(*receiver) != bytes))
        std::abort();
    return 0;
}
