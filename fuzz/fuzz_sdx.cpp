// SDX lists on any bytes: a read stays within the table limits and survives
// the text file, a refused one changes nothing.
#include "dbtext_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<QByteArray> lines;
    if (!SplitListFile(QByteArrayView(data, qsizetype(size)), lines))
        return 0;
    TQIRAData db;
    const int result = db.LoadFromSdx(lines);
    if (result == 0) {
        if (!db.SignatureFound || db.Satelites.Count() > TQIRAData::MaxSatelites
            || db.Transponders.Count() > TQIRAData::MaxTransponders || db.Channels.Count() == 0)
            std::abort();
        CheckTextRoundTripWithoutFavorites(db);
    } else if (result != 1 || db.SignatureFound || db.Channels.Count()
               || (db.Fault().Cause != TListFault::NoSdxRecords && db.Fault().Cause != TListFault::TablesFull)) {
        std::abort();
    }
    return 0;
}
