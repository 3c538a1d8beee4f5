// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The items and tracks a Video CD's own tables say it holds, in disc order: what a scan follows
// so that each comes out whole and as its own file.
#pragma once

#include "scan/scan_outcome.h"
#include "source/disc_sectors.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick {

struct PlannedRun {
    RunKind kind;
    unsigned number; // an item's number, or a track's sequence number (AVSEQ01 is 1)
    std::int64_t firstLsn;
    // Just past its last sector (a track's rear margin included); none: it runs to the end of
    // the disc.
    std::optional<std::int64_t> endLsn;
    std::vector<std::int64_t> entryLsns; // a track's entry points, its own start first
    // A track split at its entry points: this chapter's place among them, from 1; 0 for a run
    // that is a whole track or item.
    unsigned chapter = 0;
};

struct DiscPlan {
    std::vector<PlannedRun> runs;    // sorted by LSN, none overlapping the next
    std::optional<DiscSummary> disc; // what the tables say of the disc as a whole
};

// Read in this order, each where the one before fails: INFO and ENTRIES at their fixed places,
// the ISO 9660 directory, and the sectors' own fields. Empty for a disc without a Video CD's
// tables, such as an image of synthetic sectors or a .DAT file's stream.
DiscPlan planDisc(DiscSectors& disc);
// The same for the disc whose sectors lie in these stretches; empty when they tell no LSNs.
DiscPlan planDisc(const std::vector<ScanTarget>& stretches);

} // namespace tarnwick
