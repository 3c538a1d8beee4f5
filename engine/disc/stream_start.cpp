// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Start patterns of VCD (MPEG-1) and SVCD (MPEG-2) tracks.
#include "disc/stream_start.h"

#include "mpeg/mpeg_headers.h"

#include <algorithm>
#include <array>

namespace tarnwick {

namespace {
using StartCode = std::array<std::uint8_t, 4>;
constexpr StartCode startCode(std::uint8_t code) {
    return {0x00, 0x00, 0x01, code};
}

// A system header's 16-bit length sits behind its 4-byte start code and counts the bytes after
// those 6 fixed ones.
constexpr std::size_t kSystemHeaderLengthAt = 4;
constexpr std::size_t kSystemHeaderFixedSize = 6;

// False when the code would run past the end, so an offset read from damaged bytes stays inside
// the span.
bool codeAt(std::span<const std::uint8_t> bytes, std::size_t at, const StartCode& code) {
    return at + code.size() <= bytes.size() &&
           std::equal(code.begin(), code.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}
} // namespace

bool hasMpeg2PackStart(std::span<const std::uint8_t> payload) {
    if (!codeAt(payload, 0, startCode(kPackCode)) || !isMpeg2PackMarker(payload[4]))
        return false;
    // The system header must follow the pack header right away; where it starts comes from the
    // pack header's last byte.
    const std::size_t systemHeader = mpeg2PackLength(payload[kMpeg2PackSize - 1]);
    if (!codeAt(payload, systemHeader, startCode(kSystemHeaderCode)))
        return false;
    const std::size_t lengthAt = systemHeader + kSystemHeaderLengthAt;
    const std::size_t length =
        static_cast<std::size_t>(payload[lengthAt]) << 8 | payload[lengthAt + 1];
    // With the system header at offset s and a length field of 18, the padding packet is looked
    // for at s + 24.
    return codeAt(payload, systemHeader + kSystemHeaderFixedSize + length, startCode(kPaddingCode));
}

StreamStart streamStartOf(const Sector& sector) {
    if (hasStartTag(sector))
        return StreamStart::vcd;
    if (hasMpeg2PackStart(sector.payload))
        return StreamStart::svcd;
    return StreamStart::none;
}

} // namespace tarnwick
