// preadv fills a block with one system call per few hundred sectors.
#include "sector_block.h"

#include "io_vectors.h"

#include <algorithm>
#include <cerrno>
#include <span>

namespace tarnwick {

// gaps_ holds, for each sector, the trailer of the sector before it followed by this sector's
// header. One preadv can then scatter a run of sectors into two dense arrays, one of non-payload
// bytes and one of payloads. The extra gap slot takes the last sector's trailer.
SectorBlock::SectorBlock(const SectorLayout& layout, std::int64_t capacity)
    : layout_(&layout), sectorSize_(static_cast<std::int64_t>(layout.sectorSize)),
      gapSize_(layout.trailerSize() + layout.payloadAt),
      gaps_(static_cast<std::size_t>(capacity + 1) * gapSize_),
      payloads_(static_cast<std::size_t>(capacity) * kPayloadSize) {
    // Two iovecs a sector and the last trailer: within the 1024 that preadv takes at once
    // for the block sizes used.
    vecs_.reserve(static_cast<std::size_t>(capacity) * 2 + 1);
}

void SectorBlock::read(int fd, std::int64_t offset, std::int64_t sectors) noexcept {
    // A request larger than the capacity is cut to the capacity, so the vectors never point past
    // the buffers.
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(
        sectors, static_cast<std::int64_t>(payloads_.size() / kPayloadSize)));
    const std::size_t trailer = layout_->trailerSize();
    vecs_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        // The first sector has no trailer in front of it, so its header goes past that slot in the
        // first gap.
        const std::size_t skip = i == 0 ? trailer : 0;
        vecs_.push_back({gaps_.data() + i * gapSize_ + skip, gapSize_ - skip});
        vecs_.push_back({payloads_.data() + i * kPayloadSize, kPayloadSize});
    }
    vecs_.push_back({gaps_.data() + count * gapSize_, trailer});
    std::span<iovec> rest(vecs_);
    std::int64_t got = 0;
    error_ = 0;
    // After a short read, advance drops the iovecs already filled and the next preadv resumes at
    // offset+got. EINTR only retries.
    while (!rest.empty()) {
        const ssize_t n = ::preadv(fd, rest.data(), static_cast<int>(rest.size()),
                                   static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = errno;
            break;
        }
        if (n == 0)
            break; // the file shrank: only the whole sectors read so far count
        got += n;
        advance(rest, static_cast<std::size_t>(n));
    }
    offset_ = offset;
    // A partial trailing sector is not counted: with got 5000 and sectorSize 2352, this gives 2.
    // An error leaves no sectors at all.
    sectors_ = error_ == 0 ? got / sectorSize_ : 0;
    bytesRead_ = got;
}

bool SectorBlock::holds(std::int64_t offset) const {
    const std::int64_t index = offset - offset_;
    // True only for an offset on the sector grid of the last read that falls within the sectors it
    // got.
    return index >= 0 && index % sectorSize_ == 0 && index / sectorSize_ < sectors_;
}

Sector SectorBlock::sectorAt(std::int64_t offset) const {
    // Expects holds(offset). The header span skips the trailer that leads the gap.
    const auto index = static_cast<std::size_t>((offset - offset_) / sectorSize_);
    return {std::span(gaps_).subspan(index * gapSize_ + layout_->trailerSize(), layout_->payloadAt),
            std::span(payloads_).subspan(index * kPayloadSize, kPayloadSize)};
}

} // namespace tarnwick
