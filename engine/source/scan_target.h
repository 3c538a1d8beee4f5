// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One stretch of one input to scan: a whole image, or the Mode 2 tracks a cue sheet or TOC
// file names inside a data file. With its LSN it also says where a disc's sectors lie.
#pragma once

#include "disc/sector_layout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

struct ScanTarget {
    std::string path;                // the data file, as it is opened
    const SectorLayout* layout;      // from the track mode, or the user's choice
    std::int64_t begin = 0;          // byte offset of the first sector in the file
    std::optional<std::int64_t> end; // byte offset just past the last sector; none: the file's end
    // The LSN of the sector at begin, when the input tells where its sectors lie on the disc.
    std::optional<std::int64_t> firstLsn = std::nullopt;
    // Byte offsets of the sectors where a player may begin to play (the disc's ENTRIES table),
    // ascending: a run that holds more than one has chapters.
    std::vector<std::int64_t> entryPoints = {};
};

} // namespace tarnwick
