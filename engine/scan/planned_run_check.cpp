// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged first sector tells nothing either way: a drive may have lost it, and a planned run
// keeps it.
#include "scan/planned_run_check.h"

#include "disc/sector_check.h"
#include "disc/stream_start.h"

namespace tarnwick {

namespace {
bool isRealTimeForm2(const SectorLayout& layout, const Sector& sector) {
    const std::uint8_t mode = submode(layout, sector);
    return (mode & kSubmodeRealTime) && (mode & kSubmodeForm2);
}

bool beginsTrack(const SectorLayout& layout, const Sector& sector) {
    return streamStartOf(sector) != StreamStart::none ||
           (isRealTimeForm2(layout, sector) && hasEmptyPayload(sector));
}

// The sector before a track is its pregap's last: empty and not real-time. A track-at-once
// image stores no pregap, and a lost sector tells nothing.
bool behindPregap(DiscSectors& disc, std::int64_t lsn) {
    const std::optional<DiscSector> before = disc.sectorAt(lsn - 1);
    if (!before || isDamaged(*before->layout, before->sector))
        return true;
    return hasEmptyPayload(before->sector) &&
           !(submode(*before->layout, before->sector) & kSubmodeRealTime);
}
} // namespace

RunCheck checkPlannedRun(DiscSectors& disc, const PlannedRun& run) {
    if (run.firstLsn < kSegmentAreaLsn || (run.endLsn && *run.endLsn <= run.firstLsn))
        return RunCheck::disagrees;
    const std::optional<DiscSector> first = disc.sectorAt(run.firstLsn);
    if (!first)
        return RunCheck::outsideInput;
    const SectorLayout& layout = *first->layout;
    const Sector& sector = first->sector;
    if (isIntactForm1Sector(layout, sector))
        return RunCheck::disagrees;
    if (isDamaged(layout, sector))
        return RunCheck::agrees;
    if (run.kind == RunKind::item)
        return beginsItem(layout, sector) ? RunCheck::agrees : RunCheck::disagrees;
    if (!beginsTrack(layout, sector))
        return RunCheck::disagrees;
    return behindPregap(disc, run.firstLsn) ? RunCheck::agrees : RunCheck::disagrees;
}

} // namespace tarnwick
