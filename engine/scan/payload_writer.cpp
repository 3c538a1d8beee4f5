// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Output files: opened safely, written in blocks, every result checked.
#include "scan/payload_writer.h"

#include "base/file_error.h"
#include "base/system_error.h"

namespace tarnwick {

namespace {
// Slices gathered into one write; Linux takes up to 1024.
constexpr std::size_t kMaxSlices = 1024;
} // namespace

PayloadWriter::PayloadWriter(std::string path, FileIdentity input, OutputFiles& outputs)
    : path_(std::move(path)) {
    // Opened without truncating: the file is truncated only once we know it is not the input.
    std::error_code error;
    file_ = NativeFile::openForWriting(path_, error);
    if (!file_)
        throw FileError(path_, error);
    const std::optional<FileStatus> status = file_.status(error);
    if (!status)
        throw FileError(path_, error);
    if (status->identity == input)
        throw FileError(path_, TarnwickErrc::outputIsInput);
    const auto [tally, metBefore] = outputs.meet(status->identity, path_);
    tally_ = tally;
    if (status->kind == FileKind::regular) {
        // An empty file needs no truncate, and on ext4 a truncate makes close() wait for
        // the data to reach the disk.
        if (!metBefore && status->size > 0)
            if (const std::error_code failed = file_.truncate(0))
                throw FileError(path_, failed);
        if (metBefore)
            if (const std::int64_t end = file_.seekToEnd(); end < 0)
                throw FileError(path_, systemError(static_cast<int>(-end)));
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
        IoSlice& last = pending_.back();
        if (last.data + last.size == bytes.data()) {
            last.size += bytes.size();
            return;
        }
    }
    if (pending_.size() == kMaxSlices)
        flush();
    // The system only reads from the slice.
    pending_.push_back({const_cast<std::uint8_t*>(bytes.data()), bytes.size()});
}

void PayloadWriter::flush() {
    if (failed_ || (!file_ && !countOnly_))
        return;
    // Hashed on the worker while the same bytes go to the system here.
    tally_->startDigest(pending_);
    if (countOnly_) {
        std::size_t all = 0;
        for (const IoSlice& slice : pending_)
            all += slice.size;
        tally_->written(all);
        tally_->finishDigest(all);
        pending_.clear();
        return;
    }
    std::size_t done = 0;
    const std::error_code error = file_.writeAll(pending_, done);
    tally_->written(done);
    if (error) {
        failed_ = true;
        tally_->finishDigest(done);
        throw FileError(path_, error);
    }
    tally_->finishDigest(done);
    pending_.clear();
}

void PayloadWriter::close() {
    flush();
    if (countOnly_)
        return;
    // close() reports late write errors (NFS, quotas); the file is closed either way.
    if (const std::error_code error = file_.close())
        throw FileError(path_, error);
}

} // namespace tarnwick
