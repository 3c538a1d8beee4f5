// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The scan reads an input nearly in order; only what it skips is read a second time, here.
#include "source/checksummed_source.h"

#include "base/file_error.h"
#include "base/system_error.h"

#include <algorithm>

namespace tarnwick {

namespace {
// A stretch skipped by less than this is read here at once: a disc's first track, the bytes
// before a sector grid. A read further ahead (a footer read first) waits for the scan.
constexpr std::int64_t kLargestGap = 64 << 20;
constexpr std::size_t kGapPiece = 1 << 20;
} // namespace

std::int64_t ChecksummedSource::readAt(std::span<const IoSlice> vecs,
                                       std::int64_t offset) noexcept {
    const std::int64_t got = source_.readAt(vecs, offset);
    if (got > 0)
        take(vecs, offset, got);
    return got;
}

void ChecksummedSource::take(std::span<const IoSlice> vecs, std::int64_t offset,
                             std::int64_t length) noexcept {
    if (error_ != 0 || offset + length <= takenTo_)
        return;
    if (offset > takenTo_ && (offset - takenTo_ > kLargestGap || !catchUp(offset)))
        return;
    try {
        pieces_.clear();
        std::int64_t at = offset;
        for (const IoSlice& vec : vecs) {
            const std::int64_t end =
                std::min(at + static_cast<std::int64_t>(vec.size), offset + length);
            if (end > takenTo_) {
                const std::int64_t skip = std::max<std::int64_t>(takenTo_ - at, 0);
                pieces_.emplace_back(static_cast<const std::uint8_t*>(vec.data) + skip,
                                     static_cast<std::size_t>(end - at - skip));
                takenTo_ = end;
            }
            at = end;
            if (at == offset + length)
                break;
        }
        sums_.update(pieces_);
    } catch (...) {
        error_ = inputOutputErrorCode();
    }
}

// Reads and takes [takenTo_, to); false on a failed read.
bool ChecksummedSource::catchUp(std::int64_t to) noexcept {
    try {
        gap_.resize(kGapPiece);
        while (takenTo_ < to) {
            const auto want = static_cast<std::size_t>(
                std::min<std::int64_t>(to - takenTo_, static_cast<std::int64_t>(kGapPiece)));
            const IoSlice vec{gap_.data(), want};
            const std::int64_t got = source_.readAt({&vec, 1}, takenTo_);
            if (got <= 0) {
                error_ =
                    got < 0 ? static_cast<int>(-got) : inputOutputErrorCode(); // shrank under us
                return false;
            }
            sums_.update({gap_.data(), static_cast<std::size_t>(got)});
            takenTo_ += got;
        }
        return true;
    } catch (...) {
        error_ = inputOutputErrorCode();
        return false;
    }
}

Checksums ChecksummedSource::finish() {
    if (error_ == 0)
        catchUp(size());
    if (error_ != 0)
        throw FileError(name(), systemError(error_));
    return sums_.result();
}

} // namespace tarnwick
