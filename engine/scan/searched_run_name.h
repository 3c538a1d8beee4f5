// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// How a run the search finds is named on a disc whose runs were planned: never with a planned
// run's name, so that it never goes into a planned run's file.
#pragma once

#include "scan/disc_plan.h"

#include <optional>

namespace tarnwick {

struct RunName {
    RunKind kind;
    unsigned number;
    bool operator==(const RunName&) const = default;
};

// found: the number the search gives it (its sectors' file number, or an SVCD's count of runs
// found). In the item area, in front of the first planned track's pregap, it is an item
// numbered by its unit; behind it a track, numbered as the directory's file that holds it
// (AVSEQ02 is 2), else found, else, when a planned track has that number, after the highest
// planned track.
RunName searchedRunName(const DiscPlan& plan, std::optional<std::int64_t> lsn, unsigned found);

} // namespace tarnwick
