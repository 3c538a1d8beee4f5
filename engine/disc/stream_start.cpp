// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Start patterns of VCD (MPEG-1) and SVCD (MPEG-2) tracks.
#include "disc/stream_start.h"

#include <algorithm>
#include <array>

namespace tarnwick {

namespace {
using StartCode = std::array<std::uint8_t, 4>;
constexpr StartCode kPackStart{0x00, 0x00, 0x01, 0xBA};
constexpr StartCode kSystemHeaderStart{0x00, 0x00, 0x01, 0xBB};
constexpr StartCode kPaddingStart{0x00, 0x00, 0x01, 0xBE};

// An MPEG-2 pack header is 14 bytes and its stuffing; MPEG-1 ones are 12 and lack the '01'.
constexpr std::size_t kMpeg2PackHeaderSize = 14;
constexpr std::size_t kStuffingLengthAt = 13;
constexpr std::uint8_t kMpeg2MarkerMask = 0xC0;
constexpr std::uint8_t kMpeg2Marker = 0x40;
constexpr std::size_t kSystemHeaderLengthAt = 4;
constexpr std::size_t kSystemHeaderFixedSize = 6;

bool codeAt(std::span<const std::uint8_t> bytes, std::size_t at, const StartCode& code) {
    return at + code.size() <= bytes.size() &&
           std::equal(code.begin(), code.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}
} // namespace

bool hasMpeg2PackStart(std::span<const std::uint8_t> payload) {
    if (!codeAt(payload, 0, kPackStart) || (payload[4] & kMpeg2MarkerMask) != kMpeg2Marker)
        return false;
    const std::size_t systemHeader = kMpeg2PackHeaderSize + (payload[kStuffingLengthAt] & 0x07);
    if (!codeAt(payload, systemHeader, kSystemHeaderStart))
        return false;
    const std::size_t lengthAt = systemHeader + kSystemHeaderLengthAt;
    const std::size_t length =
        static_cast<std::size_t>(payload[lengthAt]) << 8 | payload[lengthAt + 1];
    return codeAt(payload, systemHeader + kSystemHeaderFixedSize + length, kPaddingStart);
}

StreamStart streamStartOf(const SectorLayout& layout, const Sector& sector) {
    if (hasStartTag(layout, sector))
        return StreamStart::vcd;
    if (hasMpeg2PackStart(sector.payload))
        return StreamStart::svcd;
    return StreamStart::none;
}

} // namespace tarnwick
