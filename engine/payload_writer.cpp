// Output files: opened safely, written in blocks, every result checked.
#include "payload_writer.h"

#include "file_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {
constexpr std::size_t kFlushSize = 1 << 20;
} // namespace

PayloadWriter::PayloadWriter(std::string path, FileIdentity input,
                             std::set<FileIdentity>& createdThisScan)
    : path_(std::move(path)) {
    // Opened without O_TRUNC: the file is truncated only once we know it is not the input.
    fd_.reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!fd_)
        throw FileError::fromErrno(path_);
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0)
        throw FileError::fromErrno(path_);
    const FileIdentity identity = identityOf(st);
    if (identity == input)
        throw FileError(path_, TarnwickErrc::outputIsInput);
    if (S_ISREG(st.st_mode)) {
        const bool metBefore = !createdThisScan.insert(identity).second;
        if (!metBefore && ::ftruncate(fd_.get(), 0) != 0)
            throw FileError::fromErrno(path_);
        if (metBefore && ::lseek(fd_.get(), 0, SEEK_END) < 0)
            throw FileError::fromErrno(path_);
    }
    pending_.reserve(kFlushSize);
}

PayloadWriter::~PayloadWriter() {
    try {
        flush();
    } catch (const FileError&) {
        // The run already ends on a failure being reported; nothing more can be kept.
    }
}

void PayloadWriter::append(std::span<const std::uint8_t> bytes) {
    if (pending_.size() + bytes.size() > kFlushSize)
        flush();
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

void PayloadWriter::flush() {
    if (failed_ || !fd_)
        return;
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(fd_.get(), pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            if (n == 0)
                errno = ENOSPC;
            throw FileError::fromErrno(path_);
        }
        done += static_cast<std::size_t>(n);
    }
    pending_.clear();
}

void PayloadWriter::close() {
    flush();
    // close() reports late write errors (NFS, quotas); the descriptor is gone either way.
    if (::close(fd_.release()) != 0)
        throw FileError::fromErrno(path_);
}

} // namespace tarnwick
