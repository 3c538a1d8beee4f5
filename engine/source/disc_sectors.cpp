// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks of a few dozen sectors read with one read each, so a walk over the first track costs
// about what the scan's own reads of it do.
#include "source/disc_sectors.h"

#include "base/file_error.h"
#include "source/file_source.h"

#include <algorithm>

namespace tarnwick {

namespace {
// Sectors per block when the input is files: with 2352-byte sectors one read takes 64 × 2352 =
// 150528 bytes.
constexpr std::int64_t kBlockSectors = 64;
} // namespace

// Extents without a first LSN or a layout are dropped, so extentOf and fill may dereference both.
DiscSectors::DiscSectors(std::vector<ScanTarget> extents) : blockSectors_(kBlockSectors) {
    for (ScanTarget& stretch : extents) {
        if (stretch.firstLsn && stretch.layout)
            extents_.push_back({std::move(stretch), nullptr});
    }
}

// One extent from LSN 0 whose source is already set, so sourceOf never opens a file for it. A
// block of 1 makes each fill read a single sector.
DiscSectors::DiscSectors(ByteSource& source, const SectorLayout& layout)
    : extents_{{{.path = source.name(), .layout = &layout, .begin = 0, .end = {}, .firstLsn = 0},
                &source}},
      blockSectors_(1) {}

// Extents are not assumed sorted, so every one is checked. With extents at 0 and 300, lsn 200
// gives 300, and lsn 300 gives none.
std::optional<std::int64_t> DiscSectors::nextHeldAfter(std::int64_t lsn) const {
    std::optional<std::int64_t> next;
    for (const Extent& extent : extents_) {
        const std::int64_t first = *extent.stretch.firstLsn;
        if (first > lsn && (!next || first < *next))
            next = first;
    }
    return next;
}

// The first extent, in the order given, that holds the whole sector both in its stretch and in its
// file wins. A later extent may still hold a sector that an earlier file cuts short.
const DiscSectors::Extent* DiscSectors::extentOf(std::int64_t lsn) {
    for (Extent& extent : extents_) {
        const ScanTarget& stretch = extent.stretch;
        const auto size = static_cast<std::int64_t>(stretch.layout->sectorSize);
        // With begin 1000, firstLsn 150, size 2336 and lsn 152, this gives 1000 + 2 × 2336 = 5672.
        const std::int64_t at = stretch.begin + (lsn - *stretch.firstLsn) * size;
        if (lsn < *stretch.firstLsn || (stretch.end && at + size > *stretch.end))
            continue;
        // This opens the file if needed, so fill can use extent.source directly.
        if (at + size <= sourceOf(extent).size())
            return &extent;
    }
    return nullptr;
}

ByteSource& DiscSectors::sourceOf(Extent& extent) {
    if (!extent.source) {
        // Extents naming one path share one opened source, which the map owns.
        std::unique_ptr<ByteSource>& file = opened_[extent.stretch.path];
        if (!file)
            file = std::make_unique<FileSource>(extent.stretch.path);
        extent.source = file.get();
    }
    return *extent.source;
}

std::optional<DiscSector> DiscSectors::sectorAt(std::int64_t lsn) {
    if (lsn < 0)
        return std::nullopt;
    // A sector in the last block needs no read.
    const bool buffered = bufferExtent_ && lsn >= bufferLsn_ && lsn < bufferLsn_ + bufferSectors_;
    const Extent* extent = buffered ? bufferExtent_ : extentOf(lsn);
    if (!extent || (!buffered && !fill(*extent, lsn)))
        return std::nullopt;
    const SectorLayout& layout = *extent->stretch.layout;
    const auto at = static_cast<std::size_t>(lsn - bufferLsn_) * layout.sectorSize;
    return DiscSector{&layout, sectorOf(layout, std::span(buffer_).subspan(at, layout.sectorSize))};
}

// Reads the block from lsn on, up to the extent's end; false when not even the sector at lsn
// could be read (the file shrank).
bool DiscSectors::fill(const Extent& extent, std::int64_t lsn) {
    const ScanTarget& stretch = extent.stretch;
    const auto size = static_cast<std::int64_t>(stretch.layout->sectorSize);
    const std::int64_t at = stretch.begin + (lsn - *stretch.firstLsn) * size;
    const std::int64_t end =
        std::min(stretch.end.value_or(extent.source->size()), extent.source->size());
    // With 100 whole sectors left and 64 a block, 64 are read. A partial last sector is never
    // counted.
    const std::int64_t sectors = std::clamp<std::int64_t>((end - at) / size, 0, blockSectors_);
    buffer_.resize(static_cast<std::size_t>(sectors * size));
    const IoSlice vec{buffer_.data(), buffer_.size()};
    const std::int64_t got = extent.source->readAt({&vec, 1}, at);
    if (got < 0)
        throw FileError(extent.source->name(),
                        std::error_code(static_cast<int>(-got), std::system_category()));
    bufferExtent_ = &extent;
    bufferLsn_ = lsn;
    // A short read keeps only its whole sectors, and the rest of buffer_ is never served.
    bufferSectors_ = got / size;
    return bufferSectors_ > 0;
}

} // namespace tarnwick
