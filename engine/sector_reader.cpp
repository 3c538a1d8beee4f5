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
// Three iovecs a sector (head, payload, trailer) within the 1024 that preadv takes at once.
constexpr std::int64_t kBlockSectors = 256;
} // namespace

SectorReader::SectorReader(std::string path, const SectorLayout& layout)
    : path_(std::move(path)), layout_(layout),
      sectorSize_(static_cast<std::int64_t>(layout.sectorSize)), trailers_(layout.trailerSize()) {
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
    heads_.resize(static_cast<std::size_t>(blockCapacity_) * layout.payloadAt);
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
    return {std::span(heads_).subspan(index * layout_.payloadAt, layout_.payloadAt),
            std::span(payloads_).subspan(index * kPayloadSize, kPayloadSize)};
}

void SectorReader::fill(std::int64_t offset) {
    const std::int64_t sectors = std::min(blockCapacity_, (size_ - offset) / sectorSize_);
    std::vector<iovec> vecs;
    vecs.reserve(static_cast<std::size_t>(sectors) * 3);
    for (std::int64_t i = 0; i < sectors; ++i) {
        const auto n = static_cast<std::size_t>(i);
        vecs.push_back({heads_.data() + n * layout_.payloadAt, layout_.payloadAt});
        vecs.push_back({payloads_.data() + n * kPayloadSize, kPayloadSize});
        vecs.push_back({trailers_.data(), trailers_.size()});
    }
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
