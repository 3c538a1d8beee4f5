// Block reads with pread: one system call per megabyte instead of one per sector.
#include "sector_reader.h"

#include "file_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {
// A little over a megabyte; holds whole sectors of either layout most of the time.
constexpr std::size_t kBlockSize = 1 << 20;
} // namespace

SectorReader::SectorReader(std::string path) : path_(std::move(path)), block_(kBlockSize) {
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
}

Sector SectorReader::sectorAt(std::int64_t offset, std::size_t sectorSize) {
    const auto size = static_cast<std::int64_t>(sectorSize);
    if (offset < 0 || offset + size > size_)
        return {};
    const std::int64_t blockEnd = blockOffset_ + static_cast<std::int64_t>(blockFilled_);
    if (offset < blockOffset_ || offset + size > blockEnd) {
        fill(offset);
        if (static_cast<std::int64_t>(blockFilled_) < size)
            return {}; // the file shrank under us
    }
    return {block_.data() + (offset - blockOffset_), sectorSize};
}

void SectorReader::fill(std::int64_t offset) {
    const auto wanted =
        static_cast<std::size_t>(std::min<std::int64_t>(size_ - offset, block_.size()));
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::pread(fd_.get(), block_.data() + got, wanted - got,
                                  static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError::fromErrno(path_);
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    blockOffset_ = offset;
    blockFilled_ = got;
    bytesRead_ += static_cast<std::int64_t>(got);
}

} // namespace tarnwick
