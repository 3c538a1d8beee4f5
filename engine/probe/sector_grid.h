// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the sectors of an image lie, told by the sync patterns and subheaders of a few of them.
#pragma once

#include "disc/sector_layout.h"
#include "probe/image_probe.h"

#include <cstddef>
#include <cstdint>

namespace tarnwick {

// A raw sector followed by its 96 bytes of subchannel data, as some rippers save them.
inline constexpr std::size_t kRawWithSubchannelSize = 2352 + 96;

// Both checks look at up to 16 sectors at each lookout of the probe, from first on, period
// bytes apart. Sectors whose bytes there are all zero (blank pregap sectors) count neither
// way; most of the others must pass.

// Sectors that begin with the 12-byte sync pattern of a raw sector.
bool syncEvery(const ImageProbe& probe, std::size_t period, std::int64_t first);

// Sectors that begin with an XA subheader written twice (file, channel, submode, coding), of a
// channel below 32 and a submode that says what the sector holds, so that neither zeros nor
// a run of one byte value passes.
bool subheaderCopiesEvery(const ImageProbe& probe, std::size_t period, std::int64_t first);

// "RIFF" at byte 0: a .DAT file, whose raw sectors begin behind its 44-byte header.
bool beginsWithRiffTag(const ImageProbe& probe);

struct SectorGrid {
    std::size_t sectorSize = 0; // 0: no grid was found
    std::int64_t firstAt = 0;   // byte offset of the first sector
    bool raw = false;           // the sectors carry sync and header
    bool behindRiffHeader = false;
    bool found() const { return sectorSize != 0; }
};

// Raw sectors of any length (found by their sync patterns) come first, then 2336-byte sectors
// found by their subheaders.
SectorGrid findSectorGrid(const ImageProbe& probe);

// The layout that reads the image as it lies (sectors from byte 0, or behind a .DAT file's
// RIFF header), or nullptr when neither does.
const SectorLayout* layoutReading(const SectorGrid& grid);

} // namespace tarnwick
