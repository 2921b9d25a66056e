// SPDX-License-Identifier: GPL-3.0-or-later
// MAX files on any bytes: the read always ends, with the 24 satellites of
// the table, and what it gives survives the text file.
#include "dbtext_check.h"
#include "database/formats/MaxFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<QByteArray> lines;
    if (!SplitListFile(QByteArrayView(data, qsizetype(size)), lines))
        return 0;
    TQIRAData db;
    // Without a way to cancel, a MAX read ends with a list, or refuses a file
    // without one complete record and changes nothing.
    const TListFault fault = MaxFormat::Read(lines, db);
    if (fault.Failed()) {
        if (fault.Cause != TListFault::NoMaxRecords || db.SignatureFound || db.Satelites.Count() != 0)
            std::abort();
        return 0;
    }
    if (!db.SignatureFound || db.Satelites.Count() != 24 || db.Transponders.Count() + db.Channels.Count() == 0)
        std::abort();
    CheckTextRoundTripWithoutFavorites(db);
    return 0;
}
