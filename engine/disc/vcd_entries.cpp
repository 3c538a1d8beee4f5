// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed offsets of ENTRIES' fields; every count and address is checked before it is used.
#include "disc/vcd_entries.h"

#include "disc/cd_address.h"

#include <algorithm>
#include <string_view>

namespace tarnwick {

namespace {
// Index 0 marks a VCD's table, index 1 an SVCD's; kindOfEntries tells them apart by the second.
constexpr std::string_view kMagics[] = {"ENTRYVCD", "ENTRYSVD"};
constexpr std::size_t kVersionAt = 0x08;
constexpr std::size_t kCountAt = 0x0A;
constexpr std::size_t kEntriesAt = 0x0C;
constexpr std::size_t kEntrySize = 4;
// readEntryPoints wants room for all 500 entries, 12 + 500 × 4 = 2012 bytes, within a sector's
// 2048, whatever the count says.
constexpr unsigned kMostEntries = 500;
constexpr unsigned kFirstMpegTrack = 2;
constexpr unsigned kLastTrack = 99;

bool hasMagic(std::span<const std::uint8_t> entries) {
    return std::ranges::any_of(kMagics, [&](std::string_view magic) {
        return std::equal(magic.begin(), magic.end(), entries.begin());
    });
}

// Entry i is a BCD track byte and a 3-byte BCD address at 12 + 4i, so entry 2 lies at 20; a track
// outside 2 to 99, unreadable BCD or an LSN at or past kLargestDisc gives none.
std::optional<EntryPoint> entryAt(std::span<const std::uint8_t> entries, unsigned index) {
    const auto bytes = entries.subspan(kEntriesAt + index * kEntrySize).first<kEntrySize>();
    const std::optional<unsigned> track = bcdValue(bytes[0]);
    const std::optional<std::int64_t> lsn = lsnOfBcdAddress(bytes.subspan<1, 3>());
    if (!track || *track < kFirstMpegTrack || *track > kLastTrack || !lsn || *lsn >= kLargestDisc)
        return std::nullopt;
    return EntryPoint{*track, *lsn};
}
} // namespace

std::optional<VideoCdKind> kindOfEntries(std::span<const std::uint8_t> entries) {
    if (entries.size() <= kVersionAt || !hasMagic(entries))
        return std::nullopt;
    if (std::equal(kMagics[1].begin(), kMagics[1].end(), entries.begin()))
        return VideoCdKind::svcd;
    // ENTRYVCD with version 2 is a VCD 2.0; any other version tells no kind.
    return entries[kVersionAt] == 2 ? std::optional(VideoCdKind::vcd20) : std::nullopt;
}

std::optional<std::vector<EntryPoint>> readEntryPoints(std::span<const std::uint8_t> entries) {
    if (entries.size() < kEntriesAt + kMostEntries * kEntrySize || !hasMagic(entries))
        return std::nullopt;
    const unsigned count = static_cast<unsigned>(entries[kCountAt]) << 8 | entries[kCountAt + 1];
    // The count is big-endian at 0x0A; zero or more than 500 is no table.
    if (count == 0 || count > kMostEntries)
        return std::nullopt;
    std::vector<EntryPoint> points;
    for (unsigned i = 0; i < count; ++i) {
        const std::optional<EntryPoint> point = entryAt(entries, i);
        if (!point)
            return std::nullopt;
        points.push_back(*point);
    }
    // Stable, so entries at the same LSN keep their table order.
    std::ranges::stable_sort(points, {}, &EntryPoint::lsn);
    return points;
}

} // namespace tarnwick
