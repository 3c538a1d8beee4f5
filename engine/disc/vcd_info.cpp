// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed offsets of INFO's fields; every count and address is checked before it is used.
#include "disc/vcd_info.h"

#include "disc/cd_address.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tarnwick {

namespace {
constexpr std::array<std::string_view, 3> kMagics{"VIDEO_CD", "SUPERVCD", "HQ-VCD  "};
constexpr std::size_t kFirstSegmentAt = 0x30;
constexpr std::size_t kUnitCountAt = 0x36;
constexpr std::size_t kUnitContentsAt = 0x38;
// Set in a unit's content byte when it goes on with the item of the unit before it.
constexpr std::uint8_t kContinuesItem = 0x20;

bool hasMagic(std::span<const std::uint8_t> info) {
    return std::ranges::any_of(kMagics, [&](std::string_view magic) {
        return std::equal(magic.begin(), magic.end(), info.begin());
    });
}
} // namespace

std::optional<std::vector<SegmentItem>> readSegmentItems(std::span<const std::uint8_t> info) {
    if (info.size() < kUnitContentsAt + kMostSegmentUnits || !hasMagic(info))
        return std::nullopt;
    const unsigned units = static_cast<unsigned>(info[kUnitCountAt]) << 8 | info[kUnitCountAt + 1];
    std::vector<SegmentItem> items;
    if (units == 0)
        return items;
    const std::optional<std::int64_t> first = lsnOfBcdAddress(info.subspan<kFirstSegmentAt, 3>());
    if (units > kMostSegmentUnits || !first ||
        *first + static_cast<std::int64_t>(units) * kSegmentUnitSectors > kLargestDisc)
        return std::nullopt;
    for (unsigned unit = 0; unit < units; ++unit) {
        const bool continues = info[kUnitContentsAt + unit] & kContinuesItem;
        if (continues && !items.empty()) {
            ++items.back().units;
            continue;
        }
        items.push_back(
            {unit + 1, *first + static_cast<std::int64_t>(unit) * kSegmentUnitSectors, 1});
    }
    return items;
}

} // namespace tarnwick
