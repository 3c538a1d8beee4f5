// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// One read of the sectors, then their payloads in order.
#include "scan/leading_payload.h"

#include "base/file_error.h"
#include "disc/sector_layout.h"
#include "source/file_source.h"

#include <algorithm>

namespace tarnwick {

std::vector<std::uint8_t> leadingPayload(const ContentsFile& file, std::int64_t maxSectors) {
    // Without a sector layout or an input path there is nothing to read, so the result is empty.
    if (!file.layout || file.input.empty())
        return {};
    const auto step = static_cast<std::int64_t>(file.layout->sectorSize);
    // One readAt fills the buffer from firstSectorAt, so a file of fewer than maxSectors sectors
    // caps the buffer at its own sector count.
    const std::int64_t sectors = std::min(file.sectors, maxSectors);
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(sectors * step));
    std::int64_t got = 0;
    try {
        FileSource source(file.input);
        const IoSlice vec{raw.data(), raw.size()};
        // A negative count from readAt is taken as nothing read, so no sector is decoded.
        got = std::max<std::int64_t>(0, source.readAt({&vec, 1}, file.firstSectorAt));
    } catch (const FileError&) {
        return {};
    }
    std::vector<std::uint8_t> payload;
    // Only whole sectors are decoded: with 2352-byte sectors and 5000 bytes read, two sectors give
    // payload and the 296 bytes left over are dropped.
    for (std::int64_t at = 0; at + step <= got; at += step) {
        const Sector sector =
            sectorOf(*file.layout, std::span(raw).subspan(static_cast<std::size_t>(at),
                                                          static_cast<std::size_t>(step)));
        payload.insert(payload.end(), sector.payload.begin(), sector.payload.end());
    }
    return payload;
}

} // namespace tarnwick
