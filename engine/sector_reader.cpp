// Block reads: one system call per few hundred sectors instead of one per sector, the next
// block read ahead while the scan works through the current one.
#include "sector_reader.h"

#include "file_error.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {
// About 600 KB a block: smaller blocks measured slower (more system calls and more hand-overs
// to the read-ahead thread), larger ones no faster.
constexpr std::int64_t kBlockSectors = 256;
} // namespace

SectorReader::OpenedInput SectorReader::openInput(const std::string& path) {
    OpenedInput input{UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), {}, 0};
    if (!input.fd)
        throw FileError::fromErrno(path);
    struct stat st {};
    if (::fstat(input.fd.get(), &st) != 0)
        throw FileError::fromErrno(path);
    if (S_ISDIR(st.st_mode))
        throw FileError(path, std::make_error_code(std::errc::is_a_directory));
    input.identity = identityOf(st);
    // Seeking to the end also gives the size of block devices, where st_size is 0.
    const off_t end = ::lseek(input.fd.get(), 0, SEEK_END);
    if (end < 0)
        throw FileError::fromErrno(path);
    input.size = end;
    return input;
}

SectorReader::SectorReader(std::string path, const SectorLayout& layout)
    : SectorReader(path, openInput(path), layout) {}

SectorReader::SectorReader(std::string path, OpenedInput input, const SectorLayout& layout)
    : path_(std::move(path)), layout_(layout),
      sectorSize_(static_cast<std::int64_t>(layout.sectorSize)), fd_(std::move(input.fd)),
      size_(input.size), identity_(input.identity),
      // A small file gets a small block.
      blockCapacity_(std::clamp<std::int64_t>(size_ / sectorSize_, 1, kBlockSectors)),
      current_(layout, blockCapacity_) {}

Sector SectorReader::sectorAt(std::int64_t offset) {
    if (offset < 0 || offset + sectorSize_ > size_)
        return {};
    if (!holds(offset)) {
        fill(offset);
        if (current_.sectors() == 0)
            return {}; // the file shrank under us
    }
    return current_.sectorAt(offset);
}

std::int64_t SectorReader::sectorsFrom(std::int64_t offset) const {
    return std::min(blockCapacity_, (size_ - offset) / sectorSize_);
}

void SectorReader::fill(std::int64_t offset) {
    if (!takeReadAhead(offset))
        current_.read(fd_.get(), offset, sectorsFrom(offset));
    if (current_.error() != 0)
        throw FileError(path_, std::error_code(current_.error(), std::system_category()));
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
    if (current_.sectors() < blockCapacity_ || offset + sectorSize_ > size_)
        return;
    if (!readAhead_) {
        next_.emplace(layout_, blockCapacity_);
        readAhead_.emplace();
    }
    readAhead_->start([this, offset] { next_->read(fd_.get(), offset, sectorsFrom(offset)); });
    readingAhead_ = true;
}

} // namespace tarnwick
