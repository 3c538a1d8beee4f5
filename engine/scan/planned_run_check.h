// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a run a table places begins where the disc's sectors show a run of its kind begins:
// a wrong table must not make the scan copy table sectors, cut a track into items or glue two
// runs into one file.
#pragma once

#include "disc/vcd_info.h"
#include "scan/disc_plan.h"

namespace tarnwick {

enum class RunCheck {
    agrees,       // its first sector is one a run of its kind begins with, or damaged
    outsideInput, // the input holds no sector there: a cut copy, nothing to tell
    disagrees,    // before the segment area, empty, or on a sector no run of its kind begins with
};

// An item's first sector is real-time Form 2 data or a stream start; a track's a real-time Form
// 2 sector of its empty front margin or a stream start. A Form 1 sector, such as a table's,
// begins neither.
RunCheck checkPlannedRun(DiscSectors& disc, const PlannedRun& run);

} // namespace tarnwick
