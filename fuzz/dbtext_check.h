#pragma once

// Shared checks of the list-file fuzz targets: whatever a reader accepted,
// the text writer must produce a file that its own reader takes back, and a
// second round must change nothing more.

#include "database/QIRAData.h"
#include "database/QIRAText.h"

#include <cstdlib>

inline void CheckTextRoundTrip(const TQIRAData &db)
{
    for (bool extended : {false, true}) {
        QList<QByteArray> first, second, third;
        db.SaveToText(extended, first);
        TQIRAData a, b;
        if (a.LoadFromText(first) != 0)
            std::abort();
        a.SaveToText(extended, second);
        if (b.LoadFromText(second) != 0)
            std::abort();
        b.SaveToText(extended, third);
        // One round may still resolve a channel's transponder within its own
        // satellite; after that the file is a fixed point.
        if (second != third)
            std::abort();
    }
}
