// SPDX-License-Identifier: GPL-3.0-or-later
// The report file reader on any bytes: a file it takes saves back to bytes it
// takes again, and its pages are built without end.
#include "printing/QrManLst.h"
#include "printing/ReportExport.h"
#include "printing/ReportFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFQrManLst report;
    QString error;
    if (!LoadReportFile(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), report, error))
        return 0;
    const QByteArray saved = SaveReportFile(report);
    TFQrManLst again;
    if (!LoadReportFile(saved, again, error) || SaveReportFile(again) != saved)
        std::abort();
    int guard = 0;
    while (!report.GeneratePages(16))
        if (++guard > MaxReportRows)
            std::abort();
    ReportCsv(report);
    ReportHtml(report);
    ReportText(report);
    return 0;
}
