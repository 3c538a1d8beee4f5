// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// A failing libcrypto call means no memory or no SHA-256 provider: thrown, never ignored.
#include "base/sha256.h"

#include <openssl/evp.h>

#include <new>
#include <stdexcept>

namespace tarnwick {

namespace {
// EVP calls return 1 on success; any other result throws, so a digest never goes on from a failed
// step.
void check(int result) {
    if (result != 1)
        throw std::runtime_error("libcrypto's SHA-256 failed");
}
} // namespace

void Sha256::FreeContext::operator()(evp_md_ctx_st* context) const {
    EVP_MD_CTX_free(context);
}

// A context that cannot be allocated is bad_alloc; a failed start with SHA-256 is runtime_error
// through check.
Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
    if (!context_)
        throw std::bad_alloc();
    check(EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr));
}

Sha256::Sha256(const Sha256& other) : context_(EVP_MD_CTX_new()) {
    if (!context_)
        throw std::bad_alloc();
    check(EVP_MD_CTX_copy_ex(context_.get(), other.context_.get()));
}

// Copies into the context already held, so nothing is allocated; assigning to itself is skipped.
Sha256& Sha256::operator=(const Sha256& other) {
    if (this != &other)
        check(EVP_MD_CTX_copy_ex(context_.get(), other.context_.get()));
    return *this;
}

Sha256::~Sha256() = default;

void Sha256::update(std::span<const std::uint8_t> bytes) {
    check(EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()));
}

std::string Sha256::hex() const {
    // Finished on a copy, so the running digest can take more bytes.
    const std::unique_ptr<evp_md_ctx_st, FreeContext> copy(EVP_MD_CTX_new());
    if (!copy)
        throw std::bad_alloc();
    check(EVP_MD_CTX_copy_ex(copy.get(), context_.get()));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // digest holds EVP_MAX_MD_SIZE bytes, enough for any EVP digest; length tells how many were
    // written, 32 for SHA-256.
    check(EVP_DigestFinal_ex(copy.get(), digest, &length));
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    // Each byte gives two digits, high nibble first: 0x3f gives "3f", so 32 bytes give 64.
    for (unsigned int i = 0; i < length; ++i) {
        text += kDigits[digest[i] >> 4];
        text += kDigits[digest[i] & 0xF];
    }
    return text;
}

} // namespace tarnwick
