// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// INFO.VCD (INFO.SVD on an SVCD), the Form 1 sector at LSN 150: where a disc's segment play
// items lie, the stills and motion clips of its menus in the first track.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {

inline constexpr std::int64_t kInfoLsn = 150;
// Every segment item fills whole units of this many sectors.
inline constexpr std::int64_t kSegmentUnitSectors = 150;
// Where every Video CD's and Super Video CD's segment area begins: no run lies before it.
inline constexpr std::int64_t kSegmentAreaLsn = 225;
// The most units INFO has room for.
inline constexpr unsigned kMostSegmentUnits = 1980;

// What INFO's identifier and version say the disc is.
enum class VideoCdKind { vcd10, vcd11, vcd20, svcd, hqvcd };

// INFO's head: which kind of disc, and which album and volume of it.
struct InfoHeader {
    std::optional<VideoCdKind> kind; // none for a version no standard gives
    std::string albumId;             // without its padding; empty when the disc names none
    unsigned volumeCount;
    unsigned volumeNumber;
};

// From the 2048 user-data bytes of the sector; none when they are no INFO.
std::optional<InfoHeader> readInfoHeader(std::span<const std::uint8_t> info);

struct SegmentItem {
    unsigned number; // that of its first unit, counted from 1: ITEM0004 after a two-unit ITEM0002
    std::int64_t firstLsn;
    unsigned units;
    bool operator==(const SegmentItem&) const = default;
};

// The items in disc order, from the 2048 user-data bytes of the sector; none when they are no
// INFO of a Video CD, Super Video CD or HQ-VCD, or its item fields do not hold together.
std::optional<std::vector<SegmentItem>> readSegmentItems(std::span<const std::uint8_t> info);

} // namespace tarnwick
