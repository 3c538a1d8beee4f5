// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The digests through Windows' BCrypt, behind the class libcrypto serves on Linux. A failing
// BCrypt call means no memory or no provider for the digest: thrown, never ignored.
#include "base/digest_algorithms.h"
#include "base/file_checksums.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {
void check(NTSTATUS status) {
    if (!BCRYPT_SUCCESS(status))
        throw std::runtime_error("BCrypt's digest failed");
}
} // namespace

// One of BCrypt's algorithms, opened once for the whole run: opening a provider is slow, and
// every hash of the algorithm shares it.
struct evp_md_st {
    explicit evp_md_st(const wchar_t* name) {
        check(BCryptOpenAlgorithmProvider(&provider, name, nullptr, 0));
        ULONG written = 0;
        check(BCryptGetProperty(provider, BCRYPT_HASH_LENGTH, reinterpret_cast<PUCHAR>(&length),
                                sizeof length, &written, 0));
    }
    evp_md_st(const evp_md_st&) = delete;
    evp_md_st& operator=(const evp_md_st&) = delete;
    ~evp_md_st() { BCryptCloseAlgorithmProvider(provider, 0); }

    BCRYPT_ALG_HANDLE provider = nullptr;
    DWORD length = 0; // bytes of the digest
};

// A running hash.
struct evp_md_ctx_st {
    ~evp_md_ctx_st() {
        if (hash)
            BCryptDestroyHash(hash);
    }
    BCRYPT_HASH_HANDLE hash = nullptr;
    DWORD length = 0;
};

namespace tarnwick {

namespace {
std::unique_ptr<evp_md_ctx_st> duplicate(const evp_md_ctx_st& running) {
    auto copy = std::make_unique<evp_md_ctx_st>();
    check(BCryptDuplicateHash(running.hash, &copy->hash, nullptr, 0, 0));
    copy->length = running.length;
    return copy;
}
} // namespace

void EvpDigest::FreeContext::operator()(evp_md_ctx_st* context) const {
    delete context;
}

EvpDigest::EvpDigest(const evp_md_st* algorithm) : context_(new evp_md_ctx_st) {
    check(BCryptCreateHash(algorithm->provider, &context_->hash, nullptr, 0, nullptr, 0, 0));
    context_->length = algorithm->length;
}

EvpDigest::EvpDigest(const EvpDigest& other) : context_(duplicate(*other.context_).release()) {}

EvpDigest& EvpDigest::operator=(const EvpDigest& other) {
    if (this != &other)
        context_.reset(duplicate(*other.context_).release());
    return *this;
}

EvpDigest::~EvpDigest() = default;

Sha256::Sha256() : EvpDigest(sha256Algorithm()) {}

Md5::Md5() : EvpDigest(md5Algorithm()) {}

void EvpDigest::update(std::span<const std::uint8_t> bytes) {
    // BCrypt takes a 32-bit length: a piece larger than that goes in slices.
    for (std::span<const std::uint8_t> rest = bytes; !rest.empty();) {
        const std::size_t part = std::min<std::size_t>(rest.size(), ULONG_MAX);
        check(BCryptHashData(context_->hash, const_cast<PUCHAR>(rest.data()),
                             static_cast<ULONG>(part), 0));
        rest = rest.subspan(part);
    }
}

std::string EvpDigest::hex() const {
    // Finished on a copy, so the running digest can take more bytes.
    const auto copy = duplicate(*context_);
    std::vector<unsigned char> digest(copy->length);
    check(BCryptFinishHash(copy->hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
    return hexOf(digest);
}

const evp_md_st* sha256Algorithm() {
    static const evp_md_st algorithm(BCRYPT_SHA256_ALGORITHM);
    return &algorithm;
}

const evp_md_st* sha1Algorithm() {
    static const evp_md_st algorithm(BCRYPT_SHA1_ALGORITHM);
    return &algorithm;
}

const evp_md_st* md5Algorithm() {
    static const evp_md_st algorithm(BCRYPT_MD5_ALGORITHM);
    return &algorithm;
}

} // namespace tarnwick
