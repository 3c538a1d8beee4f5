// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a disc's sectors come from, 2336 bytes each: a drive through libcdio, or a test's stand-in.
#pragma once

#include "disc/sector_layout.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarnwick {

// A Mode 2 sector as a drive hands it out: subheader, user data and EDC, no sync or header.
inline constexpr std::size_t kDiscSectorSize = kLayout2336.sectorSize;

class SectorDevice {
  public:
    virtual ~SectorDevice() = default;

    // Sectors from LSN 0 up to the lead-out.
    virtual std::int64_t sectorCount() const = 0;
    // Fills `sectors`, a whole number of them, from lsn on: 0, or an errno value.
    virtual int read(std::int64_t lsn, std::span<std::uint8_t> sectors) noexcept = 0;
    // Asked when a sector stays unreadable: 0 while the disc is still in the drive, else why
    // not (ENOMEDIUM: ejected or swapped, ENODEV: the drive itself is gone).
    virtual int presence() noexcept = 0;
};

} // namespace tarnwick
