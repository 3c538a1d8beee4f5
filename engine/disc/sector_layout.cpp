// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// Tag tests and field access on one sector.
#include "disc/sector_layout.h"

#include <algorithm>

namespace tarnwick {

namespace {
bool tagAt(std::span<const std::uint8_t> bytes, std::size_t at, const Tag& tag) {
    return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}
} // namespace

Sector sectorOf(const SectorLayout& layout, std::span<const std::uint8_t> bytes) {
    return {bytes.first(layout.payloadAt), bytes.subspan(layout.payloadAt, kPayloadSize),
            bytes.subspan(layout.payloadAt + kPayloadSize, layout.trailerSize())};
}

bool hasStartTag(const Sector& sector) {
    return tagAt(sector.payload, kStartTagInPayload, StartTag);
}

bool hasEndTag(const Sector& sector) {
    return tagAt(sector.payload, kEndTagInPayload, EndTag);
}

// The head of either layout is at least 8 bytes, enough for the four of "RIFF".
bool hasRiffHeader(const SectorLayout& layout, const Sector& sector) {
    return layout.skipsRiffHeader && tagAt(sector.head, 0, RiffTag);
}

std::uint8_t trackNumber(const SectorLayout& layout, const Sector& sector) {
    return sector.head[layout.subheaderAt];
}

} // namespace tarnwick
