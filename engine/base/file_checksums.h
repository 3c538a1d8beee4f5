// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The four checksums archives and dump lists keep of a file: SHA-256, SHA-1 and MD5 through
// libcrypto's EVP, CRC32 through zlib.
#pragma once

#include "base/background_job.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>

struct evp_md_ctx_st;
struct evp_md_st;

namespace tarnwick {

// Lower-case hex digits, as sha256sum and its kin print them; the CRC32 as 8 of them.
struct Checksums {
    std::string sha256;
    std::string sha1;
    std::string md5;
    std::string crc32;
    bool operator==(const Checksums&) const = default;
};

// One of libcrypto's digests over bytes handed over piece by piece.
class EvpDigest {
  public:
    explicit EvpDigest(const evp_md_st* algorithm);
    // A copy goes on from the same state.
    EvpDigest(const EvpDigest& other);
    EvpDigest& operator=(const EvpDigest& other);
    EvpDigest(EvpDigest&&) noexcept = default;
    EvpDigest& operator=(EvpDigest&&) noexcept = default;
    ~EvpDigest();

    void update(std::span<const std::uint8_t> bytes);
    // The digest of everything so far, as hex; more may follow.
    std::string hex() const;

  private:
    struct FreeContext {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, FreeContext> context_;
};

// The outputs' digests: SHA-256, and MD5 for a bag's manifest.
class Sha256 : public EvpDigest {
  public:
    Sha256();
};
class Md5 : public EvpDigest {
  public:
    Md5();
};

// All four over the same bytes, taken once. MD5, the slowest of them (no instructions of its
// own in the processor), runs beside the other three on a worker of its own, so a whole image
// costs about the time of MD5 alone.
class ChecksumSet {
  public:
    ChecksumSet();
    ChecksumSet(const ChecksumSet&) = delete;
    ChecksumSet& operator=(const ChecksumSet&) = delete;

    using Pieces = std::span<const std::span<const std::uint8_t>>;

    void update(std::span<const std::uint8_t> bytes);
    // Consecutive pieces, as one scatter read of a block leaves them: handed over together, so
    // that the work is shared however small each piece is.
    void update(Pieces pieces);
    std::int64_t bytes() const { return bytes_; }
    Checksums result() const;

  private:
    void updateOnThisThread(Pieces pieces);

    EvpDigest sha256_;
    EvpDigest sha1_;
    EvpDigest md5_;
    unsigned long crc32_;
    std::int64_t bytes_ = 0;
    std::unique_ptr<BackgroundJob> md5Worker_; // last: its thread ends before the digests go
};

} // namespace tarnwick
