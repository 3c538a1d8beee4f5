// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The two sector layouts of a Video CD image and the tags that mark MPEG runs in them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarnwick {

using Tag = std::array<std::uint8_t, 4>;

// Padding packet id, length 2291 and the no-time-stamp byte: the first sector of a run.
inline constexpr Tag StartTag{0xBE, 0x08, 0xF3, 0x0F};
// ISO 11172 end code filling the last four user-data bytes: the last sector of a run.
inline constexpr Tag EndTag{0x00, 0x00, 0x01, 0xB9};
// "RIFF": the container header that a Video CD's .DAT file begins with.
inline constexpr Tag RiffTag{0x52, 0x49, 0x46, 0x46};

inline constexpr std::size_t kRiffHeaderSize = 44;

// A raw CD-ROM XA Mode 2 Form 2 sector (2352-byte layout):
//
//   0        12       16                  24                               2348     2352
//   +--------+--------+-------------------+--------------------------------+--------+
//   |  sync  | header |     subheader     |      user data (payload)       |  EDC   |
//   |   12   |   4    | file ch sm ci x 2 |             2324               |   4    |
//   +--------+--------+-------------------+--------------------------------+--------+
//
// The 2336-byte layout is the same sector without sync and header: every position is 16 lower.
inline constexpr std::size_t kSyncSize = 12;
inline constexpr std::size_t kHeaderSize = 4;
inline constexpr std::size_t kSubheaderSize = 8;
inline constexpr std::size_t kPayloadSize = 2324;
inline constexpr std::size_t kEdcSize = 4;
// A Form 1 sector spends part of the same room on error correction (P and Q parity): what is
// left is the 2048 bytes of file data a disc's tables and an ISO 9660 volume are read from.
inline constexpr std::size_t kForm1EccSize = 276;
inline constexpr std::size_t kForm1UserData = kPayloadSize - kForm1EccSize;
static_assert(kForm1UserData == 2048);
// Pack header 12 + system header 15 + padding packet start code 3.
inline constexpr std::size_t kStartTagInPayload = 30;
inline constexpr std::size_t kEndTagInPayload = kPayloadSize - EndTag.size();

struct SectorLayout {
    const char* methodLabel; // the Method item that selects it
    std::size_t sectorSize;  // bytes per read
    std::size_t subheaderAt; // its first byte is the file number, the track a run is named by
    std::size_t payloadAt;   // also the size of the head: everything before the payload
    bool skipsRiffHeader;    // .DAT headers only appear in raw 2352-byte data

    constexpr std::size_t trailerSize() const { return sectorSize - payloadAt - kPayloadSize; }
    constexpr std::size_t startTagAt() const { return payloadAt + kStartTagInPayload; }
    constexpr std::size_t endTagAt() const { return payloadAt + kEndTagInPayload; }
};

constexpr SectorLayout makeLayout(const char* label, std::size_t prefix, bool skipsRiffHeader) {
    const std::size_t payloadAt = prefix + kSubheaderSize;
    return {label, prefix + kSubheaderSize + kPayloadSize + kEdcSize, prefix, payloadAt,
            skipsRiffHeader};
}

// Every layout an image may have, the raw one first: detection tries them in this order.
inline constexpr std::array<SectorLayout, 2> kLayouts{
    makeLayout("2352B/Sector", kSyncSize + kHeaderSize, true),
    makeLayout("2336B/Sector", 0, false),
};
// The raw image, whole sectors as the disc holds them.
inline constexpr const SectorLayout& kLayout2352 = kLayouts[0];
// The image without sync and header, as a drive hands Mode 2 sectors out.
inline constexpr const SectorLayout& kLayout2336 = kLayouts[1];

static_assert(kLayout2352.sectorSize == 2352 && kLayout2352.startTagAt() == 54 &&
              kLayout2352.endTagAt() == 2344 && kLayout2352.payloadAt == 24);
static_assert(kLayout2336.sectorSize == 2336 && kLayout2336.startTagAt() == 38 &&
              kLayout2336.endTagAt() == 2328 && kLayout2336.payloadAt == 8);

// One sector as the scan sees it: the head (everything before the user data), the payload and
// the trailer (the error-detection code). The parts need not lie side by side in memory: the
// reader gathers payloads back to back so they are written in one go.
struct Sector {
    std::span<const std::uint8_t> head;    // layout.payloadAt bytes
    std::span<const std::uint8_t> payload; // kPayloadSize bytes
    std::span<const std::uint8_t> trailer; // layout.trailerSize() bytes
    bool damaged = false;                  // set by a reader that checks sectors
    bool empty() const { return payload.empty(); }
};

// Splits a whole sector held in one piece of memory.
Sector sectorOf(const SectorLayout& layout, std::span<const std::uint8_t> bytes);

// The tags sit at the same places of the payload in either layout.
bool hasStartTag(const Sector& sector);
bool hasEndTag(const Sector& sector);
bool hasRiffHeader(const SectorLayout& layout, const Sector& sector);
std::uint8_t trackNumber(const SectorLayout& layout, const Sector& sector);

} // namespace tarnwick
