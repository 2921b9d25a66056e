// SPDX-License-Identifier: GPL-3.0-or-later
// The packed list and the recovery file on any bytes. A packed list that is
// accepted packs back to the same bytes (the form has one spelling of each
// list); an accepted recovery file reads back equal once written again.

#include "database/ListPack.h"
#include "database/QIRAData.h"
#include "database/RecoveryFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TQIRAData db;
    if (UnpackList(bytes, db) && PackList(db) != bytes)
        std::abort();

    TQIRAData list;
    TRecoveryInfo info;
    if (!DecodeRecovery(bytes, list, info))
        return 0;
    TQIRAData back;
    TRecoveryInfo again;
    if (!DecodeRecovery(QByteArrayView(EncodeRecovery(list, info)), back, again) || !back.IsEqual(list)
        || PackList(back) != PackList(list) || again.Written != info.Written || again.Pid != info.Pid
        || again.Port != info.Port || again.Kind != info.Kind)
        std::abort();
    return 0;
}
