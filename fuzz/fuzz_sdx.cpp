// SPDX-License-Identifier: GPL-3.0-or-later
// SDX lists on any bytes: a read stays within the table limits and survives
// the text file, a refused one changes nothing. The code page of the older
// records comes from the input's length, so every page is read; the names'
// notes never count more than the channels hold.
#include "dbtext_check.h"
#include "database/formats/SdxFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<QByteArray> lines;
    if (!SplitListFile(QByteArrayView(data, qsizetype(size)), lines))
        return 0;
    TQIRAData db;
    SdxFormat::TOptions options;
    options.CodePage = TCodePage(size % CodePageCount);
    const TListFault fault = SdxFormat::Read(lines, db, nullptr, options);
    if (!fault.Failed()) {
        if (db.NameNotes.Cut > db.Channels.Count() || db.NameNotes.Duplicates.size() > db.Channels.Count())
            std::abort();
        (void)SdxFormat::PreviewNames(lines, options.CodePage, 8);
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
