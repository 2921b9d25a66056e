// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/Config.h"

#include <vector>

// Ordering a list like another one (a list file or a receiver backup): each
// channel is matched to the reference as a merge matches it (satellite
// position and name through the matching index, then IsEqualChannel under
// the stored rules). The view's "Ordenar como otra lista..." and qira-cli's
// `sort --like` share it.

class TQIRAData;

struct TOrderLikeOptions {
    bool UnmatchedFirst = false; // the channels the reference lacks before the matched ones
    bool Satelites = false;      // the satellites follow the reference's satellite order too
};

struct TOrderLikeResult {
    int Matched = 0;          // channels found in the reference
    int Unmatched = 0;        // channels not found
    int SatelitesMatched = 0; // satellites found there (by position), when they follow
    bool Changed = false;     // the list's order changed
};

// The new channel order (order[i]: the position of the channel that goes
// to i): matched channels in the order of their first match in the
// reference, those matching the same reference channel in their own order;
// the unmatched ones keep their order after (or before) them.
std::vector<int> OrderLikeChannels(const TQIRAData &db, const TQIRAData &reference, const TCompareData &rules,
                                   bool unmatchedFirst, int *matched = nullptr);
// The same for the satellites, matched by position (angle and east/west).
std::vector<int> OrderLikeSatelites(const TQIRAData &db, const TQIRAData &reference, bool unmatchedFirst,
                                    int *matched = nullptr);
// Both, applied to db.
TOrderLikeResult OrderLike(TQIRAData &db, const TQIRAData &reference, const TCompareData &rules,
                           const TOrderLikeOptions &options);
