// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed offsets of INFO's fields; every count and address is checked before it is used.
#include "disc/vcd_info.h"

#include "disc/cd_address.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace tarnwick {

namespace {
constexpr std::array<std::string_view, 3> kMagics{"VIDEO_CD", "SUPERVCD", "HQ-VCD  "};
constexpr std::size_t kVersionAt = 0x08;
constexpr std::size_t kProfileAt = 0x09;
constexpr std::size_t kAlbumIdAt = 0x0A;
constexpr std::size_t kAlbumIdSize = 16;
constexpr std::size_t kVolumeCountAt = 0x1A;
constexpr std::size_t kVolumeNumberAt = 0x1C;
constexpr std::size_t kFirstSegmentAt = 0x30;
constexpr std::size_t kUnitCountAt = 0x36;
constexpr std::size_t kUnitContentsAt = 0x38;
// Set in a unit's content byte when it goes on with the item of the unit before it.
constexpr std::uint8_t kContinuesItem = 0x20;

bool magicIs(std::span<const std::uint8_t> info, std::string_view magic) {
    return std::equal(magic.begin(), magic.end(), info.begin());
}

bool hasMagic(std::span<const std::uint8_t> info) {
    return std::ranges::any_of(kMagics,
                               [&](std::string_view magic) { return magicIs(info, magic); });
}

unsigned bigEndian16(std::span<const std::uint8_t> info, std::size_t at) {
    return static_cast<unsigned>(info[at]) << 8 | info[at + 1];
}

// A VCD 1.0 and 1.1 share version 1 and differ in the system profile; an SVCD and an HQ-VCD
// have identifiers of their own.
std::optional<VideoCdKind> kindOf(std::span<const std::uint8_t> info) {
    if (magicIs(info, kMagics[1]))
        return VideoCdKind::svcd;
    if (magicIs(info, kMagics[2]))
        return VideoCdKind::hqvcd;
    if (info[kVersionAt] == 2)
        return VideoCdKind::vcd20;
    if (info[kVersionAt] == 1 && info[kProfileAt] <= 1)
        return info[kProfileAt] == 0 ? VideoCdKind::vcd10 : VideoCdKind::vcd11;
    return std::nullopt;
}

// The album's name, padded with spaces (or zero bytes by some authoring tools) to its field.
std::string albumIdOf(std::span<const std::uint8_t> info) {
    std::string id(info.begin() + kAlbumIdAt, info.begin() + kAlbumIdAt + kAlbumIdSize);
    id.erase(id.find_last_not_of(std::string_view(" \0", 2)) + 1);
    return id;
}
} // namespace

std::optional<InfoHeader> readInfoHeader(std::span<const std::uint8_t> info) {
    if (info.size() < kUnitContentsAt + kMostSegmentUnits || !hasMagic(info))
        return std::nullopt;
    return InfoHeader{kindOf(info), albumIdOf(info), bigEndian16(info, kVolumeCountAt),
                      bigEndian16(info, kVolumeNumberAt)};
}

std::optional<std::vector<SegmentItem>> readSegmentItems(std::span<const std::uint8_t> info) {
    if (info.size() < kUnitContentsAt + kMostSegmentUnits || !hasMagic(info))
        return std::nullopt;
    const unsigned units = bigEndian16(info, kUnitCountAt);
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
