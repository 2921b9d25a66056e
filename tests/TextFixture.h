// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared pieces of the text, MAX and SDX tests.

#include "DbFixture.h"
#include "support/Progress.h"

#include <QList>
#include <QPair>

namespace fixture {

// The full list made lossless for the text file: transponders grouped by
// satellite in satellite order, favourites within what the variant keeps
// (plain: list 1 = Favorite only; extended: lists 1 to 7).
inline void FillTextList(TQIRAData &db, bool extended)
{
    FillFullList(db);
    int next = 0;
    for (const TSateliteRec *sat : db.Satelites)
        for (int t = next; t < db.Transponders.Count(); ++t)
            if (db.Transponders.Get(t)->Satelite == sat)
                db.Transponders.Move(t, next++);
    for (TChannelRec *c : db.Channels)
        c->Favorites.SetBits(extended ? quint8(c->Favorites.Bits() & 0x7F) : quint8(c->Favorite ? 1 : 0));
}

// Records every step; cancels once `cancelAfter` steps were seen (never when negative).
class TTestProgress final : public TProgress {
public:
    explicit TTestProgress(int cancelAfter = -1) : FCancelAfter(cancelAfter) {}
    void step(qint64 pos, qint64 max) override { Steps.append({pos, max}); }
    bool cancelled() const override { return FCancelAfter >= 0 && Steps.size() >= FCancelAfter; }
    QList<QPair<qint64, qint64>> Steps;

private:
    int FCancelAfter;
};

} // namespace fixture
