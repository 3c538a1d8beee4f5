// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// LSNs become byte offsets through the disc's target that holds them; a run that the target (a
// track of a sheet or of a Nero image) ends before its own end is cut short there, and only a
// run the file itself ends early is cut.
#include "scan/target_plan.h"

#include <algorithm>

namespace tarnwick {

namespace {
bool sameFile(const ScanTarget& a, const ScanTarget& b) {
    return a.path == b.path && a.layout == b.layout;
}
// A run that begins where another file of the disc (a sheet's next data file) begins, or behind
// it, lies there: this file ending before it does not make it missing.
bool inAnotherFile(const PlannedRun& run, const std::vector<ScanTarget>& targets,
                   const ScanTarget& target) {
    std::optional<std::int64_t> start; // the target's first LSN
    for (const ScanTarget& discTarget : targets)
        if (discTarget.firstLsn && sameFile(discTarget, target))
            start = std::min(start.value_or(*discTarget.firstLsn), *discTarget.firstLsn);
    return start && std::any_of(targets.begin(), targets.end(), [&](const ScanTarget& other) {
               return other.firstLsn && !sameFile(other, target) && *other.firstLsn > *start &&
                      *other.firstLsn <= run.firstLsn;
           });
}
} // namespace

TargetPlan::TargetPlan(const std::vector<PlannedRun>& runs, const std::vector<ScanTarget>& targets,
                       const ScanTarget& target) {
    for (const ScanTarget& discTarget : targets)
        if (discTarget.firstLsn && sameFile(discTarget, target))
            discTargets_.push_back(discTarget);
    for (const PlannedRun& run : runs) {
        if (!inAnotherFile(run, targets, target))
            for (const ScanTarget& discTarget : discTargets_)
                add(run, discTarget, target);
        for (const std::int64_t lsn : run.entryLsns)
            if (const std::optional<std::int64_t> offset = offsetOf(lsn, target))
                entryPoints_.push_back(*offset);
    }
    std::ranges::sort(entryPoints_);
    // The chapters of a split track each carry the track's entry points.
    entryPoints_.erase(std::unique(entryPoints_.begin(), entryPoints_.end()), entryPoints_.end());
    std::ranges::sort(stretches_, {}, &PlannedStretch::begin);
    // The runs do not overlap on the disc; a map that makes them overlap in the file cannot
    // make the scan read a sector twice.
    for (std::size_t i = 0; i + 1 < stretches_.size(); ++i) {
        std::optional<std::int64_t>& end = stretches_[i].end;
        end = std::min(end.value_or(stretches_[i + 1].begin), stretches_[i + 1].begin);
    }
}

TargetPlan::TargetPlan(const DiscPlan& disc, const std::vector<ScanTarget>& targets,
                       const ScanTarget& target)
    : TargetPlan(disc.runs, targets, target) {
    disc_ = disc;
}

void TargetPlan::add(const PlannedRun& run, const ScanTarget& discTarget,
                     const ScanTarget& target) {
    const auto size = static_cast<std::int64_t>(discTarget.layout->sectorSize);
    const std::int64_t firstLsn = std::max(run.firstLsn, *discTarget.firstLsn);
    const std::int64_t begin = discTarget.begin + (firstLsn - *discTarget.firstLsn) * size;
    std::optional<std::int64_t> end;
    if (run.endLsn)
        end = discTarget.begin + (*run.endLsn - *discTarget.firstLsn) * size;
    // The discTarget's own end, then the target's, bound the run; the end of the file does not.
    for (const std::optional<std::int64_t>& bound : {discTarget.end, target.end})
        if (bound)
            end = std::min(end.value_or(*bound), *bound);
    const bool onGrid = begin >= target.begin && (begin - target.begin) % size == 0;
    if (!onGrid || (end && *end <= begin) || (run.endLsn && *run.endLsn <= firstLsn))
        return;
    stretches_.push_back({run, begin, end, firstLsn});
}

std::optional<std::int64_t> TargetPlan::offsetOf(std::int64_t lsn, const ScanTarget& target) const {
    for (const ScanTarget& discTarget : discTargets_) {
        const auto size = static_cast<std::int64_t>(discTarget.layout->sectorSize);
        const std::int64_t at = discTarget.begin + (lsn - *discTarget.firstLsn) * size;
        if (lsn >= *discTarget.firstLsn && (!discTarget.end || at < *discTarget.end) &&
            at >= target.begin && (!target.end || at < *target.end))
            return at;
    }
    return std::nullopt;
}

std::optional<std::int64_t> TargetPlan::lsnAt(std::int64_t offset) const {
    for (const ScanTarget& discTarget : discTargets_) {
        const auto size = static_cast<std::int64_t>(discTarget.layout->sectorSize);
        if (offset >= discTarget.begin && (!discTarget.end || offset < *discTarget.end) &&
            (offset - discTarget.begin) % size == 0)
            return *discTarget.firstLsn + (offset - discTarget.begin) / size;
    }
    return std::nullopt;
}

} // namespace tarnwick
