// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The digests through libcrypto's EVP. A failing libcrypto call means no memory or no provider
// for the digest: thrown, never ignored.
#include "base/digest_algorithms.h"
#include "base/file_checksums.h"

#include <openssl/evp.h>

#include <new>
#include <stdexcept>

namespace tarnwick {

namespace {
void check(int result) {
    if (result != 1)
        throw std::runtime_error("libcrypto's digest failed");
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

Sha256::Sha256() : EvpDigest(sha256Algorithm()) {}

Md5::Md5() : EvpDigest(md5Algorithm()) {}

const evp_md_st* sha256Algorithm() {
    return EVP_sha256();
}

const evp_md_st* sha1Algorithm() {
    return EVP_sha1();
}

const evp_md_st* md5Algorithm() {
    return EVP_md5();
}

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

} // namespace tarnwick
