// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads an input in large blocks and hands it out one sector at a time.
#pragma once

#include "base/background_job.h"
#include "disc/sector_layout.h"
#include "scan/sector_block.h"
#include "source/byte_source.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tarnwick {

class SectorReader {
  public:
    // Reads source up to end (its size when none), which must outlive the reader. verify:
    // every sector is checked for damage.
    SectorReader(ByteSource& source, const SectorLayout& layout, bool verify,
                 std::optional<std::int64_t> end = std::nullopt);

    // Where reading stops: the source's size, or the end asked for when that is less.
    std::int64_t end() const { return end_; }

    // The sector at offset, or an empty one when no whole sector lies there: past the end, or
    // because the input shrank since it was opened. Throws FileError when the read fails.
    // The bytes of the sectors handed out stay as they are until the reader calls the release
    // hook: it does so right before it reads over them.
    Sector sectorAt(std::int64_t offset);

    // Called before memory that sectors were handed out from is used again: the place to write
    // payloads that still point into it.
    void onRelease(std::function<void()> hook) { release_ = std::move(hook); }

    // Bytes of the blocks sectors were served from, for tests of the read pattern.
    std::int64_t bytesRead() const { return bytesRead_; }

  private:
    void release();
    void fill(std::int64_t offset);
    bool takeReadAhead(std::int64_t offset);
    void startReadAhead();
    std::int64_t sectorsFrom(std::int64_t offset) const;
    Sector copiedSector(std::int64_t offset);

    ByteSource& source_;
    const SectorLayout& layout_;
    std::int64_t sectorSize_;
    std::int64_t end_;
    bool verify_;
    std::int64_t blockCapacity_ = 1; // sectors
    SectorBlock current_;            // the block sectors are served from
    // A sector off the block's grid (behind a .DAT header), copied out of the block so that a
    // chain of headers does not make every sector a read of its own.
    std::vector<std::uint8_t> offGrid_;
    // While the scan works through the current block, the one after it is read on a worker
    // thread: the copy out of the page cache then costs no time of the scan's own.
    std::optional<SectorBlock> next_;
    bool readingAhead_ = false;
    std::int64_t bytesRead_ = 0;
    std::function<void()> release_;
    std::optional<BackgroundJob> readAhead_; // after the blocks it fills: it ends first
};

} // namespace tarnwick
