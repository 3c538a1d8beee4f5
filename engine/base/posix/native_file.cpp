// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// NativeFile on a file descriptor: preadv and writev, each retried when a signal interrupts it.
#include "base/native_file.h"

#include "base/posix/errno_code.h"
#include "base/posix/stat_status.h"

#include <array>
#include <climits>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>
#include <utility>

namespace tarnwick {

namespace {
// Slices handed to one preadv or writev; Linux takes up to 1024.
constexpr std::size_t kMaxSlices = IOV_MAX;

int fdOf(NativeFile::Handle handle) {
    return static_cast<int>(handle);
}

NativeFile opened(int fd, std::error_code& error) {
    if (fd < 0) {
        error = posix::lastError();
        return {};
    }
    error.clear();
    return NativeFile(fd);
}

// Where a list of slices stands after part of it went through: the first slice not yet done,
// and the bytes of it that are.
class SliceCursor {
  public:
    explicit SliceCursor(std::span<const IoSlice> slices) : slices_(slices) { skipEmpty(); }

    bool done() const { return first_ == slices_.size(); }
    // Up to kMaxSlices of what is left, as the system takes them.
    std::span<const iovec> next() {
        std::size_t count = 0;
        for (std::size_t i = first_; i < slices_.size() && count < vecs_.size(); ++i) {
            const std::size_t skip = i == first_ ? within_ : 0;
            vecs_[count++] = {slices_[i].data + skip, slices_[i].size - skip};
        }
        return std::span(vecs_).first(count);
    }
    void advance(std::size_t bytes) {
        while (bytes > 0 && !done()) {
            const std::size_t step = std::min(bytes, slices_[first_].size - within_);
            within_ += step;
            bytes -= step;
            skipEmpty();
        }
    }

  private:
    void skipEmpty() {
        while (!done() && within_ == slices_[first_].size) {
            ++first_;
            within_ = 0;
        }
    }

    std::span<const IoSlice> slices_;
    std::size_t first_ = 0;
    std::size_t within_ = 0;
    std::array<iovec, kMaxSlices> vecs_;
};
} // namespace

NativeFile NativeFile::openForReading(const std::string& path, std::error_code& error) noexcept {
    // Non-blocking, so that opening a FIFO does not wait for a writer; reads are plain again
    // right away.
    NativeFile file = opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), error);
    if (file && ::fcntl(fdOf(file.handle_), F_SETFL, 0) != 0) {
        error = posix::lastError();
        return {};
    }
    return file;
}

NativeFile NativeFile::openForWriting(const std::string& path, std::error_code& error) noexcept {
    return opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666), error);
}

NativeFile NativeFile::createExclusive(const std::string& path, std::error_code& error) noexcept {
    return opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666), error);
}

NativeFile NativeFile::openStream(const std::string& path, std::error_code& error) noexcept {
    return opened(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY), error);
}

NativeFile NativeFile::standardOutput() noexcept {
    return {STDOUT_FILENO, false};
}

NativeFile NativeFile::standardError() noexcept {
    return {STDERR_FILENO, false};
}

namespace {
// One slice goes through pread and write, several through preadv and writev: the same bytes,
// and what a look at the process's system calls expects of a log line or a probe.
ssize_t readSlices(int fd, std::span<const iovec> vecs, std::int64_t offset) {
    if (vecs.size() == 1)
        return ::pread(fd, vecs[0].iov_base, vecs[0].iov_len, offset);
    return ::preadv(fd, vecs.data(), static_cast<int>(vecs.size()), offset);
}

ssize_t writeSlices(int fd, std::span<const iovec> vecs) {
    if (vecs.size() == 1)
        return ::write(fd, vecs[0].iov_base, vecs[0].iov_len);
    return ::writev(fd, vecs.data(), static_cast<int>(vecs.size()));
}
} // namespace

std::int64_t NativeFile::readAt(std::span<const IoSlice> slices,
                                std::int64_t offset) const noexcept {
    SliceCursor cursor(slices);
    const std::span<const iovec> vecs = cursor.next();
    for (;;) {
        const ssize_t n = readSlices(fdOf(handle_), vecs, offset);
        if (n >= 0)
            return n;
        if (errno != EINTR)
            return -errno;
    }
}

std::error_code NativeFile::writeAll(std::span<const IoSlice> slices,
                                     std::size_t& written) const noexcept {
    written = 0;
    SliceCursor cursor(slices);
    while (!cursor.done()) {
        const std::span<const iovec> vecs = cursor.next();
        const ssize_t n = writeSlices(fdOf(handle_), vecs);
        if (n < 0 && errno == EINTR)
            continue; // a signal while the reader is slow: the bytes still go out
        if (n == 0)
            return std::make_error_code(std::errc::no_space_on_device);
        if (n < 0)
            return posix::lastError();
        written += static_cast<std::size_t>(n);
        cursor.advance(static_cast<std::size_t>(n)); // a short write goes on with the rest
    }
    return {};
}

std::optional<FileStatus> NativeFile::status(std::error_code& error) const noexcept {
    struct stat st {};
    if (::fstat(fdOf(handle_), &st) != 0) {
        error = posix::lastError();
        return std::nullopt;
    }
    error.clear();
    return posix::statusFrom(st);
}

std::int64_t NativeFile::seekToEnd() const noexcept {
    const off_t end = ::lseek(fdOf(handle_), 0, SEEK_END);
    return end < 0 ? -errno : end;
}

std::error_code NativeFile::truncate(std::int64_t length) const noexcept {
    if (::ftruncate(fdOf(handle_), length) != 0)
        return posix::lastError();
    return {};
}

std::error_code NativeFile::sync() const noexcept {
    if (::fsync(fdOf(handle_)) != 0)
        return posix::lastError();
    return {};
}

bool NativeFile::isTerminal() const noexcept {
    return ::isatty(fdOf(handle_)) != 0;
}

std::error_code NativeFile::close() noexcept {
    const Handle handle = std::exchange(handle_, kNoHandle);
    if (handle == kNoHandle || !owned_)
        return {};
    // The descriptor is gone even when close() fails: never closed twice.
    if (::close(fdOf(handle)) != 0)
        return posix::lastError();
    return {};
}

} // namespace tarnwick
