// Block reads with preadv: one system call per few hundred sectors instead of one per sector,
// and the payloads land side by side, ready to be written without another copy.
#include "sector_reader.h"

#include "file_error.h"
#include "io_vectors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace tarnwick {

namespace {
// Two iovecs a sector (the payload, and the gap between two payloads: one sector's trailer and
// the next one's head), well within the 1024 that preadv takes at once. A block of about
// 600 KB stays in the processor's cache between the read and the write, which measured
// faster than larger blocks.
constexpr std::int64_t kBlockSectors = 256;
} // namespace

SectorReader::SectorReader(std::string path, const SectorLayout& layout)
    : path_(std::move(path)), layout_(layout),
      sectorSize_(static_cast<std::int64_t>(layout.sectorSize)),
      gapSize_(layout.trailerSize() + layout.payloadAt) {
    fd_.reset(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd_)
        throw FileError::fromErrno(path_);
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0)
        throw FileError::fromErrno(path_);
    if (S_ISDIR(st.st_mode))
        throw FileError(path_, std::make_error_code(std::errc::is_a_directory));
    identity_ = identityOf(st);
    // Seeking to the end also gives the size of block devices, where st_size is 0.
    const off_t end = ::lseek(fd_.get(), 0, SEEK_END);
    if (end < 0)
        throw FileError::fromErrno(path_);
    size_ = end;
    // A small file gets a small block.
    blockCapacity_ = std::clamp<std::int64_t>(size_ / sectorSize_, 1, kBlockSectors);
    gaps_.resize(static_cast<std::size_t>(blockCapacity_ + 1) * gapSize_);
    payloads_.resize(static_cast<std::size_t>(blockCapacity_) * kPayloadSize);
}

bool SectorReader::holds(std::int64_t offset) const {
    const std::int64_t index = offset - blockOffset_;
    return index >= 0 && index % sectorSize_ == 0 && index / sectorSize_ < blockSectors_;
}

Sector SectorReader::sectorAt(std::int64_t offset) {
    if (offset < 0 || offset + sectorSize_ > size_)
        return {};
    if (!holds(offset)) {
        fill(offset);
        if (blockSectors_ == 0)
            return {}; // the file shrank under us
    }
    const auto index = static_cast<std::size_t>((offset - blockOffset_) / sectorSize_);
    return {std::span(gaps_).subspan(index * gapSize_ + layout_.trailerSize(), layout_.payloadAt),
            std::span(payloads_).subspan(index * kPayloadSize, kPayloadSize)};
}

void SectorReader::fill(std::int64_t offset) {
    const std::int64_t sectors = std::min(blockCapacity_, (size_ - offset) / sectorSize_);
    // Gap i holds the trailer of sector i-1 (unused before sector 0) and the head of sector i.
    std::vector<iovec> vecs;
    vecs.reserve(static_cast<std::size_t>(sectors) * 2 + 1);
    const std::size_t trailer = layout_.trailerSize();
    for (std::size_t i = 0; i < static_cast<std::size_t>(sectors); ++i) {
        const std::size_t skip = i == 0 ? trailer : 0;
        vecs.push_back({gaps_.data() + i * gapSize_ + skip, gapSize_ - skip});
        vecs.push_back({payloads_.data() + i * kPayloadSize, kPayloadSize});
    }
    vecs.push_back({gaps_.data() + static_cast<std::size_t>(sectors) * gapSize_, trailer});
    std::span<iovec> rest(vecs);
    std::int64_t got = 0;
    while (!rest.empty()) {
        const ssize_t n = ::preadv(fd_.get(), rest.data(), static_cast<int>(rest.size()),
                                   static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError::fromErrno(path_);
        if (n == 0)
            break; // shrank: only the whole sectors read so far count
        got += n;
        advance(rest, static_cast<std::size_t>(n));
    }
    blockOffset_ = offset;
    blockSectors_ = got / sectorSize_;
    bytesRead_ += got;
}

} // namespace tarnwick
