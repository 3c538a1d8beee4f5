// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged sectors kept as ranges of neighbouring sectors: a disc read over a scratch, or an
// image padded with unreadable sectors to its end, costs one entry, not one a sector.
#pragma once

#include <cstdint>
#include <numeric>
#include <vector>

namespace tarnwick {

struct DamagedRange {
    std::int64_t offset = 0;  // input offset of its first sector
    std::int64_t sectors = 0; // neighbouring damaged sectors from there on
};

// Adds `sectors` damaged sectors from `offset` on, each sectorSize bytes long; they lengthen the
// last range when they follow right behind it. True when they open a range of their own.
inline bool addDamage(std::vector<DamagedRange>& ranges, std::int64_t offset, std::int64_t sectors,
                      std::int64_t sectorSize) {
    if (!ranges.empty()) {
        DamagedRange& last = ranges.back();
        if (last.offset + last.sectors * sectorSize == offset) {
            last.sectors += sectors;
            return false;
        }
    }
    ranges.push_back({offset, sectors});
    return true;
}

inline std::int64_t damagedSectorsIn(const std::vector<DamagedRange>& ranges) {
    return std::accumulate(ranges.begin(), ranges.end(), std::int64_t{0},
                           [](std::int64_t sum, const DamagedRange& s) { return sum + s.sectors; });
}

} // namespace tarnwick
