// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets vcdimager and vcdxbuild write for real discs lead to the sectors of both streams.
#include "image_builder.h"
#include "sheet/disc_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

namespace tarnwick {
namespace {

const std::string kDiscs = TARNWICK_DISCS;

struct Expected {
    std::string file;
    int layout; // index into kLayouts
};

struct AuthoredCase {
    const char* sheet;
    std::vector<Expected> targets; // each from the file's first byte to its end
};

void PrintTo(const AuthoredCase& c, std::ostream* os) {
    *os << c.sheet;
}

// A raw sector begins with the sync pattern and a header whose last byte is the mode; every
// Mode 2 sector's subheader holds the same four bytes twice.
bool isModeTwoSector(const SectorLayout& layout, const testing::Bytes& image, std::int64_t at) {
    constexpr std::array<std::uint8_t, kSyncSize> sync{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    const auto sector = image.begin() + at;
    const auto subheader = sector + static_cast<std::ptrdiff_t>(layout.subheaderAt);
    const bool raw = layout.subheaderAt == kSyncSize + kHeaderSize;
    if (raw && (!std::equal(sync.begin(), sync.end(), sector) || sector[kSyncSize + 3] != 2))
        return false;
    return std::equal(subheader, subheader + 4, subheader + 4);
}

struct Tags {
    int starts = 0;
    int ends = 0;
};

Tags tagsIn(const ScanTarget& target) {
    const testing::Bytes image = testing::readFile(target.path);
    const std::int64_t end = target.end.value_or(static_cast<std::int64_t>(image.size()));
    const auto size = static_cast<std::int64_t>(target.layout->sectorSize);
    EXPECT_EQ((end - target.begin) % size, 0) << target.path << " ends inside a sector";
    Tags tags;
    for (std::int64_t at = target.begin; at + size <= end; at += size) {
        const Sector sector =
            sectorOf(*target.layout, {image.data() + at, image.data() + at + size});
        tags.starts += hasStartTag(sector);
        tags.ends += hasEndTag(sector);
    }
    return tags;
}

class AuthoredSheet : public ::testing::TestWithParam<AuthoredCase> {};

TEST_P(AuthoredSheet, TargetsHoldBothStreams) {
    const AuthoredCase& c = GetParam();
    const std::vector<ScanTarget> targets = readDiscSheet(kDiscs + "/" + c.sheet);
    ASSERT_EQ(targets.size(), c.targets.size());
    Tags total;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const ScanTarget& target = targets[i];
        SCOPED_TRACE(target.path);
        EXPECT_EQ(target.path, kDiscs + "/" + c.targets[i].file);
        EXPECT_EQ(target.layout, &kLayouts[static_cast<std::size_t>(c.targets[i].layout)]);
        EXPECT_EQ(target.begin, 0);
        EXPECT_EQ(target.end, std::nullopt);
        EXPECT_TRUE(isModeTwoSector(*target.layout, testing::readFile(target.path), target.begin));
        const Tags tags = tagsIn(target);
        total.starts += tags.starts;
        total.ends += tags.ends;
    }
    EXPECT_EQ(total.starts, 2) << "one run per mastered track";
    EXPECT_EQ(total.ends, 2);
}

// vcdxbuild's cdrdao image: a file per track and one per pregap, in the order of the disc.
std::vector<Expected> perTrackFiles(const std::string& base, int layout) {
    std::vector<Expected> files;
    for (const char* part : {"_01", "_02_pregap", "_02", "_03_pregap", "_03"})
        files.push_back({base + part + ".img", layout});
    return files;
}

INSTANTIATE_TEST_SUITE_P(
    Discs, AuthoredSheet,
    ::testing::Values(AuthoredCase{"disc.cue", {{"disc.bin", 0}}},
                      AuthoredCase{"vcdx.cue", {{"vcdx.bin", 0}}},
                      AuthoredCase{"vcdx2336.cue", {{"vcdx2336.bin", 1}}},
                      AuthoredCase{"vcdx.toc", perTrackFiles("vcdx", 0)},
                      AuthoredCase{"vcdx2336.toc", perTrackFiles("vcdx2336", 1)},
                      AuthoredCase{"vcdx-tracks.cue", perTrackFiles("vcdx", 0)}));

} // namespace
} // namespace tarnwick
