// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Block reads: one read per few hundred sectors instead of one per sector, the next block read
// ahead while the scan works through the current one.
#include "scan/sector_reader.h"

#include "base/file_error.h"
#include "disc/sector_check.h"

#include <algorithm>
#include <utility>

namespace tarnwick {

namespace {
// About 600 KB a block: smaller blocks measured slower (more system calls and more hand-overs
// to the read-ahead thread), larger ones no faster.
constexpr std::int64_t kBlockSectors = 256;
// A smaller input (under 5 MB: a still's .DAT file, a short clip) is read on the scan's own
// thread, in blocks of about 75 KB: starting the worker costs about what it would hide, and
// blocks under 128 KB come from the allocator's free lists, where larger ones may be pages
// mapped and zeroed afresh for each scan (always so under AddressSanitizer).
constexpr std::int64_t kReadAheadFromSectors = 8 * kBlockSectors;
constexpr std::int64_t kSmallBlockSectors = 32;

bool readsAhead(std::int64_t sectors) {
    return sectors >= kReadAheadFromSectors;
}

// A small input gets a small block.
std::int64_t blockSectorsFor(std::int64_t sectors) {
    return std::clamp<std::int64_t>(sectors, 1,
                                    readsAhead(sectors) ? kBlockSectors : kSmallBlockSectors);
}
} // namespace

SectorReader::SectorReader(ByteSource& source, const SectorLayout& layout, bool verify,
                           std::optional<std::int64_t> end)
    : source_(source), layout_(layout), sectorSize_(static_cast<std::int64_t>(layout.sectorSize)),
      end_(std::min(end.value_or(source.size()), source.size())), verify_(verify),
      blockCapacity_(blockSectorsFor(end_ / sectorSize_)), current_(layout, blockCapacity_, verify),
      offGrid_(layout.sectorSize) {}

Sector SectorReader::sectorAt(std::int64_t offset) {
    if (offset < 0 || offset + sectorSize_ > end_)
        return {};
    if (current_.holds(offset))
        return current_.sectorAt(offset);
    release();
    if (current_.spans(offset, sectorSize_))
        return copiedSector(offset);
    fill(offset);
    if (current_.sectors() == 0)
        return {}; // the input shrank under us
    return current_.sectorAt(offset);
}

void SectorReader::release() {
    if (release_)
        release_();
}

Sector SectorReader::copiedSector(std::int64_t offset) {
    current_.copyBytes(offset, offGrid_);
    Sector sector = sectorOf(layout_, offGrid_);
    sector.damaged = verify_ && isDamaged(layout_, sector);
    return sector;
}

std::int64_t SectorReader::sectorsFrom(std::int64_t offset) const {
    return std::min(blockCapacity_, (end_ - offset) / sectorSize_);
}

void SectorReader::fill(std::int64_t offset) {
    if (!takeReadAhead(offset))
        current_.read(source_, offset, sectorsFrom(offset));
    if (current_.error() != 0)
        throw FileError(source_.name(), std::error_code(current_.error(), std::system_category()));
    bytesRead_ += current_.bytesRead();
    startReadAhead();
}

// Takes the block read ahead when it is the one asked for. A .DAT header moves the scan off
// the block grid; that block is then dropped and read again where the scan goes on.
bool SectorReader::takeReadAhead(std::int64_t offset) {
    if (!std::exchange(readingAhead_, false))
        return false;
    readAhead_->wait();
    if (next_->offset() != offset)
        return false;
    std::swap(current_, *next_);
    return true;
}

// Only a full block leaves whole sectors behind it; a short one met the end of the input.
void SectorReader::startReadAhead() {
    const std::int64_t offset = current_.offset() + current_.sectors() * sectorSize_;
    if (!readsAhead(end_ / sectorSize_) || current_.sectors() < blockCapacity_ ||
        offset + sectorSize_ > end_)
        return;
    if (!readAhead_) {
        next_.emplace(layout_, blockCapacity_, verify_);
        readAhead_.emplace();
    }
    readAhead_->start([this, offset] { next_->read(source_, offset, sectorsFrom(offset)); });
    readingAhead_ = true;
}

} // namespace tarnwick
