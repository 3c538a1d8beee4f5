// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The checks a drive makes on a Mode 2 Form 2 sector, made again on the copy we were given.
#include "disc/sector_check.h"

#include "disc/cd_edc.h"
#include "disc/stream_start.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tarnwick {

namespace {
// Compared against the first kSyncSize bytes of a sector's head.
constexpr std::array<std::uint8_t, kSyncSize> kSync{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// The four bytes at the start of the trailer, read as little-endian.
std::uint32_t storedEdc(std::span<const std::uint8_t> trailer) {
    return static_cast<std::uint32_t>(trailer[0]) | static_cast<std::uint32_t>(trailer[1]) << 8 |
           static_cast<std::uint32_t>(trailer[2]) << 16 |
           static_cast<std::uint32_t>(trailer[3]) << 24;
}
} // namespace

// Read without any check; isDamaged tells whether this byte can be trusted.
std::uint8_t submode(const SectorLayout& layout, const Sector& sector) {
    return sector.head[layout.subheaderAt + kSubmodeInSubheader];
}

// The subheader is recorded twice, so its first half must match its second half byte for byte.
bool subheaderCopiesAgree(std::span<const std::uint8_t> subheader) {
    const std::size_t copy = kSubheaderSize / 2;
    return std::equal(subheader.begin(), subheader.begin() + copy, subheader.begin() + copy);
}

bool isDamaged(const SectorLayout& layout, const Sector& sector) {
    // The sync is checked only when the layout leaves room for it before the subheader; a layout
    // that begins at the subheader has none to compare.
    if (layout.subheaderAt >= kSyncSize &&
        !std::equal(kSync.begin(), kSync.end(), sector.head.begin()))
        return true;
    const auto subheader = sector.head.subspan(layout.subheaderAt, kSubheaderSize);
    // A sector without the Form 2 bit also counts as damaged here.
    if (!(subheader[kSubmodeInSubheader] & kSubmodeForm2))
        return true;
    if (!subheaderCopiesAgree(subheader))
        return true;
    const std::uint32_t stored = storedEdc(sector.trailer);
    // A stored EDC of zero passes as none recorded. Otherwise the code runs over the subheader and
    // then the payload, chained through cdEdc's second argument.
    return stored != 0 && stored != cdEdc(sector.payload, cdEdc(subheader));
}

// The span begins at the subheader. The EDC follows the payload in Form 2 and the 2048 user-data
// bytes in Form 1, and only Form 2 may store zero.
bool isIntactMode2Sector(std::span<const std::uint8_t> sector) {
    const auto subheader = sector.first(kSubheaderSize);
    if (!subheaderCopiesAgree(subheader))
        return false;
    const bool form2 = subheader[kSubmodeInSubheader] & kSubmodeForm2;
    const std::size_t covered = kSubheaderSize + (form2 ? kPayloadSize : kForm1UserData);
    const std::uint32_t stored = storedEdc(sector.subspan(covered, kEdcSize));
    return (form2 && stored == 0) || stored == cdEdc(sector.first(covered));
}

// Unlike Form 2, a stored EDC of zero is not accepted here; it must match the code over the
// subheader and the user data.
bool isIntactForm1Sector(const SectorLayout& layout, const Sector& sector) {
    const auto subheader = sector.head.subspan(layout.subheaderAt, kSubheaderSize);
    if ((subheader[kSubmodeInSubheader] & kSubmodeForm2) || !subheaderCopiesAgree(subheader))
        return false;
    const auto userData = sector.payload.first(kForm1UserData);
    return storedEdc(sector.payload.subspan(kForm1UserData, kEdcSize)) ==
           cdEdc(userData, cdEdc(subheader));
}

// A sector's payload is kPayloadSize bytes; no sector (past the input's end) has none.
bool hasEmptyPayload(const Sector& sector) {
    // The memcmp applies only to a payload of the full size; any other size is empty only when it
    // holds no bytes.
    const std::span<const std::uint8_t> payload = sector.payload;
    return payload.size() == kEmptyPayload.size()
               ? std::memcmp(payload.data(), kEmptyPayload.data(), payload.size()) == 0
               : payload.empty();
}

// An item begins at a stream start, or at a real-time Form 2 sector whose payload is not empty.
bool beginsItem(const SectorLayout& layout, const Sector& sector) {
    if (streamStartOf(sector) != StreamStart::none)
        return true;
    const std::uint8_t mode = submode(layout, sector);
    return (mode & kSubmodeRealTime) && (mode & kSubmodeForm2) && !hasEmptyPayload(sector);
}

} // namespace tarnwick
