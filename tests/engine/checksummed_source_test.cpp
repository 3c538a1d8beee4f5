// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// An input's checksums come out the same whatever order the scan reads it in: in order, with
// short stretches skipped, a footer read first, stretches read twice, or not read at all.
#include "base/file_checksums.h"
#include "image_builder.h"
#include "source/checksummed_source.h"
#include "source/file_source.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tarnwick {
namespace {

using Read = std::pair<std::int64_t, std::int64_t>; // offset, length

struct ReadCase {
    const char* name;
    std::vector<Read> reads;
};

class ChecksummedReads : public ::testing::TestWithParam<ReadCase> {};

constexpr std::int64_t kSize = 3'000'000; // past one read of the catch-up's own

TEST_P(ChecksummedReads, GiveTheWholeFilesChecksums) {
    testing::TempDir dir;
    testing::Bytes bytes(kSize);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    testing::writeFile(dir / "image.bin", bytes);
    ChecksumSet whole;
    whole.update(bytes);

    FileSource file(dir / "image.bin");
    ChecksummedSource summed(file);
    for (const auto& [offset, length] : GetParam().reads) {
        // Two pieces, as a block's scatter read puts heads and payloads apart.
        std::vector<std::uint8_t> head(static_cast<std::size_t>(length / 3));
        std::vector<std::uint8_t> rest(static_cast<std::size_t>(length) - head.size());
        const IoSlice vecs[] = {{head.data(), head.size()}, {rest.data(), rest.size()}};
        ASSERT_EQ(summed.readAt(vecs, offset), std::min(length, kSize - offset));
        EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin() + offset));
    }
    EXPECT_EQ(summed.finish(), whole.result());
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ChecksummedReads,
    ::testing::Values(
        ReadCase{"InOrder", {{0, 1'000'000}, {1'000'000, 1'000'000}, {2'000'000, 1'000'000}}},
        ReadCase{"NothingRead", {}},
        ReadCase{"TablesFirstThenTheWhole", {{16 * 2352, 2352}, {150 * 2352, 4704}, {0, kSize}}},
        ReadCase{"ShortStretchesSkipped", {{100, 5000}, {400'000, 10'000}, {2'999'000, 1000}}},
        ReadCase{"FooterFirst", {{kSize - 100, 100}, {0, 2'000'000}}},
        ReadCase{"ReadAgainAndOverlapping",
                 {{0, 600'000}, {300'000, 600'000}, {0, 100}, {850'000, 2'150'000}}},
        ReadCase{"PastTheEnd", {{2'500'000, 1'000'000}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChecksumSet, KnownValues) {
    ChecksumSet sums;
    const std::string text = "The quick brown fox jumps over the lazy dog";
    sums.update({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    const Checksums got = sums.result();
    EXPECT_EQ(got.sha256, "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592");
    EXPECT_EQ(got.sha1, "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12");
    EXPECT_EQ(got.md5, "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(got.crc32, "414fa339");
    EXPECT_EQ(ChecksumSet().result().crc32, "00000000");
}

// Large pieces share the work between two threads, small ones do not: a file's checksums are
// the same whichever way its bytes come.
TEST(ChecksumSet, SameInOnePieceAsInSmallOnes) {
    testing::Bytes bytes(3'000'000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13 + i / 509);
    ChecksumSet whole;
    whole.update(bytes);
    ChecksumSet pieces;
    for (std::size_t at = 0; at < bytes.size(); at += 4096)
        pieces.update(std::span(bytes).subspan(at, std::min<std::size_t>(4096, bytes.size() - at)));
    EXPECT_EQ(whole.result(), pieces.result());
    EXPECT_EQ(whole.bytes(), pieces.bytes());
}

} // namespace
} // namespace tarnwick
