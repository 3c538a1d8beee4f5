// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One scattered read fills a block with one system call per few hundred sectors.
#include "scan/sector_block.h"

#include "base/io_slice.h"
#include "disc/sector_check.h"

#include <algorithm>
#include <span>

namespace tarnwick {

SectorBlock::SectorBlock(const SectorLayout& layout, std::int64_t capacity, bool verify)
    : layout_(&layout), sectorSize_(static_cast<std::int64_t>(layout.sectorSize)),
      gapSize_(layout.trailerSize() + layout.payloadAt),
      gaps_(static_cast<std::size_t>(capacity + 1) * gapSize_),
      payloads_(static_cast<std::size_t>(capacity) * kPayloadSize), verify_(verify),
      damaged_(static_cast<std::size_t>(capacity)) {
    // Two slices a sector and the last trailer: within the 1024 that preadv takes at once
    // for the block sizes used.
    vecs_.reserve(static_cast<std::size_t>(capacity) * 2 + 1);
}

void SectorBlock::read(ByteSource& source, std::int64_t offset, std::int64_t sectors) noexcept {
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(
        sectors, static_cast<std::int64_t>(payloads_.size() / kPayloadSize)));
    const std::size_t trailer = layout_->trailerSize();
    vecs_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t skip = i == 0 ? trailer : 0;
        vecs_.push_back({gaps_.data() + i * gapSize_ + skip, gapSize_ - skip});
        vecs_.push_back({payloads_.data() + i * kPayloadSize, kPayloadSize});
    }
    vecs_.push_back({gaps_.data() + count * gapSize_, trailer});
    std::span<IoSlice> rest(vecs_);
    std::int64_t got = 0;
    error_ = 0;
    while (!rest.empty()) {
        const std::int64_t n = source.readAt(rest, offset + got);
        if (n < 0) {
            error_ = static_cast<int>(-n);
            break;
        }
        if (n == 0)
            break; // the file shrank: only the whole sectors read so far count
        got += n;
        advance(rest, static_cast<std::size_t>(n));
    }
    offset_ = offset;
    sectors_ = error_ == 0 ? got / sectorSize_ : 0;
    bytesRead_ = got;
    checkSectors();
}

// Half the sectors are checked where the block is read, on the read-ahead thread; the other
// half when the scan takes them, on its own thread. So neither thread waits on the other for the
// check: both are busy copying as long as the disk delivers.
void SectorBlock::checkSectors() noexcept {
    for (std::size_t i = 0; i < static_cast<std::size_t>(sectors_); i += 2)
        damaged_[i] = verify_ && isDamaged(*layout_, spansOf(i));
}

bool SectorBlock::holds(std::int64_t offset) const {
    const std::int64_t index = offset - offset_;
    return index >= 0 && index % sectorSize_ == 0 && index / sectorSize_ < sectors_;
}

bool SectorBlock::spans(std::int64_t offset, std::int64_t length) const {
    return offset >= offset_ && offset + length <= offset_ + sectors_ * sectorSize_;
}

Sector SectorBlock::spansOf(std::size_t index) const {
    const std::size_t trailer = layout_->trailerSize();
    return {std::span(gaps_).subspan(index * gapSize_ + trailer, layout_->payloadAt),
            std::span(payloads_).subspan(index * kPayloadSize, kPayloadSize),
            std::span(gaps_).subspan((index + 1) * gapSize_, trailer)};
}

Sector SectorBlock::sectorAt(std::int64_t offset) const {
    const auto index = static_cast<std::size_t>((offset - offset_) / sectorSize_);
    Sector sector = spansOf(index);
    sector.damaged = index % 2 == 0 ? damaged_[index] : verify_ && isDamaged(*layout_, sector);
    return sector;
}

void SectorBlock::copyBytes(std::int64_t offset, std::span<std::uint8_t> to) const {
    std::int64_t at = offset - offset_;
    while (!to.empty()) {
        const Sector sector = spansOf(static_cast<std::size_t>(at / sectorSize_));
        auto within = static_cast<std::size_t>(at % sectorSize_);
        for (const auto part : {sector.head, sector.payload, sector.trailer}) {
            if (within >= part.size()) {
                within -= part.size();
                continue;
            }
            const std::size_t n = std::min(part.size() - within, to.size());
            std::copy_n(part.begin() + static_cast<std::ptrdiff_t>(within), n, to.begin());
            to = to.subspan(n);
            at += static_cast<std::int64_t>(n);
            within = 0;
            if (to.empty())
                break;
        }
    }
}

} // namespace tarnwick
