// SPDX-License-Identifier: GPL-3.0-or-later
// Text factory-data files on any bytes: what the reader takes survives its
// own writer in both variants, a refused file changes nothing.
#include "dbtext_check.h"
#include "database/formats/TextFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<QByteArray> lines;
    if (!SplitListFile(QByteArrayView(data, qsizetype(size)), lines))
        return 0;
    TQIRAData db;
    const TListFault fault = TextFormat::Read(lines, db);
    if (fault.Cause == TListFault::Cancelled)
        std::abort();
    if (!fault.Failed())
        CheckTextRoundTrip(db);
    else if (db.Satelites.Count() || db.Channels.Count() || db.SignatureFound)
        std::abort(); // a refused file changes nothing
    return 0;
}
