// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through an array of iovecs after a short read or write.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <sys/uio.h>

namespace tarnwick {

// Drops the first `done` bytes from vecs: whole entries leave the front, a partly done entry
// keeps its rest.
inline void advance(std::span<iovec>& vecs, std::size_t done) {
    while (done > 0 && !vecs.empty()) {
        const std::size_t step = std::min(done, vecs.front().iov_len);
        vecs.front().iov_base = static_cast<std::uint8_t*>(vecs.front().iov_base) + step;
        vecs.front().iov_len -= step;
        done -= step;
        if (vecs.front().iov_len == 0)
            vecs = vecs.subspan(1);
    }
}

} // namespace tarnwick
