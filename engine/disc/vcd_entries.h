// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// ENTRIES.VCD (ENTRIES.SVD on an SVCD), the Form 1 sector at LSN 151: where each MPEG track
// begins and the chapters inside it.
#pragma once

#include "disc/vcd_info.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarnwick {

inline constexpr std::int64_t kEntriesLsn = 151;

struct EntryPoint {
    unsigned track;   // the CD track: 2 is the first MPEG track, AVSEQ01
    std::int64_t lsn; // a track's first entry is the start of its file
};

// The entry points from the 2048 user-data bytes of the sector, ordered by LSN; none when they
// are no ENTRIES table or it does not hold together.
std::optional<std::vector<EntryPoint>> readEntryPoints(std::span<const std::uint8_t> entries);

// What ENTRIES' identifier and version say of the disc, when they tell it: a version-1 table
// is found on VCD 1.x and on SVCDs alike.
std::optional<VideoCdKind> kindOfEntries(std::span<const std::uint8_t> entries);

} // namespace tarnwick
