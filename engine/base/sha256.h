// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// SHA-256 of bytes handed over piece by piece, through libcrypto's EVP.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct evp_md_ctx_st;

namespace tarnwick {

class Sha256 {
  public:
    Sha256();
    // A copy goes on from the same state: a digest kept aside while another takes more bytes.
    Sha256(const Sha256& other);
    Sha256& operator=(const Sha256& other);
    Sha256(Sha256&&) noexcept = default;
    Sha256& operator=(Sha256&&) noexcept = default;
    ~Sha256();

    void update(std::span<const std::uint8_t> bytes);
    // The digest of everything so far, as 64 lower-case hex digits; more may follow.
    std::string hex() const;

  private:
    struct FreeContext {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, FreeContext> context_;
};

} // namespace tarnwick
