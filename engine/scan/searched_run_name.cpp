// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A disc without a plan names a run by what the search found, as always.
#include "scan/searched_run_name.h"

#include "disc/cd_address.h"
#include "disc/vcd_info.h"
#include "scan/planned_run_check.h"
#include "scan/table_runs.h"

#include <algorithm>

namespace tarnwick {

namespace {
bool planned(const DiscPlan& plan, RunKind kind, unsigned number) {
    return std::ranges::any_of(
        plan.runs, [&](const PlannedRun& run) { return run.kind == kind && run.number == number; });
}

std::optional<std::int64_t> firstTrackLsn(const DiscPlan& plan) {
    for (const PlannedRun& run : plan.runs)
        if (run.kind == RunKind::track)
            return run.firstLsn;
    return std::nullopt;
}

// A number of that kind no planned run has, from `number` on.
unsigned unplanned(const DiscPlan& plan, RunKind kind, unsigned number) {
    while (planned(plan, kind, number))
        ++number;
    return number;
}

// The number of the directory's track file that holds lsn, unless the directory was set aside.
std::optional<unsigned> directoryTrackAt(const DiscPlan& plan, std::int64_t lsn) {
    if (!plan.disc || std::ranges::any_of(plan.disc->setAside, [](const SetAsideTable& table) {
            return table.table == DiscTable::directory && table.kind == RunKind::track;
        }))
        return std::nullopt;
    for (const DiscFile& file : plan.disc->tables.trackFiles)
        if (lsn >= file.lsn && lsn < file.lsn + file.sectors)
            return sequenceNumber(file);
    return std::nullopt;
}
} // namespace

RunName searchedRunName(const DiscPlan& plan, std::optional<std::int64_t> lsn, unsigned found) {
    if (plan.runs.empty() || !lsn)
        return {RunKind::track, found};
    const std::optional<std::int64_t> firstTrack = firstTrackLsn(plan);
    if (*lsn >= kSegmentAreaLsn && firstTrack && *lsn < *firstTrack - kPregapSectors) {
        const auto unit = static_cast<unsigned>((*lsn - kSegmentAreaLsn) / kSegmentUnitSectors);
        return {RunKind::item, unplanned(plan, RunKind::item, unit + 1)};
    }
    if (const std::optional<unsigned> file = directoryTrackAt(plan, *lsn);
        file && !planned(plan, RunKind::track, *file))
        return {RunKind::track, *file};
    if (!planned(plan, RunKind::track, found))
        return {RunKind::track, found};
    unsigned highest = 0;
    for (const PlannedRun& run : plan.runs)
        if (run.kind == RunKind::track)
            highest = std::max(highest, run.number);
    return {RunKind::track, highest + found};
}

} // namespace tarnwick
