// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// BCD digits checked one by one: tables are input from outside.
#include "disc/cd_address.h"

namespace tarnwick {

// For example, 0x59 gives 59, while 0x5A is rejected for its low digit.
std::optional<unsigned> bcdValue(std::uint8_t byte) {
    const unsigned tens = byte >> 4;
    const unsigned ones = byte & 0x0F;
    if (tens > 9 || ones > 9)
        return std::nullopt;
    return tens * 10 + ones;
}

std::optional<std::int64_t> lsnOfBcdAddress(std::span<const std::uint8_t, 3> address) {
    const std::optional<unsigned> minutes = bcdValue(address[0]);
    const std::optional<unsigned> seconds = bcdValue(address[1]);
    const std::optional<unsigned> frames = bcdValue(address[2]);
    // Valid BCD can still be out of range: 00:60:00 and 00:00:75 are both refused.
    if (!minutes || !seconds || !frames || *seconds >= 60 || *frames >= kSectorsPerSecond)
        return std::nullopt;
    const std::int64_t absolute =
        (static_cast<std::int64_t>(*minutes) * 60 + *seconds) * kSectorsPerSecond + *frames;
    // 00:02:00 is absolute sector 150 and so LSN 0, while 00:01:74 (sector 149) lies before it and
    // gives none.
    if (absolute < kPregapSectors)
        return std::nullopt;
    return absolute - kPregapSectors;
}

} // namespace tarnwick
