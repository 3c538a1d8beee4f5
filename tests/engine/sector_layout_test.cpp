// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Tags pass at their one position in each layout and nowhere else.
#include "disc/sector_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tarnwick {
namespace {

using Test = std::function<bool(const SectorLayout&, const Sector&)>;

// Position is the tag's byte offset from the start of the whole sector; start sits at 54 and 38,
// end at 2344 and 2328, with user data 24 or 8 bytes in, so both layouts put them at user-data
// offsets 30 and 2320.
struct TagCase {
    const char* name;
    int method;
    Tag tag;
    std::size_t position;
    Test test;
};

void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.name;
}

// The tags' tests in the shape of hasRiffHeader's, which needs the layout.
bool startTag(const SectorLayout&, const Sector& sector) {
    return hasStartTag(sector);
}
bool endTag(const SectorLayout&, const Sector& sector) {
    return hasEndTag(sector);
}

class TagPosition : public ::testing::TestWithParam<TagCase> {};

TEST_P(TagPosition, PassesAtItsPositionOnlyWhateverTheRestHolds) {
    const TagCase& c = GetParam();
    const SectorLayout& layout = kLayouts.at(static_cast<std::size_t>(c.method));
    // Zero and 0xFF fillers show that the tag check reads only the tag's own bytes, not whatever
    // surrounds them.
    for (const std::uint8_t filler : {0x00, 0xFF}) {
        std::vector<std::uint8_t> sector(layout.sectorSize, filler);
        for (const long shift : {-1L, 0L, 1L}) {
            // A shift of -1 would put the Riff tag, at position 0, before the sector, so that case
            // is skipped.
            if (static_cast<long>(c.position) + shift < 0)
                continue;
            // Refilling before each copy clears the tag laid at the previous shift, which would
            // otherwise still pass.
            std::fill(sector.begin(), sector.end(), filler);
            std::copy(c.tag.begin(), c.tag.end(),
                      sector.begin() + static_cast<long>(c.position) + shift);
            EXPECT_EQ(c.test(layout, sectorOf(layout, sector)), shift == 0) << "shift " << shift;
        }
        // One wrong byte anywhere in the tag fails it.
        for (std::size_t i = 0; i < c.tag.size(); ++i) {
            std::fill(sector.begin(), sector.end(), filler);
            std::copy(c.tag.begin(), c.tag.end(), sector.begin() + static_cast<long>(c.position));
            // Flipping the low bit of one tag byte at a time shows that every byte of the tag is
            // compared.
            sector[c.position + i] ^= 0x01;
            EXPECT_FALSE(c.test(layout, sectorOf(layout, sector))) << "byte " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TagPosition,
                         ::testing::Values(TagCase{"Start2352", 0, StartTag, 54, startTag},
                                           TagCase{"End2352", 0, EndTag, 2344, endTag},
                                           TagCase{"Riff2352", 0, RiffTag, 0, hasRiffHeader},
                                           TagCase{"Start2336", 1, StartTag, 38, startTag},
                                           TagCase{"End2336", 1, EndTag, 2328, endTag}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SectorLayout, RiffHeaderIsOnlyLookedForInRawSectors) {
    std::vector<std::uint8_t> sector(2336, 0);
    std::copy(RiffTag.begin(), RiffTag.end(), sector.begin());
    // The same RIFF bytes at offset 0 of a 2336-byte sector do not pass.
    EXPECT_FALSE(hasRiffHeader(kLayout2336, sectorOf(kLayout2336, sector)));
}

TEST(SectorLayout, TrackNumberIsUnsignedAndPayloadIsTheUserData) {
    for (const int method : {0, 1}) {
        const SectorLayout& layout = kLayouts.at(static_cast<std::size_t>(method));
        std::vector<std::uint8_t> sector(layout.sectorSize, 0);
        // 0xC8 is 200, above 127, so a signed read of the subheader's first byte would give -56.
        sector[layout.subheaderAt] = 0xC8;
        EXPECT_EQ(trackNumber(layout, sectorOf(layout, sector)), 200);
        const auto user = sectorOf(layout, sector).payload;
        // User data begins 24 bytes in for 2352-byte sectors and 8 bytes in for 2336-byte ones,
        // and is 2324 bytes long in both.
        EXPECT_EQ(user.data() - sector.data(), method == 0 ? 24 : 8);
        EXPECT_EQ(user.size(), 2324u);
    }
}

} // namespace
} // namespace tarnwick
