// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Short reads and writes resume at the right byte of the right slice.
#include "base/io_slice.h"

#include <gtest/gtest.h>

#include <array>

namespace tarnwick {
namespace {

// The three slices cover 35 contiguous bytes in lengths 10, 20 and 5. After advance, the first
// slice left must start done bytes into the buffer. For example, done 4 leaves 3 slices with the
// first cut to 6 bytes, done 10 drops the first slice whole, and done 35 leaves none.
TEST(IoSlices, AdvanceDropsDoneBytesAcrossSlices) {
    struct Case {
        std::size_t done;
        std::size_t slicesLeft;
        std::size_t firstLength;
    };
    for (const Case c : {Case{0, 3, 10}, Case{4, 3, 6}, Case{10, 2, 20}, Case{15, 2, 15},
                         Case{30, 1, 5}, Case{35, 0, 0}}) {
        std::array<std::uint8_t, 35> bytes{};
        std::array<IoSlice, 3> vecs{
            {{bytes.data(), 10}, {bytes.data() + 10, 20}, {bytes.data() + 30, 5}}};
        std::span<IoSlice> rest(vecs);
        advance(rest, c.done);
        ASSERT_EQ(rest.size(), c.slicesLeft) << "done " << c.done;
        if (!rest.empty()) {
            const auto base = rest.front().data;
            // Subtracting the buffer start gives the number of bytes skipped. This matches done
            // only because the slices lie back to back.
            EXPECT_EQ(static_cast<std::size_t>(base - bytes.data()), c.done) << "done " << c.done;
            EXPECT_EQ(rest.front().size, c.firstLength) << "done " << c.done;
        }
    }
}

} // namespace
} // namespace tarnwick
