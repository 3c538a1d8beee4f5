// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One piece of memory that a scattered read fills or a gathered write takes from, and moving
// through a list of them after a short read or write.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarnwick {

struct IoSlice {
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// Drops the first `done` bytes from slices: whole entries leave the front, a partly done entry
// keeps its rest.
inline void advance(std::span<IoSlice>& slices, std::size_t done) {
    while (done > 0 && !slices.empty()) {
        const std::size_t step = std::min(done, slices.front().size);
        slices.front().data += step;
        slices.front().size -= step;
        done -= step;
        if (slices.front().size == 0)
            slices = slices.subspan(1);
    }
}

} // namespace tarnwick
