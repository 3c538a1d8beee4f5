// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The digests EvpDigest runs, each system's own library giving them (libcrypto on Linux, BCrypt
// on Windows), and the hex every digest is printed in.
#pragma once

#include <span>
#include <string>

struct evp_md_st;

namespace tarnwick {

const evp_md_st* sha256Algorithm();
const evp_md_st* sha1Algorithm();
const evp_md_st* md5Algorithm();

// Lower-case hex digits, two for each byte.
std::string hexOf(std::span<const unsigned char> bytes);

} // namespace tarnwick
