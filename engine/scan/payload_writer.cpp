// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Output files: opened safely, written in blocks, every result checked.
#include "scan/payload_writer.h"

#include "base/file_error.h"
#include "base/io_vectors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {
// Slices gathered into one writev; Linux takes up to 1024.
constexpr std::size_t kMaxSlices = 1024;
} // namespace

PayloadWriter::PayloadWriter(std::string path, FileIdentity input, OutputFiles& outputs)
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
    const auto [tally, metBefore] = outputs.meet(identity, path_);
    tally_ = tally;
    if (S_ISREG(st.st_mode)) {
        // An empty file needs no truncate, and on ext4 a truncate makes close() wait for
        // the data to reach the disk.
        if (!metBefore && st.st_size > 0 && ::ftruncate(fd_.get(), 0) != 0)
            throw FileError::fromErrno(path_);
        if (metBefore && ::lseek(fd_.get(), 0, SEEK_END) < 0)
            throw FileError::fromErrno(path_);
    }
    pending_.reserve(kMaxSlices);
}

PayloadWriter::PayloadWriter(std::string path, OutputFiles& outputs, CountOnly)
    : path_(std::move(path)), countOnly_(true) {
    tally_ = outputs.meet(outputs.identityOfName(path_), path_).first;
    pending_.reserve(kMaxSlices);
}

PayloadWriter::~PayloadWriter() {
    try {
        flush();
    } catch (const FileError&) {
        // The run already ends on a failure being reported; nothing more can be kept.
    }
}

void PayloadWriter::append(std::span<const std::uint8_t> bytes) {
    // Payloads of neighbouring sectors lie back to back: one slice covers a whole block.
    if (!pending_.empty()) {
        iovec& last = pending_.back();
        if (static_cast<const std::uint8_t*>(last.iov_base) + last.iov_len == bytes.data()) {
            last.iov_len += bytes.size();
            return;
        }
    }
    if (pending_.size() == kMaxSlices)
        flush();
    pending_.push_back({const_cast<std::uint8_t*>(bytes.data()), bytes.size()});
}

void PayloadWriter::flush() {
    if (failed_ || (!fd_ && !countOnly_))
        return;
    // Hashed on the worker while the same bytes go to the system here.
    tally_->startDigest(pending_);
    if (countOnly_) {
        std::size_t all = 0;
        for (const iovec& slice : pending_)
            all += slice.iov_len;
        tally_->written(all);
        tally_->finishDigest(all);
        pending_.clear();
        return;
    }
    std::size_t done = 0;
    std::span<iovec> rest(pending_);
    while (!rest.empty()) {
        const ssize_t n = ::writev(fd_.get(), rest.data(), static_cast<int>(rest.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            if (n == 0)
                errno = ENOSPC;
            const FileError error = FileError::fromErrno(path_);
            tally_->finishDigest(done);
            throw error;
        }
        tally_->written(static_cast<std::size_t>(n));
        done += static_cast<std::size_t>(n);
        advance(rest, static_cast<std::size_t>(n)); // a short write goes on with the rest
    }
    tally_->finishDigest(done);
    pending_.clear();
}

void PayloadWriter::close() {
    flush();
    if (countOnly_)
        return;
    // close() reports late write errors (NFS, quotas); the descriptor is gone either way.
    if (::close(fd_.release()) != 0)
        throw FileError::fromErrno(path_);
}

} // namespace tarnwick
