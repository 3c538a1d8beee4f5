// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A failing libcrypto call means no memory or no provider for the digest: thrown, never ignored.
#include "base/file_checksums.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace tarnwick {

namespace {
void check(int result) {
    if (result != 1)
        throw std::runtime_error("libcrypto's digest failed");
}

std::string hexOf(std::span<const unsigned char> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}
} // namespace

void EvpDigest::FreeContext::operator()(evp_md_ctx_st* context) const {
    EVP_MD_CTX_free(context);
}

EvpDigest::EvpDigest(const evp_md_st* algorithm) : context_(EVP_MD_CTX_new()) {
    if (!context_)
        throw std::bad_alloc();
    check(EVP_DigestInit_ex(context_.get(), algorithm, nullptr));
}

EvpDigest::EvpDigest(const EvpDigest& other) : context_(EVP_MD_CTX_new()) {
    if (!context_)
        throw std::bad_alloc();
    check(EVP_MD_CTX_copy_ex(context_.get(), other.context_.get()));
}

EvpDigest& EvpDigest::operator=(const EvpDigest& other) {
    if (this != &other)
        check(EVP_MD_CTX_copy_ex(context_.get(), other.context_.get()));
    return *this;
}

EvpDigest::~EvpDigest() = default;

Sha256::Sha256() : EvpDigest(EVP_sha256()) {}

Md5::Md5() : EvpDigest(EVP_md5()) {}

void EvpDigest::update(std::span<const std::uint8_t> bytes) {
    check(EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()));
}

std::string EvpDigest::hex() const {
    // Finished on a copy, so the running digest can take more bytes.
    const std::unique_ptr<evp_md_ctx_st, FreeContext> copy(EVP_MD_CTX_new());
    if (!copy)
        throw std::bad_alloc();
    check(EVP_MD_CTX_copy_ex(copy.get(), context_.get()));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    check(EVP_DigestFinal_ex(copy.get(), digest, &length));
    return hexOf({digest, length});
}

namespace {
// A piece smaller than this (a table sector, a cue sheet) is not worth a hand-over.
constexpr std::size_t kSmallestSharedPiece = 256 << 10;
} // namespace

ChecksumSet::ChecksumSet()
    : sha256_(EVP_sha256()), sha1_(EVP_sha1()), md5_(EVP_md5()), crc32_(::crc32(0L, nullptr, 0)),
      md5Worker_(std::make_unique<BackgroundJob>()) {}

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
