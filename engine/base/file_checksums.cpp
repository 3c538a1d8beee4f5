// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The four checksums over the same bytes; CRC32 by zlib.
#include "base/file_checksums.h"

#include "base/digest_algorithms.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace tarnwick {

std::string hexOf(std::span<const unsigned char> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

namespace {
// A piece smaller than this (a table sector, a cue sheet) is not worth a hand-over.
constexpr std::size_t kSmallestSharedPiece = 256 << 10;
} // namespace

ChecksumSet::ChecksumSet()
    : sha256_(sha256Algorithm()), sha1_(sha1Algorithm()), md5_(md5Algorithm()),
      crc32_(::crc32(0L, nullptr, 0)), md5Worker_(std::make_unique<BackgroundJob>()) {}

void ChecksumSet::update(std::span<const std::uint8_t> bytes) {
    const std::span<const std::uint8_t> one[] = {bytes};
    update(one);
}

void ChecksumSet::update(Pieces pieces) {
    std::size_t size = 0;
    for (const std::span<const std::uint8_t> piece : pieces)
        size += piece.size();
    const auto md5 = [&] {
        for (const std::span<const std::uint8_t> piece : pieces)
            md5_.update(piece);
    };
    if (size < kSmallestSharedPiece) {
        md5();
        updateOnThisThread(pieces);
    } else {
        std::exception_ptr md5Failure;
        md5Worker_->start([&] {
            try {
                md5();
            } catch (...) {
                md5Failure = std::current_exception();
            }
        });
        // The worker reads the pieces until wait(): it returns before anything else can leave.
        try {
            updateOnThisThread(pieces);
        } catch (...) {
            md5Worker_->wait();
            throw;
        }
        md5Worker_->wait();
        if (md5Failure)
            std::rethrow_exception(md5Failure);
    }
    bytes_ += static_cast<std::int64_t>(size);
}

void ChecksumSet::updateOnThisThread(Pieces pieces) {
    for (const std::span<const std::uint8_t> bytes : pieces) {
        sha256_.update(bytes);
        sha1_.update(bytes);
        // zlib takes a 32-bit length: a piece larger than that goes in slices.
        for (std::span<const std::uint8_t> rest = bytes; !rest.empty();) {
            const std::size_t part = std::min<std::size_t>(rest.size(), UINT_MAX);
            crc32_ = ::crc32(crc32_, rest.data(), static_cast<uInt>(part));
            rest = rest.subspan(part);
        }
    }
}

Checksums ChecksumSet::result() const {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08lx", crc32_ & 0xFFFFFFFFUL);
    return {.sha256 = sha256_.hex(), .sha1 = sha1_.hex(), .md5 = md5_.hex(), .crc32 = crc};
}

} // namespace tarnwick
