// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The user data of a Video CD's INFO and ENTRIES sectors, built for tests from plain numbers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick::testing {

using Address = std::array<std::uint8_t, 3>;

inline std::uint8_t bcd(std::int64_t value) {
    return static_cast<std::uint8_t>(value / 10 * 16 + value % 10);
}

// The BCD minutes, seconds and frames a table gives the sector at lsn.
inline Address bcdAddressOf(std::int64_t lsn) {
    const std::int64_t absolute = lsn + 150;
    return {bcd(absolute / 75 / 60), bcd(absolute / 75 % 60), bcd(absolute % 75)};
}

inline void putText(std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// INFO: the magic, the first segment's address and one content byte per 150-sector unit.
inline std::vector<std::uint8_t> infoSector(std::string_view magic, Address firstSegment,
                                            const std::vector<std::uint8_t>& units) {
    std::vector<std::uint8_t> info(2048, 0);
    putText(info, 0, magic);
    std::copy(firstSegment.begin(), firstSegment.end(), info.begin() + 0x30);
    info[0x36] = static_cast<std::uint8_t>(units.size() >> 8);
    info[0x37] = static_cast<std::uint8_t>(units.size());
    std::copy(units.begin(), units.end(), info.begin() + 0x38);
    return info;
}

// ENTRIES: the magic, the count (that of the entries unless given) and (BCD track, address)
// pairs.
using Entry = std::pair<std::uint8_t, Address>;
inline std::vector<std::uint8_t> entriesSector(std::string_view magic,
                                               const std::vector<Entry>& entries,
                                               std::optional<unsigned> count = std::nullopt) {
    std::vector<std::uint8_t> sector(2048, 0);
    putText(sector, 0, magic);
    const unsigned n = count.value_or(static_cast<unsigned>(entries.size()));
    sector[0x0A] = static_cast<std::uint8_t>(n >> 8);
    sector[0x0B] = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        sector[0x0C + 4 * i] = entries[i].first;
        std::copy(entries[i].second.begin(), entries[i].second.end(),
                  sector.begin() + static_cast<std::ptrdiff_t>(0x0D + 4 * i));
    }
    return sector;
}

} // namespace tarnwick::testing
