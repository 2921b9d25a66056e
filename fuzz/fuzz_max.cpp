// MAX files on any bytes: the read always ends, with the 24 satellites of
// the table, and what it gives survives the text file.
#include "dbtext_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<QByteArray> lines;
    if (!SplitListFile(QByteArrayView(data, qsizetype(size)), lines))
        return 0;
    TQIRAData db;
    // Without a way to cancel, a MAX read always ends.
    if (db.LoadFromMax(lines) != 0 || !db.SignatureFound || db.Satelites.Count() != 24)
        std::abort();
    CheckTextRoundTripWithoutFavorites(db);
    return 0;
}
