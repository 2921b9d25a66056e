// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared checks of the list-file fuzz targets: whatever a reader accepted,
// the text writer must produce a file that its own reader takes back, and a
// second round must change nothing more.

#include "database/QIRAData.h"
#include "database/QIRAText.h"
#include "database/formats/TextFormat.h"

#include <cstdlib>
#include <initializer_list>

// `variants`: false for the plain file, true for the extended one.
inline void CheckTextRoundTrip(const TQIRAData &db, std::initializer_list<bool> variants = {false, true})
{
    // The file the last input passed with, per variant. Everything after the
    // first save depends on its lines alone, so the same lines again (an
    // input that differs in what the reader skips) would pass again.
    static QList<QByteArray> passed[2];
    for (bool extended : variants) {
        QList<QByteArray> first, second;
        TextFormat::Write(db, extended, first);
        if (first == passed[extended])
            continue;
        TQIRAData a;
        if (TextFormat::Read(first, a).Failed())
            std::abort();
        TextFormat::Write(a, extended, second);
        // One round may still resolve a channel's transponder within its own
        // satellite; after that the file is a fixed point. When the first
        // round already gave the same file, reading it again would give the
        // same list.
        if (second != first) {
            QList<QByteArray> third;
            TQIRAData b;
            if (TextFormat::Read(second, b).Failed())
                std::abort();
            TextFormat::Write(b, extended, third);
            if (second != third)
                std::abort();
        }
        passed[extended] = std::move(first);
    }
}

// Lists from MAX and SDX files belong to no favourite list. Their plain text
// file then holds the same records as the extended one less a column of N,
// so their targets take only the extended one through the text reader
// (fuzz_text takes both).
inline void CheckTextRoundTripWithoutFavorites(const TQIRAData &db)
{
    for (const TChannelRec *ch : db.Channels)
        if (ch->Favorite || ch->Favorites.Bits() != 0)
            std::abort();
    CheckTextRoundTrip(db, {true});
}
