// SDX lists on any bytes: a read stays within the table limits and survives
// the text file, a refused one changes nothing.
#include "dbtext_check.h"
#include "database/formats/SdxFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<QByteArray> lines;
    if (!SplitListFile(QByteArrayView(data, qsizetype(size)), lines))
        return 0;
    TQIRAData db;
    const TListFault fault = SdxFormat::Read(lines, db);
    if (!fault.Failed()) {
        if (!db.SignatureFound || db.Satelites.Count() > TQIRAData::MaxSatelites
            || db.Transponders.Count() > TQIRAData::MaxTransponders || db.Channels.Count() == 0)
            std::abort();
        CheckTextRoundTripWithoutFavorites(db);
    } else if (db.SignatureFound || db.Channels.Count()
               || (fault.Cause != TListFault::NoSdxRecords && fault.Cause != TListFault::TablesFull)) {
        std::abort();
    }
    return 0;
}
