// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One block of consecutive sectors as read from an image, scattered on the way in: the payloads
// back to back, ready to be written in one slice, and the bytes between them apart.
#pragma once

#include "base/io_slice.h"
#include "disc/sector_layout.h"
#include "source/byte_source.h"

#include <cstdint>
#include <vector>

namespace tarnwick {

class SectorBlock {
  public:
    // verify: check every sector read for damage.
    SectorBlock(const SectorLayout& layout, std::int64_t capacity, bool verify);

    // Reads up to `sectors` whole sectors (at most the capacity) at offset. Never throws, so
    // that it can run on the read-ahead thread: a failure is kept in error().
    void read(ByteSource& source, std::int64_t offset, std::int64_t sectors) noexcept;

    std::int64_t offset() const { return offset_; }
    std::int64_t sectors() const { return sectors_; } // whole sectors read
    std::int64_t bytesRead() const { return bytesRead_; }
    int error() const { return error_; } // the system's reason for a failed read, else 0
    // Whether a sector starts at offset on this block's grid.
    bool holds(std::int64_t offset) const;
    // Whether the bytes [offset, offset + length) were read into this block, on its grid or not.
    bool spans(std::int64_t offset, std::int64_t length) const;
    // The sector at offset; holds(offset) must be true. Checks it for damage when the read did
    // not; ask once a sector.
    Sector sectorAt(std::int64_t offset) const;
    // Copies bytes that spans() covers into one piece of memory.
    void copyBytes(std::int64_t offset, std::span<std::uint8_t> to) const;

  private:
    void checkSectors() noexcept;
    Sector spansOf(std::size_t index) const; // without the damage flag

    const SectorLayout* layout_; // a pointer, so blocks can be swapped
    std::int64_t sectorSize_;
    std::size_t gapSize_;
    // Gap i holds the trailer of sector i-1 (unused for sector 0) and the head of sector i.
    std::vector<std::uint8_t> gaps_;
    std::vector<std::uint8_t> payloads_;
    std::vector<IoSlice> vecs_; // kept, so a read allocates nothing
    bool verify_;
    std::vector<bool> damaged_;
    std::int64_t offset_ = 0;
    std::int64_t sectors_ = 0;
    std::int64_t bytesRead_ = 0;
    int error_ = 0;
};

} // namespace tarnwick
