// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an input safely, and preadv on it.
#include "source/file_source.h"

#include "base/file_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {
std::error_code refusalFor(mode_t mode) {
    if (S_ISDIR(mode))
        return std::make_error_code(std::errc::is_a_directory);
    return make_error_code(TarnwickErrc::notAnImageFile);
}
} // namespace

UniqueFd openInputFile(const std::string& path, struct stat& status) {
    // Non-blocking, so that opening a FIFO does not wait for a writer; reads are plain again
    // once we know it is a file.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd)
        throw FileError::fromErrno(path);
    if (::fstat(fd.get(), &status) != 0)
        throw FileError::fromErrno(path);
    if (!S_ISREG(status.st_mode) && !S_ISBLK(status.st_mode))
        throw FileError(path, refusalFor(status.st_mode));
    if (::fcntl(fd.get(), F_SETFL, 0) != 0)
        throw FileError::fromErrno(path);
    return fd;
}

FileSource::FileSource(std::string path) : path_(std::move(path)) {
    struct stat st {};
    fd_ = openInputFile(path_, st);
    identity_ = identityOf(st);
    // Seeking to the end also gives the size of block devices, where st_size is 0.
    const off_t end = ::lseek(fd_.get(), 0, SEEK_END);
    if (end < 0)
        throw FileError::fromErrno(path_);
    size_ = end;
}

std::int64_t FileSource::readv(std::span<const iovec> vecs, std::int64_t offset) noexcept {
    for (;;) {
        const ssize_t n = ::preadv(fd_.get(), vecs.data(), static_cast<int>(vecs.size()),
                                   static_cast<off_t>(offset));
        if (n >= 0)
            return n;
        if (errno != EINTR)
            return -errno;
    }
}

} // namespace tarnwick
