// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What a disc's plan means inside one scan target: its planned runs as byte stretches of the
// target's file, handed out in order as the scan reaches them, and the LSN of its sectors.
#pragma once

#include "scan/disc_plan.h"
#include "scan/searched_run_name.h"
#include "source/scan_target.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace tarnwick {

struct PlannedStretch {
    PlannedRun run;
    std::int64_t begin;              // byte offset of its first sector in the file
    std::optional<std::int64_t> end; // just past its last sector; none: to the input's end
    std::int64_t firstLsn;           // of the sector at begin
};

class TargetPlan {
  public:
    TargetPlan() = default; // a target of a disc without tables: nothing planned
    // runs: the disc's plan; targets: every target of the disc, which together say where its
    // sectors lie (those of other files or layouts than this target's are left out).
    TargetPlan(const std::vector<PlannedRun>& runs, const std::vector<ScanTarget>& targets,
               const ScanTarget& target);
    // The same, keeping the plan to name the runs the search finds.
    TargetPlan(const DiscPlan& disc, const std::vector<ScanTarget>& targets,
               const ScanTarget& target);

    // The next planned run not yet taken; null when none is left.
    const PlannedStretch* next() const {
        return next_ < stretches_.size() ? &stretches_[next_] : nullptr;
    }
    // Where it begins; the largest offset when none is left, so the scan never reaches it.
    std::int64_t nextBegin() const {
        return next_ < stretches_.size() ? stretches_[next_].begin
                                         : std::numeric_limits<std::int64_t>::max();
    }
    void take() { ++next_; }

    // The LSN of the sector at a byte offset of the target, when the input tells it.
    std::optional<std::int64_t> lsnAt(std::int64_t offset) const;
    // Byte offsets of the planned tracks' entry points that lie in the target, ascending: where
    // a player may begin to play.
    const std::vector<std::int64_t>& entryPoints() const { return entryPoints_; }
    // The name of a run the search found at a byte offset of the target, which its sectors
    // number `found`: never a planned run's.
    RunName searchedRunName(std::int64_t offset, unsigned found) const {
        return tarnwick::searchedRunName(disc_, lsnAt(offset), found);
    }

  private:
    void add(const PlannedRun& run, const ScanTarget& discTarget, const ScanTarget& target);
    std::optional<std::int64_t> offsetOf(std::int64_t lsn, const ScanTarget& target) const;

    DiscPlan disc_;                       // what names the runs the search finds
    std::vector<ScanTarget> discTargets_; // the disc's targets in this target's file and layout
    std::vector<PlannedStretch> stretches_;
    std::vector<std::int64_t> entryPoints_;
    std::size_t next_ = 0;
};

} // namespace tarnwick
