// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One pass over one stretch of an input: search for each MPEG run's start sector and copy the
// run into its .mpg file.
#pragma once

#include "disc/sector_layout.h"
#include "scan/scan_session.h"
#include "scan/target_plan.h"
#include "source/byte_source.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tarnwick {

// Scans source from begin up to end (its size when none) in layout, logging its setup line
// first. entryPoints: input offsets of the sectors where a player may begin to play (the disc's
// ENTRIES table), ascending; a run that holds more than one gets chapters. plan: the runs the
// disc's tables place in this stretch, each copied whole and on its own. False when the host
// asked to stop or would not let a file be replaced (keptFile then names it). Throws FileError
// when a file operation fails.
bool scanTarget(ScanSession& session, ByteSource& source, const SectorLayout& layout,
                std::int64_t begin = 0, std::optional<std::int64_t> end = std::nullopt,
                std::span<const std::int64_t> entryPoints = {}, const TargetPlan& plan = {});

} // namespace tarnwick
