// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// How tables on a disc name a sector: three BCD bytes of minutes, seconds and frames of its
// absolute address, 150 sectors ahead of its LSN (the first track's two-second pregap).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tarnwick {

inline constexpr std::int64_t kSectorsPerSecond = 75;
// A track's pregap, and the distance between an absolute address and its LSN.
inline constexpr std::int64_t kPregapSectors = 2 * kSectorsPerSecond;
// Sectors of a 99-minute disc: no table may point beyond it.
inline constexpr std::int64_t kLargestDisc = 99 * 60 * kSectorsPerSecond;

// The value of one BCD byte, none when a digit is above 9.
std::optional<unsigned> bcdValue(std::uint8_t byte);

// The LSN of a BCD address MM:SS:FF; none when it is no BCD address or lies before LSN 0.
std::optional<std::int64_t> lsnOfBcdAddress(std::span<const std::uint8_t, 3> address);

} // namespace tarnwick
